/*
 * Checks the three manipulators against a real view model with a poster: the neutral one, the
 * parental one that replaces, and the unplayable one that draws an overlay. Each test sets a
 * poster and its collected flag, applies a manipulator and reads both back. Solid colours make the
 * results predictable, so a single pixel tells which layers were drawn and how strongly.
 */
#include <gtest/gtest.h>

#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/RestrictionManipulator.h"
#include "browsing/viewmodels/UnplayableRestrictionManipulator.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "browsing/viewmodels/ViewModelTestSupport.h"

namespace {

using fixtures::solidImage;
using graphics::Color;
using graphics::Size;

// Colours that share no channel, so in a blended pixel each channel shows the share of one layer.
const Color kRed = Color::redColor();
const Color kBlue = Color::blueColor();
const Color kGreen = Color::greenColor();

// A view model with a poster, as the manipulators see it.
VODCategoryBrowserEntryInfo withPoster(std::optional<graphics::Image> poster, bool collected)
{
    // Made without a model entry, so the poster and flag set below are the only state the
    // manipulators meet.
    VODCategoryBrowserEntryInfo viewModel;
    viewModel.setPosterImage(std::move(poster));
    viewModel.setPosterIsCollectedFromProvider(collected);
    return viewModel;
}

TEST(RestrictionManipulatorTest, BaseChangesNothing)
{
    auto base = RestrictionManipulator::restrictionManipulator();
    // Normal, empty and absent text are separate cases: an empty string must not come back as
    // absent, nor the other way round.
    for (std::optional<std::string> text :
        { std::optional<std::string>("Title"), std::optional<std::string>(""), std::optional<std::string>() }) {
        EXPECT_EQ(base->shortStringManipulation(text), text);
        EXPECT_EQ(base->longStringManipulation(text), text);
    }
    auto poster = solidImage({ 4, 6 }, kRed);
    auto viewModel = withPoster(poster, true);
    base->applyPosterManipulation(viewModel);
    // An assertion that ends the test, because the next line dereferences the optional. The same
    // guard stands before the other poster checks.
    ASSERT_TRUE(viewModel.posterImage());
    EXPECT_EQ(viewModel.posterImage()->impl(), poster.impl()) << "the very same image";
    EXPECT_TRUE(viewModel.posterIsCollectedFromProvider());
}

TEST(RestrictionManipulatorTest, ParentalReplacesEveryTextAndThePoster)
{
    // Differs from the poster in size and colour, and is compared by identity below, so the test
    // proves replacement and not a redrawn copy.
    auto lock = solidImage({ 3, 3 }, kBlue);
    auto parental = ParentalRestrictionManipulator::restrictionManipulatorWithImage(lock, "Locked", "Locked long");
    for (std::optional<std::string> text :
        { std::optional<std::string>("Title"), std::optional<std::string>(""), std::optional<std::string>() }) {
        // Comparing with a literal also fails on an absent result, so this covers both presence
        // and content.
        EXPECT_EQ(parental->shortStringManipulation(text), "Locked");
        EXPECT_EQ(parental->longStringManipulation(text), "Locked long");
    }
    auto viewModel = withPoster(solidImage({ 4, 6 }, kRed), true);
    parental->applyPosterManipulation(viewModel);
    ASSERT_TRUE(viewModel.posterImage());
    EXPECT_EQ(viewModel.posterImage()->impl(), lock.impl());
    EXPECT_FALSE(viewModel.posterIsCollectedFromProvider());
}

TEST(RestrictionManipulatorTest, ParentalWithoutPictureRemovesThePosterUntilOneIsSet)
{
    // The short text is given and the long one is not, which shows that the two are kept apart.
    auto parental = ParentalRestrictionManipulator::restrictionManipulatorWithImage(std::nullopt, "x", std::nullopt);
    EXPECT_FALSE(parental->longStringManipulation("text")) << "an absent replacement text replaces too";
    auto viewModel = withPoster(solidImage({ 4, 6 }, kRed), true);
    parental->applyPosterManipulation(viewModel);
    EXPECT_FALSE(viewModel.posterImage());
    EXPECT_FALSE(viewModel.posterIsCollectedFromProvider());

    auto later = solidImage({ 2, 2 }, kGreen);
    parental->setImage(later);
    // The same manipulator is applied again to the view model it has just cleared, which shows
    // that the picture is looked up at each call and not fixed at creation.
    parental->applyPosterManipulation(viewModel);
    ASSERT_TRUE(viewModel.posterImage());
    EXPECT_EQ(viewModel.posterImage()->impl(), later.impl());
}

TEST(RestrictionManipulatorTest, UnplayableOverlaysThePosterAtOnePixelPerPoint)
{
    // Much smaller than the poster, so the overlay has to be stretched to reach the far corner
    // sampled below.
    auto overlay = solidImage({ 10, 10 }, kBlue);
    auto unplayable = UnplayableRestrictionManipulator::restrictionManipulatorWithImage(overlay, std::nullopt);
    // Unlike the parental manipulator, this one leaves texts alone, including absent ones.
    EXPECT_EQ(unplayable->shortStringManipulation("Title"), "Title");
    EXPECT_EQ(unplayable->longStringManipulation(std::nullopt), std::nullopt);

    auto poster = solidImage({ 100, 150 }, kRed, 2.0);  // 200 x 300 pixels
    auto viewModel = withPoster(poster, true);
    unplayable->applyPosterManipulation(viewModel);

    ASSERT_TRUE(viewModel.posterImage());
    const auto drawn = *viewModel.posterImage();
    // The result takes the poster's size in points as its size in pixels: 200 pixels at scale 2
    // are 100 points, so 100 pixels at scale 1.
    EXPECT_EQ(drawn.pixelWidth(), 100);
    EXPECT_EQ(drawn.pixelHeight(), 150);
    EXPECT_EQ(drawn.scale(), 1.0);
    EXPECT_TRUE(viewModel.posterIsCollectedFromProvider()) << "the overlay keeps where the poster came from";
    // Blue at alpha 0.8 over opaque red.
    for (auto [x, y] : { std::pair { 0, 0 }, std::pair { 50, 75 }, std::pair { 99, 149 } }) {
        auto pixel = drawn.colorAt(x, y);
        // Red keeps 1 - 0.8 = 0.2 and blue gives 0.8. Alpha is 0.8 + 0.2 * 1 = 1, as the poster
        // beneath is opaque. The tolerance allows for rounding to stored colour values.
        EXPECT_NEAR(pixel.red, 0.2, 0.02) << x << "," << y;
        EXPECT_NEAR(pixel.green, 0.0, 0.02);
        EXPECT_NEAR(pixel.blue, 0.8, 0.02);
        EXPECT_NEAR(pixel.alpha, 1.0, 0.01);
    }
    // The poster may be shared with other holders, so the drawing has to go to a new image.
    EXPECT_EQ(poster.colorAt(0, 0), kRed) << "the original poster is never drawn on";
}

TEST(RestrictionManipulatorTest, UnplayableWithoutPosterDrawsOverTheReplacementAtItsSize)
{
    auto overlay = solidImage({ 10, 10 }, kBlue);
    auto missing = solidImage({ 40, 60 }, kGreen);
    auto unplayable = UnplayableRestrictionManipulator::restrictionManipulatorWithImage(overlay, missing);
    ASSERT_TRUE(unplayable->missingImageData());
    // Decoding the stored bytes proves that they form a readable picture of the right width, not
    // merely that some data exists.
    auto decoded = graphics::Image::fromData(*unplayable->missingImageData());
    ASSERT_TRUE(decoded) << "the replacement is kept as PNG too";
    EXPECT_EQ(decoded->pixelWidth(), 40);

    auto viewModel = withPoster(std::nullopt, true);
    unplayable->applyPosterManipulation(viewModel);
    ASSERT_TRUE(viewModel.posterImage());
    // The replacement sets the size, not the 10 x 10 overlay.
    EXPECT_EQ(viewModel.posterImage()->size(), (Size { 40, 60 }));
    // The flag started as true, so the manipulator must have cleared it when it used the
    // replacement in place of a provider poster.
    EXPECT_FALSE(viewModel.posterIsCollectedFromProvider());
    auto pixel = viewModel.posterImage()->colorAt(20, 30);
    // The replacement shows through like a poster would: green keeps 0.2 under blue at 0.8.
    EXPECT_NEAR(pixel.green, 0.2, 0.02);
    EXPECT_NEAR(pixel.blue, 0.8, 0.02);
}

TEST(RestrictionManipulatorTest, UnplayableEdgeCasesOfMissingPictures)
{
    // No poster, no replacement: the overlay alone, at its own size.
    auto overlayOnly
        = UnplayableRestrictionManipulator::restrictionManipulatorWithImage(solidImage({ 8, 12 }, kBlue), std::nullopt);
    auto bare = withPoster(std::nullopt, false);
    overlayOnly->applyPosterManipulation(bare);
    ASSERT_TRUE(bare.posterImage());
    EXPECT_EQ(bare.posterImage()->size(), (Size { 8, 12 }));
    // With nothing beneath, the overlay's own alpha of 0.8 remains and the picture stays
    // translucent.
    EXPECT_NEAR(bare.posterImage()->colorAt(4, 6).alpha, 0.8, 0.02);

    // Nothing at all: the poster becomes absent.
    auto nothing = UnplayableRestrictionManipulator::restrictionManipulatorWithImage(std::nullopt, std::nullopt);
    // Without a replacement picture there is nothing to encode, so the data is absent and not
    // empty.
    EXPECT_FALSE(nothing->missingImageData());
    auto empty = withPoster(std::nullopt, true);
    nothing->applyPosterManipulation(empty);
    EXPECT_FALSE(empty.posterImage());
    // Cleared from true although no picture was drawn, so the flag never claims a provider poster
    // that isn't there.
    EXPECT_FALSE(empty.posterIsCollectedFromProvider());

    // A poster without overlay picture is redrawn unchanged at one pixel per point.
    auto noOverlay = UnplayableRestrictionManipulator::restrictionManipulatorWithImage(std::nullopt, std::nullopt);
    // At scale 3 this poster has 15 x 15 pixels for its 5 x 5 points, so the width of 5 below
    // shows that it was redrawn.
    auto plain = withPoster(solidImage({ 5, 5 }, kRed, 3.0), true);
    noOverlay->applyPosterManipulation(plain);
    ASSERT_TRUE(plain.posterImage());
    EXPECT_EQ(plain.posterImage()->pixelWidth(), 5);
    // Compared exactly, without a tolerance, since no blending takes place when the overlay is
    // absent.
    EXPECT_EQ(plain.posterImage()->colorAt(2, 2), kRed);
}

}  // namespace
