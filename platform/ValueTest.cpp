/*
 * Pins down the rules callers of Value and Result rely on: wrong types answer nothing, null grows
 * into a container, and object references compare by identity. The values are built in memory, so
 * the tests need no set-up and no order.
 */
#include <gtest/gtest.h>

#include "platform/Result.h"
#include "platform/Value.h"

using namespace platform;

namespace {

TEST(ValueTest, TypedAccessorsAnswerNothingOnAnotherType)
{
    Value s("5400"), i(5400), r(1.5), b(true), n;
    EXPECT_FALSE(s.asInteger());
    EXPECT_EQ(i.asInteger(), 5400);
    EXPECT_EQ(i.asReal(), 5400.0);
    EXPECT_FALSE(r.asInteger()) << "a fraction is no integer";
    EXPECT_EQ(Value(3.0).asInteger(), 3);
    // A bool is a type of its own here and does not count as the integer 1.
    EXPECT_FALSE(b.asInteger());
    EXPECT_FALSE(i.asBool());
    EXPECT_EQ(s.string() ? *s.string() : "", "5400");
    EXPECT_EQ(i.string(), nullptr);
    EXPECT_EQ(n.dictionary(), nullptr);
    EXPECT_TRUE(n["missing"].isNull());
    // Indexing reaches array elements only; on a string it gives null, not the fourth character.
    EXPECT_TRUE(s[3].isNull());
}

TEST(ValueTest, DictionariesAndArraysBuildFromNull)
{
    Value d;
    d.set("a", 1);
    d.set("b", Value::Array { Value("x"), Value(2) });
    EXPECT_TRUE(d.isDictionary());
    EXPECT_EQ(d["a"].asInteger(), 1);
    EXPECT_EQ(d["b"][0].stringOr(), "x");
    EXPECT_EQ(d["b"].size(), 2u);
    Value a;
    a.append("one");
    EXPECT_TRUE(a.isArray());
    Value s("text");
    s.set("k", 1);
    EXPECT_TRUE(s.isString()) << "set() leaves a non-dictionary alone";
}

TEST(ValueTest, ObjectReferencesKeepTheirTypeAndIdentity)
{
    auto shared = std::make_shared<std::string>("payload");
    Value v { ObjectRef(shared) };
    ASSERT_TRUE(v.object());
    EXPECT_EQ(v.object()->get<std::string>(), shared);
    // The stored type must match exactly, so asking for int gives null instead of a wrongly cast
    // pointer.
    EXPECT_EQ(v.object()->get<int>(), nullptr);
    EXPECT_EQ(v, Value(ObjectRef(shared)));
}

TEST(ValueTest, ResultCarriesAValueOrAnError)
{
    Result<int> ok = 3;
    Result<int> failed = Error("QVRESTCommonErrorDomain", 403);
    EXPECT_TRUE(ok);
    EXPECT_EQ(*ok, 3);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.error().is("QVRESTCommonErrorDomain", 403));
    // The fallback 7 is used because the result holds an error.
    EXPECT_EQ(failed.valueOr(7), 7);
    Result<void> none;
    EXPECT_TRUE(none);
}

}  // namespace
