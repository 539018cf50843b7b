#include <gtest/gtest.h>

#include "client/util/QVDebugLog.h"
#include "client/util/QVGraphicsUtils.h"
#include "client/util/RatingMap.h"
#include "client/util/UIColorFromRGB.h"
#include "testing/PngWriter.h"

namespace {

platform::Data png(int width, int height, uint32_t rgb)
{
    const std::string bytes = qvtest::PngWriter::solidImage(width, height, rgb);
    return platform::Data(bytes.begin(), bytes.end());
}

bool isPng(const platform::Data& d)
{
    return d.size() > 4 && d[0] == 0x89 && d[1] == 'P';
}

bool isJpeg(const platform::Data& d)
{
    return d.size() > 2 && d[0] == 0xFF && d[1] == 0xD8;
}

}  // namespace

TEST(GraphicsHelpersTest, ColourFromA24BitNumber)
{
    auto orange = UIColorFromRGB(0xFF8000);
    EXPECT_DOUBLE_EQ(orange.red, 1.0);
    EXPECT_DOUBLE_EQ(orange.green, 128.0 / 255);
    EXPECT_DOUBLE_EQ(orange.blue, 0.0);
    EXPECT_DOUBLE_EQ(orange.alpha, 1.0);
    EXPECT_EQ(UIColorFromRGB(0xAB123456), UIColorFromRGB(0x123456));
}

TEST(GraphicsHelpersTest, RatingBadgeNames)
{
    struct Case {
        const char* rating;
        int type;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        { "NR", 0, "Rating.bundle/rating_tvnr" },
        { "NR", 1, "Rating.bundle/rating_nr" },
        { "PG-13", 1, "Rating.bundle/rating_pg13" },
        { "TV-MA", 0, "Rating.bundle/rating_tvma" },
        { "../../etc/passwd", 1, std::nullopt },
        { "PG 13", 1, std::nullopt },
        { "R\xc3\xa9", 1, std::nullopt },
        { "", 1, std::nullopt },
        { "--", 1, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RatingMap::ratingResourceName(c.rating, c.type), c.name) << c.rating;
    EXPECT_TRUE(RatingMap::ratingAsImage("NR", 0));
    EXPECT_TRUE(RatingMap::ratingAsImage("PG-13", 1));
    EXPECT_FALSE(RatingMap::ratingAsImage("XYZ", 1));
}

TEST(GraphicsHelpersTest, ResizeFillsTheBoxKeepingTheAspectRatio)
{
    auto jpeg = QVGraphicsUtils::resizeToWidth(50, 50, 0, false, png(200, 100, 0x3366CC));
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(isJpeg(*jpeg));
    auto image = graphics::Image::fromData(*jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 100);
    EXPECT_EQ(image->pixelHeight(), 50);
}

TEST(GraphicsHelpersTest, RoundedCornersStayTransparentAndGlareLightensTheTop)
{
    auto rounded = QVGraphicsUtils::resizeToWidth(40, 40, 10, false, png(40, 40, 0x202020));
    ASSERT_TRUE(rounded);
    EXPECT_TRUE(isPng(*rounded));
    auto image = graphics::Image::fromData(*rounded);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgbaAt(0, 0) & 0xFF, 0u);  // the corner
    EXPECT_EQ(image->rgbaAt(20, 20) & 0xFF, 0xFFu);  // the middle

    auto glared = QVGraphicsUtils::resizeToWidth(40, 40, 0, true, png(40, 40, 0x202020));
    ASSERT_TRUE(glared);
    EXPECT_TRUE(isJpeg(*glared));
    auto withGlare = graphics::Image::fromData(*glared);
    ASSERT_TRUE(withGlare);
    EXPECT_GT(withGlare->colorAt(20, 2).red, 0.5);  // under the glare
    EXPECT_LT(withGlare->colorAt(20, 36).red, 0.3);  // below it

    // A radius beyond half the side is clamped: the result is a circle-cornered square, not nothing.
    EXPECT_TRUE(QVGraphicsUtils::resizeToWidth(40, 40, 500, false, png(40, 40, 0x202020)));
}

TEST(GraphicsHelpersTest, UndecodableOrEmptyInputAnswersNothing)
{
    EXPECT_FALSE(QVGraphicsUtils::resizeToWidth(50, 50, 0, false, platform::Data { 1, 2, 3 }));
    EXPECT_FALSE(QVGraphicsUtils::resizeToWidth(50, 50, 4, true, {}));
    EXPECT_FALSE(QVGraphicsUtils::resizeToWidth(0, 50, 0, false, png(10, 10, 0)));
    EXPECT_FALSE(QVGraphicsUtils::QVRoundCornerAndGlare(graphics::Image(), 4, true));
}

TEST(GraphicsHelpersTest, DebugLogWritesOneRecordWithOneLineEnd)
{
    testing::internal::CaptureStderr();
    QVDebugLog("/src/client/Player.cpp", 42, "play", "started %d\n", 7);
    QVDebugLog("Menu.cpp", 3, "open", "no line end");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "main/play (Player.cpp:42) started 7\nmain/open (Menu.cpp:3) no line end\n");
}
