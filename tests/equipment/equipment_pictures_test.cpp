// Every item the sandbox can hand out has a picture the game can draw and a name in every language it carries, and
// the client's own item list agrees with the sandbox's on names, pictures and skins. A sheet of all the pictures, at
// the size the tiles show them and larger, goes to build/shots/equipment_icons.png for people to look at.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/localization.h"
#include "app/settings.h"
#include "engine/render/image.h"
#include "engine/ui/sprite_library.h"
#include "support/app_driver.h"

namespace Vorn {
namespace {

using Testing::ContentPath;

// One entry of the sandbox's equipments.json, cut down to what the tests compare. The icon is a
// bare picture name: the sheet test adds ".svg" to it and looks under art.
struct SandboxItem {
    std::int64_t equipmentId = 0;
    std::string nameKey, icon, skin;
    int rarity = 0;
};

// Reads the JSON directly instead of going through ProjectSettings, so the agreement test compares
// two separate sources. A file that can't be parsed or an entry without one of these keys throws,
// which fails the calling test instead of shortening the list.
std::vector<SandboxItem> SandboxItems() {
    std::ifstream file(ContentPath("sandbox/equipment/equipments.json"));
    const nlohmann::json json = nlohmann::json::parse(file);
    std::vector<SandboxItem> items;
    for (const nlohmann::json& entry : json.at("equipments")) {
        items.push_back({entry.at("equipmentId").get<std::int64_t>(), entry.at("nameKey").get<std::string>(),
                         entry.at("icon").get<std::string>(), entry.at("skin").get<std::string>(),
                         entry.at("rarity").get<int>()});
    }
    return items;
}

TEST(EquipmentPictures, EveryItemOfTheSandboxHasAPictureAndANameInEveryLanguage) {
    const std::vector<SandboxItem> items = SandboxItems();
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(items.empty());
    const Engine::SpriteLibrary sprites(ContentPath("art"));
    const LocalizationData texts =
        LocalizationData::Load(ContentPath("settings/localization.json"), ContentPath("text"));
    ASSERT_GE(texts.langs.size(), 3u);
    for (const SandboxItem& item : items) {
        EXPECT_TRUE(sprites.Exists(item.icon)) << item.equipmentId << " has no picture " << item.icon;
        for (const LangData& lang : texts.langs) {
            const auto found = lang.dict.find(item.nameKey);
            // A key with an empty text counts as missing too. The end test has to come first,
            // because found may be dereferenced only when the key is there.
            EXPECT_TRUE(found != lang.dict.end() && !found->second.empty())
                << item.equipmentId << " has no name " << item.nameKey << " in " << lang.code;
        }
    }
}

TEST(EquipmentPictures, TheClientsItemListAgreesWithTheSandboxs) {
    const ProjectSettings settings = ProjectSettings::Load(ContentPath("settings"));
    for (const SandboxItem& item : SandboxItems()) {
        const EquipmentDef* def = settings.equipment.GetEquipmentDef(item.equipmentId);
        // Stops the test here, since the lines below dereference def.
        ASSERT_NE(def, nullptr) << item.equipmentId;
        EXPECT_EQ(def->nameKey, item.nameKey) << item.equipmentId;
        EXPECT_EQ(def->icon, item.icon) << item.equipmentId;
        EXPECT_EQ(def->skin, item.skin) << item.equipmentId;
    }
}

/// Copies a picture onto the sheet at x, y (from the top left), blending over what is there.
void Paste(Engine::Image& sheet, const Engine::Image& picture, int left, int top) {
    // Nothing is clipped, so the caller must leave room for the whole picture on the sheet. The
    // sheet's own alpha byte is left alone, which keeps an opaque sheet opaque.
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * picture.size.x + x) * 4;
            const std::size_t to = (static_cast<std::size_t>(top + y) * sheet.size.x + left + x) * 4;
            const float alpha = picture.rgba[from + 3] / 255.0f;
            for (int channel = 0; channel < 3; ++channel) {
                // Black at alpha 128 over a sheet value of 251 gives 251 * 127 / 255, about
                // 125.01. Adding 0.5 before the cast rounds to the nearest value instead of
                // cutting the fraction off.
                const float mixed = picture.rgba[from + channel] * alpha + sheet.rgba[to + channel] * (1.0f - alpha);
                sheet.rgba[to + channel] = static_cast<std::uint8_t>(mixed + 0.5f);
            }
        }
    }
}

TEST(EquipmentPictures, ASheetOfEveryItemAtTheTilesSizeAndLarger) {
    std::vector<SandboxItem> items = SandboxItems();
    // Stable, so items of equal rarity keep the order of the file.
    std::stable_sort(items.begin(), items.end(),
                     [](const SandboxItem& a, const SandboxItem& b) { return a.rarity < b.rarity; });
    constexpr int columns = 6, large = 128, small = 48, gap = 12;
    // Rounds up so that a part-filled last row gets its space: 24 items need 4 rows, 25 need 5.
    const int rows = static_cast<int>((items.size() + columns - 1) / columns);
    // 128 + 12 + 48 + 12 = 200 pixels, the large picture and the small one side by side, each
    // followed by a gap. Six columns and the left margin make the sheet 1212 wide.
    constexpr int cell = large + gap + small + gap;
    Engine::Image sheet;
    sheet.size = {columns * cell + gap, rows * (large + gap) + gap};
    sheet.rgba.resize(static_cast<std::size_t>(sheet.size.x) * sheet.size.y * 4);
    // The parchment of the dialogs, where the pictures are mostly seen.
    for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) {
        sheet.rgba[i] = 0xfb, sheet.rgba[i + 1] = 0xef, sheet.rgba[i + 2] = 0xd3, sheet.rgba[i + 3] = 0xff;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Item 7 falls in column 1 of row 1, so left is 12 + 200 = 212 and top is 12 + 140 = 152.
        const int left = gap + static_cast<int>(i % columns) * cell,
                  top = gap + static_cast<int>(i / columns) * (large + gap);
        const auto path = ContentPath("art") / (items[i].icon + ".svg");
        // The picture is loaded once for each size, so the small one shows what loading at 48
        // pixels gives, not a shrunken copy of the large one.
        const std::optional<Engine::Image> big = Engine::LoadImage(path, {large, large});
        const std::optional<Engine::Image> tile = Engine::LoadImage(path, {small, small});
        ASSERT_TRUE(big && tile) << path;
        ASSERT_EQ(big->size, glm::ivec2(large, large)) << path;
        Paste(sheet, *big, left, top);
        // Centred on the height of the large picture, (128 - 48) / 2 = 40 pixels down.
        Paste(sheet, *tile, left + large + gap, top + (large - small) / 2);
    }
    EXPECT_FALSE(Engine::SaveScreenshot("equipment_icons", sheet).empty());
}

}  // namespace
}  // namespace Vorn
