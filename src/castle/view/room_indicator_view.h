#pragma once
/// A flat frame laid over a room, sized to its width: the selection, the highlight under a carried dweller, a free
/// build position, a shade in the layout editor, a production room's collect marker. With a box collider on its
/// object it can be touched. The frame's picture is sliced: its corners keep their size however wide the room.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/inject/inject.h"
#include "engine/render/world_view.h"
#include "records/enums.h"

namespace Vorn::Engine {
struct Sprite;
}

namespace Vorn {

class WorldArt;

class RoomIndicatorView : public Engine::WorldDrawable {
public:
    void Bind(Engine::Fields& fields) override;
    /// Covers the room from its lower-left corner: 2 units a cell wide, 4 high.
    void SetSize(RoomSize size);
    glm::vec2 FrameSize() const { return _size; }
    void AppendQuads(std::vector<Engine::Quad>& quads) const override;

    std::string sprite;
    glm::vec4 colour{1.0f};
    /// World units per unit of the picture's slice margins.
    float unitsPerPixel = 0.01f;
    /// Whether the middle of the picture is drawn too, or only its rim.
    bool fill = true;
    int sortingLayer = 0;

private:
    void OnCreate() override;

    glm::vec2 _size{2.0f, 4.0f};
    const Engine::Sprite* _sprite = nullptr;
    Engine::Inject<WorldArt> _art;
};

}  // namespace Vorn
