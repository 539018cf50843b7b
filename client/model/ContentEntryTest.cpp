#include <gtest/gtest.h>

#include <thread>

#include "client/model/ContentTestSupport.h"

namespace {

const char* kFixture = R"(<content>
  <uri>/get/1</uri><children>/browse/1</children><contentId>c1</contentId><parentId>p1</parentId>
  <resourceId>r1</resourceId><title>Film</title><version>3</version>
  <genre>Drama</genre><genre>Comedy</genre>
  <castFirstName><value>Ann</value></castFirstName><castFirstName><value>Bob</value></castFirstName>
  <creditsFirstName><value>Cid</value></creditsFirstName>
  <poster>/img/poster.jpg</poster><placeholder>/img/default/p.jpg</placeholder>
  <parentalLevel><rating>PG</rating><ratingId>12</ratingId><restricted>true</restricted><language>TRUE</language>
    <violence>1</violence></parentalLevel>
  <blank>   </blank><empty/><emptyPair></emptyPair>
  <once>text</once><once/>
  <mixed><a>x</a>loose</mixed>
  <negative>-7.9</negative><comma>54,5</comma><huge>1e300</huge>
</content>)";

class ContentEntryTest : public testing::Test {
protected:
    std::shared_ptr<QVContentEntry> entry = plainEntry(kFixture);
};

TEST_F(ContentEntryTest, FixedTagsFillTheIdentifiersAndStayOutOfTheTree)
{
    EXPECT_TRUE(entry->isValid());
    EXPECT_EQ(entry->getURI(), "/get/1");
    EXPECT_EQ(entry->browseURI(), "/browse/1");
    EXPECT_EQ(entry->contentID(), "c1");
    EXPECT_EQ(entry->browseID(), "p1");
    EXPECT_EQ(entry->resourceID(), "r1");
    EXPECT_EQ(entry->title(), "Film");
    EXPECT_EQ(entry->entryDescription()->version(), 3.0);
    for (const char* fixed : { "uri", "children", "contentId", "parentId", "resourceId", "title", "version" })
        EXPECT_FALSE(entry->isTagWithPathExist(fixed)) << fixed;
}

struct TextCase {
    const char* path;
    std::optional<std::string> expected;
    bool exists;
};

class ContentEntryTextTest : public ContentEntryTest, public testing::WithParamInterface<TextCase> { };

TEST_P(ContentEntryTextTest, ReadsTextsByDottedPath)
{
    const auto& c = GetParam();
    EXPECT_EQ(entry->getValueForTagWithPath(c.path), c.expected) << c.path;
    EXPECT_EQ(entry->isTagWithPathExist(c.path), c.exists) << c.path;
    EXPECT_EQ(entry->isValueDefinedInEntryDescription(c.path), c.expected.has_value()) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Table, ContentEntryTextTest,
    testing::Values(TextCase { "genre", "Drama, Comedy", true },  // a repeated tag is a list
        TextCase { "castFirstName.value", "Ann, Bob", true },  // through a list of dictionaries
        TextCase { "creditsFirstName.value", "Cid", true },  // a single element is no list
        TextCase { "parentalLevel", std::nullopt, true },  // a dictionary is no text
        TextCase { "parentalLevel.rating", "PG", true },
        TextCase { "parentalLevel.rating.deeper", std::nullopt, false },  // below a text
        TextCase { "genre.value", std::nullopt, false },  // through a list of texts
        TextCase { "missing", std::nullopt, false }, TextCase { "missing.deeper", std::nullopt, false },
        TextCase { "blank", "", true },  // blanks become the empty text
        TextCase { "empty", std::nullopt, false },  // an empty element adds nothing
        TextCase { "emptyPair", std::nullopt, false },
        TextCase { "once", "text", true },  // a later empty twin adds nothing
        TextCase { "mixed.a", "x", true },  // texts beside elements are dropped
        TextCase { "mixed", std::nullopt, true }));

struct NumberCase {
    const char* path;
    int64_t integer;
    bool boolean;
};

class ContentEntryNumberTest : public ContentEntryTest, public testing::WithParamInterface<NumberCase> { };

TEST_P(ContentEntryNumberTest, ReadsIntegersInTheCLocaleAndBooleansOnlyForTrue)
{
    const auto& c = GetParam();
    EXPECT_EQ(entry->getIntegerValueForTagWithPath(c.path), c.integer) << c.path;
    EXPECT_EQ(entry->getBoolValueForTagWithPath(c.path), c.boolean) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Table, ContentEntryNumberTest,
    testing::Values(NumberCase { "parentalLevel.ratingId", 12, false },
        NumberCase { "parentalLevel.restricted", 0, true },
        NumberCase { "parentalLevel.language", 0, false },  // "TRUE"
        NumberCase { "parentalLevel.violence", 1, false },  // "1"
        NumberCase { "missing", 0, false }, NumberCase { "negative", -7, false }, NumberCase { "comma", 0, false },
        NumberCase { "huge", std::numeric_limits<int64_t>::max(), false }));

TEST_F(ContentEntryTest, DefaultImagePathsAreNotWorthFetching)
{
    EXPECT_TRUE(entry->isDefaultValueDefinedInEntryDescription("poster"));
    EXPECT_FALSE(entry->isDefaultValueDefinedInEntryDescription("placeholder"));
    EXPECT_FALSE(entry->isDefaultValueDefinedInEntryDescription("missing"));
}

TEST_F(ContentEntryTest, RawDataMarkerIsDefinedButYieldsNothing)
{
    EXPECT_FALSE(entry->isRawDataDefinedForTag("poster"));
    EXPECT_TRUE(entry->defineNSNullForTag("poster"));
    EXPECT_FALSE(entry->defineNSNullForTag("poster"));
    EXPECT_TRUE(entry->isRawDataDefinedForTag("poster"));
    EXPECT_FALSE(entry->getRawDataForTag("poster"));

    entry->setRawData(platform::Value(platform::Data { 1, 2, 3 }), "poster");
    ASSERT_TRUE(entry->getRawDataForTag("poster"));
    EXPECT_EQ(*entry->getRawDataForTag("poster")->data(), (platform::Data { 1, 2, 3 }));

    entry->setRawData(std::nullopt, "poster");  // a failed request clears the marker
    EXPECT_FALSE(entry->isRawDataDefinedForTag("poster"));
    entry->setRawData(platform::Value(2.0), "scale");
    entry->removeAllRawData();
    EXPECT_FALSE(entry->isRawDataDefinedForTag("scale"));
}

TEST(ContentEntryFillTest, AnotherRootNameFillsButLeavesTheEntryInvalid)
{
    auto entry = plainEntry("<contents><title>T</title><genre>x</genre></contents>", "contents");
    EXPECT_FALSE(entry->isValid());
    EXPECT_EQ(entry->title(), "T");
    EXPECT_EQ(entry->getValueForTagWithPath("genre"), "x");
}

TEST(ContentEntryFillTest, FillingAgainMergesTheTreeAndOverwritesIdentifiers)
{
    auto entry = plainEntry("<content><title>A</title><genre>x</genre><empty/></content>");
    fillFromXML(*entry, "<content><title>B</title><genre>y</genre><empty/></content>");
    EXPECT_EQ(entry->title(), "B");
    EXPECT_EQ(entry->getValueForTagWithPath("genre"), "x, y");
    fillFromXML(*entry, "<content><title/></content>");
    EXPECT_FALSE(entry->title()) << "a fixed tag without text clears its field";
    EXPECT_TRUE(entry->isValid()) << "validity is never reset";
}

TEST(ContentEntryFillTest, VersionThatIsNoDecimalNumberIsNothing)
{
    EXPECT_FALSE(plainEntry("<content><version>1,5</version></content>")->entryDescription()->version());
    EXPECT_EQ(plainEntry("<content><version>1.5</version></content>")->entryDescription()->version(), 1.5);
}

TEST(ContentEntryFillTest, BaseFactoryAnswersNothing)
{
    EXPECT_FALSE(QVContentEntry::qvContentEntry("b", "c", "/b", "/g"));
}

TEST(ContentEntryConcurrencyTest, ReadersAndRawDataWritersRunSideBySide)
{
    auto entry = plainEntry(kFixture);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([entry, t] {
            for (int i = 0; i < 500; ++i) {
                std::string key = "k" + std::to_string((i + t) % 7);
                entry->defineNSNullForTag(key);
                entry->setRawData(platform::Value(double(i)), key);
                EXPECT_EQ(entry->getValueForTagWithPath("genre"), "Drama, Comedy");
                if (i % 50 == 0) fillFromXML(*entry, "<content><extra>e</extra></content>");
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(entry->isTagWithPathExist("extra"));
}

}  // namespace
