/*
 * Checks the view-model factory, the view-model classes and the poster size catalogue against
 * expected results. One table runs model entries through all six factory operations and compares
 * the chosen classes by address; a separate test does the same for a null and an unfilled entry. A
 * second table builds view models without any entry and checks type code and interfaces, on the
 * object and on its clone. Rows are plain data plus a function that makes the object, so covering
 * another class takes a new row rather than new test code. The catalogue test fills one catalogue
 * step by step, so its checks depend on their order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "browsing/viewmodels/BrowserEntryTimeFrameProtocol.h"
#include "browsing/viewmodels/BrowserObjectsCreator.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/ContentDetailInfoProtocol.h"
#include "browsing/viewmodels/ContentDurationProtocol.h"
#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "browsing/viewmodels/ContentPlayableProtocol.h"
#include "browsing/viewmodels/ContentPlayableTypeProtocol.h"
#include "browsing/viewmodels/ContentPurchasableProtocol.h"
#include "browsing/viewmodels/ContentRecommendationsProtocol.h"
#include "browsing/viewmodels/ContentReleaseInfoProtocol.h"
#include "browsing/viewmodels/ContentTVChannelProtocol.h"
#include "browsing/viewmodels/ContentTrailerAccessInfoProtocol.h"
#include "browsing/viewmodels/ContentUnifiedContentProtocol.h"
#include "browsing/viewmodels/DetailEntryInfoCastAndDirectedByProtocol.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/OnDemandRootContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelDetailEntryInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/TVChannelLineupContainerBrowserInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserContainerEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserDetailEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserInfo.h"
#include "browsing/viewmodels/UnifiedDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"
#include "browsing/viewmodels/ViewModelTestSupport.h"
#include "client/model/QVContentContainerOnDemandRoot.h"
#include "client/model/QVContentContainerTVChannelLineup.h"

namespace {

using namespace fixtures;
using Entry = std::shared_ptr<QVContentEntry>;

// A valid entry of exactly the class T, filled from a minimal element.
template <class T> Entry valid(std::shared_ptr<T> entry)
{
    // The factory gives nothing for an invalid entry, so without this fill a row could fail for a
    // reason other than the entry's class.
    fillFromXML(*entry, "<content>" + identifiers("x", "X") + "</content>");
    // The pointer becomes one to the base class, but the object keeps its exact class, which is
    // what the factory looks at.
    return entry;
}

Entry onDemandRoot()
{
    return valid(QVContentContainerOnDemandRoot::qvContentContainerOnDemandRoot({}, {}, {}, {}));
}
Entry genericContainer()
{
    return valid(QVContentEntryContainer::qvContentEntry({}, {}, {}, {}));
}
Entry lineup()
{
    return valid(QVContentContainerTVChannelLineup::qvContentContainerTVChannelLineup({}, {}, {}, {}));
}

// A category subclass the model does not know: it must match no row.
class SpecialCategory : public QVContentContainerVODCategory { };

Entry specialCategory()
{
    // Built directly, so the object's exact class is SpecialCategory. By inheritance it is still a
    // category: a factory that chose by dynamic_cast would accept it and fail the last row of the
    // table.
    auto entry = std::make_shared<SpecialCategory>();
    // The same name as the root element that valid() fills from, set before that fill.
    entry->setXmlRootTagName("content");
    return valid(entry);
}

// One row of the factory table: an entry and the class expected from each operation, with null for
// no result. Containers and details have separate columns for building and for the class query
// because those tables differ: a generic container is built as ContentContainerBrowserInfo while
// its query gives null. The two entry operations must agree, so they share one column.
struct FactoryCase {
    const char* name;
    // Called inside the test body, so the table itself holds no model objects.
    std::function<Entry()> make;
    const BrowserViewModelClass* container;  // building the container view model
    const BrowserViewModelClass* containerClass;  // the container class query
    const BrowserViewModelClass* entry;  // both entry operations
    const BrowserViewModelClass* detail;  // building the detail view model
    const BrowserViewModelClass* detailClass;  // the detail class query
    // GoogleTest finds this function by argument-dependent lookup and prints the row's name as the
    // parameter; without it, a failure would show the object's bytes.
    friend void PrintTo(const FactoryCase& c, std::ostream* os) { *os << c.name; }
};

class BrowserObjectsCreatorTest : public testing::TestWithParam<FactoryCase> { };

// The checks use EXPECT, so one wrong operation does not hide the results of the others. The test
// therefore goes on after a failure, and each built pointer is tested for null before it is
// dereferenced.
TEST_P(BrowserObjectsCreatorTest, ExactModelClassChoosesTheViewModelClass)
{
    const auto& c = GetParam();
    auto entry = c.make();
    auto built = BrowserObjectsCreator::browserContainerFromQVContentEntryContainer(entry);
    // viewModelClass() is virtual, so this compares the class of the object that was really built.
    EXPECT_EQ(built ? &built->viewModelClass() : nullptr, c.container) << c.name;
    EXPECT_EQ(BrowserObjectsCreator::browserContainerInfoClassFromQVContentEntry(entry), c.containerClass) << c.name;
    auto entryInfo = BrowserObjectsCreator::browserEntryInfoFromQVContentEntry(entry);
    EXPECT_EQ(entryInfo ? &entryInfo->viewModelClass() : nullptr, c.entry) << c.name;
    // Checked against the same column as the built object, so the class query cannot drift away
    // from the building operation unnoticed.
    EXPECT_EQ(BrowserObjectsCreator::browserEntryInfoClassFromQVContentEntry(entry), c.entry) << c.name;
    auto detail = BrowserObjectsCreator::detailEntryInfoFromQVContentEntry(entry);
    EXPECT_EQ(detail ? &detail->viewModelClass() : nullptr, c.detail) << c.name;
    EXPECT_EQ(BrowserObjectsCreator::browserDetailInfoClassFromQVContentEntry(entry), c.detailClass) << c.name;
    // Null is the right result for many rows, so the content is compared only when something was
    // built. A default-constructed view model of the right class would pass the class check, but
    // has no title to match an entry that has one.
    if (built) {
        EXPECT_EQ(built->title(), entry->title()) << c.name << ": built from the entry";
    }
    if (entryInfo) {
        EXPECT_EQ(entryInfo->accessInfo()->contentID(), entry->contentID()) << c.name;
    }
    // The resource identifier is the one value that fillFromEntry() copies only on request, so a
    // detail view model filled without it fails here for an entry that has one.
    if (detail) {
        EXPECT_EQ(detail->accessInfo()->resourceID(), entry->resourceID()) << c.name;
    }
}

// Marks an operation that must give nothing.
const BrowserViewModelClass* const none = nullptr;

// After the name and the maker, the columns are: container built, container class query, entry,
// detail built, detail class query. For the unified container this reads:
// UnifiedContainerBrowserInfo is built, the query gives null, the entry is
// UnifiedContainerBrowserContainerEntryInfo, and there is no detail in either column. No row has
// both a container and a detail view model, while the entry column can go with either: a category
// has container and entry, an asset has entry and detail.
INSTANTIATE_TEST_SUITE_P(Table, BrowserObjectsCreatorTest,
    testing::Values(FactoryCase { "on-demand root", onDemandRoot, &OnDemandRootContainerBrowserInfo::staticClass(),
                        &OnDemandRootContainerBrowserInfo::staticClass(), none, none, none },
        FactoryCase { "generic container: built, but no class from the query", genericContainer,
            &ContentContainerBrowserInfo::staticClass(), none, none, none, none },
        FactoryCase { "category", [] { return Entry(category()); }, &VODCategoryContainerBrowserInfo::staticClass(),
            &VODCategoryContainerBrowserInfo::staticClass(), &VODCategoryBrowserEntryInfo::staticClass(), none, none },
        FactoryCase { "bundle", [] { return Entry(bundle()); }, &VODBundleContainerBrowserInfo::staticClass(),
            &VODBundleContainerBrowserInfo::staticClass(), &VODBundleBrowserEntryInfo::staticClass(), none, none },
        FactoryCase { "line-up", lineup, &TVChannelLineupContainerBrowserInfo::staticClass(),
            &TVChannelLineupContainerBrowserInfo::staticClass(), none, none, none },
        FactoryCase { "channel container", [] { return Entry(channelContainer()); },
            &TVChannelContainerBrowserInfo::staticClass(), &TVChannelContainerBrowserInfo::staticClass(),
            &TVChannelLineupBrowserEntryInfo::staticClass(), none, none },
        FactoryCase { "unified container: built, but no class from the query", [] { return Entry(unifiedContainer()); },
            &UnifiedContainerBrowserInfo::staticClass(), none,
            &UnifiedContainerBrowserContainerEntryInfo::staticClass(), none, none },
        FactoryCase { "asset", [] { return Entry(asset()); }, none, none, &VODAssetBrowserEntryInfo::staticClass(),
            &VODAssetDetailEntryInfo::staticClass(), &VODAssetDetailEntryInfo::staticClass() },
        FactoryCase { "programme", [] { return Entry(programme()); }, none, none,
            &EPGProgramBrowserEntryInfo::staticClass(), &EPGProgramDetailEntryInfo::staticClass(),
            &EPGProgramDetailEntryInfo::staticClass() },
        FactoryCase { "trailer: no container-entry view model", [] { return Entry(trailer()); }, none, none, none,
            &TrailerAssetDetailEntryInfo::staticClass(), &TrailerAssetDetailEntryInfo::staticClass() },
        FactoryCase { "single channel", [] { return Entry(channelEntry()); }, none, none, none,
            &TVChannelDetailEntryInfo::staticClass(), &TVChannelDetailEntryInfo::staticClass() },
        FactoryCase { "unified entry: built detail, but no class from the query", [] { return Entry(unifiedEntry()); },
            none, none, &UnifiedContainerBrowserDetailEntryInfo::staticClass(), &UnifiedDetailEntryInfo::staticClass(),
            none },
        FactoryCase { "subclass of a listed class matches no row", specialCategory, none, none, none, none, none }));

// Both ways of having no usable entry must end in an empty result from all six operations, without
// a crash on the null pointer.
TEST(BrowserObjectsCreatorEdgeTest, AbsentOrInvalidEntryGivesNothingEverywhere)
{
    // Created but never filled from XML. A valid asset gives an entry and a detail view model in
    // the table above, so here it is the missing validity that stops them.
    auto invalid = QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset("b", "c", "/b", "/g");
    // Stops the test at once if the precondition does not hold, since the checks below would then
    // fail for a misleading reason.
    ASSERT_FALSE(invalid->isValid());
    for (const Entry& entry : { Entry(), Entry(invalid) }) {
        EXPECT_FALSE(BrowserObjectsCreator::browserContainerFromQVContentEntryContainer(entry));
        EXPECT_FALSE(BrowserObjectsCreator::browserEntryInfoFromQVContentEntry(entry));
        EXPECT_FALSE(BrowserObjectsCreator::browserEntryInfoClassFromQVContentEntry(entry));
        EXPECT_FALSE(BrowserObjectsCreator::browserContainerInfoClassFromQVContentEntry(entry));
        EXPECT_FALSE(BrowserObjectsCreator::browserDetailInfoClassFromQVContentEntry(entry));
        EXPECT_FALSE(BrowserObjectsCreator::detailEntryInfoFromQVContentEntry(entry));
    }
}

// Which capability interfaces each view-model class answers, and its type code.
enum Capability : unsigned {
    // One bit per interface, so a set of interfaces is a single number and two sets are equal
    // exactly when their numbers are. Another interface needs an unused bit here and its own line
    // in capabilitiesOf().
    Poster = 1 << 0,
    Unified = 1 << 1,
    Purchasable = 1 << 2,
    DetailInfo = 1 << 3,
    Parental = 1 << 4,
    Playable = 1 << 5,
    PlayableType = 1 << 6,
    TVChannel = 1 << 7,
    Recommendations = 1 << 8,
    Duration = 1 << 9,
    TimeFrame = 1 << 10,
    ReleaseInfo = 1 << 11,
    Cast = 1 << 12,
    Trailer = 1 << 13,
};

// Asks the object itself which interfaces it has. The interfaces are looked up across the whole
// object by dynamic_cast, which gives null for one that its class does not publicly inherit. A
// trailer detail, for example, collects DetailInfo 8, Parental 16, Playable 32 and PlayableType
// 64, which makes 120.
unsigned capabilitiesOf(const BrowserViewModel& v)
{
    unsigned found = 0;
    // The pointer from each cast turns into a bool at the call: non-null adds the bit, null adds 0
    // and leaves the earlier bits alone.
    auto has = [&](bool yes, Capability c) { found |= yes ? unsigned(c) : 0u; };
    has(dynamic_cast<const ContentPosterProtocol*>(&v), Poster);
    has(dynamic_cast<const ContentUnifiedContentProtocol*>(&v), Unified);
    has(dynamic_cast<const ContentPurchasableProtocol*>(&v), Purchasable);
    has(dynamic_cast<const ContentDetailInfoProtocol*>(&v), DetailInfo);
    has(dynamic_cast<const ContentParentalControlProtocol*>(&v), Parental);
    has(dynamic_cast<const ContentPlayableProtocol*>(&v), Playable);
    has(dynamic_cast<const ContentPlayableTypeProtocol*>(&v), PlayableType);
    has(dynamic_cast<const ContentTVChannelProtocol*>(&v), TVChannel);
    has(dynamic_cast<const ContentRecommendationsProtocol*>(&v), Recommendations);
    has(dynamic_cast<const ContentDurationProtocol*>(&v), Duration);
    has(dynamic_cast<const BrowserEntryTimeFrameProtocol*>(&v), TimeFrame);
    has(dynamic_cast<const ContentReleaseInfoProtocol*>(&v), ReleaseInfo);
    has(dynamic_cast<const DetailEntryInfoCastAndDirectedByProtocol*>(&v), Cast);
    has(dynamic_cast<const ContentTrailerAccessInfoProtocol*>(&v), Trailer);
    return found;
}

struct CapabilityCase {
    // Also an expected value: it must equal the name of the view-model class, character for
    // character.
    const char* name;
    std::function<std::shared_ptr<BrowserViewModel>()> make;
    int32_t code;
    // The exact set of Capability bits; an interface too many fails the row just as a missing one
    // does.
    unsigned capabilities;
    friend void PrintTo(const CapabilityCase& c, std::ostream* os) { *os << c.name; }
};

class ViewModelCapabilityTest : public testing::TestWithParam<CapabilityCase> { };

TEST_P(ViewModelCapabilityTest, AnswersItsInterfacesAndTypeCodeAlsoAsACopy)
{
    const auto& c = GetParam();
    auto viewModel = c.make();
    EXPECT_EQ(viewModel->viewModelClass().name(), c.name);
    EXPECT_EQ(viewModel->representedQVContentEntry(), c.code) << c.name;
    EXPECT_EQ(capabilitiesOf(*viewModel), c.capabilities) << c.name;
    // A subclass that inherited its parent's clone() would yield an object of the parent class.
    // The address check on the class object and the second interface check both look for that.
    auto copy = viewModel->clone();
    EXPECT_EQ(&copy->viewModelClass(), &viewModel->viewModelClass()) << c.name;
    EXPECT_EQ(capabilitiesOf(*copy), c.capabilities) << c.name;
    // The poster flag is handed to the class object separately from the inheritance of
    // ContentPosterProtocol, so the two could disagree. For the trailer detail, 120 & 1 is 0, so
    // hasPoster() must be false.
    EXPECT_EQ(viewModel->viewModelClass().hasPoster(), (c.capabilities & Poster) != 0) << c.name;
}

// Gives a function that default-constructs a T. No model entry is needed, because class, type code
// and interfaces do not depend on the content.
template <class T> std::function<std::shared_ptr<BrowserViewModel>()> plainOf()
{
    return [] { return std::make_shared<T>(); };
}

// The set shared by the channel's container, entry and detail view models: 1 + 32 + 16 + 128 + 64
// = 241. This is a bit mask and has nothing to do with the type code 241 in the table.
constexpr unsigned kChannel = Poster | Playable | Parental | TVChannel | PlayableType;

// Type codes do not identify a view-model class: the category's container and entry view models
// both carry 11, and three channel classes carry 21. Code that must tell classes apart has to
// compare viewModelClass() instead.
INSTANTIATE_TEST_SUITE_P(Table, ViewModelCapabilityTest,
    testing::Values(CapabilityCase { "ContentContainerBrowserInfo", plainOf<ContentContainerBrowserInfo>(), 255, 0 },
        CapabilityCase { "OnDemandRootContainerBrowserInfo", plainOf<OnDemandRootContainerBrowserInfo>(), 10, 0 },
        CapabilityCase { "TVChannelLineupContainerBrowserInfo", plainOf<TVChannelLineupContainerBrowserInfo>(), 20, 0 },
        CapabilityCase { "UnifiedContainerBrowserInfo", plainOf<UnifiedContainerBrowserInfo>(), 240, Poster | Unified },
        CapabilityCase { "VODCategoryContainerBrowserInfo", plainOf<VODCategoryContainerBrowserInfo>(), 11, Poster },
        CapabilityCase { "VODBundleContainerBrowserInfo", plainOf<VODBundleContainerBrowserInfo>(), 12,
            Poster | Purchasable | DetailInfo | Parental },
        CapabilityCase { "TVChannelContainerBrowserInfo", plainOf<TVChannelContainerBrowserInfo>(), 21, kChannel },
        CapabilityCase { "ContentContainerBrowserEntryInfo", plainOf<ContentContainerBrowserEntryInfo>(), 255, 0 },
        CapabilityCase {
            "UnifiedContainerBrowserEntryInfo", plainOf<UnifiedContainerBrowserEntryInfo>(), 255, Poster | Unified },
        CapabilityCase { "UnifiedContainerBrowserContainerEntryInfo",
            plainOf<UnifiedContainerBrowserContainerEntryInfo>(), 240, Poster | Unified },
        CapabilityCase { "UnifiedContainerBrowserDetailEntryInfo", plainOf<UnifiedContainerBrowserDetailEntryInfo>(),
            241, Poster | Unified },
        CapabilityCase { "VODCategoryBrowserEntryInfo", plainOf<VODCategoryBrowserEntryInfo>(), 11, Poster },
        CapabilityCase { "VODAssetBrowserEntryInfo", plainOf<VODAssetBrowserEntryInfo>(), 13,
            Poster | Purchasable | DetailInfo | Parental | Recommendations | PlayableType },
        CapabilityCase { "VODBundleBrowserEntryInfo", plainOf<VODBundleBrowserEntryInfo>(), 12,
            Poster | Purchasable | DetailInfo | Parental },
        CapabilityCase { "TVChannelLineupBrowserEntryInfo", plainOf<TVChannelLineupBrowserEntryInfo>(), 21, kChannel },
        CapabilityCase { "EPGProgramBrowserEntryInfo", plainOf<EPGProgramBrowserEntryInfo>(), 22,
            Poster | TimeFrame | DetailInfo | Parental },
        CapabilityCase { "DetailEntryInfo", plainOf<DetailEntryInfo>(), 255, 0 },
        CapabilityCase { "UnifiedDetailEntryInfo", plainOf<UnifiedDetailEntryInfo>(), 241, Poster | Unified },
        CapabilityCase { "VODAssetDetailEntryInfo", plainOf<VODAssetDetailEntryInfo>(), 13,
            DetailInfo | Duration | ReleaseInfo | Poster | Purchasable | Playable | Cast | Parental | Recommendations
                | PlayableType | Trailer },
        CapabilityCase { "EPGProgramDetailEntryInfo", plainOf<EPGProgramDetailEntryInfo>(), 255,
            DetailInfo | Poster | TimeFrame | Cast | Parental },
        CapabilityCase { "TVChannelDetailEntryInfo", plainOf<TVChannelDetailEntryInfo>(), 21, kChannel },
        CapabilityCase { "TrailerAssetDetailEntryInfo", plainOf<TrailerAssetDetailEntryInfo>(), 14,
            Playable | Parental | PlayableType | DetailInfo }));

// Works on one catalogue from empty through replacement to empty again, so each step relies on the
// state left by the one before.
TEST(BrowserRawImageSizeCatalogTest, OneDescriptorPerPosterClass)
{
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    EXPECT_FALSE(catalog->descriptorForClass(VODAssetBrowserEntryInfo::staticClass()));

    auto first = BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(2.0f, 120, 180);
    auto second = BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(1.0f, 60, 90);
    catalog->addDescriptor(first, VODAssetBrowserEntryInfo::staticClass());
    catalog->addDescriptor(second, VODAssetBrowserEntryInfo::staticClass());
    auto found = catalog->descriptorForClass(VODAssetBrowserEntryInfo::staticClass());
    // Compares pointers: the catalogue hands back the very object that was added. ASSERT is needed
    // because the next lines dereference it.
    ASSERT_EQ(found, second) << "a second descriptor replaces the first";
    EXPECT_EQ(found->imageScale(), 1.0f);
    EXPECT_EQ(found->rawImageWidth(), 60);
    EXPECT_EQ(found->rawImageHeight(), 90);
    // Pins the key format, which is the class name followed by the data tag suffix.
    EXPECT_EQ(catalog->descriptors().count("VODAssetBrowserEntryInfo_thumbnail_data"), 1u);

    // This class has a poster too, but its key starts with its own name, so the asset entry's
    // descriptor is not found for it.
    EXPECT_FALSE(catalog->descriptorForClass(VODAssetDetailEntryInfo::staticClass())) << "each class has its own key";
    EXPECT_FALSE(catalog->descriptorForClass(UnifiedContainerBrowserContainerEntryInfo::staticClass()));

    catalog->addDescriptor(first, TrailerAssetDetailEntryInfo::staticClass());
    EXPECT_FALSE(catalog->descriptorForClass(TrailerAssetDetailEntryInfo::staticClass()))
        << "a class without poster has no key";
    // Still only the asset entry's descriptor: the second add replaced the first, the trailer's
    // was ignored, and the failed lookups inserted nothing.
    EXPECT_EQ(catalog->descriptors().size(), 1u);

    catalog->addDescriptor(nullptr, VODAssetBrowserEntryInfo::staticClass());
    EXPECT_FALSE(catalog->descriptorForClass(VODAssetBrowserEntryInfo::staticClass())) << "absent removes";
    // A stored null would also pass the lookup above; the empty map shows that the key itself is
    // gone.
    EXPECT_TRUE(catalog->descriptors().empty());
}

}  // namespace
