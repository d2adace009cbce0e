/*
 * Makes one selection frame, one highlight frame and one upgrade effect at start-up, all inactive,
 * and reuses them for whichever room is passed in. Showing one hides it, fits it to the room's
 * size, places it from the room's position and switches it on again. Initialize must have run
 * before any show or hide call, since these use the made objects unchecked.
 */
#include "castle/view/home_scene_indicator_manager.h"

#include <stdexcept>

#include "app/settings.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_update_particle.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "kit/room_view.h"

namespace Vorn {

namespace {

// Ties a room size to the effect's offset from the room's position. A size without an entry gets
// no effect.
struct ParticleOffset {
    RoomSize size;
    glm::vec3 offset;
};

// Half the room's width across, a little up, and behind the room's front, so the burst fills the room.
constexpr ParticleOffset ParticleOffsets[] = {
    {RoomSize::Size1, {1.0f, 0.5f, 3.0f}},
    {RoomSize::Size3, {3.0f, 0.5f, 3.0f}},
    {RoomSize::Size6, {6.0f, 0.5f, 3.0f}},
    {RoomSize::Size9, {9.0f, 0.5f, 3.0f}},
};

}  // namespace

Engine::GameObject& HomeSceneIndicatorManager::Make(const char* view) {
    const auto found = _assets->views.find(view);
    if (found == _assets->views.end()) throw std::runtime_error(std::string("no template for the view ") + view);
    // Components made during Instantiate take their injected services from this container, so the
    // scope must be open before the call.
    Engine::InjectionScope scope(*_container);
    Engine::GameObject& made = _templates->Instantiate(found->second, *_root);
    made.SetActive(false);
    return made;
}

// Make puts each object under _root, so SetRoot has to come first. A view without a template
// throws here, at start-up, rather than at the first showing.
void HomeSceneIndicatorManager::Initialize() {
    _selected = Engine::Ref<RoomIndicatorView>(Make("RoomSelectedView").GetComponent<RoomIndicatorView>());
    _highlight = Engine::Ref<RoomIndicatorView>(Make("RoomHighlightView").GetComponent<RoomIndicatorView>());
    _particle = Engine::Ref<RoomUpdateParticle>(Make("RoomUpdateParticle").GetComponent<RoomUpdateParticle>());
}

void HomeSceneIndicatorManager::ShowFrame(RoomIndicatorView& frame, RoomView* view, float offsetZ) {
    // Hiding first makes a null view simply leave the frame off, and keeps the frame from being
    // seen with a new size at the old place. The position is taken once: a room that moves later
    // needs another call.
    frame.Object().SetActive(false);
    if (!view) return;
    frame.SetSize(view->Size());
    frame.Transform().SetPosition(view->Transform().Position() + glm::vec3(0.0f, 0.0f, offsetZ));
    frame.Object().SetActive(true);
}

void HomeSceneIndicatorManager::ShowRoomSelected(RoomView* view) {
    ShowFrame(*_selected, view, ROOM_SELECTED_OFFSET_Z);
}

void HomeSceneIndicatorManager::HideRoomSelection() { _selected->Object().SetActive(false); }

void HomeSceneIndicatorManager::ShowRoomHighlight(RoomView* view) {
    ShowFrame(*_highlight, view, ROOM_HIGHLIGHT_OFFSET_Z);
}

void HomeSceneIndicatorManager::HideRoomHighlight() { _highlight->Object().SetActive(false); }

void HomeSceneIndicatorManager::ShowRoomUpdateParticle(RoomView* view) {
    _particle->Object().SetActive(false);
    if (!view) return;
    const RoomSize size = view->Size();
    _particle->SetSize(size);
    // A Size3 room at (6, 0, 0) puts the effect at (9, 0.5, 3). If no entry matches, the loop ends
    // with the effect still hidden.
    for (const ParticleOffset& entry : ParticleOffsets) {
        if (entry.size != size) continue;
        _particle->Transform().SetPosition(view->Transform().Position() + entry.offset);
        _particle->Object().SetActive(true);
        return;
    }
}

void HomeSceneIndicatorManager::HideRoomUpdateParticle() { _particle->Object().SetActive(false); }

}  // namespace Vorn
