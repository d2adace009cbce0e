/*
 * Fills the shop's row and carries out what its tiles start. Free chest tiles are cloned once,
 * when the dialog starts; diamond packs are cloned anew at each Show from the server's list and
 * filled in once the store's offers are known. A tap on a pack goes through the dialog to the
 * purchase manager, and the outcome comes back as published events that drive the overlay, the
 * toast and the closing. A tap on a free chest asks the game service, applies the granted rewards
 * and puts the opening dialog in the shop's place. Both paths share the one waiting overlay.
 */
#include "shop/view/shop_dialog.h"

#include <optional>
#include <string>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "home_ui/rules/home_screen_rules.h"
#include "kit/premium_offer.h"
#include "protocol/i_game_service.h"
#include "records/iap_product.h"
#include "records/iap_product_shop_resource.h"
#include "records/reward_data.h"
#include "shop/rules/reward_manager.h"
#include "shop/view/buy_resource_dialog.h"
#include "shop/view/chest_icon_view.h"
#include "shop/view/open_chest_dialog.h"

namespace Vorn {

namespace {

/// The content's first two children stay first: the free chests come right after them.
constexpr std::size_t FixedChildren = 2;

// Only the first item decides whether a product is a diamond pack; a missing product, an empty
// list, a null item or an item without a shop resource all give null. The pointer is borrowed from
// the product, so it must not be kept beyond it.
const IAPProductShopResource* ShopResourceOf(const IAPManager::IAPProductWrapper& wrapper) {
    const auto& product = wrapper.productInfo;
    if (!product || product->items().empty() || !product->items().front()) return nullptr;
    return product->items().front()->shopResource().get();
}

}  // namespace

// A diamond pack ---------------------------------------------------------------------------------------------------

void ShopButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_titleText", _titleText);
    fields.Link("_bonusText", _bonusText);
    fields.Link("_priceText", _priceText);
    fields.Link("_overflowMark", _overflowMark);
    fields.Link("_button", _button);
    fields.Link("_topupAward", _topupAward);
    fields.Link("_buyNow", _buyNow);
    fields.Link("_loadingMark", _loadingMark);
}

// Runs again on the same tile whenever ShowButtonMessage pairs the lists, so everything set here
// must bear repeating.
void ShopButton::Init(const IAPManager::IAPProductWrapper& wrapper) {
    _wrapper = wrapper;
    _initialised = true;
    _loadingMark->SetActive(false);
    _titleText->SetPlainText(HomeScreenRules::PremiumOfferTitle(wrapper.iapInfo.title));
    const auto* pack = ShopResourceOf(wrapper);
    // A bonus of 50 shows the award mark with "+50"; a bonus of 0, or a pack without one, shows
    // the buy mark instead and leaves the bonus text hidden or stale but unused.
    const bool bonus = pack && pack->HasBonus() && pack->bonus() > 0;
    _topupAward->SetActive(bonus);
    _buyNow->SetActive(!bonus);
    if (bonus) _bonusText->SetPlainText("+" + std::to_string(pack->bonus()));
    _priceText->SetPlainText(wrapper.iapInfo.priceText);
    _overflowMark->SetActive(pack && pack->mark());
    // Without the clearing, each further Init would add another handler and one tap would start
    // several purchases.
    _button->OnClick().Clear();
    _button->OnClick().Add([this] { BuyResources(); });
}

void ShopButton::BuyResources() {
    // Inside a shop the dialog makes the purchase call; a button placed elsewhere has no such
    // parent and makes the same call itself.
    if (auto* shop = GetComponentInParent<ShopDialog>()) return shop->TryBuyProduct(_wrapper);
    _iapManager->OnPurchaseClicked(_wrapper.id);
}

// A free chest -----------------------------------------------------------------------------------------------------

void FreeChest::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_chestIcon", _chestIcon);
    fields.Link("_chestName", _chestName);
    fields.Link("_open", _open);
    fields.Link("_time", _time);
    fields.Link("_timeObj", _timeObj);
    fields.Link("_chestParticle", _chestParticle);
}

// Leaves both the countdown and the open mark hidden, since the current time is not known here;
// UpdateTime shows one of the two.
void FreeChest::Init(ChestType chestType, std::int64_t expiredTime, std::int64_t period) {
    _chestType = chestType;
    _expiredTime = expiredTime;
    _period = period;
    SetChestUI(chestType);
    _timeObj->SetActive(false);
    _open->Object().SetActive(false);
}

void FreeChest::SetChestUI(ChestType chestType) {
    const ChestDef& chest = _chestSettings->GetChestDef(chestType);
    _chestIcon->SetSprite(chest.icon);
    _chestParticle->SetColour(chest.color);
    _chestName->SetTextByKey(chest.nameKey);
}

void FreeChest::OnStart() {
    _freeChestButton = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    if (_freeChestButton) {
        // Stays off until UpdateTime has compared a time with the chest's, so an early tap cannot
        // ask for a chest that is not due.
        _freeChestButton->SetInteractable(false);
        _freeChestButton->OnClick().Clear();
        _freeChestButton->OnClick().Add([this] { OnButtonClick(); });
    }
    _gameTime->Watch().Subscribe([this](std::int64_t now) { UpdateTime(now); }).AddTo(_disposables);
}

void FreeChest::OnDestroy() { _disposables.Dispose(); }

// Called for each value of the game clock and again after an answer. With an expiry of 1000, a
// time of 940 shows the 60 remaining, and a time of 1000 leaves 0, which already counts as ready.
// While an opening is under way the button stays off even for a ready chest.
void FreeChest::UpdateTime(std::int64_t now) {
    if (!_freeChestButton) return;
    const std::int64_t remaining = _expiredTime - now;
    const bool ready = remaining <= 0;
    if (!ready) _time->SetPlainText(_timeLocalization->Get(remaining));
    _timeObj->SetActive(!ready);
    _open->Object().SetActive(ready);
    _freeChestButton->SetInteractable(ready && !_opening);
}

// The server is the judge of the time: the tile waits for its answer, and only an opening moves the next time on.
void FreeChest::OnButtonClick() {
    // The flag keeps a second tap from sending another request before the first is answered.
    if (_chestType == ChestType::None || _opening) return;
    auto* shop = GetComponentInParent<ShopDialog>();
    if (shop) shop->LoadingSceneObjectControl(true);
    _opening = true;
    if (_freeChestButton) _freeChestButton->SetInteractable(false);
    // The server grants the chest's goods as it reads the call, before anything paid for after it is sent.
    const auto sent = _rewardManager->MarkNow();
    // The subscription belongs to the tile, so an answer that comes after the tile is destroyed no
    // longer reaches the captured pointer.
    _gameService->OpenDailyChest(_chestType)
        .Subscribe([this, sent](const std::shared_ptr<OpenDailyChest::response>& answer) {
            if (!answer) return;
            OnOpened(answer->result(), answer->HasRewards() ? &answer->rewards() : nullptr, *sent);
            // Closed only after OnOpened returns, because OnOpened still passes the mark on with
            // the rewards.
            sent->Close();
        })
        .AddTo(_disposables);
}

void FreeChest::OnOpened(std::int64_t result, const std::vector<std::shared_ptr<RewardData>>* rewards,
                         ResourceStock::Mark& sent) {
    _opening = false;
    // Any result but OK leaves the expiry as it was, so the update below makes a ready chest
    // available again.
    const bool opened = result == static_cast<std::int64_t>(RpcResponse::OK);
    if (opened) {
        // The next wait runs from the moment of the answer, not from the old expiry: an answer at
        // 5000 with a period of 300 gives 5300, however long the chest had been ready.
        _expiredTime = _gameTime->Time() + _period;
        _rewardManager->KeepDailyChestTime(_chestType, _expiredTime);
    }
    // Must follow the clearing of _opening, which would otherwise hold the button off until the
    // next clock value.
    UpdateTime(_gameTime->Time());
    auto* shop = GetComponentInParent<ShopDialog>();
    if (shop) {
        shop->LoadingSceneObjectControl(false);
        // The shop closes on a refusal as well; only an opening with rewards goes on to the next
        // dialog.
        shop->Hide();
    }
    if (!opened || !rewards) return;
    auto* dialog = _dialogManager->GetDialog<OpenChestDialog>();
    if (!dialog) return;
    // Applied before the dialog is prepared, because this form of Init only reveals rewards and
    // expects them to be granted already.
    _rewardManager->RewardHander(rewards, &sent);
    // Init takes the list by value, so the dialog has its own list of the shared rewards and does
    // not depend on the answer staying alive.
    dialog->Init(_chestType, *rewards);
    _dialogManager->ShowDialog(dialog);
}

// The shop ---------------------------------------------------------------------------------------------------------

void ShopDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_shopButton", _shopButton);
    fields.Link("_premiumButton", _premiumButton);
    fields.Link("_content", _content);
    fields.Link("_payLoading", _payLoading);
    fields.Link("_lastRender", _lastRender);
    fields.Link("_freeChest", _freeChest);
    fields.Links("_buyResources", _buyResources);
}

void ShopDialog::OnStart() {
    Dialog::OnStart();
    if (auto* premium = _premiumButton->GetComponent<Engine::Button>()) {
        premium->OnClick().Add([this] { ShowPremiumDialog(); });
    }
    // Done here and not in Show, so the chest tiles are made once and keep their countdowns
    // between visits.
    InitDailyChest();
    // Offers may arrive before or after the tiles exist; ShowButtons stores them either way, and
    // Show pairs them again once it has built the tiles.
    _iapManager->ShopProducts.Subscribe([this](const IAPManager::Wrappers& wrappers) { ShowButtons(wrappers); })
        .AddTo(_disposables);
    _publisher->Receive<IAPSyncingEvent>()
        .Subscribe([this](const IAPSyncingEvent&) { OnPayWait(); })
        .AddTo(_disposables);
    _publisher->Receive<IAPCompletedEvent>()
        .Subscribe([this](const IAPCompletedEvent&) { OnPaySucceed(); })
        .AddTo(_disposables);
    _publisher->Receive<IAPFailedEvent>()
        .Subscribe([this](const IAPFailedEvent&) { OnPayFailed(); })
        .AddTo(_disposables);
    _publisher->Receive<IAPRejectedEvent>()
        .Subscribe([this](const IAPRejectedEvent&) { OnPayReject(); })
        .AddTo(_disposables);
}

void ShopDialog::OnDestroy() {
    // The handlers capture this dialog, so they are dropped before the base class tears it down.
    _disposables.Dispose();
    Dialog::OnDestroy();
}

void ShopDialog::Show() {
    Dialog::Show();
    LoadingSceneObjectControl(false);
    // The last visit's copies go first; otherwise each visit would add another set of packs to the
    // row.
    for (auto& button : buyDiamoundButton) {
        if (button) button->Object().DestroyNow();
    }
    buyDiamoundButton.clear();
    // Stays open until the end of Show, so it covers every clone made below.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    for (const auto& product : _iapManager->ServerShopProducts()) {
        const bool pack = product && !product->items().empty() && product->items().front() &&
                          product->items().front()->shopResource();
        // The same test as ShopResourceOf, made here on the server's products, so that both lists
        // hold diamond packs only.
        if (!pack) continue;
        auto& copy = _templates->Clone(*_shopButton, *_content);
        copy.SetActive(true);
        // A copy without the component still takes a place as a null entry, which keeps the later
        // pairs in step.
        buyDiamoundButton.emplace_back(copy.GetComponent<ShopButton>());
    }
    // The new copies have joined the same row, so the closing element has to be moved behind them
    // again.
    LastRender(*_lastRender);
    ShowButtonMessage();
    // Each visit starts at the row's beginning, with premium and the free chests in view.
    if (auto* scroll = _content->GetComponentInParent<Engine::ScrollView>())
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    if (_iapManager->ShopProducts.Value()) ShowButtons(_iapManager->ShopProducts.Value());
    for (auto& shortcut : _buyResources) {
        if (shortcut) shortcut->Reload();
    }
}

// Rebuilds the list from nothing each time. Null offers leave it empty, and ShowButtonMessage then
// changes no tile.
void ShopDialog::ShowButtons(const IAPManager::Wrappers& wrappers) {
    diamoundIAPProduct.clear();
    if (wrappers) {
        for (const auto& wrapper : *wrappers) {
            if (ShopResourceOf(wrapper)) diamoundIAPProduct.push_back(wrapper);
        }
    }
    ShowButtonMessage();
}

// Buttons and store offers pair by position; a pack the store does not offer leaves every button as it was.
void ShopDialog::ShowButtonMessage() {
    if (buyDiamoundButton.empty() || buyDiamoundButton.size() != diamoundIAPProduct.size()) return;
    // No ids are compared, so the pairing holds only while the server and the store list the packs
    // in the same order.
    for (std::size_t i = 0; i < buyDiamoundButton.size(); ++i) {
        if (buyDiamoundButton[i] && ShopResourceOf(diamoundIAPProduct[i])) {
            buyDiamoundButton[i]->Init(diamoundIAPProduct[i]);
        }
    }
}

void ShopDialog::LastRender(Engine::GameObject& element) {
    // Indexes count from zero: among 8 children the last place is 7. An element without a parent
    // is left alone.
    if (element.Parent()) element.SetSiblingIndex(element.Parent()->ChildCount() - 1);
}

void ShopDialog::InitDailyChest() {
    const auto& chests = _rewardManager->DailyChestInfos();
    if (!chests) return;
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    for (std::size_t i = 0; i < chests->size(); ++i) {
        const DailyChestInfo& chest = (*chests)[i];
        auto& copy = _templates->Clone(*_freeChest, *_content);
        copy.SetActive(true);
        auto* tile = copy.GetComponent<FreeChest>();
        if (tile) tile->Init(chest.chestType, chest.expiredTime, chest.period);
        // The first chest takes index 2, the second 3, so the chests keep their listed order and
        // push whatever stood there further along.
        copy.SetSiblingIndex(i + FixedChildren);
        _freeChests.emplace_back(tile);
    }
}

void ShopDialog::ShowPremiumDialog() {
    if (auto* offer = _premiumOffer.Get()) offer->ShowPremiumOffer();
}

// Used for purchases and for free chests alike, so whichever finishes first takes the overlay down
// for both.
void ShopDialog::LoadingSceneObjectControl(bool visible) {
    if (_payLoading) _payLoading->SetActive(visible);
}

void ShopDialog::TryBuyProduct(const IAPManager::IAPProductWrapper& wrapper) {
    _iapManager->OnPurchaseClicked(wrapper.id);
}

void ShopDialog::Toast(std::string_view key) {
    // Without a notification center the message is dropped, while the callers still handle the
    // overlay and the closing.
    if (auto* toasts = _notification.Get()) toasts->MessageKey(key);
}

// The shop stays open under the overlay until a completed, failed or rejected event lifts it and
// hides the dialog.
void ShopDialog::OnPayWait() {
    LoadingSceneObjectControl(true);
    Toast("iap_pay_wait");
}

void ShopDialog::OnPaySucceed() {
    LoadingSceneObjectControl(false);
    Toast("iap_pay_succeed");
    Hide();
}

// A failed purchase takes the overlay down too: the shop would come back covered the next time.
void ShopDialog::OnPayFailed() {
    LoadingSceneObjectControl(false);
    Toast("iap_pay_failed");
    Hide();
}

void ShopDialog::OnPayReject() {
    LoadingSceneObjectControl(false);
    Toast("iap_pay_failed");
    Hide();
}

}  // namespace Vorn
