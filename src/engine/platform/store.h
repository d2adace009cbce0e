#pragma once
/// The app store's purchases of consumable products. A purchase stays pending in the store until the game confirms
/// it, and the store hands every pending purchase in again at its next initialisation. Every answer reaches the
/// listener on the main thread, later than the call that caused it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Engine {

enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
/// The name the store gives the reason, as sent on to the game server.
std::string_view ToString(PurchaseFailure failure);

enum class StoreInitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string_view ToString(StoreInitializationFailure failure);

struct StoreProduct {
    std::string id;
    bool available = false;
    std::string title;
    std::string description;
    std::string priceText;
    std::string currency;
    float price = 0.0f;
    /// Set on a purchased product: the store's proof of the purchase, and the transaction it belongs to.
    std::string receipt;
    std::string transaction;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void OnInitializeFailed(StoreInitializationFailure failure) = 0;
    /// A bought product; it stays pending until ConfirmPurchase.
    virtual void OnPurchased(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure failure) = 0;
};

class Store {
public:
    virtual ~Store() = default;
    /// The store under which products are registered; empty where the game has no store.
    virtual std::string_view Name() const = 0;
    /// The platform that the game server knows the store's products by; empty where the game has no store.
    virtual std::string_view Platform() const = 0;
    /// (Re)registers the products; the listener must outlive the store's answers.
    virtual void Initialize(std::vector<std::string> productIds, StoreListener& listener) = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void ConfirmPurchase(const StoreProduct& product) = 0;
};

/// What the desktop's store offers: the titles and prices of its catalogue, and the key that signs its receipts.
struct DesktopStoreOptions {
    /// Products the catalogue does not name are offered under their id, for nothing.
    std::vector<StoreProduct> catalogue;
    std::string receiptKey;
};

/// The desktop's store: every registered product is available, shows the catalogue's title and price, and a
/// purchase succeeds at once without taking money, with a receipt signed by the receipt key, so that a server which
/// holds the key can tell it from a forged one. Pending purchases are kept in a file, so an unconfirmed one comes
/// back after a restart as it would from a real store.
class DesktopStore : public Store {
public:
    explicit DesktopStore(std::filesystem::path pendingFile, DesktopStoreOptions options = {});

    static constexpr std::string_view PlatformName = "desktop";
    /// Reads a catalogue of one product a line: id, title, price text, currency code, price and description, split by
    /// tabs; lines that start with '#' and lines with too few fields are skipped. Throws FileError when unreadable.
    static std::vector<StoreProduct> ReadCatalogue(const std::filesystem::path& file);
    /// The receipt of one purchase: "desktop:<product>:<transaction>:<HMAC-SHA256 of product:transaction, hex>".
    static std::string Receipt(std::string_view key, std::string_view productId, std::string_view transaction);

    std::string_view Name() const override { return "DesktopStore"; }
    std::string_view Platform() const override { return PlatformName; }
    void Initialize(std::vector<std::string> productIds, StoreListener& listener) override;
    void Purchase(const std::string& productId) override;
    void ConfirmPurchase(const StoreProduct& product) override;

private:
    StoreProduct Product(const std::string& id) const;
    std::vector<StoreProduct> ReadPending() const;
    void WritePending(const std::vector<StoreProduct>& pending) const;
    /// Runs an answer on the main thread, unless the store is gone by then.
    void Later(std::function<void()> answer);

    std::filesystem::path _pendingFile;
    DesktopStoreOptions _options;
    std::vector<std::string> _productIds;
    StoreListener* _listener = nullptr;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Vorn::Engine
