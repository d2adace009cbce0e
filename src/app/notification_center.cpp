/*
 * Makes a toast from a template for each request, animates it with a coroutine and destroys it
 * when that ends. The center resolves the text, creates the toast under the bar, sets its text and
 * colour, and only then shows it. From there the toast runs by itself, and its end callback leads
 * back to the center, which removes the object. The center keeps no list of toasts, so toasts
 * share no state with each other.
 */
#include "app/notification_center.h"

#include <algorithm>
#include <optional>

#include "app/localization.h"
#include "app/settings.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace Vorn {
namespace {

// How far below its place a toast starts, and how much it swells as it pops up.
constexpr float RiseDistance = 100.0f;
constexpr float PopScale = 1.2f;
constexpr float PopStepTime = 0.1f;

// Fast at first, slowing towards the end: half the time (0.5) already covers 0.75 of the way.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// Up to the swollen size in the first step, back to normal in the second.
float PopAt(float elapsed) {
    // With the constants above the scale is 1.1 at 0.05 s, 1.2 at 0.1 s, 1.1 again at 0.15 s and 1
    // from 0.2 s on; the clamp on the way back keeps it from shrinking further.
    if (elapsed < PopStepTime) return 1.0f + (PopScale - 1.0f) * (elapsed / PopStepTime);
    const float back = std::min((elapsed - PopStepTime) / PopStepTime, 1.0f);
    return PopScale + (1.0f - PopScale) * back;
}

}  // namespace

void NotificationMessage::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_text", _text);
    fields.Colour("white", _white);
    fields.Colour("red", _red);
}

glm::vec4 NotificationMessage::Colour(bool alert) const {
    // Bound colour settings win over the toast's own two colours.
    if (const auto* settings = _colorSettings.Get()) return alert ? settings->textColorRed : settings->textColorWhite;
    return alert ? _red : _white;
}

void NotificationMessage::Message(std::string text, float delay) {
    _text->SetColour(Colour(false));
    SetVars(std::move(text), delay);
}

void NotificationMessage::Alert(std::string text, float delay) {
    _text->SetColour(Colour(true));
    SetVars(std::move(text), delay);
}

// Only stores the values; the label gets its text in Show, so this has to come first.
void NotificationMessage::SetVars(std::string text, float delay) {
    _message = std::move(text);
    _delay = delay;
}

void NotificationMessage::Show(std::function<void(NotificationMessage&)> endAction) {
    _text->SetText(_message);
    StartRoutine(Rise(std::move(endAction)));
}

Engine::Routine NotificationMessage::Rise(std::function<void(NotificationMessage&)> endAction) {
    auto* rect = GetComponent<Engine::RectTransform>();
    // The position found here is the resting place, and each frame is offset from it rather than
    // from the last frame. Whoever shows the toast must have placed it already.
    const glm::vec2 place = rect ? rect->AnchoredPosition() : glm::vec2(0.0f);
    // A delay shorter than the two pop steps still lasts 0.2 s, so the toast never ends while
    // swollen.
    const float total = std::max(2 * PopStepTime, _delay);
    // Unscaled time keeps toasts moving at normal speed when the game's time is slowed or stopped.
    for (float elapsed = 0;; elapsed += Time().unscaledDelta) {
        const float clamped = std::min(elapsed, total);
        // With a delay of 2, after one second risen is 0.75 and the toast is 25 units below its
        // place. A delay of 0 puts it there at once, without dividing by zero.
        const float risen = _delay > 0 ? OutQuad(std::min(clamped / _delay, 1.0f)) : 1.0f;
        if (rect) rect->SetAnchoredPosition(place - glm::vec2(0.0f, RiseDistance * (1.0f - risen)));
        const float scale = PopAt(clamped);
        Transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        // Tested after the frame is applied, so the last one shows the exact place and a scale of
        // 1.
        if (elapsed >= total) break;
        co_await Engine::NextFrame();
    }
    // The callback may destroy this toast, so nothing here touches it afterwards.
    if (endAction) endAction(*this);
}

void NotificationCenter::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("messageTemplate", messageTemplate);
    fields.Link("notificationBar", notificationBar);
}

void NotificationCenter::Configure(Engine::TemplateLibrary& templates, Engine::Container* container) {
    _templates = &templates;
    _container = container;
}

void NotificationCenter::MessageKey(std::string_view key, float delay) {
    auto* localization = _localization.Get();
    std::string text(key);
    if (localization && localization->Has(key)) text = localization->Get(key).value_or(text);
    Message(std::move(text), delay);
}

void NotificationCenter::Message(std::string text, float delay) {
    if (auto* toast = CreateNotification()) {
        toast->Message(std::move(text), delay);
        Show(*toast);
    }
}

void NotificationCenter::Alert(std::string_view key, float delay) {
    auto* localization = _localization.Get();
    if (auto* toast = CreateNotification()) {
        toast->Alert(localization ? localization->Get(key).value_or("") : std::string(), delay);
        Show(*toast);
    }
}

NotificationMessage* NotificationCenter::CreateNotification() {
    if (!_templates) return nullptr;
    // The scope has to be open while the template is instantiated; it closes when this function
    // returns.
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container);
    Engine::GameObject& object = _templates->Instantiate(messageTemplate, *notificationBar);
    auto* toast = object.GetComponent<NotificationMessage>();
    if (!toast) {
        Engine::Log::Error("The toast template {} has no NotificationMessage at its root.", messageTemplate);
        // No toast is handed back in this case, so nobody else would remove the copy from under
        // the bar.
        object.DestroyNow();
        return nullptr;
    }
    toast->Reset();
    // Zero becomes the resting place that Rise reads.
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(glm::vec2(0.0f));
    return toast;
}

void NotificationCenter::Show(NotificationMessage& toast) {
    toast.Show([](NotificationMessage& done) { MessageCompleted(done); });
}

void NotificationCenter::MessageCompleted(NotificationMessage& toast) { toast.Object().Destroy(); }

}  // namespace Vorn
