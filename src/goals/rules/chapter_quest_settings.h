#pragma once
/// The chapter quest table and the order of its chapters. A chapter is a stage quest with the quests that its
/// precedents name; every chapter after the first names the previous stage as well, which chains them.

#include <memory>
#include <string>
#include <vector>

#include "goals/rules/quest_table.h"

namespace Vorn {

class ChapterQuestSettings {
public:
    ChapterQuestSettings() = default;
    explicit ChapterQuestSettings(QuestTable table);
    static std::shared_ptr<ChapterQuestSettings> Read(const std::string& path) {
        return std::make_shared<ChapterQuestSettings>(QuestTable::Read(path));
    }

    const QuestTable& Table() const { return table; }
    const std::vector<std::shared_ptr<Quest>>& GetAllQuest() const { return table.All(); }
    std::shared_ptr<Quest> GetQuest(std::int64_t id) const { return table.Find(id); }

    /// The stage quests in chapter order: from the stage that follows no other stage, each stage followed, depth
    /// first, by the stages that name it. Empty with fewer than two stages.
    std::vector<std::shared_ptr<Quest>> ChapterList;

private:
    void FollowChapter(const Quest& chapter, const std::vector<std::shared_ptr<Quest>>& stages);

    QuestTable table;
};

}  // namespace Vorn
