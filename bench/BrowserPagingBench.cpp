// Paging a container of 10,000 assets through a category browser against the loopback back office
// with the response cache warm (entries delivered per second), against the content manager asked
// for the same pages directly, one after the other: the browser's own cost per page.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "browsing/browsers/QVContentContainerBrowser.h"
#include "browsing/browsers/VODCategoryContainerBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "client/model/QVContentContainerPageToCollectTask.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/xml/QVXMLReader.h"
#include "testing/FakeBackOffice.h"

namespace {

// Both the size of the catalogue and the number that each timed pass must deliver.
constexpr int kEntries = 10000;
// Only browseDirectly() uses this; the browser is not told of it. 10,000 entries make 500 full
// pages.
constexpr int kPageSize = 20;

// Lets the benchmark thread sleep until a callback reports. A set() that comes before wait() is
// not lost, as the flag stays up until a wait() lowers it. Two set() calls before one wait() count
// as one, so there should be one answer outstanding at a time.
struct Signal {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    void set()
    {
        {
            std::lock_guard guard(lock);
            done = true;
        }
        changed.notify_all();
    }
    void wait()
    {
        std::unique_lock guard(lock);
        // The predicate covers both a spurious wakeup and an answer that came before the wait
        // began.
        changed.wait(guard, [&] { return done; });
        done = false;
    }
};

// Failures abort the process, because a wait() for an answer that never comes would hang the
// benchmark. `delivered` is written before set() and read after wait(), so the signal's mutex
// carries its value from one thread to the other.
class Waiter : public QVContentManagerDelegate, public QVContentContainerBrowserDelegate {
public:
    void loginCompleated(const std::shared_ptr<QVContentEntryLogin>&) override { signal.set(); }
    void loginFailed(const std::shared_ptr<QVContentEntryLogin>&, const platform::Error&) override { std::abort(); }
    void browseForContentContainerPageCompleated(
        const std::shared_ptr<QVContentContainerPageToCollectTask>& task) override
    {
        auto children = task->contentContainer()->childEntries();
        // Adds up, since each task brings one page; browseDirectly() clears the sum before its
        // first request.
        delivered += int(children.size());
        signal.set();
    }
    void browseForContentContainerPageFailed(
        const std::shared_ptr<QVContentContainerPageToCollectTask>&, const platform::Error&) override
    {
        std::abort();
    }
    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserInfo> info) override
    {
        // Updates that still promise more entries are passed over, so the waiting thread wakes
        // once the container is complete. The count is then the container's total and is assigned,
        // not added.
        if (info && !info->mayHaveMoreEntries()) {
            delivered = info->currentObjectsIntoContainer();
            signal.set();
        }
    }
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo>) override
    {
    }
    void contentContainerRequestPresentError(QVContentContainerBrowser&, const platform::Error&) override
    {
        std::abort();
    }
    Signal signal;
    int delivered = 0;
};

struct Fixture {
    Fixture()
    {
        // mkdtemp() overwrites the X's in place with the name it chose, which is why it needs the
        // string's own writable buffer and why `pattern` is the root afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        // Set before the office and the manager are created, so that what goes by these variables
        // lands under the root, starts empty and is removed with it.
        setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("QV_KEYCHAIN_BACKEND", "memory", 1);
        qvtest::FakeBackOfficeOptions options;
        // One category without subcategories or bundles holds all the assets, so a complete pass
        // counts exactly kEntries.
        options.sizes.categories = 1;
        options.sizes.subCategories = 0;
        options.sizes.bundles = 0;
        options.sizes.assetsPerCategory = kEntries;
        office = qvtest::FakeBackOffice::start(options);
        // The trust and the namespace have to be in place before the first request, which is the
        // login.
        QVURLConnection::setServerTrust(office->serverTrust());
        QVXMLReader::setBackOfficeNamespaceURI(office->options().namespaceURI);
        manager = QVContentManager::qvContentManagerWithThreadPoolSize(1);
        waiter = std::make_shared<Waiter>();
        manager->registerAsDelegate(waiter);
        login = QVContentEntryLogin::qvContentEntryLogin(
            office->serverURL(), std::to_string(office->port()), "subscriber", "secret");
        manager->requestLoginEntry(login, waiter);
        waiter->signal.wait();
        category = office->catalogue().topCategories().at(0);
        browseThroughBrowser();  // fills the cache: every later page is answered from it
    }
    ~Fixture()
    {
        // Runs while the office, a member destroyed after this body, still exists. The error_code
        // overload keeps a folder that cannot be removed from throwing out of the destructor.
        manager.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    int browseThroughBrowser()
    {
        // A new browser for every pass starts without entries, so only what was cached outside it
        // carries over from the pass before.
        auto browser = VODCategoryContainerBrowser::vodCategoryContainerBrowser(manager);
        auto info = AccessInfo::accessInfoWithContentID(
            category.contentId, std::nullopt, category.getURI, category.browseURI, std::nullopt);
        browser->initializeContentContainer(waiter, info, category.title);
        browser->updateLoginEntry(login);
        browser->requestEntryAtIndex(kEntries + 1);  // every page, then the empty one that closes it
        waiter->signal.wait();
        return waiter->delivered;
    }

    int browseDirectly()
    {
        waiter->delivered = 0;
        // The bound is inclusive: pages 0 to 499 bring 20 entries each and page 500 comes back
        // empty, matching the closing page that the browser asks for too.
        for (int page = 0; page <= kEntries / kPageSize; ++page) {
            auto task = QVContentContainerPageToCollectTask::qvContentContainerCollectTask(
                &QVContentContainerVODCategory::qvContentEntry, category.browseURI, page, kPageSize,
                platform::Value::Dictionary { { "restricted", std::string("false") } });
            manager->requestBrowseForContentContainerPage(task, login, 4099, waiter);
            // The next page is not requested until this one is in, which also keeps to the
            // signal's one answer at a time.
            waiter->signal.wait();
        }
        return waiter->delivered;
    }

    std::string root;
    std::unique_ptr<qvtest::FakeBackOffice> office;
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<Waiter> waiter;
    std::shared_ptr<QVContentEntryLogin> login;
    qvtest::FakeItem category;
};

Fixture& fixture()
{
    // Built by whichever benchmark runs first, ahead of its timed loop, and shared with the other.
    static Fixture shared;
    return shared;
}

void BM_PagesThroughBrowser(benchmark::State& state)
{
    auto& f = fixture();
    int64_t entries = 0;
    for (auto _ : state) {
        const int delivered = f.browseThroughBrowser();
        if (delivered != kEntries) state.SkipWithError("not every entry was delivered");
        entries += delivered;
    }
    // kIsRate divides the total by the elapsed time, which is wall-clock time because of
    // UseRealTime() below. The benchmark thread sleeps during waits, so its own CPU time would
    // leave out work done on other threads.
    state.counters["entries_per_s"] = benchmark::Counter(double(entries), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PagesThroughBrowser)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PagesFromContentManagerDirectly(benchmark::State& state)
{
    auto& f = fixture();
    int64_t entries = 0;
    for (auto _ : state) {
        // One pass is 501 requests, against a single requestEntryAtIndex() call in the browser's
        // benchmark; both must end at the same 10,000 entries for the rates to be comparable.
        const int delivered = f.browseDirectly();
        if (delivered != kEntries) state.SkipWithError("not every entry was delivered");
        entries += delivered;
    }
    state.counters["entries_per_s"] = benchmark::Counter(double(entries), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PagesFromContentManagerDirectly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
