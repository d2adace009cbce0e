#pragma once
/// Asks once, on the home screen after the player first wins one of a few missions, whether the player would rate
/// the game in the app store. The answers are remembered on the device for each player: one who rated, or declined
/// for good, is never asked again, and each of those missions asks at most once. Every answer is read for the player
/// signed in at that moment, so a second account on the device is asked on its own. A question due and not yet
/// asked is lost when the game closes. Main thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/confirm_dialog.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"

namespace Vorn::Engine {
class ComponentRegistry;
class Preferences;
}  // namespace Vorn::Engine

namespace Vorn {

struct BasicSettings;
class DialogManager;
class GameInfo;
class Publisher;

class RateUsHelper final : public InitializableDisposableObject {
public:
    static constexpr std::array<std::int64_t, 4> MissionLevelTrigger{6, 12, 20, 30};

    /// The player's keys; "{0}" is the user id.
    static std::string RateUsKey(std::string_view userId);
    static std::string RejectedKey(std::string_view userId);
    static std::string GetLevelPassKey(std::string_view userId, std::int64_t level);

    /// A first win of a trigger mission arms the question for the player signed in.
    void OnMissionComplete(std::int64_t level);
    /// The home screen asks, each time it starts, whether the question is due.
    void TryShow();
    void OnRateUs();
    void OnLater() {}
    void OnRejected();

    /// Neither rated nor declined for good, for the player signed in now.
    bool NeedShowRate() const;
    bool WillShowRate() const;

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    void Store(const std::string& key);

    /// A game without a device's store or dialogs (a server's test) asks nothing.
    Engine::InjectOptional<Engine::Preferences> _preferences;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::InjectOptional<DialogManager> _dialogManager;
    Engine::InjectOptional<BasicSettings> _settings;
    /// The player for whom the question is due; empty when none is.
    std::string _willShowRateFor;
};

/// The question: OK rates, cancel asks again after a later trigger mission.
class RateDialog : public ConfirmDialog {
public:
    static constexpr std::string_view DialogName = "RateDialog";

protected:
    void OnCreate() override;

private:
    Engine::Inject<RateUsHelper> _rateUsHelper;
};

void RegisterRateUsComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
