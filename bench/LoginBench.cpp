// A whole login, from the first request to the result, against the scripted back office on
// loopback (HTTPS, 300 channels), next to the back office's own handling time in the same run: the
// rest is the client's share (TLS, parsing, the pool, the login browser). Also counts the requests
// one login makes and the connections it opens. The baseline, BM_BareCurlLogin, replays the same
// requests one after the other with a bare libcurl handle over one kept-alive connection, parsing
// nothing: the client's login should cost at most 1.5 times that, with at most one connection per
// worker. The demo server offers one fixed key exchange, so both pay the same handshake.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "browsing/login/LoginBrowser.h"
#include "browsing/login/LoginBrowserDelegate.h"
#include "browsing/login/LoginEntryInfo.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "testing/FakeBackOffice.h"
#include "testing/TestCertificates.h"

namespace {

// Hands the outcome of one login from the browser's callbacks to the benchmark thread. reset() has
// to come before each login: the result stays set after wait(), and the next wait() would
// otherwise return the previous login's outcome at once.
class Waiter : public LoginBrowserDelegate {
public:
    void loginBrowserLoginInfoIsUpdated(LoginBrowser&, std::shared_ptr<LoginEntryInfo> info) override
    {
        // An update that carries no login info counts as a failed login.
        done(info != nullptr);
    }
    void loginBrowserRequestPresentError(LoginBrowser&, const platform::Error&) override { done(false); }

    void reset()
    {
        std::lock_guard guard(lock_);
        finished_ = false;
    }
    bool wait()
    {
        std::unique_lock guard(lock_);
        changed_.wait_for(guard, std::chrono::seconds(60), [&] { return finished_; });
        // After 60 seconds without a callback finished_ is still false, so a timeout reads as a
        // failure and not as a stale success.
        return finished_ && succeeded_;
    }

private:
    void done(bool succeeded)
    {
        std::lock_guard guard(lock_);
        finished_ = true;
        succeeded_ = succeeded;
        changed_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable changed_;
    bool finished_ = false;
    bool succeeded_ = false;
};

// Everything one client needs for a login: a temporary folder, the back office, and a manager of
// four workers with one login browser, which the logins use again and again.
struct Fixture {
    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvloginbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        setenv("XDG_CACHE_HOME", root.c_str(), 1);
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        setenv("QV_KEYCHAIN_BACKEND", "memory", 1);

        qvtest::FakeBackOfficeOptions options;
        options.sizes.channels = 300;
        office = qvtest::FakeBackOffice::start(options);
        // Trust, namespace and device values are process-wide, so they are set before the manager
        // and the browser exist and can send anything.
        QVURLConnection::setServerTrust(office->serverTrust());
        QVXMLReader::setBackOfficeNamespaceURI(office->options().namespaceURI);
        // The source answers the same constants at each call, so the device values it supplies do
        // not vary between machines or between logins.
        QVNetworkTaskCreator::setDeviceValuesSource([] {
            return QVNetworkTaskCreator::DeviceBodyValues { "127.0.0.1", "0A0B04050E0E",
                "00000000000000000000000000000000", "Bench tablet", "tablet", "Apple", "Linux", "iPad", "6.1" };
        });
        manager = QVContentManager::qvContentManagerWithThreadPoolSize(4);
        manager->restRequestsManager()->cleanupAllDBRecords();
        browser = LoginBrowser::loginBrowser(manager);
    }
    ~Fixture()
    {
        browser.reset();
        manager.reset();
        office.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string root;
    std::unique_ptr<qvtest::FakeBackOffice> office;
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<LoginBrowser> browser;
    std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
};

// Both benchmarks use this one instance. It is built at the first call, which comes before the
// timed loops, so the start of the back office is not measured.
Fixture& fixture()
{
    static Fixture* shared = new Fixture();  // kept for the run: worker threads outlive the benchmark
    return *shared;
}

// Runs one login through the login browser; false when it did not succeed.
bool loginOnce(Fixture& f)
{
    // The order matters: the browser lets go of the previous login, then the waiter forgets its
    // result, and only then is the browser set up again and started. A reset after getLoginInfo()
    // could wipe out a result that had already come.
    f.browser->uninitializeLoginBrowser();
    f.waiter->reset();
    f.browser->initializeLoginBrowser(
        f.waiter, "https://127.0.0.1", std::to_string(f.office->port()), "subscriber", "secret", "uuid-bench", "1.0");
    f.browser->getLoginInfo();
    return f.waiter->wait();
}

void BM_WholeLogin(benchmark::State& state)
{
    Fixture& f = fixture();
    double wall = 0;
    double server = 0;
    size_t requests = 0;
    size_t connections = 0;
    int64_t logins = 0;
    std::set<int> seenPorts;
    // Connections are told apart by the client's port. The ports of all earlier requests are
    // entered first, so a connection left open by a previous login or run is not counted as new.
    for (const auto& request : f.office->requests())
        seenPorts.insert(request.remotePort);
    for (auto _ : state) {
        f.browser->uninitializeLoginBrowser();
        f.waiter->reset();
        f.browser->initializeLoginBrowser(f.waiter, "https://127.0.0.1", std::to_string(f.office->port()), "subscriber",
            "secret", "uuid-bench", "1.0");
        // The handling time is cleared for each login, while the request log keeps growing;
        // `before` marks where this login's entries start.
        f.office->resetHandlingTime();
        const size_t before = f.office->requests().size();
        // The clock starts after the browser is set up, so login_ms covers the time from
        // getLoginInfo() to the result. The time the library reports also includes the set-up,
        // since the timer is not paused for it.
        const auto began = std::chrono::steady_clock::now();
        f.browser->getLoginInfo();
        if (!f.waiter->wait()) {
            state.SkipWithError("the login did not succeed");
            break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        server += f.office->handlingSeconds();
        const auto all = f.office->requests();
        requests += all.size() - before;
        // insert() tells whether the port was new. With 40001 already known, requests from 40001,
        // 40003 and 40003 add one connection.
        for (size_t i = before; i < all.size(); ++i)
            connections += seenPorts.insert(all[i].remotePort).second ? 1 : 0;
        ++logins;
    }
    // When the first login fails there is nothing to average, and the divisions below would be by
    // zero.
    if (logins == 0) return;
    state.counters["login_ms"] = 1000 * wall / double(logins);
    state.counters["server_ms"] = 1000 * server / double(logins);
    // The part of the wall time not spent in the back office: 40 ms in all with 10 ms of handling
    // gives 0.75.
    state.counters["client_share"] = wall > 0 ? (wall - server) / wall : 0;
    state.counters["requests"] = double(requests) / double(logins);
    state.counters["new_connections"] = double(connections) / double(logins);
}
// Real time is used because the benchmark thread mostly sleeps in wait(); its own CPU time would
// leave out the work done on other threads.
BENCHMARK(BM_WholeLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

// Write callback for libcurl. It must answer the full number of bytes it was given; any other
// number makes libcurl end the transfer with an error.
size_t collect(char* data, size_t size, size_t count, void* into)
{
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// One request ready for replay; each header is kept as a whole "Name: value" line, the form a
// curl_slist takes.
struct RecordedRequest {
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::string> headers;
};

// The requests of one login as the back office received them, to be sent again as they were.
std::vector<RecordedRequest> recordLogin(Fixture& f)
{
    // The log is never cleared here, so this login's requests are the entries from `before` on. An
    // empty list tells the caller that the login failed.
    const size_t before = f.office->requests().size();
    if (!loginOnce(f)) return {};
    std::vector<RecordedRequest> recorded;
    const auto all = f.office->requests();
    for (size_t i = before; i < all.size(); ++i) {
        RecordedRequest r;
        r.method = all[i].method;
        // The question mark is added only when there is a query: path "/a" with query "x=1" ends
        // in "/a?x=1", and without a query in "/a".
        r.url = "https://127.0.0.1:" + std::to_string(f.office->port()) + all[i].path
            + (all[i].query.empty() ? "" : "?" + all[i].query);
        r.body = all[i].body;
        for (const auto& [name, value] : all[i].headers) {
            // libcurl writes these two itself, from the URL and from the size of the body, so the
            // recorded ones are left out.
            if (name == "Host" || name == "Content-Length") continue;
            r.headers.push_back(name + ": " + value);
        }
        recorded.push_back(std::move(r));
    }
    return recorded;
}

void BM_BareCurlLogin(benchmark::State& state)
{
    Fixture& f = fixture();
    const auto recorded = recordLogin(f);
    if (recorded.empty()) {
        state.SkipWithError("the login did not succeed");
        return;
    }
    // One handle serves the whole run because libcurl keeps open connections with the handle; a
    // new handle per request would pay for a new handshake each time.
    CURL* easy = curl_easy_init();
    const std::string anchor = qvtest::TestCertificates::shared().anchor.certPath;
    long connections = 0;
    int64_t logins = 0;
    std::string body;
    for (auto _ : state) {
        for (const auto& r : recorded) {
            curl_slist* headers = nullptr;
            // The list must stay alive until the transfer is over, since libcurl keeps only the
            // pointer to it. It is freed after curl_easy_perform, and the option is then cleared
            // so that the handle does not point at freed memory.
            for (const auto& h : r.headers)
                headers = curl_slist_append(headers, h.c_str());
            body.clear();
            curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
            curl_easy_setopt(easy, CURLOPT_CAINFO, anchor.c_str());
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);  // the certificate names "Orbline5.0"
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            // Options stay on the handle from one request to the next, so a GET after a POST has
            // to switch the method back. POSTFIELDS does not copy the body, which lives in
            // `recorded`; the explicit size keeps a body with zero bytes in it from being cut
            // short.
            if (r.method == "POST") {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(r.body.size()));
            } else {
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            }
            CURLcode result = curl_easy_perform(easy);
            // The number of connections this transfer had to open, which is 0 when an open one was
            // used again. If only the very first of all transfers opens one, ten logins give 0.1
            // new connections per login.
            long opened = 0;
            curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &opened);
            connections += opened;
            curl_slist_free_all(headers);
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
            if (result != CURLE_OK) {
                state.SkipWithError(curl_easy_strerror(result));
                curl_easy_cleanup(easy);
                return;
            }
            benchmark::DoNotOptimize(body);
        }
        ++logins;
    }
    curl_easy_cleanup(easy);
    if (logins == 0) return;
    state.counters["requests"] = double(recorded.size());
    state.counters["new_connections"] = double(connections) / double(logins);
}
BENCHMARK(BM_BareCurlLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
