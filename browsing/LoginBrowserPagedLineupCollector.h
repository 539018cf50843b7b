#pragma once

#include <memory>
#include <mutex>

#include "browsing/LoginBrowserLineupCollector.h"
#include "client/QVContentManagerDelegate.h"

// Collects the line-up the way the line-up browser does when it must collect every channel
// before it reports: pages of 1000 channels from page 0 on until an empty page closes it.
// Registers with the content manager (weakly) and is told only its own replies.
class LoginBrowserPagedLineupCollector : public LoginBrowserLineupCollector,
                                         public QVContentManagerDelegate,
                                         public std::enable_shared_from_this<LoginBrowserPagedLineupCollector> {
public:
    static constexpr int32_t kPageSize = 1000;

    static std::shared_ptr<LoginBrowserPagedLineupCollector> pagedLineupCollector(
        std::shared_ptr<QVContentManager> manager);
    ~LoginBrowserPagedLineupCollector() override;

    void startCollecting(
        std::shared_ptr<AccessInfo> lineup, std::shared_ptr<QVContentEntryLogin> login, Finished finished) override;
    void stopCollecting() override;

    void browseForContentContainerPageCompleated(
        const std::shared_ptr<QVContentContainerPageToCollectTask>& task) override;
    void browseForContentContainerPageFailed(
        const std::shared_ptr<QVContentContainerPageToCollectTask>& task, const platform::Error& error) override;

private:
    explicit LoginBrowserPagedLineupCollector(std::shared_ptr<QVContentManager> manager);
    void requestPageLocked(int32_t page);  // under lock_
    void finish(bool collected);

    const std::shared_ptr<QVContentManager> manager_;
    std::recursive_mutex lock_;
    std::shared_ptr<QVContentEntryLogin> login_;  // guarded by lock_
    std::optional<std::string> browseURI_;  // guarded by lock_
    std::shared_ptr<QVContentContainerPageToCollectTask> pageTask_;  // guarded by lock_; the page awaited
    Finished finished_;  // guarded by lock_; cleared once reported
};
