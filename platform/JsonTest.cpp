/*
 * Checks the JSON conversion in both directions: how number kinds survive, which texts and values
 * are refused, and with which error code. Malformed inputs sit in a parameterised table, so a new
 * bad text needs only a new row. The depth cases pin the default limit from both sides, at 256 and
 * at 300 levels.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Json;
using platform::Value;

TEST(JsonTest, ParsesDocumentsWithIntegersKeptApart)
{
    // Covers the number kinds side by side: 5 stays an integer, 5.0 is a real although equal in
    // value, and the largest unsigned 64-bit number does not fit an int64_t and turns real.
    auto parsed = Json::parse(R"({"count": 5, "ratio": 5.0, "big": 18446744073709551615, "neg": -3,
                                 "list": [true, false, null, "\u00e9\ud83d\ude00"], "dup": 1, "dup": 2})");
    ASSERT_TRUE(parsed.ok()) << parsed.error().description();
    const Value& v = *parsed;
    EXPECT_TRUE(v["count"].isInteger());
    EXPECT_EQ(v["count"], Value(5));
    EXPECT_TRUE(v["ratio"].isReal());
    EXPECT_TRUE(v["big"].isReal());
    EXPECT_DOUBLE_EQ(*v["big"].asReal(), 18446744073709551615.0);
    EXPECT_EQ(v["neg"], Value(-3));
    EXPECT_EQ(v["list"][0], Value(true));
    EXPECT_TRUE(v["list"][2].isNull());
    EXPECT_EQ(v["list"][3], Value("\xC3\xA9\xF0\x9F\x98\x80"));
    EXPECT_EQ(v["dup"], Value(2));
    EXPECT_EQ(*Json::parse("\"fragment\""), Value("fragment"));
}

struct BadJson {
    const char* name;
    std::string text;
    // Rows that name no code expect a malformed-text error; the depth rows override it.
    int64_t code = platform::kJsonErrorMalformed;
};

class BadJsonTest : public testing::TestWithParam<BadJson> { };

TEST_P(BadJsonTest, IsAnErrorNotAnException)
{
    const auto& c = GetParam();
    auto parsed = Json::parse(c.text);
    ASSERT_FALSE(parsed.ok()) << c.name;
    EXPECT_EQ(parsed.error().domain, platform::kJsonErrorDomain) << c.name;
    EXPECT_EQ(parsed.error().code, c.code) << c.name;
}

// The 100000 open brackets are truncated as well as too deep. Expecting the depth code shows that
// the nesting scan runs before the parser.
INSTANTIATE_TEST_SUITE_P(Table, BadJsonTest,
    testing::Values(BadJson { "empty", "" }, BadJson { "truncated object", R"({"a": 1)" },
        BadJson { "truncated string", R"(["abc)" }, BadJson { "trailing garbage", R"({"a": 1} x)" },
        BadJson { "two documents", "[1] [2]" }, BadJson { "trailing comma", "[1,]" },
        BadJson { "single quotes", "{'a': 1}" }, BadJson { "NaN", "NaN" },
        BadJson { "invalid UTF-8", "[\"\xff\xfe\"]" }, BadJson { "lone surrogate escape", R"(["\ud800"])" },
        BadJson { "control character in a string", "[\"a\x01\"]" },
        BadJson { "deep nesting", std::string(100000, '['), platform::kJsonErrorTooDeep },
        BadJson {
            "deep nesting, closed", std::string(300, '[') + std::string(300, ']'), platform::kJsonErrorTooDeep }));

TEST(JsonTest, NestingUpToTheLimitParsesAndBracketsInStringsDoNotCount)
{
    EXPECT_TRUE(Json::parse(std::string(256, '[') + std::string(256, ']')).ok());
    // The thousand brackets stand inside a string that also holds an escaped quote. A scan that
    // counted them, or took that quote for the end of the string, would go wrong here.
    EXPECT_TRUE(Json::parse("[\"" + std::string(1000, '[') + "\\\"\"]").ok());
}

TEST(JsonTest, SerialisesDatesAsSecondsAndKeepsIntegersIntegers)
{
    Value v(
        Value::Dictionary { { "b", Value(3) }, { "a", Value(1.5) }, { "when", Value(platform::Date { 1767225600.5 }) },
            { "list", Value(Value::Array { Value(), Value(true), Value("x\"y") }) } });
    auto text = Json::serialize(v);
    ASSERT_TRUE(text.ok());
    // Keys go in as b, a, when, list and come out sorted. The fraction .5 is exact in binary, so
    // the date can be compared as text.
    EXPECT_EQ(*text, R"({"a":1.5,"b":3,"list":[null,true,"x\"y"],"when":1767225600.5})");
    auto back = Json::parse(*text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ((*back)["b"], Value(3));
    // An indent above 0 switches to one item per line.
    EXPECT_EQ(*Json::serialize(Value(Value::Array { Value(1) }), 2), "[\n  1\n]");
}

TEST(JsonTest, ValuesWithoutAJsonFormAreRefused)
{
    // The object reference is wrapped in an array to show that a refusal deep inside fails the
    // whole call. The last case is a lone 0xFF byte, which is refused while dumping, not while
    // converting.
    const Value cases[] = {
        Value(platform::Data { 1, 2 }),
        Value(Value::Array { Value(platform::ObjectRef(std::make_shared<int>(1))) }),
        Value(std::nan("")),
        Value(INFINITY),
        Value(std::string("\xff")),
    };
    for (const auto& value : cases) {
        auto text = Json::serialize(value);
        ASSERT_FALSE(text.ok());
        EXPECT_EQ(text.error().code, platform::kJsonErrorUnwritable);
    }
}
