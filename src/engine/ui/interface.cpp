/*
 * Connects one world's canvases to drawing and to player input. Refresh brings the canvases up to
 * date before drawing or hit testing reads their entries. Screen entries are drawn in ascending
 * order and hit tested in reverse, so the one drawn last is hit first. A finger's touch lives as a
 * Press from Begin through Move to End, where it finishes as a tap, a drag or nothing. The sorted
 * lists are members refilled on each call, so a returned reference shows the old order only until
 * the next call.
 */
#include "engine/ui/interface.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer.h"

namespace Vorn::Engine {
namespace {

// Shared by all worlds and built on first use. It holds plain pointers, so an interface has to
// take itself out when it dies.
std::map<const World*, Interface*>& Registry() {
    static std::map<const World*, Interface*> registry;
    return registry;
}

template <typename Handler>
Handler* Nearest(GameObject* object, GameObject*& owner) {
    // Searches the object itself first, then its parents, so a label inside a button finds the
    // button. Disabled and destroyed components are passed over, and the search goes on above
    // them. `owner` is written only on success.
    for (; object; object = object->Parent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& component = object->ComponentAt(i);
            if (component.IsDestroyed() || !component.IsActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<Handler*>(&component)) {
                owner = object;
                return handler;
            }
        }
    }
    return nullptr;
}

// A width of 0 means no clip. The far edges are exclusive: a clip at x = 10 with width 20 takes 10
// up to but not including 30, so neighbouring clips do not share a point.
bool Inside(glm::ivec4 clip, glm::vec2 point) {
    return clip.z == 0 || (point.x >= float(clip.x) && point.y >= float(clip.y) && point.x < float(clip.x + clip.z) &&
                           point.y < float(clip.y + clip.w));
}

bool Inside(glm::vec4 area, glm::vec2 point) {
    if (area.z == 0) return true;
    return point.x >= area.x && point.y >= area.y && point.x < area.x + area.z && point.y < area.y + area.w;
}

}  // namespace

// What one finger is doing between landing and lifting. The objects are held as Refs and tested
// before use, since handlers run between the steps and may destroy them.
struct Interface::Press {
    Ref<GameObject> target;  // the object of the nearest pointer handler
    Ref<GameObject> hit;     // what the finger landed on
    Ref<GameObject> dragger;
    PointerEvent event;
    bool dragging = false;
};

Interface::Interface(World& world, Engine::Input& input, Fonts& text, SpriteLibrary& sprites)
    : _world(world), _input(input), _text(text), _sprites(sprites) {
    // A second interface for the same world throws here. Its destructor then does not run, so the
    // first one's entry stays.
    auto [at, added] = Registry().emplace(&world, this);
    if (!added) throw std::logic_error("a world has one interface");
}

Interface::~Interface() { Registry().erase(&_world); }

Interface* Interface::Find(const World& world) {
    auto found = Registry().find(&world);
    return found == Registry().end() ? nullptr : found->second;
}

Interface& Interface::Of(const World& world) {
    auto found = Registry().find(&world);
    if (found == Registry().end()) throw std::logic_error("this world has no interface");
    return *found->second;
}

// An unknown font name falls back to the default fonts instead of failing.
Fonts& Interface::Text(std::string_view font) const {
    auto found = _namedFonts.find(font);
    return found == _namedFonts.end() ? _text : *found->second;
}

void Interface::AddCanvas(Canvas& canvas) {
    // Adding the same canvas twice has no effect, so its quads and hits are not doubled.
    for (auto& known : _canvases) {
        if (known.Get() == &canvas) return;
    }
    _canvases.emplace_back(canvas);
}
void Interface::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out references to canvases that no longer exist.
    std::erase_if(_canvases, [&](const Ref<Canvas>& known) { return !known || known.Get() == &canvas; });
}

const std::vector<Canvas*>& Interface::SortedCanvases() {
    std::vector<Canvas*>& sorted = _sortedCanvases;
    sorted.clear();
    for (const auto& canvas : _canvases) {
        if (canvas && canvas->IsActiveAndEnabled()) sorted.push_back(canvas.Get());
    }
    // Sorted in place and stably: the canvases are few, and a stable sort of the library takes a buffer from the heap
    // on every call, several times a frame.
    const auto before = [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); };
    // An insertion sort: each canvas goes after the last one with an order not above its own.
    // Orders 0, 5, 0 become 0, 0, 5, and the two equal ones keep the order in which they were
    // added.
    for (auto next = sorted.begin(); next != sorted.end(); ++next) {
        std::rotate(std::upper_bound(sorted.begin(), next, *next, before), next, next + 1);
    }
    return sorted;
}

// Returns how many canvases reported work, not how many there are.
int Interface::Refresh() {
    int worked = 0;
    for (Canvas* canvas : SortedCanvases()) worked += canvas->Refresh(_surface) ? 1 : 0;
    return worked;
}

void Interface::Draw(const Canvas& canvas, const CanvasEntry& entry, int layer, int order, std::vector<Quad>& quads) {
    // A negative `planeClip.z` means nothing of the entry is left to show, 0 means no mask, and a
    // positive width becomes a mask below.
    if (!entry.graphic || entry.graphic->IsDestroyed() || entry.planeClip.z < 0) return;
    DrawContext context{*this, quads, entry.alpha, entry.clip, layer, order};
    // Worked out each frame, since a world canvas may move without laying out again.
    if (entry.planeClip.z > 0) context.mask = canvas.MaskOf(entry.planeClip);
    entry.graphic->Draw(context);
}

void Interface::Draw(const Canvas& canvas, int layer, std::vector<Quad>& quads) {
    // Uses the canvas's own order throughout; `lifted` plays no part on this path.
    for (const CanvasEntry& entry : canvas.Entries()) Draw(canvas, entry, layer, canvas.SortingOrder(), quads);
}

const std::vector<Interface::ScreenEntry>& Interface::ScreenEntries() {
    std::vector<ScreenEntry>& entries = _screenEntries;
    entries.clear();
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->Space() != CanvasSpace::Screen) continue;
        for (const CanvasEntry& entry : canvas->Entries()) {
            // A lifted entry can rise above its canvas but not sink below it: on a canvas of order
            // 10, an entry order of 20 gives 20 and one of 3 gives 10.
            const int order =
                entry.lifted ? std::max(canvas->SortingOrder(), entry.sortingOrder) : canvas->SortingOrder();
            entries.push_back({canvas, &entry, order});
        }
    }
    // The canvases come in order already, so only the few lifted entries move; sorted in place, as the canvases are.
    const auto before = [](const ScreenEntry& a, const ScreenEntry& b) { return a.order < b.order; };
    for (auto next = entries.begin(); next != entries.end(); ++next) {
        // An entry not below its predecessor is already in place, so an ordered list costs one
        // comparison an entry.
        if (next == entries.begin() || !before(*next, *(next - 1))) continue;
        std::rotate(std::upper_bound(entries.begin(), next, *next, before), next, next + 1);
    }
    return entries;
}

void Interface::AppendQuads(std::vector<Quad>& quads) {
    // Must come before ScreenEntries, which stores pointers into the canvases' entry lists; a
    // layout after that could leave them stale.
    Refresh();
    for (const ScreenEntry& entry : ScreenEntries()) {
        Draw(*entry.canvas, *entry.entry, Canvas::InterfaceLayer, entry.order, quads);
    }
}

void Interface::AppendWorldQuads(std::vector<Quad>& quads) {
    Refresh();
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->Space() == CanvasSpace::World) Draw(*canvas, canvas->Object().Layer(), quads);
    }
}

std::optional<glm::vec2> Interface::LocalPoint(const Canvas& canvas, const Graphic& graphic, glm::vec2 point) const {
    if (canvas.Space() == CanvasSpace::Screen) {
        // Screen canvases share their coordinates with the touch point, so the point is used as a
        // world position at z = 0.
        const glm::vec3 local = graphic.Transform().InverseTransformPoint({point, 0.0f});
        return glm::vec2(local);
    }
    if (!_worldCamera) return std::nullopt;
    // The ray through the pixel, taken into the graphic's space, meets its plane where its z is 0.
    const Ray ray = _worldCamera->ScreenRay(point, _surface);
    const glm::vec3 origin = graphic.Transform().InverseTransformPoint(ray.origin);
    // Two points are transformed and subtracted, so the direction carries the graphic's rotation
    // and scale but not its position.
    const glm::vec3 ahead = graphic.Transform().InverseTransformPoint(ray.origin + ray.direction);
    const glm::vec3 direction = ahead - origin;
    if (std::abs(direction.z) < 1e-6f) return std::nullopt;
    // Solves origin.z + along * direction.z = 0: from z = -10 with a direction z of 2, along is 5.
    // A ray nearly parallel to the plane was turned away above, and a negative result means the
    // plane lies behind the ray's start.
    const float along = -origin.z / direction.z;
    if (along < 0) return std::nullopt;
    return glm::vec2(origin + direction * along);
}

std::vector<Hit> Interface::HitsAt(glm::vec2 point) {
    Refresh();
    std::vector<Hit> hits;
    const auto hit = [&](Canvas& canvas, const CanvasEntry& entry) {
        Graphic* graphic = entry.graphic;
        if (!entry.takesTaps || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) return;
        // `clip` is tested against the touch point itself, `planeClip` further down against the
        // point carried onto the canvas's plane.
        if (!Inside(entry.clip, point)) return;
        const auto local = LocalPoint(canvas, *graphic, point);
        if (!local || !graphic->Rect().Rect().Contains(*local)) return;
        // A negative width goes through the test too and contains no point, so an entry that Draw
        // skips cannot be hit either.
        if (entry.planeClip.z != 0 &&
            !Inside(entry.planeClip, canvas.PlanePoint(graphic->Transform().TransformPoint({*local, 0.0f}))))
            return;
        hits.push_back({graphic, &graphic->Object()});
    };
    // Screen canvases lie in front of the world, so they come first, in the order they are drawn, the last first;
    // then the world's, the higher order first.
    const auto& screen = ScreenEntries();
    for (auto entry = screen.rbegin(); entry != screen.rend(); ++entry) hit(*entry->canvas, *entry->entry);
    const auto& canvases = SortedCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if ((*canvas)->Space() != CanvasSpace::World) continue;
        const auto& entries = (*canvas)->Entries();
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) hit(**canvas, *entry);
    }
    return hits;
}

GameObject* Interface::TapTargetAt(glm::vec2 point) {
    const auto hits = HitsAt(point);
    if (hits.empty()) return nullptr;
    GameObject* owner = nullptr;
    // Looks at the front hit alone: a graphic with no handler on itself or its parents blocks the
    // ones behind it.
    return Nearest<PointerHandler>(hits.front().object, owner) ? owner : nullptr;
}

void Interface::PlayClickSound(const std::string& sound) const {
    if (_clickSound && !sound.empty()) _clickSound(sound);
}

void Interface::Focus(InputField* field) {
    InputField* old = _focused.Get();
    if (old == field) return;
    // Stored before the callbacks, so they already see the new owner of the keyboard. The old
    // field is told first, and its end-edit event goes out before the new field shows focus.
    _focused = field ? Ref<InputField>(field) : Ref<InputField>();
    if (old) old->OnFocusChanged(false);
    if (field) field->OnFocusChanged(true);
    if (_textInputHook) _textInputHook(field != nullptr);
}

void Interface::HandleInput() {
    // What the last frame changed is placed before fingers look for it, and before a frame's code reads sizes.
    Refresh();
    for (const Touch& touch : _input.Touches()) {
        // The synthetic fingers of a wheel pinch belong to the camera, not to the interface.
        if (touch.finger < 0) continue;
        switch (touch.phase) {
            case TouchPhase::Began: Begin(touch); break;
            case TouchPhase::Moved: Move(touch); break;
            case TouchPhase::Ended: End(touch, false); break;
            case TouchPhase::Cancelled: End(touch, true); break;
            case TouchPhase::Stationary: break;
        }
    }
    // Comes after the touches, so text typed in the frame goes to whichever field holds the focus
    // once they are handled.
    if (InputField* field = Focused(); field && !_input.TypedText().empty()) field->Type(_input.TypedText());
    if (_input.WheelSteps() != 0.0f) Scroll(_input.WheelPosition(), _input.WheelSteps());
}

void Interface::Scroll(glm::vec2 point, float steps) {
    const auto hits = HitsAt(point);
    if (hits.empty()) return;
    GameObject* owner = nullptr;
    if (auto* scroller = Nearest<ScrollHandler>(hits.front().object, owner)) scroller->OnScroll(steps);
}

void Interface::Begin(const Touch& touch) {
    Press press;
    press.event = {touch.finger, touch.position, touch.position, {0, 0}};
    const auto hits = HitsAt(touch.position);
    if (!hits.empty()) {
        press.hit = Ref<GameObject>(*hits.front().object);
        GameObject* owner = nullptr;
        if (auto* handler = Nearest<PointerHandler>(hits.front().object, owner)) {
            press.target = Ref<GameObject>(*owner);
            handler->OnPointerDown(press.event);
        }
    }
    // A tap anywhere but on the focused field ends its editing.
    if (InputField* field = Focused(); field && (!press.target || press.target.Get() != &field->Object())) {
        // Focus is dropped on press but gained on click. Tapping from one field to another
        // therefore ends the first edit when the finger lands and starts the second when it lifts.
        Focus(nullptr);
    }
    _presses[touch.finger] = std::move(press);
}

void Interface::Move(const Touch& touch) {
    auto found = _presses.find(touch.finger);
    if (found == _presses.end()) return;
    Press& press = found->second;
    // Has to be worked out before `position` is overwritten on the next line.
    press.event.delta = touch.position - press.event.position;
    press.event.position = touch.position;
    // Measured from where the finger landed, so slow movement adds up to a drag. Without a drag
    // handler the press stays a possible tap, and the search is repeated on later moves.
    if (!press.dragging && glm::length(touch.position - press.event.pressPosition) > DragThreshold && press.hit) {
        GameObject* owner = nullptr;
        // Starts from `hit`, not `target`, so a list can be dragged by a button inside it.
        if (auto* dragger = Nearest<DragHandler>(press.hit.Get(), owner)) {
            press.dragging = true;
            press.dragger = Ref<GameObject>(*owner);
            // The press is a drag now: the control under it lets go without a tap.
            if (press.target) {
                GameObject* ignored = nullptr;
                if (auto* handler = Nearest<PointerHandler>(press.target.Get(), ignored))
                    handler->OnPointerUp(press.event);
                // With no target left, End cannot turn this press into a tap, even if the dragged
                // object is gone by then.
                press.target = {};
            }
            dragger->OnBeginDrag(press.event);
        }
    }
    if (press.dragging && press.dragger) {
        GameObject* owner = nullptr;
        // The move that starts the drag gets OnDrag as well, right after OnBeginDrag. The handler
        // is looked up each time, so one disabled during the drag gets no more calls.
        if (auto* dragger = Nearest<DragHandler>(press.dragger.Get(), owner)) dragger->OnDrag(press.event);
    }
}

void Interface::End(const Touch& touch, bool cancelled) {
    auto found = _presses.find(touch.finger);
    if (found == _presses.end()) return;
    // Moved out and erased before handlers run, so they find this finger already released and the
    // local copy stays valid whatever they do.
    Press press = std::move(found->second);
    _presses.erase(found);
    press.event.delta = touch.position - press.event.position;
    press.event.position = touch.position;
    GameObject* owner = nullptr;
    if (press.dragging && press.dragger) {
        if (auto* dragger = Nearest<DragHandler>(press.dragger.Get(), owner)) dragger->OnEndDrag(press.event);
        return;
    }
    if (!press.target) return;
    auto* handler = Nearest<PointerHandler>(press.target.Get(), owner);
    if (!handler) return;
    // Sent for a cancelled touch too, so the control can let go; the click below is what a cancel
    // withholds.
    handler->OnPointerUp(press.event);
    // A tap counts where the finger lets go over the same handler it pressed.
    if (!cancelled && TapTargetAt(touch.position) == press.target.Get()) handler->OnPointerClick(press.event);
}

}  // namespace Vorn::Engine
