#pragma once
/// What the platform layer throws when the machine cannot run the game: no display, no GLES 3 context, no SDL.
/// The message is one line meant for the player; main() prints it and exits with a non-zero status.

#include <stdexcept>
#include <string>

namespace Vorn::Engine {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Vorn::Engine
