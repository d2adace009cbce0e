#pragma once
/// The enumerations that the whole game shares. Their numbers are fixed by the server, its game rules and the project
/// data, so they are never renumbered and their gaps are part of them. A value that names no member is still a value
/// of its type: it converts from the wire without error, equals no member, and ToString prints its number.
/// Members keep their exact spelling, because their names are used as text: skins, tip keys, icons and log lines.

#include <cstdint>
#include <string>

namespace Vorn {
inline namespace Enums {

// ---- Carried by the records and messages of the game server; the server fixes the numbers. -------------------------

/// Kinds of resources; the stock holds Gold to Diamond.
enum class ResourceType : std::int32_t { None = 0, Gold = 1, Food = 2, Elixir = 3, Lumber = 4, Iron = 5, Diamond = 6 };
std::string ToString(ResourceType value);

/// Kinds of rooms: production and storage come in pairs per resource (20 to 29), 40 to 44 are the training rooms.
enum class RoomType : std::int32_t {
    None = 0,
    Common = 1,
    Stair = 10,
    ThroneRoom = 11,
    Barracks = 12,
    GoldProduction = 20,
    GoldStorage = 21,
    FoodProduction = 22,
    FoodStorage = 23,
    ElixirProduction = 24,
    ElixirStorage = 25,
    LumberProduction = 26,
    LumberStorage = 27,
    IronProduction = 28,
    IronStorage = 29,
    StrengthTraining = 40,
    AgilityTraining = 41,
    IntelligenceTraining = 42,
    SpiritTraining = 43,
    VitalityTraining = 44,
    LivingRoom = 60,
    ClanHall = 67,
    EquipmentWorkshop = 69,
    RuneWorkshop = 70
};
std::string ToString(RoomType value);

/// A child, a man or a woman, or a kind of monster (3 to 10); the name picks the skin's images.
enum class UnitType : std::int32_t {
    child = 0,
    male = 1,
    female = 2,
    monster_zombie = 3,
    imp = 4,
    wolf = 5,
    manis = 6,
    skeleton = 7,
    mummy = 8,
    stone = 9,
    centaur = 10
};
std::string ToString(UnitType value);

/// Stats: 1 to 5 are the base stats that dwellers train, 30 to 37 battle stats; the lower-cased name is the icon's.
enum class UnitStat : std::int32_t {
    UnknownUnitStat = 0,
    Strength = 1,
    Agility = 2,
    Intelligence = 3,
    Spirit = 4,
    Vitality = 5,
    PhysicalDamage = 30,
    PhysicalArmor = 31,
    MagicDamage = 32,
    MagicArmor = 33,
    Health = 34,
    CriticalChance = 35,
    Dodge = 36,
    HitRate = 37,
    Water = 38,
    Wood = 39,
    Fire = 40
};
std::string ToString(UnitStat value);

/// Equipment slots: a dweller wears at most one item of each.
enum class EquipmentType : std::int32_t {
    UnknownEquipment = 0,
    WeaponEquipment = 1,
    ArmorEquipment = 2,
    SupplyEquipment1 = 3,
    SupplyEquipment2 = 4,
    SupplyEquipment3 = 5
};
std::string ToString(EquipmentType value);

/// Rarities of items, runes and cards.
enum class Rarity : std::int32_t { Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legendary = 5 };
std::string ToString(Rarity value);

/// Kinds of inventory items.
enum class ItemType : std::int32_t { UnknownItem = 0, ChestItem = 1, EquipmentItem = 2, RuneItem = 3 };
std::string ToString(ItemType value);

/// Kinds of rewards: which part of a reward record is filled.
enum class RewardType : std::int32_t {
    None = 0,
    Resource = 1,
    Equipment = 2,
    Rune = 3,
    Chest = 4,
    Card = 5,
    Trophy = 6
};
std::string ToString(RewardType value);

/// Kinds of runes.
enum class RuneType : std::int32_t { Strength = 1, Agility = 2, Intellect = 3, Spirit = 4, Stamina = 5, Random = 6 };
std::string ToString(RuneType value);

/// Kinds of chests.
enum class ChestType : std::int32_t { None = 0, Common = 1, Silver = 2, Gold = 3 };
std::string ToString(ChestType value);

/// Abilities that an item gives in battle.
enum class AbilityType : std::int32_t {
    RestoreHealth = 1,
    Healing = 2,
    Revive = 3,
    SplashDamage = 4,
    Poison = 5,
    Stun = 6,
    IncreaseArmor = 7,
    DecreaseArmor = 8
};
std::string ToString(AbilityType value);

/// What a ranged weapon fires; also the key of bullet templates and icons.
enum class BulletType : std::int32_t {
    None = 0,
    Arrow = 1,
    Stone = 2,
    Reserved = 3,
    Reserved2 = 4,
    Reserved3 = 5,
    Reserved4 = 6,
    Reserved5 = 7,
    Reserved6 = 8,
    Reserved7 = 9,
    Magic = 10,
    MagicBigBlue = 11,
    MagicGreen = 12,
    MagicSoftBlue = 13,
    MagicSoftFire = 14,
    Reserved23 = 15,
    Reserved24 = 16,
    Reserved25 = 17,
    Reserved26 = 18,
    Reserved27 = 19
};
std::string ToString(BulletType value);

/// The dwellers' skeletal animations, under their animation names.
enum class UnitAnimationNames : std::int32_t {
    none = 0,
    idle = 1,
    die = 2,
    run = 3,
    walk = 4,
    idle_for_all = 5,
    attack_t0 = 50,
    attack_t = 51,
    attack_r = 52,
    attack_m = 53,
    attack_t_boss = 54,
    training_t0 = 60,
    training_t = 61,
    training_r = 62,
    training_m = 63,
    stun = 70,
    in_camp_t = 81,
    in_camp_r = 82,
    in_camp_m = 83,
    cast = 100,
    lv_up_completed = 110
};
std::string ToString(UnitAnimationNames value);

/// What an achievement counts.
enum class AchievementType : std::int32_t {
    None = 0,
    WinPVP = 1,
    GrownUpChild = 2,
    Training = 3,
    WinPVE = 4,
    UpgradeRoom = 5,
    MakeEquip = 6,
    DisassembleEquip = 7,
    PeopleCount = 8,
    PeopleFiveStar = 9,
    OpenBox = 10
};
std::string ToString(AchievementType value);

/// Ranks of clan members.
enum class ClanRole : std::int32_t { Leader = 1, DeputyLeader = 2, Officer = 3, Soldier = 4 };
std::string ToString(ClanRole value);

/// How a clan admits players.
enum class ClanType : std::int32_t { Open = 0, Private = 1, Closed = 2 };
std::string ToString(ClanType value);

/// Clan events pushed to the members.
enum class ClanMessageType : std::int32_t {
    Join = 1,
    Request = 2,
    Donate = 3,
    PromoteRank = 4,
    DemoteRank = 5,
    Kick = 6,
    LeaveClan = 7,
    Chat = 8
};
std::string ToString(ClanMessageType value);

/// States of a clan loot team.
enum class ClanLootAssembleStatus : std::int32_t { Ready = 0, Battle = 1, Lose = 2, Win = 3, NA = 4 };
std::string ToString(ClanLootAssembleStatus value);

/// Result codes of the server's answers: 0 is success, every other value a refusal.
enum class RpcResponse : std::int32_t {
    OK = 0,
    Error = 1,
    RoomInvalid = 2,
    RoomStatusInvalid = 3,
    NotEnoughResources = 4,
    UnitInvalid = 5,
    UnitStatusInvalid = 6,
    InventoryItemInValid = 7,
    NotFound = 8,
    PlayerIsOnline = 9,
    ClanLootEnded = 10,
    ClanLootBossDead = 11,
    ClanLootHasAssembled = 12,
    ClanLootTeamNotFound = 13,
    ClanLootAssembleStarted = 14,
    ClanLootAssembleNoRoom = 15,
    ClanLootHasJoined = 16,
    NotInClan = 17,
    PlayerHasRevenged = 18
};
std::string ToString(RpcResponse value);

/// Why the server ends a session.
enum class ServerKickCode : std::int32_t { None = 0, Timeout = 1, Maintenance = 2, LoginOther = 3 };
std::string ToString(ServerKickCode value);

/// The server's answer to a purchase it was asked to process.
enum class IAPResult : std::int32_t { IAPConfirm = 1, IAPFailed = 2, IAPRejected = 3 };
std::string ToString(IAPResult value);

// ---- The client's own: project data, views, input and the battle on screen. ----------------------------------------

/// Which castle is on screen.
enum class CastleViewMode : std::int32_t { Normal = 1, Visit = 2, Scout = 3, Revenge = 4 };
std::string ToString(CastleViewMode value);

/// Size classes of room templates and views.
enum class RoomSize : std::int32_t { None = 0, Size1 = 1, Size3 = 3, Size6 = 6, Size9 = 9 };
std::string ToString(RoomSize value);

/// Walking links of a castle cell, as bits that combine; Front and Back are each other's opposite.
enum class MoveDirection : std::int32_t { Left = 1, Right = 2, Top = 4, Bottom = 8, Front = 16, Back = 32 };
std::string ToString(MoveDirection value);

constexpr MoveDirection operator|(MoveDirection a, MoveDirection b) {
    return static_cast<MoveDirection>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr MoveDirection operator&(MoveDirection a, MoveDirection b) {
    return static_cast<MoveDirection>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
/// Whether every link of `links` is open in `cell`.
constexpr bool HasLinks(MoveDirection cell, MoveDirection links) { return (cell & links) == links; }

/// Which way a dweller faces in a room.
enum class FaceDirection : std::int32_t { Right = 1, Left = 2 };
std::string ToString(FaceDirection value);

/// Operations of the room action bar's buttons.
enum class RoomOperation : std::int32_t {
    None = 0,
    CheckInfo = 1,
    UpgradeLevel = 2,
    CanleOperation = 3,
    MakeSpeedUp = 4,
    Craft = 5,
    TrainSpeedUp1 = 6,
    TrainSpeedUp2 = 7,
    Clan = 8,
    ResourceRequest = 9,
    ClanLoot = 10
};
std::string ToString(RoomOperation value);

/// Which speed-up a diamond confirmation pays for.
enum class SpendDiamondType : std::int32_t { SpeedUpTrain = 0, SpeedUpRoomUpgrade = 1 };
std::string ToString(SpendDiamondType value);

/// One-time tips; the name is part of the tip's preference key and its stored value.
enum class SystemTipsType : std::int32_t {
    normal = 0,
    havemanoutside = 1,
    havebady = 2,
    trainfinish = 3,
    cardupgrade = 4,
    BarracksUpgrade = 5,
    hasNewPVPDefendHistory = 6
};
std::string ToString(SystemTipsType value);

/// States shown by the training dialog.
enum class UnitTrainState : std::int32_t { normal = 0, training = 1, trainend = 2, traincomcomplate = 3 };
std::string ToString(UnitTrainState value);

/// States of a dweller's behaviour inside a room.
enum class UnitRoomActionState : std::int32_t {
    None = 0,
    Idle = 1,
    Running = 2,
    RotatingToPlayer = 3,
    Rotating = 4,
    Waiting = 5,
    Wandering = 6,
    StopAll = 7,
    WanderInCastle = 8,
    Work = 9
};
std::string ToString(UnitRoomActionState value);

/// Keys of a dweller's movement strategies.
enum class UnitMoveStrategyType : std::int32_t {
    OUTSIDE = 0,
    UNEMPLOYED = 1,
    WORK = 2,
    CONSTRUCT = 3,
    INACTIVE = 4,
    DEPORTATION = 5,
    PANIC = 6
};
std::string ToString(UnitMoveStrategyType value);

/// Tabs of the dweller ranking list.
enum class UnitRankTab : std::int32_t {
    BattleEffective = 0,
    UnitStar = 1,
    GoldProduction = 2,
    FoodProduction = 3,
    IronProduction = 4,
    WoodProduction = 5
};
std::string ToString(UnitRankTab value);

/// Main stat categories shown for an item; the name is shown as the stat's name.
enum class EquipmentMainStatType : std::int32_t { None = 0, Damage = 1, Health = 2, Production = 3, TimeReduction = 4 };
std::string ToString(EquipmentMainStatType value);

/// Whether a compared value went up or down.
enum class DifferenceType : std::int32_t { None = 0, Up = 1, Down = 2 };
std::string ToString(DifferenceType value);

/// The two looks of a switchable button.
enum class ButtonState : std::int32_t { Default = 1, Gray = 2 };
std::string ToString(ButtonState value);

/// Kinds of damage.
enum class DamageType : std::int32_t { UnknownDamage = 0, Physical = 1, Magical = 2 };
std::string ToString(DamageType value);

/// Kinds of quests in the quest scripts: 1 to 6 chapter quests, 50 to 54 daily quests.
enum class QuestType : std::int32_t {
    None = 0,
    BuildRoom = 1,
    UpgradeRoom = 2,
    Training = 3,
    Mission = 4,
    ChapterStage = 5,
    Equip_Make = 6,
    DailySignIn = 50,
    DailyCollectGold = 51,
    DailyPVPTimes = 52,
    DailyMissionTimes = 53,
    DailyCreateEquipmentTimes = 54
};
std::string ToString(QuestType value);

/// What starts a tutorial.
enum class TutorialTriggerType : std::int32_t {
    OnStartGame = 1,
    OnRoomUpgradeComplete = 2,
    OnResourceProduction = 3,
    OnResourceNotEnough = 4,
    OnHaveCard = 5,
    OnEquipmentCraftClaim = 6,
    OnChapterQuestComplete = 7,
    OnEquipmentCraft = 8,
    OnSomeTutorialComplete = 9
};
std::string ToString(TutorialTriggerType value);

/// Kinds of tutorial steps; no kind has the number 2.
enum class TutorialActionType : std::int32_t {
    ShowNpcInfo = 1,
    ShowArrowUI = 3,
    ShowArrowRoom = 4,
    ShowDragUnit = 5,
    ForceUpgradeRoom = 6,
    ShowArrowUnit = 7,
    EquipmentCraftSelect = 8,
    ShowArrowUIInMission = 9,
    ShowArrowUnitInRoom = 10,
    InventoryItemSelect = 11,
    ChapterQuestItemSelect = 12,
    ForceScroll = 13,
    EquipCardUpgrade = 14,
    LevelPass = 15,
    CameraTweenTo = 50
};
std::string ToString(TutorialActionType value);

/// The screen whose overlay a tutorial step uses.
enum class TutorialUIContainerType : std::int32_t { Home = 0, Map = 1, Mission = 2, Battle = 3 };
std::string ToString(TutorialUIContainerType value);

/// Directions of the tutorial arrow.
enum class ArrowOrientation : std::int32_t { Down = 1, Up = 2, Left = 3, Right = 4 };
std::string ToString(ArrowOrientation value);

/// The side of the tutorial speech bubble.
enum class Anchor : std::int32_t { Left = 1, Right = 2 };
std::string ToString(Anchor value);

/// Kinds of restrictions.
enum class RestrictionType : std::int32_t {
    UnitStat = 1,
    UnitSex = 2,
    UnitWorkingInRoom = 3,
    RoomExistingGrade = 4,
    RoomExistingGradeCount = 5,
    TravelPassed = 6,
    ZoneCompleted = 7,
    PveCompletedCount = 8,
    UnitWithMaxStat = 9,
    AlwaysFalse = 10,
    Country = 11,
    Rating = 12,
    LastLoginTime = 13,
    GameId = 14,
    LastPaymentTime = 15,
    Pay = 16,
    RegistrationTime = 17,
    IdDivisionByModulus = 18,
    PortalRoomGrade = 19,
    AnimalsCount = 20,
    Premium = 21,
    TimeSinceRegistration = 22,
    HasActiveOffer = 23,
    BoughtDiamondsForPeriod = 24,
    SettlerCount = 25,
    Block = 26,
    ConfiguredValue = 27,
    OfferActivationCount = 28,
    ClientVersion = 29,
    PortalActive = 30,
    SoulModifier = 31,
    OfferPurchaseCount = 32,
    ActiveSeasonEvent = 33
};
std::string ToString(RestrictionType value);

// ---- Kept for the project data that names them; nothing in the game turns on them. ---------------------------------

/// Moments at which an ability may act.
enum class ActivateType : std::int32_t {
    DefaultActivate = 1,
    ReceiveDamage = 2,
    ReceiveHeal = 3,
    SubAbility = 4,
    CauseDefaultAttackDamage = 5,
    CauseDamage = 6,
    CauseHeal = 7,
    OnDeath = 8,
    OnTargetDeath = 9,
    OnAbilityUse = 10,
    OnAbilityStart = 11
};
std::string ToString(ActivateType value);

/// Kinds of armour.
enum class ArmorType : std::int32_t { UnknownArmorType = 0, LightArmor = 1, HeavyArmor = 2, MagicArmor = 3 };
std::string ToString(ArmorType value);

/// Comparisons.
enum class CompareType : std::int32_t { Equal = 1, Less = 2, LessOrEqual = 3, More = 4, MoreOrEqual = 5 };
std::string ToString(CompareType value);

/// Kinds of item parameters.
enum class ParameterType : std::int32_t {
    UnknownParameter = 0,
    StatParameter = 1,
    AbilityParameter = 2,
    DamageParameter = 3,
    TimeReductionParameter = 4
};
std::string ToString(ParameterType value);

/// Where a reward came from.
enum class RewardSource : std::int32_t {
    None = 0,
    PVE = 1,
    PVP = 2,
    CVE = 3,
    ChapterQuest = 4,
    DailyQuest = 5,
    Achievement = 6,
    Chest = 7
};
std::string ToString(RewardSource value);

/// What a dweller is good at.
enum class UnitSkillType : std::int32_t {
    None = 0,
    Fighter = 1,
    Treasurer = 2,
    Cook = 3,
    Alchemist = 4,
    Carpenter = 5
};
std::string ToString(UnitSkillType value);

/// Patterns of haptic feedback.
enum class VibroPattern : std::int32_t {
    LightShort = 1,
    MediumShort = 2,
    HeavyShort = 3,
    LightNormal = 4,
    MediumNormal = 5,
    HeavyLong = 6
};
std::string ToString(VibroPattern value);

/// How a weapon is held.
enum class WeaponHandheld : std::int32_t { NearHand = 1, FarHand = 2, Hands = 3, FarBow = 4 };
std::string ToString(WeaponHandheld value);

/// The distance a weapon fights at.
enum class WeaponRole : std::int32_t { UnknownRole = 0, MeleeRole = 1, MiddleRole = 2, RangeRole = 3 };
std::string ToString(WeaponRole value);

}  // namespace Enums
}  // namespace Vorn
