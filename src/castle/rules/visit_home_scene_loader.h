#pragma once
/// What the scene loader runs before it opens the home scene on another player's castle: it asks the server for
/// that castle and, once it has it, switches the castle on screen to it. A refusal reports an error, and the scene
/// on screen stays as it is.

#include <memory>
#include <string>

#include "app/scene_loader.h"
#include "engine/reactive/disposable.h"

namespace Vorn {

class GameManager;

class VisitHomeSceneLoader final : public SceneLoader::DataPreparer {
public:
    VisitHomeSceneLoader(std::string userId, GameManager& gameManager);

private:
    std::string _userId;
    Engine::Disposable _request;
};

}  // namespace Vorn
