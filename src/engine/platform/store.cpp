/*
 * Simulates a store whose lasting state is the pending file. Initialize registers the ids and
 * listener, then hands in what the file held; Purchase adds a line to the file before it answers,
 * and ConfirmPurchase removes it. The file is read afresh for each of these steps, with no list
 * kept in memory. Listener calls are queued through Later, so none happens inside the call that
 * caused it.
 */
#include "engine/platform/store.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <sstream>

#include <nettle/hmac.h>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/platform/files.h"

namespace Vorn::Engine {

std::string_view ToString(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailure::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailure::UserCancelled: return "UserCancelled";
        case PurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailure::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Unknown";
}

std::string_view ToString(StoreInitializationFailure failure) {
    switch (failure) {
        case StoreInitializationFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StoreInitializationFailure::NoProductsAvailable: return "NoProductsAvailable";
        case StoreInitializationFailure::AppNotKnown: return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

// The pending file holds one purchase a line: the product id, a tab and the transaction. Product ids are the game's
// own and hold neither tabs nor line breaks.

DesktopStore::DesktopStore(std::filesystem::path pendingFile, DesktopStoreOptions options)
    : _pendingFile(std::move(pendingFile)), _options(std::move(options)) {}

std::vector<StoreProduct> DesktopStore::ReadCatalogue(const std::filesystem::path& file) {
    std::vector<StoreProduct> catalogue;
    std::istringstream lines(Files::ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        // Splitting yields no field after a trailing tab, so a line that ends right after the
        // currency's tab has four fields and is skipped, while an empty field between two tabs
        // counts.
        for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
        if (fields.size() < 5) continue;
        // The price keeps its default of 0 when the fifth field does not start with a number;
        // trailing text is ignored, so "4.99 x" reads as 4.99.
        StoreProduct product{.id = fields[0], .title = fields[1], .priceText = fields[2], .currency = fields[3]};
        // The price is read without the locale, as every number of the game is.
        std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), product.price);
        if (fields.size() > 5) product.description = fields[5];
        catalogue.push_back(std::move(product));
    }
    return catalogue;
}

// The result depends only on the key, the product id and the transaction, so ReadPending can
// compute it again and the file need not hold it. A changed key therefore changes the receipts of
// purchases already pending.
std::string DesktopStore::Receipt(std::string_view key, std::string_view productId, std::string_view transaction) {
    const std::string message = std::string(productId) + ":" + std::string(transaction);
    hmac_sha256_ctx context;
    hmac_sha256_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
    hmac_sha256_update(&context, message.size(), reinterpret_cast<const std::uint8_t*>(message.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    hmac_sha256_digest(&context, sizeof digest, digest);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string receipt = "desktop:" + message + ":";
    // Each byte becomes two digits, high half first: 0xa7 gives "a7", and the 32 bytes of the
    // digest give 64 characters.
    for (const std::uint8_t byte : digest) {
        receipt += Hex[byte >> 4];
        receipt += Hex[byte & 0xf];
    }
    return receipt;
}

// Returns a copy, so the transaction and receipt that callers fill in never reach the catalogue.
StoreProduct DesktopStore::Product(const std::string& id) const {
    const auto listed = std::find_if(_options.catalogue.begin(), _options.catalogue.end(),
                                     [&](const StoreProduct& product) { return product.id == id; });
    // A product the catalogue does not list is still sold, for nothing and in no currency.
    StoreProduct product =
        listed != _options.catalogue.end() ? *listed : StoreProduct{.id = id, .title = id, .priceText = "0.00"};
    product.available = true;
    return product;
}

std::vector<StoreProduct> DesktopStore::ReadPending() const {
    std::vector<StoreProduct> pending;
    std::error_code missing;
    // No file simply means nothing is pending. With the error code passed, a failed check does not
    // throw and also counts as no file.
    if (!std::filesystem::exists(_pendingFile, missing)) return pending;
    try {
        const std::string contents = Files::ReadText(_pendingFile);
        std::size_t start = 0;
        while (start < contents.size()) {
            // A last line without a line break ends at the end of the text: in "a\t1\nb\t2", seven
            // characters long, the second line runs from 4 to 7, start becomes 8 and the loop
            // ends.
            const std::size_t end = std::min(contents.find('\n', start), contents.size());
            const std::string line = contents.substr(start, end - start);
            start = end + 1;
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            // Only the id and transaction come from the file; title and price are looked up again,
            // so a pending purchase shows the present catalogue's values.
            StoreProduct product = Product(line.substr(0, tab));
            product.transaction = line.substr(tab + 1);
            product.receipt = Receipt(_options.receiptKey, product.id, product.transaction);
            pending.push_back(std::move(product));
        }
    } catch (const FileError& error) {
        Log::Warning("The desktop store's pending purchases cannot be read: {}", error.what());
    }
    return pending;
}

// Replaces the whole file, so callers must pass the full list, not just the new purchase. A
// failure is logged and not passed on to the caller.
void DesktopStore::WritePending(const std::vector<StoreProduct>& pending) const {
    std::string contents;
    for (const StoreProduct& product : pending) contents += product.id + '\t' + product.transaction + '\n';
    try {
        if (_pendingFile.has_parent_path()) Files::CreateFolders(_pendingFile.parent_path());
        Files::WriteAtomically(_pendingFile, contents);
    } catch (const FileError& error) {
        Log::Warning("The desktop store's pending purchases cannot be kept: {}", error.what());
    }
}

void DesktopStore::Later(std::function<void()> answer) {
    // The answers capture this, so they may run only while _alive exists; the weak reference does
    // not prolong the store's life.
    MainThread::Post([alive = std::weak_ptr<int>(_alive), answer = std::move(answer)] {
        if (alive.lock()) answer();
    });
}

void DesktopStore::Initialize(std::vector<std::string> productIds, StoreListener& listener) {
    _productIds = std::move(productIds);
    // Only the address is kept, and queued answers read it when they run, so after a second
    // Initialize they go to the newer listener.
    _listener = &listener;
    std::vector<StoreProduct> products;
    for (const std::string& id : _productIds) products.push_back(Product(id));
    // What was pending when the store started is handed in; purchases made meanwhile answer for themselves.
    Later([this, products = std::move(products), pending = ReadPending()] {
        // With no ids registered the pending purchases are not handed in either; they stay in the
        // file for a later Initialize.
        if (products.empty()) {
            _listener->OnInitializeFailed(StoreInitializationFailure::NoProductsAvailable);
            return;
        }
        _listener->OnInitialized(products);
        // The loop walks the task's own list, so the listener may call ConfirmPurchase from
        // OnPurchased without disturbing it. Purchases of products that are no longer registered
        // are handed in too.
        for (const StoreProduct& open : pending) _listener->OnPurchased(open);
    });
}

void DesktopStore::Purchase(const std::string& productId) {
    StoreProduct product = Product(productId);
    if (_listener == nullptr || std::find(_productIds.begin(), _productIds.end(), productId) == _productIds.end()) {
        // Before the first Initialize there is nobody to tell, so the listener is checked again
        // when the task runs: an Initialize made in between still gets this failure.
        Later([this, product] {
            if (_listener != nullptr) _listener->OnPurchaseFailed(product, PurchaseFailure::ProductUnavailable);
        });
        return;
    }
    // Reading the file also finds purchases left by an earlier run, so a product cannot be bought
    // again until its open purchase is confirmed.
    std::vector<StoreProduct> pending = ReadPending();
    const bool alreadyPending =
        std::any_of(pending.begin(), pending.end(), [&](const StoreProduct& open) { return open.id == productId; });
    if (alreadyPending) {
        Later([this, product] { _listener->OnPurchaseFailed(product, PurchaseFailure::ExistingPurchasePending); });
        return;
    }
    product.transaction = std::to_string(std::random_device()());
    product.receipt = Receipt(_options.receiptKey, product.id, product.transaction);
    pending.push_back(product);
    // Written before the answer is queued, so that a purchase whose answer never arrives is handed
    // in at a later start.
    WritePending(pending);
    Log::Info("The desktop store sells {} (transaction {})", productId, product.transaction);
    Later([this, product] { _listener->OnPurchased(product); });
}

void DesktopStore::ConfirmPurchase(const StoreProduct& product) {
    std::vector<StoreProduct> pending = ReadPending();
    // Matches by transaction, not by product id; an unknown or already confirmed transaction
    // leaves the list as it was.
    std::erase_if(pending, [&](const StoreProduct& open) { return open.transaction == product.transaction; });
    WritePending(pending);
}

}  // namespace Vorn::Engine
