/*
 * Checks how the dependency container makes, shares, starts, ticks and ends services, and how a
 * scene container builds on a project container. Types are bound first, then Start makes and
 * initialises the ones marked AtStart, and others are made when first resolved. Inject members
 * look up their service on first use, which is what allows circular references between services.
 * Many tests share a journal of calls between numbered services and compare it with the exact
 * expected order.
 */
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/inject/inject.h"

namespace Vorn::Engine {
namespace {

// A member of a type that is only declared: what a header of the game holds.
class Wallet;
class Shop {
public:
    // Takes no container, so the Inject member has to learn which one it belongs to while the
    // container builds the shop.
    Shop();
    Wallet& TheWallet();

private:
    Inject<Wallet> wallet;
};
Shop::Shop() = default;
// Compiles while Wallet is only declared, since returning a reference doesn't need the complete
// type.
Wallet& Shop::TheWallet() { return *wallet; }

class Wallet {
public:
    int diamonds = 5;
};

using Calls = std::vector<std::string>;

/// A service that writes what the container does with it into a shared journal.
class Journaled : public IInitializable, public ITickable, public IDisposable {
public:
    // The parameters hide the members and have been moved from by the time the body runs, hence
    // this-> on both.
    Journaled(std::string name, std::shared_ptr<Calls> journal) : name(std::move(name)), journal(std::move(journal)) {
        this->journal->push_back("make " + this->name);
    }
    // The service holds a share of the journal, so it can still write here while its container is
    // being torn down.
    ~Journaled() override { journal->push_back("free " + name); }
    void Initialize() override { journal->push_back("init " + name); }
    void Tick() override { journal->push_back("tick " + name); }
    void Dispose() override { journal->push_back("dispose " + name); }

private:
    std::string name;
    std::shared_ptr<Calls> journal;
};

struct IGameReset {
    virtual ~IGameReset() = default;
    virtual std::string Reset() = 0;
};

// The number makes each service a type of its own, so that one container can hold several bindings
// of them.
template <int N>
struct Service : Journaled, IGameReset {
    Service(std::shared_ptr<Calls> journal) : Journaled("s" + std::to_string(N), std::move(journal)) {}
    std::string Reset() override { return "s" + std::to_string(N); }
};

// Binds Service<N> under its own type and also as IGameReset, so lists can find it. FirstUse needs
// no further call because it is the default.
template <int N>
void BindJournaled(Container& container, const std::shared_ptr<Calls>& journal, Lifetime lifetime) {
    auto binding = container.Bind<Service<N>>().FromFactory(
        [journal](Container&) { return std::make_shared<Service<N>>(journal); });
    // The type of binding depends on N, so the template keyword is needed for the compiler to read
    // the < as an argument list.
    binding.template As<IGameReset>();
    if (lifetime == Lifetime::AtStart) binding.AtStart();
    if (lifetime == Lifetime::PerRequest) binding.PerRequest();
}

TEST(Container, AnInjectMemberNeedsOnlyADeclarationAndResolvesOnFirstUse) {
    Container container;
    container.Bind<Wallet>();
    container.Bind<Shop>();
    Shop& shop = container.Resolve<Shop>();
    EXPECT_EQ(shop.TheWallet().diamonds, 5);
    // Both ways of asking lead to the same shared wallet.
    EXPECT_EQ(&shop.TheWallet(), &container.Resolve<Wallet>());

    Shop stray;  // made outside any container
    // Making the shop was no error; only the first use of its member throws.
    EXPECT_THROW(stray.TheWallet(), std::logic_error);
}

struct ILocalization {
    virtual ~ILocalization() = default;
    virtual std::string Text() const = 0;
};
struct LocalizationImpl : ILocalization {
    std::string Text() const override { return "hello"; }
};
struct SceneLoader {
    int loads = 0;
};

TEST(Container, BindsToItselfToAnImplementationToAnInstanceAndPerRequest) {
    SceneLoader loader;
    auto shared = std::make_shared<Wallet>();
    {
        Container container;
        container.Bind<ILocalization>().To<LocalizationImpl>();
        // Bound by reference: the loader lives on the stack outside the block and outlasts the
        // container.
        container.BindInstance(loader);
        container.Bind<Wallet>().FromInstance(shared);
        container.Bind<Shop>().PerRequest();

        EXPECT_EQ(container.Resolve<ILocalization>().Text(), "hello");
        EXPECT_EQ(&container.Resolve<SceneLoader>(), &loader);
        EXPECT_EQ(&container.Resolve<Wallet>(), shared.get());
        // Two requests make two shops, whereas the localization below, bound without PerRequest,
        // is one shared object.
        EXPECT_NE(&container.Resolve<Shop>(), &container.Resolve<Shop>());
        EXPECT_EQ(&container.Resolve<ILocalization>(), &container.Resolve<ILocalization>());
    }
    EXPECT_EQ(shared.use_count(), 1);  // the container let its share go and left the owned one alone
}

TEST(Container, MakesStartsTicksAndEndsServicesInBindingOrder) {
    auto journal = std::make_shared<Calls>();
    {
        Container container;
        BindJournaled<1>(container, journal, Lifetime::FirstUse);
        BindJournaled<2>(container, journal, Lifetime::AtStart);
        BindJournaled<3>(container, journal, Lifetime::AtStart);
        container.Start();
        container.Tick();
        container.Resolve<Service<1>>();  // made late, initialised at once, ticking from the next tick in its place
        container.Tick();
        // Marks where running stops, so the entries after it come from the container's
        // destruction.
        journal->push_back("end");
    }
    // All services are made before the first is initialised. Ticks and disposals follow binding
    // order, so the late s1 still comes first. Freeing runs in the reverse order of making: s2,
    // s3, s1 were made, so s1, s3, s2 are freed.
    EXPECT_EQ(*journal, (Calls{"make s2", "make s3", "init s2", "init s3", "tick s2", "tick s3", "make s1", "init s1",
                               "tick s1", "tick s2", "tick s3", "end", "dispose s1", "dispose s2", "dispose s3",
                               "free s1", "free s3", "free s2"}));
}

// A tick that waits for another thread's first request: the container must not be locked while its services tick.
class WaitsForAWorker : public ITickable {
public:
    explicit WaitsForAWorker(Container& container) : container(container) {}
    // Good for one tick only: a second would assign over a joinable thread, which terminates the
    // program, and a promise gives out its future once.
    void Tick() override {
        worker = std::thread([this] {
            container.Resolve<Wallet>();
            resolved.set_value();
        });
        // The wait is limited, so a container locked during the tick shows up as served == false
        // and not as a deadlock.
        served = resolved.get_future().wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    }

    Container& container;
    std::promise<void> resolved;
    std::thread worker;
    bool served = false;
};

TEST(Container, ServesAnotherThreadWhileItsServicesTick) {
    Container container;
    auto waiting = std::make_shared<WaitsForAWorker>(container);
    container.Bind<WaitsForAWorker>().FromInstance(waiting);
    // Not made at start, so the worker's request is the one that has to create it.
    container.Bind<Wallet>();
    container.Start();
    container.Tick();
    // The worker must be joined before its thread object is destroyed, and while the container it
    // uses still exists.
    waiting->worker.join();
    EXPECT_TRUE(waiting->served);
}

TEST(Container, ListsKeepBindingOrderWithTheProjectFirst) {
    auto journal = std::make_shared<Calls>();
    Container project;
    BindJournaled<3>(project, journal, Lifetime::AtStart);
    BindJournaled<1>(project, journal, Lifetime::FirstUse);
    project.Start();
    Container scene(project);
    BindJournaled<2>(scene, journal, Lifetime::AtStart);
    scene.Start();

    std::string order;
    for (auto* service : scene.ResolveAll<IGameReset>()) order += service->Reset();
    // The project's services come first in binding order, 3 before 1, and the scene's follow. s1
    // had not been made yet, so the list made it.
    EXPECT_EQ(order, "s3s1s2");

    InjectList<IGameReset> list(project);
    // The project doesn't see the scene's binding, so it counts two.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_THROW(project.Resolve<IGameReset>(), std::logic_error);  // one of several is not an answer
}

TEST(Container, ASceneAddsToTheProjectAndEndsWithoutIt) {
    auto journal = std::make_shared<Calls>();
    Container project;
    BindJournaled<1>(project, journal, Lifetime::AtStart);
    project.Bind<Wallet>();
    project.Start();
    {
        Container scene(project);
        BindJournaled<2>(scene, journal, Lifetime::AtStart);
        auto local = std::make_shared<Wallet>();
        local->diamonds = 9;
        scene.Bind<Wallet>().FromInstance(local);  // the nearer binding wins
        scene.Start();
        EXPECT_EQ(scene.Resolve<Wallet>().diamonds, 9);
        EXPECT_EQ(project.Resolve<Wallet>().diamonds, 5);
        EXPECT_EQ(&scene.Resolve<Service<1>>(), &project.Resolve<Service<1>>());
        // Lookups go from scene to project and not the other way.
        EXPECT_FALSE(project.TryResolve<Service<2>>());
        // Shop has no binding here; the scene builds it directly, and its member then finds the
        // scene's wallet with 9 diamonds.
        auto component = scene.Instantiate<Shop>();
        EXPECT_EQ(component->TheWallet().diamonds, 9);
    }
    // Nothing is disposed for s1, because the end of the scene leaves the project running.
    EXPECT_EQ(*journal, (Calls{"make s1", "init s1", "make s2", "init s2", "dispose s2", "free s2"}));

    // Ending the project ends a scene that is still open, first.
    journal->clear();
    // On the heap, so that the scene object outlives the disposal of its project and can still be
    // asked afterwards.
    auto scene = std::make_unique<Container>(project);
    BindJournaled<2>(*scene, journal, Lifetime::AtStart);
    scene->Start();
    project.Dispose();
    EXPECT_EQ(*journal, (Calls{"make s2", "init s2", "dispose s2", "free s2", "dispose s1", "free s1"}));
    // A disposed container refuses requests with an error.
    EXPECT_THROW(scene->Resolve<Wallet>(), std::logic_error);
    scene.reset();
}

struct BattleViewOption {
    std::string background = "default";
};

TEST(Container, OptionalBindingsAnswerNullWhenAbsent) {
    Container project;
    Container scene(project);
    InjectOptional<BattleViewOption> option(scene);
    EXPECT_FALSE(scene.IsBound<BattleViewOption>());
    EXPECT_EQ(scene.TryResolve<BattleViewOption>(), nullptr);
    EXPECT_FALSE(option);

    // Binding works on a container that was never started. A second InjectOptional asks
    // afterwards; what the first one answers now is left unchecked.
    scene.Bind<BattleViewOption>();
    InjectOptional<BattleViewOption> later(scene);
    EXPECT_TRUE(scene.IsBound<BattleViewOption>());
    EXPECT_EQ(later->background, "default");
}

class Keepalive;
class GameTime : public IInitializable {
public:
    void Initialize() override;
    Inject<Keepalive> keepalive;
    int seconds = 100;
};
class Keepalive : public IInitializable {
public:
    // The clock is still inside its own Initialize at this point, and must be found as the same
    // object, not made a second time.
    void Initialize() override { startedAt = clock->seconds; }
    Inject<GameTime> clock;
    int startedAt = 0;
};
// The first use of keepalive makes and initialises it while seconds is still 100, so it records
// 100 and the sum becomes 200.
void GameTime::Initialize() { seconds += keepalive->startedAt; }

TEST(Container, ServicesMayReferToEachOtherInCircles) {
    Container container;
    container.Bind<GameTime>().AtStart();
    container.Bind<Keepalive>();
    container.Start();
    // The clock initialised first and made the keepalive on first use, which read the clock at once.
    EXPECT_EQ(container.Resolve<Keepalive>().startedAt, 100);
    EXPECT_EQ(container.Resolve<GameTime>().seconds, 200);
    EXPECT_EQ(&*container.Resolve<Keepalive>().clock, &container.Resolve<GameTime>());
}

struct Chicken;
// Egg and Chicken need each other inside their constructors, so neither can be finished first.
// GameTime and Keepalive avoid this by waiting until Initialize.
struct Egg {
    Egg();
    Inject<Chicken> chicken;
};
struct Chicken {
    Chicken() { egg.Get(); }
    Inject<Egg> egg;
};
Egg::Egg() { chicken.Get(); }

TEST(Container, ACircleAmongConstructorsIsReportedNotRecursedInto) {
    Container container;
    container.Bind<Chicken>();
    container.Bind<Egg>();
    // A plain try block, because the message is checked too: it must name a type in the circle.
    // Without detection the constructors would recurse until the stack ran out.
    try {
        container.Resolve<Chicken>();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("Chicken"), std::string::npos) << error.what();
    }
}

struct Faulty : IInitializable {
    void Initialize() override { throw std::runtime_error("no config"); }
};

TEST(Container, AServiceThatFailsToInitialiseIsLoggedAndTheRestGoOn) {
    auto journal = std::make_shared<Calls>();
    std::vector<LogEntry> entries;
    Log::SetEcho(false);
    const int listener = Log::AddListener([&](const LogEntry& entry) { entries.push_back(entry); });
    {
        Container container;
        // Bound before the journaled service, so the failure comes first and s1 shows that the
        // start went on.
        container.Bind<Faulty>().AtStart();
        BindJournaled<1>(container, journal, Lifetime::AtStart);
        container.Start();
    }
    Log::RemoveListener(listener);
    Log::SetEcho(true);
    // The container was also destroyed while the listener was active, so its ending must log
    // nothing further.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("Faulty"), std::string::npos) << entries[0].message;
    EXPECT_NE(entries[0].message.find("no config"), std::string::npos);
    // Entry 0 is "make s1".
    EXPECT_EQ(journal->at(1), "init s1");
}

TEST(Container, TwoAppsInARowShareNothing) {
    // Weak pointers watch the wallets without keeping them alive.
    std::weak_ptr<Wallet> previous;
    for (int run = 0; run < 2; ++run) {
        std::weak_ptr<Wallet> made;
        {
            Container project;
            project.Bind<Wallet>().FromFactory([&made](Container&) {
                auto wallet = std::make_shared<Wallet>();
                made = wallet;
                return wallet;
            });
            project.Bind<Shop>().AtStart();
            project.Start();
            auto& shop = project.Resolve<Shop>();
            EXPECT_EQ(shop.TheWallet().diamonds, 5);
            shop.TheWallet().diamonds = 1;  // the next app must not see this
        }
        EXPECT_TRUE(made.expired());
        // Empty in the first run, which also counts as expired; in the second run it refers to the
        // first run's wallet.
        EXPECT_TRUE(previous.expired());
        previous = made;
    }
    // Building services must not leave a container set as the current one.
    EXPECT_EQ(Detail::CurrentContainer(), nullptr);
}

}  // namespace
}  // namespace Vorn::Engine
