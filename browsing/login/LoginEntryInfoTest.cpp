/*
 * Checks LoginEntryInfo through its factory, setters and getters, with no server or browser
 * involved. One table of version strings drives a parameterised test of the 5.6 rule. Two plain
 * tests cover the state of a fresh object and the storing and looking up of root access infos by
 * number. Each test builds its own object, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"

namespace {

// The name is printed when an expectation fails, so it should say which rule the row covers.
struct VersionCase {
    const char* name;
    std::optional<std::string> version;
    bool atLeast56;
};

class ServerVersionRuleTest : public testing::TestWithParam<VersionCase> { };

// Runs each row through both the member and the static overload, so the two cannot drift apart
// unnoticed.
TEST_P(ServerVersionRuleTest, ComparesWholeStringsInPlainOrder)
{
    const auto& c = GetParam();
    auto info = LoginEntryInfo::loginEntryInfo();
    info->setServerVersion(c.version);
    EXPECT_EQ(info->isServerVersion56andAbove(), c.atLeast56) << c.name;
    EXPECT_EQ(LoginEntryInfo::isServerVersion56andAbove(c.version), c.atLeast56) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ServerVersionRuleTest,
    testing::Values(VersionCase { "absent", std::nullopt, false }, VersionCase { "empty", "", false },
        VersionCase { "the follow's default", "0.0.0", false }, VersionCase { "exactly 5.6.0", "5.6.0", true },
        VersionCase { "5.6.1", "5.6.1", true }, VersionCase { "5.7", "5.7", true },
        VersionCase { "6.0.0", "6.0.0", true }, VersionCase { "longer than 5.6.0", "5.6.0.1", true },
        VersionCase { "5.5.9", "5.5.9", false }, VersionCase { "a proper prefix sorts first", "5.6", false },
        VersionCase { "10.0.0 is older as a string", "10.0.0", false },
        VersionCase { "5.10.0 is older as a string", "5.10.0", false }));

TEST(LoginEntryInfo, StartsEmptyWithAnEmptyRootDictionaryAndZeroes)
{
    auto info = LoginEntryInfo::loginEntryInfo();
    EXPECT_TRUE(info->rootAccessInfoObjects().empty());
    EXPECT_EQ(info->loginEntry(), nullptr);
    EXPECT_TRUE(info->customerAccountsList().empty());
    EXPECT_EQ(info->primaryAccountPass(), std::nullopt);
    // One flag that starts as true fails the whole expression, without telling which one.
    EXPECT_FALSE(info->featureVOD() || info->featureEPG() || info->featurePlayback() || info->featureRS()
        || info->featureMSE() || info->featureRecommed() || info->featureSoftRemote());
    EXPECT_EQ(info->playbackCounter(), std::nullopt);
    EXPECT_EQ(info->deviceReportTimeInterval(), 0.0);
    EXPECT_EQ(info->recommendationsTimeThreshold(), 0.0);
}

// The constants serve as plain numbers: kLoginRootLiveTV is read back as 0 and
// kLoginRootOnDemandSearch as 129.
TEST(LoginEntryInfo, RootAccessInfosAreFoundByTheDecimalTextOfTheirNumber)
{
    auto info = LoginEntryInfo::loginEntryInfo();
    auto live = AccessInfo::accessInfoWithContentID(std::nullopt, std::nullopt, "/tv", "/tv/children", std::nullopt);
    auto search = AccessInfo::accessInfoWithContentID(std::nullopt, std::nullopt, std::nullopt, "/s", std::nullopt);
    info->setAccessInfoObjectFor(kLoginRootLiveTV, live);
    info->setAccessInfoObjectFor(kLoginRootOnDemandSearch, search);
    // Shared pointers compare by address, so the stored object itself must come back, not an equal
    // copy.
    EXPECT_EQ(info->accessInfoObjectFor(0), live);
    EXPECT_EQ(info->accessInfoObjectFor(129), search);
    EXPECT_EQ(info->accessInfoObjectFor(2), nullptr);
    EXPECT_EQ(info->accessInfoObjectFor(128), nullptr);
    auto keys = info->rootAccessInfoObjects();
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_TRUE(keys.count("0") && keys.count("129"));
    // Storing null is accepted and makes the lookup answer null again.
    info->setAccessInfoObjectFor(0, nullptr);
    EXPECT_EQ(info->accessInfoObjectFor(0), nullptr);
}

}  // namespace
