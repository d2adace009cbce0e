/*
 * Does fixed-point arithmetic on a scaled integer and its scaler. Products and sums are formed in
 * 64 bits and brought back to 32, while divisions that need rounding go through float and the
 * shared rounding rule. Results keep the left operand's scaler.
 */
#include "records/parameter_value.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "records/math_utils.h"

namespace Vorn {
// Sums of 32-bit values wrap as they do on every peer, instead of being undefined.
using Engine::WrapTo32;

// The constexpr constructor makes this constant initialization, so other static objects can use it
// while they are being set up.
const ParameterValue ParameterValue::Zero{0, 1};

ParameterValue ParameterValue::CreateFromFloat(float value) { return {MathUtils::RoundToInt(value), 1}; }

ParameterValue ParameterValue::CreateWithRawData(std::int32_t scaledValue, std::int32_t scale) {
    return {scaledValue, ScaleToScaler(scale)};
}

std::int32_t ParameterValue::ScaleToScaler(std::int32_t scale) {
    if (scale < 0) return 0;
    // 10^9 is the largest power of ten that fits in 32 bits; one more multiplication would
    // overflow.
    if (scale > 9) return std::numeric_limits<std::int32_t>::max();
    std::int32_t scaler = 1;
    for (std::int32_t i = 0; i < scale; ++i) scaler *= 10;
    return scaler;
}

std::int32_t ParameterValue::RoundToInt(float value) { return MathUtils::RoundToInt(value); }

std::int32_t ParameterValue::RoundedInt() const { return MathUtils::RoundToInt(AsFloat()); }

bool ParameterValue::IsExactInt() const {
    float number = AsFloat();
    // A zero scaler gives infinity or NaN, which must not count as whole: ExactInt would then divide by zero.
    return std::isfinite(number) && std::trunc(number) == number;
}

std::int32_t ParameterValue::ExactInt() const {
    // IsExactInt has ruled out a zero scaler. Dividing in 64 bits keeps the smallest integer over
    // -1 from overflowing.
    if (IsExactInt()) return WrapTo32(static_cast<std::int64_t>(_value) / _scaler);
    if (_scaler == 0) {
        Engine::Log::Error("parameter cannot be represented as int: {} / {} = undefined", _value, _scaler);
    } else {
        Engine::Log::Error("parameter cannot be represented as int: {} / {} = {}", _value, _scaler,
                           WrapTo32(static_cast<std::int64_t>(_value) / _scaler));
    }
    return RoundedInt();
}

ParameterValue ParameterValue::GetModifierRelativeDelta(std::int32_t modifier, std::int32_t modifierScaler) const {
    // Gives only the change, not the changed value: 200/100 with modifier 15/100 gives 3000 / 100
    // = 30, so 30/100.
    float product = static_cast<float>(static_cast<std::int64_t>(_value) * modifier);
    return {MathUtils::RoundToInt(product / static_cast<float>(modifierScaler)), _scaler};
}

int ParameterValue::Compare(const ParameterValue& a, const ParameterValue& b) {
    std::int64_t left = a._value;
    std::int64_t right = b._value;
    if (a._scaler != b._scaler) {
        // 5/10 against 50/100 compares 500 with 500, so they are equal.
        left *= b._scaler;
        right *= a._scaler;
    }
    return (left > right) - (left < right);
}

ParameterValue operator+(const ParameterValue& a, const ParameterValue& b) {
    if (a._scaler == b._scaler) return {WrapTo32(static_cast<std::int64_t>(a._value) + b._value), a._scaler};
    Engine::Log::Warning("operating with different parameters scale");
    // 5/10 + 25/100 rescales 25 to 2.5, which rounds to 2 and gives 7/10; swapped, the sum is
    // 75/100.
    float rescaled =
        static_cast<float>(static_cast<std::int64_t>(b._value) * a._scaler) / static_cast<float>(b._scaler);
    return {WrapTo32(static_cast<std::int64_t>(a._value) + MathUtils::RoundToInt(rescaled)), a._scaler};
}

ParameterValue operator-(const ParameterValue& a) {
    return {WrapTo32(-static_cast<std::int64_t>(a._value)), a._scaler};
}

}  // namespace Vorn
