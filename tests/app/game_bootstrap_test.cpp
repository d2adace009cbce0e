/*
 * Runs GameBootstrap over scripted loaders and checks the order of its progress, completion,
 * failure and ready signals. A loader either answers as soon as it is subscribed to or holds its
 * answer until the test sends it, which lets a test stop the chain at a chosen step. The chain
 * needs the main thread's queue, so each test starts a load and then pumps that queue until the
 * state it waits for is reached.
 */
#include "app/game_bootstrap.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/reactive/subject.h"

namespace Vorn {

/// Answers what it is told, when it is told, and counts its starts and resets.
class ScriptedLoader final : public IGameLoader {
public:
    explicit ScriptedLoader(bool answer = true, int answers = 1) : answer(answer), answers(answers) {}
    // The start is counted before anything is returned, so a test can wait for a held loader to be
    // reached. A loader that is not held sends its answers during subscription and never signals
    // completion, so the chain has to move on at the answer itself. The answers are copied into
    // the stream and do not change with the fields afterwards.
    Engine::Observable<bool> Load() override {
        ++starts;
        if (held) return pending;
        std::vector<bool> said(static_cast<std::size_t>(answers), answer);
        return Engine::Observable<bool>([said](const Engine::Observer<bool>& observer) {
            for (bool value : said) observer.OnNext(value);
            return Engine::Disposable();
        });
    }
    void Reset() override { ++resets; }

    bool answer;
    int answers;
    bool held = false;
    Engine::Subject<bool> pending;
    // Atomic, so that a test can poll it even while a loader is being started from another thread.
    std::atomic<int> starts = 0;
    int resets = 0;
};

namespace {

class GameBootstrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        Engine::MainThread::Clear();
        Engine::Log::SetEcho(false);
    }
    void TearDown() override {
        // Work still queued may refer to this fixture or to locals of the test, so it must not run
        // in a later test.
        Engine::MainThread::Clear();
        Engine::Log::SetEcho(true);
    }

    /// Runs the main thread's work until the chain has ended or the time is up.
    void RunUntil(const std::function<bool()>& ended) {
        // Gives up silently after 2000 turns, at least two seconds; the expectations after the
        // call are what report a chain that never ended.
        for (int turn = 0; turn < 2000 && !ended(); ++turn) {
            Engine::MainThread::RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Engine::WorkerPool workers{1};
    std::vector<float> progress;
    std::string error;
    bool completed = false;
    // Starts as true, so finding it false proves that the handler ran and saw the bootstrap not
    // yet ready.
    bool readyAtCompletion = true;
};

TEST_F(GameBootstrapTest, ReportsOneShareAfterEachLoaderAndTurnsReadyAfterTheHandler) {
    std::vector<std::unique_ptr<ScriptedLoader>> owned;
    std::vector<IGameLoader*> loaders;
    // The bootstrap gets plain pointers; owned keeps the loaders alive and, being declared
    // earlier, is destroyed after it.
    for (int i = 0; i < 13; ++i) loaders.push_back(owned.emplace_back(std::make_unique<ScriptedLoader>()).get());
    GameBootstrap bootstrap(loaders, workers);
    bootstrap.Load([this](float p) { progress.push_back(p); }, {},
                   [&] {
                       completed = true;
                       readyAtCompletion = bootstrap.Ready.Value();
                   });
    RunUntil([&] { return bootstrap.Ready.Value(); });
    ASSERT_EQ(progress.size(), 13u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f / 13.0f);
    // Compared exactly: the last share must be 1, with no rounding error from adding up
    // thirteenths.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(readyAtCompletion) << "ready only after the completion handler";
    // Even a first Load resets its loaders.
    EXPECT_EQ(owned[0]->resets, 1);
}

TEST_F(GameBootstrapTest, AFalseAnswerEndsTheChainNamingTheLoader) {
    ScriptedLoader first, second, third(false), fourth;
    GameBootstrap bootstrap({&first, &second, &third, &fourth}, workers);
    bootstrap.Load([this](float p) { progress.push_back(p); },
                   [this](std::exception_ptr failure) {
                       // An exception_ptr can only be read by throwing it again.
                       try {
                           std::rethrow_exception(failure);
                       } catch (const std::exception& e) {
                           error = e.what();
                       }
                   });
    RunUntil([this] { return !error.empty(); });
    // The loader that answers false adds no share: only 1/4 and 2/4 are reported.
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_EQ(error, "IGameLoader ScriptedLoader return false.");
    EXPECT_EQ(fourth.starts, 0);
    EXPECT_FALSE(bootstrap.Ready.Value());
}

TEST_F(GameBootstrapTest, ALoaderThatAnswersTwiceEndsOnlyItsOwnStep) {
    ScriptedLoader twice(true, 2), held;
    held.held = true;
    GameBootstrap bootstrap({&twice, &held}, workers);
    bootstrap.Load([this](float p) { progress.push_back(p); });
    RunUntil([&] { return held.starts > 0 && !progress.empty(); });
    // Extra turns give a wrongly counted second answer time to act. It would finish the held
    // loader's step, adding 1.0 to the progress and turning Ready true.
    for (int turn = 0; turn < 20; ++turn) Engine::MainThread::RunPending();
    EXPECT_EQ(progress, std::vector<float>{0.5f});
    EXPECT_FALSE(bootstrap.Ready.Value());
}

TEST_F(GameBootstrapTest, ALoadDuringARunDropsItAndStartsOverFromTheFirst) {
    ScriptedLoader first, held;
    held.held = true;
    GameBootstrap bootstrap({&first, &held}, workers);
    bootstrap.Load();
    RunUntil([&] { return held.starts == 1; });
    // Keeps hold of the stream the first run listens to. The loader gets a new one before the
    // second Load, so the two runs can be answered separately.
    auto stale = held.pending;
    held.pending = Engine::Subject<bool>();
    bootstrap.Load([this](float p) { progress.push_back(p); }, {}, [this] { completed = true; });
    RunUntil([&] { return held.starts == 2; });
    stale.OnNext(true);
    for (int turn = 0; turn < 20; ++turn) Engine::MainThread::RunPending();
    EXPECT_FALSE(completed) << "the dropped run's late answer changes nothing";
    // Each Load resets the loaders and begins again at the first, although that one had already
    // answered.
    EXPECT_EQ(first.starts, 2);
    EXPECT_EQ(first.resets, 2);
    held.pending.OnNext(true);
    RunUntil([this] { return completed; });
    EXPECT_TRUE(bootstrap.Ready.Value());
}

TEST_F(GameBootstrapTest, NoLoadersCompleteAtOnceWithoutProgress) {
    GameBootstrap bootstrap({}, workers);
    bootstrap.Load([this](float p) { progress.push_back(p); }, {}, [this] { completed = true; });
    RunUntil([this] { return completed; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(progress.empty());
}

TEST_F(GameBootstrapTest, WhenReadyRunsOnEveryTurnToReadyAndAtOnceWhenAlreadyReady) {
    GameBootstrap bootstrap({}, workers);
    int early = 0, late = 0;
    auto watch = bootstrap.WhenReady([&early] { ++early; });
    EXPECT_EQ(early, 0) << "not ready yet";
    bootstrap.Ready.SetValue(true);
    auto lateWatch = bootstrap.WhenReady([&late] { ++late; });
    EXPECT_EQ(late, 1) << "already ready";
    // Turning Ready back to false makes the next true a change again. That brings late to 2, one
    // for the call at once and one for this turn, while early stays at 1 because its handle is
    // gone.
    bootstrap.Reset();
    EXPECT_EQ(early, 1) << "turning not ready runs nothing";
    watch.Dispose();
    bootstrap.Ready.SetValue(true);
    EXPECT_EQ(early, 1) << "a disposed handle hears no more";
    EXPECT_EQ(late, 2);
    lateWatch.Dispose();
}

TEST_F(GameBootstrapTest, WhenTrueRunsOnEveryTrueThatAStreamSays) {
    Engine::Subject<bool> ready;
    int runs = 0;
    auto watch = WhenTrue(ready.AsObservable(), [&runs] { ++runs; });
    ready.OnNext(false);
    ready.OnNext(true);
    ready.OnNext(true);
    EXPECT_EQ(runs, 2) << "a stream that is no property says each true";
    watch.Dispose();
    ready.OnNext(true);
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace Vorn
