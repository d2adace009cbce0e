/*
 * Numbers the map's level buttons, keeps each one's look in step with the enabled level, and turns
 * a tap into a filled pre-battle dialog. The controller hands out the levels in OnCreate, and the
 * buttons rely on them from their OnStart on, when they subscribe to the enabled level. A tap goes
 * from the button up to the controller above it, which checks the level again, fills the dialog
 * and leaves a callback there that launches the battle. The controller also sizes and scrolls the
 * map once, at its start.
 */
#include "battle_scenes/view/mission_controller.h"

#include <algorithm>

#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/localization_keys.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/scene_loader.h"
#include "battle_scenes/rules/mission_data_manager.h"
#include "battle_scenes/view/vs_dialog.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "records/game_resource.h"
#include "records/mission_data.h"

namespace Vorn {

namespace {

/// The room that the map leaves after the last button it shows, in canvas units.
constexpr float MapEndMargin = 200.0f;

}  // namespace

void MissionScript::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("missionLevelText", missionLevelText);
    fields.Link("_disabledMissionIcon", _disabledMissionIcon);
    fields.Link("_disabledBossMissionIcon", _disabledBossMissionIcon);
    fields.Link("_passedMissionIcon", _passedMissionIcon);
    fields.Link("_passedBossMissionIcon", _passedBossMissionIcon);
    fields.Link("_todayPlayMissionIcon", _todayPlayMissionIcon);
    fields.Link("_todayPlayBossMissionIcon", _todayPlayBossMissionIcon);
    fields.Link("_enabledMissionIcon", _enabledMissionIcon);
    fields.Link("_enabledBossMissionIcon", _enabledBossMissionIcon);
}

// The button stays untappable until ShowProgress has worked out its state. Handlers already on it
// are cleared first, so that a tap runs this one alone.
void MissionScript::OnCreate() {
    _button = Object().GetComponent<Engine::Button>();
    _button->SetInteractable(false);
    _button->OnClick().Clear();
    _button->OnClick().Add([this] { OnClick(); });
}

// Level must be set by now, because both the label and the subscription use it; the controller
// does that in its OnCreate.
void MissionScript::OnStart() {
    missionLevelText->Text().SetTextByKeyWith(std::string(LocalizationKeys::mission_level), Level);
    // ShowProgress only switches icons on, so all eight have to be off before the subscription
    // below.
    for (auto* icon :
         {&_disabledMissionIcon, &_disabledBossMissionIcon, &_passedMissionIcon, &_passedBossMissionIcon,
          &_todayPlayMissionIcon, &_todayPlayBossMissionIcon, &_enabledMissionIcon, &_enabledBossMissionIcon}) {
        (*icon)->Object().SetActive(false);
    }
    _button->SetInteractable(false);
    _missionManager->EnabledMissionLevel.Subscribe([this](std::int32_t enabled) { ShowProgress(enabled); })
        .AddTo(_disposables);
}

// The subscription's handler holds a bare pointer to this button, so it has to end with the
// button.
void MissionScript::OnDestroy() { _disposables.Dispose(); }

// Answers false before OnCreate too, while there is no button to ask.
bool MissionScript::Enabled() const { return _button && _button->Interactable(); }

// Derives the look from three things: this level, the enabled level and whether the level can
// still be played today. A button whose level has no mission hides itself and keeps its former
// state.
void MissionScript::ShowProgress(std::int32_t enabledLevel) {
    const auto mission = _missionManager->GetMission(Level);
    Object().SetActive(mission != nullptr);
    if (!mission) return;
    const bool boss = mission->HasBoss();
    _state = MissionStateOf(Level, enabledLevel, _missionManager->TodayCanPlay(Level));
    // The state's numeric value picks the row, so the rows must stand in the order of
    // MissionButtonState. A new state needs its row at the same place.
    const struct {
        Engine::Ref<Engine::UiImage>* normal;
        Engine::Ref<Engine::UiImage>* boss;
    } looks[] = {
        {&_disabledMissionIcon, &_disabledBossMissionIcon},
        {&_enabledMissionIcon, &_enabledBossMissionIcon},
        {&_todayPlayMissionIcon, &_todayPlayBossMissionIcon},
        {&_passedMissionIcon, &_passedBossMissionIcon},
    };
    const auto& look = looks[static_cast<std::size_t>(_state)];
    (*(boss ? look.boss : look.normal))->Object().SetActive(true);
    // A level already done for today stays tappable: OnMissionClick then answers with a message
    // instead of silence.
    _button->SetInteractable(_state != MissionButtonState::OutOfReach);
}

// The controller is looked up among the parents at each tap, so a button placed outside a
// MissionController does nothing.
void MissionScript::OnClick() {
    if (auto* controller = Object().GetComponentInParent<MissionController>()) controller->OnMissionClick(*this);
}

void MissionController::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("backButton", backButton);
    fields.Link("missionContainer", missionContainer);
    fields.Link("_backgroundScrollContent", _backgroundScrollContent);
}

// Levels follow the order in which the container returns its buttons: the first gets level 1, the
// fifth level 5. Reordering the buttons in the template therefore renumbers the map.
void MissionController::OnCreate() {
    backButton->OnClick().Clear();
    backButton->OnClick().Add([this] { OnBackClicked(); });
    _missions = missionContainer->GetComponentsInChildren<MissionScript>(true);
    for (std::size_t i = 0; i < _missions.size(); ++i) _missions[i]->Level = static_cast<std::int32_t>(i + 1);
}

void MissionController::OnStart() { LayOutMap(); }

// With no mission there is no button to size the map by or to scroll to: the map stays as its template has it.
void MissionController::LayOutMap() {
    // Buttons beyond the number of missions are hidden: with 12 missions and 20 buttons, indexes 0
    // to 11 stay and 12 to 19 go.
    const auto total = _missionManager->GetTotalMissions();
    const auto buttons = static_cast<std::int32_t>(_missions.size());
    for (std::int32_t i = 0; i < buttons; ++i) _missions[static_cast<std::size_t>(i)]->Object().SetActive(i < total);
    const auto last = LastMapButton(total, buttons);
    const auto target = MapScrollButton(_missionManager->PresentLevel, buttons);
    if (!last || !target) return;
    const auto size = _backgroundScrollContent->SizeDelta();
    // The content ends a margin after the last button in use: one anchored at 3400 makes the map
    // 3600 wide. The height stays the template's.
    const float width = ButtonRect(*last).AnchoredPosition().x + MapEndMargin;
    _backgroundScrollContent->SetSizeDelta({width, size.y});
    // The first buttons stand nearer the map's left edge than the scroll would put them: the map starts at the
    // screen's left edge rather than leave a strip of the empty viewport beside it.
    _backgroundScrollContent->SetAnchoredPosition({std::min(-ButtonLocalX(*target), 0.0f), 0.0f});
}

// The index is not checked, and a button without a RectTransform has nothing to return, so callers
// pass only indexes of existing buttons.
Engine::RectTransform& MissionController::ButtonRect(std::int32_t index) const {
    return *_missions[static_cast<std::size_t>(index)]->Object().GetComponent<Engine::RectTransform>();
}

// Worked out from the rectangles rather than read from the transform, which the canvas places only at its next
// layout: the map is scrolled at the scene's start, before it has been drawn. The container hangs from a point of
// the content, so its size is its own.
float MissionController::ButtonLocalX(std::int32_t index) const {
    const auto& button = ButtonRect(index);
    const auto* container = missionContainer->GetComponent<Engine::RectTransform>();
    // A container without a rectangle counts as having no width, which leaves the button's
    // anchored position alone as the result.
    const float width = container ? container->SizeDelta().x : 0.0f;
    const float pivot = container ? container->Pivot().x : 0.0f;
    // The anchor is a share of the container's width, measured from its pivot. With anchor 0,
    // pivot 0.5, width 2000 and an anchored position of 1300 this gives -1000 + 1300 = 300, and
    // the map is scrolled to -300.
    return (button.AnchorMin().x - pivot) * width + button.AnchoredPosition().x;
}

VSDialog* MissionController::_vsDialog() const { return _dialogManager->GetDialog<VSDialog>(); }

// The checks run from the cheapest refusal to the dialog itself: a level out of reach is ignored,
// one played today gets a message, one without data is logged. The dialog is touched only after
// all of them pass.
void MissionController::OnMissionClick(const MissionScript& mission) {
    const auto level = mission.Level;
    if (level > _missionManager->EnabledMissionLevel.Value()) return;
    if (!_missionManager->TodayCanPlay(level)) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey(LocalizationKeys::mission_once_per_day);
        return;
    }
    const auto data = _missionManager->GetMission(level);
    if (!data) {
        Engine::Log::Error("MissionData is null. Level: {0}", level);
        return;
    }
    auto* dialog = _vsDialog();
    if (!dialog) return;
    MissionLauncher::Units team0;
    _unitManager->GetBarracksUnits(team0);
    const auto team1 = MissionLauncher::GetMissionMonsters(*data);
    // Rewards and price are set or cleared on every tap, so nothing of a level shown earlier in
    // the same dialog remains.
    dialog->SetRewards(data->HasRewards() ? std::optional(data->rewards()) : std::nullopt);
    // Without localization the title is the bare number, such as "7".
    const auto* localization = _localization.Get();
    const auto title = std::vector<std::string>{std::to_string(level)};
    dialog->SetTitle(localization ? localization->Get(LocalizationKeys::mission_level, title) : title.front());
    dialog->SetUnitViews(&team0, &team1);
    // The teams are copied into the callback because they are locals of this method and the battle
    // button is pressed after it has returned. The mission is held by reference, so its button
    // must still exist then.
    dialog->GoBattleCallback = [this, &mission, team0, team1] { GoBattle(mission, team0, team1); };
    // The dialog has room for one price, so only the first cost is shown; an empty list or a null
    // first entry hides the view.
    const auto& costs = data->costs();
    if (!costs.empty() && costs.front()) {
        dialog->SetResourceView(costs.front()->ResourceType(), static_cast<std::int32_t>(costs.front()->amount()));
    } else {
        dialog->HideResourceView();
    }
    dialog->Show();
}

// The launcher answers with a message key when it refuses. No answer or an empty key shows
// nothing.
void MissionController::GoBattle(const MissionScript& mission, const MissionLauncher::Units& team0,
                                 const MissionLauncher::Units& team1) {
    const auto refusal = _launcher->GoBattle(mission.Level, team0, team1);
    if (refusal && !refusal->empty()) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey(*refusal);
    }
}

void MissionController::OnBackClicked() { _sceneLoader->LoadScene(Scenes::MAP_SCENE); }

void RegisterMissionComponents(Engine::ComponentRegistry& registry) {
    registry.Add<MissionController>("MissionController");
    registry.Add<MissionScript>("MissionScript");
    registry.Add<VSDialog>("VSDialog");
    registry.Add<RewardMessage>("RewardMessage");
}

}  // namespace Vorn
