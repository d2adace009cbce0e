/*
 * Carries products and purchases between the game server, the store and the player's state. Load
 * and the server's pushes fill the product lists and hand their ids to the store, whose
 * OnInitialized call builds the two published offer lists. A purchase runs from OnPurchaseClicked
 * through the server's StartPurchase to the store, comes back through OnPurchased, and reaches
 * delivery only after the server's ProcessPurchase reply. Purchases that arrive before the game is
 * ready wait in a list that OnGameReady empties.
 */
#include "shop/rules/iap_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/core/log.h"
#include "protocol/messages/new_iap_product_package.h"
#include "records/enums.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/iap_premium_account.h"
#include "records/iap_product.h"
#include "records/iap_product_shop_resource.h"
#include "records/unit_data.h"
#include "shop/rules/premium_account_manager.h"
#include "shop/rules/shop_hooks.h"

namespace Vorn {

using Engine::Log::Error;
using Engine::Log::Info;

namespace {

// The one server result that leads to confirmation and delivery; OnValidated treats every other
// value as a rejection.
constexpr std::int64_t IAPConfirm = 1;

// Translates the store's failure into the reason that IAPFailedEvent carries. Failures without a
// case of their own reach the listeners as Unknown.
PurchaseFailureReason ToEventReason(Engine::PurchaseFailure failure) {
    switch (failure) {
        case Engine::PurchaseFailure::ProductUnavailable: return PurchaseFailureReason::ProductUnavailable;
        case Engine::PurchaseFailure::UserCancelled: return PurchaseFailureReason::Cancelled;
        case Engine::PurchaseFailure::PaymentDeclined: return PurchaseFailureReason::Declined;
        default: return PurchaseFailureReason::Unknown;
    }
}

// Serves the log line in OnValidated only. A missing answer is passed as 0 and so prints as
// "None".
std::string_view ResultName(std::int64_t result) {
    switch (result) {
        case 1: return "IAPConfirm";
        case 2: return "IAPFailed";
        case 3: return "IAPRejected";
        default: return "None";
    }
}

bool Holds(const IAPManager::Products& products, const std::string& id) {
    return std::any_of(products.begin(), products.end(),
                       [&](const auto& product) { return product && product->id() == id; });
}

}  // namespace

void IAPManager::Initialize(Engine::CompositeDisposable& subscriptions) {
    // A package that the server pushes during play joins both lists: GetProduct searches
    // _products, while RemovePackage searches _packageProducts. The whole of _products is then
    // registered again, not just the new package, because OnInitialized rebuilds both offer lists
    // from what the store reports.
    _gameService->OnServerRequest<NewIAPProductPackage::request>()
        .Subscribe([this](const std::shared_ptr<NewIAPProductPackage::request>& push) {
            if (!push || !push->package()) return;
            _packageProducts.push_back(push->package());
            _products.push_back(push->package());
            InitializeIAP(_products);
        })
        .AddTo(subscriptions);
    _bootstrap->WhenReady([this] { OnGameReady(); }).AddTo(subscriptions);
}

IGameService::Platform IAPManager::IAPPlatform() const {
    const auto platform = _store->Platform();
    // A store without a platform name gives nullopt rather than an empty string, so the calls to
    // the server carry no platform at all.
    return platform.empty() ? std::nullopt : IGameService::Platform(std::string(platform));
}

// Sends both requests without waiting for either, and the reply that comes second completes the
// step. A null reply counts as an empty list, so it neither blocks the start-up nor makes it
// answer false.
Engine::Observable<bool> IAPManager::Load() {
    return Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
        struct Progress {
            bool shop = false;
            bool packages = false;
        };
        // Both reply handlers outlive this function, so they share the flags through a shared_ptr
        // instead of referring to a local.
        auto progress = std::make_shared<Progress>();
        const auto finishWhenBoth = [this, observer, progress] {
            if (!progress->shop || !progress->packages) return;
            OnProductsLoaded();
            observer.OnNext(true);
            observer.OnCompleted();
        };
        // The replies belong to the manager: the chain's handle cancels nothing.
        _gameService->GetShopIAPProducts(IAPPlatform())
            .Subscribe([this, progress, finishWhenBoth](const std::shared_ptr<GetShopIAPProducts::response>& reply) {
                _shopProducts = reply ? reply->products() : Products{};
                progress->shop = true;
                finishWhenBoth();
            })
            .AddTo(disposables);
        _gameService->GetPackageIAPPackages()
            .Subscribe([this, progress, finishWhenBoth](const std::shared_ptr<GetPackageIAPPackages::response>& reply) {
                _packageProducts = reply ? reply->products() : Products{};
                progress->packages = true;
                finishWhenBoth();
            })
            .AddTo(disposables);
        return Engine::Disposable();
    });
}

void IAPManager::Reset() {
    _shopProducts.clear();
    _packageProducts.clear();
    _products.clear();
}

void IAPManager::OnProductsLoaded() {
    // Assigning the shop list first replaces the old content, so loading again does not double the
    // products.
    _products = _shopProducts;
    _products.insert(_products.end(), _packageProducts.begin(), _packageProducts.end());
    InitializeIAP(_products);
}

// Without a store name or without products the store is not called, so the published offers stay
// as they were. Null records are skipped, since only the id goes to the store.
void IAPManager::InitializeIAP(const Products& products) {
    const auto storeName = _store->Name();
    if (storeName.empty()) return Error("[IAPManager] unkown IAP store name.");
    Info("[IAPManager] store: {}", storeName);
    if (products.empty()) return Info("[IAPManager] products count == 0.");
    std::vector<std::string> ids;
    for (const auto& product : products) {
        if (!product) continue;
        Info("[IAPManager] game server product: id {0}.", product->id());
        ids.push_back(product->id());
    }
    _store->Initialize(std::move(ids), *this);
}

std::shared_ptr<IAPProduct> IAPManager::GetProduct(const Engine::StoreProduct& storeProduct) const {
    for (const auto& product : _products) {
        if (product && product->id() == storeProduct.id) return product;
    }
    return nullptr;
}

void IAPManager::OnInitialized(const std::vector<Engine::StoreProduct>& products) {
    Info("[IAPManager] OnInitialized called.");
    // Set at the first success and not cleared again, not even by Reset; until then
    // OnPurchaseClicked refuses each purchase.
    _storeReady = true;
    auto shop = std::make_shared<std::vector<IAPProductWrapper>>();
    auto packages = std::make_shared<std::vector<IAPProductWrapper>>();
    for (const auto& offered : products) {
        Info("[IAPManager] app store product: [{0}] [available {1}] [{2}] [{3}] [{4}] [{5} {6}]", offered.id,
             offered.available, offered.title, offered.description, offered.priceText, offered.currency, offered.price);
        const auto product = GetProduct(offered);
        // An offer needs both sides: the store must have it available and the server's list must
        // know its id. Anything else is logged above and left out.
        if (!offered.available || !product) continue;
        IAPProductWrapper wrapper{product->id(), offered, product};
        // Worked out before the wrapper is moved into a list, as its id must not be read after
        // that.
        const bool bought = std::any_of(_successBuyPackageProducts.begin(), _successBuyPackageProducts.end(),
                                        [&](const IAPProductWrapper& done) { return done.id == wrapper.id; });
        // The shop list is asked first, so an id found in both lists is shown in the shop. The
        // bought check holds back packages only; shop products can be bought again and again.
        if (Holds(_shopProducts, wrapper.id)) {
            shop->push_back(std::move(wrapper));
        } else if (!bought) {
            packages->push_back(std::move(wrapper));
        }
    }
    // Each run publishes newly built lists, so whoever still holds an earlier pointer keeps an
    // unchanged list.
    ShopProducts.SetValue(std::move(shop));
    PackageProducts.SetValue(std::move(packages));
}

void IAPManager::OnInitializeFailed(Engine::StoreInitializationFailure failure) {
    Error("[IAPManager] OnInitializeFailed called, error: {0}", Engine::ToString(failure));
}

// The common end of a failed purchase: the detailed text goes to the log, and the listeners get
// only the translated reason.
void IAPManager::Fail(std::string_view error, Engine::PurchaseFailure reason) {
    Error(error);
    _publisher->Publish(IAPFailedEvent{ToEventReason(reason)});
}

void IAPManager::OnPurchaseClicked(const std::string& productId) {
    Info("[IAPManager] OnPurchaseClicked called.");
    // These two checks fail before IAPSyncingEvent is published, so listeners can receive a
    // failure without a preceding sync event.
    if (!_storeReady) return Fail("[IAPManager] controller is null.", Engine::PurchaseFailure::Unknown);
    if (productId.empty()) return Fail("[IAPManager] product id is null or empty.", Engine::PurchaseFailure::Unknown);
    Info("[IAPManager] product id: {0}", productId);
    _publisher->Publish(IAPSyncingEvent{});
    const auto platform = IAPPlatform();
    // The server is asked before the store, so the store's purchase does not start for a product
    // the server turns down. A missing answer counts as such a refusal.
    _gameService->StartPurchase(platform, productId)
        .Subscribe([this, platform, productId](const std::shared_ptr<StartPurchase::response>& answer) {
            if (!answer || answer->status() == static_cast<std::int64_t>(RpcResponse::Error)) {
                return Fail(fmt::format("[IAPManager] IGameService.StartPurchase({0}, {1}) returns error.",
                                        platform.value_or(""), productId),
                            Engine::PurchaseFailure::ProductUnavailable);
            }
            // The outcome does not come back here: the store reports it through OnPurchased or
            // OnPurchaseFailed.
            _store->Purchase(productId);
        })
        .AddTo(disposables);
}

void IAPManager::OnPurchaseFailed(const Engine::StoreProduct& product, Engine::PurchaseFailure failure) {
    Fail(fmt::format("[IAPManager] OnPurchaseFailed called, reason: {0}", Engine::ToString(failure)), failure);
    // The server is told as well, since it was asked to open the purchase; the reply is not looked
    // at.
    _gameService->PurchaseFailed(IAPPlatform(), product.id, std::string(Engine::ToString(failure)));
}

void IAPManager::OnPurchased(const Engine::StoreProduct& product) {
    // The store keeps the purchase open until it is confirmed below.
    if (_bootstrap->Ready.Value()) return ProcessPurchase(product);
    Info("[IAPManager] game not ready, add to pending.");
    _pendingPurchases.push_back(product);
}

void IAPManager::OnGameReady() {
    // The list is moved out before the loop, so a purchase added to _pendingPurchases meanwhile
    // cannot disturb the iteration. The clear puts the moved-from vector into a known empty state.
    auto pending = std::move(_pendingPurchases);
    _pendingPurchases.clear();
    for (const auto& product : pending) ProcessPurchase(product);
}

void IAPManager::ProcessPurchase(const Engine::StoreProduct& product) {
    Info("[IAPManager] process purchase start.");
    Info("[IAPManager] purchased product id: {}", product.id);
    // The server grants the goods as it reads the call, before anything the player pays for after it is sent.
    const auto sent = _resourceManager->Stock().MarkNow();
    // The reply handler holds the mark by shared_ptr, which keeps it alive until the answer is in.
    // It is closed after OnValidated, because the delivery still books resources at it.
    _gameService->ProcessPurchase(IAPPlatform(), product.id, product.receipt)
        .Subscribe([this, product, sent](const std::shared_ptr<Vorn::ProcessPurchase::response>& answer) {
            OnValidated(product, answer, *sent);
            sent->Close();
        })
        .AddTo(disposables);
}

void IAPManager::OnValidated(const Engine::StoreProduct& product,
                             const std::shared_ptr<Vorn::ProcessPurchase::response>& answer,
                             ResourceStock::Mark& sent) {
    // Without an answer the result is 0, which differs from IAPConfirm, so a lost reply leaves the
    // purchase unconfirmed and delivers nothing.
    const std::int64_t result = answer ? answer->result() : 0;
    Info("[IAPManager] game server process purchase response: {}", ResultName(result));
    if (result != IAPConfirm) return _publisher->Publish(IAPRejectedEvent{});
    _store->ConfirmPurchase(product);
    DeliverIAPProduct(answer->product().get(), sent);
    // Published last, so listeners find the goods already added. GetProduct searches _products,
    // which RemovePackage leaves alone, so a package just taken off the offers is still found; the
    // event carries null if the id is not in that list.
    _publisher->Publish(IAPCompletedEvent{GetProduct(product)});
}

// Delivers what the server's answer lists, not what the local product record says. Without a
// product in the answer nothing is added and the package stays on offer.
void IAPManager::DeliverIAPProduct(const IAPProduct* product, ResourceStock::Mark& sent) {
    if (!product) return;
    for (const auto& item : product->items()) {
        if (item) DeliverIAPProductItem(*item, sent);
    }
    RemovePackage(product->id());
}

// The checks are independent of each other, so one item may bring several kinds of goods at once.
// Cards and units are passed over when no collection or roster is injected.
void IAPManager::DeliverIAPProductItem(const IAPProduct_Item& item, ResourceStock::Mark& sent) {
    auto& stock = _resourceManager->Stock();
    if (const auto& pack = item.shopResource()) {
        // The bonus is part of the delivery: a pack of 100 with a bonus of 20 adds 120.
        stock.AddResourceAt(sent, static_cast<ResourceType>(pack->type()), pack->amount() + pack->bonus());
    }
    if (const auto& resource = item.resource()) stock.AddResourceAt(sent, resource->ResourceType(), resource->amount());
    if (const auto& card = item.card(); card && _cards) _cards->AddCardData(card->equipmentId(), card->amount());
    if (const auto& unit = item.unit(); unit && _roster) {
        _roster->AddUnitData(unit);
        _publisher->Publish(NewUnitOutsideCastleEvent{unit});
    }
    // Builders come all or none: a product that would pass the most the rules allow adds none.
    if (item.HasBuilders() &&
        std::int64_t{_roomManager->TotalBuilders.Value()} + item.builders() <= _roomManager->Rules().GetMaxBuilders()) {
        // With 4 builders and a maximum of 5, an item with 1 builder gets here, while an item with
        // 2 leaves the count at 4.
        _roomManager->AddTotalBuilders(item.builders());
    }
    // Despite its name the call extends the period: days bought while premium are added after the
    // current end.
    if (const auto& premium = item.premium()) _premium->SetPremium(premium->days());
}

void IAPManager::RemovePackage(const std::string& id) {
    const auto found = std::find_if(_packageProducts.begin(), _packageProducts.end(),
                                    [&](const auto& product) { return product && product->id() == id; });
    // A shop product is not in the package list, so the delivery of one ends here and its offer
    // stays.
    if (found == _packageProducts.end()) return;
    _packageProducts.erase(found);
    auto remaining = std::make_shared<std::vector<IAPProductWrapper>>();
    // The offers are null until the store has initialised; an empty list is published in that
    // case.
    if (const auto& offered = PackageProducts.Value()) {
        std::copy_if(offered->begin(), offered->end(), std::back_inserter(*remaining),
                     [&](const IAPProductWrapper& wrapper) { return wrapper.id != id; });
    }
    PackageProducts.SetValue(std::move(remaining));
}

// Only records the package; the published list does not change here. OnInitialized reads the
// record when the store initialises again, which matters because RemovePackage keeps the product
// in _products and its id is therefore registered again.
void IAPManager::SuccessBuyPackageProduct(const IAPProductWrapper& wrapper) {
    _successBuyPackageProducts.push_back(wrapper);
}

}  // namespace Vorn
