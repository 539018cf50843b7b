/*
 * Checks how content containers turn XML into typed child entries, and how their own fields and
 * delegate behave. The helpers build child elements and wrap them in a page, `applyPage` parses
 * the page into a container, and the tests then read `childEntries()`. A table of container and
 * content type pairs covers the choice of child class, while single tests cover indexes,
 * replacement, embedded children, getters and lifetime. The factory lambdas make a new container
 * on each call, so no parsed state passes from one case to another.
 */
#include <gtest/gtest.h>

#include "client/model/ContentTestSupport.h"
#include "client/model/QVContentContainerOnDemandRoot.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerTVChannelLineup.h"
#include "client/model/QVContentContainerUnified.h"
#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/model/QVContentEntryInfoUnified.h"
#include "client/model/QVContentEntryInfoVODAsset.h"

namespace {

// Derives every identifier from `id`, so a test can tell which tag fed which getter: `x` gives
// content identifier `x`, parent `p-x` and address `/get/x`. `extra` is raw XML placed after those
// tags, and nothing is escaped.
std::string child(const std::string& type, const std::string& id, const std::string& extra = "")
{
    return "<content><contentType>" + type + "</contentType><contentId>" + id + "</contentId><parentId>p-" + id
        + "</parentId><uri>/get/" + id + "</uri>" + extra + "</content>";
}

// `root` must be the tag under which the container expects its children: `contents` for most,
// `items` for the purchase result.
std::string page(const std::string& children, const std::string& root = "contents")
{
    return "<" + root + ">" + children + "</" + root + ">";
}

// A page as the content manager applies it: the element at "/" + the childs root tag, under the
// container's lock.
void applyPage(QVContentEntryContainer& container, const std::string& xml)
{
    // The fatal assertion leaves only this helper: after a failed parse the calling test is marked
    // failed but carries on with its own checks.
    ASSERT_TRUE(fillFromXML(container, xml, *container.xmlChildsRootTagName()));
}

// Also true for classes derived from `T`, and false for a null entry. Its signature fits
// `TypingCase::expected`, so an instantiation can stand in the table directly.
template <class T> bool is(const std::shared_ptr<QVContentEntry>& entry)
{
    return std::dynamic_pointer_cast<T>(entry) != nullptr;
}

// Builds each container through its `qvContentEntry` factory, which returns the base entry type,
// so the test has to cast to reach the container's methods.
TEST(ContainerFactoryTest, FamilyTagsTypesAndDelegateWiring)
{
    struct Case {
        std::shared_ptr<QVContentEntry> entry;
        int32_t type;
        const char* root;
        const char* childsRoot;
    };
    std::vector<Case> cases = {
        { QVContentEntryContainer::qvContentEntry("b", "c", "/b", "/g"), 1, "content", "contents" },
        { QVContentContainerUnified::qvContentEntry("b", "c", "/b", "/g"), 240, "content", "contents" },
        { QVContentContainerOnDemandRoot::qvContentEntry("b", "c", "/b", "/g"), 10, "content", "contents" },
        { QVContentContainerVODCategory::qvContentEntry("b", "c", "/b", "/g"), 11, "content", "contents" },
        { QVContentContainerVODBundle::qvContentEntry("b", "c", "/b", "/g"), 12, "content", "contents" },
        { QVContentContainerTVChannelLineup::qvContentEntry("b", "c", "/b", "/g"), 20, "content", "contents" },
        { QVContentContainerTVChannel::qvContentEntry("b", "c", "/b", "/g"), 21, "content", "contents" },
        { QVContentContainerPurchaseResult::qvContentEntry("b", "c", "/b", "/g"), 15, "purchaseResult", "items" },
    };
    for (const auto& c : cases) {
        auto container = std::dynamic_pointer_cast<QVContentEntryContainer>(c.entry);
        // Fatal because the checks below dereference the pointer; the type number identifies the
        // failing row.
        ASSERT_TRUE(container) << c.type;
        EXPECT_EQ(container->resourceType(), c.type);
        EXPECT_EQ(container->xmlRootTagName(), c.root);
        EXPECT_EQ(container->xmlChildsRootTagName(), c.childsRoot);
        EXPECT_EQ(container->xmlChildEntryTagName(), "content");
        // The description must watch for the same tag that holds the children, or it would not
        // hand that element to the container. For the purchase result this is `items`.
        EXPECT_EQ(container->entryDescription()->xmlTagForParseDelegate(), c.childsRoot);
        // The delegate is held weakly, so it is locked to compare it. The cast gives the address
        // of the delegate base inside the container, which need not equal the address of the
        // container itself.
        EXPECT_EQ(container->entryDescription()->parseDelegate().lock().get(),
            static_cast<QVContentEntryParseDelegate*>(container.get()));
        EXPECT_TRUE(container->childEntries().empty());
    }
    // The purchase result is the last row, hence `back()`. Of the four arguments it keeps the
    // content identifier `c` and the address `/g`; both browse values stay unset.
    auto purchase = std::dynamic_pointer_cast<QVContentEntryContainer>(cases.back().entry);
    EXPECT_FALSE(purchase->browseID());
    EXPECT_FALSE(purchase->browseURI());
    EXPECT_EQ(purchase->contentID(), "c");
    EXPECT_EQ(purchase->getURI(), "/g");
}

// One row of the typing table. `make` is a function rather than a ready container, so each test
// parses into a fresh one.
struct TypingCase {
    const char* name;
    std::function<std::shared_ptr<QVContentEntryContainer>()> make;
    const char* contentType;
    std::function<bool(const std::shared_ptr<QVContentEntry>&)> expected;  // null: no child
};

// Adds no set-up of its own; it only carries the table row to `GetParam()`.
class ContainerTypingTest : public testing::TestWithParam<TypingCase> { };

TEST_P(ContainerTypingTest, ChildClassComesFromTheContentType)
{
    const auto& c = GetParam();
    auto container = c.make();
    // The page is wrapped in the container's own children tag, so one test body serves both the
    // `contents` and the `items` families.
    applyPage(*container, page(child(c.contentType, "x"), *container->xmlChildsRootTagName()));
    auto children = container->childEntries();
    // A row given `nullptr` holds an empty function, which tests false. Here that means the type
    // must be skipped without leaving even an untyped entry.
    if (!c.expected) {
        EXPECT_TRUE(children.empty()) << c.name;
        return;
    }
    // The count is fatal because the lines below index the first child.
    ASSERT_EQ(children.size(), 1u) << c.name;
    EXPECT_TRUE(c.expected(children[0])) << c.name;
    EXPECT_TRUE(children[0]->isValid()) << c.name;
    // With the identifier `x`, these three show that `contentId`, `parentId` and `uri` each reach
    // their own getter.
    EXPECT_EQ(children[0]->contentID(), "x");
    EXPECT_EQ(children[0]->browseID(), "p-x");
    EXPECT_EQ(children[0]->getURI(), "/get/x");
}

// This factory returns a pointer to the base entry, hence the cast; the other lambdas call
// factories that return pointers to their own class.
auto plain = [] {
    return std::dynamic_pointer_cast<QVContentEntryContainer>(QVContentEntryContainer::qvContentEntry({}, {}, {}, {}));
};
auto onDemand = [] { return QVContentContainerOnDemandRoot::qvContentContainerOnDemandRoot({}, {}, {}, {}); };
auto category = [] { return QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, {}, {}); };
auto bundle = [] { return QVContentContainerVODBundle::qvContentContainerVODBundle({}, {}, {}, {}); };
auto lineup = [] { return QVContentContainerTVChannelLineup::qvContentContainerTVChannelLineup({}, {}, {}, {}); };
auto channel = [] { return QVContentContainerTVChannel::qvContentContainerTVChannel({}, {}, {}, {}); };
auto purchase = [] { return QVContentContainerPurchaseResult::qvContentContainerPurchaseResult({}, {}); };

// The same type gives different results by container: `ASSET` makes a child in a category, a
// bundle and a purchase result, but none in the root or a channel. The lower-case row shows that
// the match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Table, ContainerTypingTest,
    testing::Values(TypingCase { "plain container makes nothing", plain, "ASSET", nullptr },
        TypingCase { "root category", onDemand, "CATEGORY", is<QVContentContainerVODCategory> },
        TypingCase { "root asset", onDemand, "ASSET", nullptr },
        TypingCase { "category category", category, "CATEGORY", is<QVContentContainerVODCategory> },
        TypingCase { "category bundle", category, "BUNDLE", is<QVContentContainerVODBundle> },
        TypingCase { "category asset", category, "ASSET", is<QVContentEntryInfoVODAsset> },
        TypingCase { "category lower case", category, "asset", nullptr },
        TypingCase { "bundle asset", bundle, "ASSET", is<QVContentEntryInfoVODAsset> },
        TypingCase { "bundle bundle", bundle, "BUNDLE", nullptr },
        TypingCase { "lineup channel", lineup, "TV_CHANNEL", is<QVContentContainerTVChannel> },
        TypingCase { "channel schedule", channel, "TV_SCHEDULE", is<QVContentEntryInfoTVChannelShedule> },
        TypingCase { "channel asset", channel, "ASSET", nullptr },
        TypingCase { "purchase asset", purchase, "ASSET", is<QVContentEntryInfoVODAsset> },
        TypingCase { "purchase bundle", purchase, "BUNDLE", is<QVContentContainerVODBundle> },
        TypingCase { "purchase category", purchase, "CATEGORY", nullptr }));

// The position counts sibling elements, not the children made. Here the header is 0, `a` is 1, `b`
// is 2, the unknown `SERIES` is 3 and `d` is 4, so three children carry the indexes 1, 2 and 4.
TEST(ContainerPageTest, UnknownTypesAreSkippedAndIndexesCountEveryNode)
{
    auto c = category();
    applyPage(*c,
        page("<header>x</header>" + child("ASSET", "a") + child("BUNDLE", "b") + child("SERIES", "s")
            + child("ASSET", "d")));
    auto children = c->childEntries();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_TRUE(is<QVContentEntryInfoVODAsset>(children[0]));
    EXPECT_EQ(children[0]->entryIndex(), 1) << "the header element shifts the indexes";
    EXPECT_TRUE(is<QVContentContainerVODBundle>(children[1]));
    EXPECT_EQ(children[1]->entryIndex(), 2);
    EXPECT_EQ(children[2]->entryIndex(), 4);
    // The page was applied at the children tag, so the container's own fields were not read from
    // it: it stays invalid and holds no `content` value.
    EXPECT_FALSE(c->isValid()) << "a page leaves the container's description and validity alone";
    EXPECT_FALSE(c->isTagWithPathExist("content"));
}

// `first` is a copy of the list taken before the second page arrives. It must keep its two entries
// while the container moves on to one, so a page has to replace the list and not append to it.
TEST(ContainerPageTest, SecondPageReplacesTheChildren)
{
    auto c = category();
    applyPage(*c, page(child("ASSET", "a") + child("ASSET", "b")));
    auto first = c->childEntries();
    applyPage(*c, page(child("ASSET", "c")));
    auto second = c->childEntries();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->contentID(), "c");
    EXPECT_EQ(first.size(), 2u) << "a browser's copy of the earlier page stays intact";
}

TEST(ContainerPageTest, OwnElementWithEmbeddedChildrenFillsBoth)
{
    auto c = QVContentContainerVODCategory::qvContentContainerVODCategory("b", "c", "/b", "/g");
    // With no path given, the container's whole element is parsed rather than only its children
    // tag. The description keeps `title` and `genre`, and the nested `contents` goes to the
    // container.
    ASSERT_TRUE(fillFromXML(*c,
        "<content><title>Films</title><genre>all</genre>"
        "<contents>"
            + child("ASSET", "a") + "</contents></content>"));
    EXPECT_TRUE(c->isValid());
    EXPECT_EQ(c->title(), "Films");
    EXPECT_EQ(c->getValueForTagWithPath("genre"), "all");
    // The children element is handed over and not also stored as a value of the description.
    EXPECT_FALSE(c->isTagWithPathExist("contents"));
    ASSERT_EQ(c->childEntries().size(), 1u);
    EXPECT_EQ(c->childEntries()[0]->contentID(), "a");
}

// The first `contentId` holds only an empty element and so has no text; the search must go on to
// the second, which gives `late`. The text of `children` becomes the browse address.
TEST(ContainerPageTest, ChildTakesItsIdentifiersFromTheFirstTextOfEachTag)
{
    auto c = category();
    applyPage(*c,
        page("<content><contentType>ASSET</contentType><contentId><x/></contentId>"
             "<contentId>late</contentId><children>/kids</children><price>2</price></content>"));
    ASSERT_EQ(c->childEntries().size(), 1u);
    auto a = std::dynamic_pointer_cast<QVContentEntryInfoVODAsset>(c->childEntries()[0]);
    EXPECT_EQ(a->contentID(), "late");
    EXPECT_EQ(a->browseURI(), "/kids");
    EXPECT_EQ(a->getPrice(), "2");
}

// A unified container looks at the text of `children`: with text the entry is a container, without
// it a plain entry. So an `ASSET` becomes a container here and a `CATEGORY` does not, and even an
// empty content type yields an entry.
TEST(UnifiedContainerTest, ChildrenTextDecidesWhateverTheContentType)
{
    auto u = QVContentContainerUnified::qvContentContainerUnified({}, {}, {}, {});
    applyPage(*u,
        page(child("ASSET", "with", "<children>/more</children>") + child("CATEGORY", "without")
            + child("", "empty", "<children/>")));
    auto children = u->childEntries();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_TRUE(is<QVContentContainerUnified>(children[0]));
    EXPECT_EQ(children[0]->browseURI(), "/more");
    EXPECT_TRUE(is<QVContentEntryInfoUnified>(children[1]));
    EXPECT_TRUE(is<QVContentEntryInfoUnified>(children[2])) << "an empty children element has no text";
    // The content type alone cannot decide the class here, so creating an entry from a type gives
    // null.
    EXPECT_FALSE(u->createQVContentEntryFromType("ASSET", {}, {}, {}, {}));
}

TEST(PurchaseResultTest, ChildrenComeFromTheItemsElement)
{
    // The path is named in the parse below because this container's own element is
    // `purchaseResult`. One pass must fill both the description, seen in `status`, and the
    // children under `items`.
    auto r = QVContentContainerPurchaseResult::qvContentContainerPurchaseResult(std::nullopt, "/get/a");
    ASSERT_TRUE(fillFromXML(*r,
        "<purchaseResult><status>OK</status><items>" + child("ASSET", "a") + child("BUNDLE", "b")
            + "</items></purchaseResult>",
        "purchaseResult"));
    EXPECT_TRUE(r->isValid());
    EXPECT_EQ(r->getValueForTagWithPath("status"), "OK");
    ASSERT_EQ(r->childEntries().size(), 2u);
    EXPECT_TRUE(is<QVContentContainerVODBundle>(r->childEntries()[1]));
}

TEST(BundleTest, GettersReadTheirTags)
{
    auto b = bundle();
    fillFromXML(*b,
        "<content><price>9.99</price><reducedDescription>Short</reducedDescription>"
        "<resource><id>1</id></resource><parentalLevel><rating>R</rating><ratingId>7</ratingId>"
        "<fantasyViolence>true</fantasyViolence></parentalLevel></content>");
    EXPECT_EQ(b->getPrice(), "9.99");
    // The filled bundle counts as purchased, while the fresh one at the end of the test, with
    // nothing parsed, does not.
    EXPECT_TRUE(b->isPurchased());
    EXPECT_EQ(b->getDetailInfo(), "Short");
    EXPECT_EQ(b->getRating(), "R");
    // The rating identifier is read as a number, whereas the price stays text.
    EXPECT_EQ(b->getRatingId(), 7);
    EXPECT_TRUE(b->getFantasyViolenceRating());
    // This flag has no tag in the XML, and a missing tag reads as false.
    EXPECT_FALSE(b->getSuggestiveDialogRating());
    EXPECT_FALSE(bundle()->isPurchased());
}

// The XML carries no channel identifier, so the getter must answer with the content identifier
// `c9` given to the factory.
TEST(ChannelContainerTest, ChannelIdFallsBackToContentIdentifier)
{
    auto ch = QVContentContainerTVChannel::qvContentContainerTVChannel("b", "c9", "/b", "/g");
    fillFromXML(*ch, "<content><callSign>ONE</callSign><hd>false</hd><channelType>RADIO</channelType></content>");
    EXPECT_EQ(ch->getChannelId(), "c9");
    EXPECT_EQ(ch->getCallSign(), "ONE");
    EXPECT_FALSE(ch->getHighDef());
    EXPECT_FALSE(ch->isHLSContent());
    EXPECT_EQ(ch->getChannelType(), "RADIO");
}

// The test keeps the description alive after its container is destroyed at the end of the inner
// block. The delegate link must be weak: a strong one would keep the container alive, and a raw
// one would dangle.
TEST(ContainerLifetimeTest, DescriptionThatOutlivesItsContainerNeverCallsIt)
{
    std::shared_ptr<QVContentDescription> description;
    {
        auto c = category();
        description = c->entryDescription();
    }
    EXPECT_TRUE(description->parseDelegate().expired());
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML(
        "/content", "<content><contents>" + child("ASSET", "a") + "</contents><x>1</x></content>");
    // The XML includes a `contents` element on purpose, since that is the one meant for the
    // delegate. With the delegate gone, parsing must pass over it and still store `x`.
    description->constructEntryFrom(nodes->front());
    EXPECT_EQ(description->valueForTagWithPath("x"), "1");
}

}  // namespace
