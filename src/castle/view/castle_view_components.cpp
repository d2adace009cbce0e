/*
 * Enters the castle's component types into the given registry, each under the text by which a
 * template asks for it. The castle's own parts come first, then the engine parts that its
 * templates need beside them.
 */
#include "castle/view/castle_view_components.h"

#include "castle/view/castle_bg_animator.h"
#include "castle/view/castle_builder.h"
#include "castle/view/resource_brief.h"
#include "castle/view/resource_room_component.h"
#include "castle/view/room_behaviours.h"
#include "castle/view/room_box.h"
#include "castle/view/room_decorations.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_update_particle.h"
#include "castle/view/under_construction_view.h"
#include "engine/animation/particles.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/template_library.h"
#include "kit/room_view.h"

namespace Vorn {

// The texts are what templates refer to, so changing one here means changing the templates that
// use it. A new component needs an entry here before a template can name it.
void RegisterCastleViewComponents(Engine::ComponentRegistry& registry) {
    registry.Add<RoomView>("RoomView");
    registry.Add<ThroneRoomComponent>("ThroneRoomComponent");
    registry.Add<BarracksRoomComponent>("BarracksRoomComponent");
    registry.Add<ResourceRoomComponent>("ResourceRoomComponent");
    // This function makes its own entries in the same registry.
    RegisterResourceBriefComponents(registry);
    registry.Add<RoomBox>("RoomBox");
    registry.Add<RoomProp>("RoomProp");
    // The layout editor's shade template must carry this component, or RentShade logs an error and
    // no shades appear.
    registry.Add<RoomIndicatorView>("RoomIndicatorView");
    registry.Add<RoomUpdateParticle>("RoomUpdateParticle");
    registry.Add<UnderConstructionView>("UnderConstructionView");
    registry.Add<CastleBuilder>("CastleBuilder");
    registry.Add<CastleBgAnimator>("CastleBgAnimator");
    registry.Add<ScrollingStrip>("ScrollingStrip");
    registry.Add<MineRoomController>("MineRoomController");
    registry.Add<GoldProductionLevel1Controller>("GoldProductionLevel1Controller");
    registry.Add<ShowMoneyHeap>("ShowMoneyHeap");
    registry.Add<WheelRotation>("WheelRotation");
    registry.Add<RoomElevatorAnimation>("RoomElevatorAnimation");
    registry.Add<LightFlick>("LightFlick");
    registry.Add<PropAnimator>("PropAnimator");
    // The engine's parts that the castle's templates use.
    registry.Add<Engine::ParticleSystem>("ParticleSystem");
    // CastleBgAnimator looks for this component on its own object and does nothing without it.
    registry.Add<Engine::SkeletonAnimation>("SkeletonAnimation");
    registry.Add<Engine::BoxCollider>("BoxCollider");
}

}  // namespace Vorn
