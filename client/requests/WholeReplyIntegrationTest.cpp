/*
 * Sends browse requests from a real content manager to a local HTTPS server and checks that a
 * damaged or oversized reply reaches the requester as an error, adds no entries and is not stored.
 * Both tests set a bad route and pass the expected error code to expectRefusedAndNotCached, which
 * browses, swaps in a good page and browses again. The server's request count shows whether the
 * second browse came from the cache. Since that good page may then be cached, the tests clear the
 * stored records before their next round.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/model/QVContentContainerPageToCollectTask.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/ContentManagerRecorderTestSupport.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/xml/QVXMLReader.h"
#include "platform/URLConnection.h"
#include "testing/AllocationCounter.h"
#include "testing/CountedAllocations.h"  // once per program
#include "testing/Gzip.h"
#include "testing/TestCertificates.h"
#include "testing/TestHttpServer.h"

namespace fs = std::filesystem;
using qvtest::TestHttpServer;
using qvtest::TestReply;

namespace {

// The path as the server sees it. browse asks for the same path without "/orb-ws-client", so the
// two have to change together.
constexpr const char* kBrowse = "/orb-ws-client/api/browse/cat/1";
// One complete entry, which the oversized replies repeat until they pass the cap.
constexpr const char* kItem = "<content><contentType>ASSET</contentType><contentId>x</contentId></content>";

// Entries get distinct ids and titles: page(2) holds a0 with "Item 0" and a1 with "Item 1". A
// count of 0 gives an empty contents element.
std::string page(int items)
{
    std::string text = "<contents>";
    for (int i = 0; i < items; ++i)
        text += "<content><contentType>ASSET</contentType><contentId>a" + std::to_string(i) + "</contentId><title>Item "
            + std::to_string(i) + "</title></content>";
    return text + "</contents>";
}

// A browse page through the content manager, its pool and its response cache, from a back office
// on loopback over HTTPS whose replies are whole, cut or oversized.
class WholeReplyTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const auto& certificates = qvtest::TestCertificates::shared();
        static const std::string resources = certificates.folder + "/resources";
        fs::create_directories(resources);
        // Puts the test authority's certificate under the name svca.cer in the folder named by
        // QV_RESOURCES_DIR. Overwriting lets the copy succeed when an earlier run left the file
        // there.
        fs::copy_file(certificates.anchor.derPath, resources + "/svca.cer", fs::copy_options::overwrite_existing);
        setenv("QV_RESOURCES_DIR", resources.c_str(), 1);
    }
    void SetUp() override
    {
        const auto& certificates = qvtest::TestCertificates::shared();
        // Saved before the change below, so that TearDown can restore the trust settings, which
        // are shared by all connections.
        trust = QVURLConnection::defaultServerTrust();
        QVURLConnection::setServerTrust({ trust.expectedSubject, trust.anchorPath, certificates.systemBundle });
        server = TestHttpServer::https(certificates.expected.certPath, certificates.expected.keyPath);
        server->fallback([](const qvtest::ReceivedRequest&) { return std::optional<TestReply>(); });  // starts it
        manager = QVContentManager::qvContentManagerWithThreadPoolSize(1);
        // A reply stored by an earlier test would answer the first browse without reaching the
        // server and spoil the request counts.
        manager->restRequestsManager()->cleanupAllDBRecords();
        manager->registerAsDelegate(recorder);
        // The port is known once the server runs, so the login has to be made after the fallback
        // call that starts it.
        login = QVContentEntryLogin::qvContentEntryLogin(
            "https://127.0.0.1", std::to_string(server->port()), "acc-1", "secret");
        // The session is set by hand, so no login request adds to the counted ones.
        login->setSession("JSESSIONID=s1");
    }
    void TearDown() override
    {
        // The manager goes first, while the server and the test's trust settings are still in
        // place for work it may have running.
        manager.reset();
        QVURLConnection::setServerTrust(trust);
    }

    // Browses the page with the response cache on; the call the requester got and the children.
    std::pair<ContentManagerRecorder::Call, size_t> browse()
    {
        auto task = QVContentContainerPageToCollectTask::qvContentContainerCollectTask<QVContentContainerVODCategory>(
            "/api/browse/cat/1", 0, 40, platform::Value::Dictionary {});
        // One recorder serves both browses of a test, so the wait is for one call more than it
        // already holds.
        const size_t before = recorder->calls().size();
        manager->requestBrowseForContentContainerPage(task, login, 4099, recorder);
        EXPECT_TRUE(recorder->waitFor(before + 1, 60));
        return { recorder->last(), task->contentContainer()->childEntries().size() };
    }

    // A failed page merges nothing, and the next browse asks the server again: nothing was cached.
    void expectRefusedAndNotCached(int64_t code, const char* name)
    {
        const size_t asked = server->requests().size();
        auto [call, children] = browse();
        EXPECT_EQ(call.operation, "browseForContentContainerPageFailed") << name;
        // Guards the dereference in the next check. It leaves just this helper, so the calling
        // test goes on with its next lines.
        ASSERT_TRUE(call.error) << name;
        EXPECT_TRUE(call.error->is(platform::kURLErrorDomain, code)) << name << ": " << call.error->description();
        EXPECT_EQ(children, 0u) << name;

        // From here the same path gives a good page; had the bad reply been cached, the next
        // browse would not get to see it.
        server->route("GET", kBrowse, { .body = page(40) });
        auto [again, whole] = browse();
        // One request for the bad reply and one for the good page. A cached failure would leave
        // the count at asked + 1.
        EXPECT_EQ(server->requests().size(), asked + 2) << name << ": answered from the cache";
        EXPECT_EQ(again.operation, "browseForContentContainerPageCompleated") << name;
        EXPECT_EQ(whole, 40u) << name;
    }

    platform::ServerTrust trust;
    std::unique_ptr<TestHttpServer> server;
    std::shared_ptr<ContentManagerRecorder> recorder = std::make_shared<ContentManagerRecorder>();
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<QVContentEntryLogin> login;
};

}  // namespace

TEST_F(WholeReplyTest, AGzipPageCutBeforeTheEndOfItsStreamFailsAndIsNotCached)
{
    const std::string whole = qvtest::gzipped(page(40));
    // A gzip trailer is 8 bytes, a checksum and a length. Without it the compressed data is still
    // complete and can be inflated in full, so this cut is noticed just by checking that the
    // stream really ended.
    for (size_t keep : { whole.size() / 3, whole.size() - 8 }) {  // in the middle; without the trailer
        server->route("GET", kBrowse,
            { .headers = { { "Content-Encoding", "gzip" }, { "Content-Type", "text/xml" } },
                .body = whole.substr(0, keep) });
        expectRefusedAndNotCached(platform::kURLErrorCannotDecodeContentData, "cut gzip");
        manager->restRequestsManager()->cleanupAllDBRecords();
    }
}

TEST_F(WholeReplyTest, APagePastTheBodyCapFailsWithinBoundedMemoryAndIsNotCached)
{
    // Without the counting allocator the peak would stay flat and the memory check below would
    // pass without measuring anything.
    ASSERT_TRUE(qvtest::AllocationCounter::isCounting());
    const size_t past = platform::kURLMaxBodyBytes + 4096;
    struct Case {
        const char* name;
        TestReply::Encoding encoding;
    };
    for (const Case& c : { Case { "plain", TestReply::Encoding::Identity },
             Case { "gzip inflating past the cap", TestReply::Encoding::Gzip } }) {
        server->route("GET", kBrowse, { .body = kItem, .encoding = c.encoding, .repeatedBodyBytes = past });
        const int64_t before = qvtest::AllocationCounter::markPeak();
        expectRefusedAndNotCached(platform::kURLErrorDataLengthExceedsMaximum, c.name);
        // The span covers the whole helper, including the good page of the second browse. The 4
        // MiB added to the limit leaves room for that and for other small allocations.
        const int64_t peak = qvtest::AllocationCounter::peakBytes() - before;
        RecordProperty(std::string("peakAllocatedBytes ") + c.name, std::to_string(peak));
        // The body's last two buffers at most; nothing of it was parsed or merged.
        EXPECT_LT(peak, int64_t(2 * platform::kURLMaxBodyBytes + (4u << 20))) << c.name;
        manager->restRequestsManager()->cleanupAllDBRecords();
    }
}
