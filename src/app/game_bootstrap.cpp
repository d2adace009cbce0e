/*
 * Runs the loaders strictly one after another and turns their answers into a progress stream.
 * LoadAsObservable builds a Chain for each subscription; Chain::Next starts one loader, and that
 * loader's true answer reports progress and calls Next again. GameBootstrap::Load subscribes to
 * this stream, passes its results to the caller's handlers and raises Ready at the end.
 */
#include "app/game_bootstrap.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/log.h"

namespace Vorn {

namespace {

// The demangler's buffer comes from malloc, hence std::free as the deleter. If demangling fails,
// the raw type name is used.
std::string NameOf(const IGameLoader& loader) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(loader).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string text = status == 0 && name ? name.get() : typeid(loader).name();
    // Cuts the six characters of the namespace: "Vorn::GameDataLoader" becomes "GameDataLoader".
    if (text.starts_with("Vorn::")) text.erase(0, 6);
    return text;
}

// A null pointer, or a thrown object that is not a std::exception, gives "unknown error".
std::string MessageOf(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
    }
    return "unknown error";
}

// The state of one run. The handlers hold it weakly because steps owns their subscriptions, and a
// strong pointer there would form a cycle; the disposable handed to the subscriber keeps it alive.
struct Chain : std::enable_shared_from_this<Chain> {
    Engine::Observer<float> observer;
    std::deque<IGameLoader*> remaining;
    float total = 0.0f;
    Engine::CompositeDisposable steps;

    void Next() {
        if (steps.IsDisposed()) return;
        // An empty loader list completes here at once without any progress, so the division by
        // total never meets zero.
        if (remaining.empty()) {
            observer.OnCompleted();
            return;
        }
        IGameLoader* loader = remaining.front();
        remaining.pop_front();
        Engine::Log::Info("BootstrapLoader: {} starts", NameOf(*loader));
        auto answered = std::make_shared<bool>(false);
        std::weak_ptr<Chain> weak = weak_from_this();
        steps.Add(loader->Load().Subscribe(
            [weak, loader, answered](bool done) {
                auto chain = weak.lock();
                // A second answer of the same loader would skip the next one.
                if (!chain || chain->steps.IsDisposed() || *answered) return;
                *answered = true;
                if (!done) {
                    chain->observer.OnError(std::make_exception_ptr(
                        std::runtime_error("IGameLoader " + NameOf(*loader) + " return false.")));
                    return;
                }
                // The current loader has already left the queue: with four loaders the first
                // answer gives (4 - 3) / 4 = 0.25 and the last gives 1. Progress goes out before
                // Next, so it precedes the completion.
                chain->observer.OnNext((chain->total - static_cast<float>(chain->remaining.size())) / chain->total);
                chain->Next();
            },
            [weak](std::exception_ptr error) {
                auto chain = weak.lock();
                if (chain && !chain->steps.IsDisposed()) chain->observer.OnError(error);
            }));
    }
};

}  // namespace

Engine::Observable<float> BootstrapLoader::LoadAsObservable(std::vector<IGameLoader*> loaders) {
    return Engine::Observable<float>([loaders = std::move(loaders)](const Engine::Observer<float>& observer) {
        auto chain = std::make_shared<Chain>();
        chain->observer = observer;
        chain->remaining.assign(loaders.begin(), loaders.end());
        chain->total = static_cast<float>(loaders.size());
        chain->Next();
        return Engine::Disposable::Create([chain] { chain->steps.Dispose(); });
    });
}

Engine::Disposable GameBootstrap::WhenReady(std::function<void()> action) const {
    return WhenTrue(Ready, std::move(action));
}

void GameBootstrap::Load(OnProgress onProgress, OnError onError, OnCompleted onCompleted) {
    // The old run must end before the resets, or a late answer from it could start another loader
    // in the middle of them.
    running.Dispose();
    running = {};
    for (auto* loader : loaders) loader->Reset();
    running = BootstrapLoader::LoadAsObservable(loaders).SubscribeOn(workers).ObserveOnMainThread().Subscribe(
        [onProgress](float progress) {
            if (onProgress) onProgress(progress);
            Engine::Log::Info("--> GameBootstrap progress {}", progress);
        },
        [onError](std::exception_ptr error) {
            if (onError) onError(error);
            Engine::Log::Error("--> GameBootstrap error {}", MessageOf(error));
        },
        [this, onCompleted] {
            if (onCompleted) onCompleted();
            Engine::Log::Info("--> GameBootstrap complete");
            Ready.SetValue(true);
        });
}

}  // namespace Vorn
