#pragma once
/// The dialogs of a dweller's life on the home scene: the birth (performed the moment the dialog shows, whether or
/// not the player presses OK, with the newborn's name to change), the child's card with its time to grow up and the
/// announcement of a dweller grown up. Main thread.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class InputField;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class GameManager;
class GameTime;
class IGameService;
class ILocalization;
class NotificationCenter;
class Publisher;
class ServerConfigManager;
class UnitAvatar;
class UnitData;
class UnitManager;
class UnitView;
class UnitViewManager;

/// A dweller's look in a dialog: its portrait, its name and its stars.
struct DwellerCard {
    Engine::Ref<UnitAvatar> body;
    Engine::Ref<Engine::Label> name;
    void Show(const std::shared_ptr<UnitData>& unit) const;
};

class UnitBirthDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "UnitBirthDialog";

    void Bind(Engine::Fields& fields) override;
    void SetInfo(UnitView& mother);
    /// The mother's husband as the roster knows him, or her record of him; null without one.
    std::shared_ptr<UnitData> Father() const;
    const std::shared_ptr<UnitData>& Child() const { return _childData; }
    /// Shows the dialog and performs the birth.
    void Show() override;

    void OnEditNameClick();
    void OnChildNameSubmitted(const std::string& typed);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void GiveBirth();

    Engine::Ref<Engine::Button> _okButton;
    Engine::Ref<Engine::InputField> _childNameInput;
    Engine::Ref<Engine::Button> _editNameButton;
    DwellerCard _child, _father, _motherCard;
    Engine::Ref<UnitView> _mother;
    std::shared_ptr<UnitData> _childData;
    bool _deselectUnitName = false;

    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<UnitViewManager> _unitViewManager;
    Engine::InjectOptional<NotificationCenter> _notification;
};

/// A child's card: how long until it may grow up, and the grow button once the server allows it.
class BabyInfoDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "BabyInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Init(UnitView& child);
    void Show() override;
    void Hide() override;
    void UpdateTime(std::int64_t time);
    void OnGrownButtonOnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowGrowButton();

    DwellerCard _card;
    Engine::Ref<Engine::GameObject> _grownTimeObj;
    Engine::Ref<Engine::UiImage> _growTime;
    Engine::Ref<Engine::Label> _TimeText;
    Engine::Ref<Engine::Button> _grownButton;
    Engine::Ref<UnitView> _unitView;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<ServerConfigManager> _config;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<ILocalization> _localization;
};

/// Announces a dweller who has just grown up, and then points the camera at them.
class UnitGrownUpDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "UnitGrownUpDialog";

    void Bind(Engine::Fields& fields) override;
    /// Shows this dweller, whoever was shown before.
    void Init(UnitView& view);
    const UnitView* Shown() const { return _unitView.Get(); }

protected:
    void OnStart() override;

private:
    void OnButton();

    Engine::Ref<Engine::Button> _button;
    DwellerCard _card;
    std::vector<Engine::Ref<Engine::UiImage>> _stars;
    Engine::Ref<UnitView> _unitView;
};

}  // namespace Vorn
