#pragma once
/// The order of a quest list: completed and unclaimed first (4), then under way (2), then claimed (-2).

#include "records/quest_data.h"

namespace Vorn {

inline int QuestRank(const QuestData* record) {
    if (!record) return 2;
    return (record->claimed() ? -4 : 2) + (record->completed() ? 2 : 0);
}

}  // namespace Vorn
