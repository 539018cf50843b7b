#include <gtest/gtest.h>

#include <filesystem>

#include "client/theme/QVThemeManager.h"
#include "client/theme/QVThemeResource.h"
#include "platform/Files.h"
#include "platform/PropertyList.h"
#include "testing/AllocationCounter.h"
#include "testing/CountedAllocations.h"  // once per program
#include "testing/TempFolder.h"

namespace fs = std::filesystem;
using platform::PropertyList;
using platform::PropertyListFormat;
using platform::Value;

namespace {

struct PlistCase {
    const char* name;
    std::string bytes;  // written as "Info.plist"
    bool read;  // whether its colour is found
};

// A colour and `copies` texts of the filler, each made distinct or all equal (the binary writer then
// stores the text once and names it `copies` times).
std::string theme(const std::string& filler, int copies, bool distinct, PropertyListFormat format)
{
    Value::Dictionary info { { "color_progress_provider", Value("255:0:128:255") } };
    for (int i = 0; i < copies; ++i)
        info["text_" + std::to_string(i)] = Value(filler + (distinct ? std::to_string(i) : ""));
    return *PropertyList::write(Value(info), format);
}

class ThemePlistMemoryTest : public testing::TestWithParam<PlistCase> { };

// The peak counts the memory the load allocates beyond what was live before it; the property list
// is kept only as its dictionary.
TEST_P(ThemePlistMemoryTest, APlistIsReadWithinAFixedSizeAndABoundedMultipleOfIt)
{
    const auto& c = GetParam();
    ASSERT_TRUE(qvtest::AllocationCounter::isCounting());
    qvtest::TempFolder folder;
    const fs::path themeFolder = folder.path() / "ProviderTheme";
    fs::create_directories(themeFolder);
    ASSERT_TRUE(platform::Files::writeFileAtomically(themeFolder / "Info.plist", c.bytes).ok());
    auto manager = QVThemeManager::qvThemeManager("/t.tar", themeFolder);
    manager->addResource(QVThemeResource::qvThemeResource("logo_provider"));

    const int64_t before = qvtest::AllocationCounter::markPeak();
    EXPECT_TRUE(manager->loadTheme()) << c.name;
    const int64_t peak = qvtest::AllocationCounter::peakBytes() - before;
    RecordProperty("peakAllocatedBytes", std::to_string(peak));
    RecordProperty("plistBytes", std::to_string(c.bytes.size()));

    EXPECT_EQ(manager->getColorForResourceWithName("color_progress_provider").has_value(), c.read) << c.name;
    EXPECT_LT(peak, int64_t(8 * std::min<size_t>(c.bytes.size(), 1u << 20) + (256u << 10)))
        << c.name << ": " << c.bytes.size() << " bytes read";
}

INSTANTIATE_TEST_SUITE_P(Table, ThemePlistMemoryTest,
    testing::Values(PlistCase { "long distinct strings, binary",
                        theme(std::string(8192, 'x'), 64, true, PropertyListFormat::Binary), true },
        PlistCase {
            "long distinct strings, XML", theme(std::string(8192, 'x'), 64, true, PropertyListFormat::Xml), true },
        PlistCase { "one long string named 400 times",
            theme(std::string(65536, 'x'), 400, false, PropertyListFormat::Binary), false },
        PlistCase { "past the fixed size", theme(std::string(65536, 'x'), 20, true, PropertyListFormat::Xml), false }),
    [](const auto& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
