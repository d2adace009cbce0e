// The kinds of chest that the content describes: what each kind looks like, and what a kind it omits falls back to.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "shop/view/chest_icon_view.h"

namespace Vorn {
namespace {

class ChestKinds : public testing::Test {
protected:
    ChestSettings LoadText(std::string_view text) {
        std::ofstream(file) << text;
        return ChestSettings::Load(file);
    }
    void TearDown() override { std::filesystem::remove(file); }

    // One file for each test and process: ctest runs the tests of this suite side by side.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("chests_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()) + ".json");
};

TEST_F(ChestKinds, EachKindLooksAsItsLastDefinitionAndAnOmittedKindAsTheFirst) {
    const ChestSettings chests = LoadText(R"({"chests": [
        {"type": 1, "nameKey": "common", "icon": "icon_common"},
        {"type": 3, "nameKey": "gold", "icon": "icon_gold_old", "color": "#ffd65a"},
        {"type": 3, "nameKey": "gold", "icon": "icon_gold"}
    ]})");
    struct Case {
        ChestType type;
        const char* icon;
    };
    for (const Case& c : {Case{ChestType::Common, "icon_common"}, Case{ChestType::Gold, "icon_gold"},
                          Case{ChestType::Silver, "icon_common"}, Case{ChestType::None, "icon_common"}}) {
        EXPECT_EQ(chests.GetIcon(c.type), c.icon) << static_cast<int>(c.type);
    }
    EXPECT_EQ(chests.GetChestDef(ChestType::Common).color, glm::vec4(1.0f)) << "no colour reads as white";
}

TEST_F(ChestKinds, ContentThatDescribesNoChestIsRefusedNamingItsFile) {
    for (std::string_view text : {R"({"chests": []})", R"({"chests": [{"type": 1}]})", "not json"}) {
        try {
            LoadText(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.filename().string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace Vorn
