#pragma once
/// A dweller shown as a body, in the castle, in a battle or as a preview in a dialog: the record, the skeleton on a
/// child object, the worn items, the markers stacked over the head with the reward bubble, and the anchors that
/// markers, the camera and the battle views follow. Made by UnitViewFactory from the dweller template. Main thread.

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class SkeletonAnimation;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class BubbleIndicator;
class DialogManager;
class HomeSceneCamera;
class IGameService;
class ResourceManager;
class UnitData;
class UnitDefaultEquipmentContainer;
class UnitEquipmentContainer;
class PointToUnitIndicator;
class UnitStatusIndicator;

class UnitView : public Engine::Component {
public:
    UnitView();
    ~UnitView() override;

    /// Binds the record: the skin, the worn items, the bubble it carries.
    void Load(std::shared_ptr<UnitData> record);
    const std::shared_ptr<UnitData>& Data() const { return _data; }
    Engine::SkeletonAnimation* Skeleton() const;

    glm::vec3 HeadPosWorld() const;
    glm::vec3 TorsoPosWorld() const;
    /// A bone's place in the view's own space; the origin, with an error logged, for a bone the figure lacks.
    glm::vec3 GetBoneLocalPos(std::string_view bone) const;
    /// Set by the motions: true faces left.
    bool FlipSkeletonAnimation = false;
    /// Applies the facing to the figure at each of its updates; again after the figure was built anew.
    void HookSkeleton();

    void AddStatusIndicator(UnitStatusIndicator& indicator);
    void RemoveStatusIndicator(UnitStatusIndicator& indicator);
    /// A tapped marker asks here; one whose claim answers true is taken off the stack and destroyed.
    void ClaimStatusIndicator(UnitStatusIndicator& indicator);
    bool HasStatusIndicator() const;

    void ShowBubbleIndicator();
    bool SetBubbleIndicator();
    /// Pays out the bubble's reward, tells the server and hides the bubble.
    void RemoveBubbleIndicator();
    /// The reward bubble once it was made.
    Vorn::BubbleIndicator* BubbleIndicator() const { return _bubble.Get(); }
    void PointToUnitSelf();
    void CameraFocusUnit();

    UnitEquipmentContainer& GetEquipmentContainer() const { return *_equipmentContainer; }
    void SetEquipmentContainer(std::unique_ptr<UnitEquipmentContainer> container);
    UnitDefaultEquipmentContainer& GetDefaultEquipmentContainer() const { return *_defaultEquipmentContainer; }

    /// The child that carries the skeleton, and its skeleton, set by the factory.
    Engine::Ref<Engine::GameObject> UnitObject;
    Engine::Ref<Engine::SkeletonAnimation> skeletonAnimation;

    /// Where the markers stand over the head, one above the other.
    static constexpr float IndicatorSpacing = 0.9f;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RepackIndicators();
    std::shared_ptr<UnitData> _data;
    std::unique_ptr<UnitDefaultEquipmentContainer> _defaultEquipmentContainer;
    std::unique_ptr<UnitEquipmentContainer> _equipmentContainer;
    std::vector<Engine::Ref<UnitStatusIndicator>> _indicators;
    Engine::Ref<Vorn::BubbleIndicator> _bubble;
    Engine::Ref<PointToUnitIndicator> _pointer;
    Engine::Ref<Engine::SkeletonAnimation> _hooked;
    int _flipHook = 0;

    /// The container that made this, whose services the parts made here get.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<ResourceManager> _resources;
    Engine::InjectOptional<HomeSceneCamera> _camera;
    Engine::InjectOptional<DialogManager> _dialogManager;
};

}  // namespace Vorn
