/*
 * Drives the home screen: at home it binds buttons to dialogs, lights badges and plays music,
 * while over another castle it leaves only the way back. Binding waits a frame for the dialogs and
 * then fills _placementHides, the list that room placement hides and shows, so either of the two
 * may come first. Subscriptions end together through _disposables. A press drains a marker and
 * then sets IsEditMode, which ShowOrConceal reads to hide or bring back the screen, so the flag
 * has to change before that call.
 */
#include "home_ui/screen/home_ui_controller.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/localization.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "battle_scenes/rules/pvp_history_manager.h"
#include "castle/rules/game_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/unit_info_dialog.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/rules/inventory_manager.h"
#include "home_ui/dialogs/gift_bag_dialog.h"
#include "home_ui/rules/home_screen_rules.h"
#include "home_ui/screen/home_counters.h"
#include "home_ui/screen/home_screen_components.h"
#include "home_ui/screen/room_docker_button_manager.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/clan_send_message.h"
#include "records/equipment_card_data.h"
#include "records/game_data.h"
#include "shop/view/daily_login_dialog.h"
#include "shop/view/rate_us.h"
#include "social/rules/clan_message_handler.h"

namespace Vorn {

namespace {

// An empty link is passed over, so callers can hand in an optional object, such as the defence
// badge, without a check of their own.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the button's whole object rather than the button component, so its picture and children
// come and go with it.
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

// Adds to the present position instead of setting one, so a second call would move the panel
// again.
void MoveX(Engine::GameObject& panel, float dx) {
    if (auto* rect = panel.GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(dx, 0.0f));
    }
}

}  // namespace

void HomeUIController::Register(Engine::ComponentRegistry& registry) {
    registry.Add<HomeUIController>("HomeUIController");
}

void HomeUIController::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_leftPanel", _leftPanel);
    fields.Link("_rightPanel", _rightPanel);
    fields.Link("_topPanel", _topPanel);
    fields.Link("_visitPanel", _visitPanel);
    fields.Link("_myInfo", _myInfo);
    fields.Link("_backButton", _backButton);
    fields.Link("_mapButton", _mapButton);
    fields.Link("_buildButton", _buildButton);
    fields.Link("_buyBuilderButton", _buyBuilderButton);
    fields.Link("_cancelBuildButton", _cancelBuildButton);
    fields.Link("_settingsButton", _settingsButton);
    fields.Link("_playerInfoButton", _playerInfoButton);
    fields.Link("_compilePatternImage", _compilePatternImage);
    fields.Link("_compilePatternImageShade", _compilePatternImageShade);
    fields.Link("_diamondNumberBar", _diamondNumberBar);
    fields.Link("_buildRedDotIcon", _buildRedDotIcon);
    fields.Link("_star", _star);
    fields.Link("_resourceBrief", _resourceBrief);
    fields.Link("_goldIcon", _goldIcon);
    fields.Link("_foodIcon", _foodIcon);
    fields.Link("_manaIcon", _manaIcon);
    fields.Link("_lumberIcon", _lumberIcon);
    fields.Link("_ironIcon", _ironIcon);
    fields.Link("_inventoryTarget", _inventoryTarget);
    fields.Link("_inventoryButton", _inventoryButton);
    fields.Link("_bagRedDotIcon", _bagRedDotIcon);
    fields.Link("_taskButton", _taskButton);
    fields.Link("_achievementButton", _achievementButton);
    fields.Link("_battleresultButton", _battleresultButton);
    fields.Link("_rankingButton", _rankingButton);
    fields.OptionalLink("_battleresultRedDotIcon", _battleresultRedDotIcon);
    fields.Link("_shopButton", _shopButton);
    fields.Link("_buyDiamondButton", _buyDiamondButton);
    fields.Link("_dailyLoginButton", _dailyLoginButton);
    fields.Link("_giftBagButton", _giftBagButton);
    fields.Link("_mailButton", _mailButton);
    fields.Link("_chatButton", _chatButton);
}

void HomeUIController::OnCreate() {
    SetShown(_compilePatternImage, false);
    SetShown(_star, false);
}

// Each time the screen comes (also back from the layout editor), a second later, the cards are looked over.
void HomeUIController::OnEnable() {
    // Coming back within the second restarts the wait, so one visit to the screen never leads to
    // two checks.
    _tween.Stop();
    _tween = StartRoutine(CardUpgradeAfterASecond());
}

Engine::Routine HomeUIController::CardUpgradeAfterASecond() {
    co_await Engine::Seconds(1.0);
    CheckCardUpgrade();
}

// The walk ends at the first card of the top level: later cards are not looked at.
void HomeUIController::CheckCardUpgrade() {
    auto* workshop = _equipmentWorkshopManager.Get();
    const auto& data = _gameData->Data();
    if (!workshop || !data) return;
    for (const auto& card : data->equipmentCardData()) {
        if (!card) continue;
        if (card->level() >= 10) return;
        // The amount needed is that of the next level: a card at level 3 is measured against the
        // entry for level 4. The first card that has enough raises the arrow and ends the walk, so
        // a check points at the workshop once at most, however many cards are ready.
        if (card->amount() >= workshop->GetCardUpgradeDataLevelAmount(card->equipmentId(), card->level() + 1)) {
            _publisher->Publish(ShowUIArrowEvent{"Craft", RoomType::EquipmentWorkshop});
            return;
        }
    }
}

void HomeUIController::OnStart() {
    SetShown(_star, false);
    SetShown(_resourceBrief, false);
    // Comes before the branch for visits because the visit panel is one of those shifted.
    ShiftForWideScreen();
    // A visit leaves here with _music still empty, which is how OnDestroy knows there is no track
    // to stop.
    if (!_gameManager->IsNormal()) {
        ShowVisitPanel();
        return;
    }
    SetShown(_visitPanel, false);
    StartRoutine(BindButtons());
    if (auto* placement = _buildManager.Get()) {
        placement->IsBuildingNewRoom.Subscribe([this](bool building) { OnBuildingNewRoom(building); })
            .AddTo(_disposables);
    }
    SubscribeBadges();
    _music = _soundSettings->Clip("homescene_bgm");
    if (!_music.empty()) AudioClipExtension::PlayMusic(_music, 1.0f, true, false, 2.0f, 0.5f);
}

void HomeUIController::OnDestroy() {
    // The subscriptions hold a bare this, so they have to end before the object is gone.
    _disposables.Dispose();
    if (!_music.empty()) AudioClipExtension::Stop(_music, 0.5f);
}

glm::vec2 HomeUIController::Screen() const { return glm::vec2(Engine::Interface::Of(World()).Surface()); }

// A panel that lies inside another one that moves has moved with it: moving it as well would take it in twice as far.
void HomeUIController::ShiftForWideScreen() {
    const glm::vec2 screen = Screen();
    // A surface without height counts as ratio 0 instead of dividing by zero. One of 1920 by 1080
    // gives about 1.78.
    const float shift = HomeScreenRules::WideScreenShift(screen.y > 0 ? screen.x / screen.y : 0.0f);
    if (shift == 0.0f) return;
    // The sign is the side a panel comes in from: with a shift of 40, the first three move 40 to
    // the right and the last two 40 to the left.
    const std::pair<Engine::GameObject*, float> panels[] = {{_leftPanel.Get(), shift},
                                                            {_visitPanel.Get(), shift},
                                                            {_myInfo.Get(), shift},
                                                            {_rightPanel.Get(), -shift},
                                                            {_topPanel.Get(), -shift}};
    // The list also holds the panel being asked about, so this relies on IsChildOf answering false
    // for an object and itself; otherwise no panel would move.
    const auto movesWithAnother = [&panels](const Engine::GameObject& panel) {
        return std::any_of(std::begin(panels), std::end(panels),
                           [&panel](const auto& other) { return other.first && panel.IsChildOf(*other.first); });
    };
    for (const auto& [panel, dx] : panels) {
        if (panel && !movesWithAnother(*panel)) MoveX(*panel, dx);
    }
}

// Over another castle only the way back is offered: no music, no badges, no other button.
void HomeUIController::ShowVisitPanel() {
    SetShown(_leftPanel, false);
    SetShown(_rightPanel, false);
    SetShown(_topPanel, false);
    SetShown(_resourceBrief, false);
    SetShown(_visitPanel, true);
    // The game has to be back to normal before the scene loads, since the new screen's OnStart
    // asks IsNormal to choose between the home and visit layouts.
    _backButton->OnClick().Add([this] {
        _gameManager->BackToNormal();
        _sceneLoader->LoadScene(Scenes::HOME_SCENE);
    });
}

// The scene binds its dialogs at its first frame; a button is offered once its dialog is known to exist.
Engine::Routine HomeUIController::BindButtons() {
    // One row of the table below. The button is held by reference, so its address is that of the
    // controller's own field, which lets the loop single out _dailyLoginButton. Without a clicked
    // method, a tap just shows the named dialog.
    struct DialogButton {
        Engine::Ref<Engine::Button>& button;
        std::string_view dialog;
        bool placementHides;
        void (HomeUIController::*clicked)() = nullptr;
    };
    // Placing a new room hides what would lead away from it.
    const DialogButton buttons[] = {
        {_settingsButton, "SettingsDialog", false},
        {_playerInfoButton, "PlayerInfoDialog", false},
        {_buyBuilderButton, "BuyBuilderDialog", false},
        {_buildButton, "BuildRoomDialog", true},
        {_inventoryButton, "InventoryDialog", true},
        {_taskButton, "QuestDialog", true, &HomeUIController::OnQuestClicked},
        {_achievementButton, "AchievementDialog", false, &HomeUIController::OnAchievementClicked},
        {_battleresultButton, "BattleResultDialog", true},
        {_rankingButton, "RankingDialog", true},
        {_shopButton, "ShopDialog", true},
        {_buyDiamondButton, "ShopDialog", false},
        {_dailyLoginButton, "DailyLoginDialog", true},
        {_mailButton, "MailDialog", false},
        {_chatButton, "ChatDialog", true},
    };
    // Until the next frame it is not known which dialogs exist, so nothing is offered that a tap
    // could not open.
    for (const auto& entry : buttons) SetShown(entry.button, false);
    // The gift bag shows only while there are offers to put in it.
    SetShown(_giftBagButton, false);
    co_await Engine::NextFrame();
    BindGiftBag();
    for (const auto& entry : buttons) {
        // A new account's first day has no streak to keep up yet.
        if (&entry.button == &_dailyLoginButton && _gameInfo->NewAccount) continue;
        // Binding is tried first, so only buttons really on offer join the list. OnBuildingNewRoom
        // shows the whole list again when placement ends, and a button without a dialog, or the
        // daily login of a new account, would otherwise appear then.
        if (BindDialogButton(entry.button, entry.dialog, entry.clicked) && entry.placementHides) {
            _placementHides.push_back(&entry.button->Object());
        }
    }
    // A second listener beside the one that opens the dialog: the tap both opens the list of rooms
    // and puts out its badge.
    _buildButton->OnClick().Add([this] { SetShown(_buildRedDotIcon, false); });
    _inventoryButton->OnClick().Add([this] { InventorySeen(); });
    _mapButton->OnClick().Add([this] { _sceneLoader->LoadScene(Scenes::MAP_SCENE); });
    _cancelBuildButton->OnClick().Add([this] {
        if (auto* placement = _buildManager.Get()) placement->CancelBuild();
    });
    // Placement may have begun during the frame waited above, when the list was still empty and
    // OnBuildingNewRoom had nothing to hide. The loop has also just switched these buttons on, so
    // they are hidden here to catch up.
    if (const auto* placement = _buildManager.Get(); placement && placement->IsBuildingNewRoom.Value()) {
        for (auto* object : _placementHides) object->SetActive(false);
    }
    // The question is a dialog of the scene too.
    if (auto* rate = _rateHelper.Get()) rate->TryShow();
}

// A button whose dialog this game does not have is not offered at all: it would do nothing.
bool HomeUIController::BindDialogButton(const Engine::Ref<Engine::Button>& button, std::string_view dialog,
                                        void (HomeUIController::*clicked)()) {
    // The answer tells whether the button is now offered; BindButtons uses it to decide what
    // placement may hide and show.
    if (!button) return false;
    const auto bound = _dialogManager->BoundNames();
    if (std::find(bound.begin(), bound.end(), dialog) == bound.end()) {
        button->Object().SetActive(false);
        return false;
    }
    button->Object().SetActive(true);
    if (clicked) {
        button->OnClick().Add([this, clicked] { (this->*clicked)(); });
        return true;
    }
    // The listener outlives this call, so it keeps its own copy of the name instead of the view.
    // The dialog is looked up at each tap, and a tap that finds none does nothing.
    button->OnClick().Add([this, name = std::string(dialog)] {
        if (auto* shown = _dialogManager->GetDialog(name)) shown->Show();
    });
    return true;
}

void HomeUIController::OnQuestClicked() { _dialogManager->ShowDialog("QuestDialog"); }

void HomeUIController::OnAchievementClicked() {
    if (auto* achievements = _dialogManager->GetDialog("AchievementDialog")) achievements->Show();
}

// Runs for both ends of a placement. At the start, open dialogs and the room selection are cleared
// away first; at the end, the same panels and buttons come back and the cancel button goes.
void HomeUIController::OnBuildingNewRoom(bool building) {
    if (building) {
        _dialogManager->HideAllDialog();
        _roomViewManager->SelectNoRoom();
    }
    SetShown(_leftPanel, !building);
    SetShown(_mapButton, !building);
    for (auto* object : _placementHides) object->SetActive(!building);
    SetShown(_cancelBuildButton, building);
}

// The bag's button follows the offers: it shows while there is one, and a tap fills the bag with those last heard.
void HomeUIController::BindGiftBag() {
    // Without the bag's dialog there is no subscription either, so the button stays hidden as
    // BindButtons left it, whatever offers arrive.
    const auto bound = _dialogManager->BoundNames();
    if (!_giftBagButton || std::find(bound.begin(), bound.end(), GiftBagDialog::DialogName) == bound.end()) return;
    _giftBagButton->OnClick().Add([this] {
        if (!iAPProductWrappers) return;
        auto* bag = _dialogManager->GetDialog<GiftBagDialog>();
        if (!bag) return;
        _dialogManager->ShowDialog(bag);
        bag->Inti(iAPProductWrappers);
    });
    _iAPManager->PackageProducts
        .Subscribe([this](const IAPManager::Wrappers& offers) {
            const bool any = offers && !offers->empty();
            // An empty update hides the button but leaves the stored offers alone: after three
            // offers and then none, the three are still held until a new filled list replaces
            // them.
            if (any) iAPProductWrappers = offers;
            SetShown(_giftBagButton, any);
        })
        .AddTo(_disposables);
}

void HomeUIController::SubscribeBadges() {
    if (_clanMessages.Get()) {
        _gameService->OnServerRequest<ClanSendMessage::request>()
            .Subscribe([this](const std::shared_ptr<ClanSendMessage::request>& push) {
                // Fetched again for each push instead of being captured, so a handler that has
                // gone since is noticed. Only a push that yields a notice leads to a toast.
                auto* clans = _clanMessages.Get();
                if (!push || !clans) return;
                if (const auto notice = clans->ClanMessageCallback(*push)) ShowClanNotice(*notice);
            })
            .AddTo(_disposables);
    }
    // Each count of new defences above none raises the defence tip again; the badge stays until the history opens.
    // From the next frame on: the tip's dialog is bound when the scene has started.
    if (auto* history = _pvpHistoryManager.Get()) {
        history->newDefendHistory.SubscribeOnMainThread()
            .Subscribe([this](std::int32_t fresh) {
                // A count of 0 does not put the badge out; that is left to the opening of the
                // history below.
                if (fresh <= 0) return;
                SetShown(_battleresultRedDotIcon, true);
                _publisher->Publish(HasNewPVPDefendHistoryEvent{});
            })
            .AddTo(_disposables);
    }
    // However the history is opened, its defences have been seen.
    _publisher->Receive<Dialog::ShowEvent>()
        .Subscribe([this](const Dialog::ShowEvent& shown) {
            // The first test matters when there is no BattleResultDialog: an event without a
            // dialog would otherwise equal the missing one and clear the badge.
            if (shown.dialog && shown.dialog == _dialogManager->HasDialogByName("BattleResultDialog")) {
                SetShown(_battleresultRedDotIcon, false);
            }
        })
        .AddTo(_disposables);
    _publisher->Receive<IsNewRoomsCanBuildEvent>()
        .ObserveOnMainThread()
        .Subscribe(
            [this](const IsNewRoomsCanBuildEvent& event) { SetShown(_buildRedDotIcon, event.isNewRoomsCanBuild); })
        .AddTo(_disposables);
    _publisher->Receive<EquipmentCraftClaimEvent>()
        .Subscribe([this](const EquipmentCraftClaimEvent&) { SetShown(_bagRedDotIcon, true); })
        .AddTo(_disposables);
    if (auto* inventory = _inventoryManager.Get()) {
        // Shares its dot with the craft claim above. A claim can only light it, while this flag
        // sets it either way, so a false also clears a dot that a claim lit.
        inventory->BattleRewardHasNewItem.Subscribe([this](bool fresh) { SetShown(_bagRedDotIcon, fresh); })
            .AddTo(_disposables);
    }
}

void HomeUIController::InventorySeen() {
    // Lowering the flag lets the next battle reward raise it anew. The dot is put out separately
    // as well, because a craft claim lights it without touching the flag, and there may be no
    // inventory manager at all.
    if (auto* inventory = _inventoryManager.Get()) inventory->BattleRewardHasNewItem.SetValue(false);
    SetShown(_bagRedDotIcon, false);
}

// A player's name goes into the toast as it stands, never read as tags.
void HomeUIController::ShowClanNotice(const ClanNotice& notice) {
    auto* toasts = _notification.Get();
    auto* texts = _localization.Get();
    if (!toasts || !texts) return;
    // The order of the arguments is the order the text's placeholders count on: the name first,
    // then the role if the notice has one.
    std::vector<std::string> args{Engine::Label::Escape(notice.name)};
    if (notice.role) {
        const auto roleKey = ClanRoleKey(static_cast<std::int64_t>(*notice.role));
        // A role without a translation shows its key, so the argument is never left out and the
        // toast still appears.
        args.push_back(texts->Get(roleKey).value_or(std::string(roleKey)));
    }
    toasts->MessageText(texts->Get(notice.key, args));
}

void HomeUIController::ShowCompilePatternImage(glm::vec2 pos) {
    // A refused press changes nothing: the marker stays as it was and a drain under way goes on.
    if (!HomeScreenRules::AcceptsEditPress(pos, Screen())) return;
    if (auto* rect = _compilePatternImage->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(HomeScreenRules::EditMarkerPosition(pos, rect->Size()));
    }
    _compilePatternImage->SetActive(true);
    // In edit mode the marker is still placed and shown, but no drain starts, as there is no mode
    // left to enter.
    if (IsEditMode.Value()) return;
    // A new press starts again from a full marker, and two drains never work on the same shade.
    _diminish.Stop();
    _diminish = StartRoutine(Diminish());
}

Engine::Routine HomeUIController::Diminish() {
    float fill = 1.0f;
    _compilePatternImageShade->SetFillAmount(fill);
    // The drain is counted in frames, not seconds, so it takes longer at a lower frame rate. With
    // a count of 50, each frame would take off 0.02. Looping on the count rather than on the fill
    // keeps rounding from adding or dropping a step.
    for (int frame = 0; frame < HomeScreenRules::EditDrainFrames; ++frame) {
        co_await Engine::NextFrame();
        fill -= 1.0f / static_cast<float>(HomeScreenRules::EditDrainFrames);
        _compilePatternImageShade->SetFillAmount(fill);
    }
    // The flag goes first: ShowOrConceal reads it and would otherwise bring the screen up instead
    // of hiding it. That call hides the object this routine runs on, and routines end with a
    // hidden owner, so no wait may be put between it and the editor's calls.
    InEditMode();
    ShowOrConceal();
    if (auto* editor = _compileUIController.Get()) {
        editor->ShowOrConceal();
        editor->Init();
    }
}

// Called before the marker runs dry, this keeps the editor from opening. Once edit mode is on, it
// only hides the marker and leaves the mode alone.
void HomeUIController::StopDiminish() {
    _diminish.Stop();
    SetShown(_compilePatternImage, false);
}

void HomeUIController::InEditMode() { IsEditMode.SetValue(true); }

// Lowers the flag and tells the room action bar, but does not bring the screen back; that takes a
// call to ShowOrConceal afterwards.
void HomeUIController::ExitEditMode() {
    IsEditMode.SetValue(false);
    if (auto* bar = _roomDockerButton.Get()) bar->OnHideComplete();
}

// The room action bar belongs with the screen: the editor hides it too, at once.
void HomeUIController::ShowOrConceal() {
    if (IsEditMode.Value()) {
        Object().SetActive(false);
        if (auto* bar = _roomDockerButton.Get()) bar->HideImmediately();
        return;
    }
    // Switching the object on runs OnEnable again, so the cards are checked anew a second after
    // the editor closes.
    Object().SetActive(true);
    SetShown(_compilePatternImage, false);
}

void HomeUIController::ShowUnitInfoDialog(UnitView& unitView) {
    auto* card = _dialogManager->GetDialog<UnitInfoDialog>();
    if (!card) return;
    // The card gets its dweller before it is shown, so it does not come up with the one from last
    // time.
    card->Init(unitView);
    _dialogManager->ShowDialog(card);
    // Opening a dweller's card counts as having seen the inventory, so the bag's badge goes out
    // here too; the baby's card below leaves it lit.
    InventorySeen();
}

void HomeUIController::ShowBabyInfoDialog(UnitView& unitView) {
    auto* card = _dialogManager->GetDialog<BabyInfoDialog>();
    if (!card) return;
    card->Init(unitView);
    _dialogManager->ShowDialog(card);
}

void HomeUIController::ShowUnitGiveBirthDialog(UnitView& mother) {
    auto* birth = _dialogManager->GetDialog<UnitBirthDialog>();
    if (!birth) return;
    birth->SetInfo(mother);
    _dialogManager->ShowDialog(birth);
}

void HomeUIController::StartStarIEnumerator(glm::vec2 pos) {
    if (!Object().ActiveInHierarchy()) return;
    // The screen's pixels as units of the screen's own rectangle, whose centre the burst is anchored to.
    auto* rect = _star->GetComponent<Engine::RectTransform>();
    auto* screen = GetComponent<Engine::RectTransform>();
    if (rect && screen) {
        const auto [low, high] = screen->WorldCorners();
        const glm::vec2 size = screen->Size();
        const glm::vec2 span = glm::vec2(high - low);
        // Works out how many pixels one unit spans. With corners 1920 by 1080 apart and a size of
        // 960 by 540 the scale is 2, so a press at (1440, 540) from the lower corner becomes (720,
        // 270), and less half the size (240, 0) from the centre. An axis without size takes scale
        // 1 to avoid dividing by zero.
        const glm::vec2 scale{size.x > 0 ? span.x / size.x : 1.0f, size.y > 0 ? span.y / size.y : 1.0f};
        rect->SetAnchoredPosition((pos - glm::vec2(low)) / scale - size * 0.5f);
    }
    // Without this, the wait of an earlier burst would run out during the new one and hide the
    // star too soon.
    _starBurst.Stop();
    _starBurst = StartRoutine(Star());
}

Engine::Routine HomeUIController::Star() {
    _star->SetActive(true);
    co_await Engine::Seconds(0.4);
    _star->SetActive(false);
}

void HomeUIController::ReLoadDailyLoginRedDot() {
    if (!_dailyLoginButton) return;
    if (auto* button = _dailyLoginButton->GetComponent<DailyLoginButton>()) button->ReLoad();
}

// Elixir's icon is the field named for mana, and the diamond's comes from its number bar rather
// than from a link of its own. None has no icon, so callers have to expect null.
Engine::UiImage* HomeUIController::CounterIcon(ResourceType type) const {
    switch (type) {
        case ResourceType::Gold: return _goldIcon.Get();
        case ResourceType::Food: return _foodIcon.Get();
        case ResourceType::Elixir: return _manaIcon.Get();
        case ResourceType::Lumber: return _lumberIcon.Get();
        case ResourceType::Iron: return _ironIcon.Get();
        case ResourceType::Diamond: return _diamondNumberBar->Icon();
        case ResourceType::None: break;
    }
    return nullptr;
}

Engine::GameObject* HomeUIController::ItemTarget() const {
    // The button counts only while it can be seen, parents included. While a room is being placed
    // it is hidden, and items head for the separate target instead.
    if (_inventoryButton && _inventoryButton->Object().ActiveInHierarchy()) return &_inventoryButton->Object();
    return _inventoryTarget.Get();
}

}  // namespace Vorn
