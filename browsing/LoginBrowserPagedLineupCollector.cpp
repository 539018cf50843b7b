/*
 * Collects a login's channel line-up by asking the content manager for one page after another, and
 * reports the outcome through a callback. startCollecting asks for page 0, a completed page that
 * holds entries asks for the next, and an empty page or a failure ends the run. pageTask_ names
 * the awaited page, so a reply for another task is ignored.
 */
#include "browsing/LoginBrowserPagedLineupCollector.h"

#include "browsing/AccessInfo.h"
#include "client/QVContentContainerPageToCollectTask.h"
#include "client/QVContentContainerTVChannelLineup.h"
#include "client/QVContentEntryContainer.h"
#include "client/QVContentManager.h"

std::shared_ptr<LoginBrowserPagedLineupCollector> LoginBrowserPagedLineupCollector::pagedLineupCollector(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<LoginBrowserPagedLineupCollector> collector(new LoginBrowserPagedLineupCollector(manager));
    // Registration waits until a shared_ptr owns the collector, since the constructor has none to
    // hand out.
    if (manager) manager->registerAsDelegate(collector);
    return collector;
}

LoginBrowserPagedLineupCollector::LoginBrowserPagedLineupCollector(std::shared_ptr<QVContentManager> manager)
    : manager_(std::move(manager))
{
}

LoginBrowserPagedLineupCollector::~LoginBrowserPagedLineupCollector()
{
    if (manager_) manager_->unregisterAsDelegate(weak_from_this());
}

void LoginBrowserPagedLineupCollector::startCollecting(
    std::shared_ptr<AccessInfo> lineup, std::shared_ptr<QVContentEntryLogin> login, Finished finished)
{
    bool nothingToCollect = false;
    {
        std::lock_guard guard(lock_);
        login_ = std::move(login);
        browseURI_ = lineup ? lineup->browseURI() : std::nullopt;
        finished_ = std::move(finished);
        pageTask_.reset();
        if (!browseURI_ || !login_ || !manager_)
            nothingToCollect = true;
        else
            requestPageLocked(0);
    }
    if (nothingToCollect) finish(false);
}

void LoginBrowserPagedLineupCollector::stopCollecting()
{
    std::lock_guard guard(lock_);
    // The request itself is not cancelled here; with pageTask_ empty, its late reply no longer
    // matches and is dropped.
    pageTask_.reset();
    finished_ = nullptr;
    login_.reset();
}

void LoginBrowserPagedLineupCollector::requestPageLocked(int32_t page)
{
    pageTask_ = QVContentContainerPageToCollectTask::qvContentContainerCollectTask<QVContentContainerTVChannelLineup>(
        browseURI_, page, kPageSize, {});
    if (!pageTask_) return;
    manager_->requestBrowseForContentContainerPage(pageTask_, login_, 0, weak_from_this());
}

void LoginBrowserPagedLineupCollector::browseForContentContainerPageCompleated(
    const std::shared_ptr<QVContentContainerPageToCollectTask>& task)
{
    {
        std::lock_guard guard(lock_);
        if (!task || task != pageTask_) return;
        auto container = task->contentContainer();
        // With 2300 channels served in full pages, pages 0, 1 and 2 bring entries and page 3 comes
        // back empty; a short page is not taken as the end.
        if (container && !container->childEntries().empty()) {
            requestPageLocked(task->pageToCollect() + 1);
            return;
        }
        pageTask_.reset();  // an empty page closes the line-up
    }
    finish(true);
}

void LoginBrowserPagedLineupCollector::browseForContentContainerPageFailed(
    const std::shared_ptr<QVContentContainerPageToCollectTask>& task, const platform::Error&)
{
    {
        std::lock_guard guard(lock_);
        if (!task || task != pageTask_) return;
        pageTask_.reset();
    }
    finish(false);
}

void LoginBrowserPagedLineupCollector::finish(bool collected)
{
    Finished finished;
    {
        std::lock_guard guard(lock_);
        // Swapping the callback out under the lock lets it run at most once per start; calling it
        // after the guard is gone lets it start another collection.
        std::swap(finished, finished_);
    }
    if (finished) finished(*this, collected);
}
