#pragma once
/// A small 2D value in battle units, single precision at every step.

#include <cmath>
#include <string>

#include "battle/battle_debug.h"

namespace Vorn {

struct MyVector2 {
    float x = 0;
    float y = 0;

    static constexpr MyVector2 Zero() { return {0, 0}; }

    float Length() const { return std::sqrt(x * x + y * y); }
    float Distance2(const MyVector2& other) const {
        const float dx = other.x - x;
        const float dy = other.y - y;
        return dx * dx + dy * dy;
    }
    float Distance(const MyVector2& other) const { return std::sqrt(Distance2(other)); }

    /// Divides by the length in place; a zero vector gives non-numbers.
    MyVector2& Normalize() {
        const float length = Length();
        x = x / length;
        y = y / length;
        return *this;
    }

    /// Moves toward `target` by at most `delta`; true when it arrived.
    bool MoveTo(const MyVector2& target, float delta) {
        const MyVector2 d = target - *this;
        const float length = d.Length();
        if (length <= delta) {
            *this = target;
            return true;
        }
        *this = *this + d * (delta / length);
        return false;
    }

    friend MyVector2 operator-(const MyVector2& a, const MyVector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend MyVector2 operator+(const MyVector2& a, const MyVector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend MyVector2 operator*(const MyVector2& a, float k) { return {a.x * k, a.y * k}; }

    std::string ToString() const { return "{" + FloatText(x) + ", " + FloatText(y) + "}"; }
};

}  // namespace Vorn
