#pragma once
/// The settings: the player's ids, music and sound on or off, the language, the name, the link to a social network
/// account and the game's page there, to follow it or to give feedback. Feedback pays a diamond reward once, which
/// the server grants when the player comes back to the game with the dialog still open.

#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"

namespace Vorn::Engine {
class Input;
class SocialNetwork;
struct SocialLogin;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class GameDataLoader;
class GameInfo;
class IGameService;
class ILocalization;
class LocalizedLabel;
class NotificationCenter;
class Publisher;
class ResourceManager;
class SoundSettings;

class SettingsDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "SettingsDialog";
    /// The read permissions asked at the social network's login, in this order.
    static const std::vector<std::string> FACEBOOK_PERMISSIONS;

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void Hide() override;

    /// The game state holds a feedback reward that has not been paid.
    bool HasFeedbackReward() const;
    void ToggleMusic(bool on);
    void ToggleSound(bool on);
    void OnFaceBookLogInClicked();
    void AuthCallback(const Engine::SocialLogin& login);
    /// Opens the page in the social network's app, else in the browser; a toast says so when neither opens it.
    /// Answers whether one did.
    bool OpenFacebookPage();
    void OnShowClicked();
    void HideFeedbackRewardImage();
    /// The app went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SaveFacebookIdOnServer(const std::string& facebookId);
    void AskFeedbackReward();
    void ShowSwitches();
    /// The login button reads "Connected" once an account is linked.
    void ShowLinked(bool linked);
    void Toast(std::string_view key);

    std::string FB_PAGE_ID;
    Engine::Ref<Engine::Button> _changePlayerNameButton;
    Engine::Ref<Engine::Button> _changeLanguae;
    Engine::Ref<Engine::GameObject> _changeLanguagedialog;
    Engine::Ref<LocalizedLabel> _loalizationLang;
    Engine::Ref<Engine::Button> _musicOn, _musicOff, _soundOn, _soundOff;
    Engine::Ref<Engine::Button> _facebookLogIn;
    Engine::Ref<LocalizedLabel> _facebookLogInLabel;
    Engine::Ref<Engine::Button> _feedbackBtn;
    Engine::Ref<Engine::GameObject> _feedbackGiftImage;
    Engine::Ref<Engine::Button> _followBtn;
    Engine::Ref<LocalizedLabel> _playerID;
    Engine::Ref<LocalizedLabel> _facebookID;

    Engine::Inject<SoundSettings> _soundSettings;
    Engine::Inject<ILocalization> _loalization;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<Engine::SocialNetwork> _socialNetwork;
    Engine::InjectOptional<Engine::Input> _input;
    Engine::InjectOptional<NotificationCenter> _notification;

    bool _feedbackClicked = false;
    /// One link to the server at a time; a second login meanwhile waits for the answer.
    bool _savingFacebookId = false;
    int _pauseListener = -1;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
