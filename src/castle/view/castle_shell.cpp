/*
 * Reads the looks file into art, materials and pieces, loads the art as textures, and turns the
 * layout rules' placements into quads. Load checks the names, so the drawing code can look
 * materials up without checks. Each rebuild empties and refills one of three lists, castle, walls
 * or ground, and drawing only copies those lists out. The quads point at textures the shell owns,
 * so they must not be used after it is gone.
 */
#include "castle/view/castle_shell.h"

#include <array>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "castle/rules/grid_manager.h"
#include "engine/core/xml.h"
#include "engine/render/texture.h"

namespace Vorn {

namespace {

// NameOf uses the ShellPiece value as an index here, so the order must follow that enumeration.
// The looks file uses the same names.
constexpr std::array PieceNames{
    "BottomLeft",   "BottomRight",     "MiddleLeft",      "MiddleRight",     "TopLeft",   "TopRight",
    "TopMiddle",    "TopMiddlePatch0", "TopMiddlePatch1", "TopMiddlePatch2", "Window1",   "Window2",
    "Window3",      "TopWindow",       "TopFlag",         "TopTower",        "FrontFlag", "FrontWindow1",
    "FrontWindow2", "FrontWindow3",    "FootFlag",        "FootFlagSecond",
};
// Pieces that are not laid out on the frame but stand on their own.
constexpr std::array SceneryNames{"GroundLeft", "GroundRight", "Sky"};
// Load insists on each of these, and Material relies on that.
constexpr std::array MaterialNames{"wall", "passage", "underground", "undergroundBase"};

std::string_view NameOf(ShellPiece piece) { return PieceNames.at(static_cast<std::size_t>(piece)); }

// Reads N numbers parted by white space. A missing attribute gives the fallback, while too few
// numbers or a word among them throws with the file and line. For N = 2, "1 0.5" gives (1, 0.5);
// text after the Nth number is not looked at.
template <int N>
glm::vec<N, float> Numbers(const Engine::XmlElement& element, std::string_view attribute, glm::vec<N, float> fallback,
                           const std::string& file) {
    const std::string* text = element.Attribute(attribute);
    if (!text) return fallback;
    std::istringstream in(*text);
    // Keeps the point as decimal sign whatever the program's global locale is.
    in.imbue(std::locale::classic());
    glm::vec<N, float> value;
    for (int i = 0; i < N; ++i) in >> value[i];
    if (in.fail()) throw Engine::XmlError(file, element.line, fmt::format("{} wants {} numbers", attribute, N));
    return value;
}

std::string Text(const Engine::XmlElement& element, std::string_view attribute, const std::string& file) {
    const std::string* text = element.Attribute(attribute);
    if (!text) throw Engine::XmlError(file, element.line, fmt::format("<{}> needs {}", element.name, attribute));
    return *text;
}

// Only the exact text "true" counts; a missing attribute or any other spelling is false.
bool Flag(const Engine::XmlElement& element, std::string_view attribute) {
    const std::string* text = element.Attribute(attribute);
    return text && *text == "true";
}

template <typename Names>
bool Known(const Names& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A point is scaled first, then turned about the y axis, then moved, so the position itself is not
// scaled: with scale 2 and position (3, 0, 0), the point (1, 0, 0) lands on (5, 0, 0).
glm::mat4 Placed(glm::vec3 position, float yawDegrees = 0.0f, float scale = 1.0f) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position);
    if (yawDegrees != 0.0f) world = glm::rotate(world, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(world, glm::vec3(scale));
}

}  // namespace

CastleShellLooks CastleShellLooks::Load(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const Engine::XmlElement root = Engine::LoadXml(file, name);
    CastleShellLooks looks;
    for (const Engine::XmlElement& element : root.children) {
        if (element.name == "art") {
            looks.art[Text(element, "name", name)] = {Text(element, "file", name),
                                                      glm::ivec2(Numbers<2>(element, "pixels", {0, 0}, name)),
                                                      Flag(element, "repeat")};
        } else if (element.name == "material") {
            const std::string material = Text(element, "name", name);
            if (!Known(MaterialNames, material))
                throw Engine::XmlError(name, element.line, "unknown material " + material);
            const std::string* art = element.Attribute("art");
            looks.materials[material] = {art ? *art : "", Numbers<4>(element, "color", glm::vec4(1.0f), name)};
        } else if (element.name == "piece") {
            const std::string piece = Text(element, "name", name);
            if (!Known(PieceNames, piece) && !Known(SceneryNames, piece)) {
                throw Engine::XmlError(name, element.line, "unknown piece " + piece);
            }
            // Two elements with the same piece name add their sprites to one list, in file order.
            // A piece without children gets an empty list and so draws nothing.
            std::vector<ShellSprite>& sprites = looks.pieces[piece];
            for (const Engine::XmlElement& child : element.children) {
                const std::string* art = child.Attribute("art");
                sprites.push_back({art ? *art : "", Numbers<3>(child, "at", glm::vec3(0.0f), name),
                                   Numbers<2>(child, "size", glm::vec2(1.0f), name),
                                   Numbers<2>(child, "pivot", glm::vec2(0.0f), name),
                                   Numbers<2>(child, "uv", glm::vec2(1.0f), name),
                                   Numbers<4>(child, "color", glm::vec4(1.0f), name), Flag(child, "opaque")});
                // Checked while the file is still being read, so an art element must stand before
                // the pieces that use it. Materials are checked after the loop and may stand
                // anywhere.
                if (art && !looks.art.contains(*art)) throw Engine::XmlError(name, child.line, "unknown art " + *art);
            }
        } else {
            throw Engine::XmlError(name, element.line, "unknown element <" + element.name + ">");
        }
    }
    for (const char* material : MaterialNames) {
        if (!looks.materials.contains(material))
            throw Engine::XmlError(name, root.line, fmt::format("no material {}", material));
        // An empty art name is allowed and means plain colour.
        const std::string& art = looks.materials[material].art;
        if (!art.empty() && !looks.art.contains(art)) throw Engine::XmlError(name, root.line, "unknown art " + art);
    }
    return looks;
}

Engine::Quad WallQuad(const ShellWall& wall, const ShellMaterial& material, const Engine::Texture* texture) {
    Engine::Quad quad;
    quad.world = Placed(wall.position, wall.yawDegrees);
    quad.size = {wall.width, wall.height};
    quad.pivot = {0.0f, 0.0f};
    // A wall that starts at two cell widths and is one cell wide runs from u = 2 to u = 3, so its
    // picture has to repeat.
    const float u0 = wall.position.x / Constants::GridElementWidth;
    const float u1 = (wall.position.x + wall.width) / Constants::GridElementWidth;
    // Pictures count v down from their top edge; walls count it up from their bottom, so both are negated.
    quad.region = {texture, {u0, -wall.v1}, {u1, -wall.v0}};
    quad.colour = material.colour;
    quad.opaque = true;
    return quad;
}

CastleShell::CastleShell(CastleShellLooks shellLooks, const std::filesystem::path& artFolder)
    : looks(std::move(shellLooks)) {
    for (const auto& [name, art] : looks.art) {
        // Each named art is loaded once and shared by all quads that use it. The map keeps
        // ownership; the quads hold bare pointers.
        textures[name] = Engine::Texture::Load(artFolder / (art.file + ".svg"), art.pixels, {.repeat = art.repeat});
    }
}

// Defined here because deleting the textures needs the full Texture type.
CastleShell::~CastleShell() = default;

void CastleShell::Build(const GridManager& grid) {
    RebuildCastle(grid.GetGridWidth(), grid.GetGridHeight());
    RebuildWalls(grid);
    RebuildGround(grid.GetGridWidth());
}

void CastleShell::RebuildCastle(float gridWidth, float gridHeight) {
    castle.clear();
    const CastleFrame frame = LayOutCastleFrame(gridWidth, gridHeight);
    // Multiplied in front of a piece's own placement, this scales its position as well as its size
    // about the origin. At a scale of 2, a piece laid out at x = 4 would be drawn at x = 8 and
    // twice as large.
    const glm::mat4 drawn = Placed(glm::vec3(0.0f), 0.0f, ShellDrawScale);
    for (const ShellPlacement& placed : frame.pieces) {
        AddPiece(castle, NameOf(placed.piece), drawn * Placed(placed.position));
    }
    // The foot flags are placed without the draw scale, so their positions are taken as world
    // positions.
    for (const ShellPlacement& flag : frame.footFlags) AddPiece(castle, NameOf(flag.piece), Placed(flag.position));
}

void CastleShell::RebuildWalls(const GridManager& grid) {
    walls.clear();
    const ShellMaterial& front = Material("wall");
    // The side walls at the open ends of the rooms show only through the rooms' doorways, as a dim passage.
    const ShellMaterial& side = Material("passage");
    for (const ShellWall& wall : LayOutShellWalls(grid)) {
        const ShellMaterial& material = wall.yawDegrees == 0.0f ? front : side;
        walls.push_back(WallQuad(wall, material, TextureOf(material.art)));
    }
}

// Depends on the grid's width alone, which is why a new room or a moved one leaves this list as it
// is.
void CastleShell::RebuildGround(float gridWidth) {
    ground.clear();
    const CastleGround layout = LayOutCastleGround(gridWidth);
    for (const auto& [wall, name] :
         {std::pair{layout.undergroundBase, "undergroundBase"}, std::pair{layout.underground, "underground"}}) {
        const ShellMaterial& material = Material(name);
        ground.push_back(WallQuad(wall, material, TextureOf(material.art)));
    }
    // The left ground stays at the origin whatever the width, the right one moves with the layout,
    // and the sky is centred: a grid 10 wide puts it at x = 5.
    AddPiece(ground, "GroundLeft", Placed(glm::vec3(0.0f), 0.0f, ShellDrawScale));
    AddPiece(ground, "GroundRight", Placed(layout.rightGround));
    AddPiece(ground, "Sky", Placed({gridWidth / 2.0f, 0.0f, 0.0f}));
}

void CastleShell::AddPiece(std::vector<Engine::Quad>& into, std::string_view piece, const glm::mat4& placed) const {
    const auto found = looks.pieces.find(piece);
    if (found == looks.pieces.end()) return;  // a piece that has no looks draws nothing, as an empty template would
    for (const ShellSprite& sprite : found->second) {
        Engine::Quad quad;
        // The sprite's offset is in the piece's own space, so any scale in the piece's placement
        // applies to the offset too.
        quad.world = placed * Placed(sprite.at);
        quad.size = sprite.size;
        quad.pivot = sprite.pivot;
        quad.region = {TextureOf(sprite.art), {0.0f, 0.0f}, sprite.uv};
        quad.colour = sprite.colour;
        quad.opaque = sprite.opaque;
        into.push_back(quad);
    }
}

// Gives null for a name without a loaded picture, which is what a plain coloured sprite or wall
// passes on to its quad.
const Engine::Texture* CastleShell::TextureOf(std::string_view art) const {
    const auto found = textures.find(art);
    return found == textures.end() ? nullptr : found->second.get();
}

// The lookup is not checked: the name must be one of MaterialNames, which Load has made sure are
// present.
const ShellMaterial& CastleShell::Material(std::string_view name) const { return looks.materials.find(name)->second; }

std::vector<Engine::Quad> CastleShell::Quads() const {
    std::vector<Engine::Quad> all;
    AppendQuads(all);
    return all;
}

// Copies are added behind whatever the list already holds, so the caller empties its own list
// between frames.
void CastleShell::AppendQuads(std::vector<Engine::Quad>& quads) const {
    quads.insert(quads.end(), castle.begin(), castle.end());
    quads.insert(quads.end(), walls.begin(), walls.end());
    quads.insert(quads.end(), ground.begin(), ground.end());
}

}  // namespace Vorn
