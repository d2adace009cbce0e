#pragma once
/// Sells the game's store products (diamond packs, premium days, time-limited packages) through the platform's
/// store, with the game server deciding every purchase. As a start-up step it fetches the server's shop and package
/// lists and registers them with the store; as the store's listener it turns the store's offers into the two lists
/// that the shop and the package offers show; as the purchase driver it asks the server to open a purchase, sends
/// the store's receipt for validation, confirms the purchase to the store only once the server has, and applies the
/// bought goods from the server's product record.
///
/// A purchase that the store reports during the start-up waits until the game is ready, so goods never land in a
/// game state that is being replaced. The goods are counted from the moment the purchase was sent, as the server
/// counts them, whatever the player spent while its answer was on the way. A purchase the server does not confirm stays
/// open in the store, which hands it in again at its next initialisation. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "castle/rules/resource_stock.h"
#include "engine/inject/inject.h"
#include "engine/platform/store.h"
#include "engine/reactive/reactive_property.h"
#include "protocol/i_game_service.h"

namespace Vorn {

class GameBootstrap;
class IAPProduct;
class IAPProduct_Item;
class ICardCollection;
class IDwellerRoster;
class PremiumAccountManager;
class Publisher;
class ResourceManager;
class RoomManager;

class IAPManager final : public InitializableDisposableObject, public IGameLoader, public Engine::StoreListener {
public:
    /// One product that the store offers and the server sells.
    struct IAPProductWrapper {
        std::string id;
        Engine::StoreProduct iapInfo;
        std::shared_ptr<IAPProduct> productInfo;
    };
    using Products = std::vector<std::shared_ptr<IAPProduct>>;
    using Wrappers = std::shared_ptr<const std::vector<IAPProductWrapper>>;

    /// The shop's offers (diamond packs and premium); null until the store has initialised once.
    Engine::ReactiveProperty<Wrappers> ShopProducts;
    /// The packages on offer that were not bought in this run of the app.
    Engine::ReactiveProperty<Wrappers> PackageProducts;

    /// Fetches both lists at once and answers true when both are in and handed to the store; it does not wait for
    /// the store's answer.
    Engine::Observable<bool> Load() override;
    /// Forgets the server's lists. The offers, the purchases waiting for the game and the bought packages stay.
    void Reset() override;

    /// Starts the purchase of one product; the outcome comes as one of the purchase events.
    void OnPurchaseClicked(const std::string& productId);
    /// Remembers a package as bought in this run, so it is not offered again.
    void SuccessBuyPackageProduct(const IAPProductWrapper& wrapper);
    const Products& ServerShopProducts() const { return _shopProducts; }
    /// The server's product for a store product, or null.
    std::shared_ptr<IAPProduct> GetProduct(const Engine::StoreProduct& storeProduct) const;

    /// The platform sent with every product and purchase call; absent where the game has no store.
    IGameService::Platform IAPPlatform() const;

    void OnInitialized(const std::vector<Engine::StoreProduct>& products) override;
    void OnInitializeFailed(Engine::StoreInitializationFailure failure) override;
    void OnPurchased(const Engine::StoreProduct& product) override;
    void OnPurchaseFailed(const Engine::StoreProduct& product, Engine::PurchaseFailure failure) override;

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    void OnProductsLoaded();
    void InitializeIAP(const Products& products);
    void OnGameReady();
    void ProcessPurchase(const Engine::StoreProduct& product);
    void OnValidated(const Engine::StoreProduct& product, const std::shared_ptr<Vorn::ProcessPurchase::response>&,
                     ResourceStock::Mark& sent);
    void DeliverIAPProduct(const IAPProduct* product, ResourceStock::Mark& sent);
    void DeliverIAPProductItem(const IAPProduct_Item& item, ResourceStock::Mark& sent);
    void RemovePackage(const std::string& id);
    void Fail(std::string_view error, Engine::PurchaseFailure reason);

    Engine::Inject<Engine::Store> _store;
    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::InjectOptional<ICardCollection> _cards;
    Engine::InjectOptional<IDwellerRoster> _roster;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<PremiumAccountManager> _premium;
    Engine::Inject<Publisher> _publisher;

    Products _shopProducts;
    Products _packageProducts;
    Products _products;
    std::vector<IAPProductWrapper> _successBuyPackageProducts;
    std::vector<Engine::StoreProduct> _pendingPurchases;
    bool _storeReady = false;
};

}  // namespace Vorn
