/*
 * Checks the client helpers for time windows, date components, random numbers, number texts,
 * network interfaces and language changes. Tables of named cases drive the window and parsing
 * tests, and the name is printed when a case fails. TZ and QV_WIFI_INTERFACE belong to the whole
 * process, so the tests that set them clear up before they end. The language test queues work from
 * a worker thread and then runs the main loop itself to see the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "client/util/QNLocalization.h"
#include "client/util/QVNumberFormatter.h"
#include "client/util/QVUtils.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "testing/MainLoopPump.h"

namespace {

struct WindowCase {
    const char* name;
    double s1, e1, s2, e2;
    bool intersect;
};

class TimeWindowTest : public testing::TestWithParam<WindowCase> { };

TEST_P(TimeWindowTest, BoundsAreInclusive)
{
    const auto& c = GetParam();
    EXPECT_EQ(QVUtils::isTimeWindowsWithStartTime(c.s1, c.e1, c.s2, c.e2), c.intersect) << c.name;
    // The date variant must agree with the plain number variant on the same bounds.
    EXPECT_EQ(QVUtils::isTimeWindowsWithStartDate({ c.s1 }, { c.e1 }, { c.s2 }, { c.e2 }), c.intersect) << c.name;
}

// 10 to 20 and 20 to 30 share only the point 20 and still intersect; starting the second at 21
// leaves a gap.
INSTANTIATE_TEST_SUITE_P(Table, TimeWindowTest,
    testing::Values(WindowCase { "shared end point", 10, 20, 20, 30, true },
        WindowCase { "apart", 10, 20, 21, 30, false }, WindowCase { "second inside first", 10, 40, 20, 30, true },
        WindowCase { "first inside second", 20, 30, 10, 40, true }, WindowCase { "overlap", 10, 25, 20, 30, true }));

TEST(TimeWindowTest, SingleTimeAndDate)
{
    EXPECT_TRUE(QVUtils::isTime(10, 10, 20));
    EXPECT_TRUE(QVUtils::isTime(20, 10, 20));
    EXPECT_FALSE(QVUtils::isTime(20.5, 10, 20));
    EXPECT_TRUE(QVUtils::isDate({ 15 }, { 10 }, { 20 }));
    EXPECT_FALSE(QVUtils::isDate({ 9 }, { 10 }, { 20 }));
}

// The zone is 14 hours ahead of UTC in 2023, so a conversion in local time would give 15 November,
// 12:13:20 for the second value instead of 14 November, 22:13:20.
TEST(DateComponentsTest, AreInUTCWhateverTheTimeZone)
{
    const char* old = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("TZ", "Pacific/Kiritimati", 1);
    tzset();
    EXPECT_EQ(QVUtils::dateComponentsFromTimeInterval(0), (QVUtils::DateComponents { 1, 1970, 1, 1, 0, 0, 0 }));
    // The fraction is dropped, not rounded: .9 still gives second 20.
    EXPECT_EQ(QVUtils::dateComponentsFromTimeInterval(1700000000.9),
        (QVUtils::DateComponents { 1, 2023, 11, 14, 22, 13, 20 }));
    // A variable that was not set has to be removed, since an empty TZ is a setting of its own.
    // The tzset after it makes the C library read the restored value.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(RandomNumberTest, SmallMaximumsAnswerZeroAndValuesAreUnsignedAndInRange)
{
    EXPECT_EQ(QVUtils::randomNumberAsStringWithMax(0), "0");
    // The maximum itself is excluded, so 1 leaves only 0.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(QVUtils::randomNumberAsStringWithMax(1), "0");
    for (int i = 0; i < 200; ++i) {
        auto text = QVUtils::randomNumberAsStringWithMax(10);
        // Stops the test here on a wrong length, so that text[0] below is a real digit position.
        ASSERT_EQ(text.size(), 1u);
        EXPECT_TRUE(text[0] >= '0' && text[0] <= '9');
        // About half of this range lies above INT32_MAX; a value passed through a signed 32-bit
        // type would show a minus sign within 200 draws.
        auto big = QVUtils::randomNumberAsStringWithMax(4294967295u);
        EXPECT_NE(big[0], '-');
        EXPECT_LT(std::stoull(big), 4294967295ull);
    }
}

struct ParseCase {
    const char* name;
    const char* text;
    int style;
    // Empty when the text or the style must be refused, which differs from a parsed 0.
    std::optional<double> expected;
};

class NumberParseTest : public testing::TestWithParam<ParseCase> { };

TEST_P(NumberParseTest, ReadsWireNumbersInTheCLocale)
{
    const auto& c = GetParam();
    EXPECT_EQ(QVNumberFormatter::numberWithString(c.text, c.style), c.expected) << c.name;
}

// The whole text has to be a number, apart from blanks around it: "12abc" gives nothing rather
// than 12. Style 3 reads a percentage, so "50%" is 0.5.
INSTANTIATE_TEST_SUITE_P(Table, NumberParseTest,
    testing::Values(ParseCase { "plain", "5400", 1, 5400 }, ParseCase { "fraction", "1.5", 1, 1.5 },
        ParseCase { "blanks around", " 42\n", 1, 42 }, ParseCase { "negative", "-3", 1, -3 },
        ParseCase { "exponent", "1e3", 1, 1000 }, ParseCase { "decimal comma", "54,5", 1, std::nullopt },
        ParseCase { "garbage", "abc", 1, std::nullopt }, ParseCase { "trailing garbage", "12abc", 1, std::nullopt },
        ParseCase { "infinity", "inf", 1, std::nullopt }, ParseCase { "empty", "", 1, std::nullopt },
        ParseCase { "style 0", "42", 0, std::nullopt }, ParseCase { "style 6", "42", 6, std::nullopt },
        ParseCase { "percent", "50%", 3, 0.5 }, ParseCase { "percent garbage", "abc", 3, std::nullopt }));

TEST(NumberFormatTest, SharedFormattersPerStyle)
{
    EXPECT_EQ(QVNumberFormatter::stringWithNumberStyle(42, QVNumberFormatter::Decimal), "42");
    EXPECT_EQ(QVNumberFormatter::stringWithNumberStyle(0.5, QVNumberFormatter::Percent), "50%");
    EXPECT_EQ(QVNumberFormatter::stringWithNumberStyle(42, QVNumberFormatter::SpellOut), "forty-two");
    EXPECT_FALSE(QVNumberFormatter::stringWithNumberStyle(42, 0));
    // Four threads format with the same style at once. The numbers stay below 1000, so no grouping
    // separator can make the text differ from std::to_string.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i)
                EXPECT_EQ(QVNumberFormatter::stringWithNumberStyle(i, QVNumberFormatter::Decimal), std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
}

TEST(NumberFormatTest, LeadingNumbersAndSaturation)
{
    EXPECT_EQ(QVNumberFormatter::leadingIntegerOfString("  12abc"), 12);
    // The fraction is cut off towards zero; rounding down would give -8.
    EXPECT_EQ(QVNumberFormatter::leadingIntegerOfString("-7.9"), -7);
    EXPECT_EQ(QVNumberFormatter::leadingIntegerOfString("x1"), 0);
    EXPECT_EQ(QVNumberFormatter::leadingIntegerOfString("99999999999999999999"), INT64_MAX);
    EXPECT_EQ(QVNumberFormatter::leadingDoubleOfString("2.5h"), 2.5);
    EXPECT_EQ(QVNumberFormatter::leadingDoubleOfString("h2"), 0);
    // 2 to the power of 40 does not fit 32 bits and is held at the maximum instead of wrapping to
    // 0.
    EXPECT_EQ(QVNumberFormatter::saturatedInt32(int64_t(1) << 40), INT32_MAX);
    EXPECT_EQ(QVNumberFormatter::saturatedInt64(-1e300), INT64_MIN);
}

TEST(LocalAddressTest, LoopbackIsNeverAnAddressAndWiFiIsOnlyTheNamedOrAWirelessInterface)
{
    EXPECT_FALSE(QVUtils::localAddressForInterface("lo"));
    EXPECT_FALSE(QVUtils::localAddressForInterface("no-such-interface"));
    setenv("QV_WIFI_INTERFACE", "no-such-interface", 1);
    EXPECT_EQ(QVUtils::wiFiInterfaceName(), "no-such-interface");
    EXPECT_FALSE(QVUtils::localWiFiIPAddress());
    // Naming the loopback interface explicitly does not make its address acceptable.
    setenv("QV_WIFI_INTERFACE", "lo", 1);
    EXPECT_FALSE(QVUtils::localWiFiIPAddress());
    unsetenv("QV_WIFI_INTERFACE");
    // Without the variable the answer depends on the machine: no name is fine, but a name must
    // belong to an interface that the kernel lists as wireless.
    if (auto name = QVUtils::wiFiInterfaceName()) {
        EXPECT_TRUE(std::filesystem::exists("/sys/class/net/" + *name + "/wireless")) << *name;
    }
}

class Screen : public QNLocalization {
public:
    std::atomic<int> localized { 0 };
    std::atomic<bool> onMain { false };
    void localizeResources() override
    {
        // Set before the count goes up, so whoever sees localized at 1 also sees the final onMain.
        onMain = platform::isMainThread();
        ++localized;
    }
};

TEST(LanguageChangeTest, RunsOnTheMainThreadAndSkipsObjectsThatHaveGone)
{
    auto screen = std::make_shared<Screen>();
    auto gone = std::make_shared<Screen>();
    std::weak_ptr<Screen> weakGone = gone;
    std::thread worker([&] {
        platform::Notification note;
        note.name = "ApplicationLanguageChanged";
        QNLocalization::applicationLanguageChanged(screen, note);
        QNLocalization::applicationLanguageChanged(gone, note);
    });
    // Both calls are made while both objects are alive; gone is released only afterwards, before
    // the main loop is run.
    worker.join();
    gone.reset();
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return screen->localized == 1; }));
    // Gives work still queued for the released object its turn, so that the check on weakGone also
    // covers a queued call that kept it alive.
    qvtest::drainMainLoop();
    EXPECT_TRUE(screen->onMain);
    EXPECT_TRUE(weakGone.expired());
}

}  // namespace
