#pragma once
/// The home scene's castle shell as a part of the scene: it builds the shell around the live grid when the castle is
/// shown and after a throne upgrade, rebuilds the walls alone after a new room, a layout save and while the layout
/// editor moves rooms on its own copy of the grid, and draws it. Main thread, with a GL context.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/inject/inject.h"
#include "engine/render/world_view.h"

namespace Vorn {

class CastleShell;
class GridManager;

class CastleBuilder : public Engine::WorldDrawable {
public:
    CastleBuilder();
    ~CastleBuilder() override;

    /// Reads the shell's looks and loads its pictures; throws naming a looks file that cannot be read.
    void Configure(const std::filesystem::path& looksFile, const std::filesystem::path& artFolder);
    /// Frame, walls and ground for the live grid.
    void Build();
    void RebuildWalls();
    /// The walls for another grid, such as the layout editor's copy.
    void RebuildWalls(const GridManager& grid);

    void AppendQuads(std::vector<Engine::Quad>& quads) const override;

private:
    std::unique_ptr<CastleShell> _shell;
    Engine::Inject<GridManager> _gridManager;
};

}  // namespace Vorn
