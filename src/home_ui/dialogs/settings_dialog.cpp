/*
 * Connects the settings controls to the sound settings, the game server and the social network.
 * OnStart adds the click handlers and subscribes to the player's ids, so a new link reaches the
 * labels through GameInfo and not by a direct call. A login runs from OnFaceBookLogInClicked
 * through AuthCallback to SaveFacebookIdOnServer, which stores the id only on the server's answer.
 * The feedback button raises _feedbackClicked, and a return to the app with the dialog still
 * active spends it on one reward request. Bind has to fill the linked references before OnStart
 * uses them.
 */
#include "home_ui/dialogs/settings_dialog.h"

#include <fmt/core.h>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/sound_settings.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/social_network.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "home_ui/dialogs/change_player_name_dialog.h"
#include "home_ui/rules/home_screen_rules.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/feedback.h"
#include "protocol/messages/update_facebook_id.h"
#include "records/game_data.h"

namespace Vorn {

const std::vector<std::string> SettingsDialog::FACEBOOK_PERMISSIONS = {"public_profile", "email", "user_friends"};

void SettingsDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    // The quoted names are the keys the fields are filled by, so a member may be renamed freely,
    // but its string has to keep matching the data, odd spelling included.
    fields.Value("FB_PAGE_ID", FB_PAGE_ID);
    fields.Link("_changePlayerNameButton", _changePlayerNameButton);
    fields.Link("_changeLanguae", _changeLanguae);
    fields.Link("_changeLanguagedialog", _changeLanguagedialog);
    fields.Link("_loalizationLang", _loalizationLang);
    fields.Link("_musicOn", _musicOn);
    fields.Link("_musicOff", _musicOff);
    fields.Link("_soundOn", _soundOn);
    fields.Link("_soundOff", _soundOff);
    fields.Link("_facebookLogIn", _facebookLogIn);
    fields.Link("_facebookLogInLabel", _facebookLogInLabel);
    fields.Link("_feedbackBtn", _feedbackBtn);
    fields.Link("_feedbackGiftImage", _feedbackGiftImage);
    fields.Link("_followBtn", _followBtn);
    fields.Link("_playerID", _playerID);
    fields.Link("_facebookID", _facebookID);
}

void SettingsDialog::OnStart() {
    Dialog::OnStart();
    _changePlayerNameButton->OnClick().Add([this] {
        // The settings close even when no rename dialog is found.
        if (auto* rename = _dialogManager->GetDialog<ChangePlayerNameDialog>()) rename->Show();
        Close();
    });
    // The name of whichever language is chosen, also after a switch while the dialog is open.
    _loalizationLang->Text().SetComposedText(
        [](const ILocalization& texts) { return texts.Get(texts.Lang()).value_or(texts.Lang()); });

    auto& info = *_gameInfo;
    info.UserId
        .Subscribe([this](const std::string& id) {
            if (!id.empty()) _playerID->SetText(HomeScreenRules::ShownUserId(id));
        })
        .AddTo(_disposables);
    info.FacebookId
        .Subscribe([this](const std::string& id) {
            // An empty id leaves the id label as it is, while ShowLinked runs for every value, so
            // the button can also go back to its login text.
            if (!id.empty()) _facebookID->SetText(id);
            ShowLinked(!id.empty());
        })
        .AddTo(_disposables);

    _changeLanguae->OnClick().Add([this] { OnShowClicked(); });
    // The visible button shows the current state, so a click on "on" switches off and a click on
    // "off" switches on.
    _musicOn->OnClick().Add([this] { ToggleMusic(false); });
    _musicOff->OnClick().Add([this] { ToggleMusic(true); });
    _soundOn->OnClick().Add([this] { ToggleSound(false); });
    _soundOff->OnClick().Add([this] { ToggleSound(true); });
    _facebookLogIn->OnClick().Add([this] { OnFaceBookLogInClicked(); });
    _feedbackBtn->OnClick().Add([this] {
        // Only this button raises the flag; coming back from the follow button's page asks for no
        // reward.
        _feedbackClicked = true;
        OpenFacebookPage();
    });
    _followBtn->OnClick().Add([this] { OpenFacebookPage(); });
    ShowSwitches();

    if (auto* input = _input.Get()) {
        // The listener captures a bare this, so its id is kept for OnDestroy to remove it.
        _pauseListener = input->AddPauseListener([this](bool paused) { OnApplicationPause(paused); });
    }
}

void SettingsDialog::OnDestroy() {
    Dialog::OnDestroy();
    _disposables.Dispose();
    _feedbackClicked = false;
    // Left registered, the listener would call into a destroyed dialog. An id of -1 means none was
    // added, as when there is no input.
    if (auto* input = _input.Get(); input && _pauseListener >= 0) input->RemovePauseListener(_pauseListener);
    _pauseListener = -1;
}

void SettingsDialog::Show() {
    Dialog::Show();
    // A feedback click from an earlier showing must not earn a reward in this one.
    _feedbackClicked = false;
    if (!HasFeedbackReward()) HideFeedbackRewardImage();
}

void SettingsDialog::Hide() {
    Dialog::Hide();
    // Closing the dialog before the pause and return are over gives up the request.
    _feedbackClicked = false;
}

bool SettingsDialog::HasFeedbackReward() const {
    const auto& data = _gameData->Data();
    // The data may not be loaded yet, and a reward of zero counts as none, which is the value
    // AskFeedbackReward writes once the server has answered.
    return data && data->HasFeedbackReward() && data->feedbackReward() > 0;
}

void SettingsDialog::ShowSwitches() {
    const bool music = _soundSettings->MusicOn();
    const bool sound = _soundSettings->SoundOn();
    _musicOn->Object().SetActive(music);
    _musicOff->Object().SetActive(!music);
    _soundOn->Object().SetActive(sound);
    _soundOff->Object().SetActive(!sound);
}

void SettingsDialog::ToggleMusic(bool on) {
    // Exactly one button of the pair is active after this: the one that shows the new state.
    _musicOn->Object().SetActive(on);
    _musicOff->Object().SetActive(!on);
    _soundSettings->SetMusicOn(on);
}

void SettingsDialog::ToggleSound(bool on) {
    _soundOff->Object().SetActive(!on);
    _soundOn->Object().SetActive(on);
    _soundSettings->SetSoundOn(on);
}

void SettingsDialog::OnShowClicked() { _changeLanguagedialog->SetActive(true); }

void SettingsDialog::OnFaceBookLogInClicked() {
    auto* network = _socialNetwork.Get();
    if (!network) {
        Engine::Log::Warning("no social network to log in to");
        return;
    }
    // The login answers later, when the dialog may be gone; the reference is tested before the
    // callback touches it.
    Engine::Ref<SettingsDialog> self(this);
    network->LogIn(FACEBOOK_PERMISSIONS, [self](const Engine::SocialLogin& login) {
        if (self) self->AuthCallback(login);
    });
}

void SettingsDialog::AuthCallback(const Engine::SocialLogin& login) {
    Engine::Log::Info("Auth callback");
    // A login reported as successful but without an account id has nothing to link and is treated
    // as failed.
    if (!login.succeeded || login.accountId.empty()) {
        Engine::Log::Info("User cancelled login");
        Toast("login_failed");
        return;
    }
    Engine::Log::Info("AuthCallback: FB IsLoggedIn");
    // An account that is already linked is confirmed at once, without a call to the server.
    if (login.accountId == _gameInfo->FacebookId.Value()) {
        Toast("account_linked");
        return;
    }
    SaveFacebookIdOnServer(login.accountId);
}

// The id is kept on the device only once the server has it: a call lost on the way leaves the old id, so the next
// login sends the link again instead of believing it made.
void SettingsDialog::SaveFacebookIdOnServer(const std::string& facebookId) {
    // A second call while one is under way is dropped, not queued. Both the success and the error
    // handler lower the flag, or no later login could be saved.
    if (_savingFacebookId) return;
    _savingFacebookId = true;
    Engine::Ref<SettingsDialog> self(this);
    _gameService->UpdateFacebookId(facebookId)
        .Subscribe(
            [self, facebookId, &info = *_gameInfo](const std::shared_ptr<UpdateFacebookId::response>& response) {
                if (self) self->_savingFacebookId = false;
                // GameInfo is captured apart from the dialog, so this write does not depend on
                // self. Setting the value also runs the subscription from OnStart, which refreshes
                // the id and the button's label.
                info.FacebookId.SetValue(facebookId);
                if (self) self->Toast("account_linked");
                if (!response) return;
                const std::string& owner = response->switchUserId();
                // Only a different, non-empty user id calls for a new login: with current user
                // "7", an answer of "9" publishes the event, while "7" or an empty id changes
                // nothing.
                if (!owner.empty() && owner != info.UserId.Value()) {
                    self->_publisher->Publish(ReloginEvent{owner});
                }
            },
            [self](std::exception_ptr) {
                Engine::Log::Warning("the social network link did not reach the server");
                if (!self) return;
                self->_savingFacebookId = false;
                self->Toast("login_failed");
            })
        .AddTo(_disposables);
}

bool SettingsDialog::OpenFacebookPage() {
    if (Engine::Device::OpenAddress(fmt::format("fb://page/{}", FB_PAGE_ID))) return true;
    // Without the social network's app the page opens in the browser.
    if (Engine::Device::OpenAddress(fmt::format("https://www.facebook.com/{}", FB_PAGE_ID))) return true;
    Toast("page_unavailable");
    return false;
}

void SettingsDialog::ShowLinked(bool linked) { _facebookLogInLabel->SetTextByKey(linked ? "connected" : "login"); }

void SettingsDialog::Toast(std::string_view key) {
    // The notification center is optional; without one the message is dropped.
    if (auto* toasts = _notification.Get()) toasts->MessageKey(key);
}

void SettingsDialog::OnApplicationPause(bool paused) {
    // Going to the background returns here with the flag still up; the matching return finds it
    // and goes on.
    if (paused || !Object().ActiveInHierarchy() || !_feedbackClicked) return;
    // Lowered before the request, so a second pause and return does not ask again for the same
    // click.
    _feedbackClicked = false;
    AskFeedbackReward();
}

void SettingsDialog::AskFeedbackReward() {
    Engine::Ref<SettingsDialog> self(this);
    _gameService->Feedback("")
        .Subscribe(
            [self](const std::shared_ptr<Feedback::response>& response) {
                if (!self || !response) return;
                const auto reward = static_cast<std::int32_t>(response->reward());
                // Zeroing the local copy makes HasFeedbackReward false at the next Show, also when
                // the server granted nothing.
                if (const auto& data = self->_gameData->Data()) data->set_feedbackReward(0);
                self->HideFeedbackRewardImage();
                if (reward <= 0) return;
                // The amount is the server's, not the one held locally. It is credited before the
                // flight is shown, so a missing flight dialog costs only the animation.
                self->_resourceManager->Stock().AddResource(ResourceType::Diamond, reward);
                if (auto* flight = self->_dialogManager->ShowDialog<ResourcesGetDialog>()) {
                    flight->ResourceCollected(ResourceType::Diamond, reward, self->_feedbackBtn->Object(), false, true);
                }
            },
            [](std::exception_ptr) { Engine::Log::Warning("the feedback reward could not be asked for"); })
        .AddTo(_disposables);
}

void SettingsDialog::HideFeedbackRewardImage() {
    _feedbackGiftImage->SetActive(false);
    auto& button = _feedbackBtn->Object();
    for (std::size_t i = 0; i < button.ChildCount(); ++i) {
        if (auto* rect = button.Child(i).GetComponent<Engine::RectTransform>()) {
            // With the gift gone, each direct child moves to x = 0 at its own height. Repeating
            // the call changes nothing.
            rect->SetAnchoredPosition({0.0f, rect->AnchoredPosition().y});
        }
    }
}

}  // namespace Vorn
