#pragma once
/// What a skeleton file holds, shared by every figure made from it: bones, slots, skins and animations.
///
/// The file format is XML, documented in content/skeletons/README.md. Lengths are world units, angles degrees
/// counter-clockwise, colours "#rrggbb" or "#rrggbbaa". Images are resolved once into an atlas, so that the parts of
/// many figures share a texture and draw together.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace Vorn::Engine {

class TextureAtlas;

/// A rotation, a translation and a scale in the parent's space, rotation first.
struct Placement {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of a bone listed before this one, or -1 for the root
    float length = 0;
    Placement setup;
};

/// A picture hung on a slot's bone, placed in the bone's space: its pivot (0..1 of its size, from the lower left)
/// sits at the placement's x, y.
struct Attachment {
    std::string name;
    std::string image;  // path relative to the skeleton's image folder
    Placement placement;
    /// The placement's rotation and scale as the part's axes on its bone, x along (a, c) and y along (b, d): worked
    /// out once, when a skin takes the attachment, rather than for every figure each frame.
    struct Axes {
        float a = 1, b = 0, c = 0, d = 1;
    } axes;
    /// In units; 0 x 0 takes the picture's own size at the skeleton's pixels per unit when the images are loaded.
    glm::vec2 size{0.0f, 0.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 colour{1.0f};
    TextureRegion region;
    /// The same picture in plain white with its own alpha, for outlines in one colour.
    TextureRegion silhouette;
};

struct SlotData {
    std::string name;
    int bone = 0;
    glm::vec4 colour{1.0f};
    std::string attachment;  // shown in the setup pose; empty shows nothing
};

/// Attachments by slot and name. A skin is a value: copying one into another overrides slot by slot.
class Skin {
public:
    explicit Skin(std::string name = {}) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    void Set(int slot, const std::string& name, Attachment attachment);
    const Attachment* Find(int slot, std::string_view name) const;
    /// Puts every attachment of `other` here, replacing what this skin had under the same slot and name.
    void AddFrom(const Skin& other);
    const std::map<std::pair<int, std::string>, Attachment, std::less<>>& Entries() const { return _entries; }
    std::map<std::pair<int, std::string>, Attachment, std::less<>>& Entries() { return _entries; }

private:
    std::string _name;
    std::map<std::pair<int, std::string>, Attachment, std::less<>> _entries;
};

enum class Curve { Linear, Stepped };

template <typename T>
struct Key {
    float time;
    T value;
    /// How the value goes from this key to the next.
    Curve curve = Curve::Linear;
};

/// Keys of one bone. Rotation and translation are added to the setup pose, scale multiplies it.
struct BoneTimeline {
    int bone;
    std::vector<Key<float>> rotate;
    std::vector<Key<glm::vec2>> translate;
    std::vector<Key<glm::vec2>> scale;
};

struct SlotTimeline {
    int slot;
    std::vector<Key<std::string>> attachment;  // an empty name hides the slot
    std::vector<Key<glm::vec4>> colour;
};

struct AnimationEvent {
    float time;
    std::string name;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;  // by time
};

/// Walks a timeline from `from` to `to` seconds of play (`to` past the duration for a loop that went round): tells
/// every event passed, at or after `from` and before `to`, and every completion, in order. An animation that plays
/// once completes as it reaches its end, and tells the events at its very end then too.
void WalkTimeline(const std::vector<AnimationEvent>& events, float duration, bool loop, float from, float to,
                  const std::function<void(const std::string&)>& tell, const std::function<void()>& complete);

/// The value of keys at a time: the first key before them, the last after them, linear or stepped between.
float Sample(const std::vector<Key<float>>& keys, float time);
glm::vec2 Sample(const std::vector<Key<glm::vec2>>& keys, float time);
glm::vec4 Sample(const std::vector<Key<glm::vec4>>& keys, float time);
const std::string& Sample(const std::vector<Key<std::string>>& keys, float time);

class SkeletonData {
public:
    /// Parses a skeleton file. Faults throw `XmlError` with the file and line: an unknown bone, slot or skin, a
    /// parent listed after its child, a key out of order.
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, const std::string& fileName);
    static std::shared_ptr<SkeletonData> Load(const std::filesystem::path& file);

    /// Packs every attachment's picture into the atlas at `pixelsPerUnit`, with its silhouette. Pictures that cannot
    /// be read are logged and draw as plain colour.
    void LoadImages(TextureAtlas& atlas, const std::filesystem::path& imageFolder);
    /// Each attachment's picture file and the size `LoadImages` decodes it at (0, 0 for its own size), in its order.
    std::vector<std::pair<std::filesystem::path, glm::ivec2>> ImageFiles(
        const std::filesystem::path& imageFolder) const;
    /// The image folder that the file names, relative to the file itself.
    const std::filesystem::path& ImageFolder() const { return _imageFolder; }

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    /// The first skin is "default": it answers for slots that the skeleton's own skin leaves empty.
    std::vector<Skin> skins;
    std::vector<SkeletonAnimationData> animations;
    float pixelsPerUnit = 100;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

private:
    std::filesystem::path _imageFolder;
};

}  // namespace Vorn::Engine
