#pragma once

#include <functional>
#include <memory>

class AccessInfo;
class QVContentEntryLogin;
class QVContentManager;

// Collects the whole channel line-up for a login, and says once when it is done: `true` when the
// complete line-up arrived, `false` when a request failed. The report comes on a worker thread
// with none of the collector's own locks held; after `stopCollecting` nothing more is reported.
class LoginBrowserLineupCollector {
public:
    using Finished = std::function<void(LoginBrowserLineupCollector& collector, bool collected)>;
    using Factory = std::function<std::shared_ptr<LoginBrowserLineupCollector>(std::shared_ptr<QVContentManager>)>;

    virtual ~LoginBrowserLineupCollector() = default;
    virtual void startCollecting(
        std::shared_ptr<AccessInfo> lineup, std::shared_ptr<QVContentEntryLogin> login, Finished finished)
        = 0;
    virtual void stopCollecting() = 0;
};
