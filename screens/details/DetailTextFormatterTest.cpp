/*
 * Checks the exact strings of DetailTextFormatter against tables of cases, with the language set
 * to English through a private defaults store. The fixture points the shared settings manager at
 * that store before each test and resets it afterwards. The tests fill real view models through
 * their setters, so the formatter's protocol casts are exercised too. Absent and empty values are
 * separate cases because the screens treat them differently.
 */
#include "screens/details/DetailTextFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "platform/UserDefaults.h"
#include "shell/UserSettingsManager.h"
#include "testing/TempFolder.h"

// Kept as a literal of its own: a hex escape takes in as many hex digits as follow, so writing
// "AM" directly after \xAF would swallow the "A". Adjacent literals are joined after the escapes
// are read.
#define NNBSP "\xE2\x80\xAF"  // ICU puts a narrow no-break space before AM/PM

namespace {

// The texts of the English table, whatever the device language of the machine running the tests.
class DetailTextFormatterTest : public testing::Test {
protected:
    void SetUp() override
    {
        UserSettingsManager::Environment environment;
        environment.userDefaults = &defaults_;
        // The manager is given the address of the fixture's own store, so the reset in TearDown()
        // has to come before defaults_ is destroyed with the fixture.
        UserSettingsManager::resetSharedManagerForTesting(environment);
        defaults_.setString("applicationLanguage_preference", "en");
    }
    void TearDown() override { UserSettingsManager::resetSharedManagerForTesting(); }

    // Must stay declared before defaults_, whose initialiser uses the folder's path; destruction
    // runs the other way round, so the store goes before its folder.
    qvtest::TempFolder folder_ { "qvdetailtexts" };
    platform::UserDefaults defaults_ { folder_.path() / "defaults.plist" };
};

// Flags default to off, so a case names just those it sets, as in { .sex = true, .violence = true
// }.
struct Flags {
    bool sex = false, language = false, violence = false, dialog = false, fantasy = false;
};

// One row of input and expected result; a nullopt line means that no rating line may come back,
// which is not the same as an empty one.
struct RatingCase {
    std::optional<std::string> rating;
    std::optional<std::string> type;
    Flags flags;
    bool labelled;
    std::optional<std::string> line;
};

TEST_F(DetailTextFormatterTest, RatingLines)
{
    // Setting all the flags on the rows with another type, or none, proves that the type and not
    // the flags decides whether letters appear.
    const Flags all { true, true, true, true, true };
    const RatingCase cases[] = {
        { std::nullopt, "TV", all, false, std::nullopt }, { std::nullopt, "TV", all, true, std::nullopt },
        { "TV-14", "TV", {}, false, "TV-14 " },  // a TV rating without flags keeps its blank
        { "TV-14", "TV", all, true, "Rating: TV-14 SLVDFV" },
        { "TV-MA", "CHANNEL_TV", { .sex = true, .violence = true }, false, "TV-MA SV" },
        { "TV-PG", "TV", { .dialog = true, .fantasy = true }, true, "Rating: TV-PG DFV" },
        { "PG-13", "MPAA", all, false, "PG-13" },  // other kinds show the rating alone
        { "PG-13", std::nullopt, all, true, "Rating: PG-13" },
        { "PG\t13", "tv", all, false, "PG 13" },  // the type is matched exactly; the text is cleaned
    };
    for (const auto& c : cases) {
        // A fresh asset for each row, so that no flag or rating carries over from the row before.
        VODAssetDetailEntryInfo asset;
        asset.setRating(c.rating);
        asset.setRatingType(c.type);
        asset.setSexRating(c.flags.sex);
        asset.setLanguageRating(c.flags.language);
        asset.setViolenceRating(c.flags.violence);
        asset.setSuggestiveDialogRating(c.flags.dialog);
        asset.setFantasyViolenceRating(c.flags.fantasy);
        EXPECT_EQ(DetailTextFormatter::ratingLine(asset, c.labelled), c.line)
            << c.rating.value_or("(none)") << " " << c.type.value_or("(none)");
    }
}

TEST_F(DetailTextFormatterTest, Durations)
{
    // The rows sit on both sides of each limit: 59.9 and 60 around the minimum, 3599 and 3600
    // around the full hour. The last rows are values that are negative, not finite or too large,
    // which must give the empty text before any conversion to an integer.
    const std::pair<double, const char*> cases[] = {
        { 0, "" },
        { 59, "" },  // under a minute
        { 59.9, "" },
        { 60, "1 min" },
        { 3599, "59 min" },
        { 3600, "1 hour" },
        { 3659, "1 hour" },  // seconds are dropped
        { 5400, "1 hr, 30 min" },
        { 5430, "1 hr, 30 min" },
        { 7200, "2 hours" },
        { 10800, "3 hours" },
        { 86460, "24 hr, 1 min" },
        { -5400, "" },
        { std::nan(""), "" },
        { std::numeric_limits<double>::infinity(), "" },
        { 1e300, "" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(DetailTextFormatter::durationText(seconds), text) << seconds << " s";
}

TEST_F(DetailTextFormatterTest, StartTextsFollowTheLocaleAndTheTimeZone)
{
    // One date in winter and one in summer, so that daylight saving shows: New York is 5 hours
    // behind UTC for the first (13:05 becomes 8:05 EST) and 4 for the second (13:46 becomes 9:46
    // EDT). Berlin is 1 and then 2 hours ahead.
    const platform::Date winter { 1'767'272'700.0 };  // Thursday 2026-01-01 13:05 UTC
    const platform::Date summer { 1'782'999'960.0 };  // Thursday 2026-07-02 13:46 UTC
    struct Case {
        const char* locale;
        const char* timeZone;
        const char* winter;
        const char* summer;
    };
    const Case cases[] = {
        { "en_US", "UTC", "Thu, 1/1, 1:05" NNBSP "PM UTC", "Thu, 7/2, 1:46" NNBSP "PM UTC" },
        { "en_US", "America/New_York", "Thu, 1/1, 8:05" NNBSP "AM EST", "Thu, 7/2, 9:46" NNBSP "AM EDT" },
        { "de_DE", "Europe/Berlin", "Do., 1.1., 14:05 MEZ", "Do., 2.7., 15:46 MESZ" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetailTextFormatter::startText(winter, c.locale, c.timeZone), c.winter)
            << c.locale << " " << c.timeZone;
        EXPECT_EQ(DetailTextFormatter::startText(summer, c.locale, c.timeZone), c.summer)
            << c.locale << " " << c.timeZone;
    }
}

struct Credits {
    std::optional<std::string> detail, director, cast;
};

TEST_F(DetailTextFormatterTest, DescriptionsOfEachScreen)
{
    using enum DetailTextScreen;
    const Credits full { "A heist.", "Ann Lee", "Bo, Cy" };
    const Credits none {};
    // Unlike `none`, the director and the cast are present but empty, which separates the screens
    // that test for presence from the one that also tests for content.
    const Credits blank { std::nullopt, "", "" };
    struct Case {
        DetailTextScreen screen;
        Credits credits;
        std::string text;
    };
    // In the "Line one" row the line break inside the value turns into a blank, so the breaks left
    // in the result are those the formatter adds itself.
    const Case cases[] = {
        { AssetPopover, full, "A heist.\n\rDirector: Ann Lee\nCast: Bo, Cy\n" },
        { AssetPopover, none, "" },
        { AssetPopover, blank, "Director: \nCast: \n" },  // present, even empty
        { AssetPopover, { "Line one\nline two", std::nullopt, std::nullopt }, "Line one line two\n\r" },
        { ProgrammePopover, full, "A heist.\n\rDirector: Ann Lee\nCast: Bo, Cy" },
        { ProgrammePopover, none, "No information available\n\rNo information available" },
        { ProgrammePopover, blank, "No information available\n\rDirector: \nCast: " },
        { RecordedAsset, full, "Director: Ann Lee\nCast: Bo, Cy" },
        { RecordedAsset, none, "No information available" },
        { RecordedAsset, blank, "No information available" },
    };
    for (const auto& c : cases) {
        std::shared_ptr<BrowserViewModel> item;
        // The programme screen gets a programme and the other two an on-demand asset. Both are
        // held as the base type, so descriptionText() has to find the protocols by itself.
        if (c.screen == ProgrammePopover) {
            auto programme = std::make_shared<EPGProgramDetailEntryInfo>();
            programme->setDetailInfo(c.credits.detail);
            programme->setDirectedBy(c.credits.director);
            programme->setCast(c.credits.cast);
            item = programme;
        } else {
            auto asset = std::make_shared<VODAssetDetailEntryInfo>();
            asset->setDetailInfo(c.credits.detail);
            asset->setDirectedBy(c.credits.director);
            asset->setCast(c.credits.cast);
            item = asset;
        }
        EXPECT_EQ(DetailTextFormatter::descriptionText(*item, c.screen), c.text)
            << int(c.screen) << " " << c.credits.detail.value_or("-") << "/" << c.credits.director.value_or("-");
    }
}

TEST_F(DetailTextFormatterTest, TitlesAndTheirPlaceholders)
{
    using enum DetailTextScreen;
    VODAssetDetailEntryInfo untitled;
    // Comparing an optional with a text fails on nullopt, so this expects a present, empty title,
    // and the next line expects none.
    EXPECT_EQ(DetailTextFormatter::titleText(untitled, AssetPopover), "");
    EXPECT_EQ(DetailTextFormatter::titleText(untitled, ProgrammePopover), std::nullopt);
    EXPECT_EQ(DetailTextFormatter::titleText(untitled, RecordedAsset), "Untitled");
    // An empty title must give the same placeholder as a missing one on this screen.
    untitled.setTitle("");
    EXPECT_EQ(DetailTextFormatter::titleText(untitled, RecordedAsset), "Untitled");

    VODAssetDetailEntryInfo titled;
    // The escape character is dropped without leaving a blank, whereas the tab in the rating test
    // turns into one.
    titled.setTitle("News\x1b at nine");
    for (auto screen : { AssetPopover, ProgrammePopover, RecordedAsset })
        EXPECT_EQ(DetailTextFormatter::titleText(titled, screen), "News at nine");
}

}  // namespace
