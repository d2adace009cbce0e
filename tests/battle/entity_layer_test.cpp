/*
 * Exercises the entity layer through a small context with three component kinds and listener lists
 * for two of them. Changing a component makes an entity enter or leave groups, and observers,
 * collectors and indexes follow those moves. The event systems hold changes back until Execute and
 * then call the listeners. Observers, collectors and event systems are therefore set up before the
 * changes they are to notice.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ecs/listeners.h"
#include "engine/ecs/primary_index.h"

namespace Vorn::Engine::Ecs {
namespace {

struct Tag {
    static constexpr std::string_view Name = "Tag";
    int value;
};
// Has no fields, so it is switched with Set and asked with Is, where the kinds with a value use
// Add and Get.
struct Mark {
    static constexpr std::string_view Name = "Mark";
};
struct Counter {
    static constexpr std::string_view Name = "Counter";
    int value;
};

// Listener lists are kinds as well and stand in the list beside the kinds they serve; the last
// test looks for one on an entity with Has.
struct TestTraits {
    static constexpr std::string_view Name = "Test";
    using Kinds = KindList<Counter, ListenersOf<TestTraits, Counter>, Mark, Tag, ListenersOf<TestTraits, Tag>>;
};

using TestContext = Context<TestTraits>;
using TestEntity = Entity<TestTraits>;

// Writes one signed value per event, so a single string shows which events came and in what order.
// OnLeft can read the tag because a leaving entity still carries it when observers are told; Get
// on an absent kind throws.
class Watcher : public GroupObserver<TestTraits> {
public:
    void OnEntered(Group<TestTraits>&, TestEntity& e) override { log += "+" + std::to_string(e.Get<Tag>().value); }
    void OnLeft(Group<TestTraits>&, TestEntity& e) override { log += "-" + std::to_string(e.Get<Tag>().value); }
    std::string log;
};

TEST(EntityLayer, GroupsKeepCreationOrderAndHearEveryReplace) {
    TestContext context;
    TestEntity& first = context.CreateEntity();
    TestEntity& second = context.CreateEntity();
    auto& tagged = context.GetGroup(TestContext::MatcherOf<Tag>());
    Watcher watcher;
    // Attached before the first Add, or the log would miss the opening entries.
    tagged.AddObserver(watcher);

    second.Add<Tag>(2);
    first.Add<Tag>(1);
    ASSERT_EQ(tagged.Count(), 2u);
    EXPECT_EQ(tagged.Entities()[0], &first) << "creation order, not the order of joining";
    second.Replace<Tag>(2);  // equal values are still a change
    second.Add<Counter>(0);  // a kind the matcher does not name
    first.Remove<Tag>();
    // Step by step: +2 and +1 from the adds, -2+2 from the replace, nothing for the Counter, -1
    // from the remove.
    EXPECT_EQ(watcher.log, "+2+1-2+2-1");
    // An equal matcher yields the same group object, so observers attached to it are not lost to a
    // second copy.
    EXPECT_EQ(&context.GetGroup(TestContext::MatcherOf<Tag>()), &tagged);
}

TEST(EntityLayer, CombinedMatchersPickByAllAnyAndNone) {
    using M = MatcherFor<TestTraits>;
    TestContext context;
    TestEntity& tagOnly = context.CreateEntity();
    tagOnly.Add<Tag>(1);
    TestEntity& counted = context.CreateEntity();
    counted.Add<Counter>(2);
    TestEntity& both = context.CreateEntity();
    both.Add<Tag>(3);
    both.Add<Counter>(3);
    TestEntity& markedTag = context.CreateEntity();
    markedTag.Add<Tag>(4);
    markedTag.Set<Mark>(true);
    context.CreateEntity();  // carries nothing, so no matcher that asks for a kind takes it

    // The members are listed in creation order, because the vectors are compared by order as well
    // as content.
    struct Case {
        const char* name;
        Matcher matcher;
        std::vector<const TestEntity*> members;
    };
    // NoneOf narrows the matcher it is given. In the last case the entity with Tag and Counter
    // drops out for its Counter, and the one with Counter alone never qualified.
    const Case cases[] = {
        {"all of tag and counter", M::AllOf<Tag, Counter>(), {&both}},
        {"any of tag or counter", M::AnyOf<Tag, Counter>(), {&tagOnly, &counted, &both, &markedTag}},
        {"tag without mark", M::NoneOf<Mark>(M::AllOf<Tag>()), {&tagOnly, &both}},
        {"any, none of counter", M::NoneOf<Counter>(M::AnyOf<Tag, Mark>()), {&tagOnly, &markedTag}},
    };
    for (const Case& c : cases) {
        // The entities exist before their groups are asked for, so a new group has to fill itself
        // from what the context already holds.
        auto members = context.GetGroup(c.matcher).Entities();
        EXPECT_EQ(std::vector<const TestEntity*>(members.begin(), members.end()), c.members) << c.name;
    }
}

TEST(EntityLayer, FlagsChangeOnlyWhenTheirStateDoes) {
    TestContext context;
    TestEntity& entity = context.CreateEntity();
    entity.Add<Tag>(7);
    Matcher marked = TestContext::MatcherOf<Mark>();
    // The trigger array is a temporary that ends with this declaration, so the collector can read
    // it only while it is being built.
    Collector<TestTraits> collector(context,
                                    std::span<const Trigger>(std::array{Trigger{marked, GroupEvent::EnteredOrLeft}}));

    // The flag is already off, so nothing enters or leaves.
    entity.Set<Mark>(false);
    EXPECT_TRUE(collector.Empty());
    entity.Set<Mark>(true);
    entity.Set<Mark>(true);
    EXPECT_TRUE(entity.Is<Mark>());
    EXPECT_EQ(collector.Entities().size(), 1u);
}

TEST(EntityLayer, CollectorsGatherOnceInFirstOrderAndLetGoOfTheDestroyed) {
    TestContext context;
    TestEntity& a = context.CreateEntity();
    TestEntity& b = context.CreateEntity();
    TestEntity& c = context.CreateEntity();
    // Two triggers feed one collection: gaining a Tag and losing a Counter. Gaining a Counter is
    // not watched, so the entity given one is gathered at the Remove.
    const std::array triggers{Trigger{TestContext::MatcherOf<Tag>(), GroupEvent::Entered},
                              Trigger{TestContext::MatcherOf<Counter>(), GroupEvent::Left}};
    Collector<TestTraits> collector(context, triggers);

    c.Add<Tag>(3);
    a.Add<Counter>(1);
    a.Remove<Counter>();
    b.Add<Tag>(2);
    // A replace leaves and enters again, but this entity is already gathered and keeps its first
    // place.
    c.Replace<Tag>(4);
    ASSERT_EQ(collector.Entities().size(), 3u);
    EXPECT_EQ(collector.Entities()[0], &c);
    EXPECT_EQ(collector.Entities()[1], &a);
    // The collector must drop a destroyed entity, or it would go on handing out one the context no
    // longer has.
    context.Destroy(b);
    EXPECT_EQ(collector.Entities().size(), 2u);
    EXPECT_EQ(context.Entities().size(), 2u);
}

TEST(EntityLayer, MisuseIsAnErrorTheCallerCanCatch) {
    TestContext context;
    TestEntity& entity = context.CreateEntity();
    entity.Add<Tag>(1);
    EXPECT_THROW(entity.Add<Tag>(2), EcsError);
    EXPECT_THROW(entity.Remove<Counter>(), EcsError);
    EXPECT_THROW(entity.Get<Counter>(), EcsError);
    // The refused Add of 2 left the old value untouched.
    EXPECT_EQ(entity.Get<Tag>().value, 1);
}

TEST(EntityLayer, AUniqueKindLivesOnAnEntityOfItsOwn) {
    TestContext context;
    EXPECT_FALSE(context.HasUnique<Counter>());
    // Works with nothing to replace: the context makes the entity for it.
    context.ReplaceUnique<Counter>(1);
    EXPECT_EQ(context.Unique<Counter>().value, 1);
    try {
        context.SetUnique<Counter>(2);
        // Reached only if SetUnique returns; FAIL then leaves the test function at once.
        FAIL() << "set twice";
    } catch (const UniqueKindError& error) {
        // The text is put together from the Name constants of the kind and the traits, so renaming
        // either changes it.
        EXPECT_STREQ(error.what(), "Could not set Counter!\nTest already has an entity with CounterComponent!");
        EXPECT_EQ(error.Hint(),
                  "You should check if the context already has a counterEntity before setting it or use "
                  "context.ReplaceCounter().");
    }
    EXPECT_EQ(context.Unique<Counter>().value, 1);
    context.RemoveUnique<Counter>();
    EXPECT_FALSE(context.HasUnique<Counter>());
    // Removing the unique kind takes its entity away too, not just the component.
    EXPECT_TRUE(context.Entities().empty());
}

TEST(EntityLayer, APrimaryIndexFindsByKeyAndRefusesADuplicate) {
    TestContext context;
    auto& tagged = context.GetGroup(TestContext::MatcherOf<Tag>());
    // The index starts on an empty group and follows it from there; the function supplies the key,
    // here the tag's value.
    auto& index = context.AddIndex<PrimaryIndex<TestTraits, int>>(
        "Tag", "Tag", tagged, [](const TestEntity& e) { return e.Get<Tag>().value; });
    TestEntity& entity = context.CreateEntity();
    entity.Add<Tag>(5);
    EXPECT_EQ(index.Find(5), &entity);
    entity.Replace<Tag>(6);
    // The old key has to go with the replace, or 5 would still lead to an entity whose value is 6.
    EXPECT_EQ(index.Find(5), nullptr);
    EXPECT_EQ(index.Find(6), &entity);
    EXPECT_THROW(context.CreateEntity().Add<Tag>(6), DuplicateKeyError);
}

// One object can listen to several kinds, and the component type picks the overload. Both
// overloads fill the same list, so the test uses separate objects for Tag and Counter.
struct Heard : Listener<TestTraits, Tag>, Listener<TestTraits, Counter> {
    void On(TestEntity&, const Tag& tag) override { values.push_back(tag.value); }
    void On(TestEntity&, const Counter& counter) override { values.push_back(counter.value); }
    std::vector<int> values;
};

TEST(EntityLayer, ListenersHearEachChangeOncePerPass) {
    TestContext context;
    // The first system calls listeners on the entity that changed, the second calls them on
    // whichever entities hold them.
    SelfEventSystem<TestTraits, Tag> self(context);
    AnyEventSystem<TestTraits, Counter> any(context);
    TestEntity& entity = context.CreateEntity();
    Heard own, all;
    AddListener<Tag>(entity, own);
    // Registering the same listener again counts separately, so it is called twice in a pass.
    AddListener<Tag>(entity, own);
    AddListener<Counter>(context.CreateEntity(), all);
    AddListener<Counter>(context.CreateEntity(), all);

    entity.Add<Tag>(1);
    entity.Replace<Tag>(2);
    entity.Add<Counter>(2);
    // The tag went to 1 and then to 2 before this pass. Listeners get the value that stands at
    // Execute, so the 1 is never heard.
    self.Execute();
    any.Execute();
    EXPECT_EQ(own.values, (std::vector<int>{2, 2}));
    EXPECT_EQ(all.values, (std::vector<int>{2, 2})) << "once for each listener entity";
    self.Execute();
    EXPECT_EQ(own.values.size(), 2u) << "nothing changed since";

    // Takes back one of the two registrations, so the listener still hears the 3.
    RemoveListener<Tag>(entity, own);
    entity.Replace<Tag>(3);
    self.Execute();
    EXPECT_EQ(own.values.back(), 3);
    RemoveListener<Tag>(entity, own);
    // With its last listener gone the list itself leaves the entity. The inner parentheses keep
    // the macro from splitting at the comma between the template arguments.
    EXPECT_FALSE((entity.Has<ListenersOf<TestTraits, Tag>>()));
}

}  // namespace
}  // namespace Vorn::Engine::Ecs
