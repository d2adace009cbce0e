#include "castle/view/under_construction_view.h"

#include <string>

#include "app/localization.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/grid_index.h"
#include "castle/view/room_box.h"
#include "castle/view/world_art.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace Vorn {

namespace {

// The time sits a little below the sign's middle.
constexpr float TextDrop = 0.32f;
// What the time's bar leaves free on either side of the narrowest room.
constexpr float TimerMargin = 0.1f;

// Shrinks the time's bar evenly when its room is narrower than it, so that it never reaches past the room's walls.
void FitTimerInto(Engine::GameObject& timer, float roomWidth) {
    const auto* rect = timer.GetComponent<Engine::RectTransform>();
    const glm::vec3 scale = timer.Transform().LocalScale();
    const float wide = rect ? rect->SizeDelta().x * scale.x : 0.0f;
    const float room = roomWidth - 2.0f * TimerMargin;
    if (wide <= room || wide <= 0.0f) return;
    timer.Transform().SetLocalScale(scale * (room / wide));
}

}  // namespace

void UnderConstructionView::Bind(Engine::Fields& fields) {
    fields.Link("sign", sign);
    fields.Link("animation", animation);
    fields.Value("skeleton", skeleton);
    fields.Link("timer", timer);
    fields.Link("text", text);
}

void UnderConstructionView::OnStart() {
    const float width = float(static_cast<int>(Size)) * Constants::GridElementWidth;
    const float height = sign->size.y;
    sign->size.x = width;
    // The sign stands on its lower edge: its middle is at half its height.
    sign->Transform().SetLocalPosition({width / 2.0f, 0.0f, 0.1f});
    animation->Transform().SetLocalPosition({width / 2.0f, Constants::GridElementHeight / 2.0f, 0.2f});
    timer->Transform().SetLocalPosition({width / 2.0f, height / 2.0f - TextDrop, 0.0f});
    FitTimerInto(*timer, width);
    if (!skeleton.empty() && !animation->IsInitialised()) {
        if (auto figure = _art->Skeleton(skeleton)) animation->Initialise(std::move(figure));
    }
    if (animation->IsInitialised() && !animation->Skeleton().Data().animations.empty()) {
        StartRoutine(PlayAnimations());
    }
    if (_soundSettings) {
        const std::string& clip = _soundSettings->Clip("homescene_buildroom");
        if (!clip.empty()) AudioClipExtension::PlaySound(clip);
    }
}

void UnderConstructionView::UpdateBuildingProgress(std::int64_t remainingSeconds, float) {
    text->SetPlainText(_timeLocalization->Get(remainingSeconds));
}

// One animation after another, never the same twice in a row unless there is only one.
Engine::Routine UnderConstructionView::PlayAnimations() {
    const auto& animations = animation->Skeleton().Data().animations;
    int last = -1;
    for (;;) {
        if (_quit || !animation) co_return;
        std::uniform_int_distribution<int> pick(0, int(animations.size()) - 1);
        int next = pick(_random);
        while (animations.size() > 1 && next == last) next = pick(_random);
        last = next;
        animation->Tracks().SetAnimation(0, animations[std::size_t(next)].name, false);
        co_await Engine::Seconds(animations[std::size_t(next)].duration);
    }
}

}  // namespace Vorn
