/*
 * Builds objects from template files in the test data and checks the results and the error
 * messages against exact values. The Test components declare their fields in Bind(), which ties
 * the names written in a template to members; the fixture registers the components by name, loads
 * a theme and sets resolvers that decide which sprites, sounds and text keys exist. Instantiate()
 * then builds the tree, fills fields and links, and runs the creation hooks before the enable
 * hooks. Expected values and line numbers mirror the template files, so a change there has to be
 * followed here.
 */
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "support/base/test_data.h"

namespace Vorn::Engine {
namespace {

// Takes its chance when made, as the game's decorations do.
class TestImage : public Component {
public:
    // Making one draws a seed, which is how the test of NamesIn() notices a scan that uses up
    // random numbers.
    std::uint32_t seed = NewRandomSeed();
    std::string sprite;
    glm::vec4 color{0.0f};
    float width = 0;
    // The kind of field decides how the written text is checked: a sprite must be known to the
    // resolver, a colour may be a name from the theme, and a width is a plain number.
    void Bind(Fields& fields) override {
        fields.Sprite("sprite", sprite);
        fields.Colour("color", color);
        fields.Value("width", width);
    }
};

class TestButton : public Component {
public:
    std::string label, click;
    void Bind(Fields& fields) override {
        fields.Value("label", label);
        fields.Sound("click", click);
    }
};

class TestLabel : public Component {
public:
    std::string text, font;
    glm::vec4 color{0.0f};
    float size = 24.0f;
    void Bind(Fields& fields) override {
        fields.TextKey("text", text);
        fields.Font("font", font);
        fields.Colour("color", color);
        // Takes a number or the name of a size in the theme.
        fields.TextSize("fontSize", size);
    }
};

enum class Face { Right = 1, Left = 2 };

// One item of a room's list. It is no component, so its Bind() is not virtual and gets called
// through Items().
struct TestSlot {
    std::vector<glm::vec3> path;
    Face face = Face::Right;
    std::string animation = "idle";
    void Bind(Fields& fields) {
        fields.Value("path", path);
        fields.Choice("face", face, {{"Right", Face::Right}, {"Left", Face::Left}});
        fields.Value("animation", animation);
    }
};

class TestRoom : public Component {
public:
    // One slot to begin with. Items in a template replace it, and a template without any leaves
    // it.
    std::vector<TestSlot> slots = {TestSlot{{{0, 0.2f, 1.4f}}}};
    // The name given here is that of the child elements, one for each item, and it also appears in
    // errors about an item.
    void Bind(Fields& fields) override { fields.Items("slot", slots); }
};

// Shared by the whole program, since the library makes probes by type name and cannot pass them a
// diary. A test has to clear it first.
std::vector<std::string> probes;  // what the probes heard, in order

class TestProbe : public Component {
private:
    void OnCreate() override { probes.push_back("create " + Object().Name()); }
    void OnEnable() override { probes.push_back("enable " + Object().Name()); }
};

enum class Layer { Fixed = 1, Normal = 2, PopUp = 3 };

// Has links to other objects and components of its template, needed and optional ones, and a list
// of them.
class TestDialog : public Component {
public:
    Layer layer = Layer::Normal;
    bool dismissOutside = true;
    Ref<GameObject> frame;
    Ref<TestButton> cancelButton, closeButton;
    std::vector<Ref<TestButton>> buttons;
    bool sawItsButtonAtCreation = false;

    void Bind(Fields& fields) override {
        fields.Choice("layer", layer, {{"Fixed", Layer::Fixed}, {"Normal", Layer::Normal}, {"PopUp", Layer::PopUp}});
        fields.Value("dismissOutside", dismissOutside);
        // Left out of a template, an optional link stays null, while a plain Link makes the
        // template fail.
        fields.OptionalLink("frame", frame);
        fields.Link("cancelButton", cancelButton);
        fields.OptionalLink("closeButton", closeButton);
        fields.Links("buttons", buttons);
    }

private:
    // The handle is tested first, because using a null one throws. The label shows that the linked
    // button was filled in too, not just linked.
    void OnCreate() override { sawItsButtonAtCreation = cancelButton && cancelButton->label == "close"; }
};

class Templates : public ::testing::Test {
protected:
    Templates() {
        // Templates name component types by these strings, which have to match what the files
        // write.
        library.Components().Add<TestImage>("TestImage");
        library.Components().Add<TestButton>("TestButton");
        library.Components().Add<TestLabel>("TestLabel");
        library.Components().Add<TestDialog>("TestDialog");
        library.Components().Add<TestProbe>("TestProbe");
        library.Components().Add<TestRoom>("TestRoom");
        library.LoadTheme("theme.xml");
        // Looks into the set at the time of asking, so a test can take a sprite away after the
        // fixture is ready.
        library.SetResolver(ResourceKind::Sprite, [this](std::string_view name) { return sprites.contains(name); });
        library.SetResolver(ResourceKind::Sound, [](std::string_view name) { return name == "ui_click"; });
        library.SetResolver(ResourceKind::TextKey, [](std::string_view name) { return name == "room_cancel_title"; });
    }

    // The transparent comparison lets the resolver look up a string_view without making a string
    // of it.
    std::set<std::string, std::less<>> sprites = {"ui/panel_brown", "ui/close"};
    World world;
    TemplateLibrary library{Testing::DataPath("engine/data/scene_templates")};
};

TEST_F(Templates, BuildTheTreeFillTheFieldsAndIncludeOtherTemplates) {
    GameObject& dialog = library.Instantiate("dialogs/room_cancel", world.ActiveScene());
    EXPECT_EQ(dialog.Layer(), 5);

    auto* component = dialog.GetComponent<TestDialog>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->layer, Layer::PopUp);
    EXPECT_FALSE(component->dismissOutside);
    EXPECT_EQ(component->frame.Get(), dialog.Find("Frame"));
    // The link ends at the component on the object its path names, not at the object itself.
    EXPECT_EQ(component->cancelButton.Get(), dialog.Find("Frame/CancelButton")->GetComponent<TestButton>());
    EXPECT_FALSE(component->closeButton) << "an optional link the template leaves out stays null";
    ASSERT_EQ(component->buttons.size(), 2u);
    EXPECT_EQ(component->buttons[1]->Object().Name(), "CloseButton");
    EXPECT_TRUE(component->sawItsButtonAtCreation) << "every field is filled before the creation hooks";

    GameObject& frame = *dialog.Find("Frame");
    EXPECT_EQ(frame.Transform().LocalPosition(), glm::vec3(0, 40, 0));
    auto* panel = frame.GetComponent<TestImage>();
    EXPECT_EQ(panel->sprite, "ui/panel_brown");
    EXPECT_EQ(panel->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(panel->width, 180);
    auto* title = dialog.Find("Frame/Title")->GetComponent<TestLabel>();
    EXPECT_EQ(title->font, "Quicksand-Bold");
    // Colour channels of 0 to 255 become 0 to 1, so 60 is read as about 0.235.
    EXPECT_NEAR(title->color.g, 60 / 255.0f, 1e-6);
    EXPECT_EQ(title->size, 34.0f) << "a themed text size";

    GameObject& cancel = *dialog.Find("Frame/CancelButton");
    EXPECT_EQ(cancel.Transform().LocalPosition(), glm::vec3(0, -80, 0)) << "the include placed it anew";
    EXPECT_EQ(dialog.Find("Frame/CloseButton")->Transform().LocalPosition(), glm::vec3(200, 120, 0));
    EXPECT_NEAR(cancel.GetComponent<TestImage>()->color.a, 0.8f, 1e-6);
}

TEST_F(Templates, ListsOfItemsAreWrittenAsChildElements) {
    auto* room = library.Instantiate("rooms/barracks", world.ActiveScene()).GetComponent<TestRoom>();
    ASSERT_EQ(room->slots.size(), 2u);
    EXPECT_EQ(room->slots[0].path, (std::vector<glm::vec3>{{3, 0, 2}, {3, 0, 3}}));
    EXPECT_EQ(room->slots[0].face, Face::Left);
    EXPECT_EQ(room->slots[0].animation, "attack");
    EXPECT_EQ(room->slots[1].path, (std::vector<glm::vec3>{{5, 0, 2.5f}}));
    EXPECT_EQ(room->slots[1].face, Face::Right);
    EXPECT_EQ(room->slots[1].animation, "idle");

    auto* stairs = library.Instantiate("rooms/stairs", world.ActiveScene()).GetComponent<TestRoom>();
    ASSERT_EQ(stairs->slots.size(), 1u) << "a template that writes no items keeps those the component has";
    EXPECT_EQ(stairs->slots[0].path, (std::vector<glm::vec3>{{0, 0.2f, 1.4f}}));
}

TEST_F(Templates, EveryCreationHookOfTheTreeRunsBeforeAnyEnableHook) {
    probes.clear();
    library.Instantiate("dialogs/probes", world.ActiveScene());
    // The two kinds of hook come in separate passes over the tree, so an enable hook may rely on
    // the creation hook of any object built with it.
    EXPECT_EQ(probes, (std::vector<std::string>{"create A", "create B", "create C", "create D", "enable A", "enable B",
                                                "enable C", "enable D"}));
}

TEST_F(Templates, ATemplateThatNamesSomethingMissingFailsWithItsFileAndLine) {
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"broken/missing_field", "broken/missing_field.xml:3: TestDialog has no field \"closeButon\""},
        {"broken/missing_child", "broken/missing_child.xml:4: cancelButton: there is no object \"Frame/Cancel\""},
        {"broken/wrong_component", "broken/wrong_component.xml:4: cancelButton: Frame has no component"},
        {"broken/missing_link", "broken/missing_link.xml:3: cancelButton: TestDialog needs this link"},
        {"broken/missing_component", "broken/missing_component.xml:4: there is no component type \"FancyDialog\""},
        {"broken/missing_sprite", "broken/missing_sprite.xml:3: sprite: there is no sprite \"ui/unicorn\""},
        {"broken/missing_sound", "broken/missing_sound.xml:3: click: there is no sound \"boing\""},
        {"broken/missing_text", "broken/missing_text.xml:3: text: there is no text key \"no_such_key\""},
        {"broken/missing_look", "broken/missing_look.xml:3: color: the theme has no colour \"textPurple\""},
        {"broken/bad_number", "broken/bad_number.xml:2: position: \"1 2\" is not 3 numbers"},
        {"broken/includes_itself", "broken/includes_itself.xml:3: \"broken/includes_itself\" includes itself"},
        {"broken/missing_include", "broken/missing_include.xml:3: there is no template \"common/nothing_here\""},
        {"broken/missing_item_field", "broken/missing_item_field.xml:5: a slot has no field \"fase\""},
        {"broken/stray_element", "broken/stray_element.xml:4: TestImage has no list \"sprite\""},
        {"broken/repeated_type", "broken/repeated_type.xml:3: <component> gives \"type\" twice"},
        {"broken/repeated_field", "broken/repeated_field.xml:4: <slot> gives \"face\" twice"},
        {"broken/repeated_placement", "broken/repeated_placement.xml:2: <object> gives \"position\" twice"},
        {"broken/not_xml", "broken/not_xml.xml:3: "},
        {"dialogs/no_such_dialog", "dialogs/no_such_dialog.xml:0: the file cannot be read"},
    };
    for (const auto& [path, error] : cases) {
        try {
            library.Instantiate(path, world.ActiveScene());
            // Does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << path << " loaded";
        } catch (const TemplateError& thrown) {
            // Finding the text at position 0 means that the message begins with it.
            EXPECT_EQ(std::string(thrown.what()).rfind(error, 0), 0u) << thrown.what();
        }
    }
    // Carries out destructions that wait for the end of a frame, so that remains of the failed
    // builds would not be counted by mistake.
    world.EndFrame();
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u) << "a failed template leaves nothing behind";
    EXPECT_EQ(world.ComponentCount(), 0u);
}

TEST_F(Templates, ASpriteThatGoesMissingFailsTheTemplatesThatUseIt) {
    sprites.erase("ui/close");
    try {
        library.Instantiate("dialogs/room_cancel", world.ActiveScene());
        FAIL() << "loaded";
    } catch (const TemplateError& error) {
        // The error names the included file where the sprite is written, not the dialog that was
        // asked for.
        EXPECT_STREQ(error.what(), "common/close_button.xml:4: sprite: there is no sprite \"ui/close\"");
    }
}

TEST_F(Templates, APartOfATemplateCanBeBuiltAgainAsTheRowOfAList) {
    GameObject& list = library.Instantiate("dialogs/request_list", world.ActiveScene());
    GameObject& row = *list.Find("RowTemplate");
    GameObject& rows = *list.Find("Rows");
    // Changes the built row alone, to tell a copy of the object from a fresh build of its
    // template.
    row.GetComponent<TestButton>()->label = "changed since";

    for (int index = 0; index < 3; ++index) library.Clone(row, rows).SetActive(true);
    ASSERT_EQ(rows.ChildCount(), 3u);
    GameObject& copy = rows.Child(2);
    EXPECT_EQ(copy.Name(), "RowTemplate");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Transform().LocalPosition(), glm::vec3(0, -30, 0)) << "placed as the include placed the original";
    EXPECT_EQ(copy.GetComponent<TestButton>()->label, "close") << "a copy of the template, not of the object";
    // A copy also knows which part of a template it came from.
    EXPECT_EQ(library.Clone(copy, rows).Name(), "RowTemplate") << "a copy can be copied again";

    rows.DestroyChildren();
    // The destroyed rows leave their parent at the end of the frame, not in the call above.
    world.EndFrame();
    EXPECT_EQ(rows.ChildCount(), 0u);
    GameObject& plain = world.ActiveScene().CreateObject("Plain");
    // An object made by hand has no template to build it from again.
    EXPECT_THROW(library.Clone(plain, rows), TemplateError);
}

TEST_F(Templates, TheNamesATemplateWritesAreFoundWithoutBuildingIt) {
    // A repeatable run: reading the names must leave its seeds to what the scene builds afterwards.
    FixRandomSeed(7);
    struct Case {
        std::string_view path;
        ResourceKind kind;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Its own, then the row template's (the theme's panel, its close button's), each once.
        {"dialogs/picture_list", ResourceKind::Sprite, {"ui/close", "ui/panel_brown"}},
        {"dialogs/picture_list", ResourceKind::Sound, {"ui_click"}},
        {"dialogs/room_cancel", ResourceKind::TextKey, {"room_cancel_title"}},
        // Sizes by their numbers, a themed one too: the row's title's, named by a field ahead of the caption's.
        {"dialogs/picture_list", ResourceKind::TextSize, {"34", "16"}},
        // A name its field would refuse is not one.
        {"broken/missing_sprite", ResourceKind::Sprite, {}},
    };
    for (const Case& test : cases) {
        // The order counts as well, since the lists are compared item by item.
        EXPECT_EQ(library.NamesIn(test.path, test.kind), test.names) << test.path;
    }
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u) << "nothing was built";
    EXPECT_THROW(library.NamesIn("broken/not_xml", ResourceKind::Sprite), TemplateError);
    // Drawn after the scans, this has to be the first number of a generator seeded with 7. One
    // seed taken by a scan would make it the second.
    const std::uint32_t first = NewRandomSeed();
    // The fixed seed is shared state, so it is released before the tests that follow.
    FixRandomSeed(std::nullopt);
    EXPECT_EQ(first, std::uint32_t(std::mt19937(7)())) << "the scan took seeds of the run";
}

TEST(Themes, AThemeThatGivesAnEntryOrAValueTwiceFailsWithItsFileAndLine) {
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"repeated_value.xml", "repeated_value.xml:3: <color> gives \"value\" twice"},
        {"repeated_name.xml", "repeated_name.xml:3: \"bodySize\" comes twice"},
    };
    for (const auto& [path, error] : cases) {
        // A new library for each case, so that nothing from one broken theme reaches the next. The
        // fixture is not used, as it loads a good theme.
        TemplateLibrary library{Testing::DataPath("engine/data/broken_themes")};
        try {
            library.LoadTheme(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const TemplateError& thrown) {
            EXPECT_EQ(std::string(thrown.what()).rfind(error, 0), 0u) << thrown.what();
        }
    }
}

TEST_F(Templates, CheckingAllTemplatesReportsEachBrokenOneOnce) {
    Scene& scratch = world.ActiveScene();
    const auto errors = library.CheckAll(scratch);
    // One for each "broken/" case in the table of failing templates above; the missing dialog
    // listed there has no file to check. A new broken template changes this number.
    EXPECT_EQ(errors.size(), 18u);
    // Shows that no template outside that folder is reported.
    for (const auto& error : errors) EXPECT_EQ(error.rfind("broken/", 0), 0u) << error;
}

}  // namespace
}  // namespace Vorn::Engine
