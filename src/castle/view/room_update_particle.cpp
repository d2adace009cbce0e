/*
 * Gives the light, star and ring effects their pictures on creation, and later stretches them by a
 * fixed table with one row per room width. The links and sprite names come from Bind, so they must
 * be filled before OnCreate runs.
 */
#include "castle/view/room_update_particle.h"

#include <glm/vec3.hpp>

#include "castle/view/world_art.h"
#include "engine/animation/particles.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vorn {

namespace {

struct EffectScale {
    RoomSize size;
    glm::vec3 lightAndStar;
    glm::vec3 ring;
};

// Light and star change in height alone and the ring in width alone: from Size1 to Size9 the first
// goes from 0.5 to 2.4, the second from 2.2 to 24.
constexpr EffectScale Scales[] = {
    {RoomSize::Size1, {1.0f, 0.5f, 1.0f}, {2.2f, 10.0f, 1.0f}},
    {RoomSize::Size3, {1.0f, 1.0f, 1.0f}, {7.5f, 10.0f, 1.0f}},
    {RoomSize::Size6, {1.0f, 1.5f, 1.0f}, {15.0f, 10.0f, 1.0f}},
    {RoomSize::Size9, {1.0f, 2.4f, 1.0f}, {24.0f, 10.0f, 1.0f}},
};

}  // namespace

void RoomUpdateParticle::Bind(Engine::Fields& fields) {
    fields.Link("light", light);
    fields.Link("star", star);
    fields.Link("ring", ring);
    fields.Sprite("lightSprite", lightSprite);
    fields.Sprite("starSprite", starSprite);
    fields.Sprite("ringSprite", ringSprite);
}

void RoomUpdateParticle::OnCreate() {
    const std::pair<Engine::GameObject*, const std::string*> effects[] = {
        {light.Get(), &lightSprite}, {star.Get(), &starSprite}, {ring.Get(), &ringSprite}};
    for (const auto& [effect, sprite] : effects) {
        // An effect without a link, a sprite name or a found picture keeps the region its emitters
        // already have.
        if (!effect || sprite->empty()) continue;
        const Engine::Sprite* picture = _art->Sprite(*sprite);
        if (!picture) continue;
        // One effect may hold several particle systems, and all those found get the same picture.
        for (auto* system : effect->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            system->emitter.settings.region = picture->region;
        }
    }
}

void RoomUpdateParticle::SetSize(RoomSize size) {
    for (const EffectScale& scale : Scales) {
        if (scale.size != size) continue;
        light->Transform().SetLocalScale(scale.lightAndStar);
        star->Transform().SetLocalScale(scale.lightAndStar);
        ring->Transform().SetLocalScale(scale.ring);
        return;
    }
}

}  // namespace Vorn
