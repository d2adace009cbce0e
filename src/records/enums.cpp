#include "records/enums.h"

#include <cstddef>
#include <string_view>

namespace Vorn {
inline namespace Enums {
namespace {

template <typename E>
struct Name {
    E value;
    std::string_view text;
};

template <typename E, std::size_t N>
std::string NameOrNumber(const Name<E> (&names)[N], E value) {
    for (const Name<E>& name : names)
        if (name.value == value) return std::string(name.text);
    return std::to_string(static_cast<std::int32_t>(value));
}

constexpr Name<ResourceType> resourceTypeNames[] = {{ResourceType::None, "None"},      {ResourceType::Gold, "Gold"},
                                                    {ResourceType::Food, "Food"},      {ResourceType::Elixir, "Elixir"},
                                                    {ResourceType::Lumber, "Lumber"},  {ResourceType::Iron, "Iron"},
                                                    {ResourceType::Diamond, "Diamond"}};
constexpr Name<RoomType> roomTypeNames[] = {{RoomType::None, "None"},
                                            {RoomType::Common, "Common"},
                                            {RoomType::Stair, "Stair"},
                                            {RoomType::ThroneRoom, "ThroneRoom"},
                                            {RoomType::Barracks, "Barracks"},
                                            {RoomType::GoldProduction, "GoldProduction"},
                                            {RoomType::GoldStorage, "GoldStorage"},
                                            {RoomType::FoodProduction, "FoodProduction"},
                                            {RoomType::FoodStorage, "FoodStorage"},
                                            {RoomType::ElixirProduction, "ElixirProduction"},
                                            {RoomType::ElixirStorage, "ElixirStorage"},
                                            {RoomType::LumberProduction, "LumberProduction"},
                                            {RoomType::LumberStorage, "LumberStorage"},
                                            {RoomType::IronProduction, "IronProduction"},
                                            {RoomType::IronStorage, "IronStorage"},
                                            {RoomType::StrengthTraining, "StrengthTraining"},
                                            {RoomType::AgilityTraining, "AgilityTraining"},
                                            {RoomType::IntelligenceTraining, "IntelligenceTraining"},
                                            {RoomType::SpiritTraining, "SpiritTraining"},
                                            {RoomType::VitalityTraining, "VitalityTraining"},
                                            {RoomType::LivingRoom, "LivingRoom"},
                                            {RoomType::ClanHall, "ClanHall"},
                                            {RoomType::EquipmentWorkshop, "EquipmentWorkshop"},
                                            {RoomType::RuneWorkshop, "RuneWorkshop"}};
constexpr Name<UnitType> unitTypeNames[] = {{UnitType::child, "child"},    {UnitType::male, "male"},
                                            {UnitType::female, "female"},  {UnitType::monster_zombie, "monster_zombie"},
                                            {UnitType::imp, "imp"},        {UnitType::wolf, "wolf"},
                                            {UnitType::manis, "manis"},    {UnitType::skeleton, "skeleton"},
                                            {UnitType::mummy, "mummy"},    {UnitType::stone, "stone"},
                                            {UnitType::centaur, "centaur"}};
constexpr Name<UnitStat> unitStatNames[] = {{UnitStat::UnknownUnitStat, "UnknownUnitStat"},
                                            {UnitStat::Strength, "Strength"},
                                            {UnitStat::Agility, "Agility"},
                                            {UnitStat::Intelligence, "Intelligence"},
                                            {UnitStat::Spirit, "Spirit"},
                                            {UnitStat::Vitality, "Vitality"},
                                            {UnitStat::PhysicalDamage, "PhysicalDamage"},
                                            {UnitStat::PhysicalArmor, "PhysicalArmor"},
                                            {UnitStat::MagicDamage, "MagicDamage"},
                                            {UnitStat::MagicArmor, "MagicArmor"},
                                            {UnitStat::Health, "Health"},
                                            {UnitStat::CriticalChance, "CriticalChance"},
                                            {UnitStat::Dodge, "Dodge"},
                                            {UnitStat::HitRate, "HitRate"},
                                            {UnitStat::Water, "Water"},
                                            {UnitStat::Wood, "Wood"},
                                            {UnitStat::Fire, "Fire"}};
constexpr Name<EquipmentType> equipmentTypeNames[] = {
    {EquipmentType::UnknownEquipment, "UnknownEquipment"}, {EquipmentType::WeaponEquipment, "WeaponEquipment"},
    {EquipmentType::ArmorEquipment, "ArmorEquipment"},     {EquipmentType::SupplyEquipment1, "SupplyEquipment1"},
    {EquipmentType::SupplyEquipment2, "SupplyEquipment2"}, {EquipmentType::SupplyEquipment3, "SupplyEquipment3"}};
constexpr Name<Rarity> rarityNames[] = {{Rarity::Common, "Common"},
                                        {Rarity::Uncommon, "Uncommon"},
                                        {Rarity::Rare, "Rare"},
                                        {Rarity::Epic, "Epic"},
                                        {Rarity::Legendary, "Legendary"}};
constexpr Name<ItemType> itemTypeNames[] = {{ItemType::UnknownItem, "UnknownItem"},
                                            {ItemType::ChestItem, "ChestItem"},
                                            {ItemType::EquipmentItem, "EquipmentItem"},
                                            {ItemType::RuneItem, "RuneItem"}};
constexpr Name<RewardType> rewardTypeNames[] = {
    {RewardType::None, "None"},    {RewardType::Resource, "Resource"}, {RewardType::Equipment, "Equipment"},
    {RewardType::Rune, "Rune"},    {RewardType::Chest, "Chest"},       {RewardType::Card, "Card"},
    {RewardType::Trophy, "Trophy"}};
constexpr Name<RuneType> runeTypeNames[] = {{RuneType::Strength, "Strength"},   {RuneType::Agility, "Agility"},
                                            {RuneType::Intellect, "Intellect"}, {RuneType::Spirit, "Spirit"},
                                            {RuneType::Stamina, "Stamina"},     {RuneType::Random, "Random"}};
constexpr Name<ChestType> chestTypeNames[] = {
    {ChestType::None, "None"}, {ChestType::Common, "Common"}, {ChestType::Silver, "Silver"}, {ChestType::Gold, "Gold"}};
constexpr Name<AbilityType> abilityTypeNames[] = {{AbilityType::RestoreHealth, "RestoreHealth"},
                                                  {AbilityType::Healing, "Healing"},
                                                  {AbilityType::Revive, "Revive"},
                                                  {AbilityType::SplashDamage, "SplashDamage"},
                                                  {AbilityType::Poison, "Poison"},
                                                  {AbilityType::Stun, "Stun"},
                                                  {AbilityType::IncreaseArmor, "IncreaseArmor"},
                                                  {AbilityType::DecreaseArmor, "DecreaseArmor"}};
constexpr Name<BulletType> bulletTypeNames[] = {{BulletType::None, "None"},
                                                {BulletType::Arrow, "Arrow"},
                                                {BulletType::Stone, "Stone"},
                                                {BulletType::Reserved, "Reserved"},
                                                {BulletType::Reserved2, "Reserved2"},
                                                {BulletType::Reserved3, "Reserved3"},
                                                {BulletType::Reserved4, "Reserved4"},
                                                {BulletType::Reserved5, "Reserved5"},
                                                {BulletType::Reserved6, "Reserved6"},
                                                {BulletType::Reserved7, "Reserved7"},
                                                {BulletType::Magic, "Magic"},
                                                {BulletType::MagicBigBlue, "MagicBigBlue"},
                                                {BulletType::MagicGreen, "MagicGreen"},
                                                {BulletType::MagicSoftBlue, "MagicSoftBlue"},
                                                {BulletType::MagicSoftFire, "MagicSoftFire"},
                                                {BulletType::Reserved23, "Reserved23"},
                                                {BulletType::Reserved24, "Reserved24"},
                                                {BulletType::Reserved25, "Reserved25"},
                                                {BulletType::Reserved26, "Reserved26"},
                                                {BulletType::Reserved27, "Reserved27"}};
constexpr Name<UnitAnimationNames> unitAnimationNamesNames[] = {
    {UnitAnimationNames::none, "none"},
    {UnitAnimationNames::idle, "idle"},
    {UnitAnimationNames::die, "die"},
    {UnitAnimationNames::run, "run"},
    {UnitAnimationNames::walk, "walk"},
    {UnitAnimationNames::idle_for_all, "idle_for_all"},
    {UnitAnimationNames::attack_t0, "attack_t0"},
    {UnitAnimationNames::attack_t, "attack_t"},
    {UnitAnimationNames::attack_r, "attack_r"},
    {UnitAnimationNames::attack_m, "attack_m"},
    {UnitAnimationNames::attack_t_boss, "attack_t_boss"},
    {UnitAnimationNames::training_t0, "training_t0"},
    {UnitAnimationNames::training_t, "training_t"},
    {UnitAnimationNames::training_r, "training_r"},
    {UnitAnimationNames::training_m, "training_m"},
    {UnitAnimationNames::stun, "stun"},
    {UnitAnimationNames::in_camp_t, "in_camp_t"},
    {UnitAnimationNames::in_camp_r, "in_camp_r"},
    {UnitAnimationNames::in_camp_m, "in_camp_m"},
    {UnitAnimationNames::cast, "cast"},
    {UnitAnimationNames::lv_up_completed, "lv_up_completed"}};
constexpr Name<AchievementType> achievementTypeNames[] = {{AchievementType::None, "None"},
                                                          {AchievementType::WinPVP, "WinPVP"},
                                                          {AchievementType::GrownUpChild, "GrownUpChild"},
                                                          {AchievementType::Training, "Training"},
                                                          {AchievementType::WinPVE, "WinPVE"},
                                                          {AchievementType::UpgradeRoom, "UpgradeRoom"},
                                                          {AchievementType::MakeEquip, "MakeEquip"},
                                                          {AchievementType::DisassembleEquip, "DisassembleEquip"},
                                                          {AchievementType::PeopleCount, "PeopleCount"},
                                                          {AchievementType::PeopleFiveStar, "PeopleFiveStar"},
                                                          {AchievementType::OpenBox, "OpenBox"}};
constexpr Name<ClanRole> clanRoleNames[] = {{ClanRole::Leader, "Leader"},
                                            {ClanRole::DeputyLeader, "DeputyLeader"},
                                            {ClanRole::Officer, "Officer"},
                                            {ClanRole::Soldier, "Soldier"}};
constexpr Name<ClanType> clanTypeNames[] = {
    {ClanType::Open, "Open"}, {ClanType::Private, "Private"}, {ClanType::Closed, "Closed"}};
constexpr Name<ClanMessageType> clanMessageTypeNames[] = {{ClanMessageType::Join, "Join"},
                                                          {ClanMessageType::Request, "Request"},
                                                          {ClanMessageType::Donate, "Donate"},
                                                          {ClanMessageType::PromoteRank, "PromoteRank"},
                                                          {ClanMessageType::DemoteRank, "DemoteRank"},
                                                          {ClanMessageType::Kick, "Kick"},
                                                          {ClanMessageType::LeaveClan, "LeaveClan"},
                                                          {ClanMessageType::Chat, "Chat"}};
constexpr Name<ClanLootAssembleStatus> clanLootAssembleStatusNames[] = {{ClanLootAssembleStatus::Ready, "Ready"},
                                                                        {ClanLootAssembleStatus::Battle, "Battle"},
                                                                        {ClanLootAssembleStatus::Lose, "Lose"},
                                                                        {ClanLootAssembleStatus::Win, "Win"},
                                                                        {ClanLootAssembleStatus::NA, "NA"}};
constexpr Name<RpcResponse> rpcResponseNames[] = {{RpcResponse::OK, "OK"},
                                                  {RpcResponse::Error, "Error"},
                                                  {RpcResponse::RoomInvalid, "RoomInvalid"},
                                                  {RpcResponse::RoomStatusInvalid, "RoomStatusInvalid"},
                                                  {RpcResponse::NotEnoughResources, "NotEnoughResources"},
                                                  {RpcResponse::UnitInvalid, "UnitInvalid"},
                                                  {RpcResponse::UnitStatusInvalid, "UnitStatusInvalid"},
                                                  {RpcResponse::InventoryItemInValid, "InventoryItemInValid"},
                                                  {RpcResponse::NotFound, "NotFound"},
                                                  {RpcResponse::PlayerIsOnline, "PlayerIsOnline"},
                                                  {RpcResponse::ClanLootEnded, "ClanLootEnded"},
                                                  {RpcResponse::ClanLootBossDead, "ClanLootBossDead"},
                                                  {RpcResponse::ClanLootHasAssembled, "ClanLootHasAssembled"},
                                                  {RpcResponse::ClanLootTeamNotFound, "ClanLootTeamNotFound"},
                                                  {RpcResponse::ClanLootAssembleStarted, "ClanLootAssembleStarted"},
                                                  {RpcResponse::ClanLootAssembleNoRoom, "ClanLootAssembleNoRoom"},
                                                  {RpcResponse::ClanLootHasJoined, "ClanLootHasJoined"},
                                                  {RpcResponse::NotInClan, "NotInClan"},
                                                  {RpcResponse::PlayerHasRevenged, "PlayerHasRevenged"}};
constexpr Name<ServerKickCode> serverKickCodeNames[] = {{ServerKickCode::None, "None"},
                                                        {ServerKickCode::Timeout, "Timeout"},
                                                        {ServerKickCode::Maintenance, "Maintenance"},
                                                        {ServerKickCode::LoginOther, "LoginOther"}};
constexpr Name<IAPResult> iAPResultNames[] = {{IAPResult::IAPConfirm, "IAPConfirm"},
                                              {IAPResult::IAPFailed, "IAPFailed"},
                                              {IAPResult::IAPRejected, "IAPRejected"}};
constexpr Name<CastleViewMode> castleViewModeNames[] = {{CastleViewMode::Normal, "Normal"},
                                                        {CastleViewMode::Visit, "Visit"},
                                                        {CastleViewMode::Scout, "Scout"},
                                                        {CastleViewMode::Revenge, "Revenge"}};
constexpr Name<RoomSize> roomSizeNames[] = {{RoomSize::None, "None"},
                                            {RoomSize::Size1, "Size1"},
                                            {RoomSize::Size3, "Size3"},
                                            {RoomSize::Size6, "Size6"},
                                            {RoomSize::Size9, "Size9"}};
constexpr Name<MoveDirection> moveDirectionNames[] = {
    {MoveDirection::Left, "Left"},     {MoveDirection::Right, "Right"}, {MoveDirection::Top, "Top"},
    {MoveDirection::Bottom, "Bottom"}, {MoveDirection::Front, "Front"}, {MoveDirection::Back, "Back"}};
constexpr Name<FaceDirection> faceDirectionNames[] = {{FaceDirection::Right, "Right"}, {FaceDirection::Left, "Left"}};
constexpr Name<RoomOperation> roomOperationNames[] = {{RoomOperation::None, "None"},
                                                      {RoomOperation::CheckInfo, "CheckInfo"},
                                                      {RoomOperation::UpgradeLevel, "UpgradeLevel"},
                                                      {RoomOperation::CanleOperation, "CanleOperation"},
                                                      {RoomOperation::MakeSpeedUp, "MakeSpeedUp"},
                                                      {RoomOperation::Craft, "Craft"},
                                                      {RoomOperation::TrainSpeedUp1, "TrainSpeedUp1"},
                                                      {RoomOperation::TrainSpeedUp2, "TrainSpeedUp2"},
                                                      {RoomOperation::Clan, "Clan"},
                                                      {RoomOperation::ResourceRequest, "ResourceRequest"},
                                                      {RoomOperation::ClanLoot, "ClanLoot"}};
constexpr Name<SpendDiamondType> spendDiamondTypeNames[] = {
    {SpendDiamondType::SpeedUpTrain, "SpeedUpTrain"}, {SpendDiamondType::SpeedUpRoomUpgrade, "SpeedUpRoomUpgrade"}};
constexpr Name<SystemTipsType> systemTipsTypeNames[] = {
    {SystemTipsType::normal, "normal"},
    {SystemTipsType::havemanoutside, "havemanoutside"},
    {SystemTipsType::havebady, "havebady"},
    {SystemTipsType::trainfinish, "trainfinish"},
    {SystemTipsType::cardupgrade, "cardupgrade"},
    {SystemTipsType::BarracksUpgrade, "BarracksUpgrade"},
    {SystemTipsType::hasNewPVPDefendHistory, "hasNewPVPDefendHistory"}};
constexpr Name<UnitTrainState> unitTrainStateNames[] = {{UnitTrainState::normal, "normal"},
                                                        {UnitTrainState::training, "training"},
                                                        {UnitTrainState::trainend, "trainend"},
                                                        {UnitTrainState::traincomcomplate, "traincomcomplate"}};
constexpr Name<UnitRoomActionState> unitRoomActionStateNames[] = {
    {UnitRoomActionState::None, "None"},
    {UnitRoomActionState::Idle, "Idle"},
    {UnitRoomActionState::Running, "Running"},
    {UnitRoomActionState::RotatingToPlayer, "RotatingToPlayer"},
    {UnitRoomActionState::Rotating, "Rotating"},
    {UnitRoomActionState::Waiting, "Waiting"},
    {UnitRoomActionState::Wandering, "Wandering"},
    {UnitRoomActionState::StopAll, "StopAll"},
    {UnitRoomActionState::WanderInCastle, "WanderInCastle"},
    {UnitRoomActionState::Work, "Work"}};
constexpr Name<UnitMoveStrategyType> unitMoveStrategyTypeNames[] = {
    {UnitMoveStrategyType::OUTSIDE, "OUTSIDE"},   {UnitMoveStrategyType::UNEMPLOYED, "UNEMPLOYED"},
    {UnitMoveStrategyType::WORK, "WORK"},         {UnitMoveStrategyType::CONSTRUCT, "CONSTRUCT"},
    {UnitMoveStrategyType::INACTIVE, "INACTIVE"}, {UnitMoveStrategyType::DEPORTATION, "DEPORTATION"},
    {UnitMoveStrategyType::PANIC, "PANIC"}};
constexpr Name<UnitRankTab> unitRankTabNames[] = {
    {UnitRankTab::BattleEffective, "BattleEffective"}, {UnitRankTab::UnitStar, "UnitStar"},
    {UnitRankTab::GoldProduction, "GoldProduction"},   {UnitRankTab::FoodProduction, "FoodProduction"},
    {UnitRankTab::IronProduction, "IronProduction"},   {UnitRankTab::WoodProduction, "WoodProduction"}};
constexpr Name<EquipmentMainStatType> equipmentMainStatTypeNames[] = {
    {EquipmentMainStatType::None, "None"},
    {EquipmentMainStatType::Damage, "Damage"},
    {EquipmentMainStatType::Health, "Health"},
    {EquipmentMainStatType::Production, "Production"},
    {EquipmentMainStatType::TimeReduction, "TimeReduction"}};
constexpr Name<DifferenceType> differenceTypeNames[] = {
    {DifferenceType::None, "None"}, {DifferenceType::Up, "Up"}, {DifferenceType::Down, "Down"}};
constexpr Name<ButtonState> buttonStateNames[] = {{ButtonState::Default, "Default"}, {ButtonState::Gray, "Gray"}};
constexpr Name<DamageType> damageTypeNames[] = {
    {DamageType::UnknownDamage, "UnknownDamage"}, {DamageType::Physical, "Physical"}, {DamageType::Magical, "Magical"}};
constexpr Name<QuestType> questTypeNames[] = {{QuestType::None, "None"},
                                              {QuestType::BuildRoom, "BuildRoom"},
                                              {QuestType::UpgradeRoom, "UpgradeRoom"},
                                              {QuestType::Training, "Training"},
                                              {QuestType::Mission, "Mission"},
                                              {QuestType::ChapterStage, "ChapterStage"},
                                              {QuestType::Equip_Make, "Equip_Make"},
                                              {QuestType::DailySignIn, "DailySignIn"},
                                              {QuestType::DailyCollectGold, "DailyCollectGold"},
                                              {QuestType::DailyPVPTimes, "DailyPVPTimes"},
                                              {QuestType::DailyMissionTimes, "DailyMissionTimes"},
                                              {QuestType::DailyCreateEquipmentTimes, "DailyCreateEquipmentTimes"}};
constexpr Name<TutorialTriggerType> tutorialTriggerTypeNames[] = {
    {TutorialTriggerType::OnStartGame, "OnStartGame"},
    {TutorialTriggerType::OnRoomUpgradeComplete, "OnRoomUpgradeComplete"},
    {TutorialTriggerType::OnResourceProduction, "OnResourceProduction"},
    {TutorialTriggerType::OnResourceNotEnough, "OnResourceNotEnough"},
    {TutorialTriggerType::OnHaveCard, "OnHaveCard"},
    {TutorialTriggerType::OnEquipmentCraftClaim, "OnEquipmentCraftClaim"},
    {TutorialTriggerType::OnChapterQuestComplete, "OnChapterQuestComplete"},
    {TutorialTriggerType::OnEquipmentCraft, "OnEquipmentCraft"},
    {TutorialTriggerType::OnSomeTutorialComplete, "OnSomeTutorialComplete"}};
constexpr Name<TutorialActionType> tutorialActionTypeNames[] = {
    {TutorialActionType::ShowNpcInfo, "ShowNpcInfo"},
    {TutorialActionType::ShowArrowUI, "ShowArrowUI"},
    {TutorialActionType::ShowArrowRoom, "ShowArrowRoom"},
    {TutorialActionType::ShowDragUnit, "ShowDragUnit"},
    {TutorialActionType::ForceUpgradeRoom, "ForceUpgradeRoom"},
    {TutorialActionType::ShowArrowUnit, "ShowArrowUnit"},
    {TutorialActionType::EquipmentCraftSelect, "EquipmentCraftSelect"},
    {TutorialActionType::ShowArrowUIInMission, "ShowArrowUIInMission"},
    {TutorialActionType::ShowArrowUnitInRoom, "ShowArrowUnitInRoom"},
    {TutorialActionType::InventoryItemSelect, "InventoryItemSelect"},
    {TutorialActionType::ChapterQuestItemSelect, "ChapterQuestItemSelect"},
    {TutorialActionType::ForceScroll, "ForceScroll"},
    {TutorialActionType::EquipCardUpgrade, "EquipCardUpgrade"},
    {TutorialActionType::LevelPass, "LevelPass"},
    {TutorialActionType::CameraTweenTo, "CameraTweenTo"}};
constexpr Name<TutorialUIContainerType> tutorialUIContainerTypeNames[] = {{TutorialUIContainerType::Home, "Home"},
                                                                          {TutorialUIContainerType::Map, "Map"},
                                                                          {TutorialUIContainerType::Mission, "Mission"},
                                                                          {TutorialUIContainerType::Battle, "Battle"}};
constexpr Name<ArrowOrientation> arrowOrientationNames[] = {{ArrowOrientation::Down, "Down"},
                                                            {ArrowOrientation::Up, "Up"},
                                                            {ArrowOrientation::Left, "Left"},
                                                            {ArrowOrientation::Right, "Right"}};
constexpr Name<Anchor> anchorNames[] = {{Anchor::Left, "Left"}, {Anchor::Right, "Right"}};
constexpr Name<RestrictionType> restrictionTypeNames[] = {
    {RestrictionType::UnitStat, "UnitStat"},
    {RestrictionType::UnitSex, "UnitSex"},
    {RestrictionType::UnitWorkingInRoom, "UnitWorkingInRoom"},
    {RestrictionType::RoomExistingGrade, "RoomExistingGrade"},
    {RestrictionType::RoomExistingGradeCount, "RoomExistingGradeCount"},
    {RestrictionType::TravelPassed, "TravelPassed"},
    {RestrictionType::ZoneCompleted, "ZoneCompleted"},
    {RestrictionType::PveCompletedCount, "PveCompletedCount"},
    {RestrictionType::UnitWithMaxStat, "UnitWithMaxStat"},
    {RestrictionType::AlwaysFalse, "AlwaysFalse"},
    {RestrictionType::Country, "Country"},
    {RestrictionType::Rating, "Rating"},
    {RestrictionType::LastLoginTime, "LastLoginTime"},
    {RestrictionType::GameId, "GameId"},
    {RestrictionType::LastPaymentTime, "LastPaymentTime"},
    {RestrictionType::Pay, "Pay"},
    {RestrictionType::RegistrationTime, "RegistrationTime"},
    {RestrictionType::IdDivisionByModulus, "IdDivisionByModulus"},
    {RestrictionType::PortalRoomGrade, "PortalRoomGrade"},
    {RestrictionType::AnimalsCount, "AnimalsCount"},
    {RestrictionType::Premium, "Premium"},
    {RestrictionType::TimeSinceRegistration, "TimeSinceRegistration"},
    {RestrictionType::HasActiveOffer, "HasActiveOffer"},
    {RestrictionType::BoughtDiamondsForPeriod, "BoughtDiamondsForPeriod"},
    {RestrictionType::SettlerCount, "SettlerCount"},
    {RestrictionType::Block, "Block"},
    {RestrictionType::ConfiguredValue, "ConfiguredValue"},
    {RestrictionType::OfferActivationCount, "OfferActivationCount"},
    {RestrictionType::ClientVersion, "ClientVersion"},
    {RestrictionType::PortalActive, "PortalActive"},
    {RestrictionType::SoulModifier, "SoulModifier"},
    {RestrictionType::OfferPurchaseCount, "OfferPurchaseCount"},
    {RestrictionType::ActiveSeasonEvent, "ActiveSeasonEvent"}};
constexpr Name<ActivateType> activateTypeNames[] = {
    {ActivateType::DefaultActivate, "DefaultActivate"},
    {ActivateType::ReceiveDamage, "ReceiveDamage"},
    {ActivateType::ReceiveHeal, "ReceiveHeal"},
    {ActivateType::SubAbility, "SubAbility"},
    {ActivateType::CauseDefaultAttackDamage, "CauseDefaultAttackDamage"},
    {ActivateType::CauseDamage, "CauseDamage"},
    {ActivateType::CauseHeal, "CauseHeal"},
    {ActivateType::OnDeath, "OnDeath"},
    {ActivateType::OnTargetDeath, "OnTargetDeath"},
    {ActivateType::OnAbilityUse, "OnAbilityUse"},
    {ActivateType::OnAbilityStart, "OnAbilityStart"}};
constexpr Name<ArmorType> armorTypeNames[] = {{ArmorType::UnknownArmorType, "UnknownArmorType"},
                                              {ArmorType::LightArmor, "LightArmor"},
                                              {ArmorType::HeavyArmor, "HeavyArmor"},
                                              {ArmorType::MagicArmor, "MagicArmor"}};
constexpr Name<CompareType> compareTypeNames[] = {{CompareType::Equal, "Equal"},
                                                  {CompareType::Less, "Less"},
                                                  {CompareType::LessOrEqual, "LessOrEqual"},
                                                  {CompareType::More, "More"},
                                                  {CompareType::MoreOrEqual, "MoreOrEqual"}};
constexpr Name<ParameterType> parameterTypeNames[] = {
    {ParameterType::UnknownParameter, "UnknownParameter"},
    {ParameterType::StatParameter, "StatParameter"},
    {ParameterType::AbilityParameter, "AbilityParameter"},
    {ParameterType::DamageParameter, "DamageParameter"},
    {ParameterType::TimeReductionParameter, "TimeReductionParameter"}};
constexpr Name<RewardSource> rewardSourceNames[] = {{RewardSource::None, "None"},
                                                    {RewardSource::PVE, "PVE"},
                                                    {RewardSource::PVP, "PVP"},
                                                    {RewardSource::CVE, "CVE"},
                                                    {RewardSource::ChapterQuest, "ChapterQuest"},
                                                    {RewardSource::DailyQuest, "DailyQuest"},
                                                    {RewardSource::Achievement, "Achievement"},
                                                    {RewardSource::Chest, "Chest"}};
constexpr Name<UnitSkillType> unitSkillTypeNames[] = {
    {UnitSkillType::None, "None"}, {UnitSkillType::Fighter, "Fighter"},     {UnitSkillType::Treasurer, "Treasurer"},
    {UnitSkillType::Cook, "Cook"}, {UnitSkillType::Alchemist, "Alchemist"}, {UnitSkillType::Carpenter, "Carpenter"}};
constexpr Name<VibroPattern> vibroPatternNames[] = {
    {VibroPattern::LightShort, "LightShort"},     {VibroPattern::MediumShort, "MediumShort"},
    {VibroPattern::HeavyShort, "HeavyShort"},     {VibroPattern::LightNormal, "LightNormal"},
    {VibroPattern::MediumNormal, "MediumNormal"}, {VibroPattern::HeavyLong, "HeavyLong"}};
constexpr Name<WeaponHandheld> weaponHandheldNames[] = {{WeaponHandheld::NearHand, "NearHand"},
                                                        {WeaponHandheld::FarHand, "FarHand"},
                                                        {WeaponHandheld::Hands, "Hands"},
                                                        {WeaponHandheld::FarBow, "FarBow"}};
constexpr Name<WeaponRole> weaponRoleNames[] = {{WeaponRole::UnknownRole, "UnknownRole"},
                                                {WeaponRole::MeleeRole, "MeleeRole"},
                                                {WeaponRole::MiddleRole, "MiddleRole"},
                                                {WeaponRole::RangeRole, "RangeRole"}};

}  // namespace

std::string ToString(ResourceType value) { return NameOrNumber(resourceTypeNames, value); }
std::string ToString(RoomType value) { return NameOrNumber(roomTypeNames, value); }
std::string ToString(UnitType value) { return NameOrNumber(unitTypeNames, value); }
std::string ToString(UnitStat value) { return NameOrNumber(unitStatNames, value); }
std::string ToString(EquipmentType value) { return NameOrNumber(equipmentTypeNames, value); }
std::string ToString(Rarity value) { return NameOrNumber(rarityNames, value); }
std::string ToString(ItemType value) { return NameOrNumber(itemTypeNames, value); }
std::string ToString(RewardType value) { return NameOrNumber(rewardTypeNames, value); }
std::string ToString(RuneType value) { return NameOrNumber(runeTypeNames, value); }
std::string ToString(ChestType value) { return NameOrNumber(chestTypeNames, value); }
std::string ToString(AbilityType value) { return NameOrNumber(abilityTypeNames, value); }
std::string ToString(BulletType value) { return NameOrNumber(bulletTypeNames, value); }
std::string ToString(UnitAnimationNames value) { return NameOrNumber(unitAnimationNamesNames, value); }
std::string ToString(AchievementType value) { return NameOrNumber(achievementTypeNames, value); }
std::string ToString(ClanRole value) { return NameOrNumber(clanRoleNames, value); }
std::string ToString(ClanType value) { return NameOrNumber(clanTypeNames, value); }
std::string ToString(ClanMessageType value) { return NameOrNumber(clanMessageTypeNames, value); }
std::string ToString(ClanLootAssembleStatus value) { return NameOrNumber(clanLootAssembleStatusNames, value); }
std::string ToString(RpcResponse value) { return NameOrNumber(rpcResponseNames, value); }
std::string ToString(ServerKickCode value) { return NameOrNumber(serverKickCodeNames, value); }
std::string ToString(IAPResult value) { return NameOrNumber(iAPResultNames, value); }
std::string ToString(CastleViewMode value) { return NameOrNumber(castleViewModeNames, value); }
std::string ToString(RoomSize value) { return NameOrNumber(roomSizeNames, value); }
std::string ToString(MoveDirection value) { return NameOrNumber(moveDirectionNames, value); }
std::string ToString(FaceDirection value) { return NameOrNumber(faceDirectionNames, value); }
std::string ToString(RoomOperation value) { return NameOrNumber(roomOperationNames, value); }
std::string ToString(SpendDiamondType value) { return NameOrNumber(spendDiamondTypeNames, value); }
std::string ToString(SystemTipsType value) { return NameOrNumber(systemTipsTypeNames, value); }
std::string ToString(UnitTrainState value) { return NameOrNumber(unitTrainStateNames, value); }
std::string ToString(UnitRoomActionState value) { return NameOrNumber(unitRoomActionStateNames, value); }
std::string ToString(UnitMoveStrategyType value) { return NameOrNumber(unitMoveStrategyTypeNames, value); }
std::string ToString(UnitRankTab value) { return NameOrNumber(unitRankTabNames, value); }
std::string ToString(EquipmentMainStatType value) { return NameOrNumber(equipmentMainStatTypeNames, value); }
std::string ToString(DifferenceType value) { return NameOrNumber(differenceTypeNames, value); }
std::string ToString(ButtonState value) { return NameOrNumber(buttonStateNames, value); }
std::string ToString(DamageType value) { return NameOrNumber(damageTypeNames, value); }
std::string ToString(QuestType value) { return NameOrNumber(questTypeNames, value); }
std::string ToString(TutorialTriggerType value) { return NameOrNumber(tutorialTriggerTypeNames, value); }
std::string ToString(TutorialActionType value) { return NameOrNumber(tutorialActionTypeNames, value); }
std::string ToString(TutorialUIContainerType value) { return NameOrNumber(tutorialUIContainerTypeNames, value); }
std::string ToString(ArrowOrientation value) { return NameOrNumber(arrowOrientationNames, value); }
std::string ToString(Anchor value) { return NameOrNumber(anchorNames, value); }
std::string ToString(RestrictionType value) { return NameOrNumber(restrictionTypeNames, value); }
std::string ToString(ActivateType value) { return NameOrNumber(activateTypeNames, value); }
std::string ToString(ArmorType value) { return NameOrNumber(armorTypeNames, value); }
std::string ToString(CompareType value) { return NameOrNumber(compareTypeNames, value); }
std::string ToString(ParameterType value) { return NameOrNumber(parameterTypeNames, value); }
std::string ToString(RewardSource value) { return NameOrNumber(rewardSourceNames, value); }
std::string ToString(UnitSkillType value) { return NameOrNumber(unitSkillTypeNames, value); }
std::string ToString(VibroPattern value) { return NameOrNumber(vibroPatternNames, value); }
std::string ToString(WeaponHandheld value) { return NameOrNumber(weaponHandheldNames, value); }
std::string ToString(WeaponRole value) { return NameOrNumber(weaponRoleNames, value); }

}  // namespace Enums
}  // namespace Vorn
