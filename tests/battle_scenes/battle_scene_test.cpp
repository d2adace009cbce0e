// The battle scene: a battle handed over from the castle is fought to its end over the game's own frame loop, the
// same record fights the same frames again, the field fits any screen, and the speed and the squads' bars behave.

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "app/shared_widgets.h"
#include "battle/battle_constants.h"
#include "battle_scene_game.h"
#include "battle_scenes/view/battle_view_manager.h"
#include "battle_scenes/view/fighter_script.h"
#include "engine/render/quad.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

class BattleScene : public Testing::BattleSceneGame {
protected:
    void SetUp() override {
        BattleSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
    }
    void TearDown() override { BattleSceneGame::TearDown(); }

    /// The battle's own log lines, hashed in order: two battles that log alike fought alike, frame by frame.
    static std::size_t BattleLogHash(const Testing::LogCapture& log) {
        std::size_t hash = 0;
        for (const std::string& line : log.Messages(Engine::LogLevel::Info)) {
            if (line.starts_with("--> [frame")) hash = hash * 1000003u ^ std::hash<std::string>{}(line);
        }
        return hash;
    }

    std::size_t FightToTheEnd() {
        Testing::LogCapture log;
        EXPECT_TRUE(StartBattle(Service<BattleDataProvider>().Data));
        EXPECT_TRUE(PlayBattleUntil([this] { return View().IsComplete(); }));
        return BattleLogHash(log);
    }
};

TEST_F(BattleScene, AHandedOverBattleIsFoughtToItsEnd) {
    ASSERT_TRUE(StartBattle(SmallBattle()));
    EXPECT_EQ(View().SquadBarFill(BattleConstants::Team::_0), 1.0f);
    ASSERT_TRUE(PlayBattleUntil([this] { return View().IsComplete(); }));

    const auto winner = Controller().State()->Winner();
    ASSERT_TRUE(winner.has_value());
    EXPECT_EQ(View().FighterViews().size(), 6u);
    const auto loser = *winner == BattleConstants::Team::_0 ? BattleConstants::Team::_1 : BattleConstants::Team::_0;
    EXPECT_EQ(View().SquadBarFill(loser), 0.0f);
    EXPECT_GT(View().SquadBarFill(*winner), 0.0f);
    EXPECT_FALSE(app.IsShown("BattleScene/Interface/Speed"));
    for (const auto& [id, fighter] : View().FighterViews()) {
        ASSERT_TRUE(fighter);
        EXPECT_FALSE(fighter->HealthBar->Object().ActiveSelf()) << id;
    }
    EXPECT_EQ(app.World().Time().timeScale, 1.0f);
}

TEST_F(BattleScene, TheSameRecordFightsTheSameFramesAgain) {
    Service<BattleDataProvider>().Data = SmallBattle(11);
    const std::size_t first = FightToTheEnd();
    Service<SceneLoader>().LoadScene(Scenes::HOME_SCENE);
    ASSERT_TRUE(PlayUntil([this] { return OnTheHomeScene(); }));
    const std::size_t again = FightToTheEnd();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, again);
}

// A battle ground is a sky, a far and a near layer; while the camera shakes the farther ones follow part of it, and
// the near one, which carries the ground line, keeps still.
TEST_F(BattleScene, EveryBattleGroundDrawsThreeLayersAndOnlyTheFartherOnesFollowTheShake) {
    ASSERT_TRUE(StartBattle(SmallBattle()));
    auto& background = *app.Find("BattleScene/Background").GetComponent<BattleBackground>();
    for (const char* ground :
         {"bg_mission_forest", "bg_mission_cave", "bg_mission_pass", "bg_battle", "bg_battle_pvp"}) {
        SCOPED_TRACE(ground);
        background.SetSprite(ground);
        const auto places = [&](glm::vec2 shake) {
            background.SetShake(shake);
            std::vector<Engine::Quad> quads;
            background.AppendQuads(quads);
            std::vector<glm::vec2> at;
            for (const auto& quad : quads) at.emplace_back(quad.world[3]);
            return at;
        };
        const auto still = places({0.0f, 0.0f});
        const auto shaken = places({0.2f, -0.1f});
        ASSERT_EQ(still.size(), 3u) << "sky, far and near";
        const float sky = shaken[0].x - still[0].x, far = shaken[1].x - still[1].x;
        EXPECT_GT(sky, far);
        EXPECT_GT(far, 0.0f);
        EXPECT_EQ(shaken[2], still[2]) << "the ground line stays where it is";
    }
}

// Without a handed-over battle the scene pits the barracks squad against itself; a new account has no barracks, so
// the field stays empty and no winner is ever told. Loaded without a preparer, it has the default look.
TEST_F(BattleScene, WithoutAHandedOverBattleTheBarracksSquadFightsItself) {
    Service<BattleDataProvider>().Data.reset();
    Service<SceneLoader>().LoadScene(Scenes::BATTLE_SCENE);
    ASSERT_TRUE(
        PlayUntil([this] { return OnBattleScene() && Controller().State() && !Service<SceneLoader>().IsLoading(); }));
    EXPECT_EQ(app.Find("BattleScene/Background").GetComponent<BattleBackground>()->Sprite(), "bg_battle");
    app.RunFor(10s);
    EXPECT_TRUE(View().FighterViews().empty());
    EXPECT_FALSE(View().IsComplete());
    EXPECT_EQ(View().SquadBarFill(BattleConstants::Team::_0), 0.0f);
}

// The speed is the world's: a battle left at double speed must not leave the castle running at it.
TEST_F(BattleScene, AReloadAtDoubleSpeedBringsTheGameBackToNormalSpeed) {
    ASSERT_TRUE(StartBattle(SmallBattle()));
    View().AddTimeScale();
    EXPECT_EQ(app.World().Time().timeScale, 2.0f);
    EXPECT_EQ(app.LabelText("BattleScene/Interface/Speed"), "2x");
    game->Reload();
    ASSERT_TRUE(PlayUntil([this] { return AtHome(); }));
    EXPECT_EQ(app.World().Time().timeScale, 1.0f);
}

TEST_F(BattleScene, TheSpeedButtonIsGreyAndDeadWithoutPremium) {
    ASSERT_TRUE(StartBattle(SmallBattle()));
    auto* speed = app.Find("BattleScene/Interface/Speed").GetComponent<ButtonSwitch>();
    EXPECT_FALSE(speed->Enabled());
    EXPECT_TRUE(app.IsShown("BattleScene/Interface/Speed/Grey"));
    EXPECT_EQ(app.LabelText("BattleScene/Interface/Speed"), "1x");
    // The handler itself does not ask: pressing it twice returns to normal speed.
    View().AddTimeScale();
    View().AddTimeScale();
    EXPECT_EQ(app.World().Time().timeScale, 1.0f);
    EXPECT_EQ(app.LabelText("BattleScene/Interface/Speed"), "1x");
}

// A record the battle cannot be built from reports nothing and takes the player home: two fighters of one side with
// one id, or a kind the animation table does not time.
TEST_F(BattleScene, ABattleThatCannotBeBuiltIsLoggedAndThePlayerGoesHome) {
    auto child = Fighter(102, Testing::Weapons::Sword);
    child->set_type(static_cast<std::int64_t>(UnitType::child));
    const std::vector<std::vector<std::shared_ptr<UnitData>>> refused = {
        {Fighter(101, Testing::Weapons::Sword), Fighter(101, Testing::Weapons::Bow)},
        {Fighter(101, Testing::Weapons::Sword), child}};
    for (const auto& squad : refused) {
        const auto numbers = SmallBattle()->randomNumbers;
        app.ExpectLogError("The battle could not be started");
        Service<BattleDataProvider>().Data =
            BattleDataProvider::Create(squad, {Fighter(201, Testing::Weapons::Sword)}, numbers, 16777216, nullptr);
        Service<SceneLoader>().LoadScene(Scenes::BATTLE_SCENE, std::make_shared<BattleSceneLoaderHelper>(nullptr));
        ASSERT_TRUE(PlayUntil([this] { return OnBattleScene(); }));
        EXPECT_EQ(Controller().State(), nullptr);
        ASSERT_TRUE(PlayUntil([this] { return OnTheHomeScene(); }));
        app.CheckLog();
    }
}

/// Active children of the object with this name.
int ShownChildren(const Engine::GameObject& parent, std::string_view name) {
    int shown = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const Engine::GameObject& child = parent.Child(i);
        if (child.ActiveSelf() && child.Name() == name) ++shown;
    }
    return shown;
}

struct Picture {
    glm::ivec2 screen;
    /// The option's background; empty for the scene's default one.
    std::string ground;
};

class BattlePicture : public Testing::BattleSceneGame, public testing::WithParamInterface<Picture> {
protected:
    BattlePicture() : BattleSceneGame(GetParam().screen) {}
};

// A frame in mid-fight, with shots in the air and numbers over the fighters, to hold beside the castle's look; the
// wide one on a mission's ground with its near layer.
TEST_P(BattlePicture, AFightInMidAir) {
    ASSERT_TRUE(ReachHomeScene());
    auto option = std::make_shared<BattleViewOption>();
    option->SetBackground(GetParam().ground);
    ASSERT_TRUE(StartBattle(SmallBattle(5), option));
    const std::string expected = GetParam().ground.empty() ? "bg_battle" : GetParam().ground;
    EXPECT_EQ(app.Find("BattleScene/Background").GetComponent<BattleBackground>()->Sprite(), expected);
    Engine::GameObject& effects = app.Find("BattleScene/Effects");
    ASSERT_TRUE(PlayBattleUntil(
        [&] {
            return ShownChildren(Battle(), "Bullet") >= 1 &&
                   ShownChildren(effects, "HitText") + ShownChildren(effects, "HitCritText") >= 1;
        },
        60s));
    // The numbers grow to their full size over their first fifth of a second.
    app.RunFor(200ms);
    app.SaveShot(fmt::format("battle_scene_{}x{}", GetParam().screen.x, GetParam().screen.y));
    Service<BattleDataProvider>().Data.reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, BattlePicture,
                         testing::Values(Picture{{1280, 720}, ""}, Picture{{2400, 1080}, "bg_mission_forest"}),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.screen.x, info.param.screen.y);
                         });

// The field, 18 units wide, fits any screen from 4:3 to 20:9 and the background covers it with the shake's margin.
TEST(BattleField, FitsEveryScreenShape) {
    const glm::vec2 background{18.0f, 8.1f};
    const float shake = 0.3f, ground = 0.3f;
    struct Case {
        glm::vec2 screen;
        float height;
    };
    for (const Case& c : {Case{{1024, 768}, 13.5f}, Case{{1920, 1080}, 10.125f}, Case{{2400, 1080}, 8.1f}}) {
        const BattleFieldFit fit = FitBattleField(c.screen, background, shake, ground, {0, 0, 0}, 100.0f);
        EXPECT_FLOAT_EQ(fit.width, 18.0f);
        EXPECT_FLOAT_EQ(fit.height, c.height);
        EXPECT_FLOAT_EQ(fit.orthographicSize, c.height / 2);
        EXPECT_GE(background.x * fit.backgroundScale, fit.width + shake);
        EXPECT_GE(background.y * fit.backgroundScale, fit.height + shake - 1e-4f);
        EXPECT_FLOAT_EQ(fit.rootPosition.x, -9.0f);
        const float shown = background.y * fit.backgroundScale;
        EXPECT_FLOAT_EQ(fit.rootPosition.y, -shown / 2 + shown * ground);
        EXPECT_FLOAT_EQ(fit.backgroundPosition.z, 99.0f);
    }
}

TEST(BattleField, ASquadWithoutHealthShowsAnEmptyBarNotNothingOverNothing) {
    EXPECT_EQ(SquadFill(0, 0), 0.0f);
    EXPECT_EQ(SquadFill(30, 60), 0.5f);
    EXPECT_EQ(SquadFill(80, 60), 1.0f);
}

TEST(BattleField, TheShakeFadesOutAlongItsCurve) {
    EXPECT_FLOAT_EQ(ShakeDamper(0), 1.0f);
    EXPECT_NEAR(ShakeDamper(0.9f), 0.33f, 1e-5f);
    EXPECT_NEAR(ShakeDamper(1), 0.0f, 1e-6f);
    EXPECT_GT(ShakeDamper(0.45f), 0.33f);
}

TEST(FighterViews, TheHitFlashPeaksRedAtItsMiddleStep) {
    const glm::vec4 normal{0.9f, 0.8f, 0.7f, 1.0f};
    const glm::vec4 peak = FighterScript::FlashTint(normal, 5, 10);
    EXPECT_FLOAT_EQ(peak.r, 1.0f);
    EXPECT_FLOAT_EQ(peak.g, 0.3f);
    EXPECT_FLOAT_EQ(peak.b, 0.3f);
    EXPECT_FLOAT_EQ(FighterScript::FlashTint(normal, 10, 10).g, normal.g);
}

TEST(FighterViews, AHitPlaysTheClipsOfTheStruckFightersBullet) {
    struct Case {
        bool critical, criticalClip;
        BulletType bullet;
        bool magic, arrow;
        const char* slot;
    };
    for (const Case& c : {Case{true, true, BulletType::Arrow, true, true, "criticalHit"},
                          Case{true, false, BulletType::Arrow, true, true, "hitArrow"},
                          Case{false, true, BulletType::Magic, true, true, "hitMagic"},
                          Case{false, true, BulletType::Magic, false, true, "hit"},
                          Case{false, true, BulletType::Stone, true, true, "hit"}}) {
        EXPECT_EQ(FighterScript::HitSoundSlot(c.critical, c.criticalClip, static_cast<std::int32_t>(c.bullet), c.magic,
                                              c.arrow),
                  c.slot);
    }
}

TEST(FighterViews, ACastEffectLastsItsAnimationLessHalfASecond) {
    EXPECT_FLOAT_EQ(FighterScript::CastEffectSeconds(1.0f, 2.0f), 0.1f);
    EXPECT_FLOAT_EQ(FighterScript::CastEffectSeconds(1.2f, 1.0f), 0.7f);
    EXPECT_EQ(int(FighterScript::CastEffectSeconds(1.0f, 2.0f) * 50.0f), 5);
}

}  // namespace
}  // namespace Vorn
