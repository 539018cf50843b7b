/*
 * Drives the fake back office over real HTTP requests and checks its replies the way a client
 * reads them: status, cookie, XML by path, images, archives. The fixture starts a new office for
 * each of its tests, so sessions, faults and purchases don't carry over. A typical test logs in,
 * passes the session cookie to get or send, and wraps the body in a Reply to look things up.
 * Others first set a switch on the office, such as a fault, an expiry or a stall, and then watch
 * which calls it affects.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <zlib.h>

#include "platform/Md5.h"
#include "platform/PropertyList.h"
#include "platform/URLConnection.h"
#include "testing/FakeBackOffice.h"

using namespace qvtest;

namespace {

// Parses a reply as the client does: the back office's namespace declaration cut out, then plain
// paths. Nothing when the text is not well-formed (no recovery, no network).
class Reply {
public:
    // Takes the body by value because it edits its own copy. With the default namespace left in,
    // the elements would belong to it and a plain path such as /contents/content would match
    // nothing.
    Reply(std::string body, const std::string& namespaceURI)
    {
        const std::string declaration = "xmlns=\"" + namespaceURI + "\"";
        // Searches from the start after each removal and ends when no declaration is left, so
        // nested repeats go too.
        for (size_t at; (at = body.find(declaration)) != std::string::npos;)
            body.erase(at, declaration.size());
        // No recovery option is passed, so malformed text gives a null document, which wellFormed
        // reports.
        doc_ = xmlReadMemory(
            body.data(), int(body.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
    ~Reply() { xmlFreeDoc(doc_); }
    // The document has one owner; a copy would free it a second time. The xml helper can still
    // return a Reply by value, as it is built directly in the caller's object.
    Reply(const Reply&) = delete;

    bool wellFormed() const { return doc_ != nullptr; }
    std::string rootName() const { return doc_ ? reinterpret_cast<const char*>(xmlDocGetRootElement(doc_)->name) : ""; }

    // Gives the text of the matching nodes in the node set's order. An unparsed document, a path
    // that fails to evaluate and a path without matches all give an empty list.
    std::vector<std::string> texts(const std::string& path) const
    {
        std::vector<std::string> list;
        if (!doc_) return list;
        xmlXPathContextPtr context = xmlXPathNewContext(doc_);
        xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), context);
        if (result && result->nodesetval) {
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
                xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
                list.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                // libxml2 allocates the text for the caller, so it is freed here after the copy
                // into the list.
                xmlFree(text);
            }
        }
        xmlXPathFreeObject(result);
        xmlXPathFreeContext(context);
        return list;
    }
    // Gives an empty string both for a missing element and for one without text; a test that must
    // tell them apart uses texts.
    std::string text(const std::string& path) const
    {
        auto list = texts(path);
        return list.empty() ? std::string() : list.front();
    }

private:
    xmlDocPtr doc_ = nullptr;
};

class FakeBackOfficeTest : public testing::Test {
protected:
    void SetUp() override { office = FakeBackOffice::start(); }

    // An XML body is declared by the flag, and any other body that isn't empty goes out as a form.
    // The Cookie header is added even when its value is empty, which is how the calls without a
    // session are made.
    platform::URLReply send(const std::string& method, const std::string& path, const std::string& body = {},
        const std::string& cookie = {}, bool xmlBody = false)
    {
        platform::URLRequest request;
        request.method = method;
        request.url = office->url(path);
        request.headers = { { "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" } };
        if (xmlBody)
            request.headers.emplace_back("Content-Type", "text/xml");
        else if (!body.empty())
            request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.headers.emplace_back("Cookie", cookie);
        request.body = body;
        request.timeout = 10;
        // The trust is asked of the running office for each call, as its URL is.
        auto reply = platform::URLConnection::send(request, office->serverTrust());
        EXPECT_TRUE(reply.ok()) << (reply.ok() ? "" : reply.error().domain);
        return reply.ok() ? reply.value() : platform::URLReply {};
    }

    platform::URLReply get(const std::string& call, const std::string& cookie)
    {
        return send("GET", "/orb-ws-client" + call, {}, cookie);
    }

    // Logs in; the session cookie as the client keeps it: the first part of "Set-Cookie".
    std::string login(const std::string& form = "accountId=subscriber&password=secret")
    {
        auto reply = send("POST", "/orb-ws-client/api/login/auth", form);
        // EXPECT is used because ASSERT returns without a value and can't stand in a function that
        // returns a string. After a refusal the method goes on and gives whatever the header
        // holds.
        EXPECT_EQ(reply.response.status, 200);
        const std::string setCookie = reply.response.header("Set-Cookie");
        return setCookie.substr(0, setCookie.find(';'));
    }

    // The uuid is inserted as it is, so it must not contain characters that XML reserves.
    static std::string deviceBody(const std::string& uuid)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><device "
               "xmlns=\"http://ws.orbline.invalid/orb-ws-client\"><IPAddress>127.0.0.1</IPAddress><MACAddress>"
               "0A1B2C3D4E5F</MACAddress><uuid>"
            + uuid
            + "</uuid><clientCasId></clientCasId><deviceName>Tab &amp; Co</deviceName><deviceType>tablet</deviceType>"
              "<dhcp>true</dhcp><version>1.0</version></device>";
    }

    // Strips the namespace the office is configured with, so the paths in the tests stay valid if
    // that option changes.
    Reply xml(const platform::URLReply& reply) const { return Reply(reply.body, office->options().namespaceURI); }

    std::unique_ptr<FakeBackOffice> office;
};

TEST_F(FakeBackOfficeTest, LoginGivesASessionThatEveryLaterCallNeeds)
{
    auto refusedWithoutSession = get("/api/content/list", "");
    EXPECT_EQ(refusedWithoutSession.response.status, 403);

    auto reply = send("POST", "/orb-ws-client/api/login/auth", "accountId=subscriber&password=secret");
    ASSERT_EQ(reply.response.status, 200);
    EXPECT_TRUE(
        std::regex_match(reply.response.header("Set-Cookie"), std::regex("JSESSIONID=[0-9A-F]{32}; Path=/; HttpOnly")))
        << reply.response.header("Set-Cookie");
    EXPECT_EQ(xml(reply).rootName(), "loginResult");
    // "JSESSIONID=" has 11 characters and the id 32, together 43, so this cuts off just before the
    // semicolon. The pattern above has checked that shape.
    const std::string cookie = reply.response.header("Set-Cookie").substr(0, 43);

    auto root = get("/api/content/list", cookie);
    ASSERT_EQ(root.response.status, 200);
    Reply menu = xml(root);
    EXPECT_EQ(menu.texts("/contents/content/title"), (std::vector<std::string> { "LIVE_TV", "VOD" }));
    EXPECT_EQ(menu.text("/contents/content[title='LIVE_TV']/uri"), "/api/content/tv");
    // An unknown id is refused like a missing one, while the next call shows that the session
    // cookie is found behind another cookie.
    EXPECT_EQ(get("/api/content/list", "JSESSIONID=0123").response.status, 403);
    EXPECT_EQ(get("/api/content/list", "other=1; " + cookie).response.status, 200);
}

TEST_F(FakeBackOfficeTest, LoginFormIsDecodedAndRefusalsCarryNoCookie)
{
    FakeAccount account;
    account.accountId = "ann@example";
    account.password = "p&ss w+rd%";
    office->addAccount(account);
    // Decoded, %40 is "@", %26 is "&", the plus is a space, %2B is a plus and %25 is a percent
    // sign, which gives exactly the account set above.
    EXPECT_FALSE(login("accountId=ann%40example&password=p%26ss+w%2Brd%25").empty());

    struct Case {
        const char* name;
        const char* form;
        bool refuseAll;
    };
    // In the undecoded case the bare ampersand ends the password field after "p", so the password
    // can't match. The last case sends the right password and is refused by the switch alone.
    for (const Case& c : { Case { "wrong password", "accountId=subscriber&password=wrong", false },
             Case { "unknown account", "accountId=nobody&password=secret", false },
             Case { "password undecoded", "accountId=ann%40example&password=p&ss w+rd%", false },
             Case { "no password", "accountId=subscriber", false },
             Case { "refusal switch", "accountId=subscriber&password=secret", true } }) {
        // Set for each case, so that only the case that asks for it runs with the switch on.
        office->setLoginRefused(c.refuseAll);
        auto reply = send("POST", "/orb-ws-client/api/login/auth", c.form);
        EXPECT_EQ(reply.response.status, 401) << c.name;
        EXPECT_EQ(reply.response.header("Set-Cookie"), "") << c.name;
    }
}

TEST_F(FakeBackOfficeTest, ContainersPageByZeroBasedPageAndSize)
{
    const std::string cookie = login();
    std::vector<std::string> seen;
    for (int page = 0; page < 4; ++page) {
        auto reply = get("/api/content/tv/children?page=" + std::to_string(page) + "&size=5", cookie);
        ASSERT_EQ(reply.response.status, 200);
        Reply contents = xml(reply);
        ASSERT_EQ(contents.rootName(), "contents");
        for (const auto& type : contents.texts("/contents/content/contentType"))
            EXPECT_EQ(type, "TV_CHANNEL");
        auto ids = contents.texts("/contents/content/contentId");
        // Twelve channels in pages of five: pages 0 and 1 are full, page 2 has the remaining two,
        // and page 3 is empty but still answered with 200.
        EXPECT_EQ(ids.size(), page < 2 ? 5u : page == 2 ? 2u : 0u) << page;
        seen.insert(seen.end(), ids.begin(), ids.end());
    }
    EXPECT_EQ(seen.size(), 12u);
    // A set drops duplicates, so twelve here means that no channel showed up on two pages.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 12u);

    // the login's probe: one entry of each root; then the guide window of one instant
    EXPECT_EQ(xml(get("/api/content/vod/children?size=1&page=0", cookie)).texts("/contents/content/contentType"),
        (std::vector<std::string> { "CATEGORY" }));
    // Three hours and one minute after the guide starts, which is 10860 seconds, turned into
    // milliseconds for the query.
    const int64_t onAir = (office->catalogue().sizes().guideStart + 3 * 3600 + 60) * 1000;
    auto window = xml(get("/api/content/channel/2/schedule?page=0&size=1&dateFrom=" + std::to_string(onAir)
            + "&dateTo=" + std::to_string(onAir),
        cookie));
    ASSERT_EQ(window.texts("/contents/content").size(), 1u);
    const int64_t start = std::stoll(window.text("/contents/content/startDateTime"));
    EXPECT_LE(start, onAir);
    // The start is in milliseconds and the duration in seconds, hence the factor. The programme
    // must have begun by the asked instant and end after it.
    EXPECT_GT(start + std::stoll(window.text("/contents/content/duration")) * 1000, onAir);
}

TEST_F(FakeBackOfficeTest, EveryReplyIsWellFormedWithTheRootTagItsRequestExpects)
{
    const std::string cookie = login();
    const FakeCatalogue& catalogue = office->catalogue();
    // The body defaults to empty, which the loop below takes to mean that no XML is sent.
    struct Call {
        std::string method, call, root;
        std::string body = {};
    };
    // One call for each kind of reply, with the root element it must have. The follow call comes
    // before the subscribe and is still expected to succeed, as the switch for unsubscribed
    // devices is off here.
    std::vector<Call> calls = { { "GET", "/api/content/list", "contents" }, { "GET", "/api/content/tv", "content" },
        { "GET", "/api/content/vod", "content" }, { "GET", "/api/content/vod/children?page=0&size=20", "contents" },
        { "GET", catalogue.channels()[3].getURI, "content" },
        { "GET", catalogue.channels()[3].browseURI + "?page=1&size=7", "contents" },
        { "GET", catalogue.programme(3, 20).getURI, "content" },
        { "GET", catalogue.topCategories()[0].browseURI + "?page=0&size=40", "contents" },
        { "GET", catalogue.bundles()[1].getURI, "content" },
        { "GET", catalogue.bundles()[1].browseURI + "?page=0&size=10", "contents" },
        { "GET", catalogue.assets()[5].getURI, "content" }, { "GET", catalogue.trailer(5).getURI, "content" },
        { "GET", "/api/search/vod?page=0&size=40&searchText=the", "contents" },
        { "GET", "/api/recommendations/vod?page=0&size=20", "contents" },
        { "GET", "/api/userdata/customerByMac/0A1B2C3D4E5F/", "customerInfo" },
        { "POST", "/api/login/follow", "followUp", deviceBody("u-1") },
        { "POST", "/api/user/device/subscribe", "followUp", deviceBody("u-1") },
        { "POST", "/api/content/purchase", "purchaseResult",
            "<purchase><content>" + catalogue.assets()[1].getURI
                + "</content><price>2.99</price><share>false</share></purchase>" },
        { "POST", "/api/user/stats/ins", "DeviceRecordResponseData",
            "<DeviceRecordRequestData><counter>3</counter><playTime>90</playTime><deviceID>d</deviceID></"
            "DeviceRecordRequestData>" } };
    for (const Call& c : calls) {
        auto reply = send(c.method, "/orb-ws-client" + c.call, c.body, cookie, !c.body.empty());
        EXPECT_EQ(reply.response.status, 200) << c.call;
        // Looked for in the raw body, because Reply cuts the declaration out before it parses.
        EXPECT_NE(reply.body.find("xmlns=\"" + office->options().namespaceURI + "\""), std::string::npos) << c.call;
        Reply parsed = xml(reply);
        EXPECT_TRUE(parsed.wellFormed()) << c.call;
        EXPECT_EQ(parsed.rootName(), c.root) << c.call;
    }

    Reply customer = xml(get("/api/userdata/customerByMac/0A1B2C3D4E5F/", cookie));
    EXPECT_EQ(customer.text("/customerInfo/primaryAccountId"), "subscriber");
    EXPECT_EQ(customer.text("/customerInfo/accountList/account/accountId"), "subscriber");
    Reply follow = xml(send("POST", "/orb-ws-client/api/login/follow", deviceBody("u-1"), cookie, true));
    EXPECT_EQ(follow.text("/followUp/userData/customerId"), "cust-0001");
    EXPECT_EQ(follow.text("/followUp/servicePackages/activePackage"), "Premium");
    EXPECT_EQ(follow.texts("/followUp/servicePackages/packages/package/features/feature/name").size(), 7u);
    EXPECT_EQ(follow.text("/followUp/serverversion"), "5.6.1");
    EXPECT_FALSE(follow.text("/followUp/device/deviceId").empty());
}

TEST_F(FakeBackOfficeTest, PosterIsAPngOfTheAskedSize)
{
    const std::string cookie = login();
    const FakeItem asset = office->catalogue().assets()[2];
    auto reply = get(asset.thumbnail + "?width=40&height=30", cookie);
    ASSERT_EQ(reply.response.status, 200);
    EXPECT_EQ(reply.response.header("Content-Type"), "image/png");
    const std::string& png = reply.body;
    // 33 bytes are the signature (8) and the complete IHDR chunk: length (4), type (4), data (13)
    // and checksum (4). The assertion keeps the reads below within the body.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Reads a big-endian number as PNG stores them: the bytes 0, 0, 0, 40 give 40. The casts to
    // unsigned char keep a byte of 128 or more from being extended as a negative number.
    auto be32 = [&png](size_t at) {
        return uint32_t((unsigned char)png[at]) << 24 | uint32_t((unsigned char)png[at + 1]) << 16
            | uint32_t((unsigned char)png[at + 2]) << 8 | uint32_t((unsigned char)png[at + 3]);
    };
    EXPECT_EQ(be32(16), 40u);
    EXPECT_EQ(be32(20), 30u);
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, but not its
    // length field.
    EXPECT_EQ(be32(29), uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    EXPECT_EQ(get(office->catalogue().channels()[0].thumbnail, cookie).response.status, 200);
    // A name that climbs out of the poster folder is answered as not found.
    EXPECT_EQ(get("/api/resource/poster/../secret.png", cookie).response.status, 404);
}

TEST_F(FakeBackOfficeTest, ThemeArchiveIsARealTarWithItsDigest)
{
    auto archive = send("GET", "/download/theme/default/iOS/iPad_Theme.tar");
    ASSERT_EQ(archive.response.status, 200);
    auto digest = send("GET", "/download/theme/default/iOS/iPad_Theme.tar.md5");
    EXPECT_EQ(digest.body, platform::Md5::hexDigest(archive.body));
    EXPECT_EQ(digest.body.size(), 32u);
    // The path with the service's prefix and another theme version leads to the same archive.
    EXPECT_EQ(send("GET", "/orb-ws-client/download/theme/v7/iOS/iPad_Theme.tar").body, archive.body);

    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("qv-theme-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block destroys the stream, so the archive is flushed and closed before tar
        // reads it.
        std::ofstream(folder / "Theme.tar", std::ios::binary) << archive.body;
    }
    const std::string listing = (folder / "listing.txt").string();
    // The system's tar lists and then unpacks the archive, so its format is judged by a tool
    // independent of the code that built it.
    ASSERT_EQ(std::system(("tar -tf '" + (folder / "Theme.tar").string() + "' > '" + listing + "'").c_str()), 0);
    ASSERT_EQ(
        std::system(("tar -xf '" + (folder / "Theme.tar").string() + "' -C '" + folder.string() + "'").c_str()), 0);
    std::ifstream in(listing);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        names.insert(line);
    for (const char* name : { "Info.plist", "VodRootCategoryInfo.plist", "logo.png", "logo@2x.png", "bg.png" })
        EXPECT_TRUE(names.count(name)) << name;

    auto info = platform::PropertyList::readFile(folder / "Info.plist");
    ASSERT_TRUE(info.ok());
    EXPECT_EQ((*info)["logo_provider@2x"].stringOr(), "logo@2x.png");
    EXPECT_EQ((*info)["color_progress_provider"].stringOr(), "255:0:128:255");
    auto vod = platform::PropertyList::readFile(folder / "VodRootCategoryInfo.plist");
    ASSERT_TRUE(vod.ok());
    const platform::Value& categories = (*vod)["vodRootCategory"];
    ASSERT_EQ(categories.size(), 4u);
    // The index is spelled as size_t because a bare 0 could also convert to a null pointer, and a
    // value can be looked up by a text key as well.
    EXPECT_EQ(categories[size_t(0)]["contentId"].stringOr(), office->catalogue().topCategories()[0].contentId);
    std::filesystem::remove_all(folder);
}

TEST_F(FakeBackOfficeTest, FollowAnswers412UntilTheDeviceSubscribes)
{
    const std::string cookie = login();
    office->setDeviceNotSubscribed(true);
    // A lambda, so the identical request can be sent before and after the subscribe; only the
    // office's state differs between the two.
    auto follow = [&] { return send("POST", "/orb-ws-client/api/login/follow", deviceBody("tab-1"), cookie, true); };
    EXPECT_EQ(follow().response.status, 412);
    auto subscribed = send("POST", "/orb-ws-client/api/user/device/subscribe", deviceBody("tab-1"), cookie, true);
    EXPECT_EQ(subscribed.response.status, 200);
    EXPECT_EQ(xml(subscribed).rootName(), "followUp");
    auto second = follow();
    EXPECT_EQ(second.response.status, 200);
    EXPECT_EQ(xml(second).text("/followUp/device/uuid"), "tab-1");
    EXPECT_EQ(office->subscribeCount(), 1);

    // too many devices: the subscribe is answered but the device stays unknown
    office->setSubscribeRegistersDevice(false);
    auto other = [&] { return send("POST", "/orb-ws-client/api/login/follow", deviceBody("tab-2"), cookie, true); };
    EXPECT_EQ(other().response.status, 412);
    send("POST", "/orb-ws-client/api/user/device/subscribe", deviceBody("tab-2"), cookie, true);
    // The subscribe in between changes nothing for this device, so a client can't take an answered
    // subscribe as proof that the follow will work.
    EXPECT_EQ(other().response.status, 412);
}

TEST_F(FakeBackOfficeTest, FollowErrorSwitchAnswers403WithTheErrorElement)
{
    const std::string cookie = login();
    office->setFollowErrorCode("0002-1103");
    auto reply = send("POST", "/orb-ws-client/api/login/follow", deviceBody("tab-1"), cookie, true);
    // The same status as a lost session, so only the error element in the body tells the two
    // apart.
    EXPECT_EQ(reply.response.status, 403);
    EXPECT_EQ(xml(reply).text("/QuorvelError/code"), "0002-1103");
    EXPECT_EQ(get("/api/content/list", cookie).response.status, 200) << "the session stays";
}

TEST_F(FakeBackOfficeTest, SessionExpirySwitches)
{
    // Armed before the login on purpose: the login passes, and the first call after it uses the
    // expiry up.
    office->expireNextCall();
    std::string cookie = login();
    EXPECT_EQ(get("/api/content/list", cookie).response.status, 403) << "the login itself does not expire";
    cookie = login();
    // Bound to a path, the expiry waits: the list call gets through and the call to the tv path
    // sets it off. After that the cookie is dead for other paths too.
    office->expireNextCall("/orb-ws-client/api/content/tv");
    EXPECT_EQ(get("/api/content/list", cookie).response.status, 200);
    EXPECT_EQ(get("/api/content/tv", cookie).response.status, 403);
    EXPECT_EQ(get("/api/content/list", cookie).response.status, 403) << "the session ended with it";

    cookie = login();
    EXPECT_EQ(get("/api/content/list", cookie).response.status, 200);
    // Ends the sessions at once, without waiting for a call to trigger it.
    office->expireSessions();
    EXPECT_EQ(get("/api/content/list", cookie).response.status, 403);
    EXPECT_TRUE(office->liveSessions().empty());
}

TEST_F(FakeBackOfficeTest, StatusAndMalformedSwitchesApplyToTheirPathAndCount)
{
    const std::string cookie = login();
    // The last argument is how often the fault applies: the first call gets 500 and the second a
    // normal reply.
    office->setStatus("/orb-ws-client/api/content/vod", 500, 1);
    office->addFault(FakeFault { .path = "/orb-ws-client/api/content/purchase", .status = 503, .body = "<busy/>" });
    EXPECT_EQ(send("POST", "/orb-ws-client/api/content/purchase", "<purchase/>", cookie, true).body, "<busy/>");
    // The trailing star makes the path a prefix, so both the tv entry and its children are hit
    // while the list call isn't. The status stays 200, so the damage shows only when the body is
    // parsed.
    office->setMalformed("/orb-ws-client/api/content/tv*");
    EXPECT_EQ(get("/api/content/vod", cookie).response.status, 500);
    EXPECT_EQ(get("/api/content/vod", cookie).response.status, 200) << "used up";
    auto broken = get("/api/content/tv/children?page=0&size=3", cookie);
    EXPECT_EQ(broken.response.status, 200);
    EXPECT_FALSE(xml(broken).wellFormed());
    EXPECT_FALSE(xml(get("/api/content/tv", cookie)).wellFormed());
    EXPECT_TRUE(xml(get("/api/content/list", cookie)).wellFormed());
    office->clearFaults();
    EXPECT_TRUE(xml(get("/api/content/tv", cookie)).wellFormed());
}

TEST_F(FakeBackOfficeTest, StalledReplyWaitsForTheRelease)
{
    const std::string cookie = login();
    // Counted after the login, whose request is in the log as well.
    const size_t before = office->requests().size();
    office->stall("/orb-ws-client/api/content/list");
    // The call blocks until its reply comes, so it runs on a thread of its own while this one
    // checks and releases it.
    auto pending = std::async(std::launch::async, [&] { return get("/api/content/list", cookie); });
    // Makes sure the office has taken the request in; otherwise the timeout below could just mean
    // that it had not arrived yet.
    ASSERT_TRUE(office->waitForRequests(before + 1));
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    office->releaseStalled();
    EXPECT_EQ(pending.get().response.status, 200);
    EXPECT_EQ(get("/api/content/list", cookie).response.status, 200) << "a released stall is gone";
}

TEST_F(FakeBackOfficeTest, PurchaseAndBookmarkShowInTheAsset)
{
    const std::string cookie = login();
    const FakeItem asset = office->catalogue().assets()[1];
    // Before the purchase the asset has no resource element; the purchase result further down must
    // contain one with a file to play.
    EXPECT_TRUE(xml(get(asset.getURI, cookie)).texts("/content/resource").empty());
    auto bought = send("POST", "/orb-ws-client/api/content/purchase",
        "<purchase><content>" + asset.getURI + "</content><price>" + asset.price
            + "</price><share>false</share></purchase>",
        cookie, true);
    Reply result = xml(bought);
    EXPECT_EQ(result.text("/purchaseResult/items/content/contentId"), asset.contentId);
    EXPECT_FALSE(result.text("/purchaseResult/items/content/resource/vsFile").empty());

    EXPECT_EQ(
        send("POST", "/orb-ws-client/api/user/bookmark/" + asset.contentId + "/125", {}, cookie).response.status, 200);
    EXPECT_EQ(xml(get(asset.getURI, cookie)).text("/content/resource/bookmarkPosition"), "125")
        << "a bookmark is read back by the content id the client marks it with";
    EXPECT_EQ(xml(get(office->catalogue().trailer(1).getURI, cookie)).text("/content/contentType"), "TRAILER");

    // A refused purchase still comes with status 200, and the root element is what marks it as an
    // error.
    office->setPurchaseRefused(true);
    auto refused = send("POST", "/orb-ws-client/api/content/purchase",
        "<purchase><content>" + office->catalogue().assets()[2].getURI + "</content></purchase>", cookie, true);
    EXPECT_EQ(refused.response.status, 200);
    EXPECT_EQ(xml(refused).rootName(), "QuorvelError");
}

TEST_F(FakeBackOfficeTest, GlobalInfoCarriesTheAnalyticsFieldsAndCountsHandlingTime)
{
    office->resetHandlingTime();
    auto reply = send("GET", "/dataservices/servlet/clientQuery?action=GetGlobalInfo");
    ASSERT_EQ(reply.response.status, 200);
    std::vector<std::string> fields;
    size_t start = 0;
    // Each field ends with a bar, so "a|b|" gives two fields and leaves start at 4, the length of
    // the text. Anything after the last bar would make the check below fail.
    for (size_t bar; (bar = reply.body.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(reply.body.substr(start, bar - start));
    EXPECT_EQ(start, reply.body.size()) << "closed by a bar";
    // With 22 fields the last index is 21, so the key checked below is the final field.
    ASSERT_EQ(fields.size(), 22u);
    EXPECT_EQ(fields[17], "127.0.0.1");
    EXPECT_EQ(fields[19], "20");
    EXPECT_EQ(fields[21], "analytics-test-key");
    // The time was reset at the top, so what is counted here comes from this test's request.
    EXPECT_GT(office->handlingSeconds(), 0);
}

TEST_F(FakeBackOfficeTest, ConcurrentSubscribersGetSessionsOfTheirOwn)
{
    std::vector<std::future<std::string>> clients;
    for (int i = 0; i < 6; ++i) {
        // Each task logs in for itself and takes i by value, since the loop variable changes while
        // the tasks run.
        clients.push_back(std::async(std::launch::async, [this, i] {
            const std::string cookie = login();
            auto page = get("/api/content/channel/" + std::to_string(i) + "/schedule?page=1&size=10", cookie);
            EXPECT_EQ(xml(page).texts("/contents/content").size(), 10u);
            return cookie;
        }));
    }
    std::set<std::string> cookies;
    for (auto& client : clients)
        cookies.insert(client.get());
    // Six different cookies and six live sessions show that no two clients were given the same
    // session.
    EXPECT_EQ(cookies.size(), 6u);
    EXPECT_EQ(office->liveSessions().size(), 6u);
}

TEST(FakeBackOfficePlainTest, ServesPlainHttpWhenAsked)
{
    FakeBackOfficeOptions options;
    // Options are read at the start, so this test builds its own office instead of using the
    // fixture's. No trust is passed to the call below, as plain HTTP has no certificate to check.
    options.https = false;
    auto office = FakeBackOffice::start(options);
    platform::URLRequest request;
    request.method = "POST";
    request.url = office->url("/orb-ws-client/api/login/auth");
    request.body = "accountId=subscriber&password=secret";
    auto reply = platform::URLConnection::send(request);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply->response.status, 200);
    EXPECT_EQ(office->requestsTo("/orb-ws-client/api/login/auth").size(), 1u);
}

}  // namespace
