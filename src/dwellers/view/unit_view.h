#pragma once
/// A dweller shown as a body, in the castle, in a battle or as a preview in a dialog: the record, the skeleton on a
/// child object, the worn items, the markers stacked over the head with the reward bubble, and the anchors that
/// markers, the camera and the battle views follow. Made by UnitViewFactory from the dweller template. Main thread.

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class SkeletonAnimation;
}

namespace Vorn {

class UnitData;
class UnitStatusIndicator;

class UnitView : public Engine::Component {
public:
    /// Binds the record: the skin, the worn items, the bubble it carries.
    void Load(std::shared_ptr<UnitData> record);
    const std::shared_ptr<UnitData>& Data() const { return _data; }
    Engine::SkeletonAnimation* Skeleton() const;

    glm::vec3 HeadPosWorld() const;
    glm::vec3 TorsoPosWorld() const;
    glm::vec3 GetBoneLocalPos(std::string_view bone) const;
    /// Set by the motions: true faces left.
    bool FlipSkeletonAnimation = false;

    void AddStatusIndicator(UnitStatusIndicator& indicator);
    void RemoveStatusIndicator(UnitStatusIndicator& indicator);
    /// A tapped marker asks here; one whose claim answers true is taken off the stack and destroyed.
    void ClaimStatusIndicator(UnitStatusIndicator& indicator);
    bool HasStatusIndicator() const;

    void ShowBubbleIndicator();
    bool SetBubbleIndicator();
    /// Pays out the bubble's reward, tells the server and hides the bubble.
    void RemoveBubbleIndicator();
    void PointToUnitSelf();
    void CameraFocusUnit();

private:
    std::shared_ptr<UnitData> _data;
};

}  // namespace Vorn
