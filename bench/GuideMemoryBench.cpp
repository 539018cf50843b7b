// Scrolling a 14-day guide through the line-up-with-guide composite against the loopback back
// office: a window of 3 hours moves from the guide's first day to its last in steps of 6 hours, and
// every channel is asked for the programmes in it until they have come. Measured: the peak of the
// bytes the model holds (operator new, above what was live before the scroll) with the retention
// window moved along, against the same scroll without one, in the same run.
//
// The default line-up is small enough for a short run; `--channels=1500` gives the full guide
// (1,500 channels of 30 programmes a day: 630,000 programmes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "browsing/composites/TVChannelLineupWithEPGBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/xml/QVXMLReader.h"
#include "testing/AllocationCounter.h"
#include "testing/CountedAllocations.h"
#include "testing/FakeBackOffice.h"

namespace {

// Number of channels in the line-up. main() changes it before any benchmark runs; after that the
// fixture sizes the back office by it and scroll() uses it as its loop bound. The default gives 20
// x 14 x 30 = 8,400 programmes.
int channelCount = 20;
constexpr int kDays = 14;
constexpr int kProgrammesPerDay = 30;
constexpr double kWindow = 3 * 3600.0;
// Seconds, like kWindow. The step is twice the window, so the windows do not touch: 00:00-03:00 is
// followed by 06:00-09:00, and the three hours between are not asked for.
constexpr double kStep = 6 * 3600.0;

// Wakes the scroll whenever the composite reports anything.
class Reports : public TVChannelLineupWithEPGBrowserDelegate, public QVContentManagerDelegate {
public:
    void loginCompleated(const std::shared_ptr<QVContentEntryLogin>&) override { bump(); }
    void loginFailed(const std::shared_ptr<QVContentEntryLogin>&, const platform::Error&) override { std::abort(); }
    void tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(
        TVChannelLineupWithEPGBrowser&, std::shared_ptr<ContentContainerBrowserInfo> lineup) override
    {
        // The flag is set before bump(), so a scroll woken by this report already sees it. A null
        // line-up counts as a report but closes nothing.
        if (lineup && !lineup->mayHaveMoreEntries()) lineupClosed = true;
        bump();
    }
    void tvChannelLineupWithEPGBrowserChannelIsUpdated(
        TVChannelLineupWithEPGBrowser&, std::shared_ptr<TVChannelLineupBrowserEntryInfo>) override
    {
        bump();
    }
    void tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(TVChannelLineupWithEPGBrowser&,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo>, std::shared_ptr<ContentContainerBrowserInfo>) override
    {
        bump();
    }
    void tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(TVChannelLineupWithEPGBrowser&,
        std::shared_ptr<TVChannelLineupBrowserEntryInfo>, std::shared_ptr<ContentContainerBrowserEntryInfo>) override
    {
        bump();
    }
    void tvChannelLineupWithEPGBrowserRequestPresentError(
        TVChannelLineupWithEPGBrowser&, const platform::Error&) override
    {
        std::abort();
    }

    void bump()
    {
        {
            std::lock_guard guard(lock);
            ++reports;
        }
        changed.notify_all();
    }
    // Waits (at most a while) for a report after `seen`; answers the count now.
    uint64_t waitAfter(uint64_t seen)
    {
        std::unique_lock guard(lock);
        // The predicate compares with the caller's earlier count, so a report that came before
        // this call ends the wait at once instead of being slept through. After 50 ms the wait
        // ends anyway, and the caller looks at the composite again.
        changed.wait_for(guard, std::chrono::milliseconds(50), [&] { return reports != seen; });
        return reports;
    }
    uint64_t count()
    {
        std::lock_guard guard(lock);
        return reports;
    }

    std::mutex lock;
    std::condition_variable changed;
    uint64_t reports = 0;  // guarded by lock
    std::atomic<bool> lineupClosed { false };
};

// Reads the highest resident size of the process from the kernel's status file. In "VmHWM:   1234
// kB" the first 6 characters are skipped, and atoll passes over the blanks and stops at the unit,
// giving 1234. Without such a line the answer is 0. The mark covers the process since it started,
// so it cannot tell the two scrolls apart.
int64_t residentPeakKB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
    }
    return 0;
}

struct Fixture {
    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the string holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        // The folders are set before the manager is created and its records are cleared, so a run
        // starts from empty settings below root.
        setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("QV_KEYCHAIN_BACKEND", "memory", 1);
        qvtest::FakeBackOfficeOptions options;
        options.sizes.channels = channelCount;
        options.sizes.guideDays = kDays;
        options.sizes.programmesPerDay = kProgrammesPerDay;
        options.sizes.categories = 1;
        options.sizes.subCategories = 0;
        options.sizes.bundles = 0;
        options.sizes.assetsPerCategory = 1;
        office = qvtest::FakeBackOffice::start(options);
        // Server trust and namespace are process-wide settings taken from the running office. They
        // must be in place before the login sends its first request and parses its first reply.
        QVURLConnection::setServerTrust(office->serverTrust());
        QVXMLReader::setBackOfficeNamespaceURI(office->options().namespaceURI);
        manager = QVContentManager::qvContentManagerWithThreadPoolSize(4);
        manager->restRequestsManager()->cleanupAllDBRecords();
        reports = std::make_shared<Reports>();
        manager->registerAsDelegate(reports);
        login = QVContentEntryLogin::qvContentEntryLogin(
            office->serverURL(), std::to_string(office->port()), "subscriber", "secret");
        // The count is read before the request goes out, so a login that finishes before the loop
        // starts is still noticed. No composite exists yet and a failed login aborts, so the first
        // report here means success.
        const auto seen = reports->count();
        manager->requestLoginEntry(login, reports);
        while (reports->count() == seen)
            reports->waitAfter(seen);
        // From here on, scroll() hands the same object to each composite, which reports to it
        // directly.
        manager->unregisterAsDelegate(reports);
    }
    ~Fixture()
    {
        manager.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // One whole scroll; answers the peak of the bytes held above those live before it.
    int64_t scroll(bool retain)
    {
        // The flag is still true from an earlier scroll; left so, the paging loop below would no
        // longer wait for this composite's own line-up to close.
        reports->lineupClosed = false;
        const int64_t before = qvtest::AllocationCounter::markPeak();
        {
            auto composite = TVChannelLineupWithEPGBrowser::tvChannelLineupWithEPGBrowser(manager);
            const auto live = office->catalogue().liveRoot();
            // Turns an empty catalogue field into an absent one, so that AccessInfo gets no
            // identifier or address that is merely blank.
            const auto optional
                = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional(text); };
            composite->initializeBrowser(reports,
                AccessInfo::accessInfoWithContentID(optional(live.contentId), std::nullopt, optional(live.getURI),
                    optional(live.browseURI), std::nullopt),
                live.title);
            composite->updateLoginEntry(login);
            uint64_t seen = reports->count();
            // Both conditions are needed: the line-up must have said that it has no more entries,
            // and a browser must exist for each channel. The index asked for is one past the last
            // known channel, so with 8 browsers present it asks for index 8.
            while (!reports->lineupClosed || composite->countOfChannelBrowsers() < channelCount) {
                composite->getTVChannelForIndex(composite->countOfChannelBrowsers());  // pages the line-up on
                seen = reports->waitAfter(seen);
            }

            const double first = double(office->catalogue().sizes().guideStart);
            const double last = first + kDays * 86400.0;
            // The last window must end within the guide. 14 days are 336 hours, so the starts run
            // from hour 0 to hour 330 in 56 positions, and the last window ends at hour 333.
            for (double start = first; start + kWindow <= last; start += kStep) {
                const platform::Date from { start };
                const platform::Date to { start + kWindow };
                // The window is moved before the channels are asked, so the programmes now wanted
                // already lie inside what is to be kept.
                if (retain) composite->defineRetentionWindow(from, to);
                // The two minutes apply to each window position, not to the whole scroll.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
                std::vector<int32_t> waiting;
                for (int32_t channel = 0; channel < channelCount; ++channel)
                    waiting.push_back(channel);
                while (!waiting.empty()) {
                    std::vector<int32_t> still;
                    for (const int32_t channel : waiting) {
                        auto frame = composite->getEPGProgramsForChannelAtIndex(channel, from, to);
                        // A frame may come without dates or with only part of the window. For
                        // 06:00-09:00, a frame ending at 08:30 leaves the channel waiting; one
                        // running from 05:30 to 09:10 covers it.
                        const bool covered = frame && frame->endDate() && *frame->endDate() >= to && frame->startDate()
                            && *frame->startDate() <= from;
                        if (!covered) still.push_back(channel);
                    }
                    // Only the channels that fell short are asked again in the next round.
                    waiting.swap(still);
                    // `seen` dates from before this round of questions, so a report that arrived
                    // while the channels were being asked ends the wait straight away.
                    if (!waiting.empty()) seen = reports->waitAfter(seen);
                    if (std::chrono::steady_clock::now() > deadline) {
                        std::fprintf(stderr, "guide scroll: %zu channels never covered the window\n", waiting.size());
                        std::abort();
                    }
                }
            }
            composite->uninitializeBrowser();
        }
        return qvtest::AllocationCounter::peakBytes() - before;
    }

    std::string root;
    std::unique_ptr<qvtest::FakeBackOffice> office;
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<Reports> reports;
    std::shared_ptr<QVContentEntryLogin> login;
};

void BM_GuideScrollMemory(benchmark::State& state)
{
    Fixture f;
    double withWindow = 0;
    double without = 0;
    for (auto _ : state) {
        withWindow = double(f.scroll(true)) / (1024 * 1024);
        without = double(f.scroll(false)) / (1024 * 1024);
    }
    state.counters["channels"] = double(channelCount);
    state.counters["peak_MB_with_window"] = withWindow;
    state.counters["peak_MB_without_window"] = without;
    // Below 1 means that the retention window lowered the peak: 12 MB with it against 48 MB
    // without gives 0.25. A zero divisor gives 0.
    state.counters["ratio"] = without > 0 ? withWindow / without : 0;
    state.counters["process_VmHWM_MB"] = double(residentPeakKB()) / 1024;
}

}  // namespace

int main(int argc, char** argv)
{
    // `--channels=N` is this benchmark's own; the rest goes to the library.
    std::vector<char*> rest;
    // The own option is taken out first, because ReportUnrecognizedArguments would otherwise end
    // the run over it. "--channels=" is 11 characters long, so "--channels=1500" is read from
    // "1500". Text that is not a number reads as 0 and is raised to 1. argv[0] goes into `rest`
    // with the other arguments.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--channels=", 11) == 0)
            channelCount = std::max(1, std::atoi(argv[i] + 11));
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    benchmark::RegisterBenchmark("BM_GuideScrollMemory", BM_GuideScrollMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
