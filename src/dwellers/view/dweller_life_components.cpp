/*
 * Ties the names used in templates to the component types of a dweller's life on the home scene.
 * The strings are the contract: a template finds its type only by the exact name given here, so a
 * renamed class should keep its string unless the templates change with it. UnitView and
 * UnitVisualController are registered apart, by RegisterDwellerViewComponents.
 */
#include "dwellers/view/dweller_life_components.h"

#include "dwellers/view/buy_upgrade_star_dialog.h"
#include "dwellers/view/child_unit.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/living_room_component.h"
#include "dwellers/view/pregnant_unit.h"
#include "dwellers/view/production_and_battle_multiplier.h"
#include "dwellers/view/train_speed_up_button.h"
#include "dwellers/view/training_count_down.h"
#include "dwellers/view/training_info_dialog.h"
#include "dwellers/view/training_room_component.h"
#include "dwellers/view/unit_info_dialog.h"
#include "dwellers/view/unit_portrait.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unitmessage.h"
#include "engine/scene/template_library.h"
#include "equipment/view/unit_equipment_slot_view.h"
#include "kit/home_scene_object_indicator.h"

namespace Vorn {

void RegisterDwellerLifeComponents(Engine::ComponentRegistry& registry) {
    registry.Add<InLoveIndicator>("InLoveIndicator");
    registry.Add<TiredOfLoveIndicator>("TiredOfLoveIndicator");
    registry.Add<PointToUnitIndicator>("PointToUnitIndicator");
    registry.Add<TrainingReadyIndicator>("TrainingReadyIndicator");
    registry.Add<PregnantIndicator>("PregnantIndicator");
    // ChildUnit hands this same string to its UnitReadyMarker base, so the two have to change
    // together.
    registry.Add<BirthIndicator>("BirthIndicator");
    registry.Add<BubbleIndicator>("BubbleIndicator");
    registry.Add<TrainingRoomComponent>("TrainingRoomComponent");
    registry.Add<LivingRoomComponent>("LivingRoomComponent");
    // DwellerLifeViews adds this behaviour and ChildUnit to views by type, without going through
    // these names.
    registry.Add<PregnantUnit>("PregnantUnit");
    registry.Add<ChildUnit>("ChildUnit");
    // For this dialog, BabyInfoDialog, UnitGrownUpDialog and BuyUpgradeStarDialog the string
    // equals the class's DialogName; keep both in step.
    registry.Add<UnitBirthDialog>("UnitBirthDialog");
    registry.Add<BabyInfoDialog>("BabyInfoDialog");
    registry.Add<UnitGrownUpDialog>("UnitGrownUpDialog");
    registry.Add<TrainingInfoDialog>("TrainingInfoDialog");
    registry.Add<UnitTrainingInfoItem>("UnitTrainingInfoItem");
    registry.Add<TrainSpeedUpButton>("TrainSpeedUpButton");
    registry.Add<ResourceCollectableIndicator>("ResourceCollectableIndicator");
    registry.Add<TrainingTipsIndicator>("TrainingTipsIndicator");
    registry.Add<TrainingCountDown>("TrainingCountDown");
    registry.Add<BuyUpgradeStarDialog>("BuyUpgradeStarDialog");
    // The cards in the birth, child and grown-up dialogs link to this type too, so it serves more
    // than the dweller card.
    registry.Add<UnitAvatar>("UnitAvatar");
    registry.Add<StarIconController>("StarIconController");
    registry.Add<UnitInfoIcon>("UnitInfoIcon");
    registry.Add<ProductionAndBattleMultiplier>("ProductionAndBattleMultiplier");
    registry.Add<UnitInfoDialog>("UnitInfoDialog");
    registry.Add<UnitSetButtonsView>("UnitSetButtonsView");
    registry.Add<UnitStatSlot>("UnitStatSlot");
    registry.Add<UnitEquipmentSlotView>("UnitEquipmentSlotView");
    registry.Add<Unitmessage>("Unitmessage");
    registry.Add<AttributeHintInfoView>("AttributeHintInfoView");
    registry.Add<BaseUnitStatHintInfoView>("BaseUnitStatHintInfoView");
}

}  // namespace Vorn
