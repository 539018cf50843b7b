/*
 * Checks that a generated catalogue depends on its seed, that items can be looked up by their own
 * addresses, and that guide and category listings have the expected sizes and order. Each test
 * builds its own catalogues, so none depends on another. Items are compared by contentId or by a
 * text fingerprint rather than field by field.
 */
#include <gtest/gtest.h>

#include "testing/FakeCatalogue.h"

using namespace qvtest;

namespace {

// Joins text from the four lists and one sampled programme, so two catalogues can be compared with
// a single string check.
std::string fingerprint(const FakeCatalogue& catalogue)
{
    std::string text;
    for (const auto& list :
        { catalogue.channels(), catalogue.assets(), catalogue.bundles(), catalogue.topCategories() })
        for (const auto& item : list)
            text += item.contentId + item.title + item.fieldsXml;
    return text + catalogue.programme(1, 5).fieldsXml;
}

TEST(FakeCatalogueTest, SameSeedSameCatalogueOtherSeedAnother)
{
    FakeCatalogueSizes sizes;
    EXPECT_EQ(fingerprint(FakeCatalogue(sizes)), fingerprint(FakeCatalogue(sizes)));
    FakeCatalogueSizes other = sizes;
    other.seed = 2;
    EXPECT_NE(fingerprint(FakeCatalogue(sizes)), fingerprint(FakeCatalogue(other)));
}

TEST(FakeCatalogueTest, EveryItemIsFoundByItsOwnURIs)
{
    FakeCatalogue catalogue;
    std::vector<FakeItem> items = catalogue.channels();
    for (const auto& list : { catalogue.assets(), catalogue.bundles(), catalogue.topCategories() })
        items.insert(items.end(), list.begin(), list.end());
    items.push_back(catalogue.programme(11, catalogue.programmeCount() - 1));
    items.push_back(catalogue.trailer(3));
    for (const auto& item : items) {
        auto found = catalogue.itemForGetURI(item.getURI);
        // Stops the test on a miss, since the next line dereferences found.
        ASSERT_TRUE(found) << item.getURI;
        EXPECT_EQ(found->contentId, item.contentId);
        if (!item.browseURI.empty()) {
            EXPECT_EQ(catalogue.itemForBrowseURI(item.browseURI)->contentId, item.contentId);
            EXPECT_TRUE(catalogue.children(item.browseURI)) << item.browseURI;
        }
        if (!item.resourceId.empty()) {
            EXPECT_EQ(catalogue.itemForResourceID(item.resourceId)->contentId, item.contentId);
        }
        EXPECT_TRUE(catalogue.imageColour(item.thumbnail)) << item.thumbnail;
    }
    // Near misses of valid addresses: 12 is one past channel 11, 168 is one past the last of 14 *
    // 12 programmes (0 to 167), and the others have a leading zero, a sign, no number or a
    // trailing letter.
    for (const char* unknown : { "/api/content/channel/12", "/api/content/channel/01", "/api/content/channel/-1",
             "/api/content/programme/0/168", "/api/content/asset/", "/api/content/asset/1x" })
        EXPECT_FALSE(catalogue.itemForGetURI(unknown)) << unknown;
}

TEST(FakeCatalogueTest, LargeLineUpWithFourteenDaysOfGuide)
{
    FakeCatalogueSizes sizes;
    sizes.channels = 300;
    FakeCatalogue catalogue(sizes);
    EXPECT_EQ(catalogue.children("/api/content/tv/children")->size(), 300u);
    EXPECT_EQ(catalogue.children("/api/content/channel/299/schedule")->size(), size_t(14 * 12));
    const int64_t day2 = (sizes.guideStart + 86400) * 1000;
    // The window ends one millisecond before the next day, which keeps the programme starting
    // there out of the 12.
    auto day = catalogue.children("/api/content/channel/7/schedule", day2, day2 + 86400 * 1000 - 1);
    ASSERT_EQ(day->size(), 12u);
    EXPECT_EQ(day->front().startMs, day2);
    // duration is in seconds and startMs in milliseconds, hence the scaling; the last programme
    // must end exactly where the next day begins.
    EXPECT_EQ(day->back().startMs + day->back().duration * 1000, day2 + 86400 * 1000);
}

TEST(FakeCatalogueTest, CategoriesHoldSubCategoriesBundlesThenAssets)
{
    FakeCatalogue catalogue;
    auto children = *catalogue.children(catalogue.topCategories()[0].browseURI);
    ASSERT_EQ(children.size(), 1u + 1u + 8u);  // one sub-category, bundle 0, eight assets
    EXPECT_EQ(children[0].contentType, "CATEGORY");
    EXPECT_EQ(children[1].contentType, "BUNDLE");
    EXPECT_EQ(children[2].contentType, "ASSET");
    EXPECT_EQ(catalogue.children(children[1].browseURI)->size(), 3u);
}

}  // namespace
