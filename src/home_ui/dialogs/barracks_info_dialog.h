#pragma once
/// The barracks' squad: one place per usable slot, the dwellers stationed there and their fighting power together. A
/// toggle turns the dialog over to its other page, which the layout fills.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "kit/room_dialog_base.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class Label;
class Toggle;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class UnitData;
class UnitManager;

/// One place of the squad: a dweller's tile and name, or an empty slot.
class UnitInRoom : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<UnitData> unit);
    const std::shared_ptr<UnitData>& Unit() const { return _unit; }

private:
    void OnCreate() override;
    static void ClearChildren(Engine::GameObject& parent);

    Engine::Ref<LocalizedLabel> _name;
    Engine::Ref<Engine::GameObject> _nullUnit;
    Engine::Ref<Engine::GameObject> _unitInfo;
    Engine::Ref<Engine::GameObject> _unitInfoTrans;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _diContainer;
    std::shared_ptr<UnitData> _unit;
};

class BarracksInfoDialog : public RoomDialogBase {
public:
    void ShowPage(bool roomInfo);

    static constexpr std::string_view DialogName = "BarracksInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

    const std::vector<Engine::Ref<UnitInRoom>>& Rows() const { return _unitsInRoom; }

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::UiImage> snapshot;
    Engine::Ref<LocalizedLabel> description;
    Engine::Ref<Engine::GameObject> _roomInfo;
    Engine::Ref<Engine::Toggle> _pattren;
    Engine::Ref<Engine::UiImage> _pattrenImage;
    std::string _isOn, _isOff;
    Engine::Ref<Engine::GameObject> _tabPanel;
    Engine::Ref<Engine::GameObject> _barracksAttribute;
    Engine::Ref<Engine::Label> _battleEffectiveness;
    Engine::Ref<Engine::Label> _unitNum;
    Engine::Ref<Engine::GameObject> _UnitsInBarracks;
    Engine::Ref<Engine::GameObject> _unitInRoom;
    Engine::Inject<UnitManager> _unitManager;
    std::vector<Engine::Ref<UnitInRoom>> _unitsInRoom;
};

}  // namespace Vorn
