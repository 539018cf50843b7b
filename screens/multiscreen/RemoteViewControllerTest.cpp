/*
 * Drives the remote control against a companion that only records codes, with no window and no
 * network. Button actions are sent directly and time moves only through the manual clock, so the
 * highlight can be checked to a hundredth of a second. The tests cover the highlight, the swapping
 * of the pads and the placing of the function key rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/multiscreen/RemoteViewController.h"
#include "testing/MainLoopPump.h"
#include "ui/Button.h"
#include "ui/View.h"

namespace {

// A companion that keeps the key codes it is asked to send.
class KeyRecorder : public MSEGenericDevice {
public:
    std::string deviceName() const override { return "Box"; }
    int32_t deviceType() const override { return 1; }
    std::string deviceTypeAsString() const override { return "STB"; }
    int32_t priority() const override { return 3; }
    bool deviceSupportsSoftRemoteControll() const override { return true; }
    void pushContentWithURI(const std::string&, double) override { }
    void popContent() override { }
    void replayToMSECommand(const MSEGenericCommand&, const std::string&) override { }
    // Appends without filtering, so order, repeats and unwanted sends all show up in the tests.
    void keyPressed(int32_t code) override { codes.push_back(code); }

    std::vector<int32_t> codes;
};

class RemoteLayoutTest : public testing::Test {
protected:
    // Asking for the view loads it; the keys and outlets the tests use exist only after that.
    void SetUp() override
    {
        app->companion = companion;
        remote->view();
    }
    ui::Button& key(int64_t tag)
    {
        auto* button = remote->findButtonWithTag(tag);
        EXPECT_TRUE(button) << tag;
        return *button;
    }
    // Bypasses hit testing, so a key on the hidden key pad, such as 221, can be pressed without
    // swapping the pads first.
    void press(int64_t tag) { key(tag).sendActionsForControlEvents(ui::ControlEventTouchUpInside); }

    // Members are built in this order: the clock is in place before anything can start a timer,
    // and the application delegate exists before the controller, whose constructor takes it.
    platform::ScopedManualClock clock;
    std::shared_ptr<qvtest::ScreenAppDelegate> app = qvtest::ScreenAppDelegate::make(false);
    std::shared_ptr<KeyRecorder> companion = std::make_shared<KeyRecorder>();
    std::shared_ptr<RemoteViewController> remote = RemoteViewController::remoteViewController({});
};

TEST_F(RemoteLayoutTest, APressedKeyShowsItsSelectedLookForHalfASecond)
{
    auto& red = key(200);
    // The layout creates keys without images, so this one was set while the view loaded.
    EXPECT_FALSE(red.currentImage().isNull());
    press(200);
    EXPECT_TRUE(red.isSelected());
    qvtest::advanceMainLoop(clock.clock(), 0.3);
    press(200);  // again before the first selection is cleared
    // The clock now stands at 0.3 + 0.19 = 0.49 s, just short of the first press's clearing at 0.5
    // s. The second press does not extend the highlight; its own clearing falls due at 0.8 s.
    qvtest::advanceMainLoop(clock.clock(), 0.19);
    EXPECT_TRUE(red.isSelected());
    qvtest::advanceMainLoop(clock.clock(), 0.01);
    EXPECT_FALSE(red.isSelected()) << "0.5 s after the first press";
    qvtest::advanceMainLoop(clock.clock(), 0.3);
    EXPECT_FALSE(red.isSelected()) << "the second clearing finds it clear";
    // Both presses went out, although the key was still selected at the second.
    EXPECT_EQ(companion->codes, (std::vector<int32_t> { 88, 88 }));

    // Without a companion the key still highlights and nothing is sent.
    app->companion = nullptr;
    press(221);
    EXPECT_TRUE(key(221).isSelected());
    qvtest::advanceMainLoop(clock.clock(), 0.5);
    EXPECT_FALSE(key(221).isSelected());
    // Still the two codes from before the companion was removed.
    EXPECT_EQ(companion->codes.size(), 2u);
}

TEST_F(RemoteLayoutTest, ThePadSwitchSwapsThePadsFromItsStateBeforeThePress)
{
    const auto& o = remote->outlets();
    auto& padSwitch = key(RemoteViewController::kPadSwitchTag);
    EXPECT_FALSE(o.touchPadView->isHidden());
    EXPECT_TRUE(o.keyPadView->isHidden());
    EXPECT_FALSE(padSwitch.isSelected());
    // An unselected switch means the touch pad is showing, so this press reveals the key pad and
    // selects the switch; the next one reverses both.
    press(RemoteViewController::kPadSwitchTag);
    EXPECT_TRUE(o.touchPadView->isHidden());
    EXPECT_FALSE(o.keyPadView->isHidden());
    EXPECT_TRUE(padSwitch.isSelected()) << "selected while the key pad shows";
    press(RemoteViewController::kPadSwitchTag);
    EXPECT_FALSE(o.touchPadView->isHidden());
    EXPECT_TRUE(o.keyPadView->isHidden());
    EXPECT_FALSE(padSwitch.isSelected());
    EXPECT_TRUE(companion->codes.empty()) << "the switch sends no code";

    // A button of the screen outside the key table does nothing.
    auto stray = std::make_shared<ui::Button>();
    // 223 and 199 lie just outside the table's tags, 200 to 222, one at each end.
    stray->setTag(223);
    remote->keyPressed(*stray);
    stray->setTag(199);
    remote->keyPressed(*stray);
    EXPECT_TRUE(companion->codes.empty());
    EXPECT_FALSE(stray->isSelected());
}

TEST_F(RemoteLayoutTest, TheFunctionKeyRowsFollowTheBottomViewsHeight)
{
    auto& bottom = *remote->outlets().bottomView;
    auto frame = bottom.frame();
    frame.size.height = 500;
    bottom.setFrame(frame);
    remote->layoutButtons();
    // The rows take 45 + 80 + 80 = 205 points; the remaining 295 are cut into six gaps of about
    // 49.17, one above and one below each row. The second row then starts at 3g + 45 = 192.5 and
    // the third at 5g + 125 = 370.83.
    const double g = (500.0 - 205) / 6;
    for (int64_t tag : { 200, 201, 202, 203 })
        EXPECT_DOUBLE_EQ(key(tag).frame().origin.y, g) << tag;
    for (int64_t tag : { int64_t(204), int64_t(205), int64_t(206), RemoteViewController::kPadSwitchTag })
        EXPECT_NEAR(key(tag).frame().origin.y, 192.5, 0.01) << tag;
    for (int64_t tag : { 207, 208, 209, 210 })
        EXPECT_NEAR(key(tag).frame().origin.y, 370.83, 0.01) << tag;
    EXPECT_EQ(key(207).frame().size, (ui::Size { 69, 80 })) << "only y changes";
    // The popover's size stays fixed although the bottom view has grown.
    EXPECT_EQ(remote->contentSizeForViewInPopover(), (ui::Size { 327, 500 }));

    // In the description's own size the rows stand inside the bottom view, apart.
    frame.size.height = RemoteViewControllerLayout::bottomView.height();
    // At 260 points the gap is 55 / 6, about 9.17, so the rows start near 9.17, 72.5 and 170.83
    // and the last ends near 250.83.
    bottom.setFrame(frame);
    remote->layoutButtons();
    EXPECT_GT(key(200).frame().minY(), 0);
    EXPECT_LT(key(200).frame().maxY(), key(204).frame().minY());
    EXPECT_LT(key(204).frame().maxY(), key(207).frame().minY());
    EXPECT_LT(key(207).frame().maxY(), bottom.bounds().height());
}

}  // namespace
