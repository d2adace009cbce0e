#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "castle/rules/grid_manager.h"
#include "castle/rules/room_catalogue.h"
#include "castle/rules/room_placement.h"
#include "castle/view/castle_shell.h"
#include "castle_content.h"
#include "engine/core/xml.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace Vorn {
namespace {

using Testing::MakeRoom;

constexpr glm::ivec2 Surface{1280, 720};

std::filesystem::path ContentFolder() { return Engine::ShotsFolder().parent_path() / "content"; }

CastleShellLooks ShellLooks() { return CastleShellLooks::Load(ContentFolder() / "settings/castle_shell.xml"); }

/// The home camera: perspective, looking straight at the room plane, far enough back to show the whole castle.
Engine::Camera HomeCamera(const GridManager& grid) {
    Engine::Camera camera;
    const float halfView = std::tan(glm::radians(camera.fieldOfView / 2.0f));
    const float aspect = static_cast<float>(Surface.x) / static_cast<float>(Surface.y);
    const float width = grid.GetGridWidth() + 16.0f;
    const float height = grid.GetGridHeight() + 14.0f;
    const float distance = std::max(height / 2.0f, width / 2.0f / aspect) / halfView;
    camera.position = {grid.GetGridWidth() / 2.0f, grid.GetGridHeight() / 2.0f + 2.0f, -distance};
    return camera;
}

class ShellPicture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = std::make_unique<Engine::Window>(
            Engine::WindowOptions{.width = Surface.x, .height = Surface.y, .hidden = true});
        renderer = std::make_unique<Engine::Renderer>();
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }

    Engine::Image Draw(const CastleShell& shell, const Engine::Camera& camera) {
        const std::vector<Engine::Quad> quads = shell.Quads();
        renderer->Render(camera, quads, window->DrawableSize());
        return Engine::ReadPixels(nullptr, window->DrawableSize());
    }

    static glm::ivec2 PixelOf(const Engine::Camera& camera, glm::vec3 world) {
        const glm::vec3 screen = camera.WorldToScreen(world, Surface);
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }

    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::Renderer> renderer;
};

bool Blueish(glm::u8vec4 pixel) { return pixel.b > pixel.r + 20; }

// A first castle: the throne room, a stair and a workshop on the ground floor, one room above, the rest empty.
TEST_F(ShellPicture, AStartingCastleStandsInStoneBetweenSkyAndGround) {
    const RoomCatalogue catalogue;
    GridManager grid;
    const std::vector<std::shared_ptr<RoomData>> rooms{
        MakeRoom(1, RoomType::ThroneRoom, 1, {0, 0, 0}), MakeRoom(2, RoomType::Stair, 1, {6, 0, 0}),
        MakeRoom(3, RoomType::GoldProduction, 1, {7, 0, 0}), MakeRoom(4, RoomType::Stair, 1, {6, 1, 0}),
        MakeRoom(5, RoomType::LivingRoom, 1, {7, 1, 0})};
    ASSERT_EQ(PlaceRooms(grid, catalogue, rooms, 1).size(), rooms.size());

    CastleShell shell(ShellLooks(), ContentFolder() / "art");
    shell.Build(grid);
    const Engine::Camera camera = HomeCamera(grid);
    const Engine::Image picture = Draw(shell, camera);
    EXPECT_FALSE(Engine::SaveScreenshot("castle_shell", picture).empty());

    const float right = grid.GetGridWidth();
    const float top = grid.GetGridHeight();
    // Stone over an empty cell, sky above the battlements, earth below the castle.
    const glm::ivec2 empty = PixelOf(camera, {right - 3.0f, top - 2.0f, 0.0f});
    const glm::u8vec4 wall = picture.At(empty.x, empty.y);
    const glm::ivec2 sky = PixelOf(camera, {right / 2.0f + 10.0f, top + 5.0f, 0.0f});
    const glm::ivec2 earth = PixelOf(camera, {right / 2.0f, -4.0f, 0.0f});
    EXPECT_FALSE(Blueish(wall));
    EXPECT_TRUE(Blueish(picture.At(sky.x, sky.y)));
    EXPECT_FALSE(Blueish(picture.At(earth.x, earth.y)));
    // The rooms' fronts stay open and nothing else changes: a castle of the same size without rooms is walled over
    // where the throne room stands and looks the same over the cells that stayed empty.
    GridManager bare;
    bare.SetCastleGridSize(grid.Columns(), grid.Floors());
    shell.Build(bare);
    const Engine::Image walled = Draw(shell, camera);
    const glm::ivec2 room = PixelOf(camera, {5.0f, 2.0f, 0.0f});
    EXPECT_NE(picture.At(room.x, room.y), walled.At(room.x, room.y));
    EXPECT_EQ(wall, walled.At(empty.x, empty.y));
}

// The layout editor rebuilds the walls on its copy: a room moved away leaves stone where it stood.
TEST_F(ShellPicture, RebuildingTheWallsFollowsTheGridItIsGiven) {
    GridManager grid;
    grid.SetCastleGridSize(10, 2);
    ASSERT_TRUE(grid.RegisterAtGrid(RoomSize::Size3, 1, {0, 0, 0}));
    CastleShell shell(ShellLooks(), ContentFolder() / "art");
    shell.Build(grid);
    ASSERT_EQ(shell.WallQuads().size(), 4u);  // two filler walls, two side walls

    GridManager edited = grid;
    edited.DeregisterFromGrid({0, 0, 0}, RoomSize::Size3);
    shell.RebuildWalls(edited);
    ASSERT_EQ(shell.WallQuads().size(), 2u);
    EXPECT_EQ(shell.WallQuads()[0].size, glm::vec2(20.0f, 4.0f));
}

// However many pieces a larger castle lays out, they batch into the same few draws.
TEST_F(ShellPicture, ALargerCastleCostsNoMoreDraws) {
    const RoomCatalogue catalogue;
    const std::vector<std::shared_ptr<RoomData>> rooms{MakeRoom(1, RoomType::ThroneRoom, 1, {0, 0, 0})};
    CastleShell shell(ShellLooks(), ContentFolder() / "art");
    std::vector<int> draws;
    for (int throneLevel : {2, 10}) {
        GridManager grid;
        PlaceRooms(grid, catalogue, rooms, throneLevel);
        shell.Build(grid);
        renderer->ResetStats();
        Draw(shell, HomeCamera(grid));
        draws.push_back(renderer->Stats().drawCalls);
    }
    EXPECT_EQ(draws[0], draws[1]);
}

TEST(ShellWalls, TheStoneContinuesAcrossNeighbouringWalls) {
    const ShellMaterial material{"stone", glm::vec4(1.0f)};
    const Engine::Quad left = WallQuad({{0, 0, 0}, 6, 4, 0, 0, 1}, material, nullptr);
    const Engine::Quad right = WallQuad({{6, 0, 0}, 4, 4, 0, 0, 1}, material, nullptr);
    EXPECT_EQ(left.region.uvMax.x, right.region.uvMin.x);
    EXPECT_EQ(right.region.uvMax.x, 5.0f);
    // v runs up the wall: the bottom edge takes v0, the top v1, in a picture whose v runs down.
    const Engine::Quad deep = WallQuad({{0, -12.5f, 0}, 6, 12, 0, 0, 6}, material, nullptr);
    EXPECT_EQ(deep.region.uvMax.y - deep.region.uvMin.y, 6.0f);
    // A side wall turned a quarter about the vertical reaches into the room's depth.
    const Engine::Quad side = WallQuad({{0, 0, 0}, 5, 4, -90, 0, 1}, material, nullptr);
    const glm::vec4 far = side.world * glm::vec4(5, 0, 0, 1);
    EXPECT_NEAR(far.x, 0.0f, 1e-5f);
    EXPECT_NEAR(far.z, 5.0f, 1e-5f);
}

TEST(ShellLooks, ALooksFileThatNamesAMissingPictureSaysWhere) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vorn_shell_looks_bad.xml";
    {
        std::ofstream out(file);
        out << "<shell>\n<material name=\"wall\"/>\n<piece name=\"TopFlag\">\n<sprite art=\"banner\"/>\n</piece>\n"
               "</shell>\n";
    }
    try {
        CastleShellLooks::Load(file);
        ADD_FAILURE() << "loaded";
    } catch (const Engine::XmlError& error) {
        EXPECT_EQ(error.Line(), 4);
        EXPECT_NE(std::string(error.what()).find("banner"), std::string::npos);
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Vorn
