// The sandbox's castles, the new account's and the other players', stand under the castle's rules with their
// dwellers dressed, and clans and their members name each other.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../castle/castle_content.h"
#include "../net/sandbox_fixture.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_catalogue.h"
#include "castle/rules/room_rules.h"
#include "dwellers/view/skeletion_extension.h"
#include "engine/animation/skeleton_data.h"
#include "protocol/messages/get_user_data.h"
#include "records/clan_data.h"
#include "records/clan_member.h"
#include "records/game_data.h"
#include "records/player.h"
#include "records/unit_data.h"
#include "support/app_driver.h"

namespace Vorn {
namespace {

namespace fs = std::filesystem;

// Reads every file of a folder under the sandbox's social content into a record, keyed by the
// file's name without its extension. The tests compare that key with the id inside the record, so
// a file must be named after its id.
template <typename T>
std::map<std::string, std::shared_ptr<T>> ReadAll(const std::string& folder) {
    std::map<std::string, std::shared_ptr<T>> records;
    for (const auto& entry : fs::directory_iterator(fs::path(SandboxContent()) / "social" / folder)) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        auto record = std::make_shared<T>();
        Wire::ReadJson(*record, text.str());
        records[entry.path().stem().string()] = record;
    }
    return records;
}

std::shared_ptr<GameData> NewAccount() {
    auto account = std::make_shared<GameData>();
    std::ifstream file(fs::path(SandboxContent()) / "new_account.json");
    std::stringstream text;
    text << file.rdbuf();
    Wire::ReadJson(*account, text.str());
    return account;
}

/// The castle stands under the castle's rules: its rooms apart within the grid of its throne level and within their
/// levels, every one reachable from the entrance, and the next room's id free.
void ExpectStands(const GameData& data) {
    // Failures here are reported against the SCOPED_TRACE of the caller, which names the castle.
    // An ASSERT leaves only this function, so the caller goes on to the next castle.
    Testing::CastleContent castle;
    const auto rules = castle.Rules();
    const RoomCatalogue catalogue;
    // The size of the grid comes from the throne's level, so nothing below makes sense without
    // one.
    const std::int32_t throne = RoomRules::ThroneLevel(data.roomData());
    ASSERT_GT(throne, 0);
    GridManager grid;
    const auto size = catalogue.CastleSize(throne);
    grid.SetCastleGridSize(size.x, size.y);
    std::set<std::int64_t> ids;
    for (const auto& room : data.roomData()) {
        const auto type = static_cast<RoomType>(room->type());
        EXPECT_TRUE(ids.insert(room->id()).second) << "room id " << room->id();
        EXPECT_GE(room->level(), 1);
        EXPECT_LE(room->level(), rules.RoomMaxLevel(type)) << ToString(type);
        const auto cell = GridIndex::FromRoomPos(*room->gridIndex());
        const auto roomSize = catalogue.GetRoomSize(*room);
        // The area is checked before the room is registered, as its own cells are taken
        // afterwards. Each room is held against those placed before it, so an overlapping pair
        // shows when the second is placed.
        EXPECT_TRUE(grid.IsGridAreaFree(GridManager::GetOccupiedIndices(roomSize, cell))) << room->id();
        EXPECT_TRUE(grid.RegisterAtGrid(roomSize, room->id(), cell)) << room->id();
    }
    // The set is sorted, so its last element is the highest id: with 12 the highest, globalRoomId
    // must be at least 13.
    EXPECT_LT(*ids.rbegin(), data.globalRoomId()) << "the next room's id is taken already";
    std::set<std::int64_t> isolated;
    // Asked only once all rooms are placed, since a room may be reached through one that comes
    // later in the list.
    grid.GetIsolatedRooms(isolated);
    EXPECT_TRUE(isolated.empty());
}

TEST(SocialContent, TheNewCastleAndEveryOtherStandWithTheirRoomsReachableAndWithinTheirLevels) {
    {
        SCOPED_TRACE("new_account");
        ExpectStands(*NewAccount());
    }
    const auto players = ReadAll<GameData>("players");
    // Guards against a folder that has lost its files, for which the loop below would pass without
    // checking anything.
    ASSERT_GE(players.size(), 3u);
    for (const auto& [file, data] : players) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(data->player());
        EXPECT_EQ(data->player()->id(), file);
        EXPECT_FALSE(data->unitData().empty());
        ExpectStands(*data);
    }
}

// What a figure wears is a list of the skins of its skeleton: the body first, then hair, a man's beard, and clothes
// last. A name the skeleton lacks is left off, so a wrong or missing list shows a bald figure in its underwear.
TEST(SocialContent, EveryDwellerOfTheOtherCastlesAndOfTheNewAccountIsDressed) {
    auto castles = ReadAll<GameData>("players");
    castles["new_account"] = NewAccount();
    std::map<std::string, std::shared_ptr<Engine::SkeletonData>> figures;
    // The three skeletons are loaded once, ahead of the loop, and shared by all dwellers.
    for (const char* figure : {"male", "female", "child"}) {
        figures[figure] =
            Engine::SkeletonData::Load(Testing::ContentPath("skeletons") / (std::string(figure) + ".skeleton"));
    }
    // Looks for a kind anywhere in the list; the order is checked apart, through the first and
    // last skin.
    const auto wears = [](const std::vector<std::string>& skins, std::string_view kind) {
        return std::any_of(skins.begin(), skins.end(), [&](const std::string& skin) { return skin.starts_with(kind); });
    };
    for (const auto& [castle, data] : castles) {
        for (const auto& unit : data->unitData()) {
            SCOPED_TRACE(castle + ": " + unit->name());
            const auto& skins = unit->skin();
            // Body, hair and clothes make three, and a grown man's beard a fourth. It is an ASSERT
            // because front and back may not be called on an empty list.
            ASSERT_GE(skins.size(), 3u);
            EXPECT_TRUE(skins.front().starts_with("body"));
            EXPECT_TRUE(wears(skins, "hair_"));
            // An equality, so it fails both ways: for a grown man without a beard and for a woman
            // or child with one.
            EXPECT_EQ(wears(skins, "beard_"), unit->IsGrownUp() && unit->IsMale());
            EXPECT_TRUE(skins.back().starts_with("clothes_"));
            // Age is asked before sex: boys and girls share the child's skeleton.
            const auto& figure = *figures.at(!unit->IsGrownUp() ? "child" : unit->IsMale() ? "male" : "female");
            // Checks the names composed for this figure rather than the raw list, against the very
            // skeleton the dweller's age and sex select.
            for (const auto& name : SkeletionExtension::ComposeSkinNames(figure, *unit, false)) {
                EXPECT_NE(figure.FindSkin(name), nullptr) << name;
            }
        }
    }
}

// Goes from both sides: the clans' member lists fill `clanOf`, then each player's own clan id is
// held against it. A link that only one side knows of fails either way.
TEST(SocialContent, ClansAndTheirMembersNameEachOther) {
    const auto players = ReadAll<GameData>("players");
    const auto clans = ReadAll<ClanData>("clans");
    ASSERT_GE(clans.size(), 2u);
    std::map<std::string, std::string> clanOf;
    for (const auto& [file, clan] : clans) {
        SCOPED_TRACE(file);
        // The id is kept as bytes and is made a string to compare it with the file's name.
        const std::string id(clan->_id().begin(), clan->_id().end());
        EXPECT_EQ(id, file);
        EXPECT_EQ(clan->membersCount(), static_cast<std::int64_t>(clan->members().size()));
        int leaders = 0;
        for (const auto& member : clan->members()) {
            // The comparison adds 1 for a leader and 0 for anyone else.
            leaders += member->role() == static_cast<std::int64_t>(ClanRole::Leader);
            // Stops the test here, because players.at on the next line would throw for an unknown
            // member.
            ASSERT_TRUE(players.count(member->id())) << member->id();
            EXPECT_EQ(member->name(), players.at(member->id())->player()->name());
            // emplace leaves an existing entry alone and reports false, so a member listed a
            // second time is noticed and not overwritten.
            EXPECT_TRUE(clanOf.emplace(member->id(), id).second) << member->id() << " is in two clans";
        }
        EXPECT_EQ(leaders, 1);
    }
    for (const auto& [file, data] : players) {
        const std::string clan(data->clanId().begin(), data->clanId().end());
        // For a player no clan lists, the lookup creates an empty string, so that player's own
        // clan id must be empty too.
        EXPECT_EQ(clan, clanOf[file]) << file;
    }
}

// Logs in as a new account and asks for the data by the other player's id, so the answer must hold
// Grisel's castle and not the visitor's own.
TEST_F(SandboxTest, AnotherPlayersCastleCanBeVisited) {
    PlayerSession visitor;
    ASSERT_TRUE(visitor.Connect(*server, "new"));
    GetUserData::request request;
    request.set_userId("npc-grisel");
    const auto answer = visitor.Call<GetUserData>(request);
    ASSERT_TRUE(answer && answer->userData());
    EXPECT_EQ(answer->result(), 0);
    EXPECT_EQ(answer->userData()->player()->name(), "Grisel");
    EXPECT_FALSE(answer->userData()->roomData().empty());
}

}  // namespace
}  // namespace Vorn
