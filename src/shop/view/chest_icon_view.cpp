/*
 * Loads the chest kinds from a JSON file into a list and a map from kind to list index, then
 * serves each kind's definition and icon. Load fills the list and calls AfterLoad before it
 * returns, because GetChestDef looks a kind up through that map. Controller loads animation state
 * machines on demand and remembers each outcome by name. ChestIconView draws on the same settings
 * when it turns a chest record into a sprite.
 */
#include "shop/view/chest_icon_view.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "records/chest_entry.h"

namespace Vorn {

namespace {

// Takes two hex digits a channel after the leading '#' and divides by 255, so "#ff8000" gives 1.0,
// about 0.5, 0.0 and alpha 1. A pair the string is too short for counts as 1.
glm::vec4 Colour(const std::string& hex) {
    auto channel = [&](std::size_t at) {
        return hex.size() >= at + 2 ? static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f : 1.0f;
    };
    return {channel(1), channel(3), channel(5), hex.size() >= 9 ? channel(7) : 1.0f};
}

}  // namespace

void RegisterChestIconComponents(Engine::ComponentRegistry& registry) { registry.Add<ChestIconView>("ChestIconView"); }

ChestSettings ChestSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    ChestSettings settings;
    try {
        const auto json = nlohmann::json::parse(in);
        for (const auto& entry : json.at("chests")) {
            settings.chests.push_back({static_cast<ChestType>(entry.at("type").get<int>()),
                                       entry.at("nameKey").get<std::string>(), entry.at("icon").get<std::string>(),
                                       Colour(entry.value("color", std::string("#ffffff"))),
                                       entry.value("model", std::string())});
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
    // GetChestDef falls back to the first definition, so an empty list may not get past here.
    if (settings.chests.empty()) throw std::runtime_error(file.string() + ": no chests");
    // Two steps up from the file: content/settings/chest_settings.json leads to content/animators.
    settings._animators = file.parent_path().parent_path() / "animators";
    settings.AfterLoad();
    return settings;
}

void ChestSettings::AfterLoad() {
    _chestDefDict.clear();
    // Indices, unlike pointers, still hold when the settings object is copied or moved.
    for (std::size_t i = 0; i < chests.size(); ++i) _chestDefDict[chests[i].type] = i;
}

const ChestDef& ChestSettings::GetChestDef(ChestType type) const {
    const auto found = _chestDefDict.find(type);
    return chests.at(found != _chestDefDict.end() ? found->second : 0);
}

std::shared_ptr<const Engine::AnimatorController> ChestSettings::Controller(std::string_view name) {
    if (const auto found = _controllers.find(name); found != _controllers.end()) return found->second;
    std::shared_ptr<const Engine::AnimatorController> machine;
    if (name.empty() || name.find_first_of("/\\.") != std::string_view::npos) {
        Engine::Log::Error("chest animation \"{}\" is not a plain name", name);
    } else {
        try {
            machine = Engine::AnimatorController::Load(_animators / (std::string(name) + ".xml"));
        } catch (const std::exception& error) {
            Engine::Log::Error("chest animation {}: {}", name, error.what());
        }
    }
    // A failure is stored too, as null, so a bad name is tried and logged once and not at each
    // call.
    _controllers.emplace(std::string(name), machine);
    return machine;
}

void ChestIconView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_chestIconImage", _chestIconImage);
}

void ChestIconView::Init(const ChestEntry& chest) {
    _chestIconImage->SetSprite(_chestSettings->GetIcon(static_cast<ChestType>(chest.chestType())));
    _chestIconImage->SetNativeSize();
}

void ChestIconView::Reset() { _chestIconImage->SetSprite(""); }

}  // namespace Vorn
