/*
 * Filters out the false values before subscribing, so the action runs without an argument.
 */
#include "app/game_loader.h"

#include <utility>

namespace Vorn {

Engine::Disposable WhenTrue(const Engine::Observable<bool>& ready, std::function<void()> action) {
    return ready.Where([](bool value) { return value; }).Subscribe([action = std::move(action)](bool) { action(); });
}

}  // namespace Vorn
