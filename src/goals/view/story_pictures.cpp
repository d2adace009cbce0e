/*
 * Turns the curves of an animator controller into writes on child objects, and draws a particle
 * emitter as quads of the canvas. At creation StoryAnimator asks Setter for a function for each
 * curve, applies the curve's first key, binds the function and then hands the controller to the
 * base animator. StoryFireLight restarts its emitter whenever it is enabled, advances it in
 * OnUpdate and appends its particles to the shared quad list in Draw. The sprite region is looked
 * up on the first Draw and kept from then on.
 */
#include "goals/view/story_pictures.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"

namespace Vorn {

void StoryAnimator::OnCreate() {
    Engine::Animator::OnCreate();
    StoryAnimation* animation = _animation.Get();
    // With no controller nothing is bound, and the pictures stay as the template left them.
    if (!animation || !animation->controller) {
        Engine::Log::Error("The story on {} has no animation to play", Object().Name());
        return;
    }
    // Every picture waits where its own part begins, so that a part shown before its state is entered never
    // flashes up as its template left it.
    for (const Engine::AnimatorState& state : animation->controller->states) {
        if (!state.clip) continue;
        // A property used by several states is written once for each, so the last state visited
        // decides the value it waits at.
        for (const auto& [property, keys] : state.clip->curves) {
            auto setter = Setter(property);
            if (!setter) continue;
            // A curve without keys is still bound but writes nothing now, since front() needs at
            // least one key. The write has to come before the move below, which empties the
            // setter.
            if (!keys.empty()) setter(keys.front().value);
            Engine::Animator::Bind(property, std::move(setter));
        }
    }
    SetController(animation->controller);
}

// Splits the property at its last dot, so "StoryTwo/Bg2.alpha" gives the path "StoryTwo/Bg2" and
// the channel "alpha", and a dot inside a child's name stays part of the path. A property without
// a dot takes the same error path as an unknown child. The caller must test the result, because an
// empty function cannot be called.
std::function<void(float)> StoryAnimator::Setter(const std::string& property) {
    const auto dot = property.rfind('.');
    Engine::GameObject* target = dot == std::string::npos ? nullptr : Object().Find(property.substr(0, dot));
    if (!target) {
        Engine::Log::Error("The story's curve {} names no picture under {}", property, Object().Name());
        return {};
    }
    const std::string channel = property.substr(dot + 1);
    // The setters outlive this call, so they hold a reference that is tested at each write instead
    // of the bare pointer.
    Engine::Ref<Engine::GameObject> moved(*target);
    if (channel == "alpha") {
        auto* group = target->GetComponent<Engine::CanvasGroup>();
        // The template need not carry a canvas group: the first alpha curve for a child adds it.
        if (!group) group = &target->AddComponent<Engine::CanvasGroup>();
        Engine::Ref<Engine::CanvasGroup> faded(*group);
        return [faded](float alpha) {
            if (faded) faded->SetAlpha(alpha);
        };
    }
    if (channel == "x" || channel == "y") {
        const bool x = channel == "x";
        return [moved, x](float value) {
            auto* rect = moved ? moved->GetComponent<Engine::RectTransform>() : nullptr;
            if (!rect) return;
            // Only one axis is replaced, so separate x and y curves can drive the same child: at
            // (10, 20) a y value of 50 gives (10, 50).
            glm::vec2 position = rect->AnchoredPosition();
            (x ? position.x : position.y) = value;
            rect->SetAnchoredPosition(position);
        };
    }
    if (channel == "scale") {
        return [moved](float value) {
            if (!moved) return;
            moved->Transform().SetLocalScale({value, value, 1.0f});
            // The scale is written to the transform and not through the rectangle, so the
            // rectangle has to be told that it changed.
            if (auto* rect = moved->GetComponent<Engine::RectTransform>()) rect->MarkDirty();
        };
    }
    Engine::Log::Error("The story's curve {} drives nothing: a channel is alpha, x, y or scale", property);
    return {};
}

void StoryFireLight::Bind(Engine::Fields& fields) {
    Engine::Graphic::Bind(fields);
    Engine::ParticleSettings& s = emitter.settings;
    fields.Sprite("sprite", sprite);
    fields.Value("rate", s.rate);
    Engine::BindParticleShape(fields, s);
    // The setting lives in this component's own emitter, so the captured reference is good for as
    // long as the component is. The cast keeps the low 32 bits, so -1 becomes 4294967295.
    fields.Add("seed", [&s](const Engine::FieldInput& in) { s.seed = std::uint32_t(in.Integer()); });
    // Embers move with the picture they rise from, and never take a tap meant for the button.
    s.space = Engine::SimulationSpace::Local;
    _raycastTarget = false;
}

// Shown again, the fire starts afresh rather than with the embers it had when it was put away.
void StoryFireLight::OnEnable() {
    Engine::Graphic::OnEnable();
    emitter.Clear();
    emitter.Play();
}

void StoryFireLight::OnUpdate() { emitter.Update(Time().delta, Transform().LocalToWorld()); }

void StoryFireLight::Draw(Engine::DrawContext& context) {
    // The sprite library is reached through the draw context, hence the lookup here. An unknown
    // sprite falls back to the white region, and changing the name after the first draw has no
    // effect.
    if (!regionFound) {
        const Engine::Sprite* look = context.ui.Sprites().Find(sprite);
        emitter.settings.region = look ? look->region : context.ui.Sprites().White();
        regionFound = true;
    }
    // The list may already hold quads of other graphics, which must not be tinted again. With 40
    // quads before and 12 embers added, the loop touches 40 to 51.
    const std::size_t first = context.quads.size();
    emitter.AppendQuads(Transform().LocalToWorld(), context.quads);
    for (std::size_t i = first; i < context.quads.size(); ++i) {
        Engine::Quad& quad = context.quads[i];
        // Tint and fade multiply what the emitter produced: an ember at alpha 0.5, a component
        // colour at 0.8 and a context at 0.5 give 0.2.
        quad.colour *= _colour;
        quad.colour.a *= context.alpha;
        quad.layer = context.layer;
        quad.sortingLayer = context.sortingLayer;
        context.Cut(quad);
    }
}

}  // namespace Vorn
