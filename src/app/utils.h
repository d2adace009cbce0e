#pragma once
/// Small helpers of the game's arithmetic and random choices, and the fixed names of the scene's layers and tags.

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Vorn::Engine {
struct Camera;
class RectTransform;
}  // namespace Vorn::Engine

namespace Vorn {

namespace MathUtils {
/// Whether the float has no fractional part.
bool IsWholeFloat(float x);
/// The smallest integer not below x after rounding x to 7 significant digits, so that representation noise such as
/// 2.0000002 gives 2.
std::int32_t CeilToInt(float x);
}  // namespace MathUtils

namespace Utils {
template <typename List>
bool IsNullOrEmpty(const List* list) {
    return !list || list->empty();
}
/// A uniformly drawn element, or none for an empty list.
template <typename List>
std::optional<typename List::value_type> RandomElement(const List& list, std::mt19937& random) {
    if (list.empty()) return std::nullopt;
    return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
}
/// For ascending cumulative weights, the first index whose weight reaches r; the last index when none does, -1 for
/// no weights.
std::int32_t WeightedIndex(std::span<const float> cumulativeWeights, float r);
/// WeightedIndex with r drawn uniformly between 0 and the last weight.
std::int32_t GetRandomArrayIndex(std::span<const float> cumulativeWeights, std::mt19937& random);
/// "#FF8000", "0x00FF0080": red, green, blue and, with eight digits, alpha; alpha is 1 otherwise. Components are
/// 0..1. Fewer than six hexadecimal digits is the caller's error and gives black.
glm::vec4 HexToColor(std::string_view text);

/// Where a point of the world shows on a canvas, seen through the camera on a surface of that size: a position
/// from the canvas's centre, in its units, as an anchored position at the centre takes it.
glm::vec2 ConvertWorldPositionToCanvas(const Engine::RectTransform& canvas, const Engine::Camera& camera,
                                       glm::ivec2 surface, glm::vec3 worldPoint);
/// The same through the active scene's camera on the interface's surface; none while the scene has no camera.
std::optional<glm::vec2> ConvertWorldPositionToCanvas(const Engine::RectTransform& canvas, glm::vec3 worldPoint);
/// Puts an element of the canvas, anchored at its centre, over the point of the world, as a marker over a room.
void PlaceUIElementOnCanvas(const Engine::RectTransform& canvas, Engine::RectTransform& element, glm::vec3 worldPoint);
}  // namespace Utils

namespace DictTool {
/// The key's value, or the value type's empty value when the key is absent.
template <typename Map, typename Key>
typename Map::mapped_type GetValue(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}
}  // namespace DictTool

/// The app store's page of the app with the given application identifier.
namespace PlatformDependentData {
std::string StoreURL(std::string_view applicationId);
}  // namespace PlatformDependentData

struct MinMaxRange {
    float rangeStart = 0.0f;
    float rangeEnd = 0.0f;
    float GetRandomValue(std::mt19937& random) const;
};

/// The scene's object layers; a mask has the bit of the layer's number.
namespace Layers {
inline constexpr int DEFAULT = 0;
inline constexpr int TRANSPARENT_FX = 1;
inline constexpr int IGNORE_RAYCAST = 2;
inline constexpr int WATER = 4;
inline constexpr int UI = 5;
inline constexpr int MAN = 8;
inline constexpr int ROOM = 9;
inline constexpr int BUILD_POS = 10;
inline constexpr int INDICATOR = 11;
inline constexpr int CHEST = 12;
constexpr std::uint32_t MaskOf(int layer) { return 1u << layer; }
inline constexpr std::uint32_t MAN_MASK = MaskOf(MAN);
inline constexpr std::uint32_t ROOM_MASK = MaskOf(ROOM);
inline constexpr std::uint32_t BUILD_POS_MASK = MaskOf(BUILD_POS);
inline constexpr std::uint32_t INDICATOR_MASK = MaskOf(INDICATOR);
inline constexpr std::uint32_t CHEST_MASK = MaskOf(CHEST);
inline constexpr std::uint32_t UI_MASK = MaskOf(UI);
/// The layers' names, as scene files and the debugging views show them.
inline constexpr std::pair<int, std::string_view> NAMES[] = {
    {DEFAULT, "Default"},
    {TRANSPARENT_FX, "TransparentFX"},
    {IGNORE_RAYCAST, "Ignore Raycast"},
    {WATER, "Water"},
    {UI, "UI"},
    {MAN, "Man"},
    {ROOM, "Room"},
    {BUILD_POS, "BuildPos"},
    {INDICATOR, "Indicator"},
    {CHEST, "Chest"},
};
}  // namespace Layers

namespace SortingLayers {
inline constexpr std::string_view DEFAULT = "Default";
inline constexpr std::string_view MAN = "man";
inline constexpr std::string_view INDICATOR = "indicator";
}  // namespace SortingLayers

namespace Tags {
inline constexpr std::string_view UNTAGGED = "Untagged";
inline constexpr std::string_view RESPAWN = "Respawn";
inline constexpr std::string_view FINISH = "Finish";
inline constexpr std::string_view EDITOR_ONLY = "EditorOnly";
inline constexpr std::string_view MAIN_CAMERA = "MainCamera";
inline constexpr std::string_view PLAYER = "Player";
inline constexpr std::string_view GAME_CONTROLLER = "GameController";
inline constexpr std::string_view MAN = "Man";
inline constexpr std::string_view PORTRAITS_CAMERA = "PortraitsCamera";
inline constexpr std::string_view UICAMERA = "UI Camera";
inline constexpr std::string_view CHEST_CAMERA = "Chest Camera";
}  // namespace Tags

}  // namespace Vorn
