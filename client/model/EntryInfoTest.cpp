#include <gtest/gtest.h>

#include "client/model/ContentTestSupport.h"
#include "client/model/QVContentEntryInfoRoot.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/model/QVContentEntryInfoTrailer.h"
#include "client/model/QVContentEntryInfoUnified.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVContentEntryTVChannel.h"
#include "client/model/QVCustomerEntryInfo.h"

namespace {

template <class T>
std::shared_ptr<T> filled(std::shared_ptr<T> entry, const std::string& xml, const std::string& root = "content")
{
    fillFromXML(*entry, xml, root);
    return entry;
}

std::shared_ptr<QVContentEntryInfoVODAsset> asset(const std::string& body)
{
    return filled(QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset("p", "c", "/b", "/g"),
        "<content>" + body + "</content>");
}

std::shared_ptr<QVContentEntryInfoTVChannelShedule> programme(const std::string& body)
{
    return filled(QVContentEntryInfoTVChannelShedule::qvContentEntryInfoTVChannelShedule("p", "c", "/b", "/g"),
        "<content>" + body + "</content>");
}

TEST(EntryInfoFactoryTest, FactoriesSetTypeRootTagAndIdentifiers)
{
    struct Case {
        std::shared_ptr<QVContentEntry> entry;
        int32_t type;
        std::optional<std::string> root;
    };
    std::vector<Case> cases = {
        { QVContentEntryInfo::qvContentEntry("p", "c", "/b", "/g"), 2, "content" },
        { QVContentEntryInfoUnified::qvContentEntry("p", "c", "/b", "/g"), 241, "content" },
        { QVContentEntryInfoVODAsset::qvContentEntry("p", "c", "/b", "/g"), 13, "content" },
        { QVContentEntryInfoTrailer::qvContentEntry("p", "c", "/b", "/g"), 14, "content" },
        { QVContentEntryInfoTVChannelShedule::qvContentEntry("p", "c", "/b", "/g"), 22, "content" },
        { QVContentEntryTVChannel::qvContentEntry("p", "c", "/b", "/g"), 21, "content" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.entry);
        EXPECT_EQ(c.entry->resourceType(), c.type);
        EXPECT_EQ(c.entry->xmlRootTagName(), c.root) << c.type;
        EXPECT_EQ(c.entry->browseID(), "p");
        EXPECT_EQ(c.entry->contentID(), "c");
        EXPECT_EQ(c.entry->browseURI(), "/b");
        EXPECT_EQ(c.entry->getURI(), "/g");
        EXPECT_FALSE(c.entry->isValid());
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<QVContentEntryInfoVODAsset>(cases[2].entry));
    auto root = QVContentEntryInfoRoot::qvContentEntryInfoRoot();
    EXPECT_EQ(root->resourceType(), 254);
    EXPECT_FALSE(root->xmlRootTagName());
    auto customer = QVCustomerEntryInfo::qvCustomerEntryInfo();
    EXPECT_EQ(customer->resourceType(), 128);
    EXPECT_EQ(customer->xmlRootTagName(), "customerInfo");
    EXPECT_FALSE(customer->contentID());
}

TEST(VODAssetTest, TypedGettersReadTheirTags)
{
    auto a = asset(R"(<price>3.99</price><releasedYear>1999</releasedYear><hd>true</hd>
        <reducedDescription>Short</reducedDescription><endVodDate>2027-01-01</endVodDate><runtime>95</runtime>
        <tvnProviderId>prov</tvnProviderId><trailerId>t1</trailerId><trailerUri>/t/1</trailerUri>
        <genre>Drama</genre><castFirstName><value>Ann</value></castFirstName>
        <castFirstName><value>Bob</value></castFirstName><creditsFirstName><value>Cid</value></creditsFirstName>
        <parentalLevel><rating>PG-13</rating><ratingType>MPAA</ratingType><ratingId>4</ratingId>
        <sexRating>true</sexRating><violence>True</violence></parentalLevel>
        <relatedRatings><stars>4</stars></relatedRatings>)");
    EXPECT_EQ(a->getPrice(), "3.99");
    EXPECT_EQ(a->getYear(), "1999");
    EXPECT_TRUE(a->getHighDef());
    EXPECT_EQ(a->getDetailInfo(), "Short") << "reducedDescription when there is no description";
    EXPECT_EQ(a->getAvailableUntil(), "2027-01-01");
    EXPECT_EQ(a->getDuration(), "95");
    EXPECT_EQ(a->getProviderID(), "prov");
    EXPECT_EQ(a->getTrailerID(), "t1");
    EXPECT_EQ(a->getTrailerURI(), "/t/1");
    EXPECT_EQ(a->getGenre(), "Drama");
    EXPECT_EQ(a->getCast(), "Ann, Bob");
    EXPECT_EQ(a->getDirector(), "Cid");
    EXPECT_EQ(a->getRating(), "PG-13");
    EXPECT_EQ(a->getRatingType(), "MPAA");
    EXPECT_EQ(a->getRatingId(), 4);
    EXPECT_TRUE(a->getSexRating());
    EXPECT_FALSE(a->getViolenceRating()) << "only the exact text true";
    EXPECT_FALSE(a->getRestricted());
    EXPECT_TRUE(a->isRecommendationsDefined());
    EXPECT_EQ(a->getRecommendedRating(), "4");
}

TEST(VODAssetTest, EmptyAssetAnswersNothingFalseZeroAndMinusOne)
{
    auto a = asset("");
    EXPECT_FALSE(a->getPrice());
    EXPECT_FALSE(a->getDetailInfo());
    EXPECT_FALSE(a->isPurchased());
    EXPECT_FALSE(a->isHLSContent());
    EXPECT_FALSE(a->getHLSMedia());
    EXPECT_EQ(a->getRatingId(), 0);
    EXPECT_EQ(a->getBookmarkPosition(), 0);
    EXPECT_FALSE(a->isRecommendationsDefined());
    EXPECT_EQ(a->getRecommendedRating(), "-1");
}

struct HLSCase {
    const char* name;
    const char* body;
    bool purchased;
    bool hls;
    std::optional<std::string> media;
};

class VODAssetHLSTest : public testing::TestWithParam<HLSCase> { };

TEST_P(VODAssetHLSTest, PurchaseAndStreamComeFromTheResource)
{
    const auto& c = GetParam();
    auto a = asset(c.body);
    EXPECT_EQ(a->isPurchased(), c.purchased) << c.name;
    EXPECT_EQ(a->isHLSContent(), c.hls) << c.name;
    EXPECT_EQ(a->getHLSMedia(), c.media) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, VODAssetHLSTest,
    testing::Values(HLSCase { "own protocol only", "<protocol>HLS</protocol>", false, true, std::nullopt },
        HLSCase { "resource in mixed case",
            "<resource><protocol>hLs</protocol><vsFile>http://s/v.m3u8</vsFile></resource>", true, false,
            "http://s/v.m3u8" },
        HLSCase { "resource of another protocol",
            "<resource><protocol>dash</protocol><vsFile>http://s/v.mpd</vsFile></resource>", true, false,
            std::nullopt },
        HLSCase { "resource without file", "<resource><protocol>hls</protocol></resource>", true, false, std::nullopt },
        HLSCase { "empty resource element", "<resource></resource>", false, false, std::nullopt }));

TEST(VODAssetTest, BookmarkIsTheLeadingIntegerAndStarsMayBeNoText)
{
    EXPECT_EQ(asset("<resource><bookmarkPosition>120.7s</bookmarkPosition></resource>")->getBookmarkPosition(), 120);
    EXPECT_EQ(asset("<resource><bookmarkPosition>x</bookmarkPosition></resource>")->getBookmarkPosition(), 0);
    auto nested = asset("<relatedRatings><stars><a>1</a></stars></relatedRatings>");
    EXPECT_TRUE(nested->isRecommendationsDefined());
    EXPECT_FALSE(nested->getRecommendedRating());
}

TEST(TrailerTest, ProtocolIsReadFromTheResource)
{
    auto t = filled(QVContentEntryInfoTrailer::qvContentEntryInfoTrailer("p", "c", "/b", "/g"),
        "<content><protocol>hls</protocol><description>Long</description>"
        "<reducedDescription>Short</reducedDescription>"
        "<resource><protocol>HLS</protocol><vsFile>/t.m3u8</vsFile></resource></content>");
    EXPECT_TRUE(t->isHLSContent());
    EXPECT_EQ(t->getHLSMedia(), "/t.m3u8");
    EXPECT_EQ(t->getDetailInfo(), "Long");
    auto plain = filled(QVContentEntryInfoTrailer::qvContentEntryInfoTrailer("p", "c", "/b", "/g"),
        "<content><protocol>hls</protocol></content>");
    EXPECT_FALSE(plain->isHLSContent());
}

struct StartCase {
    const char* name;
    const char* text;
    std::optional<double> seconds;
};

class ProgrammeStartTest : public testing::TestWithParam<StartCase> { };

TEST_P(ProgrammeStartTest, StartDateDropsMillisecondsAndRefusesAbsurdValues)
{
    const auto& c = GetParam();
    auto p = programme(std::string("<startDateTime>") + c.text + "</startDateTime><duration>1800</duration>");
    auto start = p->getStartDate();
    EXPECT_EQ(start.has_value(), c.seconds.has_value()) << c.name;
    if (start && c.seconds) {
        EXPECT_EQ(start->secondsSince1970, *c.seconds) << c.name;
        EXPECT_EQ(p->getEndDate()->secondsSince1970, *c.seconds + 1800) << c.name;
    } else {
        EXPECT_FALSE(p->getEndDate()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProgrammeStartTest,
    testing::Values(StartCase { "whole seconds", "1700000000000", 1700000000 },
        StartCase { "milliseconds dropped", "1700000000999", 1700000000 },
        StartCase { "decimal text", "1700000000500.0", 1700000000 }, StartCase { "zero", "0", 0 },
        StartCase { "negative", "-1000", std::nullopt },
        StartCase { "past year 9999", "253402300800000", std::nullopt },
        StartCase { "beyond 64 bits", "99999999999999999999999", std::nullopt },
        StartCase { "not a number", "soon", std::nullopt },
        StartCase { "decimal comma", "1700000000,5", std::nullopt }));

TEST(ProgrammeTest, MissingStartIsReadAgainAndZeroDurationIsNotCached)
{
    auto p = programme("");
    EXPECT_FALSE(p->getStartDate());
    EXPECT_FALSE(p->getEndDate());
    EXPECT_EQ(p->getDuration(), 0);
    fillFromXML(*p, "<content><startDateTime>60000</startDateTime><duration>90</duration></content>");
    EXPECT_EQ(p->getStartDate()->secondsSince1970, 60);
    EXPECT_EQ(p->getDuration(), 90) << "a duration of 0 is read again";
    EXPECT_EQ(programme("<duration>0</duration>")->getDuration(), 0);
}

TEST(ProgrammeTest, DurationIsCachedOnceNonZero)
{
    auto p = programme("<startDateTime>1000</startDateTime><duration>600</duration>");
    EXPECT_EQ(p->getDuration(), 600);
    fillFromXML(*p, "<content><duration>700</duration></content>");
    EXPECT_EQ(p->getDuration(), 600);
}

TEST(ProgrammeTest, TypedGettersReadTheirTags)
{
    auto p = programme(R"(<description>About</description><castFirstLastName><value>Ann A</value></castFirstLastName>
        <creditsFirstLastName><value>Cid C</value></creditsFirstLastName><category><value>News</value></category>
        <seriesId>s9</seriesId><channelId>ch1</channelId><parentalLevel><restricted>true</restricted></parentalLevel>)");
    EXPECT_EQ(p->getDetailInfo(), "About");
    EXPECT_EQ(p->getCast(), "Ann A");
    EXPECT_EQ(p->getDirector(), "Cid C");
    EXPECT_EQ(p->getGenre(), "News");
    EXPECT_EQ(p->getSeriesId(), "s9");
    EXPECT_EQ(p->getChannelId(), "ch1");
    EXPECT_TRUE(p->getRestricted());
}

TEST(ProgrammeTest, ConcurrentFirstCallsAgree)
{
    auto p = programme("<startDateTime>1700000000000</startDateTime><duration>60</duration>");
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([p] { EXPECT_EQ(p->getEndDate()->secondsSince1970, 1700000060); });
    for (auto& t : threads)
        t.join();
}

TEST(TVChannelEntryTest, ChannelGettersAndChannelIdFallback)
{
    auto channel = filled(QVContentEntryTVChannel::qvContentEntryTVChannel("p", "c7", "/b", "/g"),
        "<content><callSign>QV1</callSign><number>101</number><hd>true</hd>"
        "<hlsUrl>http://s/1.m3u8</hlsUrl><channelType>TV</channelType>"
        "<channelRules><networkRecordable>true</networkRecordable></channelRules></content>");
    EXPECT_EQ(channel->getCallSign(), "QV1");
    EXPECT_EQ(channel->getChannelNumber(), "101");
    EXPECT_TRUE(channel->getHighDef());
    EXPECT_TRUE(channel->isHLSContent());
    EXPECT_EQ(channel->getHLSMedia(), "http://s/1.m3u8");
    EXPECT_TRUE(channel->getIsNetworkRecordable());
    EXPECT_EQ(channel->getChannelType(), "TV");
    EXPECT_EQ(channel->getChannelId(), "c7");
    fillFromXML(*channel, "<content><channelRules><channelId>ch-7</channelId></channelRules></content>");
    EXPECT_EQ(channel->getChannelId(), "ch-7");
}

const char* kRootReply = R"(<contents>
  <content><title>LIVE_TV</title><children>/live/browse</children><uri>/live</uri></content>
  <other><title>VOD</title><uri>/not-an-item</uri></other>
  <content><title>VOD</title><children>/vod/browse</children><uri>/vod</uri><search>/vod/search</search></content>
  <content><title>VOD</title><uri>/second-vod</uri></content>
  <content/>
</contents>)";

TEST(RootMenuTest, ItemsOfTheContentsReplyAreFoundByExactTitle)
{
    auto root = filled(QVContentEntryInfoRoot::qvContentEntryInfoRoot(), kRootReply, "contents");
    EXPECT_TRUE(root->isValid());
    EXPECT_EQ(root->rootObjects().size(), 4u) << "an item with no texts still yields an empty object";
    EXPECT_EQ(root->getURIForRootWithTitle("LIVE_TV"), "/live");
    EXPECT_EQ(root->browseURIForRootWithTitle("LIVE_TV"), "/live/browse");
    EXPECT_FALSE(root->searchURIForRootWithTitle("LIVE_TV"));
    EXPECT_EQ(root->getURIForRootWithTitle("VOD"), "/vod");
    EXPECT_EQ(root->searchURIForRootWithTitle("VOD"), "/vod/search");
    EXPECT_FALSE(root->getURIForRootWithTitle("vod"));
    EXPECT_FALSE(root->getURIForRootWithTitle(std::nullopt));
    EXPECT_FALSE(root->isTagWithPathExist("content")) << "the description is never filled";
}

TEST(RootMenuTest, AnotherElementLeavesTheRootInvalidAndEmpty)
{
    auto root = filled(QVContentEntryInfoRoot::qvContentEntryInfoRoot(),
        "<content><content><title>VOD</title><uri>/vod</uri></content></content>");
    EXPECT_FALSE(root->isValid());
    EXPECT_TRUE(root->rootObjects().empty());
    EXPECT_FALSE(root->getURIForRootWithTitle("VOD"));
}

std::shared_ptr<QVCustomerEntryInfo> customer(const std::string& accounts)
{
    return filled(QVCustomerEntryInfo::qvCustomerEntryInfo(),
        "<customerInfo><primaryAccountId>A2</primaryAccountId><accountList>" + accounts
            + "</accountList></customerInfo>",
        "customerInfo");
}

TEST(CustomerTest, AccountsInReplyOrderWithThePrimaryMarked)
{
    auto c = customer("<account><accountId>A1</accountId><login>kid</login></account>"
                      "<account><accountId>A2</accountId><login>me</login><password>pw</password><pin>1234</pin>"
                      "</account><account><login>no id</login></account>"
                      "<account><accountId>A3</accountId></account>");
    EXPECT_TRUE(c->isValid());
    auto accounts = c->getAccountsList();
    ASSERT_EQ(accounts.size(), 3u);
    EXPECT_EQ(accounts[0], (QVCustomerEntryInfo::Account { "A1", "kid", std::nullopt, std::nullopt, "subAccount" }));
    EXPECT_EQ(accounts[1], (QVCustomerEntryInfo::Account { "A2", "me", "pw", "1234", "primaryAccount" }));
    EXPECT_EQ(accounts[2].accountType, "subAccount");
    EXPECT_EQ(QVCustomerEntryInfo::getPrimaryAccountPassFromAccountsList(accounts), "pw");
}

TEST(CustomerTest, OneAccountOrNoneAndNoPrimary)
{
    auto one = customer("<account><accountId>A1</accountId><password>x</password></account>")->getAccountsList();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FALSE(QVCustomerEntryInfo::getPrimaryAccountPassFromAccountsList(one));
    EXPECT_TRUE(customer("")->getAccountsList().empty());
    EXPECT_TRUE(customer("text")->getAccountsList().empty()) << "an account list that is no dictionary";
}

}  // namespace
