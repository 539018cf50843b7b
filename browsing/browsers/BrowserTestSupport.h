/*
 * Lets a test thread wait for what browsers report, possibly from a network worker. The recorders
 * store what a delegate call brought under their `Waiter`'s lock and then notify; a wait tests the
 * stored state first and again on each wake-up, so a report that came before the wait is found
 * too. The fixture starts the back office, points the static settings at it, and logs in before
 * the test body runs. Tests then hand the login to a browser, wait on a recorder, and check what
 * was sent through `requestsEndingWith` and `decodedQuery`.
 */
#pragma once

// Test support for the browsers: a logged-in content manager on a deterministic single-worker
// pool against the scripted back office on loopback, and delegates that record what they are told.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowser.h"
#include "browsing/browsers/QVDetailEntryInfoBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "testing/FakeBackOffice.h"
#include "testing/MainLoopPump.h"

namespace browsertest {

// Waits on a condition variable with a real-time bound; never sleeps for a timer.
class Waiter {
public:
    // Runs `done` with `lock` held, so `done` may read the guarded fields but must not take the
    // lock itself, as the mutex is not recursive. It returns at once when `done` already holds,
    // and gives false if it still does not hold after `seconds`.
    template <class F> bool waitFor(F done, double seconds = 30)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::duration<double>(seconds), [&] { return done(); });
    }
    // The state must have been changed under `lock` before this call; otherwise a waiter that has
    // just tested the old state and is about to sleep could miss the wake-up.
    void notify() { changed.notify_all(); }
    std::mutex lock;
    std::condition_variable changed;
};

// One delegate call as a value. Only the fields that go with `kind` are filled: "added" has just
// `positions`, for example, while "purchase" may have both `info` and `error`.
struct ContainerEvent {
    std::string kind;  // "info", "entry", "error", "added", "purchase"
    std::shared_ptr<ContentContainerBrowserInfo> info;
    std::shared_ptr<ContentContainerBrowserEntryInfo> entry;
    std::optional<platform::Error> error;
    std::vector<int32_t> positions;
    // Whether the call came on a thread of the network pool. It is read inside the delegate call,
    // since the test thread could not find it out later.
    bool onWorker = false;
};

// Takes both the browsing and the purchase calls, so their order can be read from one list. It
// shares ownership of the manager in order to ask which kind of thread a call came on.
class ContainerRecorder : public QVContentContainerBrowserDelegate, public QVContentContainerPurchaseDelegate {
public:
    explicit ContainerRecorder(std::shared_ptr<QVContentManager> manager)
        : manager(std::move(manager))
    {
    }
    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override
    {
        add({ "info", info, nullptr, std::nullopt, {}, manager->isCurrentThreadPartOfNetworkPool() });
        // The event is stored and the recorder's lock released by now, so the hook may call
        // `snapshot` or `count` without blocking itself.
        if (onInfo) onInfo(browser, info);
    }
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo> entry) override
    {
        add({ "entry", nullptr, entry, std::nullopt, {}, manager->isCurrentThreadPartOfNetworkPool() });
    }
    void contentContainerRequestPresentError(QVContentContainerBrowser&, const platform::Error& error) override
    {
        add({ "error", nullptr, nullptr, error, {}, manager->isCurrentThreadPartOfNetworkPool() });
    }
    void contentContainerNewEntriesAreAdded(QVContentContainerBrowser&, const std::vector<int32_t>& positions) override
    {
        add({ "added", nullptr, nullptr, std::nullopt, positions, manager->isCurrentThreadPartOfNetworkPool() });
    }
    void containerPurchaseCompleated(QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserInfo> result,
        const std::optional<platform::Error>& error) override
    {
        add({ "purchase", result, nullptr, error, {}, manager->isCurrentThreadPartOfNetworkPool() });
    }

    // The inner block frees the lock before the notification, so a woken waiter does not run
    // straight into a lock that is still held.
    void add(ContainerEvent event)
    {
        {
            std::lock_guard guard(waiter.lock);
            events.push_back(std::move(event));
        }
        waiter.notify();
    }
    // Gives a copy, so the caller can walk through it while further events are being added.
    std::vector<ContainerEvent> snapshot()
    {
        std::lock_guard guard(waiter.lock);
        return events;
    }
    // Waits for an event that satisfies the test, looking at events from `from` on.
    std::optional<ContainerEvent> waitFor(
        const std::function<bool(const ContainerEvent&)>& test, size_t from = 0, double seconds = 30)
    {
        std::optional<ContainerEvent> found;
        // `test` runs under the recorder's lock and must not call `count` or `snapshot`. The match
        // is copied out, because a reference into `events` could dangle once the vector grows.
        waiter.waitFor(
            [&] {
                // The scan starts again at `from` on each wake-up. With `from` 3, events 0 to 2
                // cannot match; if only two events exist so far, the loop does nothing and the
                // wait goes on.
                for (size_t i = from; i < events.size(); ++i) {
                    if (test(events[i])) {
                        found = events[i];
                        return true;
                    }
                }
                return false;
            },
            seconds);
        return found;
    }
    // Taken before an action and passed to `waitFor` as `from`, this leaves out the events that
    // came earlier.
    size_t count()
    {
        std::lock_guard guard(waiter.lock);
        return events.size();
    }

    std::shared_ptr<QVContentManager> manager;
    // Optional hook, run on the thread that reports the info. It is read without the lock, so set
    // it before the browser can report.
    std::function<void(QVContentContainerBrowser&, const std::shared_ptr<ContentContainerBrowserInfo>&)> onInfo;
    Waiter waiter;
    std::vector<ContainerEvent> events;  // guarded by waiter.lock
};

struct DetailEvent {
    std::string kind;  // "info", "error", "purchase"
    std::shared_ptr<DetailEntryInfo> info;
    std::optional<platform::Error> error;
};

// The same scheme as `ContainerRecorder`, but without the thread mark and without a hook.
class DetailRecorder : public QVDetailEntryInfoBrowserDelegate, public QVDetailEntryPurchaseDelegate {
public:
    void detailEntryBrowserEntryInfoIsUpdated(QVDetailEntryInfoBrowser&, std::shared_ptr<DetailEntryInfo> info) override
    {
        add({ "info", info, std::nullopt });
    }
    void detailEntryBrowserRequestPresentError(QVDetailEntryInfoBrowser&, const platform::Error& error) override
    {
        add({ "error", nullptr, error });
    }
    void detailEntryBrowserPurchaseResult(QVDetailEntryInfoBrowser&, std::shared_ptr<DetailEntryInfo> result,
        const std::optional<platform::Error>& error) override
    {
        add({ "purchase", result, error });
    }
    void add(DetailEvent event)
    {
        {
            std::lock_guard guard(waiter.lock);
            events.push_back(std::move(event));
        }
        waiter.notify();
    }
    // There is no starting mark here: the first match since the recorder was made is returned,
    // even one from an earlier step of the test, so `test` has to tell such events apart.
    std::optional<DetailEvent> waitFor(const std::function<bool(const DetailEvent&)>& test, double seconds = 30)
    {
        std::optional<DetailEvent> found;
        waiter.waitFor(
            [&] {
                for (const auto& event : events) {
                    if (test(event)) {
                        found = event;
                        return true;
                    }
                }
                return false;
            },
            seconds);
        return found;
    }
    std::vector<DetailEvent> snapshot()
    {
        std::lock_guard guard(waiter.lock);
        return events;
    }
    Waiter waiter;
    std::vector<DetailEvent> events;  // guarded by waiter.lock
};

// Turns the two login callbacks into flags. Both outcomes set `done`, so a refused login ends the
// wait at once instead of using up the time limit.
class LoginRecorder : public QVContentManagerDelegate {
public:
    void loginCompleated(const std::shared_ptr<QVContentEntryLogin>&) override
    {
        {
            std::lock_guard guard(waiter.lock);
            done = true;
        }
        waiter.notify();
    }
    void loginFailed(const std::shared_ptr<QVContentEntryLogin>&, const platform::Error&) override
    {
        {
            std::lock_guard guard(waiter.lock);
            // Set together under the lock, so a waiter that sees `done` also sees the right
            // `failed`.
            done = failed = true;
        }
        waiter.notify();
    }
    Waiter waiter;
    bool done = false;  // guarded by waiter.lock
    bool failed = false;  // guarded by waiter.lock
};

// The query values of a raw query text, decoded once.
inline std::map<std::string, std::string> decodedQuery(const std::string& query)
{
    // Undoes form encoding: "a%26b+c" becomes "a&b c".
    auto decode = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // A percent sign needs two characters after it. In "%41" the index is 0 and 2 < 3
            // holds, which gives "A"; in "%4" the test fails and the sign is copied as it stands.
            if (text[i] == '%' && i + 2 < text.size()) {
                out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else if (text[i] == '+') {
                out.push_back(' ');
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    };
    std::map<std::string, std::string> values;
    size_t start = 0;
    // For "a=1&b=2", 7 characters long, the pairs start at 0 and 4. The last search finds no '&',
    // `end` is held to 7, and `start` becomes 8, which ends the loop.
    while (start <= query.size() && !query.empty()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        // Splitting comes before decoding, so an encoded '&' or '=' stays inside its value. A pair
        // without '=' is dropped, and a repeated name keeps its last value.
        if (equals != std::string::npos) values[decode(pair.substr(0, equals))] = decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return values;
}

// An empty text of the item becomes an absent value, so an item without a get URI yields access
// info that has none, rather than one that is present but empty.
inline std::shared_ptr<AccessInfo> accessInfoOf(const qvtest::FakeItem& item)
{
    auto optional = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional(text); };
    return AccessInfo::accessInfoWithContentID(
        optional(item.contentId), std::nullopt, optional(item.getURI), optional(item.browseURI), std::nullopt);
}

// A logged-in content manager with one worker, against a fresh scripted back office.
class BrowserFixture : public testing::Test {
protected:
    // This and `poolSize` are called from `SetUp` and not from a constructor, so overrides in a
    // derived fixture take effect.
    virtual qvtest::FakeBackOfficeOptions options() { return {}; }

    void SetUp() override
    {
        // The office has to run first: its trust, namespace, URL and port are used by the steps
        // below.
        office = qvtest::FakeBackOffice::start(options());
        // Kept so that `TearDown` can set it again; the setting is static and would otherwise
        // reach into later tests of the process.
        trust = QVURLConnection::defaultServerTrust();
        QVURLConnection::setServerTrust(office->serverTrust());
        QVXMLReader::setBackOfficeNamespaceURI(office->options().namespaceURI);
        // Fixed values keep the device details in requests the same on whatever machine runs the
        // tests.
        QVNetworkTaskCreator::setDeviceValuesSource([] {
            return QVNetworkTaskCreator::DeviceBodyValues { "127.0.0.1", "0A0B04050E0E",
                "00000000000000000000000000000000", "Test tablet", "tablet", "Apple", "Linux", "iPad", "6.1" };
        });
        manager = QVContentManager::qvContentManagerWithThreadPoolSize(poolSize());
        manager->restRequestsManager()->cleanupAllDBRecords();
        login = QVContentEntryLogin::qvContentEntryLogin(
            office->serverURL(), std::to_string(office->port()), "subscriber", "secret");
        auto logger = std::make_shared<LoginRecorder>();
        manager->registerAsDelegate(logger);
        manager->requestLoginEntry(login, logger);
        // The login is finished before a test body starts, so its request comes ahead of those the
        // test causes. A test that counts requests has to include it.
        ASSERT_TRUE(logger->waiter.waitFor([&] { return logger->done; }));
        ASSERT_FALSE(logger->failed);
        manager->unregisterAsDelegate(logger);
    }

    void TearDown() override
    {
        // The test framework runs `TearDown` even after `SetUp` failed part-way, hence the null
        // tests. Stalled replies are let go before the workers are stopped, so that none is left
        // waiting for one.
        if (office) office->releaseStalled();
        // The browsers of the test still hold the manager: stop its workers here, before the
        // settings they read are put back.
        if (manager) manager->restRequestsManager()->destroy();
        manager.reset();
        QVNetworkTaskCreator::setDeviceValuesSource({});
        QVXMLReader::setBackOfficeNamespaceURI("");
        QVURLConnection::setServerTrust(trust);
    }

    virtual int poolSize() const { return 1; }

    // Waits until every request has handed on its outcome and the main loop has run what they
    // queued for it, including requests that this handling made. `turn` runs on every pass (a
    // window's layout, say).
    bool allRepliesHandled(const std::function<void()>& turn = {})
    {
        // A count of 0 is not enough by itself: the main loop may still hold queued work, and that
        // work may send new requests. So the queue is drained and the count read again, until it
        // is 0 after a drain.
        do {
            bool done = qvtest::runMainLoopUntil([&] {
                if (turn) turn();
                return manager->unfinishedRequests() == 0;
            });
            if (!done) return false;
            qvtest::drainMainLoop();
            // Runs once more on the drained state; requests that it causes are seen by the loop
            // condition.
            if (turn) turn();
        } while (manager->unfinishedRequests() != 0);
        return true;
    }

    // The requests whose path ends with the suffix, in arrival order.
    std::vector<qvtest::ReceivedRequest> requestsEndingWith(const std::string& suffix) const
    {
        std::vector<qvtest::ReceivedRequest> found;
        for (const auto& request : office->requests()) {
            // The length is compared first, because the subtraction below would wrap around for a
            // path shorter than the suffix.
            if (request.path.size() >= suffix.size()
                && request.path.compare(request.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(request);
        }
        return found;
    }

    std::unique_ptr<qvtest::FakeBackOffice> office;
    platform::ServerTrust trust;
    std::shared_ptr<QVContentManager> manager;
    // Tests pass this to a browser's `updateLoginEntry`, which lets it start fetching.
    std::shared_ptr<QVContentEntryLogin> login;
};

}  // namespace browsertest
