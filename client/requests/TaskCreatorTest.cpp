/*
 * Builds request tasks through the static calls of QVNetworkTaskCreator and compares the method,
 * URL, body, cache value and cookie they carry with literal expectations. Most calls are rows of
 * one table, which a single test runs through constructWSCallURLAndBody before it reads the URL
 * and body. The fixture installs a back office namespace and a fixed source of device values, both
 * static state that the device bodies depend on, and clears them afterwards. The remaining tests
 * cover path parameter names, the second URL a purchase can carry, and how text is escaped and put
 * into templates.
 */
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <functional>

#include "client/net/QVNetworkRequestTask.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"

namespace {

using Dictionary = platform::Value::Dictionary;
using TaskPtr = std::shared_ptr<QVNetworkRequestTask>;

// SetUp hands this to the XML reader and the expected bodies repeat it, so a body built with
// another namespace fails the comparison.
constexpr const char* kNamespace = "http://backoffice.example/orb/xml";
constexpr const char* kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string kServer = "https://bo.example";

// The values are given by position, so their order has to follow the fields of DeviceBodyValues.
// deviceBody spells out the same values and must be changed together with these.
QVNetworkTaskCreator::DeviceBodyValues fixedDevice()
{
    return { "10.0.0.7", "0A0B04050E0E", "5d41402abc4b2a76b9719d911017c592", "Living room", "tablet", "Apple", "Linux",
        "iPad", "6.1" };
}

class TaskCreatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        QVXMLReader::setBackOfficeNamespaceURI(kNamespace);
        QVNetworkTaskCreator::setDeviceValuesSource(device);
    }
    // Both settings are static, so they are emptied here to keep later tests in the same program
    // from seeing this fixture's device or namespace.
    void TearDown() override
    {
        QVNetworkTaskCreator::setDeviceValuesSource({});
        QVXMLReader::setBackOfficeNamespaceURI("");
    }
    // A test that needs other device values assigns this member and registers it again, as the
    // escaping test does.
    std::function<QVNetworkTaskCreator::DeviceBodyValues()> device = fixedDevice;
};

// One row of the table: a callable that makes the task, and what the task must then hold. In the
// optional fields nullopt is an expectation of its own, meaning that the value is absent.
struct CallCase {
    const char* name;
    std::function<TaskPtr()> make;
    const char* method;
    std::string url;
    std::optional<std::string> body;  // as sent
    // An absent value and 0 are different expectations: the login row wants no integer at all,
    // while the bookmark row wants a stored 0.
    std::optional<int64_t> useCache;
    std::optional<std::string> cookie;
};

// The whole body is compared as one string, so element order and the lack of white space matter.
// Just the two arguments vary; the dhcp element is constant text here and has no counterpart in
// fixedDevice.
std::string deviceBody(const std::string& clientCasId, const std::string& version)
{
    return std::string(kDeclaration) + "<device xmlns=\"" + kNamespace
        + "\"><IPAddress>10.0.0.7</IPAddress><MACAddress>0A0B04050E0E</MACAddress>"
          "<uuid>5d41402abc4b2a76b9719d911017c592</uuid><clientCasId>"
        + clientCasId
        + "</clientCasId><deviceName>Living room</deviceName><deviceType>tablet</deviceType>"
          "<deviceBrand>Apple</deviceBrand><devicePlatform>Linux</devicePlatform><deviceModel>iPad</deviceModel>"
          "<dhcp>true</dhcp><version>"
        + version + "</version><platformVersion>6.1</platformVersion></device>";
}

std::vector<CallCase> callCases()
{
    using C = QVNetworkTaskCreator;
    // Holds the XML declaration alone; the rows that use it add the namespace attribute
    // themselves.
    const std::string ns = std::string(kDeclaration);
    // URLs and bodies are written out as they must be sent. In the login row "acc 1" becomes
    // acc%201 and "p&ss" becomes p%26ss, so the ampersand cannot split the form. Query names
    // appear in alphabetical order whatever the argument order, as in height before width. Without
    // a port the URL has no colon part, and a size of 0 leaves its parameter out.
    return {
        { "login posts a form without cookie", [] { return C::qvNetworkTaskLogin(kServer, "8443", "acc 1", "p&ss"); },
            "POST", kServer + ":8443/orb-ws-client/api/login/auth", "accountId=acc%201&password=p%26ss", std::nullopt,
            std::nullopt },
        { "root list", [] { return C::qvNetworkTaskGetRoot(kServer, "8443", "JSESSIONID=s1", 4099); }, "GET",
            kServer + ":8443/orb-ws-client/api/content/list", std::nullopt, 4099, "JSESSIONID=s1" },
        { "get appends the uri with no query",
            [] { return C::qvNetworkTaskGet(kServer, "8443", "JSESSIONID=s1", "/api/content/vod/12", 3); }, "GET",
            kServer + ":8443/orb-ws-client/api/content/vod/12", std::nullopt, 3, "JSESSIONID=s1" },
        { "get without a port", [] { return C::qvNetworkTaskGet(kServer, std::nullopt, std::nullopt, "/api/x", 0); },
            "GET", kServer + "/orb-ws-client/api/x", std::nullopt, 0, std::nullopt },
        { "resource sends only the sizes that are not 0",
            [] { return C::qvNetworkTaskGetResource(kServer, "8443", "c", "/api/image/9", 0, 300, 1); }, "GET",
            kServer + ":8443/orb-ws-client/api/image/9?height=300", std::nullopt, 1, "c" },
        { "resource with both sizes",
            [] { return C::qvNetworkTaskGetResource(kServer, "8443", "c", "/api/image/9", 200, 300, 1); }, "GET",
            kServer + ":8443/orb-ws-client/api/image/9?height=300&width=200", std::nullopt, 1, "c" },
        { "browse maps the additional parameters",
            [] {
                // Shows the renaming: startDate becomes dateFrom, endDate becomes dateTo, and
                // freeOnly 1 becomes free=true, while genre keeps its name. The "empty" and
                // "absent" entries must leave no trace in the query. The "2" and "20" arguments
                // arrive as page and size.
                return C::qvNetworkTaskBrowse(kServer, "8443", "c", "/api/content/browse/7", "2", "20",
                    Dictionary { { "freeOnly", 1 }, { "startDate", "2026-01-01" }, { "endDate", "2026-01-02" },
                        { "genre", "drama" }, { "empty", "" }, { "absent", nullptr } },
                    4099);
            },
            "GET",
            kServer
                + ":8443/orb-ws-client/api/content/browse/7?dateFrom=2026-01-01&dateTo=2026-01-02&free=true"
                  "&genre=drama&page=2&size=20",
            std::nullopt, 4099, "c" },
        { "browse with freeOnly 0 and an empty search text",
            [] {
                // freeOnly 0 drops the free parameter instead of sending free=false. An empty
                // searchText is still sent, as "searchText=", unlike the key named "empty" in the
                // row above.
                return C::qvNetworkTaskBrowse(kServer, "8443", "c", "/api/b", "0", "10",
                    Dictionary { { "freeOnly", 0 }, { "searchText", "" } }, 0);
            },
            "GET", kServer + ":8443/orb-ws-client/api/b?page=0&searchText=&size=10", std::nullopt, 0, "c" },
        { "session data", [] { return C::qvNetworkTaskSetSessionData(kServer, "8443", "c", "refresh"); }, "GET",
            kServer + ":8443/orb-ws-client/services/rest/admin/AdminContentManager/setSessionData?data=refresh",
            std::nullopt, std::nullopt, "c" },
        { "keep-alive", [] { return C::qvNetworkTaskKeepAlive(kServer, "8443", "c"); }, "GET",
            kServer + ":8443/orb-ws-client/resources/keepAlive.html", std::nullopt, std::nullopt, "c" },
        { "bookmark truncates the position and posts nothing",
            [] { return C::qvNetworkTaskSetBookmark(kServer, "8443", "c", "R42", 125.9); }, "POST",
            kServer + ":8443/orb-ws-client/api/user/bookmark/R42/125", std::nullopt, 0, "c" },
        { "customer by device address", [] { return C::qvNetworkTaskCustomerInfo(kServer, "8443", "c"); }, "GET",
            kServer + ":8443/orb-ws-client/api/userdata/customerByMac/0A0B04050E0E/", std::nullopt, std::nullopt, "c" },
        { "playback report",
            [] { return C::qvNetworkTaskReportDevicePlayback(kServer, "8443", "c", "dev-1", 3, 5400); }, "POST",
            kServer + ":8443/orb-ws-client/api/user/stats/ins",
            ns + "<DeviceRecordRequestData xmlns=\"" + kNamespace
                + "\"><counter>3</counter><playTime>5400</playTime><deviceID>dev-1</deviceID>"
                  "</DeviceRecordRequestData>",
            std::nullopt, "c" },
        { "purchase",
            [] {
                // The last argument switches the query service call off, which the shared check
                // for getPVQCall relies on. Of the other arguments, the body shows just the
                // content path and the price; a "Y" after the price goes with a share value of
                // false.
                return C::qvNetworkTaskPurchase(kServer, "8443", "c", "acc", "/api/content/vod/12", "12", "Asset",
                    "3.99", "Y", "dev", "sc", "0A0B04050E0E", false);
            },
            "POST", kServer + ":8443/orb-ws-client/api/content/purchase",
            ns + "<purchase xmlns=\"" + kNamespace
                + "\"><content>/api/content/vod/12</content><price>3.99</price><share>false</share></purchase>",
            std::nullopt, "c" },
        { "follow", [] { return C::qvNetworkTaskFollow(kServer, "8443", "c", "cas-1", "2.4.0"); }, "POST",
            kServer + ":8443/orb-ws-client/api/login/follow", deviceBody("cas-1", "2.4.0"), std::nullopt, "c" },
        { "subscribe without a device identifier",
            [] { return C::qvNetworkTaskSubscribe(kServer, "8443", "c", std::nullopt, "2.4.0"); }, "POST",
            kServer + ":8443/orb-ws-client/api/user/device/subscribe", deviceBody("", "2.4.0"), std::nullopt, "c" },
        { "complete url", [] { return C::qvNetworkTaskGetURL("http://127.0.0.1:9/x?y=1", "c", 2); }, "GET",
            "http://127.0.0.1:9/x?y=1", std::nullopt, 2, "c" },
    };
}

}  // namespace

TEST_F(TaskCreatorTest, EveryCallIsBuiltAsTheBackOfficeExpects)
{
    // The row name is attached to the checks, because a failure inside the loop would otherwise
    // not tell which call it belongs to.
    for (const auto& c : callCases()) {
        auto task = c.make();
        // The URL and body read below are the result of this step, so a failure ends the test here
        // and the remaining rows are not run.
        ASSERT_TRUE(task->constructWSCallURLAndBody()) << c.name;
        EXPECT_EQ(task->requestValue(kQVRequestMethod).stringOr(), c.method) << c.name;
        EXPECT_EQ(task->urlForWSCall(), c.url) << c.name;
        EXPECT_EQ(task->bodyForWSCall(), c.body) << c.name;
        // Compares two optionals, so a row with nullopt fails if the task stores any integer, even
        // 0.
        EXPECT_EQ(task->requestValue(kQVRequestUseCache).asInteger(), c.useCache) << c.name;
        auto cookie = task->requestValue(kQVRequestCookie);
        // stringOr yields a plain string, so null has to be tested first to tell a task without a
        // cookie from one with an empty cookie.
        EXPECT_EQ(cookie.isNull() ? std::nullopt : std::optional(cookie.stringOr()), c.cookie) << c.name;
        EXPECT_FALSE(task->userData()) << c.name;
        // The delegate is held weakly, and a task fresh from the creator has none attached yet.
        EXPECT_TRUE(task->delegate().expired()) << c.name;
        EXPECT_EQ(task->getPVQCall(), std::nullopt) << c.name;
    }
}

TEST_F(TaskCreatorTest, PathParametersAreNamedInOrder)
{
    // The context path and the resource path are kept apart: the call is "/orb-ws-client", and
    // "/u" is a parameter named "path" that the order list places in the URL.
    auto get = QVNetworkTaskCreator::qvNetworkTaskGet(kServer, "1", "c", "/u", 0);
    EXPECT_EQ(get->requestValue(kQVRequestParametersOrder), platform::Value(platform::Value::Array { "path" }));
    EXPECT_EQ(get->requestValue(kQVRequestCall).stringOr(), "/orb-ws-client");
    auto resource = QVNetworkTaskCreator::qvNetworkTaskGetResource(kServer, "1", "c", "/r", 5, 0, 0);
    EXPECT_EQ(resource->requestValue(kQVRequestParametersOrder), platform::Value(platform::Value::Array { "id" }));
    // Whole dictionaries are compared, so an extra key would fail. The width 5 is stored as the
    // text "5", and the height of 0 is not stored at all.
    EXPECT_EQ(
        resource->requestValue(kQVRequestParameters), platform::Value(Dictionary { { "id", "/r" }, { "width", "5" } }));
    auto login = QVNetworkTaskCreator::qvNetworkTaskLogin(kServer, "1", "a", "p");
    // A login has no path parameter, and its order entry is null, not an empty array.
    EXPECT_TRUE(login->requestValue(kQVRequestParametersOrder).isNull());
    auto empty = QVNetworkTaskCreator::qvNetworkEmptyTask();
    EXPECT_TRUE(empty->request().empty());
    EXPECT_FALSE(empty->userData());
}

// One purchase variant and the query service URL it must yield; nullopt in url means that no such
// call may be attached.
struct PvqCase {
    const char* name;
    const char* type;
    bool usePVQ;
    std::optional<std::string> url;
};

TEST_F(TaskCreatorTest, PurchaseCarriesTheQueryServiceCallForAssetsAndBundlesOnly)
{
    // The part shared by the asset and bundle URLs. Its parameters have a fixed order that is not
    // alphabetical, unlike the back office queries above.
    const std::string tail
        = "&AccountID=acc&ShareFlag=N&Price=3.99&DeviceID=dev&MacAddress=0A0B04050E0E&SmartCardID=sc";
    for (const auto& c : {
             PvqCase { "asset", "Asset", true,
                 kServer + ":8443/dataservices/servlet/clientQuery?action=PurchaseVOD&AssetID=12" + tail },
             PvqCase { "bundle", "Bundle", true,
                 kServer + ":8443/dataservices/servlet/clientQuery?action=PurchaseVODBundle&BundleID=12" + tail },
             PvqCase { "trailer", "Trailer", true, std::nullopt },
             PvqCase { "asset without the query service", "Asset", false, std::nullopt },
         }) {
        // getPVQCall is read without constructWSCallURLAndBody, so the URL has to be ready as soon
        // as the task is made. "Asset" selects PurchaseVOD with AssetID, "Bundle" selects
        // PurchaseVODBundle with BundleID, and "Trailer" gives nothing even with the query service
        // on.
        auto task = QVNetworkTaskCreator::qvNetworkTaskPurchase(kServer, "8443", "c", "acc", "/api/content/vod/12",
            "12", c.type, "3.99", "Y", "dev", "sc", "0A0B04050E0E", c.usePVQ);
        EXPECT_EQ(task->getPVQCall(), c.url) << c.name;
    }
}

TEST_F(TaskCreatorTest, DeviceValuesAreEscapedInOnePass)
{
    device = [] {
        auto values = fixedDevice();
        // Combines the five characters XML reserves, text that looks like the template's own
        // version placeholder, two characters XML 1.0 forbids (U+0001 and U+FFFF) and a valid
        // two-byte letter.
        values.deviceName = "Tom & Jerry's <\"tab\"> ##version##\x01\xEF\xBF\xBF\xC3\xA9";
        return values;
    };
    QVNetworkTaskCreator::setDeviceValuesSource(device);
    auto task = QVNetworkTaskCreator::qvNetworkTaskFollow(kServer, "1", "c", "cas", "2.4.0");
    ASSERT_TRUE(task->constructWSCallURLAndBody());
    // A missing body turns into an empty string, so the searches below fail with a message instead
    // of reading an empty optional.
    auto body = task->bodyForWSCall().value_or("");
    // The reserved characters come out as entities, the two forbidden ones vanish and the letter
    // survives. The placeholder text stays as typed, which proves that inserted values are not
    // scanned again.
    EXPECT_NE(body.find("<deviceName>Tom &amp; Jerry&apos;s &lt;&quot;tab&quot;&gt; ##version##\xC3\xA9</deviceName>"),
        std::string::npos)
        << body;
    EXPECT_NE(body.find("<version>2.4.0</version>"), std::string::npos);
    // A real parser confirms what the text searches cannot: that nothing else in the body breaks
    // XML. XML_PARSE_NONET keeps it off the network.
    xmlDoc* document = xmlReadMemory(body.data(), int(body.size()), "", nullptr, XML_PARSE_NONET);
    EXPECT_NE(document, nullptr) << "the body is well-formed";
    // xmlFreeDoc accepts null, so this line also holds when the parse failed.
    xmlFreeDoc(document);
}

TEST(TaskCreatorTemplate, FillsEachPlaceholderOnceAndLeavesUnknownOnesAlone)
{
    // The value of x is itself a placeholder for y. It must stay in the first element, while the
    // template's own y is filled and its "<" escaped.
    EXPECT_EQ(QVNetworkTaskCreator::fillTemplate("<a>##x##</a><b>##y##</b>", { { "x", "##y##" }, { "y", "1<2" } }),
        "<a>##y##</a><b>1&lt;2</b>");
    EXPECT_EQ(QVNetworkTaskCreator::fillTemplate("##unknown## and ##x##", { { "x", "v" } }), "##unknown## and v");
    // Without the closing marks this is ordinary text, even though x is a known name.
    EXPECT_EQ(QVNetworkTaskCreator::fillTemplate("dangling ##x", { { "x", "v" } }), "dangling ##x");
    // The byte C3 announces a continuation byte but "(" follows, so C3 goes and "(" stays. ED A0
    // 80 would encode the surrogate U+D800 and is dropped whole. The tab is a control character
    // that XML allows, so it is kept.
    EXPECT_EQ(QVNetworkTaskCreator::xmlEscaped("bad\xC3(\xED\xA0\x80ok\t"), "bad(ok\t")
        << "malformed UTF-8 and surrogates dropped";
}
