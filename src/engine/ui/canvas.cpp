#include "engine/ui/canvas.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Vorn::Engine {
namespace {

glm::ivec4 Intersect(glm::ivec4 a, glm::ivec4 b) {
    if (a.z == 0) return b;
    if (b.z == 0) return a;
    const int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.z, b.x + b.z), top = std::min(a.y + a.w, b.y + b.w);
    // A clip of no area still clips everything: keep a width of at least one pixel outside the surface.
    if (right <= left || top <= bottom) return {-2, -2, 1, 1};
    return {left, bottom, right - left, top - bottom};
}

// The same for rectangles of a canvas's plane, where a width below 0 is the empty one.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    if (a.z == 0) return b;
    if (b.z == 0) return a;
    if (a.z < 0 || b.z < 0) return {0, 0, -1, -1};
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.z, b.x + b.z), top = std::min(a.y + a.w, b.y + b.w);
    if (right <= left || top <= bottom) return {0, 0, -1, -1};
    return {left, bottom, right - left, top - bottom};
}

// The rows that take a world point to x and y in the plane of a transform's own axes, along its normal. Unlike an
// inverse they hold when the transform flattens z, as a world canvas may.
std::array<glm::vec4, 2> PlaneRows(const glm::mat4& world) {
    const glm::vec3 across(world[0]), up(world[1]), origin(world[3]);
    const glm::vec3 normal = glm::cross(across, up);
    const glm::vec3 toX = glm::cross(up, normal), toY = glm::cross(normal, across);
    const glm::vec3 x = toX / glm::dot(across, toX), y = toY / glm::dot(up, toY);
    return {glm::vec4(x, -glm::dot(x, origin)), glm::vec4(y, -glm::dot(y, origin))};
}

// Lays out a subtree: fitters size it, the rectangle is placed, then its layout group arranges the children.
void LayOut(Canvas& canvas, GameObject& object, const UiRect& parent, bool move = true) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    rect->SetCanvas(canvas);
    rect->Place(parent, move);
    // A fitter needs the parent's rectangle to turn a size into offsets, so it sizes after a first placement.
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Fit(*rect))
        rect->Place(parent, move);
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) group->Arrange(*rect);
    const UiRect own = rect->Rect();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) LayOut(canvas, child, own);
    }
}

}  // namespace

void Canvas::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Choice("space", _space, {{"Screen", CanvasSpace::Screen}, {"World", CanvasSpace::World}});
    fields.Value("sortingOrder", _sortingOrder);
}

void Canvas::OnEnable() {
    _layoutDirty = true;
    Interface::Of(World()).AddCanvas(*this);
}
void Canvas::OnDisable() {
    if (Interface* ui = Interface::Find(World())) ui->RemoveCanvas(*this);
}

bool Canvas::Refresh(glm::ivec2 surface) {
    if (!_layoutDirty && surface == _surface) {
        if (!_entriesDirty) return false;
        // A fade or a group's flags change what is drawn, not where: the rectangles stay.
        CollectEntries();
        return true;
    }
    _layoutDirty = false;
    _surface = surface;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = &Object().AddComponent<RectTransform>();
    if (_space == CanvasSpace::Screen) {
        _scale = float(surface.y) / ReferenceHeight;
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta(glm::vec2(surface) / _scale);
        Transform().SetLocalPosition({0, 0, 0});
        Transform().SetLocalScale({_scale, _scale, 1});
    }
    // A canvas has no parent rectangle: its own is its size. A world canvas stays where its transform puts it.
    LayOut(*this, Object(), {{0, 0}, {0, 0}}, _space == CanvasSpace::Screen);
    CollectEntries();
    // Laying out moved rectangles; what a placement marked meanwhile is already done.
    _layoutDirty = false;
    return true;
}

void Canvas::CollectEntries() {
    _entriesDirty = false;
    std::vector<std::pair<std::size_t, CanvasEntry>> found;
    std::size_t sequence = 0;
    Collect(Object(), {nullptr, 1.0f, {0, 0, 0, 0}, {0, 0, 0, 0}, true, 0, false}, sequence, found);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.second.sortingOrder < b.second.sortingOrder; });
    _entries.clear();
    for (auto& [order, entry] : found) _entries.push_back(entry);
}

void Canvas::Collect(GameObject& object, CanvasEntry inherited, std::size_t& sequence,
                     std::vector<std::pair<std::size_t, CanvasEntry>>& out) const {
    if (!object.ActiveInHierarchy()) return;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        const bool afresh = group->IgnoresParentGroups();
        inherited.alpha = afresh ? group->Alpha() : inherited.alpha * group->Alpha();
        inherited.takesTaps = afresh ? group->BlocksRaycasts() : inherited.takesTaps && group->BlocksRaycasts();
    }
    auto* rect = object.GetComponent<RectTransform>();
    if (rect && rect->OverridesSorting() && &object != &Object()) {
        inherited.sortingOrder = rect->SortingOrder();
        inherited.lifted = true;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled()) continue;
        CanvasEntry entry = inherited;
        entry.graphic = graphic;
        out.push_back({sequence++, entry});
    }
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled() && rect) {
        // On the screen a mask is a rectangle of pixels; in the world the camera decides which pixels it covers.
        if (_space == CanvasSpace::Screen) {
            inherited.clip = Intersect(inherited.clip, ClipOf(*rect));
        } else {
            inherited.planeClip = Intersect(inherited.planeClip, PlaneClipOf(*rect));
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), inherited, sequence, out);
}

glm::ivec4 Canvas::ClipOf(const RectTransform& rect) const {
    const auto [low, high] = rect.WorldCorners();
    const glm::ivec2 from(std::floor(std::min(low.x, high.x)), std::floor(std::min(low.y, high.y)));
    const glm::ivec2 to(std::ceil(std::max(low.x, high.x)), std::ceil(std::max(low.y, high.y)));
    if (to.x <= from.x || to.y <= from.y) return {-2, -2, 1, 1};
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

glm::vec4 Canvas::PlaneClipOf(const RectTransform& rect) const {
    // Taken through the world, a rectangle of no width could come back a hair wide; it cuts everything.
    const glm::vec2 size = rect.Rect().size;
    if (!(size.x > 0 && size.y > 0)) return {0, 0, -1, -1};
    const auto [low, high] = rect.WorldCorners();
    const glm::vec2 one = PlanePoint(low), other = PlanePoint(high);
    const glm::vec2 from = glm::min(one, other), to = glm::max(one, other);
    if (!(to.x > from.x && to.y > from.y)) return {0, 0, -1, -1};
    return {from, to - from};
}

glm::vec2 Canvas::PlanePoint(glm::vec3 world) const {
    const auto rows = PlaneRows(Transform().LocalToWorld());
    const glm::vec4 point(world, 1.0f);
    return {glm::dot(rows[0], point), glm::dot(rows[1], point)};
}

WorldMask Canvas::MaskOf(glm::vec4 planeClip) const {
    const auto rows = PlaneRows(Transform().LocalToWorld());
    return {(rows[0] - glm::vec4(0, 0, 0, planeClip.x)) / planeClip.z,
            (rows[1] - glm::vec4(0, 0, 0, planeClip.y)) / planeClip.w};
}

void CanvasGroup::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("alpha", _alpha);
    fields.Value("blocksRaycasts", _blocksRaycasts);
    fields.Value("interactable", _interactable);
    fields.Value("ignoreParentGroups", _ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha == _alpha) return;
    _alpha = alpha;
    Changed();
}
void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (blocks == _blocksRaycasts) return;
    _blocksRaycasts = blocks;
    Changed();
}
void CanvasGroup::Changed() {
    if (Canvas* canvas = Object().GetComponentInParent<Canvas>()) canvas->MarkEntriesDirty();
}

void RectMask::OnEnable() {
    if (Canvas* canvas = Object().GetComponentInParent<Canvas>()) canvas->MarkEntriesDirty();
}
void RectMask::OnDisable() {
    if (Canvas* canvas = Object().GetComponentInParent<Canvas>()) canvas->MarkEntriesDirty();
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        auto* group = at->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!group->Interactable()) return false;
        if (group->IgnoresParentGroups()) return true;
    }
    return true;
}

}  // namespace Vorn::Engine
