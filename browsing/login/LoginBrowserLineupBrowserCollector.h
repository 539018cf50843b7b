#pragma once

#include <memory>
#include <mutex>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/login/LoginBrowserLineupCollector.h"

class TVChannelLineupContainerBrowser;

// Collects the line-up through a channel line-up browser that must collect every channel before
// it reports (title "TVChannels Lineup"): its one info update means collected, an error means the
// line-up ended without it. The reset it reports (no info) is not an outcome.
class LoginBrowserLineupBrowserCollector : public LoginBrowserLineupCollector,
                                           public QVContentContainerBrowserDelegate,
                                           public std::enable_shared_from_this<LoginBrowserLineupBrowserCollector> {
public:
    static std::shared_ptr<LoginBrowserLineupBrowserCollector> lineupBrowserCollector(
        std::shared_ptr<QVContentManager> manager);
    ~LoginBrowserLineupBrowserCollector() override;

    void startCollecting(
        std::shared_ptr<AccessInfo> lineup, std::shared_ptr<QVContentEntryLogin> login, Finished finished) override;
    void stopCollecting() override;

    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo>) override
    {
    }
    void contentContainerRequestPresentError(QVContentContainerBrowser& browser, const platform::Error& error) override;

    std::shared_ptr<TVChannelLineupContainerBrowser> tvChannelsLineup() const { return tvChannelsLineup_; }

private:
    explicit LoginBrowserLineupBrowserCollector(std::shared_ptr<TVChannelLineupContainerBrowser> browser);
    void finish(QVContentContainerBrowser& browser, bool collected);

    const std::shared_ptr<TVChannelLineupContainerBrowser> tvChannelsLineup_;
    std::mutex lock_;
    Finished finished_;  // guarded by lock_; cleared once reported or stopped
};
