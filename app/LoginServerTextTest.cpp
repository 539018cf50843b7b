/*
 * Checks the reading of the server field with a table of texts, one test per row, and the loopback
 * check with two lists of hosts. A row expects either an alert or a server and port.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/LoginServerText.h"

namespace {

// The name goes into the failure message, since the text alone does not tell which rule a row is
// about.
struct ServerCase {
    const char* name;
    const char* text;
    const char* server;  // expected when no alert
    const char* port;
    // Left out in the rows that expect success, and then empty. The generic alert is 0 and still
    // counts as present.
    std::optional<int> alert;
};

class LoginServerTextTest : public testing::TestWithParam<ServerCase> { };

TEST_P(LoginServerTextTest, ServerAndPortOrTheAlertOfTheServerField)
{
    const auto& c = GetParam();
    const auto parsed = LoginServerText::parse(c.text);
    EXPECT_EQ(parsed.serverConfigurationAlert, c.alert) << c.name;
    // Tests whether an alert is expected, not its number, so the rows with alert 0 stop here too.
    // The empty server and port of such rows are never compared.
    if (c.alert) return;
    EXPECT_EQ(parsed.server, c.server) << c.name;
    EXPECT_EQ(parsed.port, c.port) << c.name;
}

constexpr int kGeneric = LoginServerText::kAnyServerConfigurationError;

INSTANTIATE_TEST_SUITE_P(Table, LoginServerTextTest,
    testing::Values(ServerCase { "a host and a port get https", "tv.example:8080", "https://tv.example", "8080" },
        ServerCase {
            "plain http stays allowed, on its default port", "http://tv.example", "http://tv.example", "7780" },
        ServerCase { "a bare host gets https and its default port", "tv.example", "https://tv.example", "4446" },
        ServerCase { "https with a port", "https://127.0.0.1:4447", "https://127.0.0.1", "4447" },
        ServerCase {
            "the scheme in capitals is the same scheme", "HTTPS://tv.example:443", "https://tv.example", "443" },
        ServerCase { "mixed-case http keeps its default port", "Http://tv.example", "http://tv.example", "7780" },
        ServerCase { "the highest port", "tv.example:65535", "https://tv.example", "65535" },
        ServerCase { "leading zeros are dropped", "tv.example:08080", "https://tv.example", "8080" },
        ServerCase { "an empty text", "", "", "", 1 }, ServerCase { "a scheme without a host", "https://", "", "", 1 },
        ServerCase { "a port without a host", "https://:8080", "", "", 1 },
        ServerCase { "an empty port", "tv.example:", "", "", 3 }, ServerCase { "port zero", "tv.example:0", "", "", 3 },
        ServerCase { "port of zeros", "tv.example:0000", "", "", 3 },
        ServerCase { "digits followed by letters", "tv.example:8080abc", "", "", 3 },
        ServerCase { "a blank after the port", "tv.example:80 ", "", "", 3 },
        ServerCase { "a plus sign", "tv.example:+80", "", "", 3 },
        ServerCase { "a path after the port", "tv.example:8080/", "", "", 3 },
        ServerCase { "another scheme ends up in the port", "ftp://tv.example", "", "", 3 },
        ServerCase { "a port above the range", "tv.example:70000", "", "", 4 },
        ServerCase { "a negative port", "tv.example:-5", "", "", 4 },
        ServerCase { "a port far above the range", "tv.example:99999999999999999999", "", "", 4 },
        ServerCase { "a path on the host", "https://tv.example/api", "", "", kGeneric },
        ServerCase { "a query on the host", "tv.example?x=1", "", "", kGeneric },
        ServerCase { "a fragment on the host", "tv.example#top", "", "", kGeneric },
        ServerCase { "user information before the host", "https://me@tv.example", "", "", kGeneric },
        ServerCase { "a blank inside the host", "tv example", "", "", kGeneric },
        ServerCase { "a tab inside the host", "tv\texample", "", "", kGeneric },
        ServerCase { "more than one port is not cut off", "https://tv.example:80:90", "", "", kGeneric },
        ServerCase { "an IPv6 literal is more than three parts", "https://[::1]:4446", "", "", kGeneric }));

TEST(LoginServerTextLoopback, OnlyTheLoopbackNetworkAndLocalhost)
{
    // Covers the whole 127 network, any letter case, and the IPv6 address with and without
    // brackets.
    for (const char* host : { "127.0.0.1", "127.8.9.10", "localhost", "LocalHost", "::1", "[::1]" })
        EXPECT_TRUE(LoginServerText::isLoopbackHost(host)) << host;
    // Near misses: the next network up, names that merely begin like a loopback host, the
    // neighbouring IPv6 address and the empty text.
    for (const char* host :
        { "128.0.0.1", "10.0.0.1", "tv.example", "127.0.0.1.example", "localhost.example", "::2", "" })
        EXPECT_FALSE(LoginServerText::isLoopbackHost(host)) << host;
}

}  // namespace
