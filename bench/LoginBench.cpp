// A whole login, from the first request to the result, against the scripted back office on
// loopback (HTTPS, 300 channels), next to the back office's own handling time in the same run: the
// rest is the client's share (TLS, parsing, the pool, the login browser). Also counts the requests
// one login makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "browsing/login/LoginBrowser.h"
#include "browsing/login/LoginBrowserDelegate.h"
#include "browsing/login/LoginEntryInfo.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "testing/FakeBackOffice.h"

namespace {

class Waiter : public LoginBrowserDelegate {
public:
    void loginBrowserLoginInfoIsUpdated(LoginBrowser&, std::shared_ptr<LoginEntryInfo> info) override
    {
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
        QVURLConnection::setServerTrust(office->serverTrust());
        QVXMLReader::setBackOfficeNamespaceURI(office->options().namespaceURI);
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

Fixture& fixture()
{
    static Fixture* shared = new Fixture();  // kept for the run: worker threads outlive the benchmark
    return *shared;
}

void BM_WholeLogin(benchmark::State& state)
{
    Fixture& f = fixture();
    double wall = 0;
    double server = 0;
    size_t requests = 0;
    int64_t logins = 0;
    for (auto _ : state) {
        f.browser->uninitializeLoginBrowser();
        f.waiter->reset();
        f.browser->initializeLoginBrowser(f.waiter, "https://127.0.0.1", std::to_string(f.office->port()), "subscriber",
            "secret", "uuid-bench", "1.0");
        f.office->resetHandlingTime();
        const size_t before = f.office->requests().size();
        const auto began = std::chrono::steady_clock::now();
        f.browser->getLoginInfo();
        if (!f.waiter->wait()) {
            state.SkipWithError("the login did not succeed");
            break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        server += f.office->handlingSeconds();
        requests += f.office->requests().size() - before;
        ++logins;
    }
    if (logins == 0) return;
    state.counters["login_ms"] = 1000 * wall / double(logins);
    state.counters["server_ms"] = 1000 * server / double(logins);
    state.counters["client_share"] = wall > 0 ? (wall - server) / wall : 0;
    state.counters["requests"] = double(requests) / double(logins);
}
BENCHMARK(BM_WholeLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
