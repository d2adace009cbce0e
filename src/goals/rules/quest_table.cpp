/*
 * Loads a quest table from JSON and builds fresh quest records from it. The quests are kept twice,
 * as a list in file order and as a map by id, and both share the same Quest objects. NewQuestData
 * joins the two halves of the code: LimitOf works out the goal from the table, and RewardsOf turns
 * the quest's rewards into the record's form.
 */
#include "goals/rules/quest_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/quest_data.h"
#include "records/quest_list.h"
#include "records/quest_reward.h"
#include "records/quest_reward_equipment.h"
#include "records/quest_reward_resource.h"
#include "records/reward_data.h"
#include "wire/json.h"

namespace Vorn {

QuestTable::QuestTable(std::vector<std::shared_ptr<Quest>> list) : quests(std::move(list)) {
    for (const auto& quest : quests) {
        // Null entries stay in the list but get no id, so code that walks All() can still meet
        // them.
        if (quest) byId[quest->id()] = quest;
    }
}

QuestTable QuestTable::Read(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("Cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    QuestList record;
    try {
        Wire::ReadJson(record, text.str());
    } catch (const std::exception& error) {
        // Parse errors are thrown again with the path in front, since the parser is given only the
        // text and cannot name the file.
        throw std::runtime_error(path + ": " + error.what());
    }
    return QuestTable(record.quests());
}

std::shared_ptr<Quest> QuestTable::Find(std::int64_t id) const {
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

std::shared_ptr<Quest> QuestTable::FirstOf(QuestType type) const {
    for (const auto& quest : quests) {
        if (quest && TypeOf(*quest) == type) return quest;
    }
    return nullptr;
}

bool QuestTable::IsStage(std::int64_t id) const {
    const auto quest = Find(id);
    return quest && TypeOf(*quest) == QuestType::ChapterStage;
}

// For a stage the limit is counted, not read. With precedents 1, 10, 11 and 12, where 1 is a
// stage, the result is 3. An id that the table does not hold is no stage and therefore counts.
std::int64_t QuestTable::LimitOf(const Quest& quest) const {
    if (TypeOf(quest) != QuestType::ChapterStage) return quest.limit();
    std::int64_t count = 0;
    for (const auto id : quest.precedents()) {
        if (!IsStage(id)) ++count;
    }
    return count;
}

QuestType TypeOf(const Quest& quest) { return static_cast<QuestType>(quest.questType()); }

std::vector<std::shared_ptr<RewardData>> RewardsOf(const Quest& quest, bool withEquipment) {
    std::vector<std::shared_ptr<RewardData>> rewards;
    for (const auto& reward : quest.rewards()) {
        if (!reward) continue;
        auto data = std::make_shared<RewardData>();
        data->set_rewardType(reward->rewardType());
        const auto type = static_cast<RewardType>(reward->rewardType());
        if (type == RewardType::Resource && reward->rewardResource()) {
            data->set_resourceReward(MakeResource(static_cast<ResourceType>(reward->rewardResource()->resourceType()),
                                                  reward->rewardResource()->amount()));
        } else if (type == RewardType::Equipment && withEquipment && reward->rewardEquipment()) {
            auto entry = std::make_shared<EquipmentEntry>();
            entry->set_equipmentId(reward->rewardEquipment()->equipmentId());
            data->set_equipmentReward(entry);
        }
        // The entry is added even when neither branch filled it, for instance for equipment with
        // withEquipment false. It then has a type but no payload, so readers must test the payload
        // before using it.
        rewards.push_back(std::move(data));
    }
    return rewards;
}

std::shared_ptr<QuestData> NewQuestData(const QuestTable& table, const Quest& quest, bool withEquipment) {
    auto data = std::make_shared<QuestData>();
    data->set_questId(quest.id());
    data->set_progress(0);
    data->set_limit(table.LimitOf(quest));
    data->set_completed(false);
    data->set_rewards(RewardsOf(quest, withEquipment));
    return data;
}

}  // namespace Vorn
