#pragma once
/// A table of quests as the content holds it (the chapter table or the daily one), with the lookups that the
/// client's managers and the local server share, and the rewards a quest record carries.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/enums.h"
#include "records/quest.h"

namespace Vorn {

class QuestData;
class RewardData;

class QuestTable {
public:
    QuestTable() = default;
    explicit QuestTable(std::vector<std::shared_ptr<Quest>> quests);

    /// Reads a table written as {"quests": [...]}. Throws std::runtime_error naming the file.
    static QuestTable Read(const std::string& path);

    const std::vector<std::shared_ptr<Quest>>& All() const { return quests; }
    /// A later quest with the same id replaces the earlier one.
    std::shared_ptr<Quest> Find(std::int64_t id) const;
    /// The first quest of the kind in table order.
    std::shared_ptr<Quest> FirstOf(QuestType type) const;

    /// A stage counts the quests of its chapter, leaving out the previous stage; other kinds their own limit.
    std::int64_t LimitOf(const Quest& quest) const;
    bool IsStage(std::int64_t id) const;

private:
    std::vector<std::shared_ptr<Quest>> quests;
    std::map<std::int64_t, std::shared_ptr<Quest>> byId;
};

QuestType TypeOf(const Quest& quest);

/// What a quest's record carries as its rewards. Resources always; equipment only when asked, since the daily
/// template offers resources alone.
std::vector<std::shared_ptr<RewardData>> RewardsOf(const Quest& quest, bool withEquipment);

/// A fresh record of the quest: no progress, not completed, the table's limit and rewards.
std::shared_ptr<QuestData> NewQuestData(const QuestTable& table, const Quest& quest, bool withEquipment);

}  // namespace Vorn
