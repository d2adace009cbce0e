#include "home_ui/screen/home_counters.h"

#include <charconv>
#include <optional>

#include "app/dialog.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/resource_brief.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "home_ui/rules/home_screen_rules.h"
#include "protocol/i_game_service.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/player.h"

namespace Vorn {

namespace {

constexpr int HighlightSortingOrder = 32767;

std::optional<std::int64_t> ShownNumber(const Engine::Label& label) {
    const std::string& text = label.Text();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void BindResourceType(Engine::Fields& fields, ResourceType& type) {
    fields.Choice("resourceType", type,
                  NamedMembers({ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                                ResourceType::Iron, ResourceType::Diamond}));
}

// A bar is drawn in slices, so a short one keeps its rounded end: its width within its track, not a cut of its
// picture, follows the share. The fill amount keeps the share for whoever reads it.
void ShowShare(Engine::UiImage& bar, float share) {
    bar.SetFillAmount(share);
    bar.Rect().SetAnchors({0.0f, 0.0f}, {bar.FillAmount(), 1.0f});
}

}  // namespace

// --- ResourceNumberBar ---------------------------------------------------------------------------------------------

void ResourceNumberBar::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    BindResourceType(fields, resourceType);
    fields.OptionalLink("progressBar", progressBar);
    fields.Link("numberText", numberText);
    fields.Value("alwaysShow", alwaysShow);
    fields.Link("_icon", _icon);
    fields.OptionalLink("_resourceBrief", _resourceBrief);
    fields.OptionalLink("_parent", _parent);
    fields.Value("tipHeight", tipHeight);
}

void ResourceNumberBar::OnStart() {
    _publisher->Receive<Dialog::HideCompleteEvent>()
        .ObserveOnMainThread()
        .Subscribe([this](const Dialog::HideCompleteEvent&) { DropHighlight(); })
        .AddTo(_disposables);
    _publisher->Receive<HighlightResourceEvent>()
        .ObserveOnMainThread()
        .Subscribe([this](const HighlightResourceEvent& event) { Highlight(event.highlight); })
        .AddTo(_disposables);
    if (resourceType == ResourceType::Lumber) FollowRooms(&ShowLumberResourceEvent::hasLumberRoom);
    if (resourceType == ResourceType::Elixir) FollowRooms(&ShowElixirResourceEvent::hasElixirRoom);
    if (auto* button = GetComponent<Engine::Button>(); button && _resourceBrief) {
        button->OnClick().Add([this] { ShowTip(); });
    }
    auto& stock = _resourceManager->Stock();
    stock.Amount(resourceType).Subscribe([this](std::int32_t) { Refresh(); }).AddTo(_disposables);
    stock.Capacity(resourceType).Subscribe([this](std::int32_t) { Refresh(); }).AddTo(_disposables);
}

// Lumber and elixir come from rooms that a castle may not have yet: the bar is there exactly while such a room is.
template <typename RoomsEvent>
void ResourceNumberBar::FollowRooms(bool RoomsEvent::*hasRoom) {
    _publisher->Receive<RoomsEvent>()
        .ObserveOnMainThread()
        .Subscribe([this, hasRoom](const RoomsEvent& event) {
            Object().SetActive(event.*hasRoom);
            ShowNumber();
        })
        .AddTo(_disposables);
}

// A roll ends with its hidden owner, as when the layout editor hides the screen: the number lands at once, so the
// screen that comes back shows the stock rather than the frame the roll stopped at.
void ResourceNumberBar::OnDisable() {
    if (!_roll.IsRunning()) return;
    _roll.Stop();
    if (numberText) numberText->SetText(std::to_string(_rollEnd));
}

void ResourceNumberBar::OnDestroy() {
    _disposables.Dispose();
    _roll.Stop();
}

void ResourceNumberBar::Refresh() {
    if (!alwaysShow && !_roomManager->HasResourceProductionRoom(resourceType)) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    ShowNumber();
}

// A new value takes over from a roll still under way, from the number it shows now, so the label always ends on
// the latest stock.
void ResourceNumberBar::ShowNumber() {
    const auto& stock = _resourceManager->Stock();
    const std::int64_t capacity = stock.ResourceCapacity(resourceType);
    const std::int64_t amount = stock.ResourceAmount(resourceType);
    if (progressBar) ShowShare(*progressBar, HomeScreenRules::StockFill(amount, capacity));
    _roll.Stop();
    const std::int64_t start = ShownNumber(*numberText).value_or(amount);
    if (!numberText->Object().ActiveInHierarchy() || !IsActiveAndEnabled() || start == amount) {
        numberText->SetText(std::to_string(amount));
        return;
    }
    NumberRoll roll(start, amount, 1.0f);
    numberText->SetText(roll.First());
    _rollEnd = amount;
    _roll = StartRoutine(Roll(std::move(roll)));
}

Engine::Routine ResourceNumberBar::Roll(NumberRoll roll) {
    while (!roll.Done()) {
        co_await Engine::NextFrame();
        if (!numberText) co_return;
        numberText->SetText(roll.Step(Time().delta));
    }
}

// Dialogs that show costs lift the bars over their shade while they are up.
void ResourceNumberBar::Highlight(bool highlight) {
    if (!Object().ActiveInHierarchy()) return;
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return;
    if (highlight) {
        rect->SetSortingOrder(HighlightSortingOrder);
    } else {
        rect->ClearSortingOrder();
    }
}

void ResourceNumberBar::DropHighlight() {
    if (!_dialogManager->HasActiveDialogs()) return;
    if (auto* rect = GetComponent<Engine::RectTransform>(); rect && rect->OverridesSorting()) rect->ClearSortingOrder();
}

// The tip stands under the bar, measured from the right end of the row of bars, where the tip's panel is anchored.
void ResourceNumberBar::ShowTip() {
    if (!_resourceBrief || resourceType == ResourceType::Diamond) return;
    _resourceBrief->SetActive(true);
    auto* brief = _resourceBrief->GetComponentInChildren<ResourceBrief>(true);
    if (!brief) return;
    const auto* rect = GetComponent<Engine::RectTransform>();
    const auto* row = _parent ? _parent->GetComponent<Engine::RectTransform>() : nullptr;
    const float rowScale = _parent ? _parent->Transform().LocalScale().x : 1.0f;
    const float x = ((rect ? rect->AnchoredPosition().x : 0.0f) - (row ? row->Size().x : 0.0f)) * rowScale;
    brief->Inti(resourceType, x, tipHeight);
}

// --- StockRow ------------------------------------------------------------------------------------------------------

void StockRow::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_row", _row);
    fields.Link("_beside", _beside);
    fields.Value("gap", gap);
}

// The row stands at its right end, so drawing it smaller keeps that end where it is and moves the left one in.
void StockRow::OnLateUpdate() {
    auto* row = _row->GetComponent<Engine::RectTransform>();
    const auto* beside = _beside->GetComponent<Engine::RectTransform>();
    if (!row || !beside || row->Size().x <= 0.0f) return;
    auto& transform = _row->Transform();
    const float scale = transform.LocalScale().x;
    const auto [low, high] = row->WorldCorners();
    const float unit = (high.x - low.x) / (row->Size().x * scale);
    const float room = high.x - beside->WorldCorners().second.x - gap * unit;
    const float fit = HomeScreenRules::FitScale(row->Size().x * unit, room);
    if (fit != scale) transform.SetLocalScale(glm::vec3(fit, fit, 1.0f));
}

// --- PopulationNumber ----------------------------------------------------------------------------------------------

void PopulationNumber::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_numProgress", _numProgress);
    fields.Link("_numberText", _numberText);
}

void PopulationNumber::OnStart() {
    if (!_gameManager->IsNormal()) {
        const auto& view = _gameManager->View();
        Show(view.GetUnitCount(), view.GetUnitMaxCount(_resourceManager->Rules()));
        return;
    }
    auto update = [this] { Show(_unitManager->GetUnitCount(), _roomManager->MaxUnitCount.Value()); };
    _roomManager->MaxUnitCount.Subscribe([update](std::int32_t) { update(); }).AddTo(_disposables);
    _unitManager->GetUnitCountChangedObservable().Subscribe([update](std::int32_t) { update(); }).AddTo(_disposables);
    _publisher->Receive<PopulationNumberChangedEvent>()
        .ObserveOnMainThread()
        .Subscribe([update](const PopulationNumberChangedEvent&) { update(); })
        .AddTo(_disposables);
    update();
}

void PopulationNumber::Show(std::int64_t count, std::int64_t max) {
    _numberText->SetText(fmt::format("{}/{}", count, max));
    if (max > 0) ShowShare(*_numProgress, static_cast<float>(count) / static_cast<float>(max));
}

// --- BuilderNum ----------------------------------------------------------------------------------------------------

void BuilderNum::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.OptionalLink("_builderNum", _builderNum);
}

void BuilderNum::OnStart() {
    if (!_builderNum) _builderNum = Engine::Ref<Engine::Label>(GetComponent<Engine::Label>());
    _roomManager->TotalBuilders.Subscribe([this](std::int32_t) { Show(); }).AddTo(_disposables);
    _roomManager->WorkingBuilders().Subscribe([this](std::int32_t) { Show(); }).AddTo(_disposables);
}

void BuilderNum::Show() {
    const auto text =
        HomeScreenRules::BuilderText(_roomManager->TotalBuilders.Value(), _roomManager->WorkingBuilders().Value());
    if (text && _builderNum) _builderNum->SetText(*text);
}

// --- PlayerName ----------------------------------------------------------------------------------------------------

bool RenamePlayer(std::string_view typed, GameInfo& player, IGameService& gameService, GameDataLoader& gameData,
                  const std::function<void(std::string_view refusalKey)>& refuse) {
    const auto check = HomeScreenRules::CheckPlayerName(typed);
    if (!check.Accepted()) {
        if (refuse) refuse(check.refusal);
        return false;
    }
    if (check.name == player.UserName.Value()) {
        Engine::Log::Info("user input name the same.");
        return false;
    }
    gameService.SetPlayerName(check.name);
    // The game state keeps it too, so the name comes back after a visit has shown another player's.
    if (const auto& data = gameData.Data()) {
        auto record = data->player() ? data->player() : std::make_shared<Player>();
        record->set_name(check.name);
        data->set_player(record);
    }
    player.UserName.SetValue(check.name);
    return true;
}

void PlayerName::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.OptionalLink("_nameInput", _nameInput);
}

void PlayerName::OnCreate() {
    _label = Engine::Ref<Engine::Label>(GetComponent<Engine::Label>());
    if (_nameInput) _nameInput->OnEndEdit().Add([this](const std::string& text) { OnNameInput(text); });
}

void PlayerName::OnStart() {
    _gameInfo->UserName.ObserveOnMainThread()
        .Subscribe([this](const std::string& name) {
            // Players type their names: they are drawn as they stand, never read as tags.
            if (_label) _label->SetPlainText(name);
        })
        .AddTo(_disposables);
}

// There is nowhere on the screen to tell the player why a name was refused, so the log says it.
void PlayerName::OnNameInput(const std::string& text) {
    RenamePlayer(text, *_gameInfo, *_gameService, *_gameData, [](std::string_view refusal) {
        if (refusal == "name_is_empty") {
            Engine::Log::Info("user input name empty.");
        } else {
            Engine::Log::Info("user input name refused: {}", refusal);
        }
    });
}

// --- PlayerTrhopies ------------------------------------------------------------------------------------------------

void PlayerTrhopies::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.OptionalLink("_label", _label);
}

void PlayerTrhopies::OnStart() {
    if (!_label) _label = Engine::Ref<LocalizedLabel>(GetComponent<LocalizedLabel>());
    _gameInfo->Trophies.ObserveOnMainThread()
        .Subscribe([this](std::int64_t trophies) {
            if (_label) _label->Text().SetTextByKey("home_trophies", {HomeScreenRules::TrophyText(trophies)});
        })
        .AddTo(_disposables);
}

}  // namespace Vorn
