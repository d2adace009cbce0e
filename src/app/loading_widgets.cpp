/*
 * Animates two waiting signs: a ring of blinking dots and a radial fill that runs forth and back.
 * The ring is built once at the start, and from then on each frame adds to a running clock and
 * turns it into one scale per dot. The fill moves a position towards a target of 0 or 1 and swaps
 * the target on arrival. The radius, size and number of dots are read only while the ring is
 * built, whereas the times and the speed act on every frame.
 */
#include "app/loading_widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/easing.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Vorn {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
}

void LoadingView::Bind(Engine::Fields& fields) {
    Engine::Component::Bind(fields);
    fields.Value("radius", radius);
    fields.Value("circleCount", circleCount);
    fields.Value("circleSize", circleSize);
    fields.Value("waitTime", waitTime);
    fields.Value("blinkTime", blinkTime);
}

float LoadingView::DotScale(int index, int count, float elapsed, float blinkTime, float waitTime) {
    const float period = blinkTime + waitTime;
    // Keeps the division by count and the fmod by period defined. A blinkTime of 0 is caught
    // below, where a >= 0 returns before the sine divides by it.
    if (count <= 0 || period <= 0.0f) return 0.0f;
    // With blinkTime 1, waitTime 0.5 and 8 dots the period is 1.5. Dot 4 is then offset by 0.75
    // and at elapsed 0 has the scale sin(0.75 Pi), about 0.71; dot 6, offset by 1.125, is past its
    // blink and has scale 0.
    const float a = std::fmod(std::max(0.0f, elapsed + float(index) * period / float(count)), period);
    if (a >= blinkTime) return 0.0f;
    return std::max(0.0f, std::sin(a * Pi / blinkTime));
}

void LoadingView::OnStart() {
    mainImage = Object().GetComponent<Engine::UiImage>();
    if (mainImage) mainImage->SetEnabled(false);
    BuildRing();
}

void LoadingView::BuildRing() {
    std::vector<Engine::UiImage*> found;
    // The images are gathered before any is destroyed or created, so the index walk runs over an
    // unchanged list of children.
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        if (auto* image = Object().Child(i).GetComponent<Engine::UiImage>()) found.push_back(image);
    }
    const int count = std::max(0, circleCount);
    for (std::size_t i = std::size_t(count); i < found.size(); ++i) found[i]->Object().Destroy();
    found.resize(std::min(found.size(), std::size_t(count)));
    while (found.size() < std::size_t(count)) {
        Engine::GameObject& dot = Object().CreateChild("Circle" + std::to_string(found.size()));
        dot.SetLayer(Object().Layer());
        dot.AddComponent<Engine::RectTransform>();
        found.push_back(&dot.AddComponent<Engine::UiImage>());
    }

    circles.clear();
    for (int i = 0; i < count; ++i) {
        Engine::UiImage& dot = *found[std::size_t(i)];
        const float angle = 2.0f * Pi * float(i) / float(count);
        auto* rect = dot.Object().GetComponent<Engine::RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(glm::vec2(std::cos(angle), std::sin(angle)) * radius);
        rect->SetSizeDelta({circleSize, circleSize});
        if (mainImage) {
            dot.SetSprite(mainImage->SpriteName());
            dot.SetColour(mainImage->Colour());
        }
        dot.SetRaycastTarget(false);
        circles.emplace_back(&dot);
    }
}

void LoadingView::OnUpdate() {
    elapsed += Time().delta;
    const int count = int(circles.size());
    for (int i = 0; i < count; ++i) {
        Engine::UiImage* dot = circles[std::size_t(i)].Get();
        if (!dot) continue;
        const float s = DotScale(i, count, elapsed, blinkTime, waitTime);
        dot->Object().Transform().SetLocalScale({s, s, 1.0f});
        // The dots follow a later change of the model's sprite; its colour is copied only in
        // BuildRing.
        if (mainImage && dot->SpriteName() != mainImage->SpriteName()) dot->SetSprite(mainImage->SpriteName());
    }
}

void LoadingEffect::Bind(Engine::Fields& fields) {
    Engine::Component::Bind(fields);
    fields.Value("speed", speed);
}

void LoadingEffect::OnStart() {
    image = Object().GetComponent<Engine::UiImage>();
    if (!image) return;
    image->SetKind(Engine::ImageKind::Filled);
    image->SetFillMethod(Engine::FillMethod::Radial);
    image->SetFillAmount(0.0f);
    targetT = 1;
    t = 0;
}

// The engine sweeps radial fills clockwise only; the way back mirrors the image, which sweeps it the other way.
void LoadingEffect::OnUpdate() {
    Engine::UiImage* shown = image.Get();
    if (!shown) return;
    const float step = Time().delta * speed;
    t = targetT > t ? std::min(targetT, t + step) : std::max(targetT, t - step);
    shown->SetFillAmount(Engine::Eased(Engine::Ease::InOutQuad, t));
    // The exact comparison works because min and max clamp the last step: from 0.95 a step of 0.1
    // gives 1, not 1.05. The mirroring therefore happens once at each end.
    if (t == targetT) {
        targetT = targetT == 1.0f ? 0.0f : 1.0f;
        const glm::vec3 scale = Object().Transform().LocalScale();
        Object().Transform().SetLocalScale({-scale.x, scale.y, scale.z});
    }
}

}  // namespace Vorn
