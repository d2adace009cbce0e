/*
 * Chooses the text key and arguments for a quest's title or description. QuestNameText and
 * QuestDescText both go through one switch on the quest's kind and differ only in a flag, so the
 * two texts of a kind stay side by side. Nothing is localized here: the caller passes the room and
 * stat names in and gets keys or a fixed warning back.
 */
#include "goals/rules/quest_text.h"

#include "goals/rules/quest_table.h"
#include "records/build_room_quest.h"
#include "records/mission_quest.h"
#include "records/quest.h"
#include "records/training_quest.h"
#include "records/upgrade_room_quest.h"

namespace Vorn {

namespace {

// Shown in place of a room quest whose room type the table left open.
const char* const BuildTips = "请选择建造房间类型";
const char* const UpgradeRoomTips = "请选择升級房间类型";

// The order of the arguments is part of the contract with the localized texts, which take them by
// position. A training description with limit 5, stat "A" and value 20 gives the arguments "5",
// "A", "20", while its title carries only the stat.
QuestText Text(const Quest& quest, bool description, const std::string& room, const std::string& stat) {
    const auto limit = std::to_string(quest.limit());
    switch (TypeOf(quest)) {
        case QuestType::BuildRoom:
            if (RoomTypeOf(quest) == 0) return {{}, {}, BuildTips};
            return {description ? "quest_build_room_desc" : "quest_build_room", {room}, {}};
        case QuestType::UpgradeRoom: {
            if (RoomTypeOf(quest) == 0) return {{}, {}, UpgradeRoomTips};
            // The payload can be read without a null test because a missing one makes RoomTypeOf
            // return 0, which has already returned above.
            const auto level = std::to_string(quest.upgradeRoomQuest()->roomLevel());
            if (description) return {"quest_upgrade_room_desc", {room, level}, {}};
            return {"quest_upgrade_room", {room}, {}};
        }
        case QuestType::Training: {
            // A quest without its payload still gets a text, with 0 in place of the number.
            const auto value = std::to_string(quest.trainingQuest() ? quest.trainingQuest()->statValue() : 0);
            if (description) return {"quest_training_desc", {limit, stat, value}, {}};
            return {"quest_training", {stat}, {}};
        }
        case QuestType::Mission: {
            const auto level = std::to_string(quest.missionQuest() ? quest.missionQuest()->missionLevel() : 0);
            if (description) return {"quest_mission_desc", {level}, {}};
            return {"quest_mission", {}, {}};
        }
        case QuestType::ChapterStage:
            return {description ? "quest_chapter_complete_desc" : "quest_chapter_complete", {}, {}};
        // Both kinds share one pair of keys.
        case QuestType::Equip_Make:
        case QuestType::DailyCreateEquipmentTimes:
            if (description) return {"equip_make_num", {limit}, {}};
            return {"equip_make", {}, {}};
        case QuestType::DailySignIn: return {description ? "dailyquest_signin_desc" : "dailyquest_signin", {}, {}};
        case QuestType::DailyCollectGold:
            if (description) return {"dailyquest_collectgold_times_desc", {limit}, {}};
            return {"dailyquest_collectgold_times", {}, {}};
        case QuestType::DailyPVPTimes:
            if (description) return {"dailyquest_pvp_times_desc", {limit}, {}};
            return {"dailyquest_pvp_times", {}, {}};
        case QuestType::DailyMissionTimes:
            if (description) return {"dailyquest_mission_times_desc", {limit}, {}};
            return {"dailyquest_mission_times", {}, {}};
        // A kind with no text of its own gives an empty key and an empty fixed text, so the caller
        // has nothing to show.
        default: return {};
    }
}

}  // namespace

// Any kind other than BuildRoom is looked up in the upgrade payload, and a quest without that
// payload gives 0.
std::int64_t RoomTypeOf(const Quest& quest) {
    if (TypeOf(quest) == QuestType::BuildRoom) return quest.buildRoomQuest() ? quest.buildRoomQuest()->roomType() : 0;
    return quest.upgradeRoomQuest() ? quest.upgradeRoomQuest()->roomType() : 0;
}

std::int64_t StatTypeOf(const Quest& quest) { return quest.trainingQuest() ? quest.trainingQuest()->statType() : 0; }

QuestText QuestNameText(const Quest& quest, const std::string& roomName, const std::string& statName) {
    return Text(quest, false, roomName, statName);
}

QuestText QuestDescText(const Quest& quest, const std::string& roomName, const std::string& statName) {
    return Text(quest, true, roomName, statName);
}

}  // namespace Vorn
