#pragma once
/// The castle's shell on screen: sky, ground and underground, the stone frame with its towers, battlements, windows
/// and flags, and the walls over empty cells and at the open ends of the rooms. Its looks come from
/// content/settings/castle_shell.xml; where each piece stands comes from the layout rules. The shell is kept as
/// quads in three lists, so a new room or a layout edit rebuilds only the walls. Main thread, with a GL context.

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "castle/rules/castle_shell_layout.h"
#include "engine/render/quad.h"

namespace Vorn::Engine {
class Texture;
}

namespace Vorn {

class GridManager;

/// One picture of a piece, placed relative to the piece.
struct ShellSprite {
    std::string art;  // empty: plain colour
    glm::vec3 at{0.0f};
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.0f};
    glm::vec2 uv{1.0f};
    glm::vec4 colour{1.0f};
    bool opaque = false;
};

struct ShellMaterial {
    std::string art;
    glm::vec4 colour{1.0f};
};

struct ShellArt {
    std::string file;
    glm::ivec2 pixels{0};
    bool repeat = false;
};

/// The parsed looks file. Names that the file refers to but never defines are errors naming the file and line.
struct CastleShellLooks {
    std::map<std::string, ShellArt, std::less<>> art;
    std::map<std::string, ShellMaterial, std::less<>> materials;
    std::map<std::string, std::vector<ShellSprite>, std::less<>> pieces;

    /// Throws Engine::XmlError for a broken file, an unknown piece, material or art name.
    static CastleShellLooks Load(const std::filesystem::path& file);
};

/// The quad of a flat wall. u follows world x, one picture per cell, so neighbouring walls continue seamlessly.
Engine::Quad WallQuad(const ShellWall& wall, const ShellMaterial& material, const Engine::Texture* texture);

class CastleShell {
public:
    /// Loads the pictures that the looks name from `artFolder`.
    CastleShell(CastleShellLooks looks, const std::filesystem::path& artFolder);
    ~CastleShell();

    /// Frame, then walls, then ground, for the grid's current size and rooms.
    void Build(const GridManager& grid);
    /// The walls alone, on the live grid or on the layout editor's copy.
    void RebuildWalls(const GridManager& grid);

    /// Everything to draw, frame first, then walls, then ground and sky.
    std::vector<Engine::Quad> Quads() const;
    /// The same quads added to a frame's list, without a list of their own.
    void AppendQuads(std::vector<Engine::Quad>& quads) const;
    std::span<const Engine::Quad> WallQuads() const { return walls; }

private:
    void RebuildCastle(float gridWidth, float gridHeight);
    void RebuildGround(float gridWidth);
    void AddPiece(std::vector<Engine::Quad>& into, std::string_view piece, const glm::mat4& placed) const;
    const Engine::Texture* TextureOf(std::string_view art) const;
    const ShellMaterial& Material(std::string_view name) const;

    CastleShellLooks looks;
    std::map<std::string, std::unique_ptr<Engine::Texture>, std::less<>> textures;
    std::vector<Engine::Quad> castle;
    std::vector<Engine::Quad> walls;
    std::vector<Engine::Quad> ground;
};

}  // namespace Vorn
