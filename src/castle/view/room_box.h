#pragma once
/// The shell of a room on screen: a box of textured quads open to the front, as wide as the room and as high as a
/// floor. The back wall shows the room's own wall picture, the floor its boards, and the side walls and ceiling take
/// the wall in shade, so the room reads as a lit space going back into the castle. Its origin is the room's
/// lower-left front corner, where the room view stands. The furniture stands inside it as RoomProps.

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/inject/inject.h"
#include "engine/render/world_view.h"

namespace Vorn::Engine {
class Texture;
struct Sprite;
/// The tiling pictures that the room template in `file` draws with: each box's wall, floor and trim and each strip's
/// picture, read from the file without building the room, each once, in the order its build asks for them. A file
/// that cannot be read names none; its build says what is wrong with it.
std::vector<std::string> RoomTilesIn(const std::filesystem::path& file);

}  // namespace Vorn::Engine

namespace Vorn {

class WorldArt;

class RoomBox : public Engine::WorldDrawable {
public:
    /// Height of the floor boards above the cell's bottom: where dwellers stand.
    static constexpr float FloorTop = 0.2f;
    /// How far back the back wall stands: the walkway, the working places and the furniture fit in front of it.
    static constexpr float Depth = 2.9f;
    /// Side walls stand a little inside the room, so a neighbour's wall or the shell's never shares their plane;
    /// whatever the room holds stays between them.
    static constexpr float SideInset = 0.04f;
    /// The doorway through each side wall, where the walkway passes from room to room: from this depth to that, and
    /// up to this height above the cell's bottom. A dweller walking through is never hidden by the wall.
    static constexpr float DoorFront = 0.8f;
    static constexpr float DoorBack = 2.0f;
    static constexpr float DoorTop = 2.9f;

    void Bind(Engine::Fields& fields) override;
    void AppendQuads(std::vector<Engine::Quad>& quads) const override;

    /// The room's width in cells.
    int width = 1;
    static constexpr const char* DefaultFloor = "texture_floor_planks";
    static constexpr const char* DefaultTrim = "texture_castle_stone";

    std::string wall;
    std::string floor = DefaultFloor;
    std::string trim = DefaultTrim;
    /// The ceiling's shadow down the back wall, and how far down it reaches.
    std::string shade = "fx_room_shade";
    float shadeHeight = 1.6f;
    /// The light down the whole back wall: lighter above, a bright edge under the ceiling and the shadow where the
    /// wall meets the floor.
    std::string wallLight = "fx_room_wall";
    /// What the room's light does to its wall: a warm tint for most rooms.
    glm::vec4 light{1.0f, 0.94f, 0.82f, 1.0f};

private:
    void OnCreate() override;
    /// A side wall at `x` with its doorway, in the room's light at `tint`.
    void AppendSideWall(std::vector<Engine::Quad>& quads, float x, glm::vec4 tint) const;
    /// A see-through picture stretched over the back wall's width, from `bottom` up `height`, just in front of it.
    void AppendOverWall(std::vector<Engine::Quad>& quads, const Engine::Sprite& sprite, float bottom, float height,
                        float inFront) const;

    const Engine::Texture* _wall = nullptr;
    const Engine::Texture* _floor = nullptr;
    const Engine::Texture* _trim = nullptr;
    const Engine::Sprite* _shade = nullptr;
    const Engine::Sprite* _wallLight = nullptr;
    Engine::Inject<WorldArt> _art;
};

/// A piece of furniture in a room: a picture standing on its lower edge, centred on its object, at the object's
/// depth in the room.
class RoomProp : public Engine::WorldDrawable {
public:
    void Bind(Engine::Fields& fields) override;
    void AppendQuads(std::vector<Engine::Quad>& quads) const override;

    std::string sprite;
    /// World units; a height of 0 keeps the picture's proportions.
    glm::vec2 size{1.0f, 0.0f};
    glm::vec4 colour{1.0f};
    /// Mirrors the picture, for a pair of props facing each other.
    bool flip = false;
    /// The point of the picture at the object's origin: the middle of its lower edge, or its centre for what turns.
    glm::vec2 pivot{0.5f, 0.0f};

private:
    void OnCreate() override;

    const Engine::Sprite* _sprite = nullptr;
    Engine::Inject<WorldArt> _art;
};

/// The tiling pictures that the room template in `file` draws with: each box's wall, floor and trim and each strip's
/// picture, read from the file without building the room, each once, in the order its build asks for them. A file
/// that cannot be read names none; its build says what is wrong with it.
std::vector<std::string> RoomTilesIn(const std::filesystem::path& file);

}  // namespace Vorn
