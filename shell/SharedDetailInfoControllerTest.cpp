/*
 * Drives the detail panel through its public calls and through posted notifications, then reads
 * the texts and visibility of its labels back. Small builders make a film and a guide programme
 * whose fields lead to different drawing rules, and a snapshot struct carries the panel's state
 * into the comparisons. Same-thread updates and the playback and parental notifications show at
 * once, while a language change or an update from another thread needs the main loop drained
 * first. The last test checks screenText() by itself, without a panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "browsing/viewmodels/TVChannelDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "shell/FakeAppDelegateTestSupport.h"
#include "shell/ScreenText.h"
#include "shell/SharedDetailInfoController.h"
#include "testing/MainLoopPump.h"
#include "ui/Label.h"
#include "ui/TextView.h"

namespace {

// Takes the expected text from the English string table, so rewording an entry there does not
// break the comparisons made through this function.
std::string L(const char* key)
{
    return platform::StringTable::shared().localizedString(key, "en");
}

// 2026-12-31 20:15 UTC.
constexpr platform::Date kEvening { 1798748100 };

// 5430 seconds is 1 hour, 30 minutes and 30 seconds, so a test can see the seconds being dropped.
// The sex flag goes with the rating type "MPAA", for which the panel writes no letters: the rating
// must stay "PG-13".
std::shared_ptr<VODAssetDetailEntryInfo> film()
{
    auto asset = std::make_shared<VODAssetDetailEntryInfo>();
    asset->setTitle("The Long Night");
    asset->setDuration(5430);
    asset->setPrice("3.99");
    asset->setYear("1999");
    asset->setRating("PG-13");
    asset->setRatingType("MPAA");
    asset->setSexRating(true);
    asset->setDetailInfo("A lighthouse keeper waits for the storm.");
    asset->setDirectedBy("Ann Director");
    asset->setCast("Bo Actor, Cy Actor");
    asset->setAccessInfo(std::make_shared<AccessInfo>());
    return asset;
}

// Language, violence and suggestive dialog under the rating type "TV" give the letters LVD after
// the rating. The director's text must not turn up, because a programme's description carries the
// cast line alone.
std::shared_ptr<EPGProgramDetailEntryInfo> programme()
{
    auto show = std::make_shared<EPGProgramDetailEntryInfo>();
    show->setTitle("Evening News");
    show->setStartDate(kEvening);
    show->setRating("TV-14");
    show->setRatingType("TV");
    show->setLanguageRating(true);
    show->setViolenceRating(true);
    show->setSuggestiveDialogRating(true);
    show->setDetailInfo("The day in review.");
    show->setDirectedBy("Never shown");
    show->setCast("Dee Anchor");
    return show;
}

// Filled by position, both in textsOf() and in the expected values: seven texts, then four
// visibility flags. Swapping two fields of one type would still compile and compare the wrong
// labels.
struct PanelTexts {
    std::string title, start, duration, price, year, rating, description;
    bool startShown, durationShown, priceShown, yearShown;
};

PanelTexts textsOf(const SharedDetailInfoController& panel)
{
    return { panel.contentTitle()->text(), panel.startDate()->text(), panel.duration()->text(), panel.price()->text(),
        panel.releaseYear()->text(), panel.raiting()->text(), panel.detailInfo()->text(),
        !panel.startDate()->isHidden(), !panel.duration()->isHidden(), !panel.price()->isHidden(),
        !panel.releaseYear()->isHidden() };
}

// app is declared before panel because members are initialised in that order and the panel is made
// from it. It also keeps the delegate alive, since the panel holds it weakly.
class SharedDetailInfoControllerTest : public ::testing::Test {
protected:
    // Without a fixed locale and zone the start text would follow the machine. Berlin in winter is
    // an hour ahead, so 20:15 UTC reads 9:15 PM GMT+1.
    void SetUp() override { panel->setDateLocale("en_US", "Europe/Berlin"); }

    std::shared_ptr<qvtest::FakeAppDelegate> app = std::make_shared<qvtest::FakeAppDelegate>();
    std::shared_ptr<SharedDetailInfoController> panel = SharedDetailInfoController::sharedDetailInfoController(app);
};

}  // namespace

// One panel takes all the items in turn, so a label hidden or shown for one item has to be set
// right again for the next.
TEST_F(SharedDetailInfoControllerTest, TextsOfEachKindOfItem)
{
    // With 59 seconds the duration text is empty and the label keeps just its prefix. Description,
    // director and cast are unset, and the no-data text replaces each of them whole, without
    // "Director: " or "Cast: " before it.
    auto sparse = std::make_shared<VODAssetDetailEntryInfo>();
    sparse->setTitle("Untitled Short");
    sparse->setDuration(59);
    auto channel = std::make_shared<TVChannelDetailEntryInfo>();
    channel->setTitle("Channel One");
    // With "CHANNEL_TV" and no flag set, the rating still ends in the space that would precede the
    // letters.
    channel->setRating("TV-G");
    channel->setRatingType("CHANNEL_TV");

    const std::string noData = L("NO_DATA_AVAILABLE");
    // The start text has a narrow no-break space (U+202F) before PM, as ICU writes it for en_US;
    // an ordinary space would fail the comparison.
    struct Case {
        const char* name;
        std::shared_ptr<BrowserViewModel> item;
        PanelTexts expected;
    } cases[] = {
        { "programme of the guide: start, TV flags, no director line", programme(),
            { "Evening News", "Thu, 12/31, 9:15\u202fPM GMT+1", "", "", "", "Rating: TV-14 LVD",
                "The day in review.\n\rCast: Dee Anchor", true, false, false, false } },
        { "on-demand asset: seconds dropped, no flags for another rating type", film(),
            { "The Long Night", "", "Duration: 1 hr, 30 min", "3.99", "Year: 1999", "Rating: PG-13",
                "A lighthouse keeper waits for the storm.\n\rDirector: Ann Director\nCast: Bo Actor, Cy Actor", false,
                true, true, true } },
        { "asset with its fields missing", sparse,
            { "Untitled Short", "", "Duration: ", "", "", "", noData + "\n\r" + noData + noData, false, true, true,
                true } },
        { "channel without a programme", channel,
            { "Channel One", "", "", "", "", "Rating: TV-G ", "", false, false, false, false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel->updateDetailInfo(c.item);
        PanelTexts got = textsOf(*panel);
        EXPECT_EQ(got.title, c.expected.title);
        EXPECT_EQ(got.start, c.expected.start);
        EXPECT_EQ(got.duration, c.expected.duration);
        EXPECT_EQ(got.price, c.expected.price);
        EXPECT_EQ(got.year, c.expected.year);
        EXPECT_EQ(got.rating, c.expected.rating);
        EXPECT_EQ(got.description, c.expected.description);
        EXPECT_EQ(got.startShown, c.expected.startShown);
        EXPECT_EQ(got.durationShown, c.expected.durationShown);
        EXPECT_EQ(got.priceShown, c.expected.priceShown);
        EXPECT_EQ(got.yearShown, c.expected.yearShown);
        EXPECT_FALSE(panel->raiting()->isHidden());
    }

    // Nothing to show: every text empty, the labels keep their visibility.
    panel->updateDetailInfo(nullptr);
    // The channel was shown last, so the start and duration labels are still hidden from it. After
    // a film the duration label would stay visible.
    PanelTexts none = textsOf(*panel);
    for (const auto& text :
        { none.title, none.start, none.duration, none.price, none.year, none.rating, none.description })
        EXPECT_EQ(text, "");
    EXPECT_FALSE(none.startShown);
    EXPECT_FALSE(none.durationShown);
    EXPECT_EQ(panel->accessInfoOfDetailInfoShown(), nullptr);
}

// Hours are not split into days: 90000 seconds is 25 hours. 5430 and 5400 give the same text
// because the odd 30 seconds are dropped.
TEST(SharedDetailInfoControllerDuration, HoursAndMinutes)
{
    const struct {
        double seconds;
        std::string text;
    } cases[] = {
        { 5400, "1 hr, 30 min" },
        { 5430, "1 hr, 30 min" },
        { 3600, L("ONE_HOUR_AS_STRING") },
        { 7200, "2 hours" },
        { 90000, "25 hours" },
        { 1800, "30 min" },
        { 59, "" },
        { 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SharedDetailInfoController::durationText(c.seconds), c.text) << c.seconds << " s";
}

TEST_F(SharedDetailInfoControllerTest, ARestrictedItemShowsTheMaskUntilTheDeviceIsUnlocked)
{
    bool locked = true;
    // The answer reads locked by reference, so the test can unlock the device between two redraws
    // of the same item. The panel has to ask again on the redraw, or the mask would stay.
    app->restricted = [&](const std::shared_ptr<BrowserViewModel>&) { return locked; };
    auto item = film();
    panel->updateDetailInfo(item);

    const std::string mask = L("PARENTAL_RESTRICTION_TXT");
    EXPECT_EQ(panel->contentTitle()->text(), mask);
    EXPECT_EQ(panel->detailInfo()->text().find("lighthouse"), std::string::npos) << panel->detailInfo()->text();
    EXPECT_EQ(panel->detailInfo()->text().find("Ann Director"), std::string::npos);
    EXPECT_NE(panel->detailInfo()->text().find(mask), std::string::npos);
    // The stored item is the real one, untouched.
    EXPECT_EQ(panel->detailInfoToShow(), item);
    EXPECT_EQ(item->title(), "The Long Night");
    EXPECT_EQ(item->detailInfo(), "A lighthouse keeper waits for the storm.");
    // The access info belongs to the stored item even while the masked copy is on screen.
    EXPECT_EQ(panel->accessInfoOfDetailInfoShown(), item->accessInfo());

    locked = false;
    platform::NotificationCenter::defaultCenter().post(kParentalStatusForDeviceChangedNotification);
    EXPECT_EQ(panel->contentTitle()->text(), "The Long Night");
    EXPECT_NE(panel->detailInfo()->text().find("Director: Ann Director"), std::string::npos);
}

TEST_F(SharedDetailInfoControllerTest, FollowsPlaybackStartsLanguageChangesAndOtherThreads)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // Puts the item under its key in the notification's dictionary. For nullptr the key is left
    // out, and the panel must take its absence as nothing to show.
    auto start = [&](const std::shared_ptr<BrowserViewModel>& detail) {
        platform::Value::Dictionary info;
        if (detail)
            info[std::string(kStartPlaybackNotification_DescriptionConntent)]
                = platform::Value(platform::ObjectRef(detail));
        center.post(std::string(kStartPlaybackNotification), nullptr, platform::Value(info));
    };
    auto item = film();
    start(item);
    EXPECT_EQ(panel->detailInfoToShow(), item);
    EXPECT_EQ(panel->contentTitle()->text(), "The Long Night");
    start(nullptr);
    EXPECT_EQ(panel->detailInfoToShow(), nullptr);
    EXPECT_EQ(panel->contentTitle()->text(), "");
    EXPECT_FALSE(panel->duration()->isHidden()) << "the labels keep their visibility";

    // A language change redraws the item from its current fields, on the main thread.
    start(item);
    item->setTitle("The Longer Night");
    center.post("ApplicationLanguageChanged");
    // The redraw waits in the main loop, so the new title is not to be expected before the loop
    // has run.
    qvtest::drainMainLoop();
    EXPECT_EQ(panel->contentTitle()->text(), "The Longer Night");

    // From another thread the item reaches the panel through the main thread.
    auto show = programme();
    // join() blocks the main thread, so an update that waited for that thread would hang here. The
    // old item must still be in place until the loop runs.
    std::thread([&] { panel->updateDetailInfo(show); }).join();
    EXPECT_EQ(panel->detailInfoToShow(), item);
    qvtest::drainMainLoop();
    EXPECT_EQ(panel->detailInfoToShow(), show);
    EXPECT_EQ(panel->contentTitle()->text(), "Evening News");
}

TEST_F(SharedDetailInfoControllerTest, BackOfficeTextsAreCleanedAndTheViewMovesBetweenScreens)
{
    auto item = film();
    // U+202E, the escape character and U+0085 are dropped, the printable "[31m" stays, and the
    // line separator U+2028 becomes a space.
    item->setTitle("Bad\u202E\x1b[31m\u0085Title\u2028Two");
    item->setDirectedBy(std::string(300, 'd'));
    panel->updateDetailInfo(item);
    EXPECT_EQ(panel->contentTitle()->text(), "Bad[31mTitle Two");
    // The newline right after 256 letters shows that the name is cut by itself, before the cast
    // line is joined on.
    EXPECT_NE(panel->detailInfo()->text().find("Director: " + std::string(256, 'd') + "\n"), std::string::npos);

    auto screen = ui::View::make(ui::Rect(0, 0, 800, 600));
    screen->addSubview(panel->removeFromSupperViewAndGetView());
    panel->changeFrame(ui::Rect(480, 0, 320, 300));
    EXPECT_EQ(panel->view()->superview(), screen.get());
    EXPECT_EQ(panel->view()->frame(), ui::Rect(480, 0, 320, 300));
    auto view = panel->removeFromSupperViewAndGetView();
    EXPECT_EQ(view, panel->view());
    EXPECT_EQ(view->superview(), nullptr);
}

TEST(ScreenText, DropsControlsAndDirectionOverridesAndCuts)
{
    // The explicit length 12 keeps the text beyond the NUL, and the literal is split after \x07
    // because the "de" of "del" would be read as more hex digits. Each invalid byte becomes its
    // own U+FFFD, so the unfinished sequence e2 82 gives two.
    const struct {
        std::string in, out;
    } cases[] = {
        { "plain text", "plain text" },
        { "a\tb\nc\rd\u2028e\u2029f", "a b c d e f" },
        { std::string("nul\0bel\x07"
                      "del\x7f",
              12)
                + "c1\u0080\u009f",
            "nulbeldelc1" },
        { "\u202Aemb\u202B\u202C\u202Dover\u202E\u2066iso\u2067\u2068\u2069", "emboveriso" },
        { "caf\u00e9 \u65e5\u672c \U0001F600", "caf\u00e9 \u65e5\u672c \U0001F600" },
        { "bad\xff\xc0\xafutf\xe2\x82", "bad\uFFFD\uFFFD\uFFFDutf\uFFFD\uFFFD" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(screenText(c.in), c.out) << c.in;

    // Cut by code points, never inside one.
    std::string many;
    // This letter takes two bytes in UTF-8, so the 256 code points kept are 512 bytes.
    for (int i = 0; i < 300; ++i)
        many += "\u00e9";
    std::string cut = screenText(many);
    EXPECT_EQ(cut.size(), 2u * 256);
    EXPECT_EQ(screenText(std::string(256, 'x')).size(), 256u);
    // Of 302 characters the two controls go first, and 256 of the 300 letters remain.
    EXPECT_EQ(screenText("\x01\x02" + std::string(300, 'y')), std::string(256, 'y')) << "dropped ones do not count";
}
