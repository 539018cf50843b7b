// The property lists of a theme come from the downloaded archive: for any bytes as "Info.plist" or
// "VodRootCategoryInfo.plist" the theme manager must load or refuse them, read image files only
// inside the theme folder, and never crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/theme/QVThemeManager.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

struct Fixture {
    fs::path root;
    fs::path theme;
    std::shared_ptr<QVThemeManager> manager;

    Fixture()
    {
        std::string pattern = (fs::temp_directory_path() / "ThemePlistFuzz.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        theme = root / "ProviderTheme";
        fs::create_directories(theme);
        // A readable image outside the theme: loading it would be a confinement failure.
        std::ofstream(root / "outside.png") << "outside";
        std::ofstream(theme / "logo.png") << "not really a png";
        manager = QVThemeManager::qvThemeManager("/theme.tar", theme);
        for (const char* name : { "logo_provider", "bg_main_provider", "progress_provider", "login_logo_provider" })
            manager->addResource(QVThemeResource::qvThemeResource(name));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& f = fixture();
    // The first byte chooses the file (bit 0) and the screen scale (bit 1); the rest is the list.
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool vod = data[0] & 1;
    std::error_code ec;
    fs::remove(f.theme / "Info.plist", ec);
    fs::remove(f.theme / "VodRootCategoryInfo.plist", ec);
    std::ofstream(f.theme / (vod ? "VodRootCategoryInfo.plist" : "Info.plist"), std::ios::binary) << bytes;

    f.manager->setIsRetinaDisplay(data[0] & 2);
    f.manager->loadTheme();
    for (const char* name : { "logo_provider", "bg_main_provider", "progress_provider", "login_logo_provider" }) {
        auto resource = f.manager->getThemeResourceForName(name);
        if (auto d = resource->resourceData(); d && std::string(d->begin(), d->end()) == "outside") std::abort();
        f.manager->getImageForResourceWihtName(name);
    }
    f.manager->getColorForResourceWithName("color_progress_provider");
    const platform::Value theme = f.manager->themeDict();  // copies: the getters answer snapshots
    const platform::Value vodInfo = f.manager->vodDict();
    if (const auto* dict = theme.dictionary())
        for (const auto& [key, value] : *dict)
            f.manager->getColorForResourceWithName(key);
    if (const auto* items = vodInfo["vodRootCategory"].array())
        for (const auto& item : *items)
            if (const auto* id = item["contentId"].string()) f.manager->vodCategoryThemeForContentId(*id);
    return 0;
}
