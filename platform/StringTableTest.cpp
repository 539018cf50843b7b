/*
 * Checks string lookups against small JSON tables written to a temporary folder, and the choice of
 * device language against sets of locale variables. The fixture supplies a good English table, a
 * smaller German one, a malformed one and a decoy outside the folder. Each test creates its own
 * StringTable because an instance caches what it loads. The last test reads the application's real
 * resources instead.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "testing/ScopedEnv.h"
#include "testing/TempFolder.h"

using platform::StringTable;
namespace fs = std::filesystem;

namespace {

class StringTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(root_ / "en.json") << R"({"GREETING": "Hello", "ONLY_EN": "English only", "NUMBER": 5})";
        std::ofstream(root_ / "de.json") << R"({"GREETING": "Hallo"})";
        std::ofstream(root_ / "broken.json") << R"({"GREETING": )";
        // Placed beside the temporary folder, not in it, and named after it so that parallel runs
        // do not collide. It is valid JSON, so only the language-name check keeps its text out of
        // reach.
        std::ofstream(root_.parent_path() / (root_.filename().string() + "-outside.json")) << R"({"GREETING": "x"})";
    }
    void TearDown() override
    {
        // The decoy lies outside the temporary folder, so it needs removing separately.
        fs::remove(root_.parent_path() / (root_.filename().string() + "-outside.json"));
    }
    // Must stay declared before root_, which is initialised from it.
    qvtest::TempFolder folder_ {"qvstrings"};
    const fs::path root_ = folder_.path();
};

}  // namespace

TEST_F(StringTableTest, LooksUpKeysAndFallsBackToTheDefaultOrTheKey)
{
    StringTable tables(root_);
    EXPECT_EQ(tables.localizedString("GREETING", "de"), "Hallo");
    EXPECT_EQ(tables.localizedString("GREETING", "en"), "Hello");
    EXPECT_EQ(tables.localizedString("ONLY_EN", "de", "fallback"), "fallback");  // no borrowing from other tables
    EXPECT_EQ(tables.localizedString("ONLY_EN", "de"), "ONLY_EN");
    EXPECT_EQ(tables.localizedString("NUMBER", "en"), "NUMBER");  // not a text
    // "fr" has no file and "broken" does not parse; both count as a missing table and give the
    // fallback or the key.
    EXPECT_EQ(tables.localizedString("GREETING", "fr", "default"), "default");
    EXPECT_EQ(tables.localizedString("GREETING", "broken"), "GREETING");

    // Without a fallback of its own: the text, or nothing.
    EXPECT_EQ(tables.findString("GREETING", "de"), "Hallo");
    EXPECT_EQ(tables.findString("ONLY_EN", "de"), std::nullopt);
    EXPECT_EQ(tables.findString("NUMBER", "en"), std::nullopt);
    EXPECT_EQ(tables.findString("GREETING", "fr"), std::nullopt);
}

TEST_F(StringTableTest, ALanguageNeverNamesAFileOutsideTheFolder)
{
    StringTable tables(root_);
    // Joined to the folder, this would lead to the existing decoy. Following it would answer "x",
    // so "refused" shows that the language was rejected.
    const std::string outside = "../" + root_.filename().string() + "-outside";
    EXPECT_EQ(tables.localizedString("GREETING", outside, "refused"), "refused");
    EXPECT_EQ(tables.localizedString("GREETING", "/etc/passwd", "refused"), "refused");
}

TEST_F(StringTableTest, AnEmptyLanguageMeansTheDeviceLanguageThenEnglish)
{
    // LC_ALL and LC_MESSAGES outrank LANG, so they must be out of the way for LANG to decide.
    qvtest::ScopedEnv all("LC_ALL", nullptr);
    qvtest::ScopedEnv messages("LC_MESSAGES", nullptr);
    {
        qvtest::ScopedEnv lang("LANG", "de_DE.UTF-8");
        StringTable tables(root_);
        EXPECT_EQ(tables.localizedString("GREETING", ""), "Hallo");
    }
    // Gives "fr", which has no table here, so the English text is expected.
    qvtest::ScopedEnv lang("LANG", "fr_FR.UTF-8");
    StringTable tables(root_);
    EXPECT_EQ(tables.localizedString("GREETING", ""), "Hello");
}

// One set of locale variables and the language they should produce; a null pointer stands for a
// variable with no value.
struct LanguageCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

class DeviceLanguageTest : public testing::TestWithParam<LanguageCase> { };

TEST_P(DeviceLanguageTest, ComesFromTheLocaleVariables)
{
    const auto& c = GetParam();
    qvtest::ScopedEnv all("LC_ALL", c.lcAll);
    qvtest::ScopedEnv messages("LC_MESSAGES", c.lcMessages);
    qvtest::ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(StringTable::deviceLanguage(), c.expected);
}

// The rows cover the order of the variables, the cutting of region, encoding and modifier, and the
// cases that end in "en". An empty LANG must count the same as an absent one.
INSTANTIATE_TEST_SUITE_P(Table, DeviceLanguageTest,
    testing::Values(LanguageCase { nullptr, nullptr, "de_DE.UTF-8", "de" },
        LanguageCase { "fr_CA", nullptr, "de_DE.UTF-8", "fr" }, LanguageCase { nullptr, "it_IT@euro", "de_DE", "it" },
        LanguageCase { nullptr, nullptr, "C", "en" }, LanguageCase { nullptr, nullptr, "C.UTF-8", "en" },
        LanguageCase { "POSIX", nullptr, "de_DE", "en" }, LanguageCase { nullptr, nullptr, nullptr, "en" },
        LanguageCase { nullptr, nullptr, "", "en" }));

TEST(StringTableSharedTest, ReadsTheShippedEnglishTable)
{
    // Depends on the resources directory being found at run time. The fallback would be the key
    // itself, so "at" can only come from the table.
    EXPECT_EQ(StringTable::shared().localizedString("SEARCH_EPG_AT_STR", "en"), "at");
}
