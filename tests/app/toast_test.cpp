/*
 * Runs a notification centre inside a driven app and checks how its toasts rise, colour themselves
 * and vanish. The fixture instantiates the template and keeps its NotificationCenter; the tests
 * ask that for messages, move time on with RunFor and read the toasts back as children of the bar.
 * A child's index follows the order in which the toasts were asked for.
 */
#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/notification_center.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "localized_app_test.h"

namespace Vorn::Testing {
namespace {

class ToastTest : public LocalizedAppTest {
protected:
    ToastTest() {
        project.Start();
        RegisterAppComponents(app.Templates().Components());
        // The scope has to be open while the template is instantiated, so that its components are
        // injected from project.
        Engine::InjectionScope scope(project);
        root = &app.Templates().Instantiate("app/notification_center", app.World().ActiveScene());
        toasts = root->GetComponent<NotificationCenter>();
        toasts->Configure(app.Templates(), &project);
    }
    Engine::GameObject& Bar() { return app.Find("Notifications/Bar"); }
    Engine::GameObject& Toast(std::size_t index) { return Bar().Child(index); }
    glm::vec4 Colour(std::size_t index) {
        return Toast(index).Find("Message")->GetComponent<Engine::Label>()->Colour();
    }
    float Height(std::size_t index) { return Toast(index).GetComponent<Engine::RectTransform>()->AnchoredPosition().y; }

    Engine::GameObject* root = nullptr;
    NotificationCenter* toasts = nullptr;
};

TEST_F(ToastTest, ToastsAskedForTogetherRiseOverEachOtherAndAreGoneAfterTwoSeconds) {
    toasts->MessageKey("not_enough_resource");
    toasts->MessageKey("server_error");
    ASSERT_EQ(Bar().ChildCount(), 2u);
    EXPECT_EQ(Height(0), Height(1));
    EXPECT_LT(Height(0), -50.0f) << "a toast starts below its place";
    EXPECT_EQ(app.LabelText("Notifications/Bar/Toast/Message"), localization.Get("not_enough_resource").value());
    app.RunFor(std::chrono::milliseconds(150));
    app.SaveShot("toast");

    // By the end of this run 1850 ms have passed and both toasts are still there, risen to their
    // place. The next 250 ms bring the total to 2100 ms, past the two seconds.
    app.RunFor(std::chrono::milliseconds(1700));
    ASSERT_EQ(Bar().ChildCount(), 2u);
    EXPECT_GT(Height(0), -1.0f);
    app.RunFor(std::chrono::milliseconds(250));
    EXPECT_EQ(Bar().ChildCount(), 0u);
}

TEST_F(ToastTest, AnUnknownKeyShowsItselfInWhiteButAnAlertOfItShowsNothingInRed) {
    toasts->MessageKey("no_such_key");
    // An alert for a missing key still adds a toast, so the bar holds two even though the second
    // has an empty text.
    toasts->Alert("no_such_key");
    ASSERT_EQ(Bar().ChildCount(), 2u);
    EXPECT_EQ(Toast(0).GetComponent<NotificationMessage>()->Text(), "no_such_key");
    EXPECT_EQ(Toast(1).GetComponent<NotificationMessage>()->Text(), "");
    EXPECT_GT(Colour(0).g, 0.9f);
    EXPECT_GT(Colour(1).r, 0.9f);
    EXPECT_LT(Colour(1).g, 0.6f);
}

TEST_F(ToastTest, AShortToastRisesInItsTimeAndLastsUntilItHasPoppedBack) {
    toasts->MessageText("Saved", 0.1f);
    // 120 ms is past the 0.1 s asked for, so the rise is over while the scale is still above 1. At
    // 270 ms the pop has ended too, and the toast is gone.
    app.RunFor(std::chrono::milliseconds(120));
    ASSERT_EQ(Bar().ChildCount(), 1u);
    EXPECT_FLOAT_EQ(Height(0), 0.0f);
    EXPECT_GT(Toast(0).Transform().LocalScale().x, 1.0f) << "still popping";
    app.RunFor(std::chrono::milliseconds(150));
    EXPECT_EQ(Bar().ChildCount(), 0u);
}

}  // namespace
}  // namespace Vorn::Testing
