#pragma once
/// How long the fighters' animations last and where they hit: the battle's rhythm comes from them. The numbers are
/// authored data (the animation table, in content/battle/), not measured at run time. The battle asks the holder of
/// its thread, which forwards to the provider installed there: the battle scene's on the main thread, the sandbox's
/// on the thread that fights its raids. A provider keeps its answers, so no two threads share one.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

/// The bones under which views find points on a live skeleton; the battle reads the table's points instead.
struct SkeletonBoneNames {
    static constexpr std::string_view root = "root";
    static constexpr std::string_view head = "head";
    static constexpr std::string_view torso = "torso";
    static constexpr std::string_view headpos = "headpos";
};

struct Position {
    float x = 0;
    float y = 0;
};

struct AnimMarkPointInfo {
    std::string objectName;
    Position position;
};

/// By mark name (see BattleConstants::MarkName), compared exactly.
using AnimMarkPointDict = std::map<std::string, AnimMarkPointInfo, std::less<>>;

struct AnimEventInfo {
    std::string eventName;
    float time = 0;  // seconds from the animation's start
    AnimMarkPointDict markInfos;
};

struct AnimInfo {
    float animLength = 0;  // seconds at speed 1
    std::vector<AnimEventInfo> eventInfos;
};

/// One fighter kind; its points are in the fighter's own frame: from its feet, at scale 1, facing right.
struct UnitAnimInfo {
    std::map<std::string, AnimInfo, std::less<>> animInfoDict;
    Position head;
    Position torso;
};

using UnitAnimInfoDict = std::map<std::string, UnitAnimInfo, std::less<>>;

/// A query the table cannot answer. Thrown, never answered with a made-up value.
class AnimationTableError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct FighterAnimEventInfo {
    std::int32_t totalFrames = 0;
    std::vector<std::int32_t> eventFrames;  // never empty: {0} when the animation has no such event
};

struct FighterAnimMarkPointInfo {
    float posX = 0;
    float posY = 0;
    float posZ = 0;
};

class IFighterAnimInfoProvider {
public:
    virtual ~IFighterAnimInfoProvider() = default;
    /// The answer stays valid, and its numbers in place, for as long as the provider lives.
    virtual const FighterAnimEventInfo& GetFighterAnimEvent(std::string_view fighterType, std::string_view animName,
                                                            std::string_view eventName) = 0;
    virtual FighterAnimMarkPointInfo GetFighterAnimMarkPoint(std::string_view fighterType, std::string_view animName,
                                                             std::string_view eventName, std::int32_t eventIdx,
                                                             std::string_view markName) = 0;
    virtual Position GetSkeletonHeadPosition(std::string_view fighterType) = 0;
    virtual Position GetSkeletonTorsoPosition(std::string_view fighterType) = 0;
};

class FighterAnimationInfoHolder final : public IFighterAnimInfoProvider {
public:
    /// The calling thread's holder.
    static FighterAnimationInfoHolder& Instance();

    /// A later call replaces the provider; other threads keep theirs.
    void SetImpl(std::shared_ptr<IFighterAnimInfoProvider> impl) { impl_ = std::move(impl); }
    const std::shared_ptr<IFighterAnimInfoProvider>& Impl() const { return impl_; }

    const FighterAnimEventInfo& GetFighterAnimEvent(std::string_view fighterType, std::string_view animName,
                                                    std::string_view eventName) override;
    FighterAnimMarkPointInfo GetFighterAnimMarkPoint(std::string_view fighterType, std::string_view animName,
                                                     std::string_view eventName, std::int32_t eventIdx,
                                                     std::string_view markName) override;
    Position GetSkeletonHeadPosition(std::string_view fighterType) override;
    Position GetSkeletonTorsoPosition(std::string_view fighterType) override;

private:
    IFighterAnimInfoProvider& Provider();

    std::shared_ptr<IFighterAnimInfoProvider> impl_;
};

/// Answers from the table, converting seconds to frames, and keeps every event answer it has given.
class BattleFighterAnimInfoProvider final : public IFighterAnimInfoProvider {
public:
    /// Sorts every animation's events by time, in place; equal times keep their order.
    explicit BattleFighterAnimInfoProvider(std::shared_ptr<UnitAnimInfoDict> infos);

    const FighterAnimEventInfo& GetFighterAnimEvent(std::string_view fighterType, std::string_view animName,
                                                    std::string_view eventName) override;
    FighterAnimMarkPointInfo GetFighterAnimMarkPoint(std::string_view fighterType, std::string_view animName,
                                                     std::string_view eventName, std::int32_t eventIdx,
                                                     std::string_view markName) override;
    Position GetSkeletonHeadPosition(std::string_view fighterType) override;
    Position GetSkeletonTorsoPosition(std::string_view fighterType) override;

private:
    const UnitAnimInfo& GetFighterAnimInfo(std::string_view fighterType) const;
    const AnimInfo& GetFighterAnimEventInfo(std::string_view fighterType, std::string_view animName) const;

    template <typename V>
    using Map = std::map<std::string, V, std::less<>>;

    std::shared_ptr<UnitAnimInfoDict> unitAnimInfos_;
    Map<Map<Map<FighterAnimEventInfo>>> eventCache_;
};

/// The animation table as the content holds it (content/battle/animations.txt): the settings object whose table
/// the battle scene and the sandbox hand to their provider. The provider sorts the table's events in place, so a
/// table serves one provider at a time.
struct UnitAnimInfoSettings {
    std::shared_ptr<UnitAnimInfoDict> unitAnimInfos = std::make_shared<UnitAnimInfoDict>();

    /// Reads the table's text form. Numbers are read straight to float. A malformed line is an AnimationTableError
    /// naming its line.
    static UnitAnimInfoSettings Read(std::string_view text);
    /// Reads the file; one that cannot be read is an AnimationTableError naming it.
    static UnitAnimInfoSettings Load(const std::string& path);
};

}  // namespace Vorn
