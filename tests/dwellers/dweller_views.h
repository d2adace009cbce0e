#pragma once
/// A scene of dweller views over the game's own content: the dweller template, the skeletons and the settings, a
/// container with the services a view and its motions ask for, and a few equipment definitions to dress them in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "app/silent_game_service.h"
#include "client/game_components.h"
#include "dwellers/view/unit_movement_ai.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/server_equipment_config.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "support/app_driver.h"

namespace Vorn::Testing {

/// A dweller record as the server sends one.
inline std::shared_ptr<UnitData> Dweller(std::int64_t id, UnitType type, std::vector<std::string> skins,
                                         bool child = false) {
    auto record = std::make_shared<UnitData>();
    record->set_id(id);
    record->set_type(static_cast<std::int64_t>(type));
    record->mutable_skin() = std::move(skins);
    if (child) record->set_isChild(true);
    return record;
}

/// Equipment definitions by id: 1 armour "armor_t1", 2 a sword "sword_1" that drills as attack_r, 3 a bow "bow1"
/// with no drill of its own.
inline void LoadEquipmentDefinitions() {
    DataHelperEquipment::List definitions;
    const auto define = [&](std::int64_t id, EquipmentType type, std::string skin, std::int64_t animation) {
        auto definition = std::make_shared<ServerEquipmentConfig::Equipment>();
        definition->set_equipmentId(id);
        definition->set_equipmentType(static_cast<std::int64_t>(type));
        definition->set_skin(std::move(skin));
        definition->set_weaponAnimation(animation);
        definitions.push_back(definition);
    };
    define(1, EquipmentType::ArmorEquipment, "armor_t1", 0);
    define(2, EquipmentType::WeaponEquipment, "sword_1", static_cast<std::int64_t>(UnitAnimationNames::attack_r));
    define(3, EquipmentType::WeaponEquipment, "bow1", 0);
    define(4, EquipmentType::SupplyEquipment1, "equipment_iron_ring", 0);
    define(5, EquipmentType::SupplyEquipment3, "equipment_travel_boots", 0);
    DataHelper::LoadSettings(std::move(definitions), {}, nullptr);
}

/// Puts an item of the definition in a new slot of its type.
inline void Wear(UnitData& record, std::int64_t equipmentId, EquipmentType type) {
    auto slot = std::make_shared<UnitEquipmentSlot>();
    slot->set_type(static_cast<std::int64_t>(type));
    auto item = std::make_shared<EquipmentEntry>();
    item->set_equipmentId(equipmentId);
    slot->set_equipment(item);
    record.mutable_slots().push_back(slot);
}

class DwellerViews : public AppTest {
protected:
    DwellerViews() {
        LoadEquipmentDefinitions();
        RegisterGameComponents(app.Templates().Components());
        project.Bind<AssetsBinding>().FromInstance(settings.assets);
        project.Bind<AnimationSettings>().FromInstance(settings.animation);
        project.Bind<Engine::TemplateLibrary>().FromInstance(app.Templates());
        project.Bind<IGameService>().FromInstance(server);
        project.Bind<Publisher>().FromInstance(bus);
        project.Bind<UnitViewFactory>().FromFactory(
            [](Engine::Container& c) { return std::make_shared<UnitViewFactory>(c, ContentPath()); });
        root = &app.World().ActiveScene().CreateObject("Dwellers");
    }
    ~DwellerViews() override { app.DestroyObjects(); }

    UnitView& Build(const std::shared_ptr<UnitData>& record) {
        Engine::InjectionScope scope(project);
        Engine::GameObject* object = project.Resolve<UnitViewFactory>().CreateSkeletonView(record, *root, 1.0f);
        return *object->GetComponent<UnitView>();
    }
    /// A motion of the view, made with the container's services.
    template <typename T>
    T& Motion(UnitView& view) {
        Engine::InjectionScope scope(project);
        return view.Object().AddComponent<T>();
    }
    static std::string Playing(UnitView& view) {
        const auto* entry = view.Skeleton()->Tracks().Current(0);
        return entry ? entry->Name() : std::string();
    }

    ProjectSettings settings = ProjectSettings::Load(ContentPath("settings"));
    SilentGameService server;
    Publisher bus;
    Engine::Container project;
    Engine::GameObject* root = nullptr;
};

}  // namespace Vorn::Testing
