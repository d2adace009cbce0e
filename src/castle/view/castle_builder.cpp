/*
 * Owns the shell that Configure creates and passes each call on to it; before Configure has run,
 * building and drawing do nothing.
 */
#include "castle/view/castle_builder.h"

#include "castle/rules/grid_manager.h"
#include "castle/view/castle_shell.h"

namespace Vorn {

CastleBuilder::CastleBuilder() = default;
// Defined here because deleting the shell needs the full CastleShell type, which the header only
// declares.
CastleBuilder::~CastleBuilder() = default;

void CastleBuilder::Configure(const std::filesystem::path& looksFile, const std::filesystem::path& artFolder) {
    _shell = std::make_unique<CastleShell>(CastleShellLooks::Load(looksFile), artFolder);
}

void CastleBuilder::Build() {
    if (_shell) _shell->Build(*_gridManager);
}

void CastleBuilder::RebuildWalls() { RebuildWalls(*_gridManager); }

void CastleBuilder::RebuildWalls(const GridManager& grid) {
    if (_shell) _shell->RebuildWalls(grid);
}

void CastleBuilder::AppendQuads(std::vector<Engine::Quad>& quads) const {
    if (!_shell) return;
    _shell->AppendQuads(quads);
}

}  // namespace Vorn
