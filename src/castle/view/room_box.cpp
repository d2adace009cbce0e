/*
 * Turns a room's template fields into textured quads, and lists the tiling pictures a template
 * will need without building it. `OnCreate` looks the pictures up by name, and `AppendQuads` then
 * lays the quads out from the object's current transform. x runs across the room, y up and z back
 * into it, so a smaller z is nearer the front. The tile list repeats the lookup order and default
 * names of the box, so a change to one has to be made in the other.
 */
#include "castle/view/room_box.h"

#include <algorithm>

#include <glm/ext/matrix_transform.hpp>

#include "castle/rules/grid_index.h"
#include "castle/view/world_art.h"
#include "engine/core/xml.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "engine/ui/sprite_library.h"

namespace Vorn {

namespace {

constexpr float Height = Constants::GridElementHeight;
constexpr float BeamHeight = 0.22f;
constexpr float PostWidth = 0.12f;

// The turn applies about `at`, in the axes of `placed`. 90 degrees about x sends a quad's height
// back into the room, which makes a floor; -90 about y sends its width back, which makes a side
// wall.
glm::mat4 Turned(glm::mat4 placed, glm::vec3 at, float degrees, glm::vec3 axis) {
    return glm::rotate(glm::translate(placed, at), glm::radians(degrees), axis);
}

Engine::Quad Face(const glm::mat4& world, glm::vec2 size, const Engine::Texture* texture, glm::vec2 uv0, glm::vec2 uv1,
                  glm::vec4 colour) {
    Engine::Quad quad;
    quad.world = world;
    quad.size = size;
    // The pivot is the lower-left corner, so the matrices passed in place that corner and not the
    // middle.
    quad.pivot = {0.0f, 0.0f};
    // Pictures count v down from their top edge: the quad's top takes uv0's v.
    quad.region = {texture, uv0, uv1};
    quad.colour = colour;
    quad.opaque = true;
    return quad;
}

}  // namespace

void RoomBox::Bind(Engine::Fields& fields) {
    fields.Value("width", width);
    fields.Sprite("wall", wall);
    fields.Sprite("floor", floor);
    fields.Sprite("trim", trim);
    fields.Colour("light", light);
    fields.Sprite("shade", shade);
    fields.Value("shadeHeight", shadeHeight);
    fields.Sprite("wallLight", wallLight);
}

void RoomBox::OnCreate() {
    _wall = _art->Tiled(wall);
    _floor = _art->Tiled(floor);
    _trim = _art->Tiled(trim);
    // An empty name leaves the pointer null, and `AppendQuads` then leaves that layer out.
    if (!shade.empty()) _shade = _art->Sprite(shade);
    if (!wallLight.empty()) _wallLight = _art->Sprite(wallLight);
}

// One repeat of a wall picture covers a cell: 2 units across and 2 up.
void RoomBox::AppendQuads(std::vector<Engine::Quad>& quads) const {
    const glm::mat4& placed = Transform().LocalToWorld();
    const float w = float(width) * Constants::GridElementWidth;
    const float wallHeight = Height - FloorTop;
    const float u = w / Constants::GridElementWidth;
    // Divided by the cell's width and not its height, so the picture keeps its proportions. A wall
    // 3 units high with cells 2 wide shows 1.5 repeats.
    const float v = wallHeight / Constants::GridElementWidth;
    const float dv = Depth / Constants::GridElementWidth;
    // The sides and ceiling are darker shares of the room's light: the default light's green of
    // 0.94 becomes about 0.68 on a side wall. The boards and the front frame have fixed colours
    // and do not follow `light`.
    const glm::vec4 side = light * glm::vec4(0.72f, 0.72f, 0.72f, 1.0f);
    const glm::vec4 ceiling = light * glm::vec4(0.42f, 0.4f, 0.4f, 1.0f);
    const glm::vec4 boards{0.95f, 0.9f, 0.85f, 1.0f};
    const glm::vec4 dark{0.55f, 0.5f, 0.5f, 1.0f};

    // The back wall.
    quads.push_back(
        Face(glm::translate(placed, {0.0f, FloorTop, Depth}), {w, wallHeight}, _wall, {0.0f, -v}, {u, 0.0f}, light));
    // The ceiling's shadow, just in front of the wall it darkens, and the wall's light over both.
    if (_shade) AppendOverWall(quads, *_shade, Height - shadeHeight, shadeHeight, 0.01f);
    // 0.012 against the shadow's 0.01 puts the light a little nearer the viewer, so the two layers
    // and the wall do not share a plane.
    if (_wallLight) AppendOverWall(quads, *_wallLight, FloorTop, wallHeight, 0.012f);
    // The floor, lying from the front edge back to the wall; its boards run across.
    quads.push_back(Face(Turned(placed, {0.0f, FloorTop, 0.0f}, 90.0f, {1, 0, 0}), {w, Depth}, _floor, {0.0f, 0.0f},
                         {u, dv * 4.0f}, boards));
    // The ceiling, the underside of the floor above.
    quads.push_back(Face(Turned(placed, {0.0f, Height, 0.0f}, 90.0f, {1, 0, 0}), {w, Depth}, _trim, {0.0f, 0.0f},
                         {u, dv}, ceiling));
    AppendSideWall(quads, SideInset, side);
    // With a room 2 units wide the side walls stand at 0.04 and 1.96.
    AppendSideWall(quads, w - SideInset, side);
    // The front frame: the floor's edge, the beam under the floor above and the posts between rooms.
    quads.push_back(
        Face(glm::translate(placed, {0.0f, 0.0f, -0.01f}), {w, FloorTop}, _floor, {0.0f, 0.0f}, {u, 0.5f}, dark));
    quads.push_back(Face(glm::translate(placed, {0.0f, Height - BeamHeight, -0.01f}), {w, BeamHeight}, _trim,
                         {0.0f, 0.0f}, {u, BeamHeight / 2.0f}, dark));
    // The posts stay inside the room's own width: in a room 2 units wide they start at 0 and at
    // 1.88. Where two rooms meet, their posts stand side by side.
    for (const float x : {0.0f, w - PostWidth}) {
        quads.push_back(Face(glm::translate(placed, {x, 0.0f, -0.01f}), {PostWidth, Height}, _trim, {0.0f, 0.0f},
                             {PostWidth / 2.0f, 2.0f}, dark));
    }
}

void RoomBox::AppendOverWall(std::vector<Engine::Quad>& quads, const Engine::Sprite& sprite, float bottom, float height,
                             float inFront) const {
    const float w = float(width) * Constants::GridElementWidth;
    // Depth grows towards the back, so subtracting `inFront` brings the picture forward: 2.9 less
    // 0.01 gives 2.89.
    Engine::Quad quad = Face(glm::translate(Transform().LocalToWorld(), {0.0f, bottom, Depth - inFront}), {w, height},
                             nullptr, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec4(1.0f));
    quad.region = sprite.region;
    // `Face` marks its quads opaque; this one has to blend with the wall behind it.
    quad.opaque = false;
    quads.push_back(quad);
}

// From the front back to the wall, in three pieces round the doorway: before it, behind it and above it. One repeat
// of the picture covers 2 units, as on the back wall.
void RoomBox::AppendSideWall(std::vector<Engine::Quad>& quads, float x, glm::vec4 tint) const {
    // After the turn, local x measures depth into the room and local y the height above the
    // boards, so the pieces below are given as front, back and bottom.
    const glm::mat4 wall = Turned(Transform().LocalToWorld(), {x, FloorTop, 0.0f}, -90.0f, {0, 1, 0});
    const float top = Height - FloorTop;
    // The picture's coordinates come from the piece's place on the whole wall, not from the piece
    // itself, so the pattern runs on unbroken round the doorway. The piece behind the door starts
    // at 2.0 / 2 = 1 repeat when a cell is 2 wide.
    const auto piece = [&](float front, float back, float bottom) {
        quads.push_back(Face(glm::translate(wall, {front, bottom, 0.0f}), {back - front, top - bottom}, _wall,
                             {front / Constants::GridElementWidth, -top / Constants::GridElementWidth},
                             {back / Constants::GridElementWidth, -bottom / Constants::GridElementWidth}, tint));
    };
    piece(0.0f, DoorFront, 0.0f);
    piece(DoorBack, Depth, 0.0f);
    // `DoorTop` is measured from the cell's bottom but the wall starts at the boards, so the
    // lintel begins at 2.9 - 0.2 = 2.7.
    piece(DoorFront, DoorBack, DoorTop - FloorTop);
}

void RoomProp::Bind(Engine::Fields& fields) {
    fields.Sprite("sprite", sprite);
    fields.Value("size", size);
    fields.Colour("colour", colour);
    fields.Value("flip", flip);
    fields.Value("pivot", pivot);
}

void RoomProp::OnCreate() { _sprite = _art->Sprite(sprite); }

void RoomProp::AppendQuads(std::vector<Engine::Quad>& quads) const {
    if (!_sprite) return;
    Engine::Quad quad;
    quad.world = Transform().LocalToWorld();
    const glm::vec2 art = _sprite->size;
    // A height above 0 is taken as given. Otherwise it follows the picture: width 1 with art of
    // 200 by 100 gives a height of 0.5. Art without a width keeps the given height, which avoids
    // dividing by zero.
    quad.size = {size.x, size.y > 0.0f || art.x <= 0.0f ? size.y : size.x * art.y / art.x};
    quad.pivot = pivot;
    quad.region = _sprite->region;
    // Swapping the u ends mirrors the picture within its own region; the quad and its pivot stay
    // where they are.
    if (flip) std::swap(quad.region.uvMin.x, quad.region.uvMax.x);
    quad.colour = colour;
    quads.push_back(quad);
}

namespace {

// Keeps the first mention of a name, so the list stays in order of first use. Empty names, such as
// a box without a wall, are dropped.
void AddTile(std::vector<std::string>& tiles, const std::string& name) {
    if (!name.empty() && std::find(tiles.begin(), tiles.end(), name) == tiles.end()) tiles.push_back(name);
}

// The components are created in the order they are written, parents before their children.
void AddTilesOf(const Engine::XmlElement& element, std::vector<std::string>& tiles) {
    for (const Engine::XmlElement& child : element.children) {
        if (child.name == "component") {
            const std::string* type = child.Attribute("type");
            // A field the template leaves out takes the fallback; one written as empty stays empty
            // and is then dropped by `AddTile`.
            const auto value = [&child](std::string_view field, const char* fallback) {
                const std::string* written = child.Attribute(field);
                return written ? *written : std::string(fallback);
            };
            if (type && *type == "RoomBox") {
                AddTile(tiles, value("wall", ""));
                AddTile(tiles, value("floor", RoomBox::DefaultFloor));
                AddTile(tiles, value("trim", RoomBox::DefaultTrim));
            } else if (type && *type == "ScrollingStrip") {
                AddTile(tiles, value("picture", ""));
            }
        }
    }
    // A second pass, so that an object's own components come before those of its children even if
    // the file mixes them.
    for (const Engine::XmlElement& child : element.children) {
        if (child.name == "object") AddTilesOf(child, tiles);
    }
}

}  // namespace

std::vector<std::string> RoomTilesIn(const std::filesystem::path& file) {
    std::vector<std::string> tiles;
    try {
        // The whole file is parsed before any name is gathered, so a parse error cannot leave half
        // a list.
        AddTilesOf(Engine::LoadXml(file, file.filename().string()), tiles);
    } catch (const Engine::XmlError&) {
        return {};
    }
    return tiles;
}

}  // namespace Vorn
