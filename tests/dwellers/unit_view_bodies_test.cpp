/*
 * Draws a contact sheet of dwellers, saves it as a screenshot and checks that something was
 * painted where each dressed figure's torso should be. The test first builds records and gives
 * them items through Equip, which registers each item's definition as it goes. Sheet then turns
 * the finished records into views, adds a last row of ghosts, lets the animations run and renders
 * everything with one camera. Records must be complete before Sheet is called, since the views are
 * created from them there.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "dweller_views.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"

namespace Vorn::Testing {
namespace {

/// Every figure a player meets in the castle, in its clothes and in each armour and weapon, built from records by
/// the views' own factory and laid out on one sheet.
class DwellerBodies : public DwellerViews {
protected:
    // One cell of the sheet: whom to draw and which looping animation to play.
    struct Figure {
        std::shared_ptr<UnitData> record;
        const char* animation = "idle";
    };

    /// Defines an item for each skin name and dresses the record in it.
    void Equip(UnitData& record, const std::string& armour, const std::string& weapon) {
        // Ids come from the list's length, so they stay unique as long as the list only grows: the
        // first item gets 100, the next 101. The skin name is what ties the item to its look.
        const auto define = [&](const std::string& skin, EquipmentType type) {
            auto definition = std::make_shared<ServerEquipmentConfig::Equipment>();
            definition->set_equipmentId(std::int64_t(definitions.size()) + 100);
            definition->set_equipmentType(static_cast<std::int64_t>(type));
            definition->set_skin(skin);
            definitions.push_back(definition);
            Wear(record, definition->equipmentId(), type);
        };
        if (!armour.empty()) define(armour, EquipmentType::ArmorEquipment);
        if (!weapon.empty()) define(weapon, EquipmentType::WeaponEquipment);
        // The list passed on holds the items of earlier records too, so their ids are still
        // defined when Sheet builds the views after the last Equip.
        DataHelper::LoadSettings(definitions, {}, nullptr);
    }

    void Sheet(const std::vector<std::vector<Figure>>& rows) {
        constexpr float Width = 1.3f, Height = 2.3f;
        // The widest row sets the sheet's width. The six ghosts are not counted, so some row needs
        // at least six figures for them to fit.
        std::size_t columns = 0;
        for (const auto& row : rows) columns = std::max(columns, row.size());
        std::vector<UnitView*> views;
        std::vector<Engine::SkeletonAnimation*> ghosts;
        // The see-through figures carried under the finger close the sheet.
        for (const bool female : {false, true}) {
            for (const char* animation : {"idle", "walk", "idle_for_all"}) {
                auto record = Dweller(0, female ? UnitType::female : UnitType::male, {});
                auto& object = root->CreateChild("Ghost");
                // The number of ghosts made so far serves as the column. With five rows above,
                // their feet stand at y = -2.3 * 6 = -13.8.
                object.Transform().SetPosition(
                    {Width * (float(ghosts.size()) + 0.5f), -Height * (float(rows.size()) + 1), 0.0f});
                auto& ghost = object.AddComponent<Engine::SkeletonAnimation>();
                ghost.Initialise(project.Resolve<UnitViewFactory>().GetGhostSkeletonDataAsset(*record));
                ghost.Tracks().SetAnimation(0, animation, true);
                ghosts.push_back(&ghost);
            }
        }
        const std::size_t sheetRows = rows.size() + 1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                Engine::InjectionScope scope(project);
                auto* object = project.Resolve<UnitViewFactory>().CreateBattleUnit(rows[r][c].record, *root);
                UnitView& view = *object->GetComponent<UnitView>();
                view.Transform().SetPosition({Width * (float(c) + 0.5f), -Height * (float(r) + 1), 0.0f});
                view.Skeleton()->Tracks().SetAnimation(0, rows[r][c].animation, true);
                views.push_back(&view);
            }
        }
        // The animations need frames to pose the bones before the quads and torso positions are
        // read.
        app.RunFrames(20);
        Engine::Camera camera;
        camera.projection = Engine::Projection::Orthographic;
        const glm::vec2 size{Width * float(columns), Height * float(sheetRows)};
        const float aspect = float(AppDriver::DefaultSurface.x) / float(AppDriver::DefaultSurface.y);
        // The figures stand on their rows' lower edges and reach up about two units.
        const float top = -Height + 2.1f, bottom = -size.y - 0.1f;
        // The orthographic size is half the visible height, so the larger need wins: the rows'
        // height, or the width divided by the aspect. Six sheet rows of 15 columns need 13.7 units
        // of height and 19.5 of width; the width decides once the aspect falls below about 1.42.
        camera.orthographicSize = std::max(top - bottom, size.x / aspect) / 2;
        camera.position = {size.x / 2, (top + bottom) / 2, -10.0f};
        camera.clearColour = glm::vec4(0.2f, 0.16f, 0.13f, 1.0f);
        std::vector<Engine::Quad> quads;
        for (UnitView* view : views) view->Skeleton()->AppendQuads(quads);
        for (auto* ghost : ghosts) ghost->AppendQuads(quads);
        app.Renderer().Render(camera, quads, AppDriver::DefaultSurface);
        const Engine::Image picture = Engine::ReadPixels(nullptr, AppDriver::DefaultSurface);
        EXPECT_FALSE(Engine::SaveScreenshot("dweller_bodies", picture).empty());
        // The background is sampled near a corner, away from the figures, rather than worked out
        // from clearColour, so colour rounding cannot upset the comparison.
        const glm::u8vec4 background = picture.At(2, 2);
        // Ghosts are drawn but not tested here, as they have no UnitView to give a torso position.
        for (UnitView* view : views) {
            const glm::vec3 at = camera.WorldToScreen(view->TorsoPosWorld(), AppDriver::DefaultSurface);
            EXPECT_NE(picture.At(int(at.x), int(at.y)), background) << "nothing drawn on the torso";
        }
    }

    DataHelperEquipment::List definitions;
};

TEST_F(DwellerBodies, EveryFigureInEveryArmourAndWeapon) {
    std::int64_t id = 1;
    // Each call takes the next id. Leaving out armour and weapon gives a figure in its own
    // clothes.
    const auto person = [&](UnitType type, std::vector<std::string> skins, std::string armour = {},
                            std::string weapon = {}, bool child = false) {
        auto record = Dweller(id++, type, std::move(skins), child);
        Equip(*record, armour, weapon);
        return Figure{record};
    };
    std::vector<Figure> men, women, menArmed, womenArmed, children;
    const char* tones[] = {"light", "tan", "brown", "dark"};
    const char* heads[] = {"round", "oval", "square"};
    // The tone repeats every 4 and the head every 3, so the ten bodies all differ. Men take the
    // odd hair numbers and women the even: i = 5 gives body_tan_square with clothes_3, hair_11 and
    // beard_6 for him, hair_12 for her.
    for (int i = 0; i < 10; ++i) {
        const std::string body = std::string("body_") + tones[i % 4] + "_" + heads[i % 3];
        const std::string clothes = "clothes_" + std::to_string(i % 3 + 1);
        men.push_back(person(UnitType::male,
                             {body, "hair_" + std::to_string(i * 2 + 1), "beard_" + std::to_string(i + 1), clothes}));
        women.push_back(person(UnitType::female, {body, "hair_" + std::to_string(i * 2 + 2), clothes}));
    }
    // Built without person, because the pregnancy has to be set on the record itself.
    auto expecting = Dweller(id++, UnitType::female, {"body_tan_round", "hair_5", "clothes_2"});
    expecting->SetIsPregnant(true);
    women.push_back({expecting});
    const std::vector<std::string> armours = {"armor_t1",     "armor_t3",   "armor_t5",       "armor_t_02",
                                              "armor_a1",     "armor_a3",   "armor_a5",       "armor_m1",
                                              "armor_m3",     "armor_m5",   "armor_gold",     "armor_alchemy",
                                              "armor_worker", "armor_cook", "armor_carpenter"};
    const std::vector<std::string> weapons = {"sword_1", "blade2", "axe3", "hammer4", "bow5", "wand1"};
    for (std::size_t i = 0; i < armours.size(); ++i) {
        const auto& weapon = weapons[i % weapons.size()];
        menArmed.push_back(
            person(UnitType::male, {"body", "hair_" + std::to_string(i + 1), "clothes_1"}, armours[i], weapon));
        // Shifting the lists pairs armours and weapons differently from the men's row, yet still
        // covers each armour once: at i = 14 he has armor_carpenter and axe3, she has armor_t_02
        // and wand1. The hair number 20 - i is unsigned and falls to 6 here; it would wrap if the
        // armour list grew past 21.
        womenArmed.push_back(person(UnitType::female,
                                    {"body_brown_oval", "hair_" + std::to_string(20 - i), "clothes_3"},
                                    armours[(i + 4) % armours.size()], weapons[(i + 3) % weapons.size()]));
    }
    // Boys and girls alternate in step with the clothes, so boys wear clothes_1 and girls
    // clothes_2.
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string clothes = "clothes_" + std::to_string(i % 2 + 1);
        children.push_back(
            person(i % 2 ? UnitType::female : UnitType::male, {"body", "def1", "hair_" + n, clothes}, {}, {}, true));
    }
    Sheet({men, women, menArmed, womenArmed, children});
}

}  // namespace
}  // namespace Vorn::Testing
