/*
 * Rounds numbers, makes weighted and ranged random draws, parses colours and maps points of the
 * world to a canvas. The functions keep no state of their own: the random ones advance the
 * generator they are given, and the canvas ones look at the scene afresh on each call. Placing an
 * element relies on the overload that finds the camera, which passes what it found to the overload
 * that does the arithmetic.
 */
#include "app/utils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "records/math_utils.h"

namespace Vorn {

// Truncating an infinity gives the same infinity, so without the finiteness test it would pass as
// whole.
bool MathUtils::IsWholeFloat(float x) { return std::isfinite(x) && std::trunc(x) == x; }

std::int32_t MathUtils::CeilToInt(float x) {
    // Rounding to 7 significant digits through the decimal form is exact and free of locale.
    char text[32];
    // One digit before the point and six after make the 7: 2.0000002 prints as 2.000000e+00 and
    // gives 2, while 2.000001 keeps its last digit and gives 3.
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(x));
    return SaturateToInt(std::ceil(std::strtof(text, nullptr)));
}

std::int32_t Utils::WeightedIndex(std::span<const float> weights, float r) {
    if (weights.empty()) return -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights 1, 3, 6, an r of 2.5 stops at index 1, and so does an r of exactly 3.
        if (weights[i] >= r) return static_cast<std::int32_t>(i);
    }
    return static_cast<std::int32_t>(weights.size() - 1);
}

std::int32_t Utils::GetRandomArrayIndex(std::span<const float> weights, std::mt19937& random) {
    // Has to come before back(), which is undefined on an empty span.
    if (weights.empty()) return -1;
    std::uniform_real_distribution<float> draw(0.0f, weights.back());
    return WeightedIndex(weights, draw(random));
}

glm::vec4 Utils::HexToColor(std::string_view text) {
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#') continue;
        // Both characters of the prefix are dropped, so its 0 is not taken for the first digit of
        // red.
        if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            ++i;
            continue;
        }
        digits.push_back(text[i]);
    }
    if (digits.size() < 6) return {0.0f, 0.0f, 0.0f, 1.0f};
    auto pair = [&digits](std::size_t at) {
        return static_cast<float>(std::strtol(digits.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return {pair(0), pair(2), pair(4), digits.size() == 8 ? pair(6) : 1.0f};
}

std::string PlatformDependentData::StoreURL(std::string_view applicationId) {
    return "market://details?id=" + std::string(applicationId);
}

float MinMaxRange::GetRandomValue(std::mt19937& random) const {
    // The negated test also catches a NaN bound, which would otherwise reach the distribution.
    if (!(rangeEnd > rangeStart)) return rangeStart;
    // The distribution leaves out its upper bound, so the bound is moved one float up to let
    // rangeEnd itself be drawn; the min below cuts off a draw beyond it.
    std::uniform_real_distribution<float> draw(rangeStart, std::nextafter(rangeEnd, rangeEnd + 1.0f));
    return std::min(draw(random), rangeEnd);
}

glm::vec2 Utils::ConvertWorldPositionToCanvas(const Engine::RectTransform& canvas, const Engine::Camera& camera,
                                              glm::ivec2 surface, glm::vec3 worldPoint) {
    const glm::vec4 viewport(camera.ViewportPixels(surface));
    const glm::vec3 pixel = camera.WorldToScreen(worldPoint, surface);
    // The point's share of the viewport, 0 to 1 while it is in view. On a canvas 800 wide a share
    // of 0.75 gives 600 - 400 = 200 right of the centre.
    const glm::vec2 share = (glm::vec2(pixel) - glm::vec2(viewport)) / glm::vec2(viewport.z, viewport.w);
    return share * canvas.Size() - canvas.Size() * 0.5f;
}

std::optional<glm::vec2> Utils::ConvertWorldPositionToCanvas(const Engine::RectTransform& canvas,
                                                             glm::vec3 worldPoint) {
    const Engine::World& world = canvas.World();
    const Engine::Camera* camera = Engine::FindWorldCamera(world);
    const Engine::Interface* ui = Engine::Interface::Find(world);
    if (!camera || !ui) return std::nullopt;
    return ConvertWorldPositionToCanvas(canvas, *camera, ui->Surface(), worldPoint);
}

void Utils::PlaceUIElementOnCanvas(const Engine::RectTransform& canvas, Engine::RectTransform& element,
                                   glm::vec3 worldPoint) {
    // Without a camera or an interface the element stays where it was.
    if (const auto position = ConvertWorldPositionToCanvas(canvas, worldPoint)) element.SetAnchoredPosition(*position);
}

}  // namespace Vorn
