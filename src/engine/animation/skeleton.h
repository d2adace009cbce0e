#pragma once
/// One figure made from skeleton data: its bones' pose, its slots and the skin it wears, and the animation tracks
/// that move it.
///
/// Each frame: the pose goes back to the setup pose, the tracks apply their animations in track order (a track
/// blends over the ones below it, and a new animation mixes in over the old one), the local-update hooks may bend
/// bones, and then the world transform is computed once. Drawing turns the slots, in order, into quads.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/skeleton_data.h"
#include "engine/render/quad.h"

namespace Vorn::Engine {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : pose(data.setup), _data(data), _parent(parent) {}

    const BoneData& Data() const { return _data; }
    const std::string& Name() const { return _data.name; }
    Bone* Parent() const { return _parent; }
    float Length() const { return _data.length; }

    /// In the skeleton's space, after the last world update.
    glm::vec2 WorldPosition() const { return {_worldX, _worldY}; }
    /// Degrees of the bone's x axis from the skeleton's x axis.
    float WorldRotation() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    /// A point of the bone's own space in the skeleton's space, and the rotation of a local angle.
    glm::vec2 LocalToWorld(glm::vec2 local) const;
    float LocalToWorldRotation(float degrees) const;
    /// The bone's 2D transform as a 4x4 matrix of the skeleton's space.
    glm::mat4 Matrix() const;

    /// The local pose, which animations write and hooks may change before the world update.
    Placement pose;

private:
    friend class Skeleton;
    void UpdateWorld(bool flipX, bool flipY);

    const BoneData& _data;
    Bone* _parent;
    float _a = 1, _b = 0, _c = 0, _d = 1;  // x axis (a, c), y axis (b, d)
    float _worldX = 0, _worldY = 0;
};

struct Slot {
    const SlotData* data;
    Bone* bone;
    glm::vec4 colour;
    /// What the slot shows, or null.
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return _data; }

    std::vector<Bone>& Bones() { return _bones; }
    const std::vector<Bone>& Bones() const { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<Slot>& Slots() const { return _slots; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    /// The skin the skeleton wears; slots it leaves empty fall back to the data's default skin.
    const Skin& CurrentSkin() const { return _skin; }
    void SetSkin(Skin skin);
    /// Wears the data's skins merged in order, later ones overriding earlier ones slot by slot (clothes last), and
    /// returns to the setup pose. Answers the names that the data has no skin of; those are left out.
    std::vector<std::string> SetSkins(std::span<const std::string> names);

    /// The attachment of a slot by name, from the skin or else the default skin.
    const Attachment* FindAttachment(int slot, std::string_view name) const;
    /// Shows an attachment by name in a slot; an empty name shows nothing. Answers false when there is none.
    bool SetAttachment(int slot, std::string_view name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    /// Runs the local-update hooks and then places every bone in the skeleton's space.
    void UpdateWorldTransform();
    /// Called before each world update, after the animations: game code bends bones here. Answers a handle.
    int AddLocalUpdateHook(std::function<void(Skeleton&)> hook);
    void RemoveLocalUpdateHook(int handle);

    /// Mirrors the figure about its root's vertical (x) or horizontal (y) axis.
    bool flipX = false;
    bool flipY = false;
    /// Multiplies every slot's colour.
    glm::vec4 tint{1.0f};

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    Skin _skin;
    std::vector<std::pair<int, std::function<void(Skeleton&)>>> _hooks;
    int _nextHook = 1;
};

/// How a skeleton's slots become quads.
struct SkeletonLook {
    int layer = 0;
    int sortingLayer = 0;
    /// A width above 0 draws each part's silhouette in this colour around the figure, behind it.
    float outlineWidth = 0;
    glm::vec4 outlineColour{1.0f, 0.9f, 0.3f, 1.0f};
    /// Draws from this texture instead of the atlas page, with the same coordinates (a page of another look).
    const Texture* overrideTexture = nullptr;
    glm::ivec4 clip{0, 0, 0, 0};
};

/// Appends the skeleton's visible slots, in slot order, as quads placed by `world` (the skeleton's space to the
/// world, or to a canvas's pixels).
void AppendSkeletonQuads(const Skeleton& skeleton, const glm::mat4& world, const SkeletonLook& look,
                         std::vector<Quad>& quads);

/// One animation playing on a track.
struct TrackEntry {
    const SkeletonAnimationData* animation;
    bool loop = false;
    float time = 0;
    float timeScale = 1;
    /// Seconds over which this entry mixes in over the one it replaced.
    float mixDuration = 0;
    float mixTime = 0;
    std::function<void()> onComplete;
    std::function<void(const std::string&)> onEvent;

    const std::string& Name() const { return animation->name; }
    /// The time within the current loop.
    float AnimationTime() const;
    bool IsComplete() const { return !loop && time >= animation->duration; }

private:
    friend class SkeletonTracks;
    std::unique_ptr<TrackEntry> mixingFrom;
};

class SkeletonTracks {
public:
    explicit SkeletonTracks(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

    /// Plays an animation on a track at once, mixing over what played there. Null when the data has no such
    /// animation (and the track is left as it was).
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* Current(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    /// Seconds that a change from one animation to another mixes over, by default and for pairs.
    float defaultMix = 0;
    void SetMix(std::string_view from, std::string_view to, float seconds);

    /// Moves the tracks on; events and completions are told here, in track order.
    void Update(float seconds);
    /// Writes the tracks' animations into the skeleton's pose and slots.
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;

private:
    float MixFor(const std::string& from, const std::string& to) const;
    static void Advance(TrackEntry& entry, float seconds);
    static void Apply(const TrackEntry& entry, Skeleton& skeleton, float alpha);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::unique_ptr<TrackEntry>> _tracks;
    std::vector<std::tuple<std::string, std::string, float>> _mixes;
};

}  // namespace Vorn::Engine
