#include "platform/URL.h"

#include <gtest/gtest.h>

using platform::URL;

namespace {

struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
};

class ComponentEncodingTest : public testing::TestWithParam<TextCase> { };

TEST_P(ComponentEncodingTest, KeepsOnlyTheUnreservedCharacters)
{
    EXPECT_EQ(URL::encodeComponent(GetParam().text), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, ComponentEncodingTest,
    testing::Values(TextCase { "unreserved characters stay", "AZaz09-._~", "AZaz09-._~" },
        TextCase { "reserved characters are escaped", "a&b=c/d?e#f+g", "a%26b%3Dc%2Fd%3Fe%23f%2Bg" },
        TextCase { "an existing escape is escaped again", "%41", "%2541" },
        TextCase { "blank, line break and NUL", std::string("a b\r\n\0", 6), "a%20b%0D%0A%00" },
        TextCase { "UTF-8 byte by byte, upper-case digits", "\xc3\xa9", "%C3%A9" }, TextCase { "empty", "", "" }));

class SendEscapingTest : public testing::TestWithParam<TextCase> { };

TEST_P(SendEscapingTest, EscapesOnlyWhatMayNotAppearInAURL)
{
    EXPECT_EQ(URL::escapeForSending(GetParam().text), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, SendEscapingTest,
    testing::Values(TextCase { "reserved characters stay", "https://h:1/p/a?b=c&d=e+f;g@h!$'()*,#frag",
                        "https://h:1/p/a?b=c&d=e+f;g@h!$'()*,#frag" },
        TextCase { "existing escapes are not escaped twice", "https://h/x?q=a%26b%3D%2b", "https://h/x?q=a%26b%3D%2b" },
        TextCase { "a lone percent is escaped", "https://h/100%/x%2", "https://h/100%25/x%252" },
        TextCase { "space, quotes, braces and UTF-8", "https://h/a b\"<>{}|\\^`\xc3\xa9",
            "https://h/a%20b%22%3C%3E%7B%7D%7C%5C%5E%60%C3%A9" },
        TextCase { "line breaks cannot split the request", "https://h/a\r\nX: y", "https://h/a%0D%0AX:%20y" }));

struct HostCase {
    const char* name;
    std::string text;
    bool host;
};

class HostTest : public testing::TestWithParam<HostCase> { };

TEST_P(HostTest, TakesAHostNameOrAnAddressAndNothingElse)
{
    EXPECT_EQ(URL::isHost(GetParam().text), GetParam().host) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, HostTest,
    testing::Values(HostCase { "dotted IPv4", "10.1.2.3", true }, HostCase { "loopback", "127.0.0.1", true },
        HostCase { "host name", "ingest-1.analytics.example", true }, HostCase { "single label", "localhost", true },
        HostCase { "digits inside labels", "1e100.net", true }, HostCase { "bare IPv6", "::1", true },
        HostCase { "IPv6 in brackets", "[2001:db8::1]", true }, HostCase { "empty", "", false },
        HostCase { "with a port", "10.1.2.3:8080", false }, HostCase { "with a path", "evil.example/steal", false },
        HostCase { "with a query", "h?x=1", false }, HostCase { "with a fragment", "h#x", false },
        HostCase { "user info", "user@h", false }, HostCase { "scheme", "http://h", false },
        HostCase { "escaped", "h%2Fx", false }, HostCase { "blank", "h x", false },
        HostCase { "line break", "h\r\nX-Injected: 1", false }, HostCase { "NUL", std::string("h\0x", 3), false },
        HostCase { "backslash", "h\\x", false }, HostCase { "empty label", "a..b", false },
        HostCase { "trailing dot", "h.example.", false }, HostCase { "leading hyphen", "-h.example", false },
        HostCase { "underscore", "my_host", false }, HostCase { "label of 64 bytes", std::string(64, 'a'), false },
        HostCase { "IPv4 with an octet above 255", "10.1.2.300", false },
        HostCase { "IPv4 of three parts", "127.1.1", false }, HostCase { "numeric shorthand", "2130706433", false },
        HostCase { "octal octet", "010.1.1.1", false }, HostCase { "hexadecimal octet", "0x7f.0.0.1", false },
        HostCase { "IPv6 with a zone", "fe80::1%eth0", false }, HostCase { "unclosed bracket", "[::1", false },
        HostCase { "non-ASCII", "h\xc3\xa9.example", false }));

struct PortCase {
    const char* name;
    const char* text;
    std::optional<uint16_t> port;
};

class PortTest : public testing::TestWithParam<PortCase> { };

TEST_P(PortTest, TakesDecimalDigitsFromOneTo65535)
{
    EXPECT_EQ(URL::port(GetParam().text), GetParam().port) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, PortTest,
    testing::Values(PortCase { "smallest", "1", 1 }, PortCase { "usual", "8080", 8080 },
        PortCase { "largest", "65535", 65535 }, PortCase { "zero", "0", std::nullopt },
        PortCase { "above the range", "65536", std::nullopt }, PortCase { "far above", "4294967297", std::nullopt },
        PortCase { "leading zero", "080", std::nullopt }, PortCase { "sign", "+80", std::nullopt },
        PortCase { "negative", "-1", std::nullopt }, PortCase { "blank", "80 ", std::nullopt },
        PortCase { "path after it", "80/x", std::nullopt }, PortCase { "exponent", "1e3", std::nullopt },
        PortCase { "empty", "", std::nullopt }));

}  // namespace

TEST(URLTest, MakeBuildsFromCheckedPartsOnly)
{
    EXPECT_EQ(URL::make("http", "10.1.2.3", 8090, "/a/b"), "http://10.1.2.3:8090/a/b");
    EXPECT_EQ(URL::make("https", "h.example", 0, "/"), "https://h.example/");
    EXPECT_EQ(URL::make("http", "::1", 80, "/x"), "http://[::1]:80/x");
    EXPECT_EQ(URL::make("http", "[::1]", 0, "/x"), "http://[::1]/x");
    EXPECT_FALSE(URL::make("ftp", "h", 0, "/x"));
    EXPECT_FALSE(URL::make("http", "h/evil", 0, "/x"));
    EXPECT_FALSE(URL::make("http", "h", 0, "x"));
    EXPECT_FALSE(URL::make("http", "h", 0, "/a b"));
}
