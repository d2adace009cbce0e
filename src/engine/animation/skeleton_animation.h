#pragma once
/// Components that show a skeleton: `SkeletonAnimation` on an object of the world, `InterfaceSkeleton` inside an
/// interface canvas. Both advance their tracks each update and add their parts to the frame's quads when asked.

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/animation/skeleton.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {

class SkeletonAnimation : public Component {
public:
    /// A template sets timeScale, unscaledTime, layer, sortingLayer, outlineWidth and outlineColour; the figure's
    /// data comes from the code that builds it.
    void Bind(Fields& fields) override;

    /// Builds the figure from its data. Given the same data with `keepState`, the skin, pose and tracks stay.
    void Initialise(std::shared_ptr<const SkeletonData> data, bool keepState = false);
    bool IsInitialised() const { return _skeleton != nullptr; }

    Engine::Skeleton& Skeleton() const;
    Engine::SkeletonTracks& Tracks() const;

    /// Moves the tracks by `seconds`, poses the skeleton and updates its world transform; the update does this.
    void Advance(float seconds);
    /// Appends the figure's quads, placed by the object's transform.
    virtual void AppendQuads(std::vector<Quad>& quads) const;

    float timeScale = 1;
    /// Real seconds instead of game seconds, for figures that move while the game is paused.
    bool unscaledTime = false;
    SkeletonLook look;

protected:
    void OnUpdate() override;

private:
    std::unique_ptr<Engine::Skeleton> _skeleton;
    std::unique_ptr<Engine::SkeletonTracks> _tracks;
};

/// The interface's variant: the skeleton's units are scaled to the canvas's pixels by its data's pixels per unit.
/// The interface gives it, each frame, the matrix from its rectangle's centre to the canvas's pixels.
class InterfaceSkeleton : public SkeletonAnimation {
public:
    void AppendQuads(std::vector<Quad>& quads) const override;

    glm::mat4 canvasMatrix{1.0f};
};

}  // namespace Vorn::Engine
