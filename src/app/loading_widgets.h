#pragma once
/// Two small signs that something is on its way, for dialogs that wait on the server (a chest opening, a purchase).
///
/// `LoadingView` is a ring of dots that light up one after another. Its own image is the model: hidden at the start,
/// its sprite and colour go to every dot; its child images become the dots, surplus ones are destroyed and missing
/// ones made. `LoadingEffect` is a radial fill that sweeps round, eased, and back again the other way.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class UiImage;
}

namespace Vorn {

class LoadingView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// The scale of dot `index` of `count`, `elapsed` seconds in: it blinks for `blinkTime`, then rests for
    /// `waitTime`, each dot a share of the period later than the one before.
    static float DotScale(int index, int count, float elapsed, float blinkTime, float waitTime);
    const std::vector<Engine::Ref<Engine::UiImage>>& Dots() const { return circles; }

    float radius = 50;
    int circleCount = 8;
    float circleSize = 20;
    float waitTime = 0.5f;
    float blinkTime = 1;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void BuildRing();

    Engine::Ref<Engine::UiImage> mainImage;
    std::vector<Engine::Ref<Engine::UiImage>> circles;
    float elapsed = 0;
};

class LoadingEffect : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// Turns a second; the sweep takes 1 / speed seconds each way.
    float speed = 1;
    float T() const { return t; }
    float TargetT() const { return targetT; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::UiImage> image;
    float targetT = 1;
    float t = 0;
};

}  // namespace Vorn
