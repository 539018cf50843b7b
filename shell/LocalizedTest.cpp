/*
 * Runs localized() with the language chosen through user defaults kept in a temporary folder, so a
 * test switches languages by writing one preference.
 */
#include "shell/Localized.h"

#include <gtest/gtest.h>

#include "platform/UserDefaults.h"
#include "shell/UserSettingsManager.h"
#include "testing/TempFolder.h"

namespace {

class LocalizedTest : public testing::Test {
protected:
    void SetUp() override
    {
        UserSettingsManager::Environment environment;
        // The manager gets a raw pointer to defaults_, so TearDown resets the manager before the
        // fixture's members are destroyed.
        environment.userDefaults = &defaults_;
        UserSettingsManager::resetSharedManagerForTesting(environment);
    }
    void TearDown() override { UserSettingsManager::resetSharedManagerForTesting(); }

    // Must stay above defaults_, whose path is built from it.
    qvtest::TempFolder folder_ { "qvlocalized" };
    platform::UserDefaults defaults_ { folder_.path() / "defaults.plist" };
};

TEST_F(LocalizedTest, TheSelectedLanguagesTextOrNothing)
{
    defaults_.setString("applicationLanguage_preference", "en");
    EXPECT_EQ(localized("DURATION"), "Duration");
    EXPECT_EQ(localized("NO_SUCH_KEY_IN_ANY_TABLE"), "");

    // A language without a table shows no texts of another one, and never the key.
    defaults_.setString("applicationLanguage_preference", "xx");
    EXPECT_EQ(localized("DURATION"), "");
}

}  // namespace
