/*
 * Answers the battle's questions about animation timing and hit points from a text table. Text
 * goes from Load through Read and a line reader into a dictionary of kinds, animations, events and
 * marks; a provider built on that dictionary sorts the events, looks up answers and turns seconds
 * into frames. Callers reach the provider through a holder kept per thread, which needs one
 * installed before the first query. Malformed text and failed lookups end in AnimationTableError,
 * but a frame query for an event the animation lacks gets frame 0.
 */
#include "battle/fighter_animation.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/numbers.h"

namespace Vorn {

namespace {

// Folds ASCII letters only, so the result doesn't depend on the locale. The size test must come
// first: std::equal reads as many characters of b as a has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Time runs at 50 frames a second and fractions are cut off: 0.5 s is frame 25, and 0.33 s (16.5)
// is frame 16.
std::int32_t Frames(float seconds) { return Engine::TruncateTo32(seconds * 50.0f); }

}  // namespace

// A thread's holder is made at its first call here and starts without a provider, so its queries
// throw until SetImpl has run on that same thread.
FighterAnimationInfoHolder& FighterAnimationInfoHolder::Instance() {
    thread_local FighterAnimationInfoHolder holder;
    return holder;
}

IFighterAnimInfoProvider& FighterAnimationInfoHolder::Provider() {
    if (!impl_) throw AnimationTableError("no animation table is installed");
    return *impl_;
}

const FighterAnimEventInfo& FighterAnimationInfoHolder::GetFighterAnimEvent(std::string_view fighterType,
                                                                            std::string_view animName,
                                                                            std::string_view eventName) {
    return Provider().GetFighterAnimEvent(fighterType, animName, eventName);
}

FighterAnimMarkPointInfo FighterAnimationInfoHolder::GetFighterAnimMarkPoint(std::string_view fighterType,
                                                                             std::string_view animName,
                                                                             std::string_view eventName,
                                                                             std::int32_t eventIdx,
                                                                             std::string_view markName) {
    return Provider().GetFighterAnimMarkPoint(fighterType, animName, eventName, eventIdx, markName);
}

Position FighterAnimationInfoHolder::GetSkeletonHeadPosition(std::string_view fighterType) {
    return Provider().GetSkeletonHeadPosition(fighterType);
}

Position FighterAnimationInfoHolder::GetSkeletonTorsoPosition(std::string_view fighterType) {
    return Provider().GetSkeletonTorsoPosition(fighterType);
}

// infos must not be null. The time order set here is what mark lookups count by and what makes
// eventFrames ascend; the stable sort keeps the numbering of simultaneous events fixed by the
// table's own order.
BattleFighterAnimInfoProvider::BattleFighterAnimInfoProvider(std::shared_ptr<UnitAnimInfoDict> infos)
    : unitAnimInfos_(std::move(infos)) {
    for (auto& [kind, unit] : *unitAnimInfos_) {
        for (auto& [name, anim] : unit.animInfoDict) {
            std::stable_sort(anim.eventInfos.begin(), anim.eventInfos.end(),
                             [](const AnimEventInfo& a, const AnimEventInfo& b) { return a.time < b.time; });
        }
    }
}

// Kinds, and animation names below, are matched exactly, case included; event names are compared
// without case.
const UnitAnimInfo& BattleFighterAnimInfoProvider::GetFighterAnimInfo(std::string_view fighterType) const {
    auto found = unitAnimInfos_->find(fighterType);
    if (found == unitAnimInfos_->end())
        throw AnimationTableError(fmt::format("_unitAnimInfos no key. {}", fighterType));
    return found->second;
}

const AnimInfo& BattleFighterAnimInfoProvider::GetFighterAnimEventInfo(std::string_view fighterType,
                                                                       std::string_view animName) const {
    const UnitAnimInfo& unit = GetFighterAnimInfo(fighterType);
    auto found = unit.animInfoDict.find(animName);
    if (found == unit.animInfoDict.end()) {
        throw AnimationTableError(fmt::format("animDict no key. {}->{}", fighterType, animName));
    }
    return found->second;
}

// Three nested maps cache the answers by kind, animation and event name. Returning a reference
// works because std::map doesn't move its entries when others are added. The event key is the
// caller's spelling, so "Hit" and "hit" get separate entries with equal contents.
const FighterAnimEventInfo& BattleFighterAnimInfoProvider::GetFighterAnimEvent(std::string_view fighterType,
                                                                               std::string_view animName,
                                                                               std::string_view eventName) {
    auto byKind = eventCache_.find(fighterType);
    if (byKind == eventCache_.end())
        byKind = eventCache_.emplace(std::string(fighterType), Map<Map<FighterAnimEventInfo>>()).first;
    auto byAnim = byKind->second.find(animName);
    if (byAnim == byKind->second.end())
        byAnim = byKind->second.emplace(std::string(animName), Map<FighterAnimEventInfo>()).first;
    if (auto cached = byAnim->second.find(eventName); cached != byAnim->second.end()) return cached->second;

    // When this throws, the empty maps made above stay behind; a later call with the same names
    // finds no cached answer, comes here again and throws again.
    const AnimInfo& anim = GetFighterAnimEventInfo(fighterType, animName);
    FighterAnimEventInfo info;
    info.totalFrames = Frames(anim.animLength);
    for (const AnimEventInfo& event : anim.eventInfos) {
        if (SameIgnoringCase(event.eventName, eventName)) info.eventFrames.push_back(Frames(event.time));
    }
    // Callers can thus read the first frame without a check, but can't tell a missing event from
    // one at time 0.
    if (info.eventFrames.empty()) info.eventFrames.push_back(0);
    return byAnim->second.emplace(std::string(eventName), std::move(info)).first->second;
}

FighterAnimMarkPointInfo BattleFighterAnimInfoProvider::GetFighterAnimMarkPoint(std::string_view fighterType,
                                                                                std::string_view animName,
                                                                                std::string_view eventName,
                                                                                std::int32_t eventIdx,
                                                                                std::string_view markName) {
    const AnimInfo& anim = GetFighterAnimEventInfo(fighterType, animName);
    std::int32_t count = 0;
    for (const AnimEventInfo& event : anim.eventInfos) {
        if (!SameIgnoringCase(event.eventName, eventName)) continue;
        // eventIdx counts from 0 among the matching events only. With hit at 0.2 s, step at 0.3 s
        // and hit at 0.5 s, index 1 of "hit" passes the first hit (count 0), doesn't count the
        // step and takes the hit at 0.5 s. A negative or too large index reaches the throw below,
        // as does an event the animation lacks.
        if (count++ != eventIdx) continue;
        auto mark = event.markInfos.find(markName);
        if (mark == event.markInfos.end()) {
            throw AnimationTableError(
                fmt::format("eventInfo.markInfos no key. {}->{}->{}->{}", fighterType, animName, eventName, markName));
        }
        return {mark->second.position.x, mark->second.position.y, 0.0f};
    }
    throw AnimationTableError(fmt::format("animInfo.eventInfos no key. {}->{}->{}->{}->{}", fighterType, animName,
                                          eventName, markName, eventIdx));
}

Position BattleFighterAnimInfoProvider::GetSkeletonHeadPosition(std::string_view fighterType) {
    return GetFighterAnimInfo(fighterType).head;
}

Position BattleFighterAnimInfoProvider::GetSkeletonTorsoPosition(std::string_view fighterType) {
    return GetFighterAnimInfo(fighterType).torso;
}

namespace {

// Reads one entry per line, each applying to the latest kind, animation or event above it. The
// reader holds views into the text, which must outlive it, and is good for one Read, since that
// moves the table out.
class TableReader {
public:
    explicit TableReader(std::string_view text) : text_(text) {}

    UnitAnimInfoDict Read() {
        while (NextLine()) {
            const std::string_view word = Word();
            if (word.empty()) continue;
            if (word == "kind") {
                const std::string_view name = Word();
                if (name.empty() || table_.contains(name)) Fail("a kind needs a new name");
                unit_ = &table_[std::string(name)];
                // Clearing both makes an event or mark that comes before the new kind's first
                // animation fail instead of joining the previous kind.
                anim_ = nullptr;
                event_ = nullptr;
            } else if (word == "head" || word == "torso") {
                Position& point = word == "head" ? Unit().head : Unit().torso;
                // Braces evaluate left to right, so x is read before y; the entries below that
                // read several values in braces rely on this too.
                point = {Number(), Number()};
            } else if (word == "anim") {
                const std::string_view name = Word();
                if (name.empty() || Unit().animInfoDict.contains(name)) Fail("an animation needs a new name");
                anim_ = &Unit().animInfoDict[std::string(name)];
                anim_->animLength = Number();
                event_ = nullptr;
            } else if (word == "event") {
                if (!anim_) Fail("an event belongs to an animation");
                const std::string_view name = Word();
                // A missing name needs no test of its own: Number then finds no word either and
                // fails.
                anim_->eventInfos.push_back({std::string(name), Number(), {}});
                // Taken afresh after every push_back, since growth of the vector can move the
                // earlier events.
                event_ = &anim_->eventInfos.back();
            } else if (word == "mark") {
                if (!event_) Fail("a mark belongs to an event");
                const std::string name(Word());
                const std::string object(Word());
                if (name.empty() || object.empty()) Fail("a mark needs a name and an object");
                // A repeated mark name within an event replaces the earlier mark, whereas repeated
                // kinds and animations are errors.
                event_->markInfos[name] = {object, {Number(), Number()}};
            } else {
                Fail(fmt::format("unknown entry \"{}\"", word));
            }
            if (!Word().empty()) Fail("too many values");
        }
        return std::move(table_);
    }

private:
    // Blank and comment lines count too, so error messages match the line numbers of an editor. A
    // # starts a comment anywhere in a line, so no name can contain one.
    bool NextLine() {
        if (rest_ >= text_.size()) return false;
        const std::size_t end = std::min(text_.find('\n', rest_), text_.size());
        line_ = text_.substr(rest_, end - rest_);
        if (const std::size_t hash = line_.find('#'); hash != std::string_view::npos) line_ = line_.substr(0, hash);
        // Steps over the newline. After a last line without one this passes the end by one, which
        // is why the test above uses >=.
        rest_ = end + 1;
        ++lineNumber_;
        return true;
    }

    // Takes the next word off line_, or gives an empty view when none is left. Carriage returns
    // count as blanks, so files with Windows line ends read the same.
    std::string_view Word() {
        const std::size_t start = line_.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) {
            line_ = {};
            return {};
        }
        const std::size_t end = std::min(line_.find_first_of(" \t\r", start), line_.size());
        const std::string_view word = line_.substr(start, end - start);
        line_ = line_.substr(end);
        return word;
    }

    float Number() {
        const std::string_view word = Word();
        float value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be used up: "1.5" passes, while "1.5s" stops at the s and fails, as
        // do a missing word and a value out of float's range.
        if (word.empty() || error != std::errc() || end != word.data() + word.size()) {
            Fail(fmt::format("\"{}\" is not a number", word));
        }
        return value;
    }

    UnitAnimInfo& Unit() {
        if (!unit_) Fail("the entry belongs to a kind");
        return *unit_;
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw AnimationTableError(fmt::format("animation table, line {}: {}", lineNumber_, why));
    }

    std::string_view text_;
    std::string_view line_;
    std::size_t rest_ = 0;
    int lineNumber_ = 0;
    UnitAnimInfoDict table_;
    // These three point into table_ and own nothing. The kind and animation pointers survive later
    // insertions because map entries stay in place.
    UnitAnimInfo* unit_ = nullptr;
    AnimInfo* anim_ = nullptr;
    AnimEventInfo* event_ = nullptr;
};

}  // namespace

UnitAnimInfoSettings UnitAnimInfoSettings::Read(std::string_view text) {
    UnitAnimInfoSettings settings;
    *settings.unitAnimInfos = TableReader(text).Read();
    return settings;
}

// The temporary string lives until Read returns, and the table holds its own copies of the names,
// so nothing refers to the text afterwards.
UnitAnimInfoSettings UnitAnimInfoSettings::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw AnimationTableError("cannot read the animation table " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return Read(text.str());
}

}  // namespace Vorn
