// The shop's side of the sandbox: the store products, purchases that are granted once per verified receipt, the
// packages that a purchase opens, the daily login series and the daily free chests. Grants use the client's own rules,
// so both sides agree on capacities, builders and premium time.

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "engine/core/log.h"
#include "engine/platform/store.h"
#include "protocol/messages/claim_daily_login_reward.h"
#include "protocol/messages/get_daily_chests_info.h"
#include "protocol/messages/get_daily_login_reward_data.h"
#include "protocol/messages/get_package_iap_packages.h"
#include "protocol/messages/get_shop_iap_products.h"
#include "protocol/messages/new_iap_product_package.h"
#include "protocol/messages/open_chest.h"
#include "protocol/messages/open_daily_chest.h"
#include "protocol/messages/process_purchase.h"
#include "protocol/messages/purchase_failed.h"
#include "protocol/messages/start_purchase.h"
#include "records/chest_entry.h"
#include "records/chest_reward.h"
#include "records/daily_login_reward.h"
#include "records/enums.h"
#include "records/equipment_card_data.h"
#include "records/equipment_card_reward.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/iap_premium_account.h"
#include "records/iap_product.h"
#include "records/iap_product_shop_resource.h"
#include "records/int_range.h"
#include "records/item_entry.h"
#include "records/resource_reward.h"
#include "records/reward_data.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "sandbox/handlers.h"
#include "sandbox/reward_grant.h"
#include "sandbox/store.h"
#include "shop/rules/premium_rules.h"
#include "wire/json.h"

namespace Vorn::Sandbox {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;
constexpr std::int64_t IAPConfirm = 1;
constexpr std::int64_t IAPFailed = 2;

template <typename T>
std::shared_ptr<T> ReadShopFile(const CallContext& context, const std::string& name) {
    return ReadContentRecord<T>(context.content.folder + "/shop/" + name);
}

/// The account's own counters; the names hold the user id, and every value is bound, never written into the SQL.
std::string Key(const CallContext& context, std::string_view what) { return std::string(what) + ":" + context.userId; }

/// Packages offered only once another has been bought: the one bought names the one that follows it.
struct FollowUp {
    std::string after;
    std::shared_ptr<IAPProduct> package;
};

std::vector<FollowUp> FollowUps(const CallContext& context) {
    const auto later = ReadShopFile<GetPackageIAPPackages::response>(context, "later_packages.json");
    const auto store = nlohmann::json::parse(ReadContentFile(context.content.folder + "/shop/store.json"));
    const auto names = store.value("followUps", nlohmann::json::object());
    std::vector<FollowUp> followUps;
    for (const auto& package : later->products()) {
        for (const auto& [after, next] : names.items()) {
            if (package && next == package->id()) followUps.push_back({after, package});
        }
    }
    return followUps;
}

std::string OfferedKey(const CallContext& context, const std::string& productId) {
    return Key(context, "package_offered_" + productId);
}

/// A package of the content lasts its `expiration` in seconds from the moment the account is first offered it.
std::shared_ptr<IAPProduct> OnOfferTo(CallContext& context, const IAPProduct& package) {
    const std::string key = Key(context, "package_since_" + package.id());
    std::int64_t since = context.store.Value(key, 0);
    if (since == 0) {
        since = context.now;
        context.store.SetValue(key, since);
    }
    auto offered = std::make_shared<IAPProduct>();
    offered->DecodeAt(package.EncodeToBytes());
    offered->set_expiration(since + package.expiration());
    return offered;
}

/// The packages on offer to the account: the content's, then the follow-ups it has earned, in the order earned.
std::vector<std::shared_ptr<IAPProduct>> OfferedPackages(CallContext& context) {
    std::vector<std::shared_ptr<IAPProduct>> packages;
    const auto content = ReadShopFile<GetPackageIAPPackages::response>(context, "packages.json");
    for (const auto& package : content->products()) {
        if (package) packages.push_back(OnOfferTo(context, *package));
    }
    for (const auto& followUp : FollowUps(context)) {
        if (context.store.Value(OfferedKey(context, followUp.package->id()), 0) != 0) {
            packages.push_back(OnOfferTo(context, *followUp.package));
        }
    }
    return packages;
}

std::vector<std::shared_ptr<IAPProduct>> AllProducts(CallContext& context) {
    auto products = ReadShopFile<GetShopIAPProducts::response>(context, "shop_products.json")->products();
    const auto packages = OfferedPackages(context);
    products.insert(products.end(), packages.begin(), packages.end());
    return products;
}

std::shared_ptr<IAPProduct> FindProduct(CallContext& context, const std::string& id) {
    for (const auto& product : AllProducts(context)) {
        if (product && product->id() == id) return product;
    }
    return nullptr;
}

/// What a store product holds, granted as the client delivers it. A dweller joins with an id of its own, and the
/// item then names the dweller as granted, for the client to take in.
void GrantItem(Grant& grant, IAPProduct_Item& item) {
    if (const auto& pack = item.shopResource()) {
        grant.Resource(static_cast<ResourceType>(pack->type()), pack->amount() + pack->bonus());
    }
    if (const auto& resource = item.resource()) grant.Resource(resource->ResourceType(), resource->amount());
    if (const auto& card = item.card()) grant.Card(card->equipmentId(), card->amount());
    if (const auto& unit = item.unit()) item.set_unit(grant.Dweller(*unit));
    // Builders come all or none, as the client delivers them.
    if (item.HasBuilders() && grant.gameData->builders() + item.builders() <= grant.rules.GetMaxBuilders()) {
        grant.gameData->set_builders(grant.gameData->builders() + item.builders());
    }
    if (const auto& premium = item.premium()) PremiumRules::Extend(*grant.gameData, grant.context.now, premium->days());
}

/// The parts of a desktop receipt; none when it is not one.
struct Receipt {
    std::string productId;
    std::string transaction;
};

std::optional<Receipt> ReadReceipt(const std::string& receipt) {
    const auto first = receipt.find(':');
    const auto last = receipt.rfind(':');
    const auto middle = first == std::string::npos ? std::string::npos : receipt.find(':', first + 1);
    if (middle == std::string::npos || middle == last || receipt.substr(0, first) != "desktop") return std::nullopt;
    return Receipt{receipt.substr(first + 1, middle - first - 1), receipt.substr(middle + 1, last - middle - 1)};
}

/// Compares every byte whatever the first difference, so the time taken says nothing about the signature.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

/// The desktop store's key: the server's own setting, else the one of the shop's content.
std::string ReceiptKey(const CallContext& context) {
    if (!context.content.storeReceiptKey.empty()) return context.content.storeReceiptKey;
    const std::string path = context.content.folder + "/shop/store.json";
    return nlohmann::json::parse(ReadContentFile(path)).at("receiptKey").get<std::string>();
}

/// The receipt names the product bought and carries the desktop store's signature over it.
std::optional<Receipt> VerifiedReceipt(const CallContext& context, const ProcessPurchase::request& request) {
    const std::string key = ReceiptKey(context);
    if (request.platform() != Engine::DesktopStore::PlatformName || key.empty()) return std::nullopt;
    const auto receipt = ReadReceipt(request.receipt());
    if (!receipt || receipt->productId != request.productId() || receipt->transaction.empty()) return std::nullopt;
    const auto expected = Engine::DesktopStore::Receipt(key, receipt->productId, receipt->transaction);
    if (!SameText(expected, request.receipt())) return std::nullopt;
    return receipt;
}

/// A purchase that opens a follow-up package offers it from then on, and tells the game of it at once.
void OfferFollowUps(CallContext& context, const std::string& bought) {
    for (const auto& followUp : FollowUps(context)) {
        const std::string key = OfferedKey(context, followUp.package->id());
        if (followUp.after != bought || context.store.Value(key, 0) != 0) continue;
        context.store.SetValue(key, context.now);
        auto push = std::make_shared<NewIAPProductPackage::request>();
        push->set_package(OnOfferTo(context, *followUp.package));
        context.PushTo(context.userId, NewIAPProductPackage::Tag, push);
    }
}

std::shared_ptr<ProcessPurchase::response> OnProcessPurchase(CallContext& context,
                                                             const ProcessPurchase::request& request) {
    auto response = std::make_shared<ProcessPurchase::response>();
    const auto receipt = VerifiedReceipt(context, request);
    const auto product = receipt ? FindProduct(context, request.productId()) : nullptr;
    if (!product) {
        Engine::Log::Warning("Sandbox: refused a purchase of {} by {}", request.productId(), context.userId);
        response->set_result(IAPFailed);
        return response;
    }
    // A receipt that was granted before is confirmed again, so the store can close it, and grants nothing more.
    const std::string granted = "receipt:" + receipt->transaction;
    // Kept for the account that was granted: another's game that hands in the same receipt gets nothing.
    const std::string loadedBefore = Key(context, granted + ":loaded");
    const std::string answeredTo = Key(context, granted + ":load:" + std::to_string(context.load));
    response->set_result(IAPConfirm);
    if (context.store.Value(granted, 0) != 0) {
        // What it granted is handed out again to a game that stands on a load from before the grant and never had
        // the answer, which went to another game: one that ended while the server still had the purchase to handle.
        // A load after the grant holds the goods already, and so does the game that the answer reached.
        const bool loadedSince = context.load > context.store.Value(loadedBefore, -1);
        const auto kept = context.store.LoadRecord("receipt", receipt->transaction);
        if (loadedSince || context.store.Value(answeredTo, 0) != 0 || !kept) return response;
        auto again = std::make_shared<IAPProduct>();
        again->DecodeAt(*kept);
        context.store.SetValue(answeredTo, 1);
        response->set_product(again);
        return response;
    }
    auto delivered = std::make_shared<IAPProduct>();
    delivered->DecodeAt(product->EncodeToBytes());
    Grant grant(context);
    for (const auto& item : delivered->items()) {
        if (item) GrantItem(grant, *item);
    }
    grant.Save();
    context.store.SetValue(granted, context.now);
    context.store.SetValue(loadedBefore, context.LatestLoad());
    context.store.SetValue(answeredTo, 1);
    context.store.SaveRecord("receipt", receipt->transaction, delivered->EncodeToBytes());
    response->set_product(delivered);
    OfferFollowUps(context, product->id());
    return response;
}

/// The login series of the account today: the streak goes on from yesterday, starts over after a missed day, and
/// starts over unclaimed once the series has run out.
struct LoginSeries {
    std::int64_t streak = 0;
    std::int64_t claimed = 0;
};

LoginSeries TodaysSeries(CallContext& context, std::size_t length) {
    const std::int64_t today = context.now / SecondsPerDay;
    const std::int64_t lastDay = context.store.Value(Key(context, "login_day"), -2);
    LoginSeries series{context.store.Value(Key(context, "login_streak"), 0),
                       context.store.Value(Key(context, "login_claimed"), 0)};
    if (lastDay == today) return series;
    const bool goesOn = lastDay == today - 1 && series.streak < static_cast<std::int64_t>(length);
    series = goesOn ? LoginSeries{series.streak + 1, series.claimed} : LoginSeries{1, 0};
    context.store.SetValue(Key(context, "login_day"), today);
    context.store.SetValue(Key(context, "login_streak"), series.streak);
    context.store.SetValue(Key(context, "login_claimed"), series.claimed);
    return series;
}

std::string ChestKey(const CallContext& context, std::int64_t chestType) {
    return Key(context, "daily_chest_" + std::to_string(chestType));
}

std::int64_t NextChestTime(CallContext& context, std::int64_t chestType) {
    return std::max(context.now, context.store.Value(ChestKey(context, chestType), 0));
}

// Stored chests.

/// Draws what a chest holds: every sure reward, one of the possible ones by weight, and the premium ones for a
/// premium player. A card reward names a rarity; the card is one of the equipment of that rarity.
class ChestDraw {
public:
    ChestDraw(const CallContext& context, const GameData& gameData)
        : context(context), premium(PremiumRules::IsPremium(&gameData, context.now)) {}

    std::vector<std::shared_ptr<RewardData>> Draw(const ChestEntry& chest) {
        std::vector<std::shared_ptr<RewardData>> rewards;
        for (const auto& line : chest.definitelyRewards()) Add(line, false, rewards);
        if (const auto line = ByWeight(chest.probablyRewards())) Add(line, false, rewards);
        if (premium) {
            for (const auto& line : chest.premiumRewards()) Add(line, true, rewards);
        }
        return rewards;
    }

private:
    std::int64_t Within(const IntRange* range) {
        if (!range) return 0;
        const std::int64_t low = std::min(range->min(), range->max());
        const std::int64_t high = std::max(range->min(), range->max());
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    }

    std::shared_ptr<ChestReward> ByWeight(const std::vector<std::shared_ptr<ChestReward>>& lines) {
        std::int64_t total = 0;
        for (const auto& line : lines) total += line && line->weight() > 0 ? line->weight() : 0;
        if (total <= 0) return nullptr;
        std::int64_t roll = std::uniform_int_distribution<std::int64_t>(0, total - 1)(random);
        for (const auto& line : lines) {
            if (!line || line->weight() <= 0) continue;
            if (roll < line->weight()) return line;
            roll -= line->weight();
        }
        return nullptr;
    }

    void Add(const std::shared_ptr<ChestReward>& line, bool forPremium, std::vector<std::shared_ptr<RewardData>>& out) {
        if (!line) return;
        auto reward = std::make_shared<RewardData>();
        reward->set_rewardType(line->rewardType());
        switch (static_cast<RewardType>(line->rewardType())) {
            case RewardType::Resource: {
                const auto& resource = line->resourceReward();
                if (!resource) return;
                reward->set_resourceReward(
                    MakeResource(static_cast<ResourceType>(resource->resourceType()), Within(resource->range().get())));
                break;
            }
            case RewardType::Card: {
                const auto& card = line->equipmentCardReward();
                const std::int64_t equipmentId = card ? DrawCardOfRarity(context.content, card->rarity(), random) : 0;
                if (equipmentId == 0) return;
                auto cards = std::make_shared<EquipmentCardData>();
                cards->set_equipmentId(equipmentId);
                cards->set_amount(Within(card->range().get()));
                reward->set_cardReward(cards);
                break;
            }
            // A chest's table names resources and cards only.
            default: return;
        }
        if (forPremium) reward->set_forPremium(true);
        out.push_back(reward);
    }

    const CallContext& context;
    bool premium;
    std::mt19937_64 random{std::random_device()()};
};

std::shared_ptr<OpenChest::response> OnOpenChest(CallContext& context, const OpenChest::request& request) {
    auto response = std::make_shared<OpenChest::response>();
    Grant grant(context);
    // The chest is the one the account holds, found by its id: what the client sends names it and nothing more.
    auto& items = grant.gameData->mutable_storedItems();
    const std::int64_t id = request.chestItem() ? request.chestItem()->id() : 0;
    const auto held = std::find_if(items.begin(), items.end(), [id](const auto& item) {
        return item && item->id() == id && item->item() && item->item()->chestItem() &&
               item->item()->type() == static_cast<std::int64_t>(ItemType::ChestItem);
    });
    if (id <= 0 || held == items.end()) {
        response->set_result(static_cast<std::int64_t>(RpcResponse::InventoryItemInValid));
        return response;
    }
    const auto rewards = ChestDraw(context, *grant.gameData).Draw(*(*held)->item()->chestItem());
    if ((*held)->count() > 1) {
        (*held)->set_count((*held)->count() - 1);
    } else {
        items.erase(held);
    }
    for (const auto& reward : rewards) grant.Reward(*reward);
    grant.Save();
    response->set_result(static_cast<std::int64_t>(RpcResponse::OK));
    response->set_rewards(rewards);
    return response;
}

}  // namespace

void AddShopHandlers(Handlers& handlers) {
    handlers.Add<GetShopIAPProducts>([](CallContext& context, const GetShopIAPProducts::request&) {
        return ReadShopFile<GetShopIAPProducts::response>(context, "shop_products.json");
    });

    handlers.Add<GetPackageIAPPackages>([](CallContext& context, const GetPackageIAPPackages::request&) {
        auto response = std::make_shared<GetPackageIAPPackages::response>();
        response->set_products(OfferedPackages(context));
        return response;
    });

    handlers.Add<StartPurchase>([](CallContext& context, const StartPurchase::request& request) {
        auto response = std::make_shared<StartPurchase::response>();
        const bool sold = FindProduct(context, request.productId()) != nullptr;
        response->set_status(static_cast<std::int64_t>(sold ? RpcResponse::OK : RpcResponse::Error));
        return response;
    });

    handlers.Add<ProcessPurchase>(OnProcessPurchase);
    handlers.Add<OpenChest>(OnOpenChest);

    handlers.Add<PurchaseFailed>([](CallContext& context, const PurchaseFailed::request& request) {
        Engine::Log::Info("Sandbox: the store failed a purchase of {} by {}: {}", request.productId(), context.userId,
                          request.reason());
        return std::shared_ptr<Wire::Record>();
    });

    handlers.Add<GetDailyLoginRewardData>([](CallContext& context, const GetDailyLoginRewardData::request&) {
        auto response = ReadShopFile<GetDailyLoginRewardData::response>(context, "daily_login.json");
        const auto& rewards = response->rewards();
        const auto series = TodaysSeries(context, rewards.size());
        for (std::size_t day = 0; day < rewards.size() && day < 63; ++day) {
            rewards[day]->set_claimed((series.claimed >> day & 1) != 0);
        }
        response->set_consecutiveDays(series.streak);
        return response;
    });

    handlers.Add<ClaimDailyLoginReward>([](CallContext& context, const ClaimDailyLoginReward::request& request) {
        auto response = std::make_shared<ClaimDailyLoginReward::response>();
        const auto rewards = ReadShopFile<GetDailyLoginRewardData::response>(context, "daily_login.json")->rewards();
        const auto series = TodaysSeries(context, rewards.size());
        const std::int64_t day = request.day();
        // Days count from 0 here; only days up to today's and not yet claimed are paid.
        if (day < 0 || day >= series.streak || day >= static_cast<std::int64_t>(rewards.size()) ||
            (series.claimed >> day & 1) != 0 || !rewards[day]) {
            response->set_result(static_cast<std::int64_t>(RpcResponse::Error));
            return response;
        }
        Grant grant(context);
        if (const auto& resource = rewards[day]->resource())
            grant.Resource(resource->ResourceType(), resource->amount());
        if (const auto& card = rewards[day]->card()) grant.Card(card->equipmentId(), card->amount());
        grant.Save();
        context.store.SetValue(Key(context, "login_claimed"), series.claimed | std::int64_t{1} << day);
        response->set_result(static_cast<std::int64_t>(RpcResponse::OK));
        return response;
    });

    handlers.Add<GetDailyChestsInfo>([](CallContext& context, const GetDailyChestsInfo::request&) {
        auto response = ReadShopFile<GetDailyChestsInfo::response>(context, "daily_chests.json");
        // A chest never opened is free from now; each opening moves its time on by its period.
        std::vector<std::int64_t> expired;
        for (const std::int64_t type : response->chestType()) expired.push_back(NextChestTime(context, type));
        response->set_expiredTime(std::move(expired));
        return response;
    });

    handlers.Add<OpenDailyChest>([](CallContext& context, const OpenDailyChest::request& request) {
        auto response = std::make_shared<OpenDailyChest::response>();
        response->set_result(static_cast<std::int64_t>(RpcResponse::Error));
        const auto chests = ReadShopFile<GetDailyChestsInfo::response>(context, "daily_chests.json");
        const auto& types = chests->chestType();
        const auto found = std::find(types.begin(), types.end(), request.chestType());
        const auto index = static_cast<std::size_t>(found - types.begin());
        if (found == types.end() || index >= chests->period().size()) return response;
        if (context.now < NextChestTime(context, request.chestType())) return response;

        const auto rewards = ReadShopFile<OpenDailyChest::response>(
                                 context, "daily_chest_" + std::to_string(request.chestType()) + ".json")
                                 ->rewards();
        Grant grant(context);
        for (const auto& reward : rewards) {
            if (reward) grant.Reward(*reward);
        }
        grant.Save();
        context.store.SetValue(ChestKey(context, request.chestType()), context.now + chests->period()[index]);
        response->set_result(static_cast<std::int64_t>(RpcResponse::OK));
        response->set_rewards(rewards);
        return response;
    });
}

}  // namespace Vorn::Sandbox
