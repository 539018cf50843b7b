/*
 * Checks the preferences store against real property list files in a temporary folder. Where the
 * file matters, a test changes a UserDefaults instance, calls synchronize() and reads the file
 * back through PropertyList, so that the answer from memory and the written content are checked
 * apart. The order of calls carries the meaning: what is set before an outside edit, after it, or
 * after the last write decides which side wins. The concurrent test shares one instance between
 * threads and compares memory with disk only once they have ended.
 */
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "platform/Files.h"
#include "platform/PropertyList.h"
#include "testing/TempFolder.h"

using platform::PropertyList;
using platform::PropertyListFormat;
using platform::UserDefaults;
using platform::Value;
namespace fs = std::filesystem;

namespace {

// Members are initialised in declaration order, so folder_ must stay above root_, which takes its
// path from it.
class UserDefaultsTest : public testing::Test {
protected:
    void SetUp() override
    {
        path_ = root_ / "defaults.plist";
    }

    // Reads the file afresh without going through a UserDefaults, so a test sees what was written
    // and not what is cached. A file that cannot be read gives the null value, whose lookups
    // answer null again, so the expectation fails instead of the test crashing.
    Value onDisk() const { return PropertyList::readFile(path_).valueOr(Value()); }

    qvtest::TempFolder folder_ {"qvdefaults"};
    const fs::path root_ = folder_.path();
    fs::path path_;
};

}  // namespace

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerUntilAValueIsSetAndAgainOnceItIsRemoved)
{
    UserDefaults defaults(path_);
    defaults.registerDefaults(
        { { "autologon_preference", Value(true) }, { "applicationLanguage_preference", "System_default" } });
    EXPECT_TRUE(defaults.boolForKey("autologon_preference"));
    EXPECT_EQ(defaults.stringForKey("applicationLanguage_preference"), "System_default");

    // A stored false has to hide the registered true: the lookup must go by the presence of the
    // key, not by whether its value is true.
    defaults.setBool("autologon_preference", false);
    defaults.setString("applicationLanguage_preference", "de");
    EXPECT_FALSE(defaults.boolForKey("autologon_preference"));
    EXPECT_EQ(defaults.stringForKey("applicationLanguage_preference"), "de");

    // Removal uncovers the registered value again instead of leaving the key empty, so both
    // getters return to their first answers.
    defaults.removeValueForKey("autologon_preference");
    defaults.setValue("applicationLanguage_preference", Value());  // null removes too
    EXPECT_TRUE(defaults.boolForKey("autologon_preference"));
    EXPECT_EQ(defaults.stringForKey("applicationLanguage_preference"), "System_default");

    EXPECT_TRUE(defaults.valueForKey("missing").isNull());
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_EQ(defaults.stringForKey("missing"), std::nullopt);
}

TEST_F(UserDefaultsTest, TypedGettersConvertLikeSettingsScreensStoreThem)
{
    UserDefaults defaults(path_);
    // The literals are stored as strings because Value has a const char* constructor; without it a
    // pointer would turn into a bool.
    defaults.registerDefaults({ { "yes", "YES" }, { "one", "1" }, { "no", "no" }, { "n", Value(7) },
        { "r", Value(2.75) }, { "s", "12" }, { "sr", "0.5" } });
    EXPECT_TRUE(defaults.boolForKey("yes"));
    EXPECT_TRUE(defaults.boolForKey("one"));
    EXPECT_FALSE(defaults.boolForKey("no"));
    EXPECT_TRUE(defaults.boolForKey("n"));
    // The fraction is cut off, not rounded: 2.75 gives 2, where rounding would give 3.
    EXPECT_EQ(defaults.integerForKey("r"), 2);
    // Value::asInteger() answers nothing for a string, so the reading of "12" as a number is the
    // work of the getter.
    EXPECT_EQ(defaults.integerForKey("s"), 12);
    EXPECT_DOUBLE_EQ(defaults.realForKey("sr"), 0.5);
    EXPECT_DOUBLE_EQ(defaults.realForKey("n"), 7.0);
    EXPECT_EQ(defaults.stringForKey("n"), "7");
}

TEST_F(UserDefaultsTest, SynchronizeWritesAPrivateFileThatTheNextRunReads)
{
    {
        // The inner scope ends the first instance before the file is examined, so the second one
        // below can get its values only from disk.
        UserDefaults defaults(path_);
        defaults.registerDefaults({ { "registered", Value(1) } });
        defaults.setString("buildNumber_preference", "2.4.1");
        defaults.setInteger("count", 3);
        ASSERT_TRUE(defaults.synchronize().ok());
    }
    struct stat st { };
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    // The mask keeps the nine permission bits and drops the file type that st_mode also holds.
    // 0600 leaves read and write to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Value stored = onDisk();
    EXPECT_EQ(stored["buildNumber_preference"], Value("2.4.1"));
    EXPECT_FALSE(stored.contains("registered"));  // registered defaults are never written

    UserDefaults again(path_);
    EXPECT_EQ(again.stringForKey("buildNumber_preference"), "2.4.1");
    EXPECT_EQ(again.integerForKey("count"), 3);
}

TEST_F(UserDefaultsTest, SynchronizeTakesInOutsideEditsAndKeepsItsOwnPendingChanges)
{
    UserDefaults defaults(path_);
    defaults.setString("kept", "before");
    defaults.setString("contested", "mine");
    // This write empties the set of pending keys. From here on, neither key is protected from an
    // outside edit until it is set again.
    ASSERT_TRUE(defaults.synchronize().ok());

    // Someone else edits the file while the app runs.
    Value outside(
        Value::Dictionary { { "kept", "edited outside" }, { "contested", "theirs" }, { "added", Value(true) } });
    ASSERT_TRUE(PropertyList::writeFile(path_, outside, PropertyListFormat::Binary, 0600).ok());
    // This must come after the first synchronize(): only a change made since the last write is
    // pending. Without this line the file's "theirs" would replace "mine".
    defaults.setString("contested", "mine again");  // pending: wins for its key

    EXPECT_EQ(defaults.stringForKey("kept"), "before");  // not re-read before synchronize
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_EQ(defaults.stringForKey("kept"), "edited outside");
    EXPECT_TRUE(defaults.boolForKey("added"));
    EXPECT_EQ(defaults.stringForKey("contested"), "mine again");
    // The merge goes both ways: the file now holds the pending change and still has the key that
    // was added from outside.
    Value stored = onDisk();
    EXPECT_EQ(stored["contested"], Value("mine again"));
    EXPECT_EQ(stored["added"], Value(true));
}

TEST_F(UserDefaultsTest, AValueTheStoreCannotHoldIsRefusedAndDoesNotBlockLaterWrites)
{
    UserDefaults defaults(path_);
    defaults.setString("kept", "yes");
    // The array itself could be stored, but its second element is null, so the whole value is
    // refused and not just that element.
    EXPECT_FALSE(defaults.setValue("bad", Value(Value::Array { Value(1), Value() })));
    EXPECT_FALSE(defaults.setValue("object", Value(platform::ObjectRef(std::make_shared<int>(1)))));
    EXPECT_TRUE(defaults.valueForKey("bad").isNull());
    // Succeeds only if the two refused values left nothing pending; one that stayed in the store
    // would make this write fail too.
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_EQ(onDisk()["kept"], Value("yes"));
}

TEST_F(UserDefaultsTest, AnUnreadableStoreCountsAsEmptyAndIsReplaced)
{
    // The content is plain text that does not parse as a property list, which stands for a damaged
    // store.
    ASSERT_TRUE(platform::Files::writeFileAtomically(path_, "not a plist", 0600).ok());
    UserDefaults defaults(path_);
    // The first lookup loads the store, so this is where the unreadable file is met; it must
    // answer null and not fail.
    EXPECT_TRUE(defaults.valueForKey("anything").isNull());
    defaults.setBool("flag", true);
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_EQ(onDisk()["flag"], Value(true));
}

TEST_F(UserDefaultsTest, ConcurrentReadersAndWritersSeeWholeValues)
{
    UserDefaults defaults(path_);
    defaults.registerDefaults({ { "shared", Value(0) } });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run; the
        // store is shared by reference.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread writes its own range: thread 0 writes 0 to 199 and thread 3 writes
                // 3000 to 3199.
                defaults.setInteger("shared", t * 1000 + i);
                // Another thread may write between these two calls, so the test can't expect its
                // own number back, only one that is not negative.
                EXPECT_GE(defaults.integerForKey("shared"), 0);
                if (i % 50 == 0) {
                    EXPECT_TRUE(defaults.synchronize().ok());
                }
            }
        });
    }
    // Every thread must be joined before the vector goes away, since destroying a joinable thread
    // ends the program. It also means that no writer is left for the comparison below.
    for (auto& thread : threads)
        thread.join();
    // The threads last synchronize at i = 150, so the numbers set after that may still be pending
    // and need this final write.
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_EQ(onDisk()["shared"], defaults.valueForKey("shared"));
}

// Uses no fixture because the shared instance chooses its own path. XDG_CONFIG_HOME must be set in
// the environment of the test run, as the expected path is built from it.
TEST(UserDefaultsStandardTest, KeepsItsStoreInTheSettingsFolder)
{
    EXPECT_EQ(UserDefaults::standard().storePath(),
        fs::path(std::getenv("XDG_CONFIG_HOME")) / "quorvel-tablet" / "defaults.plist");
}
