#pragma once
/// A fixed-point number: `value` / `scaler`. Values of different scalers compare exactly, by cross-multiplying in 64
/// bits; adding them rescales the right one to the left one's scaler and says so in the log, because that loses
/// precision. A ParameterValue never changes: every operation answers a new one.

#include <cstdint>

namespace Vorn {

class ParameterValue {
public:
    static const ParameterValue Zero;
    /// Kept for the code that shares the fixed-point numbers with us; no operation reads it.
    static constexpr float AllowableFloatToIntConvertionDelta = 0.01f;

    constexpr ParameterValue(std::int32_t scaledValue, std::int32_t scaler) : _value(scaledValue), _scaler(scaler) {}

    static ParameterValue Create(std::int32_t value) { return {value, 1}; }
    static ParameterValue CreateFromFloat(float value);
    /// The number `scaledValue` / 10^`scale`.
    static ParameterValue CreateWithRawData(std::int32_t scaledValue, std::int32_t scale);
    /// 10^`scale` as an integer: 0 for a negative scale, the largest integer for one beyond 9.
    static std::int32_t ScaleToScaler(std::int32_t scale);
    static std::int32_t RoundToInt(float value);

    std::int32_t Value() const { return _value; }
    std::int32_t GetScaler() const { return _scaler; }
    float AsFloat() const { return static_cast<float>(_value) / static_cast<float>(_scaler); }
    std::int32_t RoundedInt() const;
    bool IsExactInt() const;
    /// The whole number; one that is not whole is logged and rounded.
    std::int32_t ExactInt() const;
    std::int32_t Sign() const { return (_value > 0) - (_value < 0); }

    /// This value's scaler with `delta` as its scaled value.
    ParameterValue GetModifierAbsoluteDelta(std::int32_t delta) const { return {delta, _scaler}; }
    /// This value times `modifier` / `modifierScaler`, at this value's scaler.
    ParameterValue GetModifierRelativeDelta(std::int32_t modifier, std::int32_t modifierScaler) const;

    /// Identity, not numeric equality: two distinct values holding the same number are not Equals.
    bool Equals(const ParameterValue& other) const { return this == &other; }
    std::int32_t GetHashCode() const { return _value ^ _scaler; }

    static const ParameterValue& Min(const ParameterValue& a, const ParameterValue& b) { return a < b ? a : b; }
    static const ParameterValue& Max(const ParameterValue& a, const ParameterValue& b) { return a > b ? a : b; }
    static void WarnOnComparingDifferentScales(const ParameterValue&, const ParameterValue&) {}

    friend bool operator==(const ParameterValue& a, const ParameterValue& b) { return Compare(a, b) == 0; }
    friend bool operator<(const ParameterValue& a, const ParameterValue& b) { return Compare(a, b) < 0; }
    friend bool operator>(const ParameterValue& a, const ParameterValue& b) { return Compare(a, b) > 0; }
    friend bool operator<=(const ParameterValue& a, const ParameterValue& b) { return a < b || a == b; }
    friend bool operator>=(const ParameterValue& a, const ParameterValue& b) { return a > b || a == b; }
    friend ParameterValue operator+(const ParameterValue& a, const ParameterValue& b);
    friend ParameterValue operator-(const ParameterValue& a);
    friend ParameterValue operator-(const ParameterValue& a, const ParameterValue& b) { return a + -b; }

private:
    static int Compare(const ParameterValue& a, const ParameterValue& b);

    std::int32_t _value;
    std::int32_t _scaler;
};

}  // namespace Vorn
