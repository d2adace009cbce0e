#pragma once
/// Renames the player: a name of 1 to 10 characters once trimmed. The rename costs nothing, is told to the server
/// one way and kept in the game state, so it is still the player's name after a visit to another castle.

#include <string_view>

#include "app/dialog.h"
#include "engine/inject/inject.h"

namespace Vorn::Engine {
class InputField;
}

namespace Vorn {

class GameDataLoader;
class GameInfo;
class GameManager;
class IGameService;
class NotificationCenter;

class ChangePlayerNameDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "ChangePlayerNameDialog";

    void Bind(Engine::Fields& fields) override;
    /// Fills the field with the current name; shows nothing while another castle is on screen.
    void Show() override;
    /// The done button: refuses a bad name with a toast and stays open, else renames and closes.
    void ChangeName();

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::InputField> _nameInput;
    Engine::Ref<Engine::Button> _doneButton;
    Engine::Inject<IGameService> _gameService;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<GameManager> _gameManager;
};

}  // namespace Vorn
