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
    fields.OptionalLink("frame", frame);
    fields.OptionalLink("closeButton", closeButton);
    fields.Value("dismissOutSide", dismissOutSide);
    fields.Value("transitionTime", transitionTime);
}

void Dialog::OnCreate() { Init(); }

void Dialog::Init() {
    if (inited) return;
    inited = true;
    status = Status::HIDDEN;
    Object().SetActive(false);
    if (auto* group = GetComponent<Engine::CanvasGroup>()) takesTaps = group->BlocksRaycasts();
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
    if (auto* group = GetComponent<Engine::CanvasGroup>()) {
        group->SetAlpha(transitionTime > 0 ? 0.0f : 1.0f);
        group->SetBlocksRaycasts(takesTaps);
    }
    // Dialogs are reused, so the one opened over another of its layer may be the older: the last child is drawn
    // and tapped first, and the back key hides it first.
    if (_onLayer) Object().SetAsLastSibling();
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
    // A dialog on its way out is done with: a tap while it fades goes to what it uncovers, never to its buttons.
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->SetBlocksRaycasts(false);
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
            ScaleFrame(1.0f);
            OnShowComplete();
        } else {
            OnHideComplete();
        }
        return;
    }
    _transition = StartRoutine(Transition(in));
}

// The frame grows from 90 % as the dialog fades in, and shrinks back as it fades out.
Engine::Routine Dialog::Transition(bool in) {
    auto* group = GetComponent<Engine::CanvasGroup>();
    const Engine::GameObject* panel = frame.Get();
    for (float elapsed = 0;;) {
        const float t = std::min(elapsed / transitionTime, 1.0f);
        const float shown = in ? 1.0f - (1.0f - t) * (1.0f - t) : (1.0f - t) * (1.0f - t);
        if (group) group->SetAlpha(shown);
        if (panel) ScaleFrame(0.9f + 0.1f * shown);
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

// A board made for a wide screen would reach past a narrow one (4:3 leaves 960 units across), taking its close
// button with it; it is shown smaller instead, as a whole.
float Dialog::FitScale() const {
    constexpr float Margin = 16.0f;
    const auto* board = frame ? frame->GetComponent<Engine::RectTransform>() : nullptr;
    const auto* area = GetComponent<Engine::RectTransform>();
    if (!board || !area) return 1.0f;
    const glm::vec2 room = area->Size() - 2.0f * Margin;
    const glm::vec2 size = board->Size();
    if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return 1.0f;
    return std::min({1.0f, room.x / size.x, room.y / size.y});
}

void Dialog::ScaleFrame(float grown) {
    if (!frame) return;
    const float scale = grown * FitScale();
    frame->Transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

}  // namespace Vorn
