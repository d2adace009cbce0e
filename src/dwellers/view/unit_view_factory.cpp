/*
 * Builds dweller bodies from records, all through CreateSkeletonView; the castle, dialog and
 * battle variants only choose the scale and, for battle, show the weapon. Loading ahead, building
 * and dressing a preview pick the figure by the same rule, so what was decoded ahead is what the
 * views then ask for. Skeleton data comes by asset name from one library that the factory owns.
 * The touch box is fitted last, from the body scale and the heights of the figures.
 */
#include "dwellers/view/unit_view_factory.h"

#include <set>

#include "app/settings.h"
#include "dwellers/view/skeletion_extension.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_visual_controller.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_library.h"
#include "engine/inject/container.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

constexpr int DepthSpread = 15;
constexpr float DepthStep = 0.01f;

// How high the top of a figure's head stands in its setup pose, in its own units.
float SetupHeight(std::shared_ptr<const Engine::SkeletonData> data) {
    // A throwaway figure with no animation on it; its bones have no usable place until the world
    // transform is updated.
    Engine::Skeleton figure(std::move(data));
    figure.UpdateWorldTransform();
    const Engine::Bone* top = figure.FindBone("headpos");
    if (!top) top = figure.FindBone("head");
    // Zero when the figure has neither bone. FitTouchBox then leaves out the comparison if it was
    // the grown figure.
    return top ? top->WorldPosition().y : 0.0f;
}

// A child is a man or a woman marked as a child: the child's figure serves both until they grow up.
UnitType FigureType(const UnitData& record) { return record.IsGrownUp() ? record.UnitType() : UnitType::child; }

}  // namespace

// The library keeps using the atlas it is given, so the atlas is declared, and therefore made,
// before it and destroyed after it.
UnitViewFactory::UnitViewFactory(Engine::Container& project, std::filesystem::path content)
    : _project(project),
      _atlas(std::make_unique<Engine::TextureAtlas>()),
      _skeletons(std::make_unique<Engine::SkeletonLibrary>(std::move(content), *_atlas)),
      _assetsBinding(project),
      _templates(project) {}

UnitViewFactory::~UnitViewFactory() = default;

// Ids run through 15 depths from 0 to 0.14: id 32 gives 32 % 15 = 2, so 0.02. Ids that differ by a
// multiple of 15 share a depth.
float UnitViewFactory::SkeletonDepth(std::int64_t id) { return float(id % DepthSpread) * DepthStep; }

std::shared_ptr<const Engine::SkeletonData> UnitViewFactory::Skeleton(const std::string& asset) {
    return _skeletons->Get(asset);
}

void UnitViewFactory::AskAhead(const std::vector<std::shared_ptr<UnitData>>& records, Engine::ImagesAhead& images) {
    std::set<std::string, std::less<>> asked;
    for (const auto& record : records) {
        if (!record) continue;
        const std::string& asset = _assetsBinding->GetUnitSkeletonDataAsset(FigureType(*record));
        // The insert succeeds only the first time, so many dwellers with one figure ask for it
        // once.
        if (asked.insert(asset).second) _skeletons->AskAhead(asset, images);
    }
}

std::shared_ptr<const Engine::SkeletonData> UnitViewFactory::GetUnitSkeletonDataAsset(const UnitData& record) {
    return Skeleton(_assetsBinding->GetUnitSkeletonDataAsset(FigureType(record)));
}

std::shared_ptr<const Engine::SkeletonData> UnitViewFactory::GetGhostSkeletonDataAsset(const UnitData& record) {
    // Chosen by sex alone, so a carried child gets the same ghost as a grown dweller.
    return Skeleton(record.IsFemale() ? _assetsBinding->femaleGhost : _assetsBinding->maleGhost);
}

Engine::GameObject* UnitViewFactory::CreateSkeletonView(const std::shared_ptr<UnitData>& record,
                                                        Engine::GameObject& parent, float boneScale) {
    if (!record) return nullptr;
    // The scene's container, when one is in scope, so the view's parts reach the scene's services.
    Engine::Container* container = Engine::Detail::CurrentContainer();
    // Has to stand before the template is instantiated: UnitView takes the current container while
    // it is being constructed. Outside a scene the app's container serves.
    Engine::InjectionScope scope(container ? *container : _project);
    Engine::GameObject& object = _templates->Instantiate(_assetsBinding->unitTemplate, parent);
    auto* view = object.GetComponent<UnitView>();

    Engine::GameObject& body = object.CreateChild("Skeleton");
    body.SetLayer(object.Layer());
    body.Transform().SetLocalScale(glm::vec3(boneScale));
    body.Transform().SetLocalPosition({0.0f, 0.0f, SkeletonDepth(record->id())});
    auto& skeleton = body.AddComponent<Engine::SkeletonAnimation>();
    skeleton.Initialise(GetUnitSkeletonDataAsset(*record), true);

    // Both references are set before Load and FitTouchBox, as the fit gives up without UnitObject
    // or a record. The template must carry a UnitView; the visual controller is optional.
    view->UnitObject = &body;
    view->skeletonAnimation = &skeleton;
    view->Load(record);
    FitTouchBox(*view);
    if (auto* visual = object.GetComponent<UnitVisualController>()) visual->RefreshSkin();
    return &object;
}

// The template's box stands round a grown figure at scale 1; a child's shrinks with its body.
void UnitViewFactory::FitTouchBox(UnitView& view) {
    auto* box = view.GetComponent<Engine::BoxCollider>();
    if (!box || !view.Data() || !view.UnitObject) return;
    // The template's box is remembered before the first change and each fit starts from it, so
    // fitting a view again does not shrink it twice.
    if (!_touchBox) _touchBox = {box->center, box->size};
    float share = view.UnitObject->Transform().LocalScale().y;
    if (!view.Data()->IsGrownUp()) {
        const float grown = SetupHeight(Skeleton(_assetsBinding->GetUnitSkeletonDataAsset(view.Data()->UnitType())));
        // For a body scale of 0.5, a child 3 high and a grown figure 5 high, the share is 0.5 * 3
        // / 5 = 0.3. A grown height of 0 would divide by zero, so then the body scale alone
        // counts.
        if (grown > 0.0f) share *= SetupHeight(GetUnitSkeletonDataAsset(*view.Data())) / grown;
    }
    box->center = _touchBox->first * share;
    box->size = _touchBox->second * share;
}

Engine::GameObject* UnitViewFactory::CreateCastleUnit(const std::shared_ptr<UnitData>& record,
                                                      Engine::GameObject& parent) {
    return CreateSkeletonView(record, parent, CastleFigureScale());
}

float UnitViewFactory::CastleFigureScale() const { return _assetsBinding->castleFigureScale; }

Engine::GameObject* UnitViewFactory::CreateHomeUnit(const std::shared_ptr<UnitData>& record,
                                                    Engine::GameObject& parent) {
    return CreateSkeletonView(record, parent, 1.0f);
}

void UnitViewFactory::DressPreviewFigure(Engine::SkeletonAnimation& figure, const UnitData& record, bool showWeapon) {
    figure.Initialise(GetUnitSkeletonDataAsset(record), true);
    SkeletionExtension::RefreshSkin(figure.Skeleton(), record, showWeapon);
    // An animation already on track 0 is left to run; only an idle track gets "idle".
    if (!figure.Tracks().Current(0)) figure.Tracks().SetAnimation(0, "idle", true);
}

Engine::GameObject* UnitViewFactory::CreateBattleUnit(const std::shared_ptr<UnitData>& record,
                                                      Engine::GameObject& parent) {
    // Checked here as well, since the record's scale is read before CreateSkeletonView could
    // answer null, and its result is used unchecked below.
    if (!record) return nullptr;
    const float scale = record->HasScaleBody() ? float(record->scaleBody()) : 1.0f;
    Engine::GameObject* object = CreateSkeletonView(record, parent, scale);
    if (auto* visual = object->GetComponentInChildren<UnitVisualController>(true)) {
        visual->ShowWeapon = true;
        // The body was already dressed when it was made, before the flag was set, so the skin is
        // refreshed once more.
        visual->RefreshSkin();
    }
    return object;
}

}  // namespace Vorn
