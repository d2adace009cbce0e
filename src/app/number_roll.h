#pragma once
/// A number that counts from one value to another over a time, as a label shows it frame by frame: the start
/// value as plain digits first, then every later value through the format, ending exactly on the end value.

#include <cstdint>
#include <string>

namespace Vorn {

class NumberRoll {
public:
    /// A time of 0 or less lands on the end value at the first step.
    NumberRoll(std::int64_t start, std::int64_t end, float seconds, std::string format = {});

    /// What the label shows before the first frame.
    std::string First() const;
    /// Advances by a frame's time and answers what the label shows now.
    std::string Step(float frameSeconds);
    std::int64_t Value() const { return value; }
    bool Done() const { return value == end; }

private:
    std::string Show(std::int64_t shown) const;

    std::int64_t start;
    std::int64_t end;
    float seconds;
    std::string format;
    float elapsed = 0.0f;
    std::int64_t value;
};

}  // namespace Vorn
