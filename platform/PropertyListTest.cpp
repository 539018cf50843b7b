/*
 * Checks PropertyList through its public calls: values of the supported types survive a write and
 * a read, and malformed or oversized documents come back as an error with the expected code. Small
 * builders produce the input, either by assembling a binary or XML document piece by piece or by
 * altering one that PropertyList wrote. The refusals run as a table under default limits, while
 * the byte and expansion limits get tests of their own. A fixture with a temporary folder covers
 * the file functions.
 */
#include "platform/PropertyList.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <plist/plist.h>

using platform::Data;
using platform::Date;
using platform::PropertyList;
using platform::PropertyListFormat;
using platform::PropertyListLimits;
using platform::Value;
namespace fs = std::filesystem;

namespace {

// One dictionary for the round trip, compared by equality, so its reals and the fractional date
// are exact in binary floating point. The string has non-ASCII letters and characters that XML
// must escape, and Date 0 lies before 2001, which makes it negative in libplist's terms.
Value everyType(bool wholeSecondDates)
{
    Data bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(uint8_t(i));
    Value::Dictionary inner { { "empty array", Value(Value::Array {}) },
        { "empty dict", Value(Value::Dictionary {}) } };
    return Value(Value::Dictionary {
        { "string", Value("Grüße, \"quoted\" <tag> & more") },
        { "empty string", Value("") },
        { "integer", Value(42) },
        { "negative", Value(-7) },
        { "large", Value(int64_t(9'000'000'000'000'000'000LL)) },
        { "zero", Value(0) },
        { "real", Value(1.25) },
        { "negative real", Value(-0.5) },
        { "true", Value(true) },
        { "false", Value(false) },
        { "date", Value(Date { wholeSecondDates ? 1767225600.0 : 1767225600.25 }) },
        { "old date", Value(Date { 0.0 }) },
        { "data", Value(bytes) },
        { "empty data", Value(Data {}) },
        { "array", Value(Value::Array { Value(1), Value("two"), Value(Value::Array { Value(3.5) }), Value(inner) }) },
        { "nested", Value(inner) },
    });
}

// A binary plist of `depth` arrays, each holding the next; the innermost is empty. With `fanOut` 2
// every array holds the next one twice (a document that multiplies when its references expand), with
// `cycle` the innermost holds the outermost.
std::string nestedBinaryPlist(uint32_t depth, int fanOut = 1, bool cycle = false)
{
    // With depth 3 and no cycle the first two arrays take 5 bytes (marker and one 4-byte
    // reference) and the last takes 1, so they start at 8, 13 and 18 and the offset table starts
    // at 19.
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (uint32_t i = 0; i < depth; ++i) {
        offsets.push_back(out.size());
        bool last = i + 1 == depth;
        int refs = last ? (cycle ? 1 : 0) : fanOut;
        // The low nibble is the element count, so refs has to stay below 15, which would announce
        // a separate length.
        out.push_back(char(0xA0 | refs));
        uint32_t target = last ? 0 : i + 1;
        for (int r = 0; r < refs; ++r) {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(char((target >> shift) & 0xFF));
        }
    }
    uint64_t tableOffset = out.size();
    for (uint64_t offset : offsets) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(char((offset >> shift) & 0xFF));
    }
    auto be64 = [&](uint64_t v) {
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(char((v >> shift) & 0xFF));
    };
    // The trailer is 32 bytes, in the order checkBinary reads it: 6 bytes of padding, 2 sizes and
    // three 8-byte numbers.
    out.append(6, '\0');
    out.push_back(4);  // offset size
    out.push_back(4);  // reference size
    be64(depth);
    be64(0);  // top object
    be64(tableOffset);
    return out;
}

std::string nestedXmlPlist(size_t depth)
{
    // The plist element and the string add two levels to the arrays, the two that checkXml allows
    // on top of maxDepth.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (size_t i = 0; i < depth; ++i)
        out += "<array>";
    out += "<string>deep</string>";
    for (size_t i = 0; i < depth; ++i)
        out += "</array>";
    out += "</plist>";
    return out;
}

// A valid binary plist of `value` with every "#" in it turned into a NUL byte.
std::string withNul(const Value& value)
{
    // Replacing in place leaves the recorded lengths valid, so the NUL is all that is wrong. The
    // value must not bring in other 0x23 bytes, such as the marker of an 8-byte real.
    std::string bytes = *PropertyList::write(value, PropertyListFormat::Binary);
    for (auto& c : bytes) {
        if (c == '#') c = '\0';
    }
    return bytes;
}

size_t depthOf(const Value& v)
{
    // Follows the first element only, enough for the generated chains: an empty array counts 1, a
    // non-array 0.
    if (v.isArray() && v.size() > 0) return 1 + depthOf(v[0]);
    return v.isArray() ? 1 : 0;
}

class PropertyListFileTest : public testing::Test {
protected:
    qvtest::TempFolder folder_ {"qvplist"};
    // Declared after folder_, since members are initialised in order and this one reads the
    // folder's path.
    const fs::path root_ = folder_.path();
};

}  // namespace

TEST(PropertyListTest, EveryTypeRoundTripsThroughXmlAndBinary)
{
    for (auto format : { PropertyListFormat::Xml, PropertyListFormat::Binary }) {
        // XML keeps whole seconds only; binary keeps the fraction.
        Value original = everyType(format == PropertyListFormat::Xml);
        auto bytes = PropertyList::write(original, format);
        ASSERT_TRUE(bytes.ok()) << bytes.error().description();
        EXPECT_EQ(bytes->starts_with("bplist00"), format == PropertyListFormat::Binary);
        auto read = PropertyList::read(*bytes);
        ASSERT_TRUE(read.ok()) << read.error().description();
        EXPECT_EQ(*read, original) << (format == PropertyListFormat::Xml ? "xml" : "binary");
    }
}

TEST(PropertyListTest, TopLevelScalarsAndKeyedArchiveUidsRead)
{
    auto scalar = PropertyList::read(*PropertyList::write(Value("just text"), PropertyListFormat::Binary));
    ASSERT_TRUE(scalar.ok());
    EXPECT_EQ(*scalar, Value("just text"));

    plist_t dict = plist_new_dict();
    // The dictionary takes over the uid node, so freeing the dictionary frees both. libplist is
    // used directly because toNode has no case that makes a UID.
    plist_dict_set_item(dict, "$top", plist_new_uid(17));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    plist_free(dict);
    auto read = PropertyList::read(std::string_view(bytes, length));
    // The buffer may go before the result is examined, because the Value holds its own copies.
    plist_to_bin_free(bytes);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ((*read)["$top"], Value(17));
}

TEST(PropertyListTest, ShallowGeneratedDocumentsRead)
{
    // The generators below make valid documents; only their size makes them hostile.
    auto binary = PropertyList::read(nestedBinaryPlist(10));
    ASSERT_TRUE(binary.ok()) << binary.error().description();
    EXPECT_EQ(depthOf(*binary), 10u);
    auto xml = PropertyList::read(nestedXmlPlist(10));
    ASSERT_TRUE(xml.ok()) << xml.error().description();
    EXPECT_EQ(depthOf(*xml), 10u);
    // Shared references are legal: ten levels that double come to 2^10 - 1 = 1023 visits, far
    // below the node limit.
    EXPECT_TRUE(PropertyList::read(nestedBinaryPlist(10, 2)).ok());
}

struct HostileCase {
    const char* name;
    std::string bytes;
    int64_t code;
};

class HostilePropertyListTest : public testing::TestWithParam<HostileCase> { };

TEST_P(HostilePropertyListTest, IsRefusedWithoutCrashing)
{
    const auto& c = GetParam();
    auto read = PropertyList::read(c.bytes);
    ASSERT_FALSE(read.ok()) << c.name;
    EXPECT_EQ(read.error().domain, platform::kPropertyListErrorDomain) << c.name;
    EXPECT_EQ(read.error().code, c.code) << c.name;
}

// Several rows reach one check by staying within the others. 257 arrays are one more than
// maxDepth; 40 doubling levels stay below it but pass 1048576 visits; the truncated document has
// 30 bytes, fewer than the 41 checkBinary asks for; the 0xFF bytes give integer sizes of 255. The
// UTF-16 row needs a non-ASCII letter, since plain ASCII text is stored one byte a character.
INSTANTIATE_TEST_SUITE_P(Table, HostilePropertyListTest,
    testing::Values(
        HostileCase { "binary nested 200000 deep", nestedBinaryPlist(200000), platform::kPropertyListErrorTooDeep },
        HostileCase { "binary one past the depth limit", nestedBinaryPlist(257), platform::kPropertyListErrorTooDeep },
        HostileCase { "binary references multiplying", nestedBinaryPlist(40, 2), platform::kPropertyListErrorTooMany },
        HostileCase {
            "binary array inside itself", nestedBinaryPlist(3, 1, true), platform::kPropertyListErrorMalformed },
        HostileCase { "binary truncated", nestedBinaryPlist(5).substr(0, 30), platform::kPropertyListErrorMalformed },
        HostileCase { "binary trailer pointing outside", std::string("bplist00") + std::string(40, '\xff'),
            platform::kPropertyListErrorMalformed },
        HostileCase { "binary string with a NUL", withNul(Value("a#b")), platform::kPropertyListErrorMalformed },
        HostileCase {
            "binary UTF-16 string with a NUL", withNul(Value("\xC3\xA9#")), platform::kPropertyListErrorMalformed },
        HostileCase { "binary key with a NUL", withNul(Value(Value::Dictionary { { "k#y", Value(1) } })),
            platform::kPropertyListErrorMalformed },
        HostileCase { "XML NUL character reference", "<plist><string>a&#x00;b</string></plist>",
            platform::kPropertyListErrorMalformed },
        HostileCase { "XML raw NUL", std::string("<plist><string>a\0b</string></plist>", 36),
            platform::kPropertyListErrorMalformed },
        HostileCase { "XML nested 200000 deep", nestedXmlPlist(200000), platform::kPropertyListErrorTooDeep },
        HostileCase { "XML unterminated tag", "<plist><array", platform::kPropertyListErrorMalformed },
        HostileCase { "not a property list", "hello world", platform::kPropertyListErrorMalformed },
        HostileCase { "empty", "", platform::kPropertyListErrorMalformed }));

TEST(PropertyListTest, ByteLimitIsCheckedFirst)
{
    // 300 letters already exceed the limit of 200, whatever the XML around them. The document is
    // valid, as the last check shows, so the size alone is refused.
    std::string bytes = *PropertyList::write(Value(std::string(300, 'x')), PropertyListFormat::Xml);
    PropertyListLimits small;
    small.maxBytes = 200;
    auto read = PropertyList::read(bytes, small);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, platform::kPropertyListErrorTooLarge);
    EXPECT_TRUE(PropertyList::read(bytes).ok());
}

TEST(PropertyListTest, ExpansionLimitCountsEveryReferenceToASharedString)
{
    // The binary writer stores equal strings once: 64 keys name one string of 16 KiB.
    Value::Dictionary shared;
    // Read in full, these values come to 64 * 16384 = 1048576 bytes.
    for (int i = 0; i < 64; ++i)
        shared["k" + std::to_string(i)] = Value(std::string(16384, 'x'));
    const std::string bytes = *PropertyList::write(Value(shared), PropertyListFormat::Binary);
    ASSERT_LT(bytes.size(), 20000u);
    PropertyListLimits bounded;
    bounded.maxExpansion = 4;

    // Four times a size below 20000 is under 80000, and five copies take 81920, so the fifth copy
    // at the latest goes over.
    auto refused = PropertyList::read(bytes, bounded);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, platform::kPropertyListErrorTooLarge);
    EXPECT_TRUE(PropertyList::read(bytes).ok()) << "no bound unless asked for";

    Value::Dictionary distinct;  // as many bytes read as held: well within the multiple
    for (int i = 0; i < 64; ++i)
        distinct["k" + std::to_string(i)] = Value(std::string(1024, char('a' + i % 26)) + std::to_string(i));
    // The number at the end makes each string different, so nothing is shared and the text read
    // stays close to the file size. checkXml does not use maxExpansion.
    for (auto format : { PropertyListFormat::Binary, PropertyListFormat::Xml })
        EXPECT_TRUE(PropertyList::read(*PropertyList::write(Value(distinct), format), bounded).ok());
}

TEST(PropertyListTest, ValuesWithoutAPropertyListFormAreNotWritten)
{
    // The second and third values hide the unwritable part inside a container, to show that one
    // child fails the whole write. The string is built with its length, 10, because a plain
    // literal would end at the NUL.
    const Value cases[] = {
        Value(), Value(Value::Dictionary { { "fine", Value(1) }, { "null", Value() } }),
        Value(Value::Array { Value(platform::ObjectRef(std::make_shared<int>(3))) }),
        Value(std::string("nul\0inside", 10)), Value(Date { 1e12 }),  // beyond the format's date range
    };
    for (const auto& value : cases) {
        for (auto format : { PropertyListFormat::Xml, PropertyListFormat::Binary }) {
            auto written = PropertyList::write(value, format);
            ASSERT_FALSE(written.ok());
            EXPECT_EQ(written.error().code, platform::kPropertyListErrorUnwritable);
        }
    }
}

TEST_F(PropertyListFileTest, FilesRoundTripAndAFailedWriteLeavesNoFile)
{
    const auto path = root_ / "Info.plist";
    Value value(Value::Dictionary { { "version", Value("1.2") }, { "count", Value(3) } });
    ASSERT_TRUE(PropertyList::writeFile(path, value, PropertyListFormat::Binary, 0600).ok());
    auto read = PropertyList::readFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, value);

    PropertyListLimits small;
    small.maxBytes = 10;
    // The size limit is applied by Files here, and readFile turns its error into the property-list
    // code.
    auto tooLarge = PropertyList::readFile(path, small);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error().code, platform::kPropertyListErrorTooLarge);

    // A null value fails in write, before the path is touched.
    EXPECT_FALSE(PropertyList::writeFile(root_ / "null.plist", Value(), PropertyListFormat::Xml).ok());
    EXPECT_FALSE(fs::exists(root_ / "null.plist"));
}
