#pragma once
/// Real ranges as the client's own values, beside their wire forms `FloatRangeRecord` and `FloatRandomRecord`.

#include <cstdint>

namespace Vorn {

/// A range of floats whose bounds may be changed.
class FloatRange {
public:
    FloatRange(std::int32_t min, std::int32_t max) : _min(static_cast<float>(min)), _max(static_cast<float>(max)) {}

    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetMin(float min) { _min = min; }
    void SetMax(float max) { _max = max; }

private:
    float _min;
    float _max;
};

/// A range of floats with the step of the values drawn from it.
class FloatRandom {
public:
    FloatRandom(FloatRange valueRange, float randomStep) : _valueRange(valueRange), _randomStep(randomStep) {}

    const FloatRange& ValueRange() const { return _valueRange; }
    float RandomStep() const { return _randomStep; }

private:
    FloatRange _valueRange;
    float _randomStep;
};

}  // namespace Vorn
