// The text keys and arguments of every kind of quest, and the labels they make in the player's language.

#include "goals/rules/quest_text.h"

#include <gtest/gtest.h>

#include "app/app_fakes.h"
#include "app/localization.h"
#include "app/settings.h"
#include "castle/rules/room_catalogue.h"
#include "goals/view/quest_labels.h"
#include "records/quest.h"
#include "support/app_driver.h"
#include "wire/json.h"

namespace Vorn {
namespace {

// The room and stat names are passed in as "Kitchen" and "Strength" for every row, whatever the
// kind, so a kind that has no use for them, such as a mission or daily quest, must leave them out
// of its arguments.
TEST(QuestText, EachKindNamesItsKeysAndArguments) {
    struct Case {
        const char* quest;
        QuestText name;
        QuestText desc;
    };
    // Each expected text is written as key, arguments, fixed text, with numbers given as strings.
    // A training quest with limit 3 and statValue 10 takes only "Strength" in its name, but "3",
    // "Strength", "10" in its description, in that order. Type 0 expects all three to be empty.
    const Case cases[] = {
        {R"({"questType": 1, "buildRoomQuest": {"roomType": 22}})",
         {"quest_build_room", {"Kitchen"}, {}},
         {"quest_build_room_desc", {"Kitchen"}, {}}},
        {R"({"questType": 2, "upgradeRoomQuest": {"roomType": 22, "roomLevel": 3}})",
         {"quest_upgrade_room", {"Kitchen"}, {}},
         {"quest_upgrade_room_desc", {"Kitchen", "3"}, {}}},
        {R"({"questType": 3, "limit": 3, "trainingQuest": {"statType": 1, "statValue": 10}})",
         {"quest_training", {"Strength"}, {}},
         {"quest_training_desc", {"3", "Strength", "10"}, {}}},
        {R"({"questType": 4, "missionQuest": {"missionLevel": 6}})",
         {"quest_mission", {}, {}},
         {"quest_mission_desc", {"6"}, {}}},
        {R"({"questType": 5})", {"quest_chapter_complete", {}, {}}, {"quest_chapter_complete_desc", {}, {}}},
        {R"({"questType": 6, "limit": 2})", {"equip_make", {}, {}}, {"equip_make_num", {"2"}, {}}},
        {R"({"questType": 50})", {"dailyquest_signin", {}, {}}, {"dailyquest_signin_desc", {}, {}}},
        {R"({"questType": 51, "limit": 5})",
         {"dailyquest_collectgold_times", {}, {}},
         {"dailyquest_collectgold_times_desc", {"5"}, {}}},
        {R"({"questType": 52, "limit": 2})",
         {"dailyquest_pvp_times", {}, {}},
         {"dailyquest_pvp_times_desc", {"2"}, {}}},
        {R"({"questType": 53, "limit": 3})",
         {"dailyquest_mission_times", {}, {}},
         {"dailyquest_mission_times_desc", {"3"}, {}}},
        {R"({"questType": 54, "limit": 1})", {"equip_make", {}, {}}, {"equip_make_num", {"1"}, {}}},
        {R"({"questType": 1})", {{}, {}, "请选择建造房间类型"}, {{}, {}, "请选择建造房间类型"}},
        {R"({"questType": 2, "upgradeRoomQuest": {"roomType": 0}})",
         {{}, {}, "请选择升級房间类型"},
         {{}, {}, "请选择升級房间类型"}},
        {R"({"questType": 0})", {}, {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.quest);
        // A new record for each row keeps the fields of one quest from leaking into the next,
        // which matters for the rows that leave their room or limit out.
        Quest quest;
        Wire::ReadJson(quest, item.quest);
        for (const auto& [got, want] : {std::pair{QuestNameText(quest, "Kitchen", "Strength"), item.name},
                                        std::pair{QuestDescText(quest, "Kitchen", "Strength"), item.desc}}) {
            EXPECT_EQ(got.key, want.key);
            EXPECT_EQ(got.args, want.args);
            // No row expects a key and a fixed text together: a room quest without a room type has
            // only the fixed warning, so a stray key beside it fails here too.
            EXPECT_EQ(got.fixed, want.fixed);
        }
    }
}

// The labels localize the keys, and show the warning of a room quest without a room type in red.
TEST(QuestText, LabelsAreLocalizedAndAWarningIsRed) {
    struct Case {
        const char* quest;
        const char* name;
        const char* desc;
    };
    // The upgrade quest here has no upgradeRoomQuest at all, while the test above gives it
    // roomType 0; both must end in the same warning. The warnings stay as they are although the
    // language is "en".
    const Case cases[] = {
        {R"({"questType": 50})", "Daily visit", "Log in to the game today."},
        {R"({"questType": 1})", "<color=#FF0000>请选择建造房间类型</color>",
         "<color=#FF0000>请选择建造房间类型</color>"},
        {R"({"questType": 2})", "<color=#FF0000>请选择升級房间类型</color>",
         "<color=#FF0000>请选择升級房间类型</color>"},
        {R"({"questType": 0})", "", ""},
    };
    Testing::TempPreferences store;
    const LocalizationImpl localization{
        LocalizationData::Load(Testing::ContentPath("settings/localization.json"), Testing::ContentPath("text")),
        store.preferences, "en"};
    // Default-made rooms and stats are enough, since no row names a room type or a stat type.
    const RoomCatalogue rooms;
    const UnitStatSettings stats;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.quest);
        Quest quest;
        Wire::ReadJson(quest, item.quest);
        EXPECT_EQ(GetName(quest, localization, rooms, stats), item.name);
        EXPECT_EQ(GetDesc(quest, localization, rooms, stats), item.desc);
    }
}

}  // namespace
}  // namespace Vorn
