/*
 * Runs one channel line-up browser as a job with a single outcome. Starting stores the callback,
 * attaches this object as the browser's delegate and hands over the login. The delegate calls then
 * meet in one method that takes the callback out and runs it. The callback slot is shared by
 * callers and delegate calls, so these methods reach it only under the lock.
 */
#include "browsing/login/LoginBrowserLineupBrowserCollector.h"

#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"

std::shared_ptr<LoginBrowserLineupBrowserCollector> LoginBrowserLineupBrowserCollector::lineupBrowserCollector(
    std::shared_ptr<QVContentManager> manager)
{
    auto browser = TVChannelLineupContainerBrowser::tvChannelLineupContainerBrowser(std::move(manager));
    // A null browser is refused here, which is why the other methods use the pointer unchecked.
    if (!browser) return nullptr;
    browser->setCollectAllChannelsBeforeInformTheDelegate(true);
    return std::shared_ptr<LoginBrowserLineupBrowserCollector>(new LoginBrowserLineupBrowserCollector(browser));
}

LoginBrowserLineupBrowserCollector::LoginBrowserLineupBrowserCollector(
    std::shared_ptr<TVChannelLineupContainerBrowser> browser)
    : tvChannelsLineup_(std::move(browser))
{
}

LoginBrowserLineupBrowserCollector::~LoginBrowserLineupBrowserCollector()
{
    tvChannelsLineup_->uninitializeContentContainer();
}

void LoginBrowserLineupBrowserCollector::startCollecting(
    std::shared_ptr<AccessInfo> lineup, std::shared_ptr<QVContentEntryLogin> login, Finished finished)
{
    {
        // The callback is stored before the browser starts, so even an immediate report finds it.
        std::lock_guard guard(lock_);
        finished_ = std::move(finished);
    }
    tvChannelsLineup_->initializeContentContainer(weak_from_this(), std::move(lineup), "TVChannels Lineup");
    tvChannelsLineup_->updateLoginEntry(std::move(login));  // fetches the whole line-up
}

void LoginBrowserLineupBrowserCollector::stopCollecting()
{
    {
        std::lock_guard guard(lock_);
        finished_ = nullptr;
    }
    tvChannelsLineup_->uninitializeContentContainer();
}

void LoginBrowserLineupBrowserCollector::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (info) finish(browser, true);
}

void LoginBrowserLineupBrowserCollector::contentContainerRequestPresentError(
    QVContentContainerBrowser& browser, const platform::Error&)
{
    finish(browser, false);
}

void LoginBrowserLineupBrowserCollector::finish(QVContentContainerBrowser& browser, bool collected)
{
    if (&browser != tvChannelsLineup_.get()) return;  // callbacks of any other container are ignored
    Finished finished;
    {
        std::lock_guard guard(lock_);
        // Swapping empties the slot, so a second update or error finds nothing to call. The
        // callback runs after unlocking because it may call startCollecting or stopCollecting,
        // which take the same non-recursive mutex.
        std::swap(finished, finished_);
    }
    if (finished) finished(*this, collected);
}
