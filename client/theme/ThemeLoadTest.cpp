/*
 * Checks how a theme manager reads an already unpacked theme folder, with no server involved.
 * Tests write small images and property lists into a temporary folder, call loadTheme and then ask
 * the manager for images, colours, raw data or category themes. Files and display scale have to be
 * in place before the load that is to use them. Images are told apart by their pixel width alone.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "client/theme/QVThemeManager.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "testing/MainLoopPump.h"
#include "testing/PngWriter.h"
#include "testing/TempFolder.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

class ThemeLoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to exist before a test writes into it, because std::ofstream creates no
        // directories.
        fs::create_directories(theme());
        manager = QVThemeManager::qvThemeManager("/theme.tar", theme());
        manager->setIsRetinaDisplay(false);
        for (const char* name : { "logo_provider", "bg_main_provider" })
            manager->addResource(QVThemeResource::qvThemeResource(name));
    }

    fs::path theme() const { return folder / "ProviderTheme"; }

    // Writes a grey image four pixels high. The width is what a test reads back through pixelWidth
    // to see which file was served.
    void writeImage(const std::string& name, int width)
    {
        std::ofstream(theme() / name, std::ios::binary) << qvtest::PngWriter::solidImage(width, 4, 0x808080);
    }

    void writePlist(const std::string& name, Value::Dictionary contents)
    {
        ASSERT_TRUE(platform::PropertyList::writeFile(
            theme() / name, Value(std::move(contents)), platform::PropertyListFormat::Xml));
    }

    qvtest::TempFolder folder;
    std::shared_ptr<QVThemeManager> manager;
};

}  // namespace

TEST_F(ThemeLoadTest, RegistersEachNameOnce)
{
    // SetUp has already added this name, so a second resource with the same name is refused with
    // false.
    EXPECT_FALSE(manager->addResource(QVThemeResource::qvThemeResource("logo_provider")));
    EXPECT_TRUE(manager->getThemeResourceForName("logo_provider"));
    EXPECT_FALSE(manager->getThemeResourceForName("other"));
}

TEST_F(ThemeLoadTest, NamesOutsideTheThemeFolderReadNothing)
{
    // A real image stands one level above the theme folder, so the missing data below cannot be
    // put down to a missing file. The list reaches for it by a relative path with ".." and by an
    // absolute path, which would replace the folder when the two are joined with the / operator.
    std::ofstream(folder / "secret.png", std::ios::binary) << qvtest::PngWriter::solidImage(9, 9, 0xFF0000);
    writePlist("Info.plist",
        { { "logo_provider", "../secret.png" }, { "bg_main_provider", (folder / "secret.png").string() } });
    // A name that is refused costs only its own resource; the load as a whole still succeeds.
    EXPECT_TRUE(manager->loadTheme());
    EXPECT_FALSE(manager->getThemeResourceForName("logo_provider")->resourceData());
    EXPECT_FALSE(manager->getThemeResourceForName("bg_main_provider")->resourceData());
    EXPECT_FALSE(manager->getImageForResourceWihtName("logo_provider"));
}

TEST_F(ThemeLoadTest, ScaleTwoHasNoFallBackToThePlainKey)
{
    writeImage("logo.png", 10);
    // Only the plain key is present. The load succeeds at scale two, but the lookup gives nothing
    // rather than the ten pixel image.
    writePlist("Info.plist", { { "logo_provider", "logo.png" } });
    manager->setIsRetinaDisplay(true);
    EXPECT_TRUE(manager->loadTheme());
    EXPECT_FALSE(manager->getImageForResourceWihtName("logo_provider"));
}

TEST_F(ThemeLoadTest, ColoursNeedExactlyFourParts)
{
    writePlist("Info.plist",
        { { "opaque", "255:0:128:255" }, { "three", "255:0:128" }, { "five", "1:2:3:4:5" }, { "words", "a:b:c:d" },
            { "number", 7 } });
    manager->loadTheme();
    // Colours are found by their key in the list; none of these names was registered with
    // addResource. For "255:0:128:255" red is the second part, 0, and green the third, 128 / 255.
    auto opaque = manager->getColorForResourceWithName("opaque");
    ASSERT_TRUE(opaque);
    EXPECT_DOUBLE_EQ(opaque->red, 0);
    EXPECT_DOUBLE_EQ(opaque->green, 128.0 / 255);
    EXPECT_DOUBLE_EQ(opaque->blue, 1);
    EXPECT_DOUBLE_EQ(opaque->alpha, 1);
    EXPECT_FALSE(manager->getColorForResourceWithName("three"));
    EXPECT_FALSE(manager->getColorForResourceWithName("five"));
    // Four parts that are not numbers still count as a colour, the clear one, while a wrong number
    // of parts or a value that is not text gives nothing.
    EXPECT_EQ(manager->getColorForResourceWithName("words"), graphics::Color::clearColor());
    EXPECT_FALSE(manager->getColorForResourceWithName("number"));
    EXPECT_FALSE(manager->getColorForResourceWithName("missing"));
}

TEST_F(ThemeLoadTest, VodBrandingPerContentIdentifier)
{
    writeImage("bg.png", 30);
    writeImage("top.png", 20);
    Value::Array items;
    items.emplace_back(Value::Dictionary { { "name", "Movies" }, { "contentId", "c1" }, { "bg", "bg.png" },
        { "topImage", "top.png" }, { "normalState", "../bg.png" } });
    // An entry without a contentId and one that is not a dictionary are passed over without
    // spoiling their neighbours.
    items.emplace_back(Value::Dictionary { { "name", "No id" }, { "bg", "bg.png" } });
    items.emplace_back(Value("not a dictionary"));
    items.emplace_back(Value::Dictionary { { "name", "Series" }, { "contentId", "c2" } });
    items.emplace_back(Value::Dictionary { { "name", "Series again" }, { "contentId", "c2" } });
    writePlist("VodRootCategoryInfo.plist", { { "vodRootCategory", Value(items) } });

    EXPECT_FALSE(manager->loadTheme());  // no "Info.plist"
    auto movies = manager->vodCategoryThemeForContentId("c1");
    ASSERT_TRUE(movies);
    EXPECT_EQ(movies->name, "Movies");
    ASSERT_TRUE(movies->bgImage);
    EXPECT_EQ(movies->bgImage->pixelWidth(), 30);
    EXPECT_TRUE(movies->topImage);
    EXPECT_FALSE(movies->normalState);
    EXPECT_FALSE(movies->selectedState);
    // Two entries share "c2", and the later one wins.
    EXPECT_EQ(manager->vodCategoryThemeForContentId("c2")->name, "Series again");
    EXPECT_FALSE(manager->vodCategoryThemeForContentId("missing"));
}

TEST_F(ThemeLoadTest, ASecondLoadServesTheNewTheme)
{
    writeImage("logo.png", 10);
    writePlist("Info.plist", { { "logo_provider", "logo.png" } });
    manager->loadTheme();
    // Reading the image between the loads matters: a picture kept from the first load would show
    // up below as 10 instead of 25.
    ASSERT_EQ(manager->getImageForResourceWihtName("logo_provider")->pixelWidth(), 10);
    writeImage("logo2.png", 25);
    writePlist("Info.plist", { { "logo_provider", "logo2.png" } });
    manager->loadTheme();
    EXPECT_EQ(manager->getImageForResourceWihtName("logo_provider")->pixelWidth(), 25);
}

TEST_F(ThemeLoadTest, ALoaderOnAnotherThreadPostsOnTheMainThread)
{
    bool postedOnMain = false;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(kQVThemeManagerNewThemeIsLoaded, nullptr,
        [&](const platform::Notification&) { postedOnMain = platform::isMainThread(); });
    std::atomic<bool> done { false };
    // The main loop has to run while the loader works, since the notification is delivered there.
    // Joining straight away would block the very thread that must deliver it.
    std::thread loader([&] {
        manager->loadTheme();
        done = true;
    });
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return done.load(); }));
    // Joined before the locals captured by reference go out of scope.
    loader.join();
    EXPECT_TRUE(postedOnMain);
}
