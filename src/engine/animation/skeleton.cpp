/*
 * Poses a bone hierarchy, blends animations into it and turns its slots into quads.
 * `SkeletonTracks::Update` moves time on and tells events, while `SkeletonTracks::Apply` writes
 * local poses, slot colours and attachments; neither touches world transforms.
 * `UpdateWorldTransform` therefore has to follow `Apply`: it runs the hooks and then derives each
 * bone's world axes from its parent's. `AppendSkeletonQuads` reads those axes and the slots'
 * attachments. Slots and bones point into the shared data and the bone vector, so neither may be
 * moved or freed while the skeleton lives.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Engine {
namespace {

constexpr float Radians = std::numbers::pi_v<float> / 180.0f;

/// The shortest turn from one angle to another, in -180..180.
float Turn(float from, float to) {
    // `fmod` leaves a value between -360 and 360, so one correction is enough. From 170 to -170
    // the difference is -340, which becomes a turn of 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}

// glm stores columns: (a, c) is where the x axis points, (b, d) the y axis, and (x, y) the origin.
glm::mat4 Affine(float a, float b, float c, float d, float x, float y) {
    glm::mat4 m(1.0f);
    m[0] = {a, c, 0, 0};
    m[1] = {b, d, 0, 0};
    m[3] = {x, y, 0, 1};
    return m;
}

}  // namespace

// Bones.

void Bone::UpdateWorld(bool flipX, bool flipY) {
    // Builds the local axes from rotation and scale and then carries them through the parent's.
    // The parent must have been updated first in the same pass.
    const float cosine = std::cos(pose.rotation * Radians);
    const float sine = std::sin(pose.rotation * Radians);
    const float la = cosine * pose.scaleX, lb = -sine * pose.scaleY;
    const float lc = sine * pose.scaleX, ld = cosine * pose.scaleY;
    if (!_parent) {
        // A flip negates a whole row, offset included: with `flipX` a root at x = 3 lands at -3.
        // Only roots apply it, since children inherit it through their parent's axes.
        const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
        _a = la * fx, _b = lb * fx, _c = lc * fy, _d = ld * fy;
        _worldX = pose.x * fx, _worldY = pose.y * fy;
        return;
    }
    const Bone& p = *_parent;
    // For a parent at (10, 0) turned by 90 degrees, its axes are a = 0, b = -1, c = 1, d = 0, so a
    // child at x = 5 lands at (10, 5).
    _worldX = p._a * pose.x + p._b * pose.y + p._worldX;
    _worldY = p._c * pose.x + p._d * pose.y + p._worldY;
    _a = p._a * la + p._b * lc;
    _b = p._a * lb + p._b * ld;
    _c = p._c * la + p._d * lc;
    _d = p._c * lb + p._d * ld;
}

float Bone::WorldRotation() const { return std::atan2(_c, _a) / Radians; }
// Scales are the lengths of the axes, so a mirrored bone still reports positive ones.
float Bone::WorldScaleX() const { return std::sqrt(_a * _a + _c * _c); }
float Bone::WorldScaleY() const { return std::sqrt(_b * _b + _d * _d); }

glm::vec2 Bone::LocalToWorld(glm::vec2 local) const {
    return {_a * local.x + _b * local.y + _worldX, _c * local.x + _d * local.y + _worldY};
}

// Sends the angle's direction through the bone's axes instead of adding rotations, so flips and
// uneven scales count: under `flipX` alone, 30 degrees becomes 150.
float Bone::LocalToWorldRotation(float degrees) const {
    const float cosine = std::cos(degrees * Radians), sine = std::sin(degrees * Radians);
    return std::atan2(_c * cosine + _d * sine, _a * cosine + _b * sine) / Radians;
}

glm::mat4 Bone::Matrix() const { return Affine(_a, _b, _c, _d, _worldX, _worldY); }

// The skeleton.

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // Bones hold pointers to other bones in this vector, so a reallocation while it fills would
    // leave them dangling.
    _bones.reserve(_data->bones.size());
    for (const BoneData& bone : _data->bones) {
        // Parents come first in the data, so a bone's parent is already in place and the vector never grows again.
        _bones.emplace_back(bone, bone.parent < 0 ? nullptr : &_bones[std::size_t(bone.parent)]);
    }
    for (const SlotData& slot : _data->slots) {
        _slots.push_back({&slot, &_bones[std::size_t(slot.bone)], slot.colour, nullptr});
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = _data->FindBone(name);
    return index < 0 ? nullptr : &_bones[std::size_t(index)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = _data->FindSlot(name);
    return index < 0 ? nullptr : &_slots[std::size_t(index)];
}

// The slots' attachments were looked up with the old skin, so they are looked up again once the
// new one is in place. This also resets the slots' colours, but leaves the bones alone.
void Skeleton::SetSkin(Skin skin) {
    _skin = std::move(skin);
    SetSlotsToSetupPose();
}

std::vector<std::string> Skeleton::SetSkins(std::span<const std::string> names) {
    Skin merged("current");
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        if (const Skin* skin = _data->FindSkin(name))
            merged.AddFrom(*skin);
        else
            missing.push_back(name);
    }
    SetSkin(std::move(merged));
    // `SetSkin` has only reset the slots; this brings the bones back too.
    SetToSetupPose();
    return missing;
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (const Attachment* own = _skin.Find(slot, name)) return own;
    // The first skin in the data serves as the default, so the data must have at least one.
    return _data->skins.front().Find(slot, name);
}

bool Skeleton::SetAttachment(int slot, std::string_view name) {
    if (slot < 0 || slot >= int(_slots.size())) return false;
    const Attachment* attachment = FindAttachment(slot, name);
    // A name that is not found also empties the slot, with false as the answer; a slot out of
    // range changes nothing.
    _slots[std::size_t(slot)].attachment = attachment;
    return attachment != nullptr || name.empty();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

// Only the local pose goes back; world positions keep their old values until the next
// `UpdateWorldTransform`.
void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : _bones) bone.pose = bone.Data().setup;
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].colour = _slots[i].data->colour;
        _slots[i].attachment = FindAttachment(int(i), _slots[i].data->attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    // By index: a hook may remove itself or add another while it runs.
    for (std::size_t i = 0; i < _hooks.size(); ++i) {
        // A copy, because a hook that adds or removes hooks can move or destroy the stored
        // function while it is running. A hook added here still runs in this update.
        auto hook = _hooks[i].second;
        hook(*this);
    }
    // Relies on the data's order, parents before children. Hooks have finished by now, so their
    // changes to the pose count in this pass.
    for (Bone& bone : _bones) bone.UpdateWorld(flipX, flipY);
}

int Skeleton::AddLocalUpdateHook(std::function<void(Skeleton&)> hook) {
    _hooks.emplace_back(_nextHook, std::move(hook));
    // Handles count up from 1 and are not used again after a removal.
    return _nextHook++;
}

void Skeleton::RemoveLocalUpdateHook(int handle) {
    std::erase_if(_hooks, [handle](const auto& hook) { return hook.first == handle; });
}

// Drawing.

namespace {

// A part's place in the world: `world` times the bone's matrix times the part's own placement on the bone. Both of
// the latter are flat (an x axis, a y axis and an origin in the plane), so the products are worked out on what is not
// zero, term for term in the order the full products take: the same numbers (but for the sign of a zero) for a
// fraction of the work.
void PlacePart(const glm::mat4& world, const Bone& bone, const Attachment& part, glm::mat4& placed) {
    const Placement& place = part.placement;
    const float la = part.axes.a, lb = part.axes.b, lc = part.axes.c, ld = part.axes.d;
    const glm::mat4 bones = bone.Matrix();
    const float ba = bones[0][0], bc = bones[0][1], bb = bones[1][0], bd = bones[1][1];
    // First the bone's axes times the part's axes, then the part's origin through the bone. With a
    // bone at (10, 0) turned by 90 degrees, a part at x = 2 gets the origin (10, 2).
    const float pa = ba * la + bb * lc, pc = bc * la + bd * lc;
    const float pb = ba * lb + bb * ld, pd = bc * lb + bd * ld;
    const float px = ba * place.x + bb * place.y + bones[3][0];
    const float py = bc * place.x + bd * place.y + bones[3][1];
    placed[0] = world[0] * pa + world[1] * pc;
    placed[1] = world[0] * pb + world[1] * pd;
    // Bone and part leave z alone, so the world's z axis passes through unchanged.
    placed[2] = world[2];
    placed[3] = world[0] * px + world[1] * py + world[3];
}

void FillPart(Quad& quad, const Attachment& part, const SkeletonLook& look) {
    quad.size = part.size;
    quad.pivot = part.pivot;
    quad.region = part.region;
    if (look.overrideTexture) quad.region.texture = look.overrideTexture;
    quad.layer = look.layer;
    quad.sortingLayer = look.sortingLayer;
    quad.clip = look.clip;
}

}  // namespace

void AppendSkeletonQuads(const Skeleton& skeleton, const glm::mat4& world, const SkeletonLook& look,
                         std::vector<Quad>& quads) {
    // The list may already hold other quads; those before this index are left untouched.
    const std::size_t first = quads.size();
    // Keeps its memory between calls, one list per thread. It gains an entry exactly when a quad
    // is added, so index i means the same part in both lists.
    thread_local std::vector<const Attachment*> shown;
    shown.clear();
    for (const Slot& slot : skeleton.Slots()) {
        const Attachment* part = slot.attachment;
        if (!part) continue;
        const glm::vec4 colour = skeleton.tint * slot.colour * part->colour;
        if (colour.a <= 0.0f) continue;
        // Made in place: a quad is large, and a figure has many.
        Quad& quad = quads.emplace_back();
        PlacePart(world, *slot.bone, *part, quad.world);
        FillPart(quad, *part, look);
        quad.colour = colour;
        shown.push_back(part);
    }
    if (look.outlineWidth <= 0.0f || shown.empty()) return;

    // The outline is every part's silhouette pushed out in eight directions, drawn before (behind) the figure: the
    // figure's quads move along to make room for the outline's ahead of them, which are then made from them.
    static constexpr float Diagonal = 0.7071068f;
    // The diagonals have length 1 as well, so the outline is pushed equally far in each direction.
    static constexpr glm::vec2 Directions[] = {{1, 0},
                                               {-1, 0},
                                               {0, 1},
                                               {0, -1},
                                               {Diagonal, Diagonal},
                                               {-Diagonal, Diagonal},
                                               {Diagonal, -Diagonal},
                                               {-Diagonal, -Diagonal}};
    const std::size_t parts = shown.size();
    const std::size_t figure = first + parts * std::size(Directions);
    // With 3 parts and `first` at 10, the outline takes quads 10 to 33 and the figure moves from
    // 10..12 to 34..36. The iterators below are taken after the resize, which may have moved the
    // storage.
    quads.resize(figure + parts);
    std::copy_backward(quads.begin() + std::ptrdiff_t(first), quads.begin() + std::ptrdiff_t(first + parts),
                       quads.end());
    for (std::size_t direction = 0; direction < std::size(Directions); ++direction) {
        glm::mat4 push(1.0f);
        push[3] = glm::vec4(Directions[direction] * look.outlineWidth, 0.0f, 1.0f);
        for (std::size_t i = 0; i < parts; ++i) {
            Quad& shadow = quads[first + direction * parts + i];
            shadow = quads[figure + i];
            // Multiplying from the left shifts the quad along the axes of the target space, so the
            // width does not turn or scale with the bone.
            shadow.world = push * shadow.world;
            shadow.region = shown[i]->silhouette;
            if (look.overrideTexture) shadow.region.texture = look.overrideTexture;
            // The copied colour's alpha is read before it is overwritten, so the outline fades
            // with its part: an outline alpha of 1 over a part at 0.5 gives 0.5.
            shadow.colour = {look.outlineColour.r, look.outlineColour.g, look.outlineColour.b,
                             look.outlineColour.a * shadow.colour.a};
        }
    }
}

// Tracks.

float TrackEntry::AnimationTime() const {
    // An animation without length stays at 0, which also avoids `fmod` by zero. For a duration of
    // 2 and a time of 5, a loop gives 1 and a single run stays at 2.
    const float duration = animation->duration;
    if (duration <= 0.0f) return 0.0f;
    return loop ? std::fmod(time, duration) : std::min(time, duration);
}

TrackEntry* SkeletonTracks::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimationData* animation = _data->FindAnimation(name);
    // Checked before anything changes, so a failed call neither grows the list nor disturbs what
    // is playing.
    if (!animation || track < 0) return nullptr;
    if (std::size_t(track) >= _tracks.size()) _tracks.resize(std::size_t(track) + 1);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    if (std::unique_ptr<TrackEntry>& current = _tracks[std::size_t(track)]) {
        entry->mixDuration = MixFor(current->Name(), animation->name);
        if (entry->mixDuration > 0.0f) {
            // Only one older entry is kept: if the current one was still mixing, its own
            // predecessor is dropped. Without a mix time, the old entry is destroyed when the new
            // one takes its place below.
            current->mixingFrom.reset();
            entry->mixingFrom = std::move(current);
        }
    }
    _tracks[std::size_t(track)] = std::move(entry);
    return _tracks[std::size_t(track)].get();
}

TrackEntry* SkeletonTracks::Current(int track) const {
    if (track < 0 || std::size_t(track) >= _tracks.size()) return nullptr;
    return _tracks[std::size_t(track)].get();
}

void SkeletonTracks::ClearTrack(int track) {
    // Empties the place but keeps it, so the other tracks keep their numbers.
    if (track >= 0 && std::size_t(track) < _tracks.size()) _tracks[std::size_t(track)].reset();
}

void SkeletonTracks::ClearTracks() { _tracks.clear(); }

void SkeletonTracks::SetMix(std::string_view from, std::string_view to, float seconds) {
    // A pair has a direction: the mix from one animation to another says nothing about the way
    // back. Setting it again replaces the old value.
    for (auto& [a, b, mix] : _mixes) {
        if (a == from && b == to) {
            mix = seconds;
            return;
        }
    }
    _mixes.emplace_back(std::string(from), std::string(to), seconds);
}

float SkeletonTracks::MixFor(const std::string& from, const std::string& to) const {
    for (const auto& [a, b, mix] : _mixes) {
        if (a == from && b == to) return mix;
    }
    return defaultMix;
}

void SkeletonTracks::Update(float seconds) {
    // What the tracks have to tell is told after they have all moved: a listener may well start another animation,
    // which replaces the entry that is telling.
    std::vector<std::function<void()>> notices;
    for (std::unique_ptr<TrackEntry>& slot : _tracks) {
        if (!slot) continue;
        TrackEntry& entry = *slot;
        const float step = seconds * timeScale * entry.timeScale;
        if (entry.mixingFrom) {
            // The outgoing animation moves by the incoming entry's step and, as `Advance` only
            // adds time, tells no events or completions.
            Advance(*entry.mixingFrom, step);
            entry.mixTime += step;
            if (entry.mixTime >= entry.mixDuration) entry.mixingFrom.reset();
        }
        // Both times are the running ones, not wrapped to the loop, so `WalkTimeline` is given the
        // duration and the loop flag along with them.
        const float from = entry.time;
        entry.time += step;
        WalkTimeline(
            entry.animation->events, entry.animation->duration, entry.loop, from, entry.time,
            [&](const std::string& name) {
                // The callback and the name are copied, since an earlier notice may destroy this
                // entry before its own turn comes.
                if (entry.onEvent) notices.push_back([call = entry.onEvent, name] { call(name); });
            },
            [&] {
                if (entry.onComplete) notices.push_back(entry.onComplete);
            });
    }
    for (const auto& notice : notices) notice();
}

void SkeletonTracks::Advance(TrackEntry& entry, float seconds) { entry.time += seconds; }

void SkeletonTracks::Apply(Skeleton& skeleton) const {
    for (const std::unique_ptr<TrackEntry>& entry : _tracks) {
        if (entry) Apply(*entry, skeleton, 1.0f);
    }
}

void SkeletonTracks::Apply(const TrackEntry& entry, Skeleton& skeleton, float alpha) {
    // The outgoing animation is written first at full alpha and the new one then pulls away from
    // it. If they want x = 40 and x = 80, 0.05 seconds into a mix of 0.2 the share is 0.25 and x
    // becomes 50.
    if (entry.mixingFrom) Apply(*entry.mixingFrom, skeleton, alpha);
    const float mix =
        entry.mixingFrom && entry.mixDuration > 0.0f ? std::min(entry.mixTime / entry.mixDuration, 1.0f) : 1.0f;
    const float share = alpha * mix;
    const float time = entry.AnimationTime();
    // Timelines name bones and slots by index without a check, so the skeleton has to be made from
    // the same data as the tracks.
    std::vector<Bone>& bones = skeleton.Bones();
    for (const BoneTimeline& timeline : entry.animation->bones) {
        Bone& bone = bones[std::size_t(timeline.bone)];
        const Placement& setup = bone.Data().setup;
        if (!timeline.rotate.empty()) {
            // Keys are relative to the setup pose: rotation and translation are added to it, and
            // scale multiplies it, so a setup scale of 2 with a key of 1.5 aims for 3.
            const float target = setup.rotation + Sample(timeline.rotate, time);
            // Going by the shortest turn, a pose at 170 aiming for -170 with a share of 0.5
            // reaches 180 instead of swinging back through 0.
            bone.pose.rotation += Turn(bone.pose.rotation, target) * share;
        }
        if (!timeline.translate.empty()) {
            const glm::vec2 target = glm::vec2(setup.x, setup.y) + Sample(timeline.translate, time);
            bone.pose.x += (target.x - bone.pose.x) * share;
            bone.pose.y += (target.y - bone.pose.y) * share;
        }
        if (!timeline.scale.empty()) {
            const glm::vec2 target = glm::vec2(setup.scaleX, setup.scaleY) * Sample(timeline.scale, time);
            bone.pose.scaleX += (target.x - bone.pose.scaleX) * share;
            bone.pose.scaleY += (target.y - bone.pose.scaleY) * share;
        }
    }
    for (const SlotTimeline& timeline : entry.animation->slots) {
        Slot& slot = skeleton.Slots()[std::size_t(timeline.slot)];
        // An attachment cannot be half shown: the animation that weighs more decides.
        if (!timeline.attachment.empty() && share >= 0.5f) {
            // Looked up by name through the skin, so one animation shows whichever part the figure
            // wears. During a mix the outgoing animation's choice stands until the share reaches
            // 0.5.
            skeleton.SetAttachment(timeline.slot, Sample(timeline.attachment, time));
        }
        // Colour keys are absolute, unlike the bones' keys: the slot's setup colour is not
        // multiplied in.
        if (!timeline.colour.empty()) slot.colour += (Sample(timeline.colour, time) - slot.colour) * share;
    }
}

}  // namespace Vorn::Engine
