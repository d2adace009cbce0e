#pragma once
/// The enumerations that the whole game shares. Their numbers are fixed by the server, its game rules and the project
/// data, so they are never renumbered and their gaps are part of them. A value that names no member is still a value
/// of its type: it converts from the wire without error, equals no member, and ToString prints its number.
/// Members keep their exact spelling, because their names are used as text: skins, tip keys, icons and log lines.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn {
inline namespace Enums {

/// A member of an enumeration: its number and its name as spelled.
struct EnumMember {
    std::int32_t value;
    std::string_view name;
};

namespace EnumText {

constexpr std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

constexpr std::size_t CountMembers(std::string_view list) {
    std::size_t count = 1;
    for (char c : list) count += c == ',' ? 1 : 0;
    return count;
}

/// Reads "Name = 1, Other = 2", the text of a member list, at compile time. A member without its number, or a
/// number that is not one, stops the build: the throw cannot be evaluated as a constant.
constexpr EnumMember ReadMember(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) throw "every member of an enumeration states its number";
    std::string_view digits = Trim(text.substr(equals + 1));
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty()) throw "a member's number is missing";
    std::int64_t number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') throw "a member's number is a plain decimal";
        number = number * 10 + (c - '0');
    }
    return {static_cast<std::int32_t>(negative ? -number : number), Trim(text.substr(0, equals))};
}

template <std::size_t N>
constexpr std::array<EnumMember, N> ReadMembers(std::string_view list) {
    std::array<EnumMember, N> members{};
    for (EnumMember& member : members) {
        const std::size_t comma = list.find(',');
        member = ReadMember(list.substr(0, comma));
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    }
    return members;
}

/// The name of the member with this number, or the number itself.
std::string NameOrNumber(std::span<const EnumMember> members, std::int32_t value);

}  // namespace EnumText

/// Declares `enum class Type : std::int32_t` with the members as written, each with its number, and beside it
/// `MembersOf(Type)`, that list read once (the argument only picks the type), and `ToString(Type)`, which reads its
/// names from it.
#define VORN_ENUM(Type, ...)                                                                                         \
    enum class Type : std::int32_t { __VA_ARGS__ };                                                                  \
    inline std::span<const ::Vorn::Enums::EnumMember> MembersOf(Type) {                                              \
        static constexpr auto members =                                                                              \
            ::Vorn::Enums::EnumText::ReadMembers<::Vorn::Enums::EnumText::CountMembers(#__VA_ARGS__)>(#__VA_ARGS__); \
        return members;                                                                                              \
    }                                                                                                                \
    inline std::string ToString(Type value) {                                                                        \
        return ::Vorn::Enums::EnumText::NameOrNumber(MembersOf(value), static_cast<std::int32_t>(value));            \
    }

/// The members of an enumeration under their own names, for a table of choices read from text: every member, or
/// only those in `only`.
template <typename E>
std::vector<std::pair<std::string_view, E>> NamedMembers(std::initializer_list<E> only = {}) {
    std::vector<std::pair<std::string_view, E>> named;
    for (const EnumMember& member : MembersOf(E{})) {
        const auto value = static_cast<E>(member.value);
        if (only.size() == 0 || std::find(only.begin(), only.end(), value) != only.end())
            named.emplace_back(member.name, value);
    }
    return named;
}

// ---- Carried by the records and messages of the game server; the server fixes the numbers. -------------------------

/// Kinds of resources; the stock holds Gold to Diamond.
VORN_ENUM(ResourceType, None = 0, Gold = 1, Food = 2, Elixir = 3, Lumber = 4, Iron = 5, Diamond = 6)

/// Kinds of rooms: production and storage come in pairs per resource (20 to 29), 40 to 44 are the training rooms.
VORN_ENUM(RoomType, None = 0, Common = 1, Stair = 10, ThroneRoom = 11, Barracks = 12, GoldProduction = 20,
          GoldStorage = 21, FoodProduction = 22, FoodStorage = 23, ElixirProduction = 24, ElixirStorage = 25,
          LumberProduction = 26, LumberStorage = 27, IronProduction = 28, IronStorage = 29, StrengthTraining = 40,
          AgilityTraining = 41, IntelligenceTraining = 42, SpiritTraining = 43, VitalityTraining = 44, LivingRoom = 60,
          ClanHall = 67, EquipmentWorkshop = 69, RuneWorkshop = 70)

/// A child, a man or a woman, or a kind of monster (3 to 10); the name picks the skin's images.
VORN_ENUM(UnitType, child = 0, male = 1, female = 2, monster_zombie = 3, imp = 4, wolf = 5, manis = 6, skeleton = 7,
          mummy = 8, stone = 9, centaur = 10)

/// Stats: 1 to 5 are the base stats that dwellers train, 30 to 37 battle stats; the lower-cased name is the icon's.
VORN_ENUM(UnitStat, UnknownUnitStat = 0, Strength = 1, Agility = 2, Intelligence = 3, Spirit = 4, Vitality = 5,
          PhysicalDamage = 30, PhysicalArmor = 31, MagicDamage = 32, MagicArmor = 33, Health = 34, CriticalChance = 35,
          Dodge = 36, HitRate = 37, Water = 38, Wood = 39, Fire = 40)

/// Equipment slots: a dweller wears at most one item of each.
VORN_ENUM(EquipmentType, UnknownEquipment = 0, WeaponEquipment = 1, ArmorEquipment = 2, SupplyEquipment1 = 3,
          SupplyEquipment2 = 4, SupplyEquipment3 = 5)

/// Rarities of items, runes and cards.
VORN_ENUM(Rarity, Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legendary = 5)

/// Kinds of inventory items.
VORN_ENUM(ItemType, UnknownItem = 0, ChestItem = 1, EquipmentItem = 2, RuneItem = 3)

/// Kinds of rewards: which part of a reward record is filled.
VORN_ENUM(RewardType, None = 0, Resource = 1, Equipment = 2, Rune = 3, Chest = 4, Card = 5, Trophy = 6)

/// Kinds of runes.
VORN_ENUM(RuneType, Strength = 1, Agility = 2, Intellect = 3, Spirit = 4, Stamina = 5, Random = 6)

/// Kinds of chests.
VORN_ENUM(ChestType, None = 0, Common = 1, Silver = 2, Gold = 3)

/// Abilities that an item gives in battle.
VORN_ENUM(AbilityType, RestoreHealth = 1, Healing = 2, Revive = 3, SplashDamage = 4, Poison = 5, Stun = 6,
          IncreaseArmor = 7, DecreaseArmor = 8)

/// What a ranged weapon fires; also the key of bullet templates and icons.
VORN_ENUM(BulletType, None = 0, Arrow = 1, Stone = 2, Reserved = 3, Reserved2 = 4, Reserved3 = 5, Reserved4 = 6,
          Reserved5 = 7, Reserved6 = 8, Reserved7 = 9, Magic = 10, MagicBigBlue = 11, MagicGreen = 12,
          MagicSoftBlue = 13, MagicSoftFire = 14, Reserved23 = 15, Reserved24 = 16, Reserved25 = 17, Reserved26 = 18,
          Reserved27 = 19)

/// The dwellers' skeletal animations, under their animation names.
VORN_ENUM(UnitAnimationNames, none = 0, idle = 1, die = 2, run = 3, walk = 4, idle_for_all = 5, attack_t0 = 50,
          attack_t = 51, attack_r = 52, attack_m = 53, attack_t_boss = 54, training_t0 = 60, training_t = 61,
          training_r = 62, training_m = 63, stun = 70, in_camp_t = 81, in_camp_r = 82, in_camp_m = 83, cast = 100,
          lv_up_completed = 110)

/// What an achievement counts.
VORN_ENUM(AchievementType, None = 0, WinPVP = 1, GrownUpChild = 2, Training = 3, WinPVE = 4, UpgradeRoom = 5,
          MakeEquip = 6, DisassembleEquip = 7, PeopleCount = 8, PeopleFiveStar = 9, OpenBox = 10)

/// Ranks of clan members.
VORN_ENUM(ClanRole, Leader = 1, DeputyLeader = 2, Officer = 3, Soldier = 4)

/// How a clan admits players.
VORN_ENUM(ClanType, Open = 0, Private = 1, Closed = 2)

/// Clan events pushed to the members.
VORN_ENUM(ClanMessageType, Join = 1, Request = 2, Donate = 3, PromoteRank = 4, DemoteRank = 5, Kick = 6, LeaveClan = 7,
          Chat = 8)

/// States of a clan loot team.
VORN_ENUM(ClanLootAssembleStatus, Ready = 0, Battle = 1, Lose = 2, Win = 3, NA = 4)

/// Result codes of the server's answers: 0 is success, every other value a refusal.
VORN_ENUM(RpcResponse, OK = 0, Error = 1, RoomInvalid = 2, RoomStatusInvalid = 3, NotEnoughResources = 4,
          UnitInvalid = 5, UnitStatusInvalid = 6, InventoryItemInValid = 7, NotFound = 8, PlayerIsOnline = 9,
          ClanLootEnded = 10, ClanLootBossDead = 11, ClanLootHasAssembled = 12, ClanLootTeamNotFound = 13,
          ClanLootAssembleStarted = 14, ClanLootAssembleNoRoom = 15, ClanLootHasJoined = 16, NotInClan = 17,
          PlayerHasRevenged = 18)

/// Why the server ends a session.
VORN_ENUM(ServerKickCode, None = 0, Timeout = 1, Maintenance = 2, LoginOther = 3)

/// The server's answer to a purchase it was asked to process.
VORN_ENUM(IAPResult, IAPConfirm = 1, IAPFailed = 2, IAPRejected = 3)

// ---- The client's own: project data, views, input and the battle on screen. ----------------------------------------

/// Which castle is on screen.
VORN_ENUM(CastleViewMode, Normal = 1, Visit = 2, Scout = 3, Revenge = 4)

/// Size classes of room templates and views.
VORN_ENUM(RoomSize, None = 0, Size1 = 1, Size3 = 3, Size6 = 6, Size9 = 9)

/// Walking links of a castle cell, as bits that combine; Front and Back are each other's opposite.
VORN_ENUM(MoveDirection, Left = 1, Right = 2, Top = 4, Bottom = 8, Front = 16, Back = 32)

constexpr MoveDirection operator|(MoveDirection a, MoveDirection b) {
    return static_cast<MoveDirection>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr MoveDirection operator&(MoveDirection a, MoveDirection b) {
    return static_cast<MoveDirection>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
/// Whether every link of `links` is open in `cell`.
constexpr bool HasLinks(MoveDirection cell, MoveDirection links) { return (cell & links) == links; }

/// Which way a dweller faces in a room.
VORN_ENUM(FaceDirection, Right = 1, Left = 2)

/// Operations of the room action bar's buttons.
VORN_ENUM(RoomOperation, None = 0, CheckInfo = 1, UpgradeLevel = 2, CanleOperation = 3, MakeSpeedUp = 4, Craft = 5,
          TrainSpeedUp1 = 6, TrainSpeedUp2 = 7, Clan = 8, ResourceRequest = 9, ClanLoot = 10)

/// Which speed-up a diamond confirmation pays for.
VORN_ENUM(SpendDiamondType, SpeedUpTrain = 0, SpeedUpRoomUpgrade = 1)

/// One-time tips; the name is part of the tip's preference key and its stored value.
VORN_ENUM(SystemTipsType, normal = 0, havemanoutside = 1, havebady = 2, trainfinish = 3, cardupgrade = 4,
          BarracksUpgrade = 5, hasNewPVPDefendHistory = 6)

/// States shown by the training dialog.
VORN_ENUM(UnitTrainState, normal = 0, training = 1, trainend = 2, traincomcomplate = 3)

/// States of a dweller's behaviour inside a room.
VORN_ENUM(UnitRoomActionState, None = 0, Idle = 1, Running = 2, RotatingToPlayer = 3, Rotating = 4, Waiting = 5,
          Wandering = 6, StopAll = 7, WanderInCastle = 8, Work = 9)

/// Keys of a dweller's movement strategies.
VORN_ENUM(UnitMoveStrategyType, OUTSIDE = 0, UNEMPLOYED = 1, WORK = 2, CONSTRUCT = 3, INACTIVE = 4, DEPORTATION = 5,
          PANIC = 6)

/// Tabs of the dweller ranking list.
VORN_ENUM(UnitRankTab, BattleEffective = 0, UnitStar = 1, GoldProduction = 2, FoodProduction = 3, IronProduction = 4,
          WoodProduction = 5)

/// Main stat categories shown for an item; the name is shown as the stat's name.
VORN_ENUM(EquipmentMainStatType, None = 0, Damage = 1, Health = 2, Production = 3, TimeReduction = 4)

/// Whether a compared value went up or down.
VORN_ENUM(DifferenceType, None = 0, Up = 1, Down = 2)

/// The two looks of a switchable button.
VORN_ENUM(ButtonState, Default = 1, Gray = 2)

/// Kinds of damage.
VORN_ENUM(DamageType, UnknownDamage = 0, Physical = 1, Magical = 2)

/// Kinds of quests in the quest scripts: 1 to 6 chapter quests, 50 to 54 daily quests.
VORN_ENUM(QuestType, None = 0, BuildRoom = 1, UpgradeRoom = 2, Training = 3, Mission = 4, ChapterStage = 5,
          Equip_Make = 6, DailySignIn = 50, DailyCollectGold = 51, DailyPVPTimes = 52, DailyMissionTimes = 53,
          DailyCreateEquipmentTimes = 54)

/// What starts a tutorial.
VORN_ENUM(TutorialTriggerType, OnStartGame = 1, OnRoomUpgradeComplete = 2, OnResourceProduction = 3,
          OnResourceNotEnough = 4, OnHaveCard = 5, OnEquipmentCraftClaim = 6, OnChapterQuestComplete = 7,
          OnEquipmentCraft = 8, OnSomeTutorialComplete = 9)

/// Kinds of tutorial steps; no kind has the number 2.
VORN_ENUM(TutorialActionType, ShowNpcInfo = 1, ShowArrowUI = 3, ShowArrowRoom = 4, ShowDragUnit = 5,
          ForceUpgradeRoom = 6, ShowArrowUnit = 7, EquipmentCraftSelect = 8, ShowArrowUIInMission = 9,
          ShowArrowUnitInRoom = 10, InventoryItemSelect = 11, ChapterQuestItemSelect = 12, ForceScroll = 13,
          EquipCardUpgrade = 14, LevelPass = 15, CameraTweenTo = 50)

/// The screen whose overlay a tutorial step uses.
VORN_ENUM(TutorialUIContainerType, Home = 0, Map = 1, Mission = 2, Battle = 3)

/// Directions of the tutorial arrow.
VORN_ENUM(ArrowOrientation, Down = 1, Up = 2, Left = 3, Right = 4)

/// The side of the tutorial speech bubble.
VORN_ENUM(Anchor, Left = 1, Right = 2)

/// Kinds of restrictions.
VORN_ENUM(RestrictionType, UnitStat = 1, UnitSex = 2, UnitWorkingInRoom = 3, RoomExistingGrade = 4,
          RoomExistingGradeCount = 5, TravelPassed = 6, ZoneCompleted = 7, PveCompletedCount = 8, UnitWithMaxStat = 9,
          AlwaysFalse = 10, Country = 11, Rating = 12, LastLoginTime = 13, GameId = 14, LastPaymentTime = 15, Pay = 16,
          RegistrationTime = 17, IdDivisionByModulus = 18, PortalRoomGrade = 19, AnimalsCount = 20, Premium = 21,
          TimeSinceRegistration = 22, HasActiveOffer = 23, BoughtDiamondsForPeriod = 24, SettlerCount = 25, Block = 26,
          ConfiguredValue = 27, OfferActivationCount = 28, ClientVersion = 29, PortalActive = 30, SoulModifier = 31,
          OfferPurchaseCount = 32, ActiveSeasonEvent = 33)

// ---- Kept for the project data that names them; nothing in the game turns on them. ---------------------------------

/// Moments at which an ability may act.
VORN_ENUM(ActivateType, DefaultActivate = 1, ReceiveDamage = 2, ReceiveHeal = 3, SubAbility = 4,
          CauseDefaultAttackDamage = 5, CauseDamage = 6, CauseHeal = 7, OnDeath = 8, OnTargetDeath = 9,
          OnAbilityUse = 10, OnAbilityStart = 11)

/// Kinds of armour.
VORN_ENUM(ArmorType, UnknownArmorType = 0, LightArmor = 1, HeavyArmor = 2, MagicArmor = 3)

/// Comparisons.
VORN_ENUM(CompareType, Equal = 1, Less = 2, LessOrEqual = 3, More = 4, MoreOrEqual = 5)

/// Kinds of item parameters.
VORN_ENUM(ParameterType, UnknownParameter = 0, StatParameter = 1, AbilityParameter = 2, DamageParameter = 3,
          TimeReductionParameter = 4)

/// Where a reward came from.
VORN_ENUM(RewardSource, None = 0, PVE = 1, PVP = 2, CVE = 3, ChapterQuest = 4, DailyQuest = 5, Achievement = 6,
          Chest = 7)

/// What a dweller is good at.
VORN_ENUM(UnitSkillType, None = 0, Fighter = 1, Treasurer = 2, Cook = 3, Alchemist = 4, Carpenter = 5)

/// Patterns of haptic feedback.
VORN_ENUM(VibroPattern, LightShort = 1, MediumShort = 2, HeavyShort = 3, LightNormal = 4, MediumNormal = 5,
          HeavyLong = 6)

/// How a weapon is held.
VORN_ENUM(WeaponHandheld, NearHand = 1, FarHand = 2, Hands = 3, FarBow = 4)

/// The distance a weapon fights at.
VORN_ENUM(WeaponRole, UnknownRole = 0, MeleeRole = 1, MiddleRole = 2, RangeRole = 3)

}  // namespace Enums
}  // namespace Vorn
