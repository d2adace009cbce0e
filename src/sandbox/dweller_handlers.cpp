#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/dweller_battle_values.h"
#include "castle/rules/castle_rules.h"
#include "castle/rules/room_rules.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/unit_card_rules.h"
#include "equipment/rules/equipment_rules.h"
#include "protocol/messages/banish_unit.h"
#include "protocol/messages/query_unit_ready_to_give_birth.h"
#include "protocol/messages/query_unit_ready_to_grow_up.h"
#include "protocol/messages/set_unit_name.h"
#include "protocol/messages/unit_bubble_clicked.h"
#include "protocol/messages/unit_bubble_up.h"
#include "protocol/messages/unit_enter_room.h"
#include "protocol/messages/unit_give_birth.h"
#include "protocol/messages/unit_grown_up.h"
#include "protocol/messages/unit_in_love.h"
#include "protocol/messages/unit_leave_room.h"
#include "protocol/messages/unit_pregnant.h"
#include "protocol/messages/unit_training_complete.h"
#include "protocol/messages/upgrade_unit_star.h"
#include "records/common_config.h"
#include "records/enums.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/outside_unit_trigger_config_data.h"
#include "records/server_config.h"
#include "records/server_room_config.h"
#include "records/server_unit_config.h"
#include "records/stored_item_data.h"
#include "records/unit_bubble.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "records/unit_stat_value.h"
#include "sandbox/castle_state.h"
#include "sandbox/dweller_training.h"
#include "sandbox/handlers.h"
#include "sandbox/reward_grant.h"
#include "sandbox/store.h"
#include "sandbox/stored_items.h"

namespace Vorn::Sandbox {

namespace DwellerTraining {

namespace {

const ServerRoomConfig::TrainingRoom* TrainingOf(const ServerConfig& config, const RoomData& room) {
    const RecordCastleRules rules(config.roomConfig(), config.commonConfig());
    const auto* roomConfig = rules.GetRoomConfig(room.RoomType());
    return roomConfig ? roomConfig->trainingRoom().get() : nullptr;
}

void Train(UnitData& unit, const ServerConfig& config, const ServerRoomConfig::TrainingRoom* training,
           const RoomData& room, std::int64_t now) {
    const auto plan = training && config.unitConfig() && room.upgrading() == 0
                          ? DwellerRules::PlanTraining(*config.unitConfig(), *training, room, unit, now)
                          : std::nullopt;
    if (!plan) {
        unit.SetTrainingStat(UnitStat::UnknownUnitStat);
        return;
    }
    unit.set_trainingStartTime(plan->start);
    unit.set_trainingEndTime(plan->end);
    unit.SetTrainingStat(plan->stat);
}

}  // namespace

void StartInRoom(GameData& data, const ServerConfig& config, const RoomData& room, std::int64_t now) {
    const auto* training = TrainingOf(config, room);
    for (const auto& unit : data.mutable_unitData()) {
        if (unit->workRoomId() == room.id()) Train(*unit, config, training, room, now);
    }
}

void StopInRoom(GameData& data, std::int64_t roomId) {
    for (const auto& unit : data.mutable_unitData()) {
        if (unit->workRoomId() == roomId) unit->SetTrainingStat(UnitStat::UnknownUnitStat);
    }
}

}  // namespace DwellerTraining

namespace {

/// The names the server gives newborns and newcomers, for the sex they have or grow into: odd ids are men. Read
/// once per content folder, since several servers may run in one process.
struct DwellerNames {
    std::vector<std::string> male, female;
};

const DwellerNames& NamesOf(const Content& content) {
    static std::mutex mutex;
    static std::map<std::string, DwellerNames> loaded;
    std::lock_guard lock(mutex);
    const auto found = loaded.find(content.folder);
    if (found != loaded.end()) return found->second;
    const auto file = nlohmann::json::parse(ReadContentFile(content.folder + "/dwellers/names.json"));
    DwellerNames names{file.at("male").get<std::vector<std::string>>(),
                       file.at("female").get<std::vector<std::string>>()};
    return loaded.emplace(content.folder, std::move(names)).first->second;
}

/// The same name for an id each time it is asked for, so every answer about a child names it alike.
std::string NameFor(const Content& content, std::int64_t id) {
    const auto& names = NamesOf(content);
    const auto& list = id % 2 == 1 ? names.male : names.female;
    return list.empty() ? std::string() : list[static_cast<std::size_t>(id / 2) % list.size()];
}

/// A child is a boy when its id is odd, a girl when it is even, as its name is chosen; one born before children had
/// a kind takes it by the same rule when it grows up.
UnitType KindOf(std::int64_t id) { return id % 2 == 1 ? UnitType::male : UnitType::female; }

/// The skins a child is born with: the body tone of the parent of its own sex, with a round or oval head (a child's
/// skeleton has no other), and a hair and clothes of its own picked by its id. Every name is one that the child's
/// skeleton holds under the boy's or girl's prefix and that the grown-up's skeleton holds as it stands.
std::vector<std::string> ChildSkins(const UnitData& mother, std::int64_t id) {
    const UnitData& parent = KindOf(id) == UnitType::male && mother.husband() ? *mother.husband() : mother;
    std::string tone = "light", head = "round";
    for (const std::string& skin : parent.skin()) {
        if (!skin.starts_with("body_")) continue;
        const auto split = skin.find('_', 5);
        if (split == std::string::npos) break;
        tone = skin.substr(5, split - 5);
        if (skin.substr(split + 1) == "oval") head = "oval";
        break;
    }
    constexpr std::int64_t Hairs = 8, Clothes = 2;
    const std::int64_t pick = id / 2;
    return {"body_" + tone + "_" + head, fmt::format("hair_{}", 1 + pick % Hairs),
            fmt::format("clothes_{}", 1 + (pick / Hairs) % Clothes)};
}

constexpr EquipmentType Slots[] = {EquipmentType::WeaponEquipment, EquipmentType::ArmorEquipment,
                                   EquipmentType::SupplyEquipment1, EquipmentType::SupplyEquipment2,
                                   EquipmentType::SupplyEquipment3};

/// One account's dwellers for the span of one message. Nothing reaches the store until Save().
class Roster {
public:
    explicit Roster(CallContext& context) : context(context), data(context.LoadGameData(context.userId)) {
        if (!data) throw std::runtime_error("No account " + context.userId);
        if (!context.content.serverConfig->unitConfig()) throw std::runtime_error("The dwellers have no rules");
    }

    std::shared_ptr<UnitData> Unit(std::int64_t id) const {
        for (const auto& unit : data->unitData()) {
            if (unit->id() == id) return unit;
        }
        return nullptr;
    }
    std::shared_ptr<RoomData> Room(std::int64_t id) const { return RoomRules::FindRoom(data->roomData(), id); }
    const ServerUnitConfig& rules() const { return *context.content.serverConfig->unitConfig(); }
    void Save() const { context.SaveGameData(*data); }

    /// The child a pregnant woman bears is made once and kept whole until the birth, so that every answer about her
    /// names the same child, across loads and restarts too: the game keeps the first answer's child and adds that
    /// one at the birth, however its parents have trained since.
    std::shared_ptr<UnitData> ChildOf(const UnitData& mother) const {
        const std::string key = context.userId + ":" + std::to_string(mother.id());
        auto child = std::make_shared<UnitData>();
        if (const auto kept = context.store.LoadRecord(ChildKind, key)) {
            child->DecodeAt(*kept);
            return child;
        }
        // A store from before children were kept whole holds only the id chosen.
        const std::string idKey = "child:" + key;
        std::int64_t id = context.store.Value(idKey, 0);
        if (id == 0) {
            id = NextUnitId();
            context.store.SetValue(idKey, id);
        }
        child = MakeChild(mother, id, NameFor(context.content, id));
        context.store.SaveRecord(ChildKind, key, child->EncodeToBytes());
        return child;
    }
    void ForgetChild(const UnitData& mother) const {
        const std::string key = context.userId + ":" + std::to_string(mother.id());
        context.store.SetValue("child:" + key, 0);
        context.store.DeleteRecord(ChildKind, key);
    }
    static constexpr const char* ChildKind = "unborn_child";

    CallContext& context;
    std::shared_ptr<GameData> data;

private:
    std::int64_t NextUnitId() const { return Sandbox::NextUnitId(context, *data); }

    /// The child carries the name the server gives its id, and is a boy or a girl with a child's look. Each of its
    /// base stats is the mean of its parents', at least 1; it wears nothing yet in each of the five slots.
    static std::shared_ptr<UnitData> MakeChild(const UnitData& mother, std::int64_t id, std::string name) {
        auto child = std::make_shared<UnitData>();
        child->set_id(id);
        child->set_name(std::move(name));
        child->set_type(static_cast<std::int64_t>(KindOf(id)));
        child->set_skin(ChildSkins(mother, id));
        child->set_isChild(true);
        child->set_stars(0);
        child->set_workRoomId(0);
        for (const UnitStat stat :
             {UnitStat::Strength, UnitStat::Agility, UnitStat::Intelligence, UnitStat::Spirit, UnitStat::Vitality}) {
            const std::int64_t father = mother.husband() ? StatOf(*mother.husband(), stat) : StatOf(mother, stat);
            auto value = std::make_shared<UnitStatValue>();
            value->set_type(static_cast<std::int64_t>(stat));
            value->set_value(std::max<std::int64_t>(1, (StatOf(mother, stat) + father) / 2));
            child->mutable_baseStat().push_back(value);
        }
        for (const EquipmentType type : Slots) {
            auto slot = std::make_shared<UnitEquipmentSlot>();
            slot->set_type(static_cast<std::int64_t>(type));
            child->mutable_slots().push_back(slot);
        }
        return child;
    }
    static std::int64_t StatOf(const UnitData& unit, UnitStat stat) {
        for (const auto& value : unit.baseStat()) {
            if (value->type() == static_cast<std::int64_t>(stat)) return value->value();
        }
        return 0;
    }
};

template <typename Response>
std::shared_ptr<Response> Answer(RpcResponse result) {
    auto response = std::make_shared<Response>();
    response->set_result(static_cast<std::int64_t>(result));
    return response;
}

/// Leaving a room ends a love there and the training, as the client's rooms do.
void LeaveWork(Roster& roster, UnitData& unit) {
    if (unit.IsInLove()) {
        if (const auto lover = roster.Unit(unit.loverUnitId())) {
            lover->SetIsInLove(false);
            lover->set_loverUnitId(0);
        }
        unit.SetIsInLove(false);
        unit.set_loverUnitId(0);
    }
    unit.SetTrainingStat(UnitStat::UnknownUnitStat);
    unit.set_workRoomId(0);
}

RpcResponse EnterRoom(CallContext& context, const UnitEnterRoom::request& request) {
    Roster roster(context);
    const auto unit = roster.Unit(request.unitId());
    if (!unit || unit->isChild()) return RpcResponse::UnitInvalid;
    const auto room = roster.Room(request.roomId());
    if (!room) return RpcResponse::RoomInvalid;
    if (unit->workRoomId() != room->id()) LeaveWork(roster, *unit);
    unit->set_workRoomId(room->id());
    // A newcomer given a room has come in: it no longer waits outside after the next load.
    if (unit->outside()) unit->set_outside(false);
    DwellerTraining::StartInRoom(*roster.data, *context.content.serverConfig, *room, context.now);
    roster.Save();
    return RpcResponse::OK;
}

RpcResponse LeaveRoom(CallContext& context, const UnitLeaveRoom::request& request) {
    Roster roster(context);
    const auto unit = roster.Unit(request.unitId());
    if (!unit) return RpcResponse::UnitInvalid;
    if (unit->workRoomId() != request.roomId()) return RpcResponse::UnitStatusInvalid;
    LeaveWork(roster, *unit);
    roster.Save();
    return RpcResponse::OK;
}

RpcResponse InLove(CallContext& context, const UnitInLove::request& request) {
    Roster roster(context);
    const auto man = roster.Unit(request.manId());
    const auto woman = roster.Unit(request.womanId());
    if (!man || !woman || !man->IsMale() || !woman->IsFemale()) return RpcResponse::UnitInvalid;
    if (woman->IsPregnant() || woman->IsTiredOfLove(context.now) || man->workRoomId() != woman->workRoomId()) {
        return RpcResponse::UnitStatusInvalid;
    }
    // The love is timed from the client's moment, so that both sides see it end in the same second. A game that
    // comes back from sleep catches up on the seconds it missed and names moments in the past: any moment of the
    // session is its own, though none before the session began nor ahead of the server's clock.
    const std::int64_t earliest = std::min(context.sessionStart, context.now) - ClientClockLag;
    const bool ofTheSession = request.gameTime() >= earliest && request.gameTime() <= context.now + ClientClockLag;
    const std::int64_t start = ofTheSession ? request.gameTime() : context.now;
    const std::int64_t end = DwellerRules::InLoveEndTime(roster.rules(), start);
    for (const auto& [one, other] : {std::pair{man, woman}, std::pair{woman, man}}) {
        one->SetIsInLove(true);
        one->set_loverUnitId(other->id());
        one->set_inLoveEndTime(end);
    }
    roster.Save();
    return RpcResponse::OK;
}

/// The father as he is now goes with the pregnancy, so that the child takes after him even if he is banished.
void Pregnant(CallContext& context, const UnitPregnant::request& request) {
    Roster roster(context);
    const auto woman = roster.Unit(request.unitId());
    if (!woman || !woman->IsFemale() || woman->IsPregnant()) throw std::runtime_error("No woman to make pregnant");
    if (woman->inLoveEndTime() > context.now + ClientClockLag) {
        throw std::runtime_error(
            fmt::format("The love of {} ends at {}, not by {}", woman->id(), woman->inLoveEndTime(), context.now));
    }
    if (const auto father = roster.Unit(woman->loverUnitId())) {
        auto snapshot = std::make_shared<UnitData>();
        snapshot->DecodeAt(father->EncodeToBytes());
        snapshot->set_husband(nullptr);
        woman->set_husband(snapshot);
    }
    woman->SetIsInLove(false);
    woman->SetIsPregnant(true);
    woman->set_pregnantEndTime(DwellerRules::PregnantEndTime(roster.rules(), woman->inLoveEndTime()));
    roster.Save();
}

/// Held until the child is due; a dweller that is not pregnant is answered at once without a child.
std::shared_ptr<QueryUnitReadyToGiveBirth::response> ReadyToGiveBirth(
    CallContext& context, const QueryUnitReadyToGiveBirth::request& request) {
    Roster roster(context);
    auto response = std::make_shared<QueryUnitReadyToGiveBirth::response>();
    response->set_motherId(request.unitId());
    const auto mother = roster.Unit(request.unitId());
    if (!mother || !mother->IsPregnant()) return response;
    if (context.now < mother->pregnantEndTime()) {
        context.held = true;
        return nullptr;
    }
    response->set_child(roster.ChildOf(*mother));
    return response;
}

/// Answers with the child born, the one the readiness answer named.
std::shared_ptr<UnitGiveBirth::response> GiveBirth(CallContext& context, const UnitGiveBirth::request& request) {
    Roster roster(context);
    auto response = Answer<UnitGiveBirth::response>(RpcResponse::OK);
    const auto mother = roster.Unit(request.unitId());
    if (!mother || !mother->IsPregnant()) return Answer<UnitGiveBirth::response>(RpcResponse::UnitInvalid);
    if (context.now < mother->pregnantEndTime()) return Answer<UnitGiveBirth::response>(RpcResponse::UnitStatusInvalid);
    const auto child = roster.ChildOf(*mother);
    const std::int64_t birthTime = std::min(request.gameTime() > 0 ? request.gameTime() : context.now, context.now);
    child->set_birthTime(birthTime);
    roster.data->mutable_unitData().push_back(child);
    roster.ForgetChild(*mother);
    mother->SetIsPregnant(false);
    mother->set_loverUnitId(0);
    mother->set_husband(nullptr);
    mother->set_tiredOfLoveEndTime(DwellerRules::TiredOfLoveEndTime(roster.rules(), birthTime));
    roster.Save();
    response->set_child(child);
    return response;
}

/// Held until the child may grow up; anyone else is answered at once as not ready.
std::shared_ptr<QueryUnitReadyToGrowUp::response> ReadyToGrowUp(CallContext& context,
                                                                const QueryUnitReadyToGrowUp::request& request) {
    Roster roster(context);
    auto response = std::make_shared<QueryUnitReadyToGrowUp::response>();
    response->set_unitId(request.unitId());
    const auto child = roster.Unit(request.unitId());
    const bool growing = child && child->isChild();
    if (growing && DwellerRules::GrowUpTimeLeft(roster.rules(), *child, context.now) > 0) {
        context.held = true;
        return nullptr;
    }
    response->set_ready(growing);
    return response;
}

/// A grown child becomes the man or the woman its kind says.
RpcResponse GrownUp(CallContext& context, const UnitGrownUp::request& request) {
    Roster roster(context);
    const auto child = roster.Unit(request.unitId());
    if (!child || !child->isChild()) return RpcResponse::UnitInvalid;
    if (DwellerRules::GrowUpTimeLeft(roster.rules(), *child, context.now) > 0) return RpcResponse::UnitStatusInvalid;
    child->set_isChild(false);
    if (!child->IsMale() && !child->IsFemale()) child->set_type(static_cast<std::int64_t>(KindOf(child->id())));
    roster.Save();
    return RpcResponse::OK;
}

std::shared_ptr<UnitData> FindUnit(GameData& data, std::int64_t id) {
    for (const auto& unit : data.unitData()) {
        if (unit->id() == id) return unit;
    }
    return nullptr;
}

/// The claim of a point, on time or early for the diamonds of the time left; the next point starts at once.
RpcResponse TrainingComplete(CallContext& context, const UnitTrainingComplete::request& request) {
    CastleState castle(context);
    const auto unit = FindUnit(*castle.data, request.unitId());
    if (!unit) return RpcResponse::UnitInvalid;
    const UnitStat stat = unit->TrainingStat();
    const std::int64_t value = DwellerValues::GetBaseStatValue(*unit, stat) + 1;
    if (stat == UnitStat::UnknownUnitStat || request.statType() != static_cast<std::int64_t>(stat) ||
        request.statValue() != value) {
        return RpcResponse::UnitStatusInvalid;
    }
    // The game's clock may run a few seconds ahead of the server's, since it counts whole seconds from its own load.
    if (request.speedUp() != 0) {
        const std::int32_t diamonds =
            DwellerRules::TrainingSpeedUpDiamonds(castle.rules, castle.ThroneLevel(), *unit, context.now);
        if (!castle.stock.HasEnoughResource(ResourceType::Diamond, diamonds)) return RpcResponse::NotEnoughResources;
        castle.stock.ConsumeResource(ResourceType::Diamond, diamonds);
    } else if (!DwellerRules::IsUnitTrainingAndReady(*unit, context.now + ClientClockLag)) {
        return RpcResponse::UnitStatusInvalid;
    }
    DwellerRules::SetBaseStatValue(*unit, stat, static_cast<std::int32_t>(value));
    unit->SetTrainingStat(UnitStat::UnknownUnitStat);
    if (const auto room = RoomRules::FindRoom(castle.rooms(), unit->workRoomId())) {
        DwellerTraining::StartInRoom(*castle.data, *context.content.serverConfig, *room, context.now);
    }
    castle.Save();
    return RpcResponse::OK;
}

/// A star paid in diamonds; a dweller held at its old star limit resumes training.
RpcResponse UpgradeStar(CallContext& context, const UpgradeUnitStar::request& request) {
    CastleState castle(context);
    const auto& rules = context.content.serverConfig->unitConfig();
    const auto unit = FindUnit(*castle.data, request.unitId());
    if (!unit || !rules) return RpcResponse::UnitInvalid;
    if (!DwellerRules::UpgradeStar(castle.rules, *rules, castle.stock, *unit)) return RpcResponse::NotEnoughResources;
    const auto room = RoomRules::FindRoom(castle.rooms(), unit->workRoomId());
    if (room && unit->TrainingStat() == UnitStat::UnknownUnitStat) {
        DwellerTraining::StartInRoom(*castle.data, *context.content.serverConfig, *room, context.now);
    }
    castle.Save();
    return RpcResponse::OK;
}

/// A banished dweller leaves its room and its love, and what it wore goes to the inventory, slot by slot in the
/// order of its slots. A pregnant woman is not banished.
RpcResponse Banish(CallContext& context, const BanishUnit::request& request) {
    Roster roster(context);
    const auto unit = roster.Unit(request.unitId());
    if (!unit) return RpcResponse::UnitInvalid;
    if (unit->IsPregnant()) return RpcResponse::UnitStatusInvalid;
    LeaveWork(roster, *unit);
    // What it wore is never dropped: without room for it all, the dweller stays.
    if (!StoreItems(*roster.data, UnitCardRules::BanishedItems(*unit), context.userId)) {
        return RpcResponse::UnitStatusInvalid;
    }
    std::erase(roster.data->mutable_unitData(), unit);
    roster.Save();
    return RpcResponse::OK;
}

/// A dweller that has worked a whole hour in a production room offers what it made in that hour as a bubble;
/// the next hour counts from when the player takes it.
constexpr std::int64_t BubbleInterval = 3600;

std::string BubbleKey(const CallContext& context, const UnitData& unit) {
    return "bubble:" + context.userId + ":" + std::to_string(unit.id()) + ":" + std::to_string(unit.workRoomId());
}

void OfferBubbles(CallContext& context) {
    CastleState castle(context);
    bool changed = false;
    for (const auto& unit : castle.data->unitData()) {
        const auto room = RoomRules::FindRoom(castle.rooms(), unit->workRoomId());
        const auto* production = room ? castle.rules.GetResourceRoomConfig(room->RoomType()) : nullptr;
        if (!production || unit->bubble()) continue;
        const std::string key = BubbleKey(context, *unit);
        const std::int64_t since = context.store.Value(key, 0);
        if (since == 0) {
            context.store.SetValue(key, context.now);
            continue;
        }
        const auto resource = production->ResourceType();
        const std::int32_t amount = DwellerValues::GetProductionValue(*unit, resource);
        if (context.now - since < BubbleInterval || amount <= 0) continue;
        auto bubble = std::make_shared<UnitBubble>();
        bubble->set_resource(MakeResource(resource, amount));
        unit->set_bubble(bubble);
        auto push = std::make_shared<UnitBubbleUp::request>();
        push->set_unitId(unit->id());
        push->set_bubble(bubble);
        context.PushTo(context.userId, UnitBubbleUp::Tag, push);
        changed = true;
    }
    if (changed) castle.Save();
}

RpcResponse TakeBubble(CallContext& context, const UnitBubbleClicked::request& request) {
    CastleState castle(context);
    const auto unit = FindUnit(*castle.data, request.unitId());
    if (!unit) return RpcResponse::UnitInvalid;
    if (!unit->bubble()) return RpcResponse::UnitStatusInvalid;
    if (const auto& resource = unit->bubble()->resource()) {
        castle.stock.AddResource(static_cast<ResourceType>(resource->type()), resource->amount());
    }
    unit->set_bubble(nullptr);
    context.store.SetValue(BubbleKey(context, *unit), context.now);
    castle.Save();
    return RpcResponse::OK;
}

/// Each newcomer of the rules waits outside the castle from the account's first call on, once: banished, it does not
/// come back. The game learns of its dwellers only when it loads, so the newcomer must be there from the start; the
/// game keeps it out of sight until the castle meets its trigger, and lets it in from there.
void SeedNewcomers(CallContext& context) {
    const auto& common = context.content.serverConfig->commonConfig();
    if (!common || common->outsideTriggerConfig().empty()) return;
    CastleState castle(context);
    bool changed = false;
    for (const auto& entry : common->outsideTriggerConfig()) {
        if (!entry || !entry->trigger()) continue;
        const std::string key = "newcomer:" + context.userId + ":" + std::to_string(entry->unitId());
        if (context.store.Value(key, 0) != 0 || FindUnit(*castle.data, entry->unitId())) continue;
        auto unit = std::make_shared<UnitData>();
        unit->set_id(entry->unitId());
        unit->set_name(NameFor(context.content, entry->unitId()));
        unit->set_type(static_cast<std::int64_t>(entry->unitId() % 2 == 1 ? UnitType::male : UnitType::female));
        unit->set_stars(0);
        unit->set_workRoomId(0);
        unit->set_outside(true);
        unit->set_outsideStartTime(context.now);
        for (const UnitStat stat :
             {UnitStat::Strength, UnitStat::Agility, UnitStat::Intelligence, UnitStat::Spirit, UnitStat::Vitality}) {
            auto value = std::make_shared<UnitStatValue>();
            value->set_type(static_cast<std::int64_t>(stat));
            value->set_value(1);
            unit->mutable_baseStat().push_back(value);
        }
        for (const EquipmentType type : Slots) {
            auto slot = std::make_shared<UnitEquipmentSlot>();
            slot->set_type(static_cast<std::int64_t>(type));
            unit->mutable_slots().push_back(slot);
        }
        castle.data->mutable_unitData().push_back(unit);
        context.store.SetValue(key, context.now);
        changed = true;
    }
    if (changed) castle.Save();
}

RpcResponse Rename(CallContext& context, const SetUnitName::request& request) {
    Roster roster(context);
    const auto unit = roster.Unit(request.unitId());
    if (!unit) return RpcResponse::UnitInvalid;
    const auto check = DwellerRules::CheckUnitName(request.name(), unit->name());
    if (!check.refusal.empty()) return RpcResponse::Error;
    unit->set_name(check.name);
    roster.Save();
    return RpcResponse::OK;
}

}  // namespace

void AddDwellerHandlers(Handlers& handlers) {
    handlers.Add<UnitEnterRoom>([](CallContext& context, const UnitEnterRoom::request& request) {
        return Answer<UnitEnterRoom::response>(EnterRoom(context, request));
    });
    handlers.Add<UnitLeaveRoom>([](CallContext& context, const UnitLeaveRoom::request& request) {
        return Answer<UnitLeaveRoom::response>(LeaveRoom(context, request));
    });
    handlers.Add<UnitTrainingComplete>([](CallContext& context, const UnitTrainingComplete::request& request) {
        return Answer<UnitTrainingComplete::response>(TrainingComplete(context, request));
    });
    handlers.Add<UpgradeUnitStar>([](CallContext& context, const UpgradeUnitStar::request& request) {
        return Answer<UpgradeUnitStar::response>(UpgradeStar(context, request));
    });
    handlers.Add<SetUnitName>([](CallContext& context, const SetUnitName::request& request) {
        return Answer<SetUnitName::response>(Rename(context, request));
    });
    handlers.BeforeEachCall(OfferBubbles);
    handlers.BeforeEachCall(SeedNewcomers);
    handlers.Add<UnitBubbleClicked>([](CallContext& context, const UnitBubbleClicked::request& request) {
        return Answer<UnitBubbleClicked::response>(TakeBubble(context, request));
    });
    handlers.Add<BanishUnit>([](CallContext& context, const BanishUnit::request& request) {
        return Answer<BanishUnit::response>(Banish(context, request));
    });
    handlers.Add<UnitInLove>([](CallContext& context, const UnitInLove::request& request) {
        return Answer<UnitInLove::response>(InLove(context, request));
    });
    handlers.Add<UnitPregnant>([](CallContext& context, const UnitPregnant::request& request) {
        Pregnant(context, request);
        return std::shared_ptr<Wire::Record>();
    });
    handlers.Add<QueryUnitReadyToGiveBirth>(ReadyToGiveBirth);
    handlers.Add<UnitGiveBirth>(GiveBirth);
    handlers.Add<QueryUnitReadyToGrowUp>(ReadyToGrowUp);
    handlers.Add<UnitGrownUp>([](CallContext& context, const UnitGrownUp::request& request) {
        return Answer<UnitGrownUp::response>(GrownUp(context, request));
    });
}

}  // namespace Vorn::Sandbox
