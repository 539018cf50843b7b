/*
 * Builds channel cells directly and reads back their frames, texts, visibility and colours,
 * without a screen around them. The cases follow a cell from its layout through the arrival of a
 * logo to playing and stopping, and end with the lookup by index among mixed subviews. Logos are
 * drawn in memory and recognised by their impl(), so the tests can tell which image a cell has
 * kept.
 */
#include <gtest/gtest.h>

#include "graphics/ImageContext.h"
#include "screens/livetv/UIControlForTVChannel.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

using ui::Color;
using ui::Rect;

namespace {

// Each call draws a new image, so two logos differ in impl() and can be told apart.
graphics::Image logo(Color color)
{
    graphics::ImageContext c({ 70, 40 });
    c.setFillColor(color);
    c.fillRect(Rect(0, 0, 70, 40));
    return c.makeImage();
}

// Frames made from fractions such as 0.03 * 58 carry rounding errors, so they are compared within
// 1e-9 rather than for equality.
void expectNear(const Rect& a, const Rect& b)
{
    EXPECT_NEAR(a.minX(), b.minX(), 1e-9);
    EXPECT_NEAR(a.minY(), b.minY(), 1e-9);
    EXPECT_NEAR(a.width(), b.width(), 1e-9);
    EXPECT_NEAR(a.height(), b.height(), 1e-9);
}

}  // namespace

TEST(UIControlForTVChannel, TheNumberAndTheCallSignOrLogoSitWhereTheColumnExpectsThem)
{
    // The y of 116 must not show up in the children, whose frames are relative to the cell.
    UIControlForTVChannel cell(Rect(0, 116, 200, 58));
    EXPECT_EQ(cell.internalView()->frame(), Rect(0, 0, 200, 58));
    EXPECT_FALSE(cell.internalView()->isUserInteractionEnabled());
    // 0.05 * 200 = 10 and 0.3 * 200 = 60; the call sign below has 0.4 * 200 = 80 and 0.45 * 200 =
    // 90.
    expectNear(cell.channelNumberView()->frame(), Rect(10, 0.03 * 58, 60, 0.94 * 58));
    expectNear(cell.labelView()->frame(), Rect(80, 0.03 * 58, 90, 0.94 * 58));
    const Rect logoFrame = cell.imageView()->frame();
    EXPECT_NEAR(logoFrame.width(), 70, 1e-9);
    EXPECT_NEAR(logoFrame.height(), 40, 1e-9);
    EXPECT_NEAR(logoFrame.midX(), cell.labelView()->frame().midX(), 1e-9);
    EXPECT_NEAR(logoFrame.midY(), cell.labelView()->frame().midY(), 1e-9);
    EXPECT_EQ(cell.imageView()->contentMode(), ui::ContentMode::ScaleAspectFit);
    const auto& order = cell.internalView()->subviews();
    // Stops the test here if a child is missing, before the positions are indexed.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], cell.channelNumberView());
    EXPECT_EQ(order[1], cell.imageView());
    EXPECT_EQ(order[2], cell.labelView());
}

TEST(UIControlForTVChannel, TheCallSignShowsUntilTheFirstLogoWhichThenStays)
{
    UIControlForTVChannel cell(Rect(0, 0, 200, 58));
    // The escape character is removed and the space after it stays.
    cell.setChannelTitle(std::string("NEWS\x1b 24"));
    cell.setChannelNumberInView(std::string("7"));
    EXPECT_EQ(cell.labelView()->text(), "NEWS 24") << "a peer's text is made safe";
    EXPECT_EQ(cell.channelNumberView()->text(), "7");

    // This call is needed for the call sign to show, because a new cell hides both it and the
    // logo.
    cell.setChannelImage(std::nullopt);
    EXPECT_FALSE(cell.labelView()->isHidden());
    EXPECT_TRUE(cell.imageView()->isHidden());

    const auto first = logo(Color::redColor());
    cell.setChannelImage(first);
    EXPECT_TRUE(cell.labelView()->isHidden());
    EXPECT_FALSE(cell.imageView()->isHidden());
    EXPECT_EQ(cell.imageView()->image().impl(), first.impl());

    // Neither another logo nor the lack of one may replace the first or bring the call sign back.
    cell.setChannelImage(logo(Color::blueColor()));
    cell.setChannelImage(std::nullopt);
    EXPECT_EQ(cell.imageView()->image().impl(), first.impl()) << "the first logo stays";
    EXPECT_FALSE(cell.imageView()->isHidden());
    EXPECT_TRUE(cell.labelView()->isHidden());
}

// Stopping must clear three backgrounds: the cell's, the content's and the one copied to the
// label.
TEST(UIControlForTVChannel, PlayingDarkensTheCellAndStoppingClearsIt)
{
    UIControlForTVChannel cell(Rect(0, 0, 200, 58));
    cell.markAsPlaying(true);
    EXPECT_TRUE(cell.nowPlaying());
    EXPECT_EQ(cell.backgroundColor(), Color::blackColor().withAlpha(0.3));
    EXPECT_EQ(cell.labelView()->textColor(), Color::whiteColor());
    cell.markAsPlaying(false);
    EXPECT_FALSE(cell.nowPlaying());
    EXPECT_TRUE(cell.backgroundColor().isClear());
    EXPECT_TRUE(cell.internalView()->backgroundColor().isClear());
    EXPECT_TRUE(cell.labelView()->backgroundColor().isClear());
}

TEST(UIControlForTVChannel, FindingACellByItsIndex)
{
    auto column = ui::View::make(Rect(0, 0, 200, 300));
    // A plain view ahead of the cells checks that the search passes over other classes instead of
    // stopping.
    column->addSubview(ui::View::make(Rect(0, 0, 10, 10)));
    for (int i : { 4, 5 }) {
        auto c = std::make_shared<UIControlForTVChannel>(Rect(0, i * 58, 200, 58));
        c->setChannelIndex(i);
        column->addSubview(c);
    }
    ASSERT_NE(findControlForChannelIndex(*column, 5), nullptr);
    EXPECT_EQ(findControlForChannelIndex(*column, 5)->channelIndex(), 5);
    // No cell was given index 0, and the plain view must not be taken for one.
    EXPECT_EQ(findControlForChannelIndex(*column, 0), nullptr);
}
