#pragma once
/// The start-up chain: every loader of the app, one after another in binding order, behind the loading screen.
/// Progress is loaders done over loaders in total; a loader that answers false, or fails, ends the chain. Ready turns
/// true once the whole chain has completed, after the completion handler has run.

#include <exception>
#include <functional>
#include <vector>

#include "app/game_loader.h"
#include "engine/inject/lifecycle.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/scheduler.h"

namespace Vorn {

class BootstrapLoader {
public:
    /// Subscribing starts the loaders in order; each true answer yields the share done, and the stream completes
    /// after the last one or fails with the first failure. A loader's further answers are ignored.
    static Engine::Observable<float> LoadAsObservable(std::vector<IGameLoader*> loaders);
};

class GameBootstrap final : public IGameReset, public Engine::IDisposable {
public:
    using OnProgress = std::function<void(float)>;
    using OnError = std::function<void(std::exception_ptr)>;
    using OnCompleted = std::function<void()>;

    /// The chain starts on the workers and reports on the main thread; both must outlive the bootstrap.
    GameBootstrap(std::vector<IGameLoader*> loaders, Engine::IScheduler& workers)
        : loaders(std::move(loaders)), workers(workers) {}
    ~GameBootstrap() override { Dispose(); }

    /// Drops a run still going, resets every loader (what a reset throws reaches the caller, and nothing runs),
    /// then runs the chain. The handlers are called on the main thread.
    void Load(OnProgress onProgress = {}, OnError onError = {}, OnCompleted onCompleted = {});
    void Reset() override { Ready.SetValue(false); }
    void Dispose() override { running.Dispose(); }

    /// Runs `action` each time Ready turns true, and at once when it already is, until the handle is disposed.
    Engine::Disposable WhenReady(std::function<void()> action) const;

    Engine::ReactiveProperty<bool> Ready{false};

private:
    std::vector<IGameLoader*> loaders;
    Engine::IScheduler& workers;
    Engine::Disposable running;
};

}  // namespace Vorn
