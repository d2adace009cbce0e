/*
 * Picks the stage quests out of the table and chains them into ChapterList while the object is
 * built. The constructor finds the first stage that has no stage among its precedents, and
 * FollowChapter extends the list from there.
 */
#include "goals/rules/chapter_quest_settings.h"

#include <algorithm>

namespace Vorn {

ChapterQuestSettings::ChapterQuestSettings(QuestTable quests) : table(std::move(quests)) {
    std::vector<std::shared_ptr<Quest>> stages;
    for (const auto& quest : table.All()) {
        if (TypeOf(*quest) == QuestType::ChapterStage) stages.push_back(quest);
    }
    if (stages.size() < 2) return;
    for (const auto& stage : stages) {
        const auto& precedents = stage->precedents();
        const bool first =
            std::none_of(precedents.begin(), precedents.end(), [this](std::int64_t id) { return table.IsStage(id); });
        if (!first) continue;
        ChapterList.push_back(stage);
        FollowChapter(*stage, stages);
        break;
    }
}

void ChapterQuestSettings::FollowChapter(const Quest& chapter, const std::vector<std::shared_ptr<Quest>>& stages) {
    if (ChapterList.size() >= stages.size()) return;
    for (const auto& stage : stages) {
        // A stage already listed is passed over, so stages that name each other cannot recurse
        // without end. With stage 2 naming 1 and stage 3 naming 2, the list becomes 1, 2, 3.
        if (std::find(ChapterList.begin(), ChapterList.end(), stage) != ChapterList.end()) continue;
        const auto& precedents = stage->precedents();
        if (std::find(precedents.begin(), precedents.end(), chapter.id()) == precedents.end()) continue;
        ChapterList.push_back(stage);
        FollowChapter(*stage, stages);
    }
}

}  // namespace Vorn
