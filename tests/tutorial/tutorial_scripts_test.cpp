// The shipped tutorial scripts against the content they lean on: a script that names a dweller the new account does
// not have, a text the catalogue lacks or a portrait no sprite has waits or shows nothing, and only a play through
// the lessons would find it.

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/localization_keys.h"
#include "records/enums.h"
#include "records/tutorial_action.h"
#include "records/tutorial_drag_unit.h"
#include "records/tutorial_show_arrow_unit.h"
#include "records/tutorial_show_npc_info.h"
#include "records/tutorial_step.h"
#include "support/app_driver.h"
#include "tutorial/rules/tutorial_settings.h"

namespace Vorn {
namespace {

nlohmann::json ReadContent(const char* path) {
    std::ifstream in(Testing::ContentPath(path));
    return nlohmann::json::parse(in);
}

TEST(TutorialScripts, NameOnlyWhatTheNewAccountAndTheTablesHaveAndResumeInTheCastle) {
    const auto settings = ReadTutorialSettings(Testing::ContentPath("settings/tutorials.json").string());
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->tutorials().empty());
    const auto account = ReadContent("sandbox/new_account.json");
    std::set<std::int64_t> dwellers;
    for (const auto& unit : account["unitData"]) dwellers.insert(unit["id"].get<std::int64_t>());
    const auto sprites = ReadContent("settings/sprite_settings.json");
    std::set<std::string> portraits{"soldier"};
    for (const auto& icon : sprites["npcIcon"]) portraits.insert(icon.get<std::string>());
    const auto isKey = [](const std::string& key) {
        return std::find(LocalizationKeys::All.begin(), LocalizationKeys::All.end(), key) !=
               LocalizationKeys::All.end();
    };

    std::set<std::int64_t> ids;
    for (const auto& tutorial : settings->tutorials()) {
        const auto id = tutorial->id();
        EXPECT_GT(id, 0);
        EXPECT_TRUE(ids.insert(id).second) << "tutorial " << id << " twice";
        for (std::size_t s = 0; s < tutorial->steps().size(); ++s) {
            const auto& actions = tutorial->steps()[s]->actions();
            const auto where = [&] { return "tutorial " + std::to_string(id) + " step " + std::to_string(s); };
            // A restart always comes back to the castle, where the step runs again from its first action.
            ASSERT_FALSE(actions.empty()) << where();
            EXPECT_EQ(actions.front()->uiContainerType(), static_cast<std::int64_t>(TutorialUIContainerType::Home))
                << where();
            for (const auto& action : actions) {
                if (const auto& npc = action->npcInfo()) {
                    EXPECT_TRUE(isKey(npc->text())) << where() << ": " << npc->text();
                    EXPECT_TRUE(portraits.contains(npc->image_portrait())) << where() << ": " << npc->image_portrait();
                }
                if (const auto& drag = action->dragUnit()) {
                    EXPECT_TRUE(dwellers.contains(drag->unitId())) << where() << ": dweller " << drag->unitId();
                    EXPECT_TRUE(drag->textKey().empty() || isKey(drag->textKey()))
                        << where() << ": " << drag->textKey();
                    EXPECT_TRUE(portraits.contains(drag->image_portrait()))
                        << where() << ": " << drag->image_portrait();
                }
                if (const auto& unit = action->showArrowUnit(); unit && unit->unitId() > 0) {
                    EXPECT_TRUE(dwellers.contains(unit->unitId())) << where() << ": dweller " << unit->unitId();
                }
            }
        }
    }
}

}  // namespace
}  // namespace Vorn
