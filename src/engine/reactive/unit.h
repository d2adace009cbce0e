#pragma once
/// The value of a stream that only says that something happened.

namespace Vorn::Engine {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

}  // namespace Vorn::Engine
