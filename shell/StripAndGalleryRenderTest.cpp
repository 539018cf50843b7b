/*
 * Draws a screen with a category strip and four galleries into a PNG, then checks chosen areas of
 * the picture by their pixels. One delegate object serves the strip and all the galleries and
 * finds a gallery's entries by its container index, so the entries must be in place before a
 * gallery reloads. The clock, locale and time zone are fixed to keep the picture the same from run
 * to run. The checks read the strip and the two galleries of titled posters; the rated posters and
 * the guide row are there to be looked at. A second, separate test draws one bottom-aligned label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "graphics/ImageContext.h"
#include "platform/Clock.h"
#include "shell/EasyTableViewDelegate.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "shell/UIGaleryControlForContainerContentDelegate.h"
#include "shell/UILabelWithVerticalAlign.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Renderer.h"

namespace fs = std::filesystem;
using Gallery = UIGaleryControlForContainerContent;
using ui::Color;
using ui::Rect;

namespace {

constexpr double kEvening = 1798748100;  // 2026-12-31 20:15 UTC

// The fixture: a few films, categories and channels of a small catalogue, with pictures of their own.
struct Film {
    const char* title;
    Color tint;
    bool backOfficePoster;
};
// The second film has no poster of its own, so the gallery has to use a default picture and write
// the title itself. Tests pick films by index, so the order matters.
const Film kFilms[] = {
    { "Rio Lobo", Color { 0.62, 0.28, 0.12, 1 }, true },
    { "The Long Night at the Lighthouse on the Northern Cape", Color { 0.15, 0.3, 0.55, 1 }, false },
    { "Stagecoach", Color { 0.45, 0.4, 0.1, 1 }, true },
    { "High Noon", Color { 0.5, 0.1, 0.2, 1 }, true },
};
// Eleven cells of 126 points need 1386, more than the 1024 of the strip, which is what makes the
// paging arrow appear.
const char* const kCategories[] = { "Recommended", "Westerns", "Comedy", "Drama", "Kids", "Documentary", "Music",
    "Sports", "Series", "Classics", "Thrillers" };

// Paints a gradient from the tint down to 30 percent of it, with a pale disc and the title drawn
// into the picture. The disc (20 + 125 + 20) and the title (8 + 149 + 8) are both centred in the
// 165 points of width.
graphics::Image poster(const std::string& title, const Color& tint)
{
    graphics::ImageContext c({ 165, 236 });
    c.drawLinearGradient({ 0, 0 }, { 0, 236 },
        { { 0.0, tint }, { 1.0, Color { tint.red * 0.3, tint.green * 0.3, tint.blue * 0.3, 1 } } });
    c.setFillColor(Color { 1, 1, 1, 0.12 });
    c.fillEllipse(Rect(20, 30, 125, 125));
    graphics::TextStyle style;
    style.font = graphics::Font::named("Helvetica-Bold", 20);
    style.color = Color::whiteColor();
    style.alignment = graphics::TextAlignment::Center;
    style.numberOfLines = 2;
    c.drawText(title, Rect(8, 176, 149, 52), style);
    return c.makeImage();
}

// The corners outside the rounded plate are left unpainted. The plate is centred, with 4 points
// free at the sides and 5 above and below.
graphics::Image logo(const std::string& name, const Color& tint)
{
    graphics::ImageContext c({ 88, 50 });
    c.setFillColor(tint);
    c.fillRoundedRect(Rect(4, 5, 80, 40), 8);
    graphics::TextStyle style;
    style.font = graphics::Font::named("Helvetica-Bold", 18);
    style.color = Color::whiteColor();
    style.alignment = graphics::TextAlignment::Center;
    c.drawText(name, Rect(4, 14, 80, 24), style);
    return c.makeImage();
}

// The poster and the mark that it came from the provider are set together; without them the entry
// counts as having no picture of its own, and its title is written under the default one.
std::shared_ptr<VODAssetBrowserEntryInfo> film(const Film& f)
{
    auto entry = std::make_shared<VODAssetBrowserEntryInfo>();
    entry->setTitle(f.title);
    entry->setAccessInfo(std::make_shared<AccessInfo>());
    if (f.backOfficePoster) {
        entry->setPosterImage(poster(f.title, f.tint));
        entry->setPosterIsCollectedFromProvider(true);
    }
    return entry;
}

// One screen owning every gallery of the picture; each gallery's entries by its container index.
class Screen : public UIGaleryControlForContainerContentDelegate, public EasyTableViewDelegate {
public:
    // A key must equal the index given to its gallery in rowsOfScreen. Looking up an index that
    // has no entries adds an empty row, which is how the gallery with index 4 comes to be empty.
    std::map<int32_t, std::vector<std::shared_ptr<BrowserViewModel>>> rows;
    // Holds addresses, so films and channels can both be marked. The entries themselves are kept
    // alive by rows, a channel through its programme.
    std::set<const BrowserViewModel*> unplayable;

    int32_t countOfCurrentObjectsInsideTheContainer(Gallery& gallery) override
    {
        return int32_t(rows[gallery.representedContainerIndex()].size());
    }
    std::shared_ptr<BrowserViewModel> infoForObjectAtPosition(int32_t position, Gallery& gallery) override
    {
        const auto& row = rows[gallery.representedContainerIndex()];
        // A negative position turns into a huge size_t and so fails the same bounds test as one
        // past the end.
        return size_t(position) < row.size() ? row[size_t(position)] : nullptr;
    }
    void inContainerAtIndex(int32_t, int32_t) override { }
    std::string textForEmptyReasonInGalery(int32_t) override { return "Nothing in this category yet"; }
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content) override
    {
        return !unplayable.count(content.get());
    }
    bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>&) override { return false; }
    std::string titleOfGaleryControl(Gallery&) override { return {}; }
    bool isContainerAtIndex(int32_t, int32_t) override { return false; }

    // The category strip: a rounded plate with the name; the selected one lit.
    std::shared_ptr<ui::View> easyTableViewViewForRect(EasyTableView&, const Rect& rect) override
    {
        // The rect is used for the cell and again for the children inside it, so they line up when
        // its origin is zero. A cell of 126 by 46 gets a plate of 120 by 36.
        auto cell = ui::View::make(rect);
        auto plate = ui::View::make(rect.insetBy(3, 5));
        // The tags 101 for the plate and 100 for the name are how the later callbacks find these
        // views. They use the result without a null test, so a cell must carry both.
        plate->setTag(101);
        plate->setCornerRadius(6);
        cell->addSubview(plate);
        // Added after the plate so that the name is drawn on top of it.
        auto name = ui::View::make<ui::Label>(rect);
        name->setTag(100);
        name->setTextAlignment(ui::TextAlignment::Center);
        name->setTextColor(Color::whiteColor());
        name->setFont(ui::Font::boldSystemFont(14));
        cell->addSubview(name);
        return cell;
    }
    void easyTableViewSetDataForViewForIndex(EasyTableView& strip, ui::View* view, uint32_t index) override
    {
        if (!view) return;
        view->viewWithTagAs<ui::Label>(100)->setText(index < std::size(kCategories) ? kCategories[index] : "");
        // The plate is coloured either way, so a view that was lit for another index goes dark
        // here. Without a selection no cell is lit.
        light(*view, strip.selectedIndexPath() && uint32_t(strip.selectedIndexPath()->row) == index);
    }
    void easyTableViewClearDataForView(EasyTableView&, ui::View& view) override
    {
        view.viewWithTagAs<ui::Label>(100)->setText({});
    }
    bool providesNumberOfCells() const override { return true; }
    uint32_t numberOfCellsForEasyTableView(EasyTableView&) override { return uint32_t(std::size(kCategories)); }
    // Recolours the two cells a selection change touches, without refilling them. Either view may
    // be null, for instance when nothing was selected before.
    void easyTableViewSelectedViewAtIndexDeselectedView(
        EasyTableView&, ui::View* selected, uint32_t, ui::View* deselected) override
    {
        if (selected) light(*selected, true);
        if (deselected) light(*deselected, false);
    }
    static void light(ui::View& cell, bool on)
    {
        cell.viewWithTag(101)->setBackgroundColor(on ? Color { 0.16, 0.45, 0.85, 1 } : Color { 0.22, 0.23, 0.27, 1 });
    }
};

// All three channels must exceed 0.75, so white text counts while the lit plate does not: its blue
// is 0.85 but its red just 0.16.
int lightPixels(const graphics::Image& image, const Rect& area)
{
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            graphics::Color c = image.colorAt(x, y);
            if (c.red > 0.75 && c.green > 0.75 && c.blue > 0.75) ++count;
        }
    return count;
}

// Adds up the differences of the three channels and stops at the first pixel above 0.1. A pixel
// 0.04 off in each channel gives 0.12 and counts; 0.03 in each gives 0.09 and does not.
bool differs(const graphics::Image& image, const Rect& area, const Color& background)
{
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            graphics::Color c = image.colorAt(x, y);
            if (std::abs(c.red - background.red) + std::abs(c.green - background.green)
                    + std::abs(c.blue - background.blue)
                > 0.1)
                return true;
        }
    return false;
}

}  // namespace

TEST(StripAndGalleryRender, TheCategoryStripAndTheGalleriesOfAScreen)
{
    // The time stands at 20:25 UTC until the test ends. "Evening News" runs from 20:15 to 21:15
    // and is on air, while the second programme starts at 20:45.
    platform::ScopedManualClock clock(kEvening + 600);
    const Color background { 0.07, 0.07, 0.09, 1 };
    auto screenView = ui::View::make(Rect(0, 0, 1024, 1130));
    screenView->setBackgroundColor(background);
    auto screen = std::make_shared<Screen>();

    // The category strip, paged by its arrows, with the second category selected.
    auto strip = UIControlEasyTableWithQuickButtons::initWithFrameNumberOfColumnsOfWidthExtraCells(
        Rect(0, 10, 1024, 46), 0, 126, 0);
    strip->setDelegate(std::static_pointer_cast<EasyTableViewDelegate>(screen));
    // With automatic selection off, the cell selected below is the one that is lit.
    strip->setAutoSelectPosition(EasyTableView::kSelectPositionNone);
    screenView->addSubview(strip);
    strip->reloadTableData();
    // Comes after the reload, once the strip has its cells.
    strip->selectCellAtIndex(1, false);

    // Titled posters: the back office's own, a default one with its title, one that cannot be
    // played, a category without poster and a bundle.
    auto unplayable = film(kFilms[2]);
    // Marked by address, so this very object has to go into the row; a second film() of the same
    // title would count as playable.
    screen->unplayable.insert(unplayable.get());
    auto category = std::make_shared<VODCategoryBrowserEntryInfo>();
    category->setTitle("Spaghetti Westerns");
    auto bundle = std::make_shared<VODBundleBrowserEntryInfo>();
    bundle->setTitle("The Dollars Trilogy");
    screen->rows[0] = { film(kFilms[0]), film(kFilms[1]), unplayable, category, bundle, film(kFilms[3]) };

    // Rated posters.
    std::vector<std::shared_ptr<BrowserViewModel>> rated;
    // Runs in step with kFilms: a half step, the full rating and zero. The fourth has a rating
    // text too, but its recommendations are marked as not defined.
    const char* ratings[] = { "3.5", "5", "0", "1.5" };
    for (size_t i = 0; i < 4; ++i) {
        auto entry = film(kFilms[i]);
        entry->setIsRecommendationsDefined(i != 3);
        entry->setRecommendedRating(ratings[i]);
        rated.push_back(entry);
    }
    screen->rows[-20] = rated;

    // Guide results: on air on a channel that cannot be played, one without logo, one tomorrow.
    auto programme = [&](const char* title, double start, const char* channelName, bool withLogo, Color tint) {
        // Builds a one-hour programme with its channel. The tint is used for the logo alone, so a
        // channel without one can pass an empty colour.
        auto show = std::make_shared<EPGProgramBrowserEntryInfo>();
        show->setTitle(title);
        show->setAccessInfo(std::make_shared<AccessInfo>());
        show->setStartDate(platform::Date { start });
        show->setEndDate(platform::Date { start + 3600 });
        auto channel = std::make_shared<TVChannelLineupBrowserEntryInfo>();
        channel->setTitle(channelName);
        if (withLogo) channel->setPosterImage(logo(channelName, tint));
        show->setChannelInfo(channel);
        return show;
    };
    auto onAir = programme("Evening News", kEvening, "ONE", true, Color { 0.8, 0.15, 0.15, 1 });
    // The channel is marked here and not the programme, so the gallery has to ask about the
    // programme's channel to find out.
    screen->unplayable.insert(onAir->channelInfo().get());
    screen->rows[3]
        = { onAir, programme("Northern Lights: A Winter Journey", kEvening + 1800, "Nature Channel", false, {}),
              programme("Late Film", kEvening + 86400, "TWO", true, Color { 0.1, 0.5, 0.3, 1 }) };

    struct Row {
        int32_t index;
        int32_t type;
        Rect frame;
        const char* title;
    };
    // The frames follow each other with gaps of 10 points, and the last ends at 1120 of the
    // screen's 1130. The pixel checks below repeat the tops 66 and 996, so moving a row means
    // changing them too.
    const Row rowsOfScreen[] = {
        { 0, Gallery::kGaleryTypeTitledPosters, Rect(0, 66, 1024, 300), "Westerns" },
        { -20, Gallery::kGaleryTypeRatedPosters, Rect(0, 376, 1024, 300), "" },
        { 3, Gallery::kGaleryTypeProgrammes, Rect(0, 686, 1024, 300), "Guide" },
        { 4, Gallery::kGaleryTypeTitledPosters, Rect(0, 996, 1024, 124), "Silent Films" },
    };
    std::vector<std::shared_ptr<Gallery>> galleries;
    for (const auto& row : rowsOfScreen) {
        // The last argument is how many cells fit across: 1024 / 180 is about 5.69, which makes a
        // cell 180 points wide and leaves the sixth poster cut off by the screen's edge.
        auto gallery = Gallery::uiGaleryControlForContainerContent(row.index, row.type, row.frame, 1024.0f / 180);
        gallery->setDelegate(std::static_pointer_cast<UIGaleryControlForContainerContentDelegate>(screen));
        gallery->setGaleryControlTitle(row.title);
        // Fixed formats keep the guide's texts independent of the machine: the first programme
        // starts on Dec 31 at 8:15 PM.
        gallery->setDateFormatter(platform::DateFormat::withTemplate("MMMd", "en_US", "UTC"));
        gallery->setTimeFormatter(platform::DateFormat::shortTime("en_US", "UTC"));
        screenView->addSubview(gallery);
        // Filling the gallery calls the delegate and uses the formatters, so both are set before.
        gallery->reloadTableViewContent();
        galleries.push_back(gallery);
    }
    auto image = ui::Renderer::renderToImage(*screenView, 1);

    fs::path out = fs::path(QV_BINARY_DIR) / "shell" / "strip-and-gallery.png";
    auto png = image.pngData();
    // Ends the test when encoding fails, since the data is dereferenced next.
    ASSERT_TRUE(png);
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    std::printf("rendered %s\n", out.string().c_str());

    // The strip: the arrow to page on shows, the one back does not; names in the cells.
    EXPECT_FALSE(strip->rightArrowQuickButton()->isHidden());
    EXPECT_TRUE(strip->leftArrowQuickButton()->isHidden());
    EXPECT_GT(lightPixels(image, Rect(1024 - 47, 10, 47, 46)), 20) << "the right arrow";
    // The cells begin after the 47 points of the left arrow. Taking 10 points off both sides of
    // the 126 wide cell leaves the 106 looked at.
    EXPECT_GT(lightPixels(image, Rect(47 + 10, 20, 106, 26)), 20) << "the first category's name";

    // Every poster of the first row sits where its cell puts it, clipped to nothing.
    for (int i = 0; i < 5; ++i) {
        // A poster 165 wide in a cell of 180 has 7.5 points on either side, so the third one
        // starts at 2 * 180 + 7.5 = 367.5.
        const double left = 180.0 * i + 7.5;
        EXPECT_TRUE(differs(image, Rect(left + 10, 66 + 24 + 20 + 10, 140, 20), background)) << "poster " << i;
    }
    // Titles are written only under the pictures that are not the back office's.
    const double titleTop = 66 + 24 + 20 + 118;
    // Cells 1 and 3 hold the film without a poster and the category. The area starts 5 points
    // inside the picture and is 155 wide, which leaves 5 on the right as well.
    EXPECT_GT(lightPixels(image, Rect(180 + 12.5, titleTop, 155, 80)), 80) << "the default poster's title";
    EXPECT_GT(lightPixels(image, Rect(3 * 180 + 12.5, titleTop, 155, 80)), 80) << "the category's title";
    // The last row is empty: its text stands in the middle of the strip area.
    EXPECT_GT(lightPixels(image, Rect(312, 996 + 24, 400, 100)), 100);
    // Here 3 is the position in the vector; the gallery's container index is 4.
    EXPECT_EQ(galleries[3]->isEmptyLabel()->superview(), galleries[3]->internalView().get());
}

// Finds the text by its dark pixels on a white canvas and compares their place with the height the
// label itself reports for one line, so no font metrics are written into the test.
TEST(StripAndGalleryRender, ABottomAlignedLabelDrawsItsLineAtTheFoot)
{
    auto canvas = ui::View::make(Rect(0, 0, 200, 100));
    canvas->setBackgroundColor(Color::whiteColor());
    auto label = ui::View::make<UILabelWithVerticalAlign>(Rect(0, 0, 200, 100));
    label->setText("Evening News");
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setVerticalAlignment(UILabelWithVerticalAlign::kVerticalAlignmentBottom);
    canvas->addSubview(label);
    auto image = ui::Renderer::renderToImage(*canvas, 1);
    const double lineTop = 100 - label->textRectForBounds(label->bounds(), 1).height();
    int ink = 0;
    int above = 0;
    double left = 200;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            graphics::Color c = image.colorAt(x, y);
            // White adds up to 3 and black to 0, so pixels in the lighter half, including the
            // faint edges of letters, are not counted as ink.
            if (c.red + c.green + c.blue > 1.5) continue;
            ++ink;
            if (y < lineTop) ++above;
            left = std::min(left, double(x));
        }
    // Guards the two checks below, which a blank picture would pass: above would stay 0 and left
    // would stay 200.
    EXPECT_GT(ink, 50);
    EXPECT_EQ(above, 0) << "the text line starts " << lineTop << " points from the top";
    // Text set to the left would begin near 0, so ink starting beyond 30 shows that the vertical
    // alignment did not disturb the horizontal one.
    EXPECT_GT(left, 30) << "the line keeps its centred alignment";
}
