#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/model/QVContentContainerPageToCollectTask.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfo.h"
#include "client/model/QVContentEntryInfoRoot.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/model/QVContentEntryRawDataCollectTask.h"
#include "client/model/QVCustomerEntryInfo.h"
#include "client/model/QVFollowTask.h"
#include "client/model/QVPurchaseContentTask.h"
#include "client/model/QVSubscribeTask.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/ContentManagerRecorderTestSupport.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "testing/TestCertificates.h"
#include "testing/TestHttpServer.h"

namespace fs = std::filesystem;
using qvtest::TestHttpServer;
using qvtest::TestReply;

namespace {

constexpr const char* kNamespace = "http://backoffice.example/orb/xml";

std::string child(const std::string& type, const std::string& id)
{
    return "<content><contentType>" + type + "</contentType><contentId>" + id + "</contentId><uri>/get/" + id
        + "</uri></content>";
}

// The content manager against a back office on loopback over HTTPS; its certificate chains to the
// test anchor, which the client finds as its shipped certificate "svca.cer".
class ContentManagerIntegrationTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const auto& certificates = qvtest::TestCertificates::shared();
        static const std::string resources = certificates.folder + "/resources";
        fs::create_directories(resources);
        fs::copy_file(certificates.anchor.derPath, resources + "/svca.cer", fs::copy_options::overwrite_existing);
        setenv("QV_RESOURCES_DIR", resources.c_str(), 1);
    }

    void SetUp() override
    {
        const auto& certificates = qvtest::TestCertificates::shared();
        trust = QVURLConnection::defaultServerTrust();
        QVURLConnection::setServerTrust({ trust.expectedSubject, trust.anchorPath, certificates.systemBundle });
        server = TestHttpServer::https(certificates.expected.certPath, certificates.expected.keyPath);
        server->fallback([](const qvtest::ReceivedRequest&) { return std::optional<TestReply>(); });  // starts it
        QVXMLReader::setBackOfficeNamespaceURI(kNamespace);
        QVNetworkTaskCreator::setDeviceValuesSource([] {
            return QVNetworkTaskCreator::DeviceBodyValues { "127.0.0.1", "0A0B04050E0E",
                "00000000000000000000000000000000", "Test tablet", "tablet", "Apple", "Linux", "iPad", "6.1" };
        });
        manager = QVContentManager::qvContentManagerWithThreadPoolSize(1);
        manager->restRequestsManager()->cleanupAllDBRecords();
        manager->registerAsDelegate(recorder);
        login = QVContentEntryLogin::qvContentEntryLogin(
            "https://127.0.0.1", std::to_string(server->port()), "acc-1", "secret");
        login->setSession("JSESSIONID=s1");
    }
    void TearDown() override
    {
        manager.reset();
        QVNetworkTaskCreator::setDeviceValuesSource({});
        QVXMLReader::setBackOfficeNamespaceURI("");
        QVURLConnection::setServerTrust(trust);
    }

    std::shared_ptr<QVContentEntryContainer> category(const std::string& getURI = "/api/content/cat/1")
    {
        return std::static_pointer_cast<QVContentEntryContainer>(
            QVContentContainerVODCategory::qvContentContainerVODCategory("b1", "c1", "/api/browse/cat/1", getURI));
    }

    platform::ServerTrust trust;
    std::unique_ptr<TestHttpServer> server;
    std::shared_ptr<ContentManagerRecorder> recorder = std::make_shared<ContentManagerRecorder>();
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<QVContentEntryLogin> login;
};

}  // namespace

TEST_F(ContentManagerIntegrationTest, LoginStoresTheSessionCookieAndDropsTheWeakCacheRows)
{
    server->route("GET", "/orb-ws-client/api/content/cat/1", { 200, {}, "<content><title>Films</title></content>" });
    server->route("POST", "/orb-ws-client/api/login/auth",
        { 200, { { "Set-Cookie", "JSESSIONID=new1; Path=/orb-ws-client; HttpOnly" } }, "<login/>" });

    auto first = category();
    manager->requestGetForContentContainer(first, login, 4099, recorder);  // a weak cache row
    ASSERT_TRUE(recorder->waitFor(1));
    manager->requestGetForContentContainer(category(), login, 4099, recorder);
    ASSERT_TRUE(recorder->waitFor(2));
    EXPECT_EQ(server->requests().size(), 1u) << "the second get is answered from the cache";

    auto fresh = QVContentEntryLogin::qvContentEntryLogin(
        "https://127.0.0.1", std::to_string(server->port()), "acc 1", "p&ss");
    EXPECT_EQ(fresh->session(), std::nullopt);
    manager->requestLoginEntry(fresh, recorder);
    ASSERT_TRUE(recorder->waitFor(3));
    EXPECT_EQ(recorder->last().operation, "loginCompleated");
    EXPECT_EQ(recorder->last().object, fresh.get());
    EXPECT_EQ(fresh->session(), "JSESSIONID=new1");
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, "accountId=acc%201&password=p%26ss");
    EXPECT_FALSE(requests[1].hasHeader("Cookie"));

    manager->requestGetForContentContainer(category(), fresh, 4099, recorder);
    ASSERT_TRUE(recorder->waitFor(4));
    requests = server->requests();
    ASSERT_EQ(requests.size(), 3u) << "the weak row went with the login";
    EXPECT_EQ(requests[2].header("Cookie"), "JSESSIONID=new1");
}

TEST_F(ContentManagerIntegrationTest, ARefusedLoginFailsWithTheHttpStatus)
{
    server->route("POST", "/orb-ws-client/api/login/auth", { 401, {}, "<refused/>" });
    manager->requestLoginEntry(login, recorder);
    ASSERT_TRUE(recorder->waitFor(1));
    auto call = recorder->last();
    EXPECT_EQ(call.operation, "loginFailed");
    ASSERT_TRUE(call.error);
    EXPECT_EQ(*call.error, platform::Error("QVRESTCommonErrorDomain", 401));
    EXPECT_EQ(login->session(), "JSESSIONID=s1") << "the session is left alone";
}

TEST_F(ContentManagerIntegrationTest, AFollowRefusalWithTheErrorElementBecomesQuorvelError)
{
    server->route("POST", "/orb-ws-client/api/login/follow",
        { 403, {},
            "<QuorvelError xmlns=\"" + std::string(kNamespace)
                + "\"><code>0002-1103</code><message>Device limit</message></QuorvelError>" });
    auto follow = QVFollowTask::qvFollowTaskWithUUID("cas-1", "2.4.0");
    manager->requestFollow(follow, login, recorder);
    ASSERT_TRUE(recorder->waitFor(1));
    auto call = recorder->last();
    EXPECT_EQ(call.operation, "followFailed");
    ASSERT_TRUE(call.error);
    EXPECT_EQ(call.error->domain, "QuorvelErrorDomain");
    EXPECT_EQ(call.error->code, 403);
    EXPECT_EQ(call.error->userInfo["code"].stringOr(), "0002-1103");
    EXPECT_EQ(call.error->userInfo["message"].stringOr(), "Device limit");

    auto body = server->requests().at(0).body;
    EXPECT_NE(body.find("<device xmlns=\"" + std::string(kNamespace) + "\">"), std::string::npos) << body;
    EXPECT_NE(body.find("<clientCasId>cas-1</clientCasId>"), std::string::npos) << body;

    server->route("POST", "/orb-ws-client/api/login/follow", { 403, {}, "<other/>" });
    manager->requestFollow(follow, login, recorder);
    ASSERT_TRUE(recorder->waitFor(2));
    ASSERT_TRUE(recorder->last().error);
    EXPECT_EQ(*recorder->last().error, platform::Error("QVRESTCommonErrorDomain", 403));
}

TEST_F(ContentManagerIntegrationTest, FollowAndSubscribeFillTheirReplyEntries)
{
    server->route("POST", "/orb-ws-client/api/login/follow",
        { 200, {}, "<followUp><userData><customerId>cu-7</customerId></userData></followUp>" });
    server->route("POST", "/orb-ws-client/api/user/device/subscribe", { 200, {}, "<followUp><x>1</x></followUp>" });
    auto follow = QVFollowTask::qvFollowTaskWithUUID("cas-1", "2.4.0");
    manager->requestFollow(follow, login, recorder);
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().operation, "followCompleated");
    EXPECT_EQ(follow->getCustomerID(), "cu-7");

    auto subscribe = QVSubscribeTask::qvSubscribeTaskWithFollowTask(follow);
    auto entry = std::make_shared<QVContentEntry>();
    entry->setXmlRootTagName("followUp");
    subscribe->setSubscribeEntry(entry);
    manager->requestSubscribe(subscribe, login, recorder);
    ASSERT_TRUE(recorder->waitFor(2));
    EXPECT_EQ(recorder->last().operation, "subscribeCompleated");
    EXPECT_EQ(entry->getValueForTagWithPath("x"), "1");
}

TEST_F(ContentManagerIntegrationTest, AGetFillsTheContainerAndAWrongOrUnreadableReplyFailsToParse)
{
    server->route("GET", "/orb-ws-client/api/content/cat/1",
        { 200, {}, "<content xmlns=\"" + std::string(kNamespace) + "\"><title>Films</title></content>" });
    server->route("GET", "/orb-ws-client/api/content/cat/2", { 200, {}, "<other><title>x</title></other>" });
    server->route("GET", "/orb-ws-client/api/content/cat/3", { 200, {}, "this is not XML" });

    auto good = category();
    manager->requestGetForContentContainer(good, login, 0, recorder);
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().operation, "getForContentContainerCompleated");
    EXPECT_EQ(good->title(), "Films");
    EXPECT_EQ(server->requests().at(0).header("Cookie"), "JSESSIONID=s1");

    for (const char* uri : { "/api/content/cat/2", "/api/content/cat/3" }) {
        auto bad = category(uri);
        size_t before = recorder->calls().size();
        manager->requestGetForContentContainer(bad, login, 0, recorder);
        ASSERT_TRUE(recorder->waitFor(before + 1));
        auto call = recorder->last();
        EXPECT_EQ(call.operation, "getForContentContainerFailed") << uri;
        ASSERT_TRUE(call.error);
        EXPECT_EQ(*call.error, platform::Error("QVParseResponseErrorDomain", 0)) << uri;
    }

    auto entry = QVContentEntryInfo::qvContentEntry("b", "c", "/b", "/api/content/cat/1");
    manager->requestGetForEntry(entry, login, 0, recorder);
    ASSERT_TRUE(recorder->waitFor(4));
    EXPECT_EQ(recorder->last().operation, "getForContentEntryInfoCompleated");
    EXPECT_EQ(entry->title(), "Films");
}

TEST_F(ContentManagerIntegrationTest, ABrowsePageFillsTheContainersChildren)
{
    server->route("GET", "/orb-ws-client/api/browse/cat/1",
        { 200, {}, "<contents>" + child("ASSET", "a") + child("CATEGORY", "b") + "</contents>" });
    auto page = QVContentContainerPageToCollectTask::qvContentContainerCollectTask<QVContentContainerVODCategory>(
        "/api/browse/cat/1", 2, 20, platform::Value::Dictionary { { "freeOnly", 1 } });
    ASSERT_TRUE(page);
    manager->requestBrowseForContentContainerPage(page, login, 0, recorder);
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().operation, "browseForContentContainerPageCompleated");
    EXPECT_EQ(recorder->last().object, page.get());
    auto children = page->contentContainer()->childEntries();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->contentID(), "a");
    EXPECT_EQ(server->requests().at(0).query, "free=true&page=2&size=20");
}

TEST_F(ContentManagerIntegrationTest, RawDataIsRequestedOnceAndStoredUnderItsPath)
{
    TestReply image { 200, {}, std::string("\x89PNG-bytes", 10) };
    image.hold = true;
    server->route("GET", "/orb-ws-client/api/image/9", image);
    auto entry = QVContentEntryInfo::qvContentEntry("b", "c", "/b", "/g");
    entry->constructEntryFrom(QVXMLReader::nodesForXPathQueryOnXML(
        "/content", "<content><poster>/api/image/9</poster><tags><t>1</t><t>2</t></tags></content>")
                                  ->front());
    auto collect
        = QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPathWidthHeight(entry, "poster", 0, 300);

    EXPECT_TRUE(manager->requestGetRawData(collect, login, 0, recorder));
    EXPECT_FALSE(manager->requestGetRawData(collect, login, 0, recorder)) << "already on its way";
    auto list = QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPath(entry, "tags.t");
    EXPECT_FALSE(manager->requestGetRawData(list, login, 0, recorder)) << "a list is no single resource identifier";
    auto missing = QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPath(entry, "nothing");
    EXPECT_FALSE(manager->requestGetRawData(missing, login, 0, recorder));

    ASSERT_TRUE(server->waitForRequests(1));
    server->releaseHeld();
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().operation, "getRawDataCompleated");
    EXPECT_EQ(server->requests().at(0).query, "height=300");
    auto stored = entry->getRawDataForTag("poster");
    ASSERT_TRUE(stored && stored->data());
    EXPECT_EQ(std::string(stored->data()->begin(), stored->data()->end()), std::string("\x89PNG-bytes", 10));
    EXPECT_FALSE(manager->requestGetRawData(collect, login, 0, recorder)) << "already there";
    EXPECT_EQ(server->requests().size(), 1u);
}

TEST_F(ContentManagerIntegrationTest, AFailedRawDataRequestCanBeMadeAgain)
{
    server->route("GET", "/orb-ws-client/api/image/9", { 404, {}, "" });
    auto entry = QVContentEntryInfo::qvContentEntry("b", "c", "/b", "/g");
    entry->constructEntryFrom(
        QVXMLReader::nodesForXPathQueryOnXML("/content", "<content><poster>/api/image/9</poster></content>")->front());
    auto collect = QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPath(entry, "poster");
    ASSERT_TRUE(manager->requestGetRawData(collect, login, 0, recorder));
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().operation, "getRawDataFailed");
    EXPECT_FALSE(entry->isRawDataDefinedForTag("poster"));
    EXPECT_TRUE(manager->requestGetRawData(collect, login, 0, recorder));
    ASSERT_TRUE(recorder->waitFor(2));
}

TEST_F(ContentManagerIntegrationTest, APurchaseCallsTheQueryServiceFirst)
{
    server->route("GET", "/dataservices/servlet/clientQuery", { 200, {}, "OK" });
    server->route("POST", "/orb-ws-client/api/content/purchase",
        { 200, {}, "<purchaseResult><items>" + child("ASSET", "a") + "</items></purchaseResult>" });
    auto purchase = QVPurchaseContentTask::qvPurchaseContentTask(
        "/api/content/vod/12", "12", "Asset", "3.99", "Y", "dev-1", "sc-1", "0A0B04050E0E", true);
    manager->requestPurchaseContent(purchase, login, recorder);
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().operation, "purchaseContentCompleated");
    EXPECT_TRUE(purchase->purchaseSuccess());
    ASSERT_TRUE(purchase->purchasedResultContainer());
    EXPECT_EQ(purchase->purchasedResultContainer()->childEntries().size(), 1u);

    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/dataservices/servlet/clientQuery");
    EXPECT_EQ(requests[0].query,
        "action=PurchaseVOD&AssetID=12&AccountID=acc-1&ShareFlag=N&Price=3.99&DeviceID=dev-1"
        "&MacAddress=0A0B04050E0E&SmartCardID=sc-1");
    EXPECT_EQ(requests[1].path, "/orb-ws-client/api/content/purchase");
    EXPECT_NE(requests[1].body.find("<content>/api/content/vod/12</content><price>3.99</price>"), std::string::npos);
}

TEST_F(ContentManagerIntegrationTest, APurchaseReplyWithoutAResultKeepsTheBody)
{
    server->route("POST", "/orb-ws-client/api/content/purchase", { 200, {}, "<declined>no credit</declined>" });
    auto purchase = QVPurchaseContentTask::qvPurchaseContentTask(
        "/api/content/vod/12", "12", "Trailer", "3.99", "Y", "dev-1", "sc-1", "0A0B04050E0E", true);
    manager->requestPurchaseContent(purchase, login, recorder);
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().operation, "purchaseContentCompleated");
    EXPECT_FALSE(purchase->purchaseSuccess());
    EXPECT_FALSE(purchase->purchasedResultContainer());
    auto body = purchase->purchaseErrorResponse().value_or(platform::Data {});
    EXPECT_EQ(std::string(body.begin(), body.end()), "<declined>no credit</declined>");
    EXPECT_EQ(server->requests().size(), 1u) << "no query-service call for a trailer";
}

TEST_F(ContentManagerIntegrationTest, KeepAliveBookmarkAndPlaybackReportAreSentWithoutAnswer)
{
    server->route("GET", "/orb-ws-client/resources/keepAlive.html", { 200, {}, "alive" });
    server->route("POST", "/orb-ws-client/api/user/bookmark/R42/125", { 200, {}, "" });
    server->route("POST", "/orb-ws-client/api/user/stats/ins", { 200, {}, "" });
    login->setDeviceID("dev-9");
    manager->requestKeepAliveWithLogin(login);
    ASSERT_TRUE(server->waitForRequests(1));
    manager->requestSetBookmarkForResourceID("R42", 125.9, login);
    manager->requestSetBookmarkForResourceID(std::string(), 10, login);  // not sent
    manager->requestSetBookmarkForResourceID(std::nullopt, 10, login);  // not sent
    ASSERT_TRUE(server->waitForRequests(2));
    manager->requestReportPlaybackTime(std::nullopt, 3, login);  // not sent
    manager->requestReportPlaybackTime(5400, 3, login);
    ASSERT_TRUE(server->waitForRequests(3));

    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/orb-ws-client/resources/keepAlive.html");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/orb-ws-client/api/user/bookmark/R42/125");
    EXPECT_EQ(requests[1].body, "");
    EXPECT_EQ(requests[2].path, "/orb-ws-client/api/user/stats/ins");
    EXPECT_NE(requests[2].body.find("<counter>3</counter><playTime>5400</playTime><deviceID>dev-9</deviceID>"),
        std::string::npos)
        << requests[2].body;
    for (const auto& request : requests)
        EXPECT_EQ(request.header("Cookie"), "JSESSIONID=s1");
    EXPECT_TRUE(recorder->calls().empty());
}

TEST_F(ContentManagerIntegrationTest, AReplyForARequesterThatLeftCallsNobody)
{
    TestReply held { 200, {}, "<content><title>Films</title></content>" };
    held.hold = true;
    server->route("GET", "/orb-ws-client/api/content/cat/1", held);
    server->route("GET", "/orb-ws-client/api/content/cat/2", { 200, {}, "<content><title>Two</title></content>" });
    auto leaving = std::make_shared<ContentManagerRecorder>();
    manager->registerAsDelegate(leaving);
    manager->registerAsDelegate(leaving);  // a second registration adds nothing

    auto first = category();
    manager->requestGetForContentContainer(first, login, 0, leaving);
    ASSERT_TRUE(server->waitForRequests(1));
    manager->unregisterAsDelegate(leaving);
    // The only worker is held by the first request; the second runs after it has been handled.
    auto second = category("/api/content/cat/2");
    manager->requestGetForContentContainer(second, login, 0, recorder);
    server->releaseHeld();
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().object, second.get());
    EXPECT_TRUE(leaving->calls().empty());
    EXPECT_EQ(first->title(), "Films") << "the model is updated all the same";

    manager->registerAsDelegate(leaving);
    manager->requestGetForContentContainer(category("/api/content/cat/2"), login, 0, leaving);
    ASSERT_TRUE(leaving->waitFor(1));
    manager->requestGetForContentContainer(category("/api/content/cat/2"), login, 0, recorder);
    ASSERT_TRUE(recorder->waitFor(2));
    EXPECT_EQ(leaving->calls().size(), 1u) << "registered once, called once";
}

TEST_F(ContentManagerIntegrationTest, TheRootMenuAndTheCustomerByDeviceAddress)
{
    server->route("GET", "/orb-ws-client/api/content/list",
        { 200, {}, "<contents><content><title>VOD</title><children>/api/browse/vod</children></content></contents>" });
    server->route("GET", "/orb-ws-client/api/userdata/customerByMac/0A0B04050E0E/",
        { 200, {},
            "<customerInfo><accountList><account><accountId>acc-1</accountId></account></accountList>"
            "</customerInfo>" });
    auto root = QVContentEntryInfoRoot::qvContentEntryInfoRoot();
    manager->requestGetForRoot(root, login, 0, recorder);
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->last().operation, "getForRootInfoCompleated");
    EXPECT_EQ(root->browseURIForRootWithTitle("VOD"), "/api/browse/vod");

    auto customer = QVCustomerEntryInfo::qvCustomerEntryInfo();
    manager->requestCollectCustomerInfo(customer, login, recorder);
    ASSERT_TRUE(recorder->waitFor(2));
    EXPECT_EQ(recorder->last().operation, "collectCustomerInfoByMACCompleated");
    EXPECT_TRUE(customer->isValid());
    EXPECT_EQ(customer->getValueForTagWithPath("accountList.account.accountId"), "acc-1");
}
