/*
 * Runs the whole path of a theme against local HTTP servers: collectAllResourcesFrom fetches the
 * archive, stores it in the theme folder and unpacks it, then loadTheme reads the result and the
 * getters serve it. An empty version means the default theme, which is checked against a digest at
 * the archive's path plus ".md5"; any other version is recognised by its stored archive's name.
 * Tests count the requests a server received to tell a skipped download from a real one. A failed
 * download removes the theme folder, so several tests check the disk as well as the return value.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "client/theme/QVThemeManager.h"
#include "client/theme/TarUnarchiver.h"
#include "platform/Files.h"
#include "platform/Md5.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "testing/FakeBackOffice.h"
#include "testing/PngWriter.h"
#include "testing/TarWriter.h"
#include "testing/TempFolder.h"
#include "testing/TestHttpServer.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr const char* kThemePath = "/download/theme/default/iOS/iPad_Theme.tar";

// A template so that it serves both FakeBackOffice and TestHttpServer. Paths are compared whole,
// so a request for the ".md5" file is not counted as one for the archive.
template <class Server> size_t countRequests(const Server& server, const std::string& path)
{
    size_t n = 0;
    for (const auto& r : server.requests())
        if (r.path == path) ++n;
    return n;
}

// Reads at most 1 << 24 bytes (16 MiB). A failed read gives an empty string, so a missing file
// shows up as a mismatch against the expected bytes and not as an error of its own.
std::string readAll(const fs::path& path)
{
    return platform::Files::readFile(path, 1 << 24).valueOr({});
}

class ThemeDownloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        qvtest::FakeBackOfficeOptions options;
        options.https = false;
        office = qvtest::FakeBackOffice::start(options);
        manager = QVThemeManager::qvThemeManager(kThemePath, folder / "caches" / "ProviderTheme");
        // Only the parent folder is made here. The theme folder itself does not exist until a
        // download creates it.
        fs::create_directories(folder / "caches");
        manager->addResource(QVThemeResource::qvThemeResource("logo_provider"));
        manager->addResource(QVThemeResource::qvThemeResource("bg_main_provider"));
    }

    std::string server() const { return office->url(""); }
    size_t archiveRequests() const { return countRequests(*office, kThemePath); }

    // Members are destroyed in reverse order: the manager's reference goes first, then the server,
    // and the temporary folder last.
    qvtest::TempFolder folder;
    std::unique_ptr<qvtest::FakeBackOffice> office;
    std::shared_ptr<QVThemeManager> manager;
};

}  // namespace

TEST_F(ThemeDownloadTest, FirstDownloadUnpacksAndLoadsTheTheme)
{
    // Counts over both the download and the load, so the check for 1 below also shows that the two
    // together post just once, and that the post has arrived by the time loadTheme returns.
    int posted = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kQVThemeManagerNewThemeIsLoaded, nullptr, [&](const platform::Notification&) { ++posted; });

    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "", std::nullopt));
    EXPECT_EQ(readAll(manager->cachedThemeFolder() / "Theme.tar"), office->themeArchive());
    EXPECT_TRUE(fs::exists(manager->cachedThemeFolder() / "Info.plist"));

    ASSERT_TRUE(manager->loadTheme());
    EXPECT_EQ(posted, 1);
    auto logo = manager->getImageForResourceWihtName("logo_provider");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->pixelWidth(), 60);
    auto color = manager->getColorForResourceWithName("color_progress_provider");
    ASSERT_TRUE(color);
    // Packed as red, green, blue, alpha: 00, 80, FF, FF.
    EXPECT_EQ(color->rgba32(), 0x0080FFFFu);
    EXPECT_FALSE(manager->getColorForResourceWithName("logo_provider"));  // "logo.png" is no colour
    EXPECT_FALSE(manager->getImageForResourceWihtName("unknown"));
}

TEST_F(ThemeDownloadTest, OnAScaleTwoScreenTheAt2xFilesAreUsed)
{
    manager->setIsRetinaDisplay(true);
    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "", std::nullopt));
    ASSERT_TRUE(manager->loadTheme());
    auto logo = manager->getImageForResourceWihtName("logo_provider");
    ASSERT_TRUE(logo);
    // The same resource name gives 60 pixels at scale one and 120 here. With a scale of 2.0 both
    // stand for the same 60 points.
    EXPECT_EQ(logo->pixelWidth(), 120);
    EXPECT_DOUBLE_EQ(logo->scale(), 2.0);
    EXPECT_FLOAT_EQ(manager->getThemeResourceForName("logo_provider")->imageScale(), 2.0f);
}

TEST_F(ThemeDownloadTest, UnchangedDefaultThemeIsSkippedByItsDigest)
{
    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "", std::nullopt));
    ASSERT_EQ(archiveRequests(), 1u);
    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "", std::nullopt));
    EXPECT_EQ(archiveRequests(), 1u);
    // The second call still asks for the digest; only the archive itself is spared.
    EXPECT_GE(countRequests(*office, std::string(kThemePath) + ".md5"), 2u);
}

// Each case collects twice from a fresh server into a fresh folder. The first call has nothing
// stored and must download, so expectedDownloads is 1 when the digest matches the stored archive
// and the second call is skipped, and 2 when it does not match.
TEST(ThemeDigestTest, DigestIsComparedByItsFirstTokenWithoutRegardToCase)
{
    qvtest::TarWriter tar;
    tar.addFile("Info.plist", "<plist/>");
    const std::string archive = tar.bytes();
    std::string digest = platform::Md5::hexDigest(archive);
    std::string upper = digest;
    // The cast is needed because std::toupper is undefined for negative char values.
    for (auto& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));

    struct Case {
        const char* name;
        std::string md5Body;
        size_t expectedDownloads;
    };
    // The digest followed by two spaces and a file name is the form md5sum prints. An empty body
    // has no token to compare, so it counts as a mismatch and the archive is fetched again.
    const Case cases[] = {
        { "bare digest", digest, 1 },
        { "upper case", upper, 1 },
        { "digest and file name", digest + "  iPad_Theme.tar\n", 1 },
        { "digest and line end", digest + "\r\n", 1 },
        { "another digest", platform::Md5::hexDigest("other"), 2 },
        { "empty", "", 2 },
    };
    for (const auto& c : cases) {
        qvtest::TempFolder folder;
        auto server = qvtest::TestHttpServer::http();
        server->route("GET", kThemePath, { 200, {}, archive });
        server->route("GET", std::string(kThemePath) + ".md5", { 200, {}, c.md5Body });
        auto manager = QVThemeManager::qvThemeManager(kThemePath, folder / "ProviderTheme");
        EXPECT_TRUE(manager->collectAllResourcesFrom(server->url(""), kThemePath, "", std::nullopt)) << c.name;
        EXPECT_TRUE(manager->collectAllResourcesFrom(server->url(""), kThemePath, "", std::nullopt)) << c.name;
        EXPECT_EQ(countRequests(*server, kThemePath), c.expectedDownloads) << c.name;
    }
}

TEST_F(ThemeDownloadTest, VersionedThemeIsSkippedWhenItsArchiveExists)
{
    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "7", std::nullopt));
    // The version is put in front of "Theme.tar", and the existence of this file is what lets the
    // next call skip the download.
    EXPECT_TRUE(fs::exists(manager->cachedThemeFolder() / "7Theme.tar"));
    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "7", std::nullopt));
    EXPECT_EQ(archiveRequests(), 1u);
    // No digest check for a versioned theme.
    EXPECT_EQ(countRequests(*office, std::string(kThemePath) + ".md5"), 0u);
}

TEST_F(ThemeDownloadTest, VersionNeverLeavesTheThemeFolder)
{
    // Each slash is escaped as %2F, which leaves a single file name. The dots stay as they are,
    // since without a separator they cannot climb out of the folder.
    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "../../escape/", std::nullopt));
    EXPECT_TRUE(fs::exists(manager->cachedThemeFolder() / "..%2F..%2Fescape%2FTheme.tar"));
    EXPECT_FALSE(fs::exists(folder / "escape"));
    // 400 characters would exceed the 255 byte name limit of common file systems. The digest form
    // has a fixed length: 32 digits and "Theme.tar" make 41 characters.
    const std::string longVersion(400, 'v');
    EXPECT_EQ(
        QVThemeManager::archiveFileNameForVersion(longVersion), platform::Md5::hexDigest(longVersion) + "Theme.tar");
    // The explicit length 4 keeps the zero byte, where a plain C string would end after "a".
    // Escaping the percent sign too keeps versions apart: "/" becomes "%2F", but a literal "%2F"
    // becomes "%252F".
    EXPECT_EQ(QVThemeManager::archiveFileNameForVersion(std::string("a\0b%", 4)), "a%00b%25Theme.tar");
}

TEST_F(ThemeDownloadTest, FailedDownloadDeletesTheThemeFolder)
{
    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "", std::nullopt));
    ASSERT_TRUE(fs::exists(manager->cachedThemeFolder()));
    // The good theme from the call before is not kept as a fallback: the whole folder goes, and
    // the load and the image lookup after it find nothing.
    EXPECT_FALSE(manager->collectAllResourcesFrom(server(), "/download/theme/none.tar", "", std::nullopt));
    EXPECT_FALSE(fs::exists(manager->cachedThemeFolder()));
    EXPECT_FALSE(manager->loadTheme());
    EXPECT_FALSE(manager->getImageForResourceWihtName("logo_provider"));
    // An empty archive path is a failure as well.
    EXPECT_FALSE(manager->collectAllResourcesFrom(server(), "", "", std::nullopt));
}

TEST_F(ThemeDownloadTest, UnreachableServerDeletesTheThemeFolder)
{
    ASSERT_TRUE(manager->collectAllResourcesFrom(server(), kThemePath, "", std::nullopt));
    // The address is copied first, because server() reads it from office, which is null after the
    // reset.
    const std::string dead = server();
    office.reset();
    // Version "1" has no stored archive, so the call cannot be skipped and has to try the dead
    // server.
    EXPECT_FALSE(manager->collectAllResourcesFrom(dead, kThemePath, "1", std::nullopt));
    EXPECT_FALSE(fs::exists(manager->cachedThemeFolder()));
}

// With "." as its input, GNU tar names the entries "./" and "./Info.plist", so the archive has an
// entry for the target folder itself. Unpacking that entry must neither remove the folder nor the
// archive stored in it. The test needs a tar command on the path that knows --format=gnu.
TEST(ThemeArchiveDownloadTest, GnuTarWithLeadingDotSlashKeepsTheFolderAndTheArchive)
{
    qvtest::TempFolder source;
    fs::create_directories(source / "images");
    std::ofstream(source / "images" / "logo.png", std::ios::binary) << qvtest::PngWriter::solidImage(10, 6, 0x336699);
    Value::Dictionary info;
    info["logo_provider"] = Value("images/logo.png");
    ASSERT_TRUE(
        platform::PropertyList::writeFile(source / "Info.plist", Value(info), platform::PropertyListFormat::Xml));
    // The archive is written beside the source folder, not inside it, so that tar does not pack
    // its own output.
    const fs::path archive = source.path().parent_path() / (source.path().filename().string() + ".tar");
    const std::string command = "tar --format=gnu -cf '" + archive.string() + "' -C '" + source.path().string() + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string bytes = readAll(archive);
    fs::remove(archive);
    // Makes sure the archive really has the leading entry this test is about.
    ASSERT_EQ(bytes.substr(0, 2), "./");

    auto server = qvtest::TestHttpServer::http();
    server->route("GET", kThemePath, { 200, {}, bytes });
    server->route("GET", std::string(kThemePath) + ".md5", { 200, {}, platform::Md5::hexDigest(bytes) + "\n" });
    qvtest::TempFolder folder;
    auto manager = QVThemeManager::qvThemeManager(kThemePath, folder / "ProviderTheme");
    manager->addResource(QVThemeResource::qvThemeResource("logo_provider"));

    ASSERT_TRUE(manager->collectAllResourcesFrom(server->url(""), kThemePath, "", std::nullopt));
    EXPECT_EQ(readAll(manager->cachedThemeFolder() / "Theme.tar"), bytes);
    ASSERT_TRUE(manager->loadTheme());
    EXPECT_TRUE(manager->getImageForResourceWihtName("logo_provider"));
    // The next login finds the stored archive and downloads nothing.
    ASSERT_TRUE(manager->collectAllResourcesFrom(server->url(""), kThemePath, "", std::nullopt));
    EXPECT_EQ(countRequests(*server, kThemePath), 1u);
}

TEST(ThemeArchiveDownloadTest, OversizeBodiesAreFailedDownloads)
{
    // The limits are shared by the whole process, so they are saved here and put back at the end.
    // The loop uses EXPECT and not ASSERT for that reason: a failed ASSERT would return early and
    // leave the small limits to later tests.
    auto saved = TarUnarchiver::limits();
    TarUnarchiver::setLimits({ 1 << 20, 4 << 20 });
    struct Case {
        const char* name;
        qvtest::TestReply reply;
    };
    // The plain body of 2 MiB is over the first limit, 1 MiB, but under the second, 4 MiB. The
    // encoded one is 64 MiB once decoded, over both.
    const Case cases[] = {
        { "plain oversize", { 200, {}, std::string(2 << 20, 'a') } },
        // gzip bomb: a few kilobytes on the wire, far beyond the cap once decoded
        { "gzip encoded bomb", { 200, {}, std::string(64 << 20, '\0'), qvtest::TestReply::Encoding::Gzip } },
    };
    for (const auto& c : cases) {
        auto server = qvtest::TestHttpServer::http();
        server->route("GET", kThemePath, c.reply);
        qvtest::TempFolder folder;
        // Created up front, so that the check below shows a removal and not a folder that was
        // never there.
        fs::create_directories(folder / "ProviderTheme");
        auto manager = QVThemeManager::qvThemeManager(kThemePath, folder / "ProviderTheme");
        EXPECT_FALSE(manager->collectAllResourcesFrom(server->url(""), kThemePath, "2", std::nullopt)) << c.name;
        EXPECT_FALSE(fs::exists(folder / "ProviderTheme")) << c.name;
    }
    TarUnarchiver::setLimits(saved);
}

TEST(ThemeArchiveDownloadTest, CookieIsSentWithBothRequests)
{
    auto server = qvtest::TestHttpServer::http();
    // The digest path has no route here, yet the call succeeds: a digest that cannot be had does
    // not fail the download. An archive without entries is accepted too.
    server->route("GET", kThemePath, { 200, {}, qvtest::TarWriter().bytes() });
    qvtest::TempFolder folder;
    auto manager = QVThemeManager::qvThemeManager(kThemePath, folder / "ProviderTheme");
    ASSERT_TRUE(manager->collectAllResourcesFrom(server->url(""), kThemePath, "", std::string("JSESSIONID=abc")));
    auto requests = server->requests();
    // One request for the digest and one for the archive; a version would have left out the first.
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.header("Cookie"), "JSESSIONID=abc");
        EXPECT_EQ(r.header("Content-Type"), "text/xml");
    }
}

// The reply is released on this same thread after the getters, so a getter that waited for the
// download would hang the test instead of failing a check.
TEST(ThemeArchiveDownloadTest, GettersDoNotWaitForADownloadInFlight)
{
    auto server = qvtest::TestHttpServer::http();
    qvtest::TestReply held { 200, {}, qvtest::TarWriter().bytes() };
    held.hold = true;
    server->route("GET", kThemePath, held);
    qvtest::TempFolder folder;
    auto manager = QVThemeManager::qvThemeManager(kThemePath, folder / "ProviderTheme");
    manager->addResource(QVThemeResource::qvThemeResource("logo_provider"));
    std::atomic<bool> result { false };
    std::thread login(
        [&] { result = manager->collectAllResourcesFrom(server->url(""), kThemePath, "3", std::nullopt); });
    // With version "3" no digest is asked for, so the one request waited for is the archive's.
    ASSERT_TRUE(server->waitForRequests(1));
    // The download waits on the server; the main thread's getters and loads go on.
    EXPECT_FALSE(manager->getColorForResourceWithName("color_progress_provider"));
    EXPECT_FALSE(manager->getImageForResourceWihtName("logo_provider"));
    EXPECT_FALSE(manager->loadTheme());
    // Has to come before the join, as the login thread cannot finish while its reply is held.
    server->releaseHeld();
    login.join();
    EXPECT_TRUE(result);
    EXPECT_TRUE(fs::exists(folder / "ProviderTheme" / "3Theme.tar"));
}
