#pragma once
/// What a world's cameras show: the quads of the objects in its scenes, gathered each drawn frame, and the camera the
/// active scene is seen through. A presenter asks for both; the interface's canvases add their own quads after these.
///
/// Gathered, in tree order, from active objects: every enabled `WorldDrawable`, `SkeletonAnimation` (not the
/// interface's variant) and `ParticleSystem`. A subtree under a canvas belongs to the interface and is left out.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/camera.h"
#include "engine/render/quad.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {

class World;

/// A component that adds quads of its own to the world's picture.
class WorldDrawable : public Component {
public:
    virtual void AppendQuads(std::vector<Quad>& quads) const = 0;
};

/// A drawable whose pictures can slide inside their quads, as running water or a shimmer of heat does. The offset of
/// a material slot is in repeats of its picture and shifts the texture coordinates of everything that slot draws.
class TextureScrollTarget {
public:
    virtual ~TextureScrollTarget() = default;
    virtual void SetTextureOffset(int materialSlot, glm::vec2 offset) = 0;
};

/// The point of view of a scene; the first active one of the active scene is the world's.
class WorldCamera : public Component {
public:
    virtual const Camera& View() const = 0;
};

void AppendWorldQuads(const World& world, std::vector<Quad>& quads);
/// Null while no scene has an active camera.
const Camera* FindWorldCamera(const World& world);
/// Both in one walk of the world, as a frame draws it: the world's camera with the world's quads added, or null with
/// none added.
const Camera* AppendWorldView(const World& world, std::vector<Quad>& quads);

}  // namespace Vorn::Engine
