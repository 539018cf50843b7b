/*
 * Runs the file helpers against real files in a temporary folder made for each test. A table of
 * relative paths covers what joinInside accepts and refuses, and the other tests cover folder
 * creation, the size cap and atomic replacement. Environment variables are set through scoped
 * objects that live as long as the calls depending on them. Results are checked for success before
 * their value or error is used.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "testing/ScopedEnv.h"
#include "testing/TempFolder.h"

using platform::Files;
namespace fs = std::filesystem;

namespace {

// Keeps the permission bits together with setuid, setgid and sticky, and drops the file type, so
// the result compares directly with values such as 0700.
mode_t modeOf(const fs::path& path)
{
    struct stat st { };
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

void writeText(const fs::path& path, const std::string& text)
{
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read straight away.
    std::ofstream(path, std::ios::binary) << text;
}

class FilesTest : public testing::Test {
protected:
    qvtest::TempFolder folder_ {"qvfiles"};
    const fs::path root_ = folder_.path();
};

}  // namespace

// One row of the table: the name only labels a failure, and expected is left at its default in
// rows that are refused.
struct JoinCase {
    const char* name;
    const char* relative;
    bool accepted;
    const char* expected = "";  // relative to the folder, when accepted
};

class JoinInsideTest : public FilesTest, public testing::WithParamInterface<JoinCase> { };

TEST_P(JoinInsideTest, StaysInsideTheFolder)
{
    // folder/a/b (file), folder/a/last -> b, folder/dirlink -> a, folder/out -> /etc
    fs::create_directories(root_ / "a");
    // The entries cover each kind of step: a real file, a link as the last component, a link to a
    // folder inside and a link leading outside.
    writeText(root_ / "a" / "b", "x");
    fs::create_symlink("b", root_ / "a" / "last");
    fs::create_directory_symlink("a", root_ / "dirlink");
    fs::create_directory_symlink("/etc", root_ / "out");

    const auto& c = GetParam();
    auto joined = Files::joinInside(root_, c.relative);
    // Has to stop the test on a mismatch, because the lines below read the value or the error
    // depending on this outcome.
    ASSERT_EQ(joined.ok(), c.accepted) << c.name;
    if (c.accepted)
        EXPECT_EQ(*joined, root_ / c.expected) << c.name;
    else
        EXPECT_EQ(joined.error().code, platform::kFileErrorUnsafePath) << c.name;
}

// The refused rows include paths that would resolve to something inside, such as "a/../a/b" and
// "dirlink/b": the rule is about the form of the path, not about where it ends. The row with
// missing folders passes because joinInside doesn't require the target to exist.
INSTANTIATE_TEST_SUITE_P(Table, JoinInsideTest,
    testing::Values(JoinCase { "plain file", "a/b", true, "a/b" },
        JoinCase { "empty components", "a//b/", true, "a/b" }, JoinCase { "dot components", "./a/./b", true, "a/b" },
        JoinCase { "missing below an existing folder", "a/new/file", true, "a/new/file" },
        JoinCase { "dots inside a name", "a/..b", true, "a/..b" }, JoinCase { "absolute", "/etc/passwd", false },
        JoinCase { "parent", "..", false }, JoinCase { "parent after a name", "a/../..", false },
        JoinCase { "parent back inside", "a/../a/b", false }, JoinCase { "symlinked folder out", "out/passwd", false },
        JoinCase { "symlinked folder inside", "dirlink/b", false },
        JoinCase { "symlink as the last component", "a/last", false }));

TEST_F(FilesTest, JoinInsideRefusesAnEmbeddedNulAndAllowsASymlinkedFolder)
{
    // The length of 7 is given because a view made from the bare literal would stop at the NUL and
    // hold just "a", which is accepted.
    EXPECT_FALSE(Files::joinInside(root_, std::string_view("a\0/../x", 7)).ok());
    fs::create_directories(root_ / "real");
    fs::create_directory_symlink(root_ / "real", root_ / "alias");
    auto joined = Files::joinInside(root_ / "alias", "file");
    ASSERT_TRUE(joined.ok());
    // The link is kept in the result and not resolved; only components below the given folder are
    // checked for links.
    EXPECT_EQ(*joined, root_ / "alias" / "file");
}

TEST_F(FilesTest, FoldersFollowTheXdgVariablesAndAreMadeWithMode0700)
{
    qvtest::ScopedEnv data("XDG_DATA_HOME", (root_ / "data").c_str());
    qvtest::ScopedEnv cache("XDG_CACHE_HOME", (root_ / "cache").c_str());
    qvtest::ScopedEnv config("XDG_CONFIG_HOME", (root_ / "config").c_str());
    auto documents = Files::documentsDirectory();
    auto caches = Files::cachesDirectory();
    auto settings = Files::configDirectory();
    ASSERT_TRUE(documents.ok() && caches.ok() && settings.ok());
    EXPECT_EQ(*documents, root_ / "data" / "quorvel-tablet" / "Documents");
    EXPECT_EQ(*caches, root_ / "cache" / "quorvel-tablet");
    EXPECT_EQ(*settings, root_ / "config" / "quorvel-tablet");
    // The parent of Documents is listed too, because every folder created on the way must get the
    // mode, not just the last one.
    for (const auto& dir : { *documents, root_ / "data" / "quorvel-tablet", *caches, *settings }) {
        EXPECT_TRUE(fs::is_directory(dir)) << dir;
        EXPECT_EQ(modeOf(dir), 0700u) << dir;
    }
}

TEST_F(FilesTest, FoldersFallBackToTheHomeDirectoryWhenTheVariablesAreUnsetOrRelative)
{
    qvtest::ScopedEnv home("HOME", root_.c_str());
    qvtest::ScopedEnv data("XDG_DATA_HOME", nullptr);
    // Set but not absolute, which has to give the same result as an unset variable.
    qvtest::ScopedEnv cache("XDG_CACHE_HOME", "relative/is/ignored");
    auto documents = Files::documentsDirectory();
    auto caches = Files::cachesDirectory();
    ASSERT_TRUE(documents.ok() && caches.ok());
    EXPECT_EQ(*documents, root_ / ".local/share/quorvel-tablet/Documents");
    EXPECT_EQ(*caches, root_ / ".cache/quorvel-tablet");
}

TEST_F(FilesTest, ResourcesComeFromTheEnvironmentOrTheSourceTree)
{
    {
        qvtest::ScopedEnv unset("QV_RESOURCES_DIR", nullptr);
        EXPECT_TRUE(fs::exists(Files::resourcesDirectory() / "strings" / "en.json"));
    }
    qvtest::ScopedEnv set("QV_RESOURCES_DIR", root_.c_str());
    EXPECT_EQ(Files::resourcesDirectory(), root_);
}

TEST_F(FilesTest, ReadFileHonoursTheSizeCap)
{
    writeText(root_ / "f", std::string(100, 'x'));
    // The file has exactly as many bytes as the cap allows; one less, below, is refused.
    auto exact = Files::readFile(root_ / "f", 100);
    ASSERT_TRUE(exact.ok());
    EXPECT_EQ(exact->size(), 100u);
    auto over = Files::readFile(root_ / "f", 99);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().code, platform::kFileErrorTooLarge);

    // Opening a folder for reading succeeds, so this refusal comes from the file type check and
    // not from open.
    auto folder = Files::readFile(root_, 1 << 20);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().code, platform::kFileErrorNotRegular);
    auto missing = Files::readFile(root_ / "missing", 10);
    ASSERT_FALSE(missing.ok());
    // Failures of a system call carry its errno as the code, in contrast to the negative codes
    // above.
    EXPECT_EQ(missing.error().code, ENOENT);
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileKeepsTheModeAndLeavesNoTemporaryFile)
{
    const auto path = root_ / "settings.plist";
    // An existing target with a wider mode shows that the new file's mode wins over the old one.
    writeText(path, "old contents");
    fs::permissions(path, fs::perms(0644));
    mode_t old = ::umask(077);  // the requested mode is what the file gets, whatever the umask
    auto first = Files::writeFileAtomically(path, "new", 0600);
    auto second = Files::writeFileAtomically(root_ / "public", "p");
    ::umask(old);
    // The asserts wait until the umask is restored, since a failing one leaves the function and
    // would carry the changed umask into later tests.
    ASSERT_TRUE(first.ok()) << first.error().description();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*Files::readFile(path, 100), "new");
    EXPECT_EQ(modeOf(path), 0600u);
    // Under the umask of 077, a file created with 0644 would end up as 0600; getting 0644 shows
    // that the mode was set explicitly.
    EXPECT_EQ(modeOf(root_ / "public"), 0644u);

    // Just settings.plist and public should remain. The iterator also lists names that start with
    // a dot, so a leftover temporary file would raise the count.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_))
        ++entries;
    EXPECT_EQ(entries, 2u);
}

TEST_F(FilesTest, AtomicWriteIntoAMissingFolderFailsAndLeavesNothing)
{
    // The temporary file belongs in the missing folder, so creating it is the step that fails.
    auto written = Files::writeFileAtomically(root_ / "missing" / "f", "x");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().domain, platform::kFileErrorDomain);
    // Also shows that the writer doesn't create the parent folder itself.
    EXPECT_TRUE(fs::is_empty(root_));
}
