#pragma once
/// Builds dweller bodies from records: the castle's, the battle's and the previews of dialogs. Each is the dweller
/// template with a child object that carries the figure of the dweller's kind: a child's body until it grows up,
/// whatever its sex. One for the app; a view made while a scene's container is in scope gets that scene's services.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/inject/inject.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class ImagesAhead;
class SkeletonData;
class SkeletonAnimation;
class SkeletonLibrary;
class TemplateLibrary;
class TextureAtlas;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class UnitData;
class UnitView;

class UnitViewFactory {
public:
    /// `content` is the game's content folder, where the skeleton assets the settings name are found.
    UnitViewFactory(Engine::Container& project, std::filesystem::path content);
    ~UnitViewFactory();

    /// Null for a null record. The figure and the touch box take the scale, so a finger finds what is drawn.
    Engine::GameObject* CreateSkeletonView(const std::shared_ptr<UnitData>& record, Engine::GameObject& parent,
                                           float boneScale);
    /// A dweller of the castle's rooms, at the castle's figure scale.
    Engine::GameObject* CreateCastleUnit(const std::shared_ptr<UnitData>& record, Engine::GameObject& parent);
    /// How large the castle's dwellers and the ghost of a carried one stand.
    float CastleFigureScale() const;
    /// At scale 1, for the previews of dialogs.
    Engine::GameObject* CreateHomeUnit(const std::shared_ptr<UnitData>& record, Engine::GameObject& parent);
    /// Scaled by the record's body scale, weapon in hand.
    Engine::GameObject* CreateBattleUnit(const std::shared_ptr<UnitData>& record, Engine::GameObject& parent);

    /// Gives a dialog's figure the dweller's body and skins, idling, its weapon in hand unless told otherwise.
    void DressPreviewFigure(Engine::SkeletonAnimation& figure, const UnitData& record, bool showWeapon = true);

    /// The figure of the dweller's kind, or of a child while it is not grown up.
    std::shared_ptr<const Engine::SkeletonData> GetUnitSkeletonDataAsset(const UnitData& record);
    /// The see-through figure shown while a dweller of that sex is carried.
    std::shared_ptr<const Engine::SkeletonData> GetGhostSkeletonDataAsset(const UnitData& record);
    std::shared_ptr<const Engine::SkeletonData> Skeleton(const std::string& asset);
    /// Has the figures of these dwellers that are not loaded yet decoded ahead, for their views about to be made.
    void AskAhead(const std::vector<std::shared_ptr<UnitData>>& records, Engine::ImagesAhead& images);

    /// How deep a dweller's figure stands in its view, so that two dwellers on one spot never flicker.
    static float SkeletonDepth(std::int64_t id);

    /// Sizes the view's touch box to its figure as it stands now; called again when a child's figure grows up.
    void FitTouchBox(UnitView& view);

private:
    Engine::Container& _project;
    /// The dweller template's own touch box (centre, size), taken from the first view made.
    std::optional<std::pair<glm::vec3, glm::vec3>> _touchBox;
    std::unique_ptr<Engine::TextureAtlas> _atlas;
    std::unique_ptr<Engine::SkeletonLibrary> _skeletons;
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::Inject<Engine::TemplateLibrary> _templates;
};

}  // namespace Vorn
