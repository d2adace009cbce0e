#include "app/dialog.h"

#include <algorithm>

#include "app/publisher.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Vorn {

void DialogFrame::OnPointerClick(const Engine::PointerEvent&) {
    if (action_clickBackGround) action_clickBackGround();
}

void Dialog::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Choice("layer", _dialogType,
                  {{"Fixed", DialogType::Fixed},
                   {"Normal", DialogType::Normal},
                   {"PopUp", DialogType::PopUp},
                   {"Message", DialogType::Message},
                   {"System", DialogType::System}});
    fields.Link("frame", frame);
    fields.Link("closeButton", closeButton);
    fields.Value("dismissOutSide", dismissOutSide);
    fields.Value("transitionTime", transitionTime);
}

void Dialog::OnCreate() { Init(); }

void Dialog::Init() {
    if (inited) return;
    inited = true;
    status = Status::HIDDEN;
    Object().SetActive(false);
    if (closeButton) closeButton->OnClick().Add([this] { Hide(); });
    if (frame) dialogFrame = Engine::Ref<DialogFrame>(frame->GetComponent<DialogFrame>());
}

void Dialog::OnPointerClick(const Engine::PointerEvent&) {
    if (dismissOutSide) Hide();
}

template <typename Event>
void Dialog::Tell(std::string_view notice) {
    Object().Notify(notice);
    if (_publisher) _publisher->Publish(Event{this});
}

void Dialog::Show() {
    Init();
    if (status != Status::HIDDEN) return;
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->SetAlpha(transitionTime > 0 ? 0.0f : 1.0f);
    Object().SetActive(true);
    status = Status::SHOWING;
    Tell<ShowEvent>("OnDialogShow");
    Fade(true);
}

void Dialog::OnShowComplete() {
    _transition.Stop();
    status = Status::SHOWN;
    if (showCallback) showCallback(*this);
    Tell<ShowCompleteEvent>("OnDialogShowCompleted");
}

void Dialog::Hide() {
    if (status != Status::SHOWN) return;
    status = Status::HIDING;
    Tell<HideEvent>("OnDialogHide");
    Fade(false);
}

void Dialog::OnHideComplete() {
    _transition.Stop();
    status = Status::HIDDEN;
    if (closeCallback) closeCallback(*this);
    Tell<HideCompleteEvent>("OnDialogHideCompleted");
    // A callback may have shown the dialog again; only a dialog that stayed hidden goes out of sight.
    if (status == Status::HIDDEN) Object().SetActive(false);
}

void Dialog::Fade(bool in) {
    _transition.Stop();
    if (transitionTime <= 0 || !IsActiveAndEnabled()) {
        if (in) {
            if (Engine::GameObject* panel = frame.Get())
                panel->Transform().SetLocalScale(glm::vec3(FitScale(), FitScale(), 1.0f));
            OnShowComplete();
        } else {
            OnHideComplete();
        }
        return;
    }
    _transition = StartRoutine(Transition(in));
}

// A frame laid out for a wide screen, with its close button and title standing out of it, is shrunk as a whole to
// fit a narrower one (a 4:3 window) instead of running off its sides.
float Dialog::FitScale() const {
    constexpr glm::vec2 Margin{24.0f, 24.0f};
    const auto* panel = frame.Get();
    const auto* own = GetComponent<Engine::RectTransform>();
    const auto* box = panel ? panel->GetComponent<Engine::RectTransform>() : nullptr;
    if (!own || !box || box->Size().x <= 0.0f || box->Size().y <= 0.0f) return 1.0f;
    const glm::vec2 room = own->Size() - 2.0f * Margin;
    if (room.x <= 0.0f || room.y <= 0.0f) return 1.0f;
    return std::min({1.0f, room.x / box->Size().x, room.y / box->Size().y});
}

// The frame grows from 90 % as the dialog fades in, and shrinks back as it fades out.
Engine::Routine Dialog::Transition(bool in) {
    auto* group = GetComponent<Engine::CanvasGroup>();
    Engine::GameObject* panel = frame.Get();
    for (float elapsed = 0;;) {
        const float t = std::min(elapsed / transitionTime, 1.0f);
        const float shown = in ? 1.0f - (1.0f - t) * (1.0f - t) : (1.0f - t) * (1.0f - t);
        if (group) group->SetAlpha(shown);
        const float scale = (0.9f + 0.1f * shown) * FitScale();
        if (panel) panel->Transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        if (t >= 1.0f) break;
        co_await Engine::NextFrame();
        elapsed += Time().unscaledDelta;
    }
    if (in) {
        OnShowComplete();
    } else {
        OnHideComplete();
    }
}

}  // namespace Vorn
