/*
 * Turns skeleton XML into the data that figures share, packs its pictures into an atlas, and
 * samples the resulting keys over time. Parsing is one pass in file order that resolves names to
 * indices among what was read before, so a bone must precede the slots on it, and a slot the skins
 * and animations that name it. A fault throws, so no half-read skeleton is returned. Loading the
 * pictures is a separate, later step that fills in the regions and any sizes the file left out.
 * Sampling and walking a timeline keep no state and rely on the ordering that the reader sets up.
 */
#include "engine/animation/skeleton_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/xml.h"
#include "engine/render/image.h"
#include "engine/render/texture_atlas.h"

namespace Vorn::Engine {

namespace {

constexpr float Radians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

// Skins.

void Skin::Set(int slot, const std::string& name, Attachment attachment) {
    // Rotation and scale become two axes here: with a rotation of 90, scaleX 2 and scaleY 1, the
    // part's x axis is (a, c) = (0, 2) and its y axis (b, d) = (-1, 0). A placement changed later
    // in a stored entry leaves these axes as they were, so such a change has to go through Set
    // again.
    const Placement& place = attachment.placement;
    const float cosine = std::cos(place.rotation * Radians), sine = std::sin(place.rotation * Radians);
    attachment.axes = {cosine * place.scaleX, -sine * place.scaleY, sine * place.scaleX, cosine * place.scaleY};
    _entries.insert_or_assign(std::pair{slot, name}, std::move(attachment));
}

// The pointer leads into the map, so it lasts as long as the entry does; setting the same slot and
// name again overwrites the attachment behind it.
const Attachment* Skin::Find(int slot, std::string_view name) const {
    const auto found = _entries.find(std::pair{slot, std::string(name)});
    return found == _entries.end() ? nullptr : &found->second;
}

void Skin::AddFrom(const Skin& other) {
    // The copies bring their worked-out axes and their regions along. Regions that have not been
    // loaded yet are copied unloaded.
    for (const auto& [key, attachment] : other._entries) _entries.insert_or_assign(key, attachment);
}

// Sampling keys.

namespace {

/// The index of the last key at or before `time`, or -1 before the first.
template <typename T>
int KeyBefore(const std::vector<Key<T>>& keys, float time) {
    // The search finds the first key later than `time`, and the one before it is the answer. With
    // keys at 0, 1, 1 and 2, time 1 gives index 2, the later of the two equal keys. The keys must
    // be sorted by time, which Reader::Append enforces.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float at, const Key<T>& key) { return at < key.time; });
    return int(after - keys.begin()) - 1;
}

template <typename T>
T SampleBlended(const std::vector<Key<T>>& keys, float time) {
    // No keys give zero, which is neutral for a rotation or translation but not for a scale or
    // colour, so callers of those need to check for an empty list themselves.
    if (keys.empty()) return T{};
    const int before = KeyBefore(keys, time);
    if (before < 0) return keys.front().value;
    if (before + 1 >= int(keys.size())) return keys.back().value;
    const Key<T>& from = keys[std::size_t(before)];
    const Key<T>& to = keys[std::size_t(before) + 1];
    // With keys in order the next one lies after `time`, so the division below has a positive
    // divisor; the comparison of times covers lists that were not ordered.
    if (from.curve == Curve::Stepped || to.time <= from.time) return from.value;
    // Keys of 10 at 1 s and 20 at 3 s give a share of 0.25 at 1.5 s, and so 12.5. Angles blend as
    // plain numbers too: from 350 to 10 the bone turns back through 180 rather than on through
    // 360.
    const float share = (time - from.time) / (to.time - from.time);
    return from.value + (to.value - from.value) * share;
}

}  // namespace

float Sample(const std::vector<Key<float>>& keys, float time) { return SampleBlended(keys, time); }
glm::vec2 Sample(const std::vector<Key<glm::vec2>>& keys, float time) { return SampleBlended(keys, time); }
glm::vec4 Sample(const std::vector<Key<glm::vec4>>& keys, float time) { return SampleBlended(keys, time); }

const std::string& Sample(const std::vector<Key<std::string>>& keys, float time) {
    // Static, so that the returned reference outlives the call. In the other case the reference
    // leads into `keys` and lasts only as long as they do.
    static const std::string none;
    if (keys.empty()) return none;
    const int before = KeyBefore(keys, time);
    // Before the first key the index is -1, and the first key's name is used.
    return keys[std::size_t(std::max(before, 0))].value;
}

void WalkTimeline(const std::vector<AnimationEvent>& events, float duration, bool loop, float from, float to,
                  const std::function<void(const std::string&)>& tell, const std::function<void()>& complete) {
    // A step of no time, or one backwards, tells nothing.
    if (to <= from) return;
    // An animation without length completes once, in the step that starts at 0, and tells no
    // events. Handling it here, for loops as well, also keeps the divisions below away from a zero
    // duration.
    if (duration <= 0.0f) {
        if (from <= 0.0f) complete();
        return;
    }
    if (!loop) {
        if (from >= duration) return;
        for (const AnimationEvent& event : events) {
            // Steps include their start and leave out their end, so adjoining steps tell an event
            // once. The step that reaches the duration takes in the end as well, since the next
            // one returns early: with a duration of 2, a step from 1.9 to 2 tells an event at 2.
            if (event.time >= from && (event.time < to || (to >= duration && event.time <= duration))) tell(event.name);
        }
        if (to >= duration) complete();
        return;
    }
    // Rounds are counted from 0. With a duration of 2, a step from 1.5 to 4.5 covers rounds 0 to
    // 2: it completes twice, and an event at 0.5 is told once, at 2.5, because 0.5 lies before the
    // step and 4.5 is its excluded end.
    const int firstLoop = int(std::floor(from / duration));
    const int lastLoop = int(std::floor(to / duration));
    for (int round = firstLoop; round <= lastLoop; ++round) {
        // Entering a round completes the one before it. A step that ends exactly on a boundary
        // completes there, and the next step starts in the new round, so the completion is not
        // told again.
        if (round > firstLoop) complete();
        for (const AnimationEvent& event : events) {
            const float at = float(round) * duration + event.time;
            // An event at or past the duration is left out of a loop, as its time would fall into
            // the next round.
            if (at >= from && at < to && event.time < duration) tell(event.name);
        }
    }
}

// Reading the file.

namespace {

class Reader : public XmlAttributeReader {
public:
    using XmlAttributeReader::XmlAttributeReader;

    float Time(const XmlElement& element) const {
        const float time = Number(element, "time", 0);
        if (time < 0) Fail(element, "a key's time cannot be negative");
        return time;
    }

    glm::vec4 Colour(const XmlElement& element, std::string_view name, glm::vec4 fallback) const {
        const std::string* value = element.Attribute(name);
        if (!value) return fallback;
        const std::string& text = *value;
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            Fail(element, fmt::format("{}=\"{}\" is not a colour like #rrggbb or #rrggbbaa", name, text));
        }
        // Alpha stays 1 when the text has only six digits.
        glm::vec4 colour{1.0f};
        // Each turn reads two digits after the '#': "#ff8000" gives 255, 128 and 0, so about 1,
        // 0.5 and 0. Nine characters give a fourth turn for alpha.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            unsigned channel = 0;
            const char* from = text.data() + 1 + i * 2;
            const auto [at, error] = std::from_chars(from, from + 2, channel, 16);
            // Parsing stops quietly at the first character that is not a hex digit, so "fg" would
            // pass as 15 without the check that both characters were used.
            if (error != std::errc() || at != from + 2)
                Fail(element, fmt::format("{}=\"{}\" is not a colour", name, text));
            colour[int(i)] = float(channel) / 255.0f;
        }
        return colour;
    }

    Placement Place(const XmlElement& element) const {
        // The braces fill Placement by position, so this order must match its fields.
        return {Number(element, "x", 0), Number(element, "y", 0), Number(element, "rotation", 0),
                Number(element, "scale-x", 1), Number(element, "scale-y", 1)};
    }

    Curve CurveOf(const XmlElement& element) const {
        const std::string curve = Text(element, "curve", "linear");
        if (curve == "linear") return Curve::Linear;
        if (curve == "stepped") return Curve::Stepped;
        Fail(element, fmt::format("curve=\"{}\" is neither linear nor stepped", curve));
    }

    template <typename T>
    void Append(std::vector<Key<T>>& keys, const XmlElement& element, T value) const {
        const float time = Time(element);
        // Equal times are allowed and make a jump, as sampling at that time takes the later key.
        // KeyBefore's binary search depends on this order.
        if (!keys.empty() && time < keys.back().time) Fail(element, "keys must come in order of time");
        keys.push_back({time, std::move(value), CurveOf(element)});
    }
};

void ReadBone(const Reader& read, const XmlElement& element, SkeletonData& data) {
    BoneData bone;
    bone.name = read.Text(element, "name");
    if (data.FindBone(bone.name) >= 0) read.Fail(element, fmt::format("a second bone named {}", bone.name));
    // The parent is looked up before this bone is added, so a parent's index is lower than its
    // child's and a bone cannot be its own ancestor. Walking the bones in list order therefore
    // meets parents first.
    if (const std::string* parent = element.Attribute("parent")) {
        bone.parent = data.FindBone(*parent);
        if (bone.parent < 0) read.Fail(element, fmt::format("the parent {} is not a bone listed before", *parent));
    } else if (!data.bones.empty()) {
        read.Fail(element, "only the first bone may have no parent");
    }
    bone.length = read.Number(element, "length", 0);
    bone.setup = read.Place(element);
    data.bones.push_back(std::move(bone));
}

void ReadSlot(const Reader& read, const XmlElement& element, SkeletonData& data) {
    SlotData slot;
    slot.name = read.Text(element, "name");
    if (data.FindSlot(slot.name) >= 0) read.Fail(element, fmt::format("a second slot named {}", slot.name));
    slot.bone = data.FindBone(read.Text(element, "bone"));
    if (slot.bone < 0) read.Fail(element, fmt::format("no bone named {}", read.Text(element, "bone")));
    slot.colour = read.Colour(element, "colour", glm::vec4(1.0f));
    // The name is not checked against the skins, which are read after the slots they refer to.
    slot.attachment = read.Text(element, "attachment", "");
    data.slots.push_back(std::move(slot));
}

Skin ReadSkin(const Reader& read, const XmlElement& element, const SkeletonData& data) {
    Skin skin(read.Text(element, "name"));
    for (const XmlElement& child : element.children) {
        if (child.name != "attachment") read.Fail(child, fmt::format("<{}> does not belong in a skin", child.name));
        const int slot = data.FindSlot(read.Text(child, "slot"));
        if (slot < 0) read.Fail(child, fmt::format("no slot named {}", read.Text(child, "slot")));
        Attachment attachment;
        attachment.name = read.Text(child, "name");
        attachment.image = read.Text(child, "image", "");
        attachment.placement = read.Place(child);
        attachment.size = {read.Number(child, "width", 0), read.Number(child, "height", 0)};
        attachment.pivot = {read.Number(child, "pivot-x", 0.5f), read.Number(child, "pivot-y", 0.5f)};
        if (attachment.size.x < 0 || attachment.size.y < 0) read.Fail(child, "an attachment's size cannot be negative");
        // A picture can supply a missing size when it is loaded; without one there is nothing to
        // take it from.
        if (attachment.image.empty() && (attachment.size.x <= 0 || attachment.size.y <= 0)) {
            read.Fail(child, "an attachment without a picture needs a width and a height");
        }
        attachment.colour = read.Colour(child, "colour", glm::vec4(1.0f));
        // A copy, because the attachment is moved from in the same call, and a reference to its
        // own name could be read after the move.
        const std::string name = attachment.name;
        skin.Set(slot, name, std::move(attachment));
    }
    return skin;
}

void ReadAnimation(const Reader& read, const XmlElement& element, SkeletonData& data) {
    SkeletonAnimationData animation;
    animation.name = read.Text(element, "name");
    if (data.FindAnimation(animation.name))
        read.Fail(element, fmt::format("a second animation named {}", animation.name));
    // The latest time of a key or event, which serves as the duration if the file gives none.
    float last = 0;
    for (const XmlElement& child : element.children) {
        if (child.name == "bone") {
            BoneTimeline timeline{data.FindBone(read.Text(child, "name")), {}, {}, {}};
            if (timeline.bone < 0) read.Fail(child, fmt::format("no bone named {}", read.Text(child, "name")));
            for (const XmlElement& key : child.children) {
                // Read before the kind of key is known, so the fallback depends on it: a scale key
                // that gives only x leaves y at 1, and a translation leaves it at 0.
                const glm::vec2 pair{read.Number(key, "x", key.name == "scale" ? 1.0f : 0.0f),
                                     read.Number(key, "y", key.name == "scale" ? 1.0f : 0.0f)};
                if (key.name == "rotate")
                    read.Append(timeline.rotate, key, read.Number(key, "angle", 0));
                else if (key.name == "translate")
                    read.Append(timeline.translate, key, pair);
                else if (key.name == "scale")
                    read.Append(timeline.scale, key, pair);
                else
                    read.Fail(key, fmt::format("<{}> is not a key of a bone", key.name));
                last = std::max(last, read.Time(key));
            }
            animation.bones.push_back(std::move(timeline));
        } else if (child.name == "slot") {
            SlotTimeline timeline{data.FindSlot(read.Text(child, "name")), {}, {}};
            if (timeline.slot < 0) read.Fail(child, fmt::format("no slot named {}", read.Text(child, "name")));
            for (const XmlElement& key : child.children) {
                if (key.name == "attachment") {
                    read.Append(timeline.attachment, key, read.Text(key, "name", ""));
                    // Names cannot be blended, so the key is stepped whatever curve the file
                    // gives.
                    timeline.attachment.back().curve = Curve::Stepped;
                } else if (key.name == "colour") {
                    read.Append(timeline.colour, key, read.Colour(key, "value", glm::vec4(1.0f)));
                } else {
                    read.Fail(key, fmt::format("<{}> is not a key of a slot", key.name));
                }
                last = std::max(last, read.Time(key));
            }
            animation.slots.push_back(std::move(timeline));
        } else if (child.name == "event") {
            animation.events.push_back({read.Time(child), read.Text(child, "name")});
            last = std::max(last, animation.events.back().time);
        } else {
            read.Fail(child, fmt::format("<{}> does not belong in an animation", child.name));
        }
    }
    // Events may stand in any order in the file, but WalkTimeline tells them in list order. A
    // stable sort keeps the file's order among events at the same time.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // A duration in the file wins over the last key, so an animation can hold its last pose or end
    // before its later keys. Without keys or a given duration it is 0.
    animation.duration = read.Number(element, "duration", last);
    if (animation.duration < 0) read.Fail(element, "an animation's duration cannot be negative");
    data.animations.push_back(std::move(animation));
}

/// The default skin exists from the start, so that a file without one still draws its setup attachments.
void AddSkin(const Reader& read, const XmlElement& element, SkeletonData& data) {
    Skin skin = ReadSkin(read, element, data);
    if (skin.Name() == "default") {
        // Merges into the skin that Parse put first, rather than adding a second "default". If
        // several are given, later attachments replace earlier ones under the same slot and name.
        data.skins.front().AddFrom(skin);
        return;
    }
    if (data.FindSkin(skin.Name())) read.Fail(element, fmt::format("a second skin named {}", skin.Name()));
    data.skins.push_back(std::move(skin));
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& fileName) {
    const XmlElement root = ParseXml(text, fileName);
    const Reader read(fileName);
    if (root.name != "skeleton") read.Fail(root, "a skeleton file begins with <skeleton>");
    auto data = std::make_shared<SkeletonData>();
    // Kept as the file writes it; Load is what places it relative to the file.
    data->_imageFolder = read.Text(root, "images", ".");
    data->pixelsPerUnit = read.Number(root, "pixels-per-unit", 100);
    if (data->pixelsPerUnit <= 0) read.Fail(root, "pixels-per-unit must be above 0");
    // Must come before the loop, since AddSkin merges into the first skin.
    data->skins.emplace_back("default");
    for (const XmlElement& element : root.children) {
        if (element.name == "bone")
            ReadBone(read, element, *data);
        else if (element.name == "slot")
            ReadSlot(read, element, *data);
        else if (element.name == "skin")
            AddSkin(read, element, *data);
        else if (element.name == "animation")
            ReadAnimation(read, element, *data);
        else
            read.Fail(element, fmt::format("<{}> does not belong in a skeleton", element.name));
    }
    if (data->bones.empty()) read.Fail(root, "a skeleton needs at least one bone");
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw XmlError(file.string(), 0, "cannot be read");
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    auto data = Parse(text, file.string());
    // For "content/hero.xml" with images="parts" this gives "content/parts". An absolute folder
    // replaces the file's own.
    data->_imageFolder = file.parent_path() / data->_imageFolder;
    return data;
}

namespace {

// The size in pixels that an attachment's picture is decoded at; 0, 0 where it is shown at its own size.
glm::ivec2 ShownPixels(const Attachment& attachment, float pixelsPerUnit) {
    // Both sides are needed: a width without a height counts as no size, and the picture's own is
    // used. Otherwise 0.5 x 1.2 units at 100 pixels per unit give 50 x 120.
    if (attachment.size.x <= 0.0f || attachment.size.y <= 0.0f) return {0, 0};
    return {int(std::lround(attachment.size.x * pixelsPerUnit)), int(std::lround(attachment.size.y * pixelsPerUnit))};
}

}  // namespace

// A picture used by several attachments is listed once for each. Sizes come from the attachments
// as they stand, so after LoadImages has filled in a picture's own size, that size is reported
// instead of 0, 0.
std::vector<std::pair<std::filesystem::path, glm::ivec2>> SkeletonData::ImageFiles(
    const std::filesystem::path& imageFolder) const {
    std::vector<std::pair<std::filesystem::path, glm::ivec2>> files;
    for (const Skin& skin : skins) {
        for (const auto& [key, attachment] : skin.Entries()) {
            if (!attachment.image.empty())
                files.emplace_back(imageFolder / attachment.image, ShownPixels(attachment, pixelsPerUnit));
        }
    }
    return files;
}

void SkeletonData::LoadImages(TextureAtlas& atlas, const std::filesystem::path& imageFolder) {
    for (Skin& skin : skins) {
        for (auto& [key, attachment] : skin.Entries()) {
            // White lets a part without a picture show in its own colour, at the size the reader
            // insisted on.
            if (attachment.image.empty()) {
                attachment.region = atlas.White();
                attachment.silhouette = atlas.White();
                continue;
            }
            const std::filesystem::path path = imageFolder / attachment.image;
            const bool ownSize = attachment.size.x <= 0.0f || attachment.size.y <= 0.0f;
            const glm::ivec2 shown = ShownPixels(attachment, pixelsPerUnit);
            // The size is part of the name, so one picture shown at two sizes gets two entries,
            // while attachments that agree on both share one. Pictures at their own size end in
            // "@0x0".
            const std::string name = fmt::format("{}@{}x{}", path.string(), shown.x, shown.y);
            if (auto known = atlas.Find(name)) {
                attachment.region = *known;
                // Falls back to the picture itself if the atlas holds no silhouette for it.
                attachment.silhouette = atlas.Find(name + "#silhouette").value_or(*known);
                // The size was not in the file, so it is worked out here as it is after a fresh
                // load: 64 x 32 pixels at 100 per unit make 0.64 x 0.32 units.
                if (ownSize) attachment.size = known->PixelSize() / pixelsPerUnit;
                continue;
            }
            std::optional<Image> image = ownSize ? LoadImage(path) : LoadImage(path, shown);
            if (!image) {
                Log::Error("The skeleton part {} has no picture; it draws as plain colour.", path.string());
                attachment.region = attachment.silhouette = atlas.White();
                continue;
            }
            if (ownSize) attachment.size = glm::vec2(image->size) / pixelsPerUnit;
            attachment.region = atlas.Add(name, *image);
            // Whitens the picture in its own buffer and leaves each fourth byte, the alpha, alone.
            // This has to follow the Add above, which needs the original colours.
            for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
                image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
            }
            attachment.silhouette = atlas.Add(name + "#silhouette", *image);
        }
    }
}

// A linear search whose result is the position in `bones`, the index that slots, timelines and
// child bones store. Reordering the list would break those links.
int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return int(i);
    }
    return -1;
}

// The index is also half of the key in each skin's entries, so slots must keep their places once
// skins are read.
int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return int(i);
    }
    return -1;
}

// The pointer leads into the vector and does not survive a skin being added.
const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const Skin& skin : skins) {
        if (skin.Name() == name) return &skin;
    }
    return nullptr;
}

// As with skins, adding an animation can invalidate the pointer; null means that no animation has
// the name.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimationData& animation : animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

}  // namespace Vorn::Engine
