/*
 * Drives real galleries inside a window through a scripted delegate and checks what their cells
 * show: geometry, empty rows, taps, posters, stars and guide programmes. A test fills the screen's
 * entries, then make() sets the delegate, title and formatters and reloads, and that reload draws
 * the cells. The table-driven suites pair a struct of inputs and expected results with one test
 * body, which looks up the views of a cell by tag. Expected pictures are loaded from the resources
 * or painted on the spot and compared pixel by pixel. A manual clock holds the time still, so
 * which programme is on air does not depend on the day of the run.
 */
#include <gtest/gtest.h>

#include <functional>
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
#include "platform/Files.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "shell/EasyTableView.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "shell/UIGaleryControlForContainerContentDelegate.h"
#include "testing/MainLoopPump.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/Window.h"

using Gallery = UIGaleryControlForContainerContent;
using ui::Rect;

namespace {

// Expected texts come from the string table itself, so rewording an entry there does not break a
// test. The poster table calls this while its parameters are being built, before any fixture
// exists, so it must not depend on fixture state.
std::string L(const char* key)
{
    return platform::StringTable::shared().localizedString(key, "en");
}

// A file that cannot be read gives a null image instead of an empty optional; sameImage() then
// matches it with nothing but another null image.
graphics::Image resource(const std::string& name)
{
    return graphics::Image::fromFile((platform::Files::resourcesDirectory() / "images" / (name + ".png")).string())
        .value_or(graphics::Image());
}

// Equality by content, not by identity: the gallery's image and the expected one are separate
// objects.
bool sameImage(const graphics::Image& a, const graphics::Image& b)
{
    // Null images have no pixels to read, so they are settled first: two nulls are equal, a null
    // and a real picture are not.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    // Equal sizes are a precondition of the loop below, which reads b at coordinates bounded by a.
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return false;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            if (a.rgbaAt(x, y) != b.rgbaAt(x, y)) return false;
    return true;
}

// A picture that is none of the application's own: a poster or a logo from the back office.
graphics::Image picture(graphics::Size size)
{
    // One flat colour over the whole area makes two calls with the same size pixel-equal, so a
    // test can compare a cell with a freshly painted picture instead of keeping the first one.
    graphics::ImageContext c(size);
    c.setFillColor(graphics::Color { 0.8, 0.2, 0.3, 1 });
    c.fillRect(Rect(0, 0, size.width, size.height));
    return c.makeImage();
}

// The screen that owns the gallery: a list of entries, what is unplayable and restricted, and what
// it was told.
class Screen : public UIGaleryControlForContainerContentDelegate {
public:
    // The index is the position in the gallery. A null element is still counted, so it gets a
    // cell, but has no view model to draw: this is how the tests stage an entry that has not
    // arrived yet.
    std::vector<std::shared_ptr<BrowserViewModel>> entries;
    // Keyed by address and not owning: the object must stay alive elsewhere, in entries or inside
    // a programme, for as long as its mark matters.
    std::set<const BrowserViewModel*> unplayable;
    std::set<const BrowserViewModel*> restricted;
    std::string emptyText = "Nothing to watch here";
    // Pairs of container and position in the order of arrival, repeats included, so that a second
    // tap on the same poster can be told from a single one.
    std::vector<std::pair<int32_t, int32_t>> taps;
    int playableAsked = 0;

    int32_t countOfCurrentObjectsInsideTheContainer(Gallery&) override { return int32_t(entries.size()); }
    std::shared_ptr<BrowserViewModel> infoForObjectAtPosition(int32_t position, Gallery&) override
    {
        // A position outside the list and a null entry give the same answer, nothing, which leaves
        // the cell empty.
        return position >= 0 && size_t(position) < entries.size() ? entries[size_t(position)] : nullptr;
    }
    void inContainerAtIndex(int32_t container, int32_t position) override { taps.emplace_back(container, position); }
    std::string textForEmptyReasonInGalery(int32_t) override { return emptyText; }
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content) override
    {
        ++playableAsked;
        return !unplayable.count(content.get());
    }
    bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content) override
    {
        return restricted.count(content.get()) > 0;
    }
    std::string titleOfGaleryControl(Gallery&) override { return "never asked"; }
    bool isContainerAtIndex(int32_t, int32_t) override { return false; }
};

// Without the back office's poster the entry has neither a picture nor the provider flag, so the
// gallery falls back to its default picture. An absent title is passed as nullopt.
std::shared_ptr<VODAssetBrowserEntryInfo> asset(std::optional<std::string> title, bool backOfficePoster)
{
    auto entry = std::make_shared<VODAssetBrowserEntryInfo>();
    entry->setTitle(std::move(title));
    entry->setAccessInfo(std::make_shared<AccessInfo>());
    if (backOfficePoster) {
        // Picture and flag are set together here because the flag, not the mere presence of a
        // picture, is what hides the title; the placeholder case below sets the picture alone.
        entry->setPosterImage(picture({ 165, 236 }));
        entry->setPosterIsCollectedFromProvider(true);
    }
    return entry;
}

class GalleryTest : public testing::Test {
protected:
    void SetUp() override { window->makeKeyAndVisible(); }

    // Builds a gallery for container 7, the number the tap test expects back. The fixed en_US and
    // UTC formatters replace those of the current locale and time zone, which would make the
    // expected date and time differ between machines.
    std::shared_ptr<Gallery> make(int32_t type, const Rect& frame = Rect(0, 0, 900, 300), float across = 5)
    {
        auto gallery = Gallery::uiGaleryControlForContainerContent(7, type, frame, across);
        gallery->setDelegate(screen);
        gallery->setGaleryControlTitle("Westerns");
        gallery->setDateFormatter(platform::DateFormat::withTemplate("MMMd", "en_US", "UTC"));
        gallery->setTimeFormatter(platform::DateFormat::shortTime("en_US", "UTC"));
        window->addSubview(gallery);
        // Comes last because it counts and draws at once: the delegate, the formatters and the
        // entries must already be in place.
        gallery->reloadTableViewContent();
        return gallery;
    }
    // A missing view yields the null rectangle, so a wrong or absent tag shows up as a failed
    // comparison and not as a null dereference.
    static Rect frameOf(ui::View& cell, int64_t tag)
    {
        ui::View* view = cell.viewWithTag(tag);
        return view ? view->frame() : Rect::null();
    }
    // Dereferences the lookup directly, as image() and shown() do, so the cell must be of a
    // gallery type that has a view with this tag.
    static ui::Label& label(ui::View& cell, int64_t tag) { return *cell.viewWithTagAs<ui::Label>(tag); }
    static ui::ImageView& image(ui::View& cell, int64_t tag) { return *cell.viewWithTagAs<ui::ImageView>(tag); }
    // Reads the view's own hidden flag; it says nothing about whether the view has a text or a
    // picture.
    static bool shown(ui::View& cell, int64_t tag) { return !cell.viewWithTag(tag)->isHidden(); }

    // The sum is 20:15, the start of the evening programme, plus 600 seconds, which puts the
    // present ten minutes into it. Declared first, the clock is in force before the window and the
    // screen are constructed.
    platform::ScopedManualClock clock { 1798748100 + 600 };  // 2026-12-31 20:25 UTC
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect(0, 0, 1024, 768));
    // The gallery holds its delegate weakly, so the fixture has to own the screen; otherwise it
    // would be gone before the first reload.
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
};

// ---- Geometry ----------------------------------------------------------------------------------

struct GeometryCase {
    const char* name;
    int32_t type;
    Rect frame;
    // Divides the frame's width to give the cell's. Zero and negative numbers count as 1, so 900
    // points over -2 is still one cell of 900.
    float across;
    // What the title line leaves over: 24 points are taken off the top of a 300-point frame,
    // giving 276, except for rated posters, which have no title line and keep all 300.
    Rect strip;
    double cellWidth;
    // The poster is centred in the cell: with 180 points of width, (180 - 165) / 2 = 7.5 from the
    // left, and with 276 of height, (276 - 236) / 2 = 20 from the top. The title is inset 5 points
    // on both sides and starts at half the poster's height, 20 + 118 = 138.
    std::vector<std::pair<int64_t, Rect>> frames;  // of views in the first cell, by tag
    // The overlay comes last in the known types, so it lies over the poster and the texts.
    std::vector<int64_t> order;  // tags of the cell's subviews, back to front
};

class GalleryGeometryTest : public GalleryTest, public testing::WithParamInterface<GeometryCase> { };

TEST_P(GalleryGeometryTest, CellsAreTheWidthOverThePostersAcrossWithThePosterCentred)
{
    const auto& c = GetParam();
    screen->entries = { asset("One", false), asset("Two", false), asset("Three", false) };
    auto gallery = make(c.type, c.frame, c.across);
    EXPECT_EQ(gallery->tableView()->frame(), c.strip) << c.name;
    // Compared with a tolerance because the number across is a float: 1024 / 180 has no exact
    // value, so dividing by it need not give 180 exactly.
    EXPECT_NEAR(gallery->tableView()->cellWidthOrHeight(), c.cellWidth, 1e-3) << c.name;
    // The strip's inner table counts the length of the row as its height, so three cells of 180
    // make a content height of 540.
    EXPECT_NEAR(gallery->tableView()->tableView()->contentSize().height, 3 * c.cellWidth, 1e-2)
        << c.name << ": the content is one cell per entry";
    EXPECT_EQ(gallery->labelView() != nullptr, c.type != Gallery::kGaleryTypeRatedPosters) << c.name;
    if (gallery->labelView()) {
        // The title keeps 10 points free on the left and runs to the right edge: 890 wide in a
        // frame of 900.
        EXPECT_EQ(gallery->labelView()->frame(), Rect(10, 0, c.frame.width() - 10, 24));
    }
    EXPECT_EQ(gallery->extraSpaceOnTop(), c.type == Gallery::kGaleryTypeRatedPosters ? 24 : 0);

    auto cell = gallery->getViewForEntryAtIndex(0);
    ASSERT_TRUE(cell) << c.name;
    EXPECT_NEAR(cell->bounds().width(), c.cellWidth, 1e-3) << c.name;
    EXPECT_EQ(cell->bounds().height(), c.strip.height()) << c.name;
    EXPECT_TRUE(cell->clipsToBounds());
    // Views without an entry in the list are not measured; an empty list leaves the cell's inside
    // to the order check below.
    for (const auto& [tag, frame] : c.frames)
        EXPECT_EQ(frameOf(*cell, tag), frame) << c.name << ", tag " << tag;
    // The whole list of tags is compared, so an extra, a missing or a misplaced subview fails; for
    // an unknown type it must be empty.
    std::vector<int64_t> order;
    for (const auto& view : cell->subviews())
        order.push_back(view->tag());
    EXPECT_EQ(order, c.order) << c.name;
}

// Rated posters put 24 points for the stars above the centring margin: 24 + (300 - 24 - 236) / 2 =
// 44. Five stars of 24 are 120 wide and start at (180 - 120) / 2 = 30, the fifth at 30 + 4 * 24 =
// 126. The programme texts are stacked without gaps: 20 + 79 = 99, + 78 = 177, + 39 = 216. The
// logo is centred in the name's band, at 20 + (79 - 50) / 2 = 34.5.
INSTANTIATE_TEST_SUITE_P(Table, GalleryGeometryTest,
    testing::Values(
        GeometryCase { "five posters across 900 points", Gallery::kGaleryTypeTitledPosters, Rect(0, 0, 900, 300), 5,
            Rect(0, 24, 900, 276), 180,
            { { Gallery::kPosterTag, Rect(7.5, 20, 165, 236) }, { Gallery::kTitleTag, Rect(12.5, 138, 155, 118) },
                { Gallery::kUnplayableOverlayTag, Rect(7.5, 20, 165, 236) } },
            { Gallery::kPosterTag, Gallery::kTitleTag, Gallery::kUnplayableOverlayTag } },
        GeometryCase { "rated posters: no title line, the stars above the poster", Gallery::kGaleryTypeRatedPosters,
            Rect(0, 0, 900, 300), 5, Rect(0, 0, 900, 300), 180,
            { { Gallery::kStarRowTag, Rect(0, 0, 180, 44) }, { Gallery::kFirstStarTag, Rect(30, 0, 24, 44) },
                { Gallery::kFirstStarTag + 4, Rect(126, 0, 24, 44) }, { Gallery::kPosterTag, Rect(7.5, 44, 165, 236) },
                { Gallery::kTitleTag, Rect(12.5, 162, 155, 118) } },
            { Gallery::kStarRowTag, Gallery::kPosterTag, Gallery::kTitleTag, Gallery::kUnplayableOverlayTag } },
        GeometryCase { "guide programmes", Gallery::kGaleryTypeProgrammes, Rect(0, 0, 900, 300), 5,
            Rect(0, 24, 900, 276), 180,
            { { Gallery::kPosterTag, Rect(7.5, 20, 165, 236) }, { Gallery::kChannelLogoTag, Rect(46, 34.5, 88, 50) },
                { Gallery::kChannelNameTag, Rect(12.5, 20, 155, 79) },
                { Gallery::kProgrammeTitleTag, Rect(12.5, 99, 155, 78) },
                { Gallery::kOnTextTag, Rect(12.5, 177, 155, 39) }, { Gallery::kWhenTag, Rect(12.5, 216, 155, 39) } },
            { Gallery::kPosterTag, Gallery::kChannelLogoTag, Gallery::kChannelNameTag, Gallery::kProgrammeTitleTag,
                Gallery::kOnTextTag, Gallery::kWhenTag, Gallery::kUnplayableOverlayTag } },
        GeometryCase { "the on-demand rows: 1024 points over 1024 / 180", Gallery::kGaleryTypeTitledPosters,
            Rect(0, 0, 1024, 300), 1024.0f / 180, Rect(0, 24, 1024, 276), 180, {},
            { Gallery::kPosterTag, Gallery::kTitleTag, Gallery::kUnplayableOverlayTag } },
        GeometryCase { "no posters across shows one a row", Gallery::kGaleryTypeTitledPosters, Rect(0, 0, 900, 300), 0,
            Rect(0, 24, 900, 276), 900, { { Gallery::kPosterTag, Rect(367.5, 20, 165, 236) } },
            { Gallery::kPosterTag, Gallery::kTitleTag, Gallery::kUnplayableOverlayTag } },
        GeometryCase { "fewer than no posters across shows one a row", Gallery::kGaleryTypeTitledPosters,
            Rect(0, 0, 900, 300), -2, Rect(0, 24, 900, 276), 900, {},
            { Gallery::kPosterTag, Gallery::kTitleTag, Gallery::kUnplayableOverlayTag } },
        GeometryCase {
            "an unknown type: empty cells", 99, Rect(0, 0, 900, 300), 5, Rect(0, 24, 900, 276), 180, {}, {} }));

// ---- Empty rows, language, selection, lookup ---------------------------------------------------

TEST_F(GalleryTest, AnEmptyContainerShowsTheScreensTextOverTheStripUntilEntriesArrive)
{
    // The screen has no entries yet, so the reload inside make() already puts up the empty text.
    auto gallery = make(Gallery::kGaleryTypeTitledPosters);
    // The label is added to and removed from the gallery's inner view, so its superview, not a
    // hidden flag, tells whether it is showing.
    ASSERT_EQ(gallery->isEmptyLabel()->superview(), gallery->internalView().get());
    EXPECT_EQ(gallery->isEmptyLabel()->text(), "Nothing to watch here");
    EXPECT_EQ(gallery->isEmptyLabel()->frame(), Rect(0, 24, 900, 276));
    EXPECT_TRUE(gallery->emptyContainer());

    screen->entries = { asset("One", false) };
    gallery->reloadTableViewContent();
    EXPECT_EQ(gallery->isEmptyLabel()->superview(), nullptr);
    EXPECT_FALSE(gallery->emptyContainer());

    // A language change asks for the text again.
    screen->emptyText = "Rien à voir";
    // Posted while the row has an entry and the label is off the view: the text must be renewed
    // even then, or the old language would appear the next time the row runs empty.
    platform::NotificationCenter::defaultCenter().post("ApplicationLanguageChanged");
    // Lets work queued on the main loop finish before the text is read.
    qvtest::drainMainLoop();
    EXPECT_EQ(gallery->isEmptyLabel()->text(), "Rien à voir");
    screen->entries.clear();
    gallery->reloadTableViewContent();
    EXPECT_EQ(gallery->isEmptyLabel()->superview(), gallery->internalView().get());
}

// Cells are 180 wide, so x = 450 falls in the third (450 / 180 = 2.5, position 2) and x = 90 in
// the first. The gallery starts at y = 100 and its strip at 124, so y = 250 hits the posters.
TEST_F(GalleryTest, EveryTapOnAPosterIsReportedWithTheContainerAndThePosition)
{
    screen->entries = { asset("One", false), asset("Two", false), asset("Three", false) };
    auto gallery = make(Gallery::kGaleryTypeTitledPosters, Rect(0, 100, 900, 300));
    window->tap({ 450, 250 });  // the third poster
    // Goes through the strip's reselection callback, since the selection does not change; without
    // it a second tap on the same poster would go unreported.
    window->tap({ 450, 250 });  // again, already selected
    window->tap({ 90, 250 });
    EXPECT_EQ(screen->taps, (std::vector<std::pair<int32_t, int32_t>> { { 7, 2 }, { 7, 2 }, { 7, 0 } }));
    EXPECT_EQ(gallery->tableView()->contentOffset().x, 0) << "a tapped poster stays where it is";
    gallery->clearSelectionInTable();
    EXPECT_FALSE(gallery->tableView()->selectedIndexPath());
}

TEST_F(GalleryTest, AGalleryIsFoundAmongTheDirectSubviewsByItsContainer)
{
    // The lookup goes one level deep. A negative index and 0 are ordinary container numbers here,
    // neither of them a mark for "none".
    auto rows = ui::View::make(Rect(0, 0, 900, 900));
    auto first
        = Gallery::uiGaleryControlForContainerContent(-10, Gallery::kGaleryTypeTitledPosters, Rect(0, 0, 900, 300), 5);
    auto second
        = Gallery::uiGaleryControlForContainerContent(0, Gallery::kGaleryTypeTitledPosters, Rect(0, 300, 900, 300), 5);
    auto nested
        = Gallery::uiGaleryControlForContainerContent(1, Gallery::kGaleryTypeTitledPosters, Rect(0, 0, 900, 300), 5);
    // A plain view ahead of the galleries: the search has to pass over subviews of another type.
    rows->addSubview(ui::View::make(Rect(0, 0, 10, 10)));
    rows->addSubview(first);
    rows->addSubview(second);
    auto box = ui::View::make(Rect(0, 600, 900, 300));
    // Container 1 does have a gallery, but inside a box, so looking it up from the rows must find
    // nothing, just as for container 2, which has none at all.
    box->addSubview(nested);
    rows->addSubview(box);
    EXPECT_EQ(Gallery::findControlForContainerAtIndex(*rows, -10), first);
    EXPECT_EQ(Gallery::findControlForContainerAtIndex(*rows, 0), second);
    EXPECT_EQ(Gallery::findControlForContainerAtIndex(*rows, 1), nullptr);
    EXPECT_EQ(Gallery::findControlForContainerAtIndex(*rows, 2), nullptr);
}

// ---- On-demand cells ---------------------------------------------------------------------------

struct PosterCase {
    const char* name;
    // A function and not a ready entry, because the marks for unplayable and restricted go into
    // the fixture's own screen, which does not exist yet when the table is built.
    std::function<std::shared_ptr<BrowserViewModel>(Screen&)> entry;
    const char* image;  // the application's picture shown, or nothing: the entry's own poster
    std::optional<std::string> title;  // shown; nothing: hidden
    bool overlay;
};

class GalleryPosterTest : public GalleryTest, public testing::WithParamInterface<PosterCase> { };

TEST_P(GalleryPosterTest, APosterShowsItsTitleOnlyWhenItIsNotTheBackOfficesOwn)
{
    const auto& c = GetParam();
    // Runs before make(), so the marks it leaves in the screen are there for the first drawing.
    auto entry = c.entry(*screen);
    screen->entries = { entry };
    auto gallery = make(Gallery::kGaleryTypeTitledPosters);
    auto cell = gallery->getViewForEntryAtIndex(0);
    ASSERT_TRUE(cell);
    const auto& poster = image(*cell, Gallery::kPosterTag);
    if (c.image)
        EXPECT_TRUE(sameImage(poster.image(), resource(c.image))) << c.name;
    else
        EXPECT_TRUE(sameImage(poster.image(), picture({ 165, 236 }))) << c.name;
    // Compares addresses: the accessor must return the very view found by tag, not one that looks
    // the same.
    EXPECT_EQ(gallery->getPosterViewForEntryAtIndex(0).get(), &poster);
    EXPECT_EQ(shown(*cell, Gallery::kTitleTag), c.title.has_value()) << c.name;
    // A hidden title must be emptied as well, so no text of another entry stays behind in the
    // label.
    EXPECT_EQ(label(*cell, Gallery::kTitleTag).text(), c.title.value_or("")) << c.name;
    EXPECT_EQ(shown(*cell, Gallery::kUnplayableOverlayTag), c.overlay) << c.name;
    // The overlay holds its picture even while hidden; showing or hiding it is all that differs
    // between the cases.
    EXPECT_TRUE(sameImage(image(*cell, Gallery::kUnplayableOverlayTag).image(), resource("Poster_unplayable")));
}

// Two decisions are crossed here: the provider flag decides on the title, while the kind of entry,
// playability and restriction decide on the overlay. In the case of cleaned text the tab becomes a
// space and the control character \x07 is dropped, so "Rio\tLobo\x07" reads "Rio Lobo".
INSTANTIATE_TEST_SUITE_P(Table, GalleryPosterTest,
    testing::Values(PosterCase { "the back office's poster: no title", [](Screen&) { return asset("Rio Lobo", true); },
                        nullptr, std::nullopt, false },
        PosterCase { "the default poster: the title", [](Screen&) { return asset("Rio Lobo", false); },
            "Poster_default_vod", "Rio Lobo", false },
        PosterCase { "a placeholder poster counts as not the back office's",
            [](Screen&) {
                // Has a picture but not the provider flag, which separates "has a poster" from
                // "has the back office's poster": the picture is shown and the title with it.
                auto entry = asset("Rio Lobo", false);
                entry->setPosterImage(picture({ 165, 236 }));
                return entry;
            },
            nullptr, "Rio Lobo", false },
        PosterCase { "no title: the text for none", [](Screen&) { return asset(std::nullopt, false); },
            "Poster_default_vod", L("SEARCH_NO_TITLE"), false },
        PosterCase { "back-office text is cleaned", [](Screen&) { return asset("Rio\tLobo\x07", false); },
            "Poster_default_vod", "Rio Lobo", false },
        PosterCase { "an asset that cannot be played is marked",
            [](Screen& s) {
                auto entry = asset("Rio Lobo", true);
                s.unplayable.insert(entry.get());
                return entry;
            },
            nullptr, std::nullopt, true },
        PosterCase { "a restricted asset is never marked",
            [](Screen& s) {
                // Carries both marks; the restriction wins, so the overlay stays hidden although
                // the screen calls the asset unplayable.
                auto entry = asset("Rio Lobo", true);
                s.unplayable.insert(entry.get());
                s.restricted.insert(entry.get());
                return entry;
            },
            nullptr, std::nullopt, false },
        PosterCase { "a bundle plays whatever the screen says of it",
            [](Screen& s) {
                auto entry = std::make_shared<VODBundleBrowserEntryInfo>();
                entry->setTitle("Box");
                s.unplayable.insert(entry.get());
                return entry;
            },
            "Poster_default_vod", "Box", false },
        PosterCase { "a category without poster: its picture and title, never the mark",
            [](Screen& s) {
                // Marked unplayable on purpose: a category is not something to play, so the mark
                // must have no effect.
                auto entry = std::make_shared<VODCategoryBrowserEntryInfo>();
                entry->setTitle("Action");
                s.unplayable.insert(entry.get());
                return entry;
            },
            "Poster_default_subcategory", "Action", false },
        PosterCase { "a category with the back office's poster: no title",
            [](Screen&) {
                auto entry = std::make_shared<VODCategoryBrowserEntryInfo>();
                entry->setTitle("Action");
                entry->setPosterImage(picture({ 165, 236 }));
                entry->setPosterIsCollectedFromProvider(true);
                return entry;
            },
            nullptr, std::nullopt, false }));

TEST_F(GalleryTest, AnEntryThatArrivesLaterRedrawsItsCellOnlyWhileOnScreen)
{
    // Two null entries still count as two, so the row is not empty and a cell exists at position
    // 1.
    screen->entries = { nullptr, nullptr };
    auto gallery = make(Gallery::kGaleryTypeTitledPosters);
    auto cell = gallery->getViewForEntryAtIndex(1);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(image(*cell, Gallery::kPosterTag).image().isNull()) << "nothing yet: an empty cell";
    // The view model is handed straight to the gallery while the screen still answers nothing for
    // this position, so the picture that appears can come from this call alone. It is drawn into
    // the same cell view, without a reload.
    gallery->updateInfoForIndexIsSelected(asset("Rio Bravo", true), 1, false);
    EXPECT_TRUE(sameImage(image(*cell, Gallery::kPosterTag).image(), picture({ 165, 236 })));
    gallery->updateInfoForIndexIsSelected(asset("Far away", true), 40, false);  // no such cell: nothing happens
    EXPECT_FALSE(gallery->getViewForEntryAtIndex(40));
}

// ---- Stars -------------------------------------------------------------------------------------

struct StarCase {
    const char* name;
    bool defined;
    std::optional<std::string> rating;
    // Three outcomes are told apart: an empty list means the row is hidden, a name means that
    // star's picture, and a null element means the row is visible but this star has no picture.
    std::vector<const char*> stars;  // empty: the row is hidden
};

class GalleryStarTest : public GalleryTest, public testing::WithParamInterface<StarCase> { };

TEST_P(GalleryStarTest, TheRecommendationShowsAsFiveStars)
{
    const auto& c = GetParam();
    // The cell showed four stars for another film first: nothing of that may stay.
    auto before = asset("Before", true);
    // The earlier film shows four stars, so a drawing that skipped a star or the row would leave a
    // visible remainder.
    before->setIsRecommendationsDefined(true);
    before->setRecommendedRating("4");
    auto entry = asset("Rio Lobo", true);
    entry->setIsRecommendationsDefined(c.defined);
    entry->setRecommendedRating(c.rating);
    screen->entries = { before };
    auto gallery = make(Gallery::kGaleryTypeRatedPosters);
    auto cell = gallery->getViewForEntryAtIndex(0);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(shown(*cell, Gallery::kStarRowTag));
    // Redraws the same view in place, as happens when a cell passes from one entry to another.
    gallery->updateInfoForView(entry, *cell);

    // A hidden row has no stars to compare; going on would index an empty list.
    if (c.stars.empty()) {
        EXPECT_FALSE(shown(*cell, Gallery::kStarRowTag)) << c.name;
        return;
    }
    EXPECT_TRUE(shown(*cell, Gallery::kStarRowTag)) << c.name;
    for (int k = 0; k < 5; ++k) {
        const auto& star = image(*cell, Gallery::kFirstStarTag + k).image();
        if (c.stars[size_t(k)])
            EXPECT_TRUE(sameImage(star, resource(c.stars[size_t(k)]))) << c.name << ", star " << k + 1;
        else
            EXPECT_TRUE(star.isNull()) << c.name << ", star " << k + 1;
    }
}

// Whole points give full stars and the remainder decides the next one: 3.5 leaves 0.5 and shows a
// half as the fourth star, while 1.6 leaves 0.6, more than a half, and shows a second full one.
// The places after that are empty stars.
INSTANTIATE_TEST_SUITE_P(Table, GalleryStarTest,
    testing::Values(StarCase { "three and a half", true, "3.5",
                        { "Star_Full", "Star_Full", "Star_Full", "Star_Half", "Star_Empty" } },
        StarCase { "none at all", true, "0", { "Star_Empty", "Star_Empty", "Star_Empty", "Star_Empty", "Star_Empty" } },
        StarCase { "all five", true, "5", { "Star_Full", "Star_Full", "Star_Full", "Star_Full", "Star_Full" } },
        StarCase { "a half", true, "0.5", { "Star_Half", "Star_Empty", "Star_Empty", "Star_Empty", "Star_Empty" } },
        StarCase { "just over a half is a whole star", true, "1.6",
            { "Star_Full", "Star_Full", "Star_Empty", "Star_Empty", "Star_Empty" } },
        StarCase { "no recommendation: no stars", false, "3", {} },
        StarCase { "a recommendation without rating: an empty row, not the stars shown before", true, std::nullopt,
            { nullptr, nullptr, nullptr, nullptr, nullptr } }));

TEST_F(GalleryTest, ACellClearedForAnEntryNotYetThereKeepsNoStars)
{
    auto rated = asset("Before", true);
    rated->setIsRecommendationsDefined(true);
    rated->setRecommendedRating("4");
    screen->entries = { rated };
    auto gallery = make(Gallery::kGaleryTypeRatedPosters);
    auto cell = gallery->getViewForEntryAtIndex(0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(shown(*cell, Gallery::kStarRowTag));
    // The entry gives way to one not yet there and the row is reloaded, so the clearing is reached
    // through the strip and the delegate, not by a direct call as in the star cases.
    screen->entries = { nullptr };
    gallery->reloadTableViewContent();
    // Looked up again because a reload may put another view at the position.
    cell = gallery->getViewForEntryAtIndex(0);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(shown(*cell, Gallery::kStarRowTag));
    EXPECT_TRUE(image(*cell, Gallery::kPosterTag).image().isNull());
}

// ---- Guide programmes --------------------------------------------------------------------------

struct ProgrammeCase {
    const char* name;
    // The test sets the end 1800 seconds later, so a start at 20:15 gives 20:15 to 20:45, which
    // includes the clock's 20:25.
    double start;  // seconds since 1970; the clock stands at 2026-12-31 20:25 UTC
    bool channel;
    bool channelLogo;
    // Has no effect without a channel, since there is then nothing to mark.
    bool channelPlayable;
    // Applies to the programme, whereas playability is a property of its channel.
    bool restricted;
    bool overlay;
};

class GalleryProgrammeTest : public GalleryTest, public testing::WithParamInterface<ProgrammeCase> { };

TEST_P(GalleryProgrammeTest, AProgrammeShowsItsChannelTitleAndTimeAndIsMarkedOnlyOnAir)
{
    const auto& c = GetParam();
    auto programme = std::make_shared<EPGProgramBrowserEntryInfo>();
    programme->setTitle("Evening News");
    programme->setAccessInfo(std::make_shared<AccessInfo>());
    programme->setStartDate(platform::Date { c.start });
    programme->setEndDate(platform::Date { c.start + 1800 });
    if (c.channel) {
        auto channel = std::make_shared<TVChannelLineupBrowserEntryInfo>();
        channel->setTitle("One HD");
        if (c.channelLogo) channel->setPosterImage(picture({ 88, 50 }));
        programme->setChannelInfo(channel);
        // The screen compares addresses, so the mark is set on the object the programme itself
        // hands out, the one the gallery can get at.
        if (!c.channelPlayable) screen->unplayable.insert(programme->channelInfo().get());
    }
    if (c.restricted) screen->restricted.insert(programme.get());
    screen->entries = { programme };
    auto gallery = make(Gallery::kGaleryTypeProgrammes);
    auto cell = gallery->getViewForEntryAtIndex(0);
    ASSERT_TRUE(cell);

    EXPECT_TRUE(sameImage(image(*cell, Gallery::kPosterTag).image(), resource("search_epg"))) << c.name;
    EXPECT_EQ(shown(*cell, Gallery::kUnplayableOverlayTag), c.overlay) << c.name;
    // A logo needs a channel that has a picture. In the other cases the name label is visible, and
    // it stays empty when there is no channel to name.
    const bool logo = c.channel && c.channelLogo;
    EXPECT_EQ(image(*cell, Gallery::kChannelLogoTag).image().isNull(), !logo) << c.name;
    EXPECT_EQ(shown(*cell, Gallery::kChannelNameTag), !logo) << c.name;
    EXPECT_EQ(label(*cell, Gallery::kChannelNameTag).text(), c.channel && !logo ? "One HD" : "") << c.name;
    EXPECT_TRUE(shown(*cell, Gallery::kProgrammeTitleTag));
    EXPECT_EQ(label(*cell, Gallery::kProgrammeTitleTag).text(), "Evening News");
    EXPECT_EQ(label(*cell, Gallery::kOnTextTag).text(), L("SEARCH_EPG_ON_STR"));
    // The comparison above would also hold if both sides were empty, so the text is checked to
    // exist.
    EXPECT_FALSE(label(*cell, Gallery::kOnTextTag).text().empty());
    EXPECT_TRUE(shown(*cell, Gallery::kWhenTag));
}

// The clock's base value without the 600 seconds. Adding or taking away 86400, one day, keeps the
// time of day and moves the programme off the air.
constexpr double kEvening = 1798748100;  // 2026-12-31 20:15 UTC, on air at 20:25
// The overlay needs a programme that is on air, not restricted, and without a playable channel.
// The case without a channel puts no mark in the screen and still expects the overlay: a missing
// channel counts as one that cannot be played.
INSTANTIATE_TEST_SUITE_P(Table, GalleryProgrammeTest,
    testing::Values(
        ProgrammeCase { "on air, channel cannot be played: marked", kEvening, true, true, false, false, true },
        ProgrammeCase { "on air, playable channel", kEvening, true, true, true, false, false },
        ProgrammeCase { "on air but restricted", kEvening, true, true, false, true, false },
        ProgrammeCase {
            "ended yesterday on a channel that cannot be played", kEvening - 86400, true, true, false, false, false },
        ProgrammeCase { "tomorrow", kEvening + 86400, true, true, false, false, false },
        ProgrammeCase {
            "no channel: cannot be played, the name line stays empty", kEvening, false, false, false, false, true },
        ProgrammeCase { "a channel without logo shows its name", kEvening, true, false, true, false, false }));

TEST_F(GalleryTest, AProgrammeSaysOnWhichDayAndAtWhatTimeItStarts)
{
    // Has a start but no title, while the second entry has a title but no start, so each shows how
    // one missing value is drawn: a substitute text for the title, an empty line for the time.
    auto programme = std::make_shared<EPGProgramBrowserEntryInfo>();
    programme->setStartDate(platform::Date { kEvening });
    auto undated = std::make_shared<EPGProgramBrowserEntryInfo>();
    undated->setTitle("Whenever");
    screen->entries = { programme, undated };
    auto gallery = make(Gallery::kGaleryTypeProgrammes);
    auto cell = gallery->getViewForEntryAtIndex(0);
    ASSERT_TRUE(cell);
    const std::string when = label(*cell, Gallery::kWhenTag).text();
    // Searched as a part of the text because the short en_US time goes on after the minutes with
    // the half of the day: 20:15 is 8:15 PM.
    EXPECT_NE(when.find("Dec 31 " + L("SEARCH_EPG_AT_STR") + " 8:15"), std::string::npos) << when;
    EXPECT_EQ(label(*cell, Gallery::kProgrammeTitleTag).text(), L("SEARCH_NO_TITLE"));
    auto second = gallery->getViewForEntryAtIndex(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(label(*second, Gallery::kWhenTag).text(), "");

    // A cell cleared for an entry not yet there shows none of the programme it showed.
    screen->entries = { nullptr };
    gallery->reloadTableViewContent();
    cell = gallery->getViewForEntryAtIndex(0);
    // The four texts are hidden, while the logo view is checked for having lost its picture, so a
    // channel's logo cannot linger in a cell that waits for its entry.
    for (int64_t tag :
        { Gallery::kChannelNameTag, Gallery::kProgrammeTitleTag, Gallery::kOnTextTag, Gallery::kWhenTag })
        EXPECT_FALSE(shown(*cell, tag)) << tag;
    EXPECT_TRUE(image(*cell, Gallery::kChannelLogoTag).image().isNull());
}

}  // namespace
