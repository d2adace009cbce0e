#pragma once
/// The battle's only source of chance: a cursor over a list of numbers and their maximum, handed in with the battle.
/// Every draw takes exactly one number, from the start again after the last, so the same list and the same fight
/// give the same draws on every device. An empty list draws 0 for every number.

#include <cstdint>
#include <span>
#include <vector>

namespace Vorn {

class BattleRandom {
public:
    /// A maximum of 0 or below stands for the largest signed 64-bit number less one.
    BattleRandom(std::vector<std::int64_t> numbers, std::int64_t max);

    /// 0..1, both ends included.
    float Float();
    /// As Float() when `includeOne`; otherwise 0..1 with 1 left out.
    float Float(bool includeOne);
    /// Between the bounds: (max - min) * Float() + min.
    float Float(float min, float max);
    bool Bool();
    /// min..max, both included; with a maximum above 2^24 the quotient can round up to 1 and give max + 1.
    std::int32_t Int(std::int32_t min, std::int32_t max);

    /// One element, or the type's default for an empty list, which draws nothing.
    template <typename T>
    T Element(std::span<const T> list) {
        if (list.empty()) return T{};
        const auto last = static_cast<std::int32_t>(list.size() - 1);
        std::int32_t i = Int(0, last);
        if (i > last) i = last;
        return list[static_cast<std::size_t>(i)];
    }

    /// How many numbers were drawn so far.
    std::int64_t Draws() const { return draws_; }

private:
    std::uint64_t Next();

    std::vector<std::int64_t> numbers_;
    std::uint64_t max_;
    std::uint64_t maxPlusOne_;
    std::size_t index_ = 0;
    std::int64_t draws_ = 0;
};

}  // namespace Vorn
