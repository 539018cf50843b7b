/*
 * Pins down when two access infos count as equal and that a copy shares nothing with its source. A
 * table of field sets is compared in both directions. Separate tests cover the absent argument,
 * the missing transitivity and the copy.
 */
#include <gtest/gtest.h>

#include "browsing/viewmodels/AccessInfo.h"

namespace {

using S = std::optional<std::string>;

// Every field defaults to absent and rows fill them in declaration order, so { {}, "B" } leaves
// the content ID out and sets the browse ID.
struct Fields {
    S contentID {}, browseID {}, getURI {}, browseURI {}, resourceID {};
    std::shared_ptr<AccessInfo> make() const
    {
        return AccessInfo::accessInfoWithContentID(contentID, browseID, getURI, browseURI, resourceID);
    }
};

struct EqualityCase {
    const char* name;
    Fields a;
    Fields b;
    bool equal;
};

class AccessInfoEqualityTest : public testing::TestWithParam<EqualityCase> { };

TEST_P(AccessInfoEqualityTest, ComparesOnlyFieldsBothSidesHave)
{
    const auto& c = GetParam();
    auto a = c.a.make();
    auto b = c.b.make();
    EXPECT_EQ(a->isEqualToAccessInfo(b.get()), c.equal) << c.name;
    EXPECT_EQ(b->isEqualToAccessInfo(a.get()), c.equal) << c.name << " (the rule is symmetric)";
}

// In the second row no field is present on both sides, so nothing can differ and the pair is
// equal. The get URI row shares the content ID "1" and is still unequal: one differing field is
// enough.
INSTANTIATE_TEST_SUITE_P(Table, AccessInfoEqualityTest,
    testing::Values(EqualityCase { "no fields on either side", {}, {}, true },
        EqualityCase { "content id against browse id only", { "A" }, { {}, "B" }, true },
        EqualityCase { "same four fields", { "1", "b", "/g", "/b" }, { "1", "b", "/g", "/b" }, true },
        EqualityCase { "only the resource ids differ", { "1", {}, {}, {}, "r1" }, { "1", {}, {}, {}, "r2" }, true },
        EqualityCase { "content ids differ in case", { "abc" }, { "ABC" }, false },
        EqualityCase { "browse ids differ", { {}, "x" }, { {}, "y" }, false },
        EqualityCase { "get URIs differ", { "1", {}, "/g1" }, { "1", {}, "/g2" }, false },
        EqualityCase { "browse URIs differ", { {}, {}, {}, "/b1" }, { {}, {}, {}, "/b2" }, false },
        EqualityCase { "empty text is a present field", { "" }, { "x" }, false }));

TEST(AccessInfoTest, AbsentArgumentIsNeverEqual)
{
    auto a = AccessInfo::accessInfoWithContentID({}, {}, {}, {}, {});
    EXPECT_FALSE(a->isEqualToAccessInfo(nullptr));
    // The typed empty pointer selects the shared_ptr overload, which passes its raw pointer on;
    // the plain nullptr above selects the raw-pointer one.
    EXPECT_FALSE(a->isEqualToAccessInfo(std::shared_ptr<const AccessInfo>()));
    EXPECT_TRUE(a->isEqualToAccessInfo(a));
}

TEST(AccessInfoTest, EqualityIsNotTransitive)
{
    auto a = Fields { "1" }.make();
    // An info without fields equals both neighbours because there is nothing to compare, while "1"
    // and "2" differ directly. Equality therefore cannot be used to group infos or to key them.
    auto b = Fields {}.make();
    auto c = Fields { "2" }.make();
    EXPECT_TRUE(a->isEqualToAccessInfo(b.get()));
    EXPECT_TRUE(b->isEqualToAccessInfo(c.get()));
    EXPECT_FALSE(a->isEqualToAccessInfo(c.get()));
}

TEST(AccessInfoTest, CopyIsIndependentBothWays)
{
    auto original = Fields { "1", "b", "/g", "/b", "r" }.make();
    auto copy = original->clone();
    ASSERT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->contentID(), "1");
    EXPECT_EQ(copy->browseID(), "b");
    EXPECT_EQ(copy->getURI(), "/g");
    EXPECT_EQ(copy->browseURI(), "/b");
    EXPECT_EQ(copy->resourceID(), "r");

    // Changes are made to the copy first and to the original afterwards, so sharing in either
    // direction would show.
    copy->setContentID("changed");
    copy->setResourceID(std::nullopt);
    EXPECT_EQ(original->contentID(), "1");
    EXPECT_EQ(original->resourceID(), "r");

    original->setGetURI("/other");
    EXPECT_EQ(copy->getURI(), "/g");

    // Absent fields have to stay absent in a copy; turned into empty texts they would start to
    // take part in comparisons.
    auto empty = Fields {}.make()->clone();
    EXPECT_FALSE(empty->contentID());
    EXPECT_FALSE(empty->browseURI());
}

}  // namespace
