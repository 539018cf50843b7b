/*
 * Drives controls through a window with mouse and key input and checks the events, values and
 * texts that come out. The fixture makes a 1024 x 768 window key before each test; record adds an
 * action that appends a name to a log, so one comparison shows which events came and in what
 * order. Points given to the window are in window coordinates. The button state and label tests
 * use plain objects without a window, as they send no touches.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/Slider.h"
#include "ui/TextField.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"

using namespace ui;

namespace {

class ControlTest : public testing::Test {
protected:
    void SetUp() override { window->makeKeyAndVisible(); }
    // The fixture's address serves as the target identity, so a test can drop these actions again
    // with removeTarget(this, ...).
    void record(Control& control, const std::string& name, unsigned events)
    {
        control.addTarget(this, events, [this, name](Control&) { log.push_back(name); });
    }
    // Members are destroyed in reverse order, so the window goes before the log that its controls'
    // actions write to, and before the clock.
    platform::ScopedManualClock clock;
    std::vector<std::string> log;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
};

}  // namespace

TEST_F(ControlTest, TouchesBecomeTargetActionEvents)
{
    auto button = std::make_shared<Button>(Rect(100, 100, 100, 40));
    window->addSubview(button);
    record(*button, "down", ControlEventTouchDown);
    record(*button, "inside", ControlEventTouchUpInside);
    record(*button, "outside", ControlEventTouchUpOutside);
    window->mouseDown({ 150, 120 });
    EXPECT_TRUE(button->isHighlighted());
    window->mouseUp({ 150, 120 });
    EXPECT_FALSE(button->isHighlighted());
    // Released far away: outside.
    window->mouseDown({ 150, 120 });
    // In the button's coordinates this is (500, 500), well past the slop, which ends at x 170 and
    // y 110.
    window->mouseUp({ 600, 600 });
    EXPECT_EQ(log, (std::vector<std::string> { "down", "inside", "down", "outside" }));

    log.clear();
    button->setEnabled(false);
    window->tap({ 150, 120 });
    EXPECT_TRUE(log.empty());
    button->setEnabled(true);
    // Only the touch-down entry loses its bit; inside and outside keep theirs, so the next tap
    // logs inside alone.
    button->removeTarget(this, ControlEventTouchDown);
    window->tap({ 150, 120 });
    EXPECT_EQ(log, (std::vector<std::string> { "inside" }));
}

TEST_F(ControlTest, AButtonShowsTheValueOfItsStateOrFallsBack)
{
    Button button;
    button.setTitle("Watch");
    button.setTitle("Watching", ControlStateSelected);
    button.setTitleColor(Color::redColor(), ControlStateHighlighted);
    EXPECT_EQ(button.currentTitle(), "Watch");
    button.setSelected(true);
    EXPECT_EQ(button.currentTitle(), "Watching");
    button.setHighlighted(true);  // highlighted | selected: the selected title, the highlighted colour
    // The state is 1 | 4 = 5. The titles hold keys 0 and 4, so 4 is used; the colours hold key 1,
    // which is tried before 4.
    EXPECT_EQ(button.currentTitle(), "Watching");
    EXPECT_EQ(button.currentTitleColor(), Color::redColor());
    button.setSelected(false);
    button.setHighlighted(false);
    button.setEnabled(false);
    // No title is stored for disabled, so the lookup ends at the normal one.
    EXPECT_EQ(button.currentTitle(), "Watch");
    EXPECT_EQ(button.state(), unsigned(ControlStateDisabled));
}

TEST_F(ControlTest, ASliderTracksTheMouseAndReportsItsValue)
{
    auto slider = std::make_shared<Slider>(Rect(100, 100, 223, 30));  // a 200-point run for the thumb
    slider->setMaximumValue(100);
    window->addSubview(slider);
    std::vector<float> values;
    slider->addTarget(
        nullptr, ControlEventValueChanged, [&](Control& c) { values.push_back(static_cast<Slider&>(c).value()); });
    // The thumb is 23 wide (223 - 200), so its centre runs from x 111.5 to 311.5. A press 50
    // points along gives 50 / 200 of 100 = 25, the next point 150 / 200 = 75, and x 1000 is held
    // at the maximum.
    window->mouseDown({ 100 + 11.5 + 50, 115 });
    window->mouseMoved({ 100 + 11.5 + 150, 115 });
    window->mouseMoved({ 1000, 115 });
    window->mouseUp({ 1000, 115 });
    EXPECT_EQ(values, (std::vector<float> { 25, 75, 100 }));
    slider->setValue(500);  // in code: clamped, not reported
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(ControlTest, ATextFieldEditsWithTheKeyboardOfTheWindow)
{
    auto field = std::make_shared<TextField>(Rect(100, 100, 200, 30));
    window->addSubview(field);
    record(*field, "begin", ControlEventEditingDidBegin);
    record(*field, "changed", ControlEventEditingChanged);
    record(*field, "end", ControlEventEditingDidEnd);
    record(*field, "exit", ControlEventEditingDidEndOnExit);
    window->keyPressed(Key::Character, "x");  // not editing yet: nowhere to go
    window->tap({ 150, 115 });
    EXPECT_TRUE(field->isFirstResponder());
    window->keyPressed(Key::Character, "h");
    // Two bytes in UTF-8 but one character: the backspace below has to take both bytes to leave h.
    window->keyPressed(Key::Character, "\u00e9");
    window->keyPressed(Key::Backspace);
    EXPECT_EQ(field->text(), "h");
    window->keyPressed(Key::Return);
    EXPECT_FALSE(field->isFirstResponder());
    // The three changes are two characters and the backspace. Return reports exit before the field
    // reports its end.
    EXPECT_EQ(log, (std::vector<std::string> { "begin", "changed", "changed", "changed", "exit", "end" }));

    // endEditing on an ancestor ends it too; hiding a field resigns it.
    field->becomeFirstResponder();
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(field->isEditing());
    // The field has to hold the keyboard again, or hiding it would prove nothing.
    field->becomeFirstResponder();
    field->setHidden(true);
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(ControlTest, TabMovesBetweenTheFieldsThatAreShown)
{
    auto form = std::make_shared<View>(Rect(0, 0, 400, 300));
    window->addSubview(form);
    auto server = std::make_shared<TextField>(Rect(10, 10, 200, 30));
    auto hiddenBox = std::make_shared<View>(Rect(10, 50, 200, 30));
    // This field is not hidden itself, only its parent is, so the search for the next field has to
    // take ancestors into account.
    auto inHiddenBox = std::make_shared<TextField>(Rect(0, 0, 200, 30));
    auto account = std::make_shared<TextField>(Rect(10, 90, 200, 30));
    auto disabled = std::make_shared<TextField>(Rect(10, 130, 200, 30));
    auto password = std::make_shared<TextField>(Rect(10, 170, 200, 30));
    disabled->setEnabled(false);
    hiddenBox->setHidden(true);
    hiddenBox->addSubview(inHiddenBox);
    for (const auto& view : std::vector<std::shared_ptr<View>> { server, hiddenBox, account, disabled, password })
        form->addSubview(view);

    window->keyPressed(Key::Tab);  // nothing has the keyboard: the first field takes it
    EXPECT_TRUE(server->isEditing());
    window->keyPressed(Key::Tab);
    EXPECT_TRUE(account->isEditing()) << "the field of a hidden box and a disabled field are skipped";
    EXPECT_FALSE(server->isEditing());
    window->keyPressed(Key::Tab);
    EXPECT_TRUE(password->isEditing());
    window->keyPressed(Key::Tab);
    EXPECT_TRUE(server->isEditing()) << "wraps around";
    window->keyPressed(Key::Backtab);
    EXPECT_TRUE(password->isEditing());
    window->keyPressed(Key::Character, "p");
    EXPECT_EQ(password->text(), "p");
    EXPECT_EQ(server->text(), "") << "a tab types nothing";
}

namespace {
class SearchListener : public SearchBarDelegate {
public:
    std::vector<std::string> calls;
    void searchBarTextDidBeginEditing(SearchBar&) override { calls.push_back("begin"); }
    void searchBarTextDidEndEditing(SearchBar&) override { calls.push_back("end"); }
    void searchBarTextDidChange(SearchBar&, const std::string& text) override { calls.push_back("text " + text); }
    // The call is logged before the keyboard is given up, which puts search ahead of end in the
    // expected list.
    void searchBarSearchButtonClicked(SearchBar& bar) override
    {
        calls.push_back("search " + bar.text());
        bar.resignFirstResponder();
    }
    void searchBarCancelButtonClicked(SearchBar&) override { calls.push_back("cancel"); }
};
}  // namespace

TEST_F(ControlTest, ASearchBarTellsItsDelegate)
{
    auto bar = std::make_shared<SearchBar>(Rect(0, 0, 400, 44));
    bar->setShowsCancelButton(true);
    bar->setPlaceholder("Search");
    auto listener = std::make_shared<SearchListener>();
    bar->setDelegate(listener);
    window->addSubview(bar);
    window->layoutIfNeeded();
    window->tap({ 100, 22 });
    window->keyPressed(Key::Character, "n");
    window->keyPressed(Key::Character, "e");
    window->keyPressed(Key::Return);
    // The tap takes window coordinates, so the button's own bounds are converted first; null
    // stands for the window as destination.
    Rect cancel = bar->cancelButton().convertRectTo(bar->cancelButton().bounds(), nullptr);
    window->tap(cancel.center());
    EXPECT_EQ(
        listener->calls, (std::vector<std::string> { "begin", "text n", "text ne", "search ne", "end", "cancel" }));
}

TEST_F(ControlTest, ALabelShrinksItsFontToFitOneLine)
{
    Label label(Rect(0, 0, 120, 30));
    label.setFont(Font::systemFont(20));
    label.setText("A rather long channel name");
    // Shrinking is off until it is asked for, so the font comes back unchanged.
    EXPECT_EQ(label.fittedFont().pointSize(), 20);
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumFontSize(8);
    double fitted = label.fittedFont().pointSize();
    // Text widths depend on the fonts of the machine, so the size is checked against the range 8
    // to 20 and not against one number.
    EXPECT_LT(fitted, 20);
    EXPECT_GE(fitted, 8);
    EXPECT_LE(label.fittedFont().sizeOfText(label.text()).width, 120);
    label.setMinimumFontSize(16);  // not below the minimum, even when it does not fit
    EXPECT_EQ(label.fittedFont().pointSize(), 16);
}
