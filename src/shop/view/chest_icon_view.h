#pragma once
/// The kinds of chest as the content describes them (name, picture, colour), and the chest's icon in reward lists.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "app/resource_view.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
struct AnimatorController;
class ComponentRegistry;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ChestEntry;

struct ChestDef {
    ChestType type = ChestType::None;
    std::string nameKey;
    std::string icon;
    glm::vec4 color{1.0f};
    /// The template of the model that opens on screen; empty for a chest that shows no opening.
    std::string modelTemplate;
};

class ChestSettings final : public IChestIcons {
public:
    std::vector<ChestDef> chests;

    /// Reads content/settings/chest_settings.json; throws std::runtime_error naming a file it cannot read.
    static ChestSettings Load(const std::filesystem::path& file);
    /// Builds the lookup; a later definition of a kind replaces an earlier one.
    void AfterLoad();
    /// The definition of the kind, or the first one for a kind the content does not describe.
    const ChestDef& GetChestDef(ChestType type) const;
    std::string GetIcon(ChestType type) const override { return GetChestDef(type).icon; }
    /// The state machine content/animators/NAME.xml that a model plays, read once; null (logged) for one that
    /// cannot be read or a name that is not a plain file name.
    std::shared_ptr<const Engine::AnimatorController> Controller(std::string_view name);

private:
    std::map<ChestType, std::size_t> _chestDefDict;
    std::filesystem::path _animators;
    std::map<std::string, std::shared_ptr<const Engine::AnimatorController>, std::less<>> _controllers;
};

void RegisterChestIconComponents(Engine::ComponentRegistry& registry);

class ChestIconView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Shows the chest's icon at the picture's own size.
    void Init(const ChestEntry& chest);
    void Reset();

private:
    Engine::Ref<Engine::UiImage> _chestIconImage;
    Engine::Inject<ChestSettings> _chestSettings;
};

}  // namespace Vorn
