/*
 * Checks alerts from button numbering to queueing, taps and text entry. A listener writes each
 * delegate call as a line of text, so a test can compare both the order and the index in one go.
 * Time comes from a manual clock, so a fade ends only when a test advances the main loop. Because
 * the alert queue is shared by all tests in the process, the fixture empties it after each one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/Window.h"

using namespace ui;

namespace {

class Listener : public AlertViewDelegate {
public:
    std::vector<std::string> calls;
    void alertViewClickedButtonAtIndex(AlertView& a, int i) override
    {
        calls.push_back(a.title() + " clicked " + std::to_string(i));
    }
    void alertViewWillDismissWithButtonIndex(AlertView& a, int i) override
    {
        calls.push_back(a.title() + " will " + std::to_string(i));
    }
    void alertViewDidDismissWithButtonIndex(AlertView& a, int i) override
    {
        calls.push_back(a.title() + " did " + std::to_string(i));
    }
};

class AlertViewTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Leave no alert behind for the next test.
        while (auto visible = AlertView::visibleAlert())
            visible->dismissWithClickedButtonIndex(0, false);
    }
    platform::ScopedManualClock clock;
    // The fixture has to own the listener: alerts hold it weakly and would report to nobody if it
    // were gone.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

}  // namespace

TEST_F(AlertViewTest, ButtonIndexesPutTheCancelButtonFirst)
{
    // A plain local object will do here because it is never shown; show() and dismissal need
    // shared ownership.
    AlertView alert("T", "M", listener, std::string("Cancel"), { "OK", "Retry" });
    EXPECT_EQ(alert.numberOfButtons(), 3);
    EXPECT_EQ(alert.cancelButtonIndex(), 0);
    EXPECT_EQ(alert.firstOtherButtonIndex(), 1);
    EXPECT_EQ(alert.buttonTitleAtIndex(2), "Retry");
    // Indexes 0 to 2 are taken, so the added button gets 3.
    EXPECT_EQ(alert.addButtonWithTitle("Later"), 3);

    AlertView noCancel("T", "M", listener, std::nullopt, { "OK" });
    EXPECT_EQ(noCancel.cancelButtonIndex(), -1);
    EXPECT_EQ(noCancel.firstOtherButtonIndex(), 0);
}

TEST_F(AlertViewTest, AlertsQueueAndComeUpOneAfterAnother)
{
    auto first = std::make_shared<AlertView>("first", "", listener, std::string("OK"));
    auto second
        = std::make_shared<AlertView>("second", "", listener, std::string("Cancel"), std::vector<std::string> { "Go" });
    first->show();
    second->show();
    second->show();  // once is enough
    EXPECT_EQ(AlertView::visibleAlert(), first);
    EXPECT_EQ(AlertView::queuedAlertCount(), 1u);
    // Waiting does not count as visible, though show() has been called.
    EXPECT_FALSE(second->isVisible());

    first->dismissWithClickedButtonIndex(0, true);
    // The first two calls arrive inside the dismissal itself; "did" has to wait for the fade, and
    // so does the next alert.
    EXPECT_EQ((listener->calls), (std::vector<std::string> { "first clicked 0", "first will 0" }));
    EXPECT_EQ(AlertView::visibleAlert(), first);  // still fading out
    qvtest::advanceMainLoop(clock.clock(), AlertView::kDismissDuration);
    EXPECT_EQ(listener->calls.back(), "first did 0");
    EXPECT_EQ(AlertView::visibleAlert(), second);
    EXPECT_TRUE(second->isVisible());

    listener->calls.clear();
    // Without animation all three calls come before the function returns, and with nothing waiting
    // the slot stays empty.
    second->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(listener->calls, (std::vector<std::string> { "second clicked 1", "second will 1", "second did 1" }));
    EXPECT_EQ(AlertView::visibleAlert(), nullptr);
}

TEST_F(AlertViewTest, AButtonTapInTheWindowReportsItsIndexAfterTheAlertIsGone)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    window->makeKeyAndVisible();
    auto alert = std::make_shared<AlertView>(
        "Login", "Wrong password", listener, std::string("Cancel"), std::vector<std::string> { "Retry" });
    alert->show();
    EXPECT_TRUE(alert->isInWindow());
    // The button needs its frame before its centre can be worked out for the tap.
    window->layoutIfNeeded();
    // The second of the two side-by-side buttons.
    View* retry = nullptr;
    // The panel is the alert's only subview, and it holds the labels as well as the buttons, hence
    // the cast.
    for (auto& v : alert->subviews().front()->subviews())
        if (auto* b = dynamic_cast<Button*>(v.get()); b && b->currentTitle() == "Retry") retry = b;
    ASSERT_TRUE(retry);
    Rect r = retry->convertRectTo(retry->bounds(), nullptr);
    window->tap(r.center());
    // One second is well past the 0.2 second fade, so the "did" call is in the list too.
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(listener->calls, (std::vector<std::string> { "Login clicked 1", "Login will 1", "Login did 1" }));
    EXPECT_FALSE(alert->isInWindow());
}

TEST_F(AlertViewTest, SecureInputTakesTypedTextWithoutShowingIt)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    window->makeKeyAndVisible();
    auto alert
        = std::make_shared<AlertView>("PIN", "", listener, std::string("Cancel"), std::vector<std::string> { "OK" });
    // Set before show(), which gives the first field the focus; the keys pressed below reach it
    // that way.
    alert->setAlertViewStyle(AlertViewStyle::SecureTextInput);
    ASSERT_TRUE(alert->textFieldAtIndex(0));
    EXPECT_EQ(alert->textFieldAtIndex(1), nullptr);
    alert->show();
    window->keyPressed(Key::Character, "1");
    window->keyPressed(Key::Character, "2");
    window->keyPressed(Key::Character, "3");
    window->keyPressed(Key::Backspace);
    TextField* field = alert->textFieldAtIndex(0);
    EXPECT_EQ(field->text(), "12");
    EXPECT_TRUE(field->isSecureTextEntry());
    // Three characters less one backspace leave two, each shown as a bullet while text() keeps the
    // real ones.
    EXPECT_EQ(field->displayedText(), "\u2022\u2022");
    alert->dismissWithClickedButtonIndex(1, false);
    // Dismissal ends editing, which takes the focus from the field but leaves its text.
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "12");  // still there for the delegate to read
}
