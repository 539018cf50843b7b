/*
 * Builds small archives in memory, unpacks them into temporary folders and then looks at the disk.
 * The disk is the real evidence, since the walk answers true even when it refuses entries.
 * Malformed and escaping archives share one parameterised body: a table gives each case a function
 * that builds its archive and, where needed, one that prepares the folders. The last test changes
 * the process-wide limits and has to put them back.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "client/theme/TarUnarchiver.h"
#include "platform/Files.h"
#include "testing/Gzip.h"
#include "testing/TarWriter.h"
#include "testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    // An unreadable file reads as an empty string, so comparing with non-empty text also proves
    // that the file is there.
    return platform::Files::readFile(path, 1 << 24).valueOr({});
}

mode_t modeOf(const fs::path& path)
{
    // Zeroed, so a path that does not exist gives mode 0 and fails the comparison. lstat reports
    // on a link itself, not its target.
    struct stat st { };
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Overwrites the size field of the first header.
std::string withSizeField(std::string archive, const char* field, size_t length = 12)
{
    // 124 is where the size field starts. The header's checksum is left as it was; the unarchiver
    // does not read it.
    std::memcpy(&archive[124], field, length);
    return archive;
}

}  // namespace

TEST(TarUnarchiverTest, WritesFoldersAndTheFilesInsideThem)
{
    qvtest::TempFolder dest;
    qvtest::TarWriter tar;
    tar.addDirectory("images");
    tar.addFile("images/logo.png", "png");
    tar.addOther("images/link", '2', "logo.png");  // skipped, and the walk goes on
    tar.addFile("Info.plist", "plist");
    tar.addFile("orphan/file", "nowhere");  // its folder does not exist and is not made
    ASSERT_TRUE(TarUnarchiver::tarUnarchiver()->unarchiveTarDataArchive(tar.bytes(), dest.path()));
    EXPECT_EQ(readAll(dest / "images" / "logo.png"), "png");
    EXPECT_EQ(readAll(dest / "Info.plist"), "plist");
    // symlink_status does not follow links, so even a dangling link would be noticed here.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dest / "images" / "link")));
    EXPECT_FALSE(fs::exists(dest / "orphan"));
    // The exact modes hold under any umask, because the unarchiver sets them again after creating
    // the entry.
    EXPECT_EQ(modeOf(dest / "images"), 0755u);
    EXPECT_EQ(modeOf(dest / "Info.plist"), 0644u);
}

TEST(TarUnarchiverTest, FolderEntriesNeverRemoveWhatIsThere)
{
    qvtest::TempFolder dest;
    fs::create_directories(dest / "kept");
    std::ofstream(dest / "kept" / "old") << "old";
    std::ofstream(dest / "Theme.tar") << "archive";
    std::ofstream(dest / "blocker") << "file in the way";
    qvtest::TarWriter tar;
    // "./" and "." name the destination itself and do nothing, "kept" and "kept/." meet a folder
    // that is there, and "blocker/inner" needs a folder where a file stands.
    for (const char* name : { "./", ".", "kept", "kept/.", "blocker/inner" })
        tar.addDirectory(name);
    tar.addFile("Theme.tar", "overwritten");
    tar.addFile("./", "file over the destination");
    // The protected path is built from the same base as the folder, which the textual comparison
    // relies on.
    ASSERT_TRUE(TarUnarchiver::tarUnarchiver()->unarchiveTarDataArchive(tar.bytes(), dest.path(), dest / "Theme.tar"));
    EXPECT_EQ(readAll(dest / "kept" / "old"), "old");
    EXPECT_EQ(readAll(dest / "Theme.tar"), "archive");
    EXPECT_TRUE(fs::is_directory(dest / "blocker" / "inner"));  // the non-folder in its way was replaced
}

TEST(TarUnarchiverTest, LengthNotAMultipleOf512WritesNothing)
{
    qvtest::TempFolder dest;
    qvtest::TarWriter tar;
    tar.addFile("a", "a");
    const std::string bytes = tar.bytes();
    // 700 leaves a remainder of 188. The first header is complete in these bytes, yet the length
    // check comes before any entry is read.
    EXPECT_FALSE(TarUnarchiver::tarUnarchiver()->unarchiveTarDataArchive(bytes.substr(0, 700), dest.path()));
    EXPECT_FALSE(fs::exists(dest / "a"));
    // Without the closing zero blocks the walk ends at the end of the data.
    EXPECT_TRUE(TarUnarchiver::tarUnarchiver()->unarchiveTarDataArchive(bytes.substr(0, 1024), dest.path()));
    EXPECT_EQ(readAll(dest / "a"), "a");
}

// The archive is built only when its test runs. An empty `prepare` means the case starts from two
// empty folders.
struct HostileCase {
    const char* name;
    std::function<std::string()> archive;
    std::function<void(const fs::path& dest, const fs::path& outside)> prepare;
};

class TarHostileTest : public testing::TestWithParam<HostileCase> { };

TEST_P(TarHostileTest, WritesNothingOutsideAndNothingUnderACutName)
{
    const auto& c = GetParam();
    qvtest::TempFolder root;
    // The two folders are siblings, so "../x" from the destination would land in root / "x" and
    // "../outside" would reach the other folder.
    const fs::path dest = root / "dest";
    const fs::path outside = root / "outside";
    fs::create_directories(dest);
    fs::create_directories(outside);
    if (c.prepare) c.prepare(dest, outside);
    // Refusing an entry or ending the walk early is not an error, so every case expects true.
    EXPECT_TRUE(TarUnarchiver::tarUnarchiver()->unarchiveTarDataArchive(c.archive(), dest)) << c.name;
    EXPECT_TRUE(fs::is_empty(outside)) << c.name;
    EXPECT_FALSE(fs::exists(root / "x")) << c.name;
    EXPECT_FALSE(fs::exists(dest / "x")) << c.name;
    // Nothing in the destination is a link.
    for (auto it = fs::recursive_directory_iterator(dest); it != fs::recursive_directory_iterator(); ++it)
        EXPECT_FALSE(it->is_symlink() && it->path().filename() != "via") << c.name << " " << it->path();
}

INSTANTIATE_TEST_SUITE_P(Table, TarHostileTest,
    testing::Values(HostileCase { "parent folder",
                        [] {
                            qvtest::TarWriter t;
                            t.addFile("../x", "up");
                            return t.bytes();
                        },
                        {} },
        HostileCase { "parent inside the name",
            [] {
                qvtest::TarWriter t;
                // Would resolve to "../x"; the first ".." already refuses the whole name.
                t.addFile("a/../../x", "up");
                return t.bytes();
            },
            {} },
        HostileCase { "absolute",
            [] {
                qvtest::TarWriter t;
                t.addFile("/etc/x", "abs");
                return t.bytes();
            },
            {} },
        HostileCase { "symlink entry then a file through it",
            [] {
                qvtest::TarWriter t;
                // The link entry is skipped by its type, so no "link" folder exists and opening
                // "link/x" fails.
                t.addOther("link", '2', "../outside");
                t.addFile("link/x", "through");
                return t.bytes();
            },
            {} },
        HostileCase { "file under a symlinked folder",
            [] {
                qvtest::TarWriter t;
                // Both entries pass through "via", one by making a folder and one by writing a
                // file, and neither may show up in the linked folder.
                t.addDirectory("via/sub");
                t.addFile("via/x", "through");
                return t.bytes();
            },
            [](const fs::path& dest, const fs::path& outside) {
                // Made before unpacking, and the one link that the shared body accepts in the
                // destination.
                fs::create_directory_symlink(outside, dest / "via");
            } },
        HostileCase { "long-name entry",
            [] {
                qvtest::TarWriter t;
                // Sets the skip flag, so the plain entry "x" after it is dropped.
                t.addOther("././@LongLink", 'L');
                t.addFile("x", "cut-off name");
                return t.bytes();
            },
            {} },
        HostileCase { "pax header",
            [] {
                qvtest::TarWriter t;
                t.addOther("PaxHeaders/x", 'x');
                t.addFile("x", "cut-off name");
                return t.bytes();
            },
            {} },
        HostileCase { "control character",
            [] {
                qvtest::TarWriter t;
                // The bytes 0x1b and 0x0a are both below 0x20, which refuses the name.
                t.addFile("x\x1b[2J", "escape");
                t.addFile("x\n", "line end");
                return t.bytes();
            },
            {} },
        HostileCase { "non-ASCII",
            [] {
                qvtest::TarWriter t;
                t.addFile("x\xc3\xa9", "accent");
                return t.bytes();
            },
            {} },
        HostileCase { "truncated header",
            [] {
                qvtest::TarWriter t;
                t.addFile("x", std::string(2000, 'd'));
                // 1024 is a multiple of 512, so the length check passes. The header asks for 2000
                // bytes but only 512 follow, and the walk ends before the file is created.
                return t.bytes().substr(0, 1024);  // the header and part of the data
            },
            {} },
        HostileCase { "huge size field",
            [] {
                qvtest::TarWriter t;
                t.addFile("x", "small");
                t.addFile("y", "small");
                // Eleven octal sevens are 8589934591 bytes, and the literal's NUL fills the
                // twelfth place. The walk ends at "x", so "y" is not reached either.
                return withSizeField(t.bytes(), "77777777777");
            },
            {} },
        HostileCase { "base-256 size field",
            [] {
                qvtest::TarWriter t;
                t.addFile("x", "small");
                // The top bit of 0x80 marks base-256. The number held is 5, the true length of
                // "small", so it is the encoding that is refused, not the value.
                return withSizeField(t.bytes(), "\x80\0\0\0\0\0\0\0\0\0\0\x05", 12);
            },
            {} }),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores here: "base-256 size field"
        // becomes "base_256_size_field". Case names must still differ after this.
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(TarUnarchiverTest, SizeFieldsWithLeadingBlanksAndNulsAreRead)
{
    qvtest::TempFolder dest;
    qvtest::TarWriter tar;
    tar.addFile("a", "hello");
    // Two NULs, four blanks, five digits and a blank fill the 12 bytes. The leading ones are
    // passed over, the last blank ends the number, and 5 matches "hello".
    ASSERT_TRUE(TarUnarchiver::tarUnarchiver()->unarchiveTarDataArchive(
        withSizeField(tar.bytes(), "\0\0    00005 ", 12), dest.path()));
    EXPECT_EQ(readAll(dest / "a"), "hello");
}

TEST(TarUnarchiverTest, ChoosesTheReaderByTheFileName)
{
    qvtest::TempFolder src;
    qvtest::TempFolder dest;
    qvtest::TarWriter tar;
    tar.addFile("plain", "p");
    std::ofstream(src / "a.tar", std::ios::binary) << tar.bytes();
    qvtest::TarWriter tar2;
    tar2.addFile("zipped", "z");
    std::ofstream(src / "b.tar.gz", std::ios::binary) << qvtest::gzipped(tar2.bytes());
    qvtest::TarWriter tar3;
    tar3.addFile("ignored", "i");
    // The bytes are a valid tar archive, so only the file name can keep it from being unpacked.
    std::ofstream(src / "c.zip", std::ios::binary) << tar3.bytes();
    EXPECT_TRUE(TarUnarchiver::extractAllArchivesFrom(src.path(), dest.path()));
    EXPECT_EQ(readAll(dest / "plain"), "p");
    EXPECT_EQ(readAll(dest / "zipped"), "z");
    EXPECT_FALSE(fs::exists(dest / "ignored"));
}

TEST(TarUnarchiverTest, GzipBombsAndCutStreamsReachNoReader)
{
    qvtest::TarWriter tar;
    tar.addFile("bomb", std::string(8 << 20, '\0'));
    const std::string packed = qvtest::gzipped(tar.bytes());
    // Shows that the packed input is tiny, so the refusals below come from the output cap and not
    // from the size of the input.
    ASSERT_LT(packed.size(), 64u * 1024);
    // The content is 8 MiB plus tar blocks: too much for a cap of 1 MiB, well within 16 MiB.
    EXPECT_FALSE(TarUnarchiver::gunzip(packed, 1 << 20));
    EXPECT_TRUE(TarUnarchiver::gunzip(packed, 16 << 20));
    // The gzip trailer takes 8 bytes, so cutting 10 also removes the end of the compressed data.
    EXPECT_FALSE(TarUnarchiver::gunzip(packed.substr(0, packed.size() - 10), 16 << 20));  // no clean end
    EXPECT_FALSE(TarUnarchiver::gunzip("not gzip at all", 16 << 20));

    auto saved = TarUnarchiver::limits();
    // Both caps become 1 MiB. The packed file fits the first, so it is read and then refused while
    // inflating.
    TarUnarchiver::setLimits({ 1 << 20, 1 << 20 });
    qvtest::TempFolder src;
    qvtest::TempFolder dest;
    std::ofstream(src / "Theme.tar.gz", std::ios::binary) << packed;
    EXPECT_TRUE(TarUnarchiver::extractArchiveFromFile(src / "Theme.tar.gz", dest.path()));
    EXPECT_FALSE(fs::exists(dest / "bomb"));
    // The limits are shared by the whole process, and later tests would otherwise run with the
    // small caps. The checks above are EXPECTs, which do not leave the function, so a failed one
    // still gets here.
    TarUnarchiver::setLimits(saved);
}
