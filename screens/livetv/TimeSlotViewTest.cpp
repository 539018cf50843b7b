/*
 * Checks the time slots of the ruler: the bar's width and the idle look at and around both ends,
 * what switching off and recolouring leave alone, and the finders on a ruler that mixes slots with
 * divider images. The slot helper builds neighbouring half hours that share their boundary time,
 * which the boundary checks depend on.
 */
#include <gtest/gtest.h>

#include "screens/livetv/TimeSlotView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

using ui::Color;
using ui::Rect;

namespace {

constexpr double kStart = 1767295800;  // 2026-01-01 19:30 UTC
const Color kPurple = Color::fromBytes(97, 33, 102);

// Slot i starts i half hours after kStart and sits 180 points further right per step, its first 4
// points left free for a divider. Slot 1 therefore covers x 184 to 360 and the seconds 1800 to
// 3600 after kStart.
std::shared_ptr<TimeSlotView> slot(int i)
{
    return std::make_shared<TimeSlotView>(
        Rect(i * 180 + 4, 0, 176, 57), kStart + i * 1800, kStart + (i + 1) * 1800, kPurple);
}

// All three signs must agree: the flag, the hidden strip and the clear background. updateProgress
// and disableProgess change them together.
bool idle(const TimeSlotView& s)
{
    return !s.isInProgress() && s.progressView()->isHidden() && s.backgroundColor().isClear();
}

}  // namespace

TEST(TimeSlotView, ABarFromTheSlotsStartToTheTimeBothEndsIncluded)
{
    auto s = slot(0);
    EXPECT_TRUE(idle(*s)) << "a new slot starts idle";
    EXPECT_EQ(s->progressView()->frame(), Rect(0, 52, 176, 5));
    EXPECT_FLOAT_EQ(s->pointPerTime(), 176.0f / 1800);

    s->updateProgress(kStart);
    EXPECT_TRUE(s->isInProgress());
    EXPECT_FALSE(s->progressView()->isHidden());
    EXPECT_EQ(s->backgroundColor(), Color::blackColor().withAlpha(0.5));
    EXPECT_EQ(s->progressBarView()->frame().width(), 0);

    s->updateProgress(kStart + 900);
    // Half of 1800 s gives half of 176 points. The tolerance is there because the scale is a float
    // and is not exact.
    EXPECT_NEAR(s->progressBarView()->frame().width(), 88, 1e-3);
    s->updateProgress(kStart + 1800);
    EXPECT_TRUE(s->isInProgress());
    EXPECT_NEAR(s->progressBarView()->frame().width(), 176, 1e-3) << "the end draws the full bar";
    EXPECT_EQ(s->progressBarView()->frame().height(), 5);

    s->updateProgress(kStart - 1);
    EXPECT_TRUE(idle(*s)) << "a time before the start switches the slot off";
    s->updateProgress(kStart + 900);
    s->updateProgress(kStart + 1801);
    EXPECT_TRUE(idle(*s)) << "and so does a time after its end";
}

TEST(TimeSlotView, SwitchingOffAnIdleSlotAndRecolouringChangeNothingElse)
{
    auto s = slot(0);
    // Red stands out from the clear colour that disableProgess sets, so the check shows that the
    // call returned early.
    s->setBackgroundColor(Color::redColor());
    s->disableProgess();
    EXPECT_EQ(s->backgroundColor(), Color::redColor()) << "an idle slot keeps its background";

    s->updateProgress(kStart + 60);
    s->changeProgressColor(Color::greenColor());
    EXPECT_EQ(s->progressBarView()->backgroundColor(), Color::greenColor());
    // The new colour goes to the bar alone; its host strip stays clear, or the strip would look
    // full at any time.
    EXPECT_TRUE(s->progressView()->backgroundColor().isClear());
    EXPECT_FALSE(s->progressView()->isHidden());
}

TEST(TimeSlotView, FindersLookAtDirectSubviewsInOrderAndSkipDividers)
{
    auto ruler = ui::View::make(Rect(0, 0, 1000, 60));
    // Slots and dividers alternate, so the slots sit at the subview indexes 0, 2 and 4.
    for (int i = 0; i < 3; ++i) {
        ruler->addSubview(slot(i));
        ruler->addSubview(std::make_shared<ui::ImageView>(Rect(i * 180, 25, 4, 34)));
    }
    auto* first = dynamic_cast<TimeSlotView*>(ruler->subviews()[0].get());
    auto* second = dynamic_cast<TimeSlotView*>(ruler->subviews()[2].get());

    EXPECT_EQ(findTimeSlotViewForTime(*ruler, kStart + 1800), first) << "a boundary: the earlier slot";
    EXPECT_EQ(findTimeSlotViewForTime(*ruler, kStart + 1801), second);
    EXPECT_EQ(findTimeSlotViewForTime(*ruler, kStart - 1), nullptr);
    EXPECT_EQ(findFirstTimeSlotViewInProgress(*ruler), nullptr);

    // The refresh: the slot in progress first (switched off once passed), then the one holding now.
    first->updateProgress(kStart + 1700);
    // 1900 s lies past the first slot's end at 1800 s, so its own updateProgress switches it off;
    // the second slot, 1800 to 3600 s, then takes over.
    const double now = kStart + 1900;
    if (auto* running = findFirstTimeSlotViewInProgress(*ruler)) running->updateProgress(now);
    if (auto* current = findTimeSlotViewForTime(*ruler, now)) current->updateProgress(now);
    EXPECT_FALSE(first->isInProgress());
    EXPECT_EQ(findFirstTimeSlotViewInProgress(*ruler), second);

    updateProgressColorForAllTimeSlots(*ruler, Color::cyanColor());
    EXPECT_EQ(first->progressBarView()->backgroundColor(), Color::cyanColor());

    // A view holding just a divider makes the finders run through their loop without a match.
    auto empty = ui::View::make(Rect(0, 0, 10, 10));
    empty->addSubview(std::make_shared<ui::ImageView>(Rect(0, 0, 4, 4)));
    EXPECT_EQ(findTimeSlotViewForTime(*empty, kStart), nullptr);
    EXPECT_EQ(findFirstTimeSlotViewInProgress(*empty), nullptr);
    updateProgressColorForAllTimeSlots(*empty, Color::cyanColor());  // nothing to recolour
}

TEST(TimeSlotView, ASlotWithoutDurationDrawsNoBar)
{
    // Start and end are equal, so kStart still passes the inclusive range check and the slot goes
    // in progress; the scale of 0 keeps the bar at width 0.
    TimeSlotView s(Rect(0, 0, 176, 57), kStart, kStart, kPurple);
    EXPECT_EQ(s.pointPerTime(), 0);
    s.updateProgress(kStart);
    EXPECT_EQ(s.progressBarView()->frame().width(), 0);
}
