/*
 * Holds the shipped figures against what the game asks of them: bones, pictures, animations, skins
 * and the battle's timings. The first tests read files and compare names and numbers, with one of
 * them also decoding pictures ahead of use. The contact sheets then pose figures, draw them in a
 * hidden window, save the picture and look for ink on each head. Figures are loaded once and
 * shared between tests, while windows and atlases belong to a single test, so pictures must be
 * loaded anew for each sheet.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/animation/skeleton_library.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"

namespace Vorn::Engine {
namespace {

// Programs find their content beside themselves, where the shots folder is too.
std::filesystem::path Content() { return ShotsFolder().parent_path() / "content"; }

// Keeps each figure for the life of the program, so tests share one object per name. A load that
// throws leaves a null entry behind, and the next call tries again.
std::shared_ptr<SkeletonData> Figure(const std::string& name) {
    static std::map<std::string, std::shared_ptr<SkeletonData>> loaded;
    auto& data = loaded[name];
    if (!data) data = SkeletonData::Load(Content() / "skeletons" / (name + ".skeleton"));
    return data;
}

const std::vector<std::string> People = {"male", "female", "child", "ghost_male", "ghost_female"};
// The monsters' contact sheet has one row for each of these, in this order.
const std::vector<std::string> Monsters = {"monster_zombie", "imp",   "wolf",  "manis",
                                           "skeleton",       "mummy", "stone", "centaur"};

// What the castle plays on a dweller: moving about, resting, each room's work, the drills and the living room.
// clang-format off
const std::vector<std::string> CastleLife = {
    "idle", "walk", "run", "idle_for_all", "lv_up_completed", "stun", "cheer", "dance", "stretch", "sit", "chat",
    "work_gold", "work_lumber", "work_iron", "work_food", "work_elixir", "work_storage", "work_workshop",
    "work_throne", "work_clan",
    "train_strength", "train_agility", "train_intelligence", "train_spirit", "train_vitality",
    "training_t0", "training_t", "training_r", "training_m", "in_camp_t0", "in_camp_t", "in_camp_r", "in_camp_m"};
// clang-format on
const std::vector<std::string> Love = {"flirt", "fallinlove", "breeding"};

struct BattleAnimation {
    float length = 0;
    // Names and seconds in the order of the table's lines. They are compared with the skeleton's
    // events one by one, so both must list them in the same order.
    std::vector<std::pair<std::string, float>> events;
};

/// The battle's timing table: per fighter kind, each animation's length and the moments it strikes.
std::map<std::string, std::map<std::string, BattleAnimation>> BattleTable() {
    std::map<std::string, std::map<std::string, BattleAnimation>> kinds;
    // A missing file gives an empty table without complaint; the test that uses it checks the
    // number of kinds for that reason.
    std::ifstream file(Content() / "battle" / "animations.txt");
    // The kind and the animation outlive a line, since later lines belong to them: after "anim
    // walk 0.8", a line "event step 0.4" adds its event to walk of the current kind.
    std::string line, kind, animation;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string word, name;
        float seconds = 0;
        // Blank lines have no first word and are skipped like those starting with a hash.
        if (!(words >> word) || word.starts_with('#')) continue;
        if (word == "kind") {
            words >> kind;
        } else if (word == "anim" && words >> animation >> seconds) {
            kinds[kind][animation].length = seconds;
        } else if (word == "event" && words >> name >> seconds) {
            kinds[kind][animation].events.emplace_back(name, seconds);
        }
    }
    return kinds;
}

TEST(SkeletonContent, EveryFigureLoadsWithItsBonesPicturesAndAnimations) {
    std::vector<std::string> figures = People;
    figures.insert(figures.end(), Monsters.begin(), Monsters.end());
    for (const std::string& name : figures) {
        SCOPED_TRACE(name);
        const std::shared_ptr<SkeletonData> data = Figure(name);
        for (const char* bone : {"root", "torso", "head"}) {
            const int index = data->FindBone(bone);
            // The check must stop the test here, because a missing bone is -1 and would become a
            // huge index on the next line.
            ASSERT_GE(index, 0) << bone;
            EXPECT_GT(data->bones[std::size_t(index)].length, 0.0f) << bone;
        }
        EXPECT_GE(data->FindBone("headpos"), 0) << "the battle and the bubbles find the top of the head";
        for (const Skin& skin : data->skins) {
            for (const auto& [key, attachment] : skin.Entries()) {
                // An attachment without an image has no file to look for.
                if (attachment.image.empty()) continue;
                EXPECT_TRUE(std::filesystem::exists(data->ImageFolder() / attachment.image))
                    << skin.Name() << ": " << attachment.image;
            }
        }
        // Every figure needs these three. The castle's list replaces them for the man, the woman
        // and the child, and the love animations are added after that, for the two grown-ups only;
        // adding them earlier would lose them.
        std::vector<std::string> wanted = {"idle", "walk", "run"};
        if (name == "male" || name == "female" || name == "child") wanted = CastleLife;
        if (name == "male" || name == "female") wanted.insert(wanted.end(), Love.begin(), Love.end());
        for (const std::string& animation : wanted) {
            const SkeletonAnimationData* found = data->FindAnimation(animation);
            ASSERT_NE(found, nullptr) << animation;
            EXPECT_GT(found->duration, 0.0f) << animation;
        }
    }
}

// A figure's pictures decoded ahead are the ones its loading decodes, file and size alike, so each is taken by it.
TEST(SkeletonContent, AFigureAskedForAheadTakesEveryPictureMadeForIt) {
    // The final 0 keeps a driver already chosen in the environment. It must be set before the
    // window is made, as SDL reads it when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = 32, .height = 32, .hidden = true});
    TextureAtlas atlas;
    SkeletonLibrary figures(Content() / "skeletons", atlas);
    const std::shared_ptr<SkeletonData> data = Figure("female");
    const auto files = data->ImageFiles(data->ImageFolder());
    ASSERT_FALSE(files.empty());
    ImagesAhead ahead;
    figures.AskAhead("female", ahead);
    // Asking for a figure that does not exist must neither throw nor disturb the one that does.
    figures.AskAhead("no_such_figure", ahead);
    // A picture counts as made only under the same file and the same size, so a picture decoded at
    // another size would not be found.
    const auto allMade = [&] {
        return std::all_of(files.begin(), files.end(),
                           [&](const auto& file) { return ahead.IsMade(file.first, file.second); });
    };
    // Decoding is awaited by polling. The limit of 20 seconds turns a picture that never comes
    // into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!allMade() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(allMade());
    // Loading the figure takes the pictures out of the store, so any still there afterwards were
    // decoded under a file or size that the loading did not ask for.
    figures.Get("female");
    for (const auto& [file, size] : files) {
        EXPECT_FALSE(ahead.IsMade(file, size)) << file << " at " << size.x << "x" << size.y << " was made for nothing";
    }
}

TEST(SkeletonContent, FightersKeepTheBattlesClock) {
    const auto table = BattleTable();
    // Without this count an empty or missing table would pass, since the loops below would check
    // nothing.
    ASSERT_EQ(table.size(), 10u) << "the man, the woman and the eight monsters";
    for (const auto& [kind, animations] : table) {
        const std::shared_ptr<SkeletonData> data = Figure(kind);
        // The check goes one way: whatever the table lists must be in the skeleton with the same
        // timings, while animations the table leaves out are not looked at.
        for (const auto& [name, expected] : animations) {
            SCOPED_TRACE(kind + " " + name);
            const SkeletonAnimationData* found = data->FindAnimation(name);
            ASSERT_NE(found, nullptr);
            EXPECT_NEAR(found->duration, expected.length, 1e-4f);
            // The counts must agree before the loop, which indexes both lists with the same
            // number.
            ASSERT_EQ(found->events.size(), expected.events.size());
            for (std::size_t i = 0; i < expected.events.size(); ++i) {
                EXPECT_EQ(found->events[i].name, expected.events[i].first);
                EXPECT_NEAR(found->events[i].time, expected.events[i].second, 1e-4f);
            }
        }
    }
}

TEST(SkeletonContent, DwellersCarryTheSkinsTheirRecordsName) {
    const struct {
        const char* figure;
        std::vector<std::string> skins;
    } cases[] = {
        {"male",
         {"body", "body_dark_square", "hair_1", "hair_20", "beard_1", "beard_10", "clothes_1", "clothes_3", "armor_t1",
          "armor_t_02", "armor_a5", "armor_m1", "armor_cook", "sword_1", "blade1", "bow5"}},
        {"female", {"body", "body_tan_oval", "hair_1", "hair_20", "clothes_3", "pregnant", "armor_gold", "wand1"}},
        {"child",
         {"body", "boy_def1", "girl_def1", "boy_hair_8", "girl_hair_8", "boy_clothes_2", "girl_clothes_2",
          "girl_body_dark_oval"}},
    };
    for (const auto& c : cases) {
        Skeleton figure(Figure(c.figure));
        // SetSkins answers with the names it could not find, so comparing with an empty list
        // prints the missing ones when the test fails.
        EXPECT_EQ(figure.SetSkins(c.skins), std::vector<std::string>{}) << c.figure << " lacks these";
    }
}

// An equipment's skin that no figure carries draws nothing where the piece is worn or held.
TEST(SkeletonContent, GrownUpsCarryEverySkinOfTheEquipment) {
    std::ifstream file(Content() / "settings" / "equipment_settings.json");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The raw string needs its own delimiter because the pattern contains a bracket followed by a
    // quote, which would end a plain one. The pattern expects exactly one space after the colon
    // and passes over empty names.
    static const std::regex named(R"re("skin": "([A-Za-z0-9_]+)")re");
    std::vector<std::string> skins;
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) skins.push_back((*it)[1]);
    // If the file were missing or its spacing changed, no skin would be found and the checks below
    // would pass on an empty list.
    ASSERT_GT(skins.size(), 10u);
    for (const char* name : {"male", "female"}) {
        Skeleton figure(Figure(name));
        EXPECT_EQ(figure.SetSkins(skins), std::vector<std::string>{}) << name << " lacks these";
    }
}

/// One figure in one pose: its skins and a moment of an animation, as a fraction of its length.
struct Cell {
    std::string figure;
    std::vector<std::string> skins;
    std::string animation;
    // From 0 to 1: at 0.45, an animation of 2 seconds is shown at 0.9 seconds.
    float at;
};

/// A contact sheet: rows of figures, each in a row of poses, drawn side by side and saved to the shots folder.
class ContactSheet : public testing::Test {
protected:
    static constexpr glm::ivec2 Surface{1400, 840};
    // In world units, not pixels; the camera is fitted to the number of rows and columns.
    static constexpr float CellWidth = 1.9f, CellHeight = 2.1f;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = std::make_unique<Window>(WindowOptions{.width = Surface.x, .height = Surface.y, .hidden = true});
        renderer = std::make_unique<Renderer>();
    }

    /// Draws the rows, saves the sheet and checks that every figure has ink at the middle of its head.
    void Draw(const std::vector<std::vector<Cell>>& rows, const char* shot) {
        // Rows may differ in length, so the longest sets the width.
        std::size_t columns = 0;
        for (const auto& row : rows) columns = std::max(columns, row.size());
        Camera camera;
        camera.projection = Projection::Orthographic;
        camera.orthographicSize = CellHeight * float(rows.size()) / 2;
        const float aspect = float(Surface.x) / float(Surface.y);
        // The camera's size is half the visible height, so the sheet is fitted by whichever side
        // is tighter. Nine rows of eleven need 18.9 in height, which shows 31.5 across where 20.9
        // is enough, and the size stays 9.45. A single row of eleven would need 20.9 across, which
        // raises it from 1.05 to 6.27.
        const float width = std::max(CellWidth * float(columns), camera.orthographicSize * 2 * aspect);
        camera.orthographicSize = std::max(camera.orthographicSize, width / aspect / 2);
        // Rows grow downwards from y 0, so the middle of the sheet has a negative y.
        camera.position = {CellWidth * float(columns) / 2, -CellHeight * float(rows.size()) / 2, -10};
        camera.clearColour = glm::vec4(0.93f, 0.87f, 0.76f, 1.0f);

        std::vector<std::unique_ptr<Skeleton>> figures;
        std::vector<std::pair<glm::vec3, std::string>> heads;
        std::vector<Quad> quads;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const Cell& cell = rows[r][c];
                const std::shared_ptr<SkeletonData> data = Figure(cell.figure);
                // The insertion succeeds only the first time a name is seen, so a figure used in
                // several rows puts its pictures into the atlas once.
                if (loaded.insert(cell.figure).second) data->LoadImages(atlas, data->ImageFolder());
                auto& figure = figures.emplace_back(std::make_unique<Skeleton>(data));
                EXPECT_TRUE(figure->SetSkins(cell.skins).empty()) << cell.figure;
                SkeletonTracks tracks(data);
                const TrackEntry* entry = tracks.SetAnimation(0, cell.animation, false);
                EXPECT_NE(entry, nullptr) << cell.figure << " " << cell.animation;
                // The track is moved to the wanted moment in one step. An unknown animation has
                // already been reported above, and the figure is then drawn without it.
                if (entry) tracks.Update(entry->animation->duration * cell.at);
                // The order matters: resetting after the animation is applied would wipe the pose,
                // and world transforms worked out before it would not contain it.
                figure->SetBonesToSetupPose();
                tracks.Apply(*figure);
                figure->UpdateWorldTransform();
                // The origin is centred in its column and stands 0.25 above the cell's lower edge:
                // the first cell gives x 0.95 and y -1.85.
                const glm::vec3 place{CellWidth * (float(c) + 0.5f), -CellHeight * (float(r) + 1) + 0.25f, 0};
                AppendSkeletonQuads(*figure, glm::translate(glm::mat4(1.0f), place), {}, quads);
                // The index is not checked here; the loading test is what requires every figure to
                // have this bone.
                const Bone& head = figure->Bones()[std::size_t(data->FindBone("head"))];
                // A point three tenths along the head bone, carried through the pose, so that it
                // follows the head when the figure bends or lies down.
                const glm::vec2 face = head.LocalToWorld({head.Length() * 0.3f, 0});
                heads.emplace_back(place + glm::vec3(face, 0), cell.figure + " " + cell.animation);
            }
        }
        renderer->Render(camera, quads, Surface);
        const Image picture = ReadPixels(nullptr, Surface);
        EXPECT_FALSE(SaveScreenshot(shot, picture).empty());
        // The background is read from the picture itself, so rounding of the clear colour cannot
        // matter. It relies on this corner staying free of figures.
        const glm::u8vec4 paper = picture.At(2, 2);
        for (const auto& [at, what] : heads) {
            const glm::vec3 screen = camera.WorldToScreen(at, Surface);
            EXPECT_NE(picture.At(int(screen.x), int(screen.y)), paper) << what << ": nothing drawn on the head";
        }
    }

    // Members are destroyed in reverse, so the window goes last, after the renderer and the atlas.
    // The atlas is built with the fixture, before SetUp opens the window.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    TextureAtlas atlas{{2048, 2048}};
    // Belongs to the fixture because the atlas does too: the figures outlive a test, but each new
    // atlas starts without their pictures.
    std::set<std::string> loaded;
};

// Makes one row in which the same figure wears the same skins in each pose.
std::vector<Cell> Poses(const std::string& figure, const std::vector<std::string>& skins,
                        const std::vector<std::pair<std::string, float>>& poses) {
    std::vector<Cell> row;
    for (const auto& [animation, at] : poses) row.push_back({figure, skins, animation, at});
    return row;
}

TEST_F(ContactSheet, Dwellers) {
    const std::vector<std::pair<std::string, float>> grown = {
        {"idle", 0.5f},      {"walk", 0.3f},           {"run", 0.3f},      {"work_gold", 0.45f},
        {"work_food", 0.3f}, {"fallinlove", 0.5f},     {"breeding", 0.5f}, {"attack_t", 0.45f},
        {"attack_r", 0.45f}, {"train_strength", 0.5f}, {"sit", 0.5f}};
    // The child has a list of its own, without the love animations, which are required only of the
    // grown-ups.
    const std::vector<std::pair<std::string, float>> young = {
        {"idle", 0.5f},          {"walk", 0.3f},  {"run", 0.3f}, {"work_storage", 0.3f},
        {"cheer", 0.22f},        {"dance", 0.3f}, {"sit", 0.5f}, {"lv_up_completed", 0.45f},
        {"train_agility", 0.25f}};
    // The ghosts are drawn with no skins named, and their rows are shorter, which leaves the rest
    // of those rows empty.
    Draw({Poses("male", {"body", "hair_8", "beard_3", "clothes_1", "sword_1"}, grown),
          Poses("female", {"body_tan_oval", "hair_13", "clothes_1", "bow1"}, grown),
          Poses("male", {"body_dark_square", "hair_16", "armor_t1", "blade1"}, grown),
          Poses("female", {"body_brown_round", "hair_8", "armor_m1", "wand1"}, grown),
          Poses("male", {"body", "hair_8", "clothes_2", "equipment_shepherd_sling"}, grown),
          Poses("child", {"body", "boy_def1", "boy_hair_3", "boy_clothes_1"}, young),
          Poses("child", {"girl_body_tan_oval", "girl_def1", "girl_hair_6", "girl_clothes_1"}, young),
          Poses("ghost_male", {}, {{"idle", 0.5f}, {"walk", 0.3f}, {"idle_for_all", 0.5f}}),
          Poses("ghost_female", {}, {{"idle", 0.5f}, {"walk", 0.3f}, {"idle_for_all", 0.5f}})},
         "skeleton_dwellers");
}

TEST_F(ContactSheet, Monsters) {
    // The attack appears at two moments to show its course, and the death at its very end, where
    // the figure has come to rest.
    const std::vector<std::pair<std::string, float>> poses = {
        {"idle", 0.5f},       {"walk", 0.3f},  {"run", 0.3f}, {"attack_t0", 0.3f},
        {"attack_t0", 0.45f}, {"cast", 0.55f}, {"die", 1.0f}};
    std::vector<std::vector<Cell>> rows;
    for (const std::string& monster : Monsters) rows.push_back(Poses(monster, {}, poses));
    Draw(rows, "skeleton_monsters");
}

}  // namespace
}  // namespace Vorn::Engine
