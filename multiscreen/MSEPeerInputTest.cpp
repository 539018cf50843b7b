/*
 * Feeds the peer checks accepted and refused values, and the push gate a short run of logins and
 * pushes. The URI and position tables run as parameterised tests, one per row, with the row's name
 * printed on failure; single tests cover the rest. Several rows sit directly on a limit, so a
 * changed limit or comparison in the checks shows up here.
 */
#include <gtest/gtest.h>

#include "multiscreen/MSEPeerInput.h"
#include "multiscreen/MSEPushGate.h"

namespace {

// One row of the URI table; `uri` is a std::string so that it can hold a NUL byte.
struct UriCase {
    const char* name;
    std::string uri;
    bool accepted;
};

class PushedUriTest : public testing::TestWithParam<UriCase> { };

TEST_P(PushedUriTest, OnlyPlainBackOfficePathsAreUsed)
{
    EXPECT_EQ(MSEPeerInput::isPlainBackOfficePath(GetParam().uri), GetParam().accepted) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, PushedUriTest,
    testing::Values(UriCase { "plain path", "/orb-ws-client/vod/asset/1234", true },
        UriCase { "sub-delims, colon, at sign and tilde", "/a/b;c=1,d:e@f~g!$&'()*+", true },
        UriCase { "ordinary percent-escape", "/title/Caf%C3%A9%20Noir", true },
        UriCase { "relative path", "vod/1", false }, UriCase { "empty", "", false },
        UriCase { "dot-dot", "/vod/../admin", false }, UriCase { "escaped dot-dot", "/%2e%2e/admin", false },
        UriCase { "escaped dot in upper case", "/%2E./admin", false },
        UriCase { "escaped slash", "/vod%2fadmin", false }, UriCase { "escaped backslash", "/vod%5Cadmin", false },
        UriCase { "escaped NUL", "/vod%00.jpg", false }, UriCase { "broken escape", "/vod%2", false },
        UriCase { "non-hex escape", "/vod%zz", false }, UriCase { "query", "/vod?x=1", false },
        UriCase { "fragment", "/vod#top", false }, UriCase { "backslash", "/vod\\admin", false },
        UriCase { "scheme", "/redirect/http://evil.example/", false },
        UriCase { "network-path reference", "//evil.example/vod", false }, UriCase { "space", "/vod/a b", false },
        UriCase { "tab", "/vod/a\tb", false }, UriCase { "control character", std::string("/vod/\x01", 6), false },
        UriCase { "NUL byte", std::string("/vod\0x", 6), false }, UriCase { "non-ASCII byte", "/vod/\xc3\xa9", false },
        UriCase { "at the length limit", "/" + std::string(2047, 'a'), true },
        UriCase { "over the length limit", "/" + std::string(2048, 'a'), false }));

// `value` is a platform value, so rows can give a position as text or as a number.
struct PositionCase {
    const char* name;
    platform::Value value;
    const char* position;
};

class PushedPositionTest : public testing::TestWithParam<PositionCase> { };

TEST_P(PushedPositionTest, IsTheBookmarkOrABoundedWholeNumberOfSeconds)
{
    EXPECT_EQ(MSEPeerInput::position(GetParam().value), GetParam().position) << GetParam().name;
}

// -0.5 is below 0 and not -1, so it gives "0", whereas -0.0 passes the range test and loses its
// sign in the cast to an integer. 1e9 + 0.5 stays under the bound of 1000000001 and truncates; the
// text 1000000001 meets that bound and gives "0".
INSTANTIATE_TEST_SUITE_P(Table, PushedPositionTest,
    testing::Values(PositionCase { "negative zero text", platform::Value("-0"), "0" },
        PositionCase { "negative zero number", platform::Value(-0.0), "0" },
        PositionCase { "just below zero", platform::Value("-0.5"), "0" },
        PositionCase { "the largest position", platform::Value("1000000000"), "1000000000" },
        PositionCase { "the largest position with a fraction", platform::Value(1e9 + 0.5), "1000000000" },
        PositionCase { "past the largest position", platform::Value("1000000001"), "0" },
        PositionCase { "exponent text", platform::Value("1e308"), "0" },
        PositionCase { "exponent number", platform::Value(1e308), "0" },
        PositionCase { "a small exponent", platform::Value("1.25e2"), "125" },
        PositionCase { "a large integer", platform::Value(int64_t(1) << 62), "0" },
        PositionCase { "the bookmark as a number", platform::Value(-1.0), "-1" },
        PositionCase { "below the bookmark", platform::Value("-2"), "0" }));

TEST(PeerInputTest, PositionIsTheBookmarkOrWholeSeconds)
{
    using platform::Value;
    EXPECT_EQ(MSEPeerInput::position(Value("-1")), "-1");
    EXPECT_EQ(MSEPeerInput::position(Value("-1.000000")), "-1");
    EXPECT_EQ(MSEPeerInput::position(Value(-1)), "-1");
    EXPECT_EQ(MSEPeerInput::position(Value("125.900000")), "125");
    EXPECT_EQ(MSEPeerInput::position(Value(125.9)), "125");
    EXPECT_EQ(MSEPeerInput::position(Value(0)), "0");
    EXPECT_EQ(MSEPeerInput::position(Value("-5")), "0");
    // from_chars reads "nan" and "inf" as numbers, so the finiteness test has to turn them away.
    EXPECT_EQ(MSEPeerInput::position(Value("nan")), "0");
    EXPECT_EQ(MSEPeerInput::position(Value("inf")), "0");
    EXPECT_EQ(MSEPeerInput::position(Value("12abc")), "0");
    // from_chars skips no leading blanks, so this text is no number.
    EXPECT_EQ(MSEPeerInput::position(Value(" 12")), "0");
    EXPECT_EQ(MSEPeerInput::position(Value()), "0");
    EXPECT_EQ(MSEPeerInput::position(Value(true)), "0");
}

TEST(PeerInputTest, RandomNumberIsEchoedOnlyAsAShortDigitString)
{
    using platform::Value;
    EXPECT_EQ(MSEPeerInput::randomNumber(Value("4242")), "4242");
    EXPECT_EQ(MSEPeerInput::randomNumber(Value(4242)), "4242");
    EXPECT_EQ(MSEPeerInput::randomNumber(Value("9999999999")), "9999999999");
    // Eleven digits, one over the limit.
    EXPECT_EQ(MSEPeerInput::randomNumber(Value("99999999999")), std::nullopt);
    EXPECT_EQ(MSEPeerInput::randomNumber(Value("12|x")), std::nullopt);
    EXPECT_EQ(MSEPeerInput::randomNumber(Value("")), std::nullopt);
    EXPECT_EQ(MSEPeerInput::randomNumber(Value(-1)), std::nullopt);
    EXPECT_EQ(MSEPeerInput::randomNumber(Value(1.5)), std::nullopt);
}

TEST(PeerInputTest, LoggedTextLosesControlCharacters)
{
    // The escape byte goes but "[2J" stays, being printable; without that byte a terminal shows it
    // as plain text.
    EXPECT_EQ(MSEPeerInput::printable("a\nb\rc\x1b[2Jd\x7f"), "abc[2Jd");
    EXPECT_EQ(MSEPeerInput::printable(std::string(600, 'x')).size(), 512u);
}

}  // namespace

namespace {

TEST(PushGateTest, OnePushAtATimeAndNoneWhileLoggedOut)
{
    MSEPushGate gate;
    // A new gate counts as logged out.
    EXPECT_FALSE(gate.tryBegin());
    gate.setLoggedIn(true);
    EXPECT_TRUE(gate.tryBegin());
    EXPECT_FALSE(gate.tryBegin());  // the first is still being resolved
    gate.finish();
    EXPECT_TRUE(gate.tryBegin());
    // Logging out also ends the push in progress: tryBegin() succeeds after the next login
    // although finish() was not called.
    gate.setLoggedIn(false);
    EXPECT_FALSE(gate.tryBegin());
    gate.setLoggedIn(true);
    EXPECT_TRUE(gate.tryBegin());
}

}  // namespace
