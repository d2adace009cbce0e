/*
 * Sets the handler that requests the castle of the stored user and turns the answer into the load
 * status; a false result and an exception both end as Error.
 */
#include "castle/rules/visit_home_scene_loader.h"

#include "castle/rules/game_manager.h"

namespace Vorn {

VisitHomeSceneLoader::VisitHomeSceneLoader(std::string userId, GameManager& gameManager) : _userId(std::move(userId)) {
    asyncLoadHandler = [this, &gameManager](const std::shared_ptr<LoadStatus>& status) {
        _request = gameManager.LoadVisit(_userId).Subscribe(
            [status](bool shown) { status->status = shown ? Status::OK : Status::Error; },
            [status](std::exception_ptr) { status->status = Status::Error; });
    };
}

}  // namespace Vorn
