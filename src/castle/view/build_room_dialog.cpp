/*
 * Fills the build menu with a card for each room type of three tabs and lets a tap on a card begin
 * the placement of that room. BuildRoomDialog makes the cards and gives each its type, which the
 * card's OnStart relies on. A card waits for the bootstrap, then shows its count, duration, price
 * and lock, and follows events and the stock to keep the lock and the price colour current. A tap
 * tests the room rules first and the stock second, then hands over to BuildManager. The tab badges
 * count for themselves, driven by room events.
 */
#include "castle/view/build_room_dialog.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "kit/room_settings.h"
#include "records/game_resource.h"
#include "records/room_data.h"
#include "records/server_room_config.h"
#include "shop/view/buy_missing_resources_dialog.h"

namespace Vorn {

namespace {

// The resources whose stock a price is measured against; diamonds are no build cost.
bool IsStockResource(ResourceType type) {
    // A cost of another type still appears on the card, but its number does not follow the stock.
    switch (type) {
        case ResourceType::Gold:
        case ResourceType::Food:
        case ResourceType::Elixir:
        case ResourceType::Lumber:
        case ResourceType::Iron: return true;
        default: return false;
    }
}

// The menu waits this long after opening before it scrolls, so the dialog has laid itself out.
constexpr double ScrollDelaySeconds = 0.1;

}  // namespace

// A card.

void ShopRoomButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("background", _background);
    fields.Link("snapshot", _snapshot);
    fields.Link("button", _button);
    fields.Link("name", _name);
    fields.Link("brief", _brief);
    fields.Link("duration", _duration);
    fields.Link("count", _count);
    fields.Link("lockedText", _lockedText);
    fields.Link("lockedRoot", _lockedRoot);
    fields.Link("unlockedRoot", _unlockedRoot);
    fields.Links("costViews", _costViews);
    fields.Sprite("lockSprite", _lockSprite);
    fields.Sprite("unlockSprite", _unlockSprite);
}

void ShopRoomButton::OnStart() {
    if (const RoomDef* def = _roomManager->Catalogue().GetRoomDef(_roomType)) {
        _name->SetTextByKey(def->nameKey);
        _brief->SetTextByKey(def->descBriefKey);
    }
    _snapshot->SetSprite(RoomSnapshotSprite(_roomType));
    // All price views start hidden and ShowCosts turns on one per cost, so with two costs and
    // three views the third stays hidden.
    for (const auto& view : _costViews) {
        if (view) view->Object().SetActive(false);
    }
    // Initialize runs once; a later reload finds the button already wired.
    _bootstrap->WhenReady([this] { Initialize(); }).AddTo(_subscriptions);
}

// The callbacks for the bootstrap, the events and the stock capture this card, so they must end
// with it.
void ShopRoomButton::OnDestroy() { _subscriptions.Dispose(); }

void ShopRoomButton::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _button->OnClick().Add([this] { TryBuild(); });
    RefreshCount();
    if (const auto* config = _roomManager->Rules().GetRoomConfig(_roomType)) {
        // The build is the step from level 0. No premium flag enters here, so the card shows the
        // configured time for every player.
        _duration->Text().SetTime(config->GetUpgradeDuration(0));
    }
    ShowCosts();
    RefreshLock();
    // The lock depends on the throne level, so an upgrade matters here only when it is the throne
    // room's. Upgrades completed by a timer and those done directly arrive as separate events, and
    // both are needed.
    _publisher->Receive<RoomUpgradeCompleteEvent>()
        .Subscribe([this](const RoomUpgradeCompleteEvent& event) {
            if (event.room && event.room->IsThroneRoom()) RefreshLock();
        })
        .AddTo(_subscriptions);
    _publisher->Receive<RoomUpgradeDirectlyEvent>()
        .Subscribe([this](const RoomUpgradeDirectlyEvent& event) {
            if (event.room && event.room->IsThroneRoom()) RefreshLock();
        })
        .AddTo(_subscriptions);
    // Another room of this card's type uses up part of its limit, which may lock the card.
    _publisher->Receive<RoomBuildEvent>()
        .Subscribe([this](const RoomBuildEvent& event) {
            if (event.roomData && event.roomData->RoomType() == _roomType) RefreshLock();
        })
        .AddTo(_subscriptions);
}

void ShopRoomButton::ShowCosts() {
    const auto* config = _roomManager->Rules().GetRoomConfig(_roomType);
    const auto costs = config ? config->GetBuildCost() : std::nullopt;
    if (!costs) return;
    auto view = _costViews.begin();
    for (const auto& cost : *costs) {
        // Costs beyond the number of views are not shown.
        if (view == _costViews.end()) break;
        // The position advances even when the view is null, so an empty slot uses up its cost
        // instead of passing it to the next view.
        ResourceView* shown = view++->Get();
        if (!shown) continue;
        shown->Object().SetActive(true);
        const ResourceType type = cost->ResourceType();
        const auto amount = static_cast<std::int32_t>(cost->amount());
        shown->Set(type, amount, false);
        if (!IsStockResource(type)) continue;
        // The price turns red while the stock cannot pay it, and white again as soon as it can.
        _resourceManager->Stock()
            .Amount(type)
            .Subscribe([this, shown = Engine::Ref<ResourceView>(shown), amount](std::int32_t stock) {
                // The view may be gone before the card's subscription ends, so the reference is
                // tested at each change of the stock.
                if (!shown) return;
                // A stock equal to the price covers it: at a price of 500, a stock of 499 shows
                // red and 500 shows white.
                const bool covered = stock >= amount;
                if (_colorSettings) {
                    shown->SetNumberColor(covered ? _colorSettings->textColorWhite : _colorSettings->textColorRed);
                } else {
                    shown->SetNumberColor(covered ? glm::vec4(1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
                }
            })
            .AddTo(_subscriptions);
    }
}

void ShopRoomButton::OnDialogShow() {
    // A card that is not yet initialized is skipped, since Initialize fills in the count itself.
    if (_initialized) RefreshCount();
}

void ShopRoomButton::RefreshCount() {
    _count->SetText(
        fmt::format("{}/{}", _roomManager->GetRoomCount(_roomType), _roomManager->GetRoomCurrentMaxCount(_roomType)));
}

void ShopRoomButton::RefreshLock() {
    const auto& rooms = _roomManager->GetAllRooms();
    // The free builders are not part of this test, so an unlocked card can still be refused in
    // TryBuild when every builder is busy.
    const RoomRefusal lock =
        BuildMenu::EntryLock(_roomManager->Rules(), rooms, _roomType, RoomRules::ThroneLevel(rooms));
    _locked = static_cast<bool>(lock);
    _lockedRoot->SetActive(_locked);
    _unlockedRoot->SetActive(!_locked);
    if (_locked) {
        // Only this refusal carries an argument: with a required throne level of 5, the 5 takes
        // the place of {0} in the text.
        if (lock.key == "throne_room_level_required") {
            _lockedText->Text().SetTextByKeyWith(lock.key, lock.requiredThroneLevel);
        } else {
            _lockedText->SetTextByKey(lock.key);
        }
    }
    _background->SetSprite(_locked ? _lockSprite : _unlockSprite);
}

void ShopRoomButton::TryBuild() {
    // A refusal converts to true when its key is not empty, so this branch is the failed test and
    // an empty key falls through to the price.
    if (const RoomRefusal refusal = _roomManager->CanBuildRoom(_roomType)) {
        PlaySound("roomCantBuild");
        if (refusal.key == "throne_room_level_required" && _localization) {
            _notificationCenter->MessageText(
                _localization->Get(refusal.key, {std::to_string(refusal.requiredThroneLevel)}));
        } else {
            _notificationCenter->MessageKey(refusal.key);
        }
        return;
    }
    const auto* config = _roomManager->Rules().GetRoomConfig(_roomType);
    const auto costs = config ? config->GetBuildCost() : std::nullopt;
    // Without a configured build cost there is nothing to test against the stock, and the tap ends
    // without sound or message.
    if (!costs) return;
    // This only compares; nothing is charged yet. The stock is charged when the player picks a
    // cell, which is why BuildManager::BuildFinished has its own answer for a stock that no longer
    // suffices.
    if (_resourceManager->Stock().HasEnoughResources(*costs)) {
        PlaySound("clickRoomBuildButton");
        _buildManager->BuildNewRoom(_roomType);
        return;
    }
    PlaySound("roomCantBuild");
    // The shop offers what is missing for diamonds and builds the room once it is paid; where the scene has no
    // such offer, the player is told what stands in the way.
    const auto bound = _dialogManager->BoundNames();
    // The bound names are searched first, so the dialog is requested only where the scene has it.
    auto* buy = std::find(bound.begin(), bound.end(), BuyMissingResourcesDialog::DialogName) != bound.end()
                    ? _dialogManager->GetDialog<BuyMissingResourcesDialog>()
                    : nullptr;
    if (buy) {
        // The callback holds the build manager and the type, not the card, so it does not depend
        // on the card still existing when the purchase is done. The build manager must outlive it.
        _dialogManager->ShowDialog(
            &buy->Set(*costs, [build = &*_buildManager, type = _roomType] { build->BuildNewRoom(type); }));
    } else {
        _notificationCenter->MessageKey("not_enough_resource");
    }
}

void ShopRoomButton::PlaySound(std::string_view slot) const {
    // The sound settings are optional; without them the card works silently.
    if (_soundSettings) AudioClipExtension::PlayUISound(_soundSettings->Clip(slot));
}

// A tab's badge.

void BuildRoomTabsRedDot::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("countText", _countText);
}

void BuildRoomTabsRedDot::OnStart() {
    _publisher->Receive<RoomBuildEvent>().Subscribe([this] { Count(); }).AddTo(_subscriptions);
    _publisher->Receive<IsNewRoomsCanBuildEvent>().Subscribe([this] { Count(); }).AddTo(_subscriptions);
    // Count leaves the badge untouched when it gets no number, so this sets the state the badge
    // has until a number arrives.
    Object().SetActive(true);
    Count();
}

// The subscriptions last until the badge is destroyed, not until it is hidden, so a badge hidden
// at 0 can reappear on a later event.
void BuildRoomTabsRedDot::OnDestroy() { _subscriptions.Dispose(); }

void BuildRoomTabsRedDot::Count() {
    const auto& rooms = _roomManager->GetAllRooms();
    const auto throne = _roomManager->GetRoom(RoomType::ThroneRoom);
    // Without a throne room the level counts as 0. An empty result keeps the last number and
    // visibility, while a result of 0 hides the badge.
    const auto count = BuildMenu::NewRoomsInTab(_roomManager->Rules(), rooms, _tab, throne ? throne->Level() : 0);
    if (!count) return;
    Object().SetActive(*count > 0);
    _countText->SetPlainText(std::to_string(*count));
}

// The menu.

void BuildRoomDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("tabPanel", _tabPanel);
    fields.Links("scrollViews", _scrollViews);
    fields.Links("badges", _badges);
    fields.Value("entryTemplate", _entryTemplate);
}

void BuildRoomDialog::OnCreate() {
    Dialog::OnCreate();
    MakeEntries();
}

void BuildRoomDialog::MakeEntries() {
    // Tabs, scroll views and badges are matched by position alone, so the template has to list its
    // scroll views and badges in this order: production, training, support.
    constexpr std::array tabs{BuildRoomTabs::Production, BuildRoomTabs::Training, BuildRoomTabs::Support};
    for (std::size_t i = 0; i < tabs.size() && i < _scrollViews.size(); ++i) {
        // The badge gets its tab before the scroll view is tested, so it still counts for a tab
        // whose scroll view is missing.
        if (i < _badges.size() && _badges[i]) _badges[i]->SetTab(tabs[i]);
        if (!_scrollViews[i]) continue;
        auto& content = _scrollViews[i]->Content().Object();
        for (const RoomType type : BuildMenu::TabRoomTypes(tabs[i])) {
            auto& card = _templates->Instantiate(_entryTemplate, content);
            card.SetName(ToString(type));
            if (auto* entry = card.GetComponent<ShopRoomButton>()) {
                // The type must be set before the card's OnStart runs, which reads it for the
                // name, the brief and the snapshot.
                entry->SetRoomType(type);
                _entries.emplace_back(entry);
            }
        }
    }
}

void BuildRoomDialog::Show() {
    Dialog::Show();
    for (const auto& entry : _entries) {
        if (entry) entry->OnDialogShow();
    }
}

// This only starts the routine and returns; the tab changes and the list scrolls later, after the
// delay.
void BuildRoomDialog::SetScrollViewPosition(RoomType type) { StartRoutine(ScrollTo(type)); }

// Opens the first tab that holds a card of the type and scrolls to that card. When no tab has one,
// the tab and the scroll position stay as they are.
Engine::Routine BuildRoomDialog::ScrollTo(RoomType type) {
    co_await Engine::Seconds(ScrollDelaySeconds);
    const auto& tabs = _tabPanel->Tabs();
    // A tab and its scroll view share an index, and the shorter list sets the end.
    for (std::size_t i = 0; i < tabs.size() && i < _scrollViews.size(); ++i) {
        Engine::ScrollView* scroll = _scrollViews[i].Get();
        if (!scroll) continue;
        ShopRoomButton* found = nullptr;
        for (auto* entry : scroll->Content().Object().GetComponentsInChildren<ShopRoomButton>(true)) {
            if (entry->Type() == type) {
                found = entry;
                break;
            }
        }
        if (!found) continue;
        _tabPanel->ActivateTab(tabs[i]);
        // The dialog may be destroyed while the routine waits for the next frame, which would
        // leave raw pointers dangling; the references can be tested afterwards.
        const Engine::Ref<ShopRoomButton> entry(found);
        const Engine::Ref<Engine::ScrollView> view(scroll);
        co_await Engine::NextFrame();
        if (!entry || !view) co_return;
        // The card and then the content are laid out at once, because the x and the width read
        // below must belong to the finished layout of the tab just activated.
        if (auto* rect = entry->GetComponent<Engine::RectTransform>()) Engine::RebuildNow(*rect);
        Engine::RebuildNow(view->Content());
        const float x = entry->Transform().LocalPosition().x;
        const float position = BuildMenu::ScrollPositionFor(x, view->Content().Size().x);
        // Only the horizontal position changes; the vertical one is passed back as it was.
        view->SetNormalizedPosition({position, view->NormalizedPosition().y});
        co_return;
    }
}

}  // namespace Vorn
