/*
 * Checks two rules as plain functions, without a running application:
 * AppDelegate::cookieMatchesSession, which compares a cookie with the current login's session, and
 * backOfficeAddress, which joins an address and a port. The first runs from a table of parameters,
 * the second from direct expectations and a loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/BackOfficeAddress.h"
#include "browsing/login/LoginEntryInfo.h"
#include "client/model/QVContentEntryLogin.h"

namespace {

struct CookieCase {
    const char* name;
    std::optional<std::string> cookie;
    bool loggedIn;
    // Used only when loggedIn is true; otherwise the test passes a null info.
    std::optional<std::string> session;
    bool matches;
};

class SessionCookieTest : public testing::TestWithParam<CookieCase> { };

TEST_P(SessionCookieTest, OnlyTheCurrentSessionsOwnCookieMatches)
{
    const auto& c = GetParam();
    std::shared_ptr<LoginEntryInfo> info;
    if (c.loggedIn) {
        info = LoginEntryInfo::loginEntryInfo();
        auto login = QVContentEntryLogin::qvContentEntryLogin("https://127.0.0.1", "4446", "subscriber", "secret");
        login->setSession(c.session);
        info->setLoginEntry(login);
    }
    EXPECT_EQ(AppDelegate::cookieMatchesSession(c.cookie, info), c.matches) << c.name;
}

// Equal strings are not enough: an empty cookie with an empty session must still give false. A
// missing cookie and an empty one have rows of their own because the optional tells them apart.
INSTANTIATE_TEST_SUITE_P(Table, SessionCookieTest,
    testing::Values(CookieCase { "the session's cookie", "JSESSIONID=abc", true, "JSESSIONID=abc", true },
        CookieCase { "an older session's cookie", "JSESSIONID=old", true, "JSESSIONID=abc", false },
        CookieCase { "no cookie", std::nullopt, true, "JSESSIONID=abc", false },
        CookieCase { "an empty cookie", "", true, "JSESSIONID=abc", false },
        CookieCase { "an empty cookie and an empty session", "", true, "", false },
        CookieCase { "an empty cookie and no session", "", true, std::nullopt, false },
        CookieCase { "logged out", "JSESSIONID=abc", false, std::nullopt, false }));

// An address without a scheme gets https, and a trailing slash is dropped before the port is
// added.
TEST(BackOfficeAddress, AddressAndPortWithAColonOnlyWhenThereIsAPort)
{
    EXPECT_EQ(backOfficeAddress("https://127.0.0.1", "4446"), "https://127.0.0.1:4446");
    EXPECT_EQ(backOfficeAddress("https://127.0.0.1", ""), "https://127.0.0.1");
    EXPECT_EQ(backOfficeAddress("http://bo.example/", "8080"), "http://bo.example:8080");
    EXPECT_EQ(backOfficeAddress("bo.example", ""), "https://bo.example");
}

// The empty result stands for refusal. The rows cover a letter in the port, 70000 above the
// highest port 65535, a path with a query, a user name, another scheme and a space.
TEST(BackOfficeAddress, AnAddressOrPortThatIsNotPlainGivesNoAddress)
{
    for (const auto& [address, port] : std::vector<std::pair<std::string, std::string>> {
             { "https://127.0.0.1", "44a6" }, { "https://127.0.0.1", "70000" }, { "https://evil/path?x=1", "" },
             { "https://user@bo.example", "" }, { "ftp://bo.example", "" }, { "https://bo example", "" } })
        EXPECT_EQ(backOfficeAddress(address, port), "") << address << " " << port;
}

}  // namespace
