/*
 * Fetches a container with a GET, then collects its children page by page as entries near the end
 * are asked for, and tells a weakly held delegate about each change. Replies come back on the
 * manager's workers and are matched by object identity with the container or task now held, so a
 * reset makes late ones harmless. Children may be dropped while their slots stay, and a second,
 * separate request path fetches such pages again. State is guarded by lock_, taken before a
 * container's entry lock and that before a child's; delegate calls are made by callDelegate after
 * its own hold on the lock ends.
 */
#include "browsing/browsers/QVContentContainerBrowser.h"

#include <algorithm>

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserObjectsCreator.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "client/model/QVContentEntryContainer.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/model/QVContentEntryRawDataCollectTask.h"
#include "client/requests/QVContentManager.h"
#include "graphics/Image.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"

std::shared_ptr<QVContentContainerBrowser> QVContentContainerBrowser::qvContentContainerBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    // The base passes browser type 0 and a page size of 20; the page size decides both the request
    // and how early the next page is wanted.
    std::shared_ptr<QVContentContainerBrowser> browser(new QVContentContainerBrowser(std::move(manager), 0, 20));
    registerWithManager(browser);
    return browser;
}

QVContentContainerBrowser::QVContentContainerBrowser(
    std::shared_ptr<QVContentManager> manager, int32_t browserType, int32_t pageSize)
    : manager_(std::move(manager))
    , browserType_(browserType)
    , sizeOfBrowsePage_(pageSize)
{
}

// Kept apart from the constructor because a weak reference to the browser exists only once a
// shared_ptr owns it.
void QVContentContainerBrowser::registerWithManager(const std::shared_ptr<QVContentContainerBrowser>& browser)
{
    if (browser->manager_) browser->manager_->registerAsDelegate(std::weak_ptr<QVContentManagerDelegate>(browser));
}

QVContentContainerBrowser::~QVContentContainerBrowser()
{
    // The weak reference has expired by now; the manager skips expired requesters and drops them.
    if (manager_) manager_->unregisterAsDelegate(weak_from_this());
}

// MARK: owner interface

void QVContentContainerBrowser::initializeContentContainer(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    // Nothing is requested here. The first GET waits for a login, since requestGetContentContainer
    // gives up without one.
    std::lock_guard guard(lock_);
    delegate_ = std::move(delegate);
    accessInfo_ = std::move(accessInfo);
    title_ = std::move(title);
}

void QVContentContainerBrowser::uninitializeContentContainer()
{
    std::lock_guard guard(lock_);
    // With the access info gone no new GET can start; the container already held and the login
    // stay as they are.
    if (manager_) manager_->unregisterAsDelegate(weak_from_this());
    delegate_.reset();
    accessInfo_.reset();
    title_.reset();
}

void QVContentContainerBrowser::collectRestrictedContent(int32_t mustCollect, bool refreshNow)
{
    {
        // The new value reaches the server with the next page request that is built; children
        // already held are not touched unless refreshNow asks for it.
        std::lock_guard guard(lock_);
        mustCollectRestrictedContent_ = mustCollect;
    }
    if (refreshNow) refresh();
}

void QVContentContainerBrowser::didReceiveMemoryWarning()
{
    std::lock_guard guard(lock_);
    if (!contentContainer_) return;
    std::lock_guard containerGuard(contentContainer_->entryLock());
    const int32_t count = contentContainer_->childEntriesCount();
    // Only raw data such as poster bytes goes; the children and their positions stay. The next
    // snapshot of a child finds no poster data and requests it again.
    for (int32_t i = 0; i < count; ++i) {
        if (auto child = contentContainer_->childEntryAtIndex(i)) child->removeAllRawData();
    }
}

void QVContentContainerBrowser::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login)
{
    {
        std::lock_guard guard(lock_);
        loginEntry_ = std::move(login);
    }
    // The login is stored first, because the reset calls the delegate, which may ask for the info
    // at once and so start the GET from inside this call.
    resetContentContainer();
    bool start = false;
    {
        // Without a browse URI nothing is fetched yet; the GET then waits until someone calls
        // getContentContainerInfo. The access info is read again here since the lock was free in
        // between.
        std::lock_guard guard(lock_);
        start = accessInfo_ && accessInfo_->browseURI().has_value();
    }
    // Started after the lock is released: a container without get URI completes at once and tells
    // the delegate from here.
    if (start) threadSmartRequestForGetContentContainer();
}

void QVContentContainerBrowser::refresh()
{
    {
        std::lock_guard guard(lock_);
        // Without a login there is nothing to fetch with, so the content held is kept and the
        // delegate hears nothing.
        if (!loginEntry_) return;
    }
    resetContentContainer();
    // Called for its side effect: the reset cleared the completed flag, so this sends the GET. The
    // snapshot returned is not needed.
    getContentContainerInfo();
}

void QVContentContainerBrowser::changeBrowsedObjectWithNewAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    {
        // The new target is in place before the reset is told, so a delegate that answers the
        // reset by asking for the info fetches the new object, not the old one.
        std::lock_guard guard(lock_);
        accessInfo_ = std::move(accessInfo);
        title_ = std::move(title);
    }
    resetContentContainer();
    bool start = false;
    {
        std::lock_guard guard(lock_);
        start = accessInfo_ && accessInfo_->browseURI().has_value();
    }
    if (start) threadSmartRequestForGetContentContainer();
}

// Also true while a GET is running; threadSmartRequestForGetContentContainer is what stops a
// second one. The caller holds lock_.
bool QVContentContainerBrowser::startGetWhenNeededLocked()
{
    return accessInfo_ && (!getRequestCompleated_ || !contentContainer_);
}

std::shared_ptr<ContentContainerBrowserInfo> QVContentContainerBrowser::getContentContainerInfo()
{
    bool start = false;
    {
        std::lock_guard guard(lock_);
        start = startGetWhenNeededLocked();
    }
    if (start) threadSmartRequestForGetContentContainer();
    // Null when there is no container, for example after a reset with no login. The GET's result
    // comes later through the delegate.
    return generateContentContainerInfo();
}

std::shared_ptr<ContentContainerBrowserEntryInfo> QVContentContainerBrowser::getContentContainerEntryAtIndex(
    int32_t index)
{
    return generateContentContainerEntryInfo(index, true, false);
}

std::shared_ptr<ContentContainerBrowserEntryInfo> QVContentContainerBrowser::getContentContainerEntryAtIndex(
    int32_t index, bool askForMore)
{
    return generateContentContainerEntryInfo(index, askForMore, false);
}

std::shared_ptr<ContentContainerBrowserEntryInfo> QVContentContainerBrowser::getContentContainerEntryAtIndex(
    int32_t index, bool askForMore, bool skipPosters)
{
    return generateContentContainerEntryInfo(index, askForMore, skipPosters);
}

int32_t QVContentContainerBrowser::getContentContainerEntryIndexForEntryWithAccessInfo(
    const std::shared_ptr<AccessInfo>& accessInfo)
{
    if (!accessInfo) return -1;
    std::lock_guard guard(lock_);
    if (!contentContainer_) return -1;
    std::lock_guard containerGuard(contentContainer_->entryLock());
    const auto getURI = accessInfo->getURI();
    const auto browseURI = accessInfo->browseURI();
    const int32_t count = contentContainer_->childEntriesCount();
    for (int32_t i = 0; i < count; ++i) {
        auto child = contentContainer_->childEntryAtIndex(i);
        // Dropped children leave null slots, so an entry whose child was let go is not found and
        // gives -1.
        if (!child) continue;
        const auto childGet = child->getURI();
        bool match = childGet && getURI && *childGet == *getURI;
        const auto childBrowse = child->browseURI();
        // When both sides have a browse URI it overrules the get URI: equal get URIs with
        // different browse URIs do not match. The get URI decides when either browse URI is
        // absent.
        if (childBrowse && browseURI) match = *childBrowse == *browseURI;
        if (match) return i;
    }
    return -1;
}

void QVContentContainerBrowser::defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog)
{
    std::lock_guard guard(lock_);
    // Takes effect with the next snapshot; without a catalogue no posters are looked up or
    // requested.
    browserObjectsCatalog_ = std::move(catalog);
}

const BrowserViewModelClass* QVContentContainerBrowser::getClassOfEntryAtIndex(int32_t index)
{
    std::lock_guard guard(lock_);
    if (!contentContainer_) return nullptr;
    std::lock_guard containerGuard(contentContainer_->entryLock());
    // An index outside the children and a dropped slot both give null here, so the caller cannot
    // tell them apart from the result.
    auto child = contentContainer_->childEntryAtIndex(index);
    if (!child) return nullptr;
    std::lock_guard childGuard(child->entryLock());
    return BrowserObjectsCreator::browserEntryInfoClassFromQVContentEntry(child);
}

// MARK: fields

QVContentContainerBrowser::Delegate QVContentContainerBrowser::delegate() const
{
    std::lock_guard guard(lock_);
    return delegate_;
}

std::shared_ptr<QVContentEntryLogin> QVContentContainerBrowser::loginEntry() const
{
    std::lock_guard guard(lock_);
    return loginEntry_;
}

std::shared_ptr<AccessInfo> QVContentContainerBrowser::contentContainerAccessInfo() const
{
    std::lock_guard guard(lock_);
    return accessInfo_;
}

std::optional<std::string> QVContentContainerBrowser::contentContainerTitle() const
{
    std::lock_guard guard(lock_);
    return title_;
}

int32_t QVContentContainerBrowser::browserType() const
{
    return browserType_;
}

std::shared_ptr<QVContentEntryContainer> QVContentContainerBrowser::contentContainer() const
{
    std::lock_guard guard(lock_);
    return contentContainer_;
}

int32_t QVContentContainerBrowser::mustCollectRestrictedContent() const
{
    std::lock_guard guard(lock_);
    return mustCollectRestrictedContent_;
}

bool QVContentContainerBrowser::getRequestCompleated() const
{
    std::lock_guard guard(lock_);
    return getRequestCompleated_;
}

bool QVContentContainerBrowser::getRequestIsRunning() const
{
    std::lock_guard guard(lock_);
    return getRequestIsRunning_;
}

// -1 as long as the end has not been found; afterwards the number of positions, dropped ones
// included.
int32_t QVContentContainerBrowser::maxCountOfEntriesInThisContainer() const
{
    std::lock_guard guard(lock_);
    return maxCountOfEntriesInThisContainer_;
}

// Counts requests sent, not replies: with page 0 merged and page 1 in flight this is 2 while
// lastReceivedPage is 0. When nothing is in flight it is lastReceivedPage + 1.
int32_t QVContentContainerBrowser::nextPageToRequest() const
{
    std::lock_guard guard(lock_);
    return nextPageToRequest_;
}

int32_t QVContentContainerBrowser::lastReceivedPage() const
{
    std::lock_guard guard(lock_);
    return lastReceivedPage_;
}

std::shared_ptr<QVContentContainerPageToCollectTask> QVContentContainerBrowser::currentBrowsePageTask() const
{
    std::lock_guard guard(lock_);
    return currentBrowsePageTask_;
}

int32_t QVContentContainerBrowser::childCountLocked() const
{
    return contentContainer_ ? contentContainer_->childEntriesCount() : 0;
}

void QVContentContainerBrowser::setContentContainerLocked(std::shared_ptr<QVContentEntryContainer> container)
{
    contentContainer_ = std::move(container);
}

std::shared_ptr<QVContentEntryContainer> QVContentContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo&)
{
    return nullptr;  // the base has no container class of its own
}

// MARK: requests

void QVContentContainerBrowser::threadSmart(std::function<void(QVContentContainerBrowser&)> request)
{
    // Outside the pool the request runs before this returns. On a worker it runs later, so each
    // request has to check the browser's state for itself instead of relying on what its caller
    // saw.
    if (!manager_ || !manager_->isCurrentThreadPartOfNetworkPool()) {
        request(*this);
        return;
    }
    // On a worker: queued after the reply being handled, in the pool's own mode only.
    std::weak_ptr<QVContentContainerBrowser> weak = weak_from_this();
    platform::RunLoop::current().perform(
        [weak, request = std::move(request)] {
            // The queue does not keep the browser alive; a request whose browser has gone
            // meanwhile is dropped.
            if (auto browser = weak.lock()) request(*browser);
        },
        0, { QVContentManager::getNetworkPoolRunLoopMode() });
}

void QVContentContainerBrowser::threadSmartRequestForGetContentContainer()
{
    {
        std::lock_guard guard(lock_);
        if (getRequestCompleated_ || getRequestIsRunning_) return;
        // Set in the same locked step as the check, so of several threads arriving together one
        // goes on to send the GET.
        getRequestIsRunning_ = true;
    }
    threadSmart([](QVContentContainerBrowser& browser) { browser.requestGetContentContainer(); });
}

void QVContentContainerBrowser::requestGetContentContainer()
{
    if (!isBrowserActive()) return;
    const int64_t flags = cacheFlagsForGetRequest();
    std::shared_ptr<QVContentEntryContainer> container;
    std::shared_ptr<QVContentEntryLogin> login;
    bool hasGetURI = false;
    std::optional<std::string> title;
    {
        std::lock_guard guard(lock_);
        if (!loginEntry_ || !accessInfo_) return;
        // A new container object for every GET. Its identity ties the reply to this request, so it
        // must not be reused for the next one.
        container = generateNewContentContainerWithAccessInfo(*accessInfo_);
        if (!container) return;
        // Stored before the request goes out, because the reply is accepted only if it carries the
        // container held here.
        contentContainer_ = container;
        login = loginEntry_;
        hasGetURI = accessInfo_->getURI().has_value();
        title = title_;
    }
    // With no get URI the container is completed on the spot from the owner's title, and paging
    // follows as after a real reply. lock_ is free by now, which matters since this path reaches
    // the delegate.
    if (!hasGetURI) {
        container->setIsValid(true);
        container->entryDescription()->setTitle(title);
        getForContentContainerCompleated(container);
        return;
    }
    manager_->requestGetForContentContainer(container, login, flags, weak_from_this());
}

void QVContentContainerBrowser::getForContentContainerCompleated(
    const std::shared_ptr<QVContentEntryContainer>& container)
{
    {
        std::lock_guard guard(lock_);
        // A reply for a container replaced by a reset or a re-targeting stops here and changes no
        // flags.
        if (!container || container != contentContainer_) return;
        // From here on the title is the one the container reports, in place of the one the owner
        // passed in.
        title_ = container->title();
        getRequestIsRunning_ = false;
        getRequestCompleated_ = true;
    }
    if (allowNotificationToDelegatesForPageCompleated()) informDelegateForNewContentContainerInfo();
    // Page 0 is asked for after the delegate has seen the still unpaged container. On a worker the
    // request waits until this reply has been handled.
    threadSmart([](QVContentContainerBrowser& browser) { browser.requestBrowseContentContainerForNextPage(); });
}

void QVContentContainerBrowser::getForContentContainerFailed(
    const std::shared_ptr<QVContentEntryContainer>& container, const platform::Error& error)
{
    {
        std::lock_guard guard(lock_);
        if (!container || container != contentContainer_) return;
        // With both flags false the next getContentContainerInfo sends the GET again; nothing
        // repeats it by itself.
        getRequestIsRunning_ = false;
        getRequestCompleated_ = false;
    }
    auto userInfo = error.userInfo;
    // A string under this key marks a failed GET. Failed pages and failed posters put their task
    // object there, so a delegate can tell the cases apart by the value's type.
    userInfo[kFailedContentContainerBrowserTaskKey] = std::string(kFailedContentContainerBrowserTaskGet);
    informDelegateForError(platform::Error(error.domain, error.code, std::move(userInfo)));
}

platform::Value::Dictionary QVContentContainerBrowser::browseParametersLocked()
{
    // The subclass's parameters come first so that the setting can overwrite a restricted entry
    // among them: 1 writes "false", 0 writes "true", and any other value, such as 2, leaves the
    // entry as it was.
    platform::Value::Dictionary parameters = additionalBrowseParameters().value_or(platform::Value::Dictionary {});
    if (mustCollectRestrictedContent_ == 1)
        parameters["restricted"] = std::string("false");
    else if (mustCollectRestrictedContent_ == 0)
        parameters["restricted"] = std::string("true");
    return parameters;
}

void QVContentContainerBrowser::requestBrowseContentContainerForNextPage()
{
    std::lock_guard guard(lock_);
    // A page in flight blocks a second one here as well as in requestMoreEntries, since queued
    // requests can reach this point after the state has changed.
    // allowBrowseRequestIfGetRequestFaild_ lets pages go out without a completed GET.
    if (!loginEntry_ || !(getRequestCompleated_ || allowBrowseRequestIfGetRequestFaild_.get()) || !contentContainer_
        || !isBrowserActive() || currentBrowsePageTask_)
        return;
    currentBrowsePageTask_ = QVContentContainerPageToCollectTask::qvContentContainerCollectTask(containerClass(),
        contentContainer_->browseURI(), nextPageToRequest_, sizeOfBrowsePage_.get(), browseParametersLocked());
    // The counter has not moved yet, so the same page is still next.
    if (!currentBrowsePageTask_) {
        platform::log("Abort next page request - self.currentBrowsePageTask is nil");
        return;
    }
    // Advanced when the page is sent, not when it arrives; the gap to lastReceivedPage_ is what
    // requestMoreEntries reads as a page in flight. The reply handler needs lock_, held until the
    // request is handed over, so it finds task and counter in step.
    ++nextPageToRequest_;
    manager_->requestBrowseForContentContainerPage(
        currentBrowsePageTask_, loginEntry_, cacheFlagsForBrowseRequest(), weak_from_this());
}

void QVContentContainerBrowser::browseForContentContainerPageCompleated(
    const std::shared_ptr<QVContentContainerPageToCollectTask>& task)
{
    bool merged = false;
    std::vector<int32_t> added;
    bool refill = false;
    {
        std::lock_guard guard(lock_);
        // Two kinds of page share this callback. A page fetched again fills old slots and must not
        // touch the paging counters, so it is sorted out first, by task pointer.
        if (task && task == refillPageTask_ && contentContainer_) {
            refill = true;
            added = refillPageLocked(*task);
        }
    }
    if (refill) {
        // A refill that put nothing back changes nothing for the delegate, so it stays silent.
        if (!added.empty() && allowNotificationToDelegatesForPageCompleated()) {
            callDelegate([this, &added](QVContentContainerBrowserDelegate& delegate) {
                delegate.contentContainerNewEntriesAreAdded(*this, added);
            });
            informDelegateForNewContentContainerInfo();
        }
        // The refill slot is free again, so the next queued page can go out, whether or not this
        // one filled anything.
        threadSmart([](QVContentContainerBrowser& browser) { browser.requestNextDroppedPage(); });
        return;
    }
    {
        std::lock_guard guard(lock_);
        // Only the reply of this browser's own page in flight; a reset forgets it.
        if (!task || task != currentBrowsePageTask_ || !contentContainer_) return;
        std::lock_guard containerGuard(contentContainer_->entryLock());
        currentBrowsePageTask_.reset();
        auto page = task->contentContainer();
        // The task is ours, so its container is the one it was made for; the URIs compare equal
        // also when both are absent, else `nextPageToRequest` would stay ahead for good.
        if (page && page->browseURI() == contentContainer_->browseURI()) {
            merged = true;
            lastReceivedPage_ = task->pageToCollect();
            const auto children = page->childEntries();
            const int32_t first = contentContainer_->childEntriesCount();
            for (const auto& child : children) {
                // Refused children take no position: a page of 20 with 3 refused adds 17.
                // Positions therefore do not follow from page number times page size, which is why
                // each page's range is recorded.
                if (!child || !mustAddChildEntry(child)) continue;
                const int32_t position = contentContainer_->childEntriesCount();
                // The position equals the count before appending, so the index stored in the child
                // is the slot it lands in.
                child->setEntryIndex(position);
                contentContainer_->appendChildEntry(child);
            }
            const int32_t pageNumber = task->pageToCollect();
            if (pageNumber >= 0) {
                if (mergedPages_.size() <= size_t(pageNumber)) mergedPages_.resize(size_t(pageNumber) + 1);
                // The range has to be recorded before trimPageLocked, which works from it. A page
                // of 20 merged after 20 children is stored as first 20, count 20, dropped 0.
                mergedPages_[size_t(pageNumber)] = { first, contentContainer_->childEntriesCount() - first, 0 };
                childPageIsMerged(pageNumber, first, contentContainer_->childEntriesCount() - first);
                trimPageLocked(pageNumber);
            }
            // Collected after trimming, so the delegate is told only of positions that still hold
            // a child.
            for (int32_t position = first; position < contentContainer_->childEntriesCount(); ++position) {
                if (contentContainer_->childEntryAtIndex(position)) added.push_back(position);
            }
            // Judged by what the server sent, not by what was kept: a page whose children were all
            // refused does not end the paging, but an empty reply does.
            if (children.empty()) {
                maxCountOfEntriesInThisContainer_ = contentContainer_->childEntriesCount();
                entireContainerIsCollected();
            }
        } else {
            lastReceivedPage_ = task->pageToCollect();  // keeps the one-page rule from wedging
        }
    }
    // Told after the inner lock scope ends, with the new positions ahead of the container info.
    if (merged && allowNotificationToDelegatesForPageCompleated()) {
        if (!added.empty())
            callDelegate([this, &added](QVContentContainerBrowserDelegate& delegate) {
                delegate.contentContainerNewEntriesAreAdded(*this, added);
            });
        informDelegateForNewContentContainerInfo();
    }
    // Goes on by itself until a page's worth is held: with 2 children of a wanted 20 the next page
    // is requested, with 20 it stops.
    requestMoreEntries(0);
}

void QVContentContainerBrowser::browseForContentContainerPageFailed(
    const std::shared_ptr<QVContentContainerPageToCollectTask>& task, const platform::Error& error)
{
    bool refill = false;
    {
        std::lock_guard guard(lock_);
        if (task && task == refillPageTask_) {
            // Frees the slot for the next queued page. The paging counters stay as they were,
            // since this page had been merged before.
            refillPageTask_.reset();
            refill = true;
        }
    }
    if (refill) {
        // The slots stay empty; asking for them again tries again.
        auto userInfo = error.userInfo;
        userInfo[kFailedContentContainerBrowserTaskKey] = platform::ObjectRef(task);
        informDelegateForError(platform::Error(error.domain, error.code, std::move(userInfo)));
        threadSmart([](QVContentContainerBrowser& browser) { browser.requestNextDroppedPage(); });
        return;
    }
    {
        std::lock_guard guard(lock_);
        if (!task || task != currentBrowsePageTask_) return;
        currentBrowsePageTask_.reset();
        // Undoes the step made on sending: a failed page 1 takes the counter from 2 back to 1, so
        // the next request asks for page 1 again.
        --nextPageToRequest_;
        if (mustRetryToCollectPages_.get()) {
            // Nothing is sent from here; the page is tried again when an entry is next asked for
            // near the end.
            lastBrowseRequestFailed_ = true;
        } else {
            // Without retry the container counts as complete with what it has, dropped slots
            // included, and requestMoreEntries stops at once from then on.
            maxCountOfEntriesInThisContainer_ = childCountLocked();
            entireContainerIsCollected();
        }
    }
    auto userInfo = error.userInfo;
    userInfo[kFailedContentContainerBrowserTaskKey] = platform::ObjectRef(task);
    informDelegateForError(platform::Error(error.domain, error.code, std::move(userInfo)));
}

void QVContentContainerBrowser::requestMoreEntries(int32_t index)
{
    bool request = false;
    {
        std::lock_guard guard(lock_);
        if (!contentContainer_ || !(maxCountOfEntriesInThisContainer_ == -1 || lastBrowseRequestFailed_)) return;
        // Asks one page ahead. With 20 children and a page size of 20, index 19 gives 20 < 39 and
        // wants more, while index 0 gives 20 < 20 and does not.
        const bool wanted = mustRequestMoreEntries() || childCountLocked() < index + sizeOfBrowsePage_.get();
        if (!wanted) return;
        lastBrowseRequestFailed_ = false;
        // False while a page is in flight. Such an ask is not remembered; a later one has to
        // repeat it.
        request = nextPageToRequest_ == lastReceivedPage_ + 1;
    }
    if (request)
        threadSmart([](QVContentContainerBrowser& browser) { browser.requestBrowseContentContainerForNextPage(); });
}

void QVContentContainerBrowser::resetContentContainer()
{
    {
        std::lock_guard guard(lock_);
        // Container, counters and tasks go in one locked step, so no thread sees a new container
        // with old page numbers. Next 0 and last -1 again satisfy next == last + 1. The login,
        // access info, title and catalogue stay.
        contentContainer_.reset();
        maxCountOfEntriesInThisContainer_ = -1;
        nextPageToRequest_ = 0;
        lastReceivedPage_ = -1;
        lastBrowseRequestFailed_ = false;
        // Dropping the task does not cancel the request; its late reply just matches nothing any
        // more.
        currentBrowsePageTask_.reset();
        getRequestCompleated_ = false;
        getRequestIsRunning_ = false;
        forgetPagesLocked();
        contentContainerDidReset();
    }
    // With no container left the delegate receives a null info, its sign to clear what it shows.
    informDelegateForNewContentContainerInfo();
}

void QVContentContainerBrowser::resetContentContainerChildEntries(bool requestFirstPage)
{
    bool request = false;
    {
        std::lock_guard guard(lock_);
        maxCountOfEntriesInThisContainer_ = -1;
        nextPageToRequest_ = 0;
        lastReceivedPage_ = -1;
        lastBrowseRequestFailed_ = false;
        currentBrowsePageTask_.reset();
        forgetPagesLocked();
        // Unlike a full reset this keeps the container and the result of its GET, clears its
        // children and does not call the delegate. A first page is requested only if there is a
        // container to fill.
        if (contentContainer_) {
            std::lock_guard containerGuard(contentContainer_->entryLock());
            contentContainer_->setChildEntries({});
            request = requestFirstPage;
        }
    }
    if (request)
        threadSmart([](QVContentContainerBrowser& browser) { browser.requestBrowseContentContainerForNextPage(); });
}

// MARK: letting children go

void QVContentContainerBrowser::dropChildEntriesOutsideRetention()
{
    std::lock_guard guard(lock_);
    if (!contentContainer_) return;
    std::lock_guard containerGuard(contentContainer_->entryLock());
    // Runs over all merged pages again because what must be retained may have changed since they
    // came in; pages already dropped whole cost one comparison.
    for (size_t page = 0; page < mergedPages_.size(); ++page)
        trimPageLocked(int32_t(page));
}

void QVContentContainerBrowser::trimPageLocked(int32_t page)
{
    auto& merged = mergedPages_[size_t(page)];
    // Also true for a page that added nothing, as 0 equals 0. The caller holds lock_ and the
    // container's entry lock.
    if (merged.dropped == merged.count) return;
    for (int32_t position = merged.first; position < merged.first + merged.count; ++position) {
        auto child = contentContainer_->childEntryAtIndex(position);
        if (!child || mustRetainChildEntry(child)) continue;
        // The slot is emptied, not removed, so the positions of all later children and the
        // recorded ranges stay valid. Null slots are skipped above, which keeps dropped from
        // counting a child twice.
        contentContainer_->replaceChildEntryAtIndex(position, nullptr);
        ++merged.dropped;
    }
}

int32_t QVContentContainerBrowser::countOfHeldChildEntries() const
{
    std::lock_guard guard(lock_);
    if (!contentContainer_) return 0;
    // Starts from all slots and takes off the emptied ones: 45 positions with 20 dropped give 25.
    int32_t held = contentContainer_->childEntriesCount();
    for (const auto& page : mergedPages_)
        held -= page.dropped;
    return held;
}

int32_t QVContentContainerBrowser::droppedCountOfPageLocked(int32_t page) const
{
    // An unknown page counts as having nothing dropped, which callers take as nothing to fetch.
    if (page < 0 || size_t(page) >= mergedPages_.size()) return 0;
    return mergedPages_[size_t(page)].dropped;
}

std::optional<int32_t> QVContentContainerBrowser::pageOfIndexLocked(int32_t index) const
{
    // The pages lie in order of their positions; a page that added nothing covers none.
    size_t low = 0;
    size_t high = mergedPages_.size();
    // Binary search over the ranges. With pages at 0-19, 20-39 and 40-44, index 44 first meets
    // page 1, moves right and ends at page 2; index 45 moves past the last page and gives no
    // result.
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const auto& page = mergedPages_[middle];
        if (index < page.first)
            high = middle;
        else if (index >= page.first + page.count)
            low = middle + 1;
        else
            return int32_t(middle);
    }
    return std::nullopt;
}

void QVContentContainerBrowser::forgetPagesLocked()
{
    mergedPages_.clear();
    pagesToFetchAgain_.clear();
    refillWanted_.clear();
    // A refill in flight for the old pages must be forgotten with them, or its children would land
    // in positions of the new ones.
    refillPageTask_.reset();
    childPagesDidReset();
}

void QVContentContainerBrowser::requestDroppedPage(int32_t page, WantedChild wanted)
{
    {
        std::lock_guard guard(lock_);
        // Another refill may have filled the page since the caller saw the empty slot.
        if (droppedCountOfPageLocked(page) == 0) return;
        if (refillPageTask_ && refillPageTask_->pageToCollect() == page) {
            refillWanted_.push_back(std::move(wanted));  // the reply in flight serves it too
            return;
        }
        // A page is queued once; further callers add their wish to it, so one reply can serve them
        // all.
        for (auto& queued : pagesToFetchAgain_) {
            if (queued.page != page) continue;
            queued.wanted.push_back(std::move(wanted));
            return;
        }
        pagesToFetchAgain_.push_back({ page, { std::move(wanted) } });
        if (refillPageTask_) return;  // taken up when the page in flight is back
    }
    threadSmart([](QVContentContainerBrowser& browser) { browser.requestNextDroppedPage(); });
}

void QVContentContainerBrowser::requestNextDroppedPage()
{
    std::lock_guard guard(lock_);
    // One refill at a time, but independent of the next page: a page in currentBrowsePageTask_
    // does not hold this up, nor the other way round.
    if (refillPageTask_ || !loginEntry_ || !contentContainer_ || !isBrowserActive()) return;
    while (!pagesToFetchAgain_.empty()) {
        const int32_t page = pagesToFetchAgain_.front().page;
        // The wishes move along with the page, to be read by refillPageLocked when the reply is
        // in.
        refillWanted_ = std::move(pagesToFetchAgain_.front().wanted);
        pagesToFetchAgain_.erase(pagesToFetchAgain_.begin());
        if (droppedCountOfPageLocked(page) == 0) continue;
        // The page size must be the one used for the first fetch, since the reply's children are
        // matched to their old slots by counting.
        refillPageTask_ = QVContentContainerPageToCollectTask::qvContentContainerCollectTask(
            containerClass(), contentContainer_->browseURI(), page, sizeOfBrowsePage_.get(), browseParametersLocked());
        if (!refillPageTask_) return;
        manager_->requestBrowseForContentContainerPage(
            refillPageTask_, loginEntry_, cacheFlagsForBrowseRequest(), weak_from_this());
        return;
    }
}

std::vector<int32_t> QVContentContainerBrowser::refillPageLocked(const QVContentContainerPageToCollectTask& task)
{
    std::vector<int32_t> refilled;
    // Cleared before the early return below, so that an unusable reply does not block later
    // refills.
    refillPageTask_.reset();
    const auto wanted = std::move(refillWanted_);
    refillWanted_.clear();
    const int32_t pageNumber = task.pageToCollect();
    auto page = task.contentContainer();
    if (!page || page->browseURI() != contentContainer_->browseURI() || pageNumber < 0
        || size_t(pageNumber) >= mergedPages_.size())
        return refilled;
    std::lock_guard containerGuard(contentContainer_->entryLock());
    auto& merged = mergedPages_[size_t(pageNumber)];
    int32_t offset = 0;
    for (const auto& child : page->childEntries()) {
        if (offset >= merged.count) break;
        // Refused children are skipped without using up an offset, as when the page was first
        // merged. In a page starting at 20, the third accepted child therefore goes back to
        // position 22.
        if (!child || !mustAddChildEntry(child)) continue;
        const int32_t position = merged.first + offset++;
        // A slot that is still filled keeps its object, so posters and snapshots tied to that
        // child stay valid.
        if (contentContainer_->childEntryAtIndex(position)) continue;
        const bool asked
            = std::any_of(wanted.begin(), wanted.end(), [&](const WantedChild& want) { return want(child, position); });
        // A child nobody wished for comes back only if the retention rule would keep it; otherwise
        // its slot stays empty although the data is at hand.
        if (!asked && !mustRetainChildEntry(child)) continue;
        child->setEntryIndex(position);
        contentContainer_->replaceChildEntryAtIndex(position, child);
        --merged.dropped;
        refilled.push_back(position);
    }
    return refilled;
}

// MARK: snapshots and posters

std::shared_ptr<ContentContainerBrowserInfo> QVContentContainerBrowser::generateContentContainerInfo()
{
    std::lock_guard guard(lock_);
    if (!contentContainer_) return nullptr;
    auto info = BrowserObjectsCreator::browserContainerFromQVContentEntryContainer(contentContainer_);
    if (!info) return nullptr;
    if (auto* poster = dynamic_cast<ContentPosterProtocol*>(info.get());
        poster && !poster->posterImage() && browserObjectsCatalog_) {
        // No index is passed, which marks the poster request as one for the container itself.
        if (auto descriptor = browserObjectsCatalog_->descriptorForClass(info->viewModelClass()))
            applyPoster(contentContainer_, *poster, descriptor, std::nullopt);
    }
    info->setMayHaveMoreEntries(maxCountOfEntriesInThisContainer_ == -1);
    return info;
}

std::shared_ptr<ContentContainerBrowserEntryInfo> QVContentContainerBrowser::generateContentContainerEntryInfo(
    int32_t index, bool askForMore, bool skipPosters)
{
    std::shared_ptr<ContentContainerBrowserEntryInfo> info;
    std::optional<int32_t> droppedPage;
    // Held to the end, across requestDroppedPage and requestMoreEntries, which take lock_ again;
    // this works only while lock_ can be locked repeatedly by one thread.
    std::lock_guard guard(lock_);
    if (!contentContainer_) return nullptr;
    {
        std::lock_guard containerGuard(contentContainer_->entryLock());
        if (auto child = contentContainer_->childEntryAtIndex(index)) {  // 0 <= index < count
            std::lock_guard childGuard(child->entryLock());
            info = BrowserObjectsCreator::browserEntryInfoFromQVContentEntry(child);
            if (info) {
                if (auto* poster = dynamic_cast<ContentPosterProtocol*>(info.get());
                    poster && !poster->posterImage() && !skipPosters && browserObjectsCatalog_) {
                    if (auto descriptor = browserObjectsCatalog_->descriptorForClass(info->viewModelClass()))
                        applyPoster(child, *poster, descriptor, index);
                }
                info->setIndex(index);
            }
        } else if (index >= 0 && index < contentContainer_->childEntriesCount()) {
            droppedPage = pageOfIndexLocked(index);  // an emptied slot
        }
    }
    // The caller gets null now. The wish names this one position, and once the page is back the
    // child is announced through contentContainerNewEntriesAreAdded.
    if (droppedPage)
        requestDroppedPage(*droppedPage,
            [index](const std::shared_ptr<QVContentEntry>&, int32_t position) { return position == index; });
    if (askForMore) requestMoreEntries(index);
    return info;
}

void QVContentContainerBrowser::applyPoster(const std::shared_ptr<QVContentEntry>& entry, ContentPosterProtocol& poster,
    const std::shared_ptr<BrowserRawImageSizeDescriptor>& descriptor, std::optional<int32_t> index)
{
    const std::string dataTag = poster.postProcessedPosterDataTagName();
    const std::string scaleTag = poster.postProcessedPosterScaleTagName();
    const auto rawTag = poster.rawPosterTagNameForPostProcessedPosterTagName(dataTag);
    std::optional<platform::Data> data;
    {
        std::lock_guard entryGuard(entry->entryLock());
        auto description = entry->entryDescription();
        std::lock_guard descriptionGuard(description->entryLock());
        // Looks for post-processed data first, then for the raw picture. Raw data is also stored
        // under the first tag, so the next snapshot ends the search at once.
        if (auto stored = entry->getRawDataForTag(dataTag); stored && stored->isData()) {
            data = *stored->data();
        } else if (rawTag) {
            if (auto raw = entry->getRawDataForTag(*rawTag); raw && raw->isData()) {
                data = *raw->data();
                entry->setRawData(*raw, dataTag);
            }
        }
    }
    if (!data) {
        // Requested only if the entry's description names a picture for the raw tag; otherwise the
        // snapshot just stays without a poster.
        if (rawTag && entry->isDefaultValueDefinedInEntryDescription(*rawTag)) {
            std::string path = *rawTag;
            // The lambda holds the entry itself, so a queued request still has its target if the
            // child is dropped in the meantime.
            threadSmart([entry, path, descriptor, index](QVContentContainerBrowser& browser) {
                browser.requestForRawData(entry, path, descriptor, index);
            });
        }
        return;
    }
    const float scale = descriptor->imageScale();
    entry->setRawData(platform::Value(static_cast<double>(scale)), scaleTag);
    auto image = graphics::Image::fromData(*data, scale);
    // Data that does not decode gives no image, and the flag then says that no poster came from
    // the provider.
    poster.setPosterIsCollectedFromProvider(image.has_value());
    poster.setPosterImage(std::move(image));
}

void QVContentContainerBrowser::requestForRawData(const std::shared_ptr<QVContentEntry>& entry, const std::string& path,
    const std::shared_ptr<BrowserRawImageSizeDescriptor>& descriptor, std::optional<int32_t> index)
{
    std::lock_guard guard(lock_);
    if (!loginEntry_ || !descriptor || path.empty() || !entry) return;
    auto task = QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPathWidthHeight(
        entry, path, descriptor->rawImageWidth(), descriptor->rawImageHeight());
    if (!task) return;
    if (index) {
        // Parent and index are noted so that the reply can be checked against the container and
        // slot as they are then. No parent and -1 stand for the container's own poster.
        task->setParentContainerWhenRequested(contentContainer_);
        task->setIndexOfEntryWhenRequested(*index);
    } else {
        task->setParentContainerWhenRequested({});
        task->setIndexOfEntryWhenRequested(-1);
    }
    manager_->requestGetRawData(task, loginEntry_, cacheFlagsForGetRawDataRequest(), weak_from_this());
}

void QVContentContainerBrowser::getRawDataCompleated(const std::shared_ptr<QVContentEntryRawDataCollectTask>& task)
{
    enum class Whose { Nobody, Container, Child } whose = Whose::Nobody;
    int32_t index = -1;
    {
        std::lock_guard guard(lock_);
        if (!task || !contentContainer_) return;
        std::lock_guard containerGuard(contentContainer_->entryLock());
        const auto entry = task->contentEntry();
        index = task->indexOfEntryWhenRequested();
        if (task->parentContainerWhenRequested().expired() && index == -1 && entry == contentContainer_) {
            whose = Whose::Container;
        } else if (task->isParentContainerWhenRequested(contentContainer_)) {
            auto child = contentContainer_->childEntryAtIndex(index);  // none outside 0 <= index < count
            // The child now in the slot must be the very object the poster was fetched for. After
            // a drop or refill it is null or another object, and the update is not told.
            if (child && child == entry) whose = Whose::Child;
        }
    }
    if (whose == Whose::Child) {
        // The new snapshot picks up the data now stored with the entry. askForMore is false so
        // that an arriving poster does not set off paging.
        if (auto info = generateContentContainerEntryInfo(index, false, false))
            callDelegate([this, &info](QVContentContainerBrowserDelegate& delegate) {
                delegate.contentContainerEntryIsUpdated(*this, info);
            });
    } else if (whose == Whose::Container) {
        informDelegateForNewContentContainerInfo();
    }
}

void QVContentContainerBrowser::getRawDataFailed(
    const std::shared_ptr<QVContentEntryRawDataCollectTask>& task, const platform::Error& error)
{
    {
        std::lock_guard guard(lock_);
        // Failures for a container that has since been replaced are not passed on.
        if (!task || !contentContainer_ || !task->isParentContainerWhenRequested(contentContainer_)) return;
    }
    auto userInfo = error.userInfo;
    userInfo[kFailedContentContainerBrowserTaskKey] = platform::ObjectRef(task);
    informDelegateForError(platform::Error(error.domain, error.code, std::move(userInfo)));
}

// MARK: delegate calls

void QVContentContainerBrowser::callDelegate(const std::function<void(QVContentContainerBrowserDelegate&)>& call)
{
    std::shared_ptr<QVContentContainerBrowserDelegate> delegate;
    {
        std::lock_guard guard(lock_);
        // The delegate is locked into a strong pointer under lock_ and called after this scope, so
        // it stays alive for the whole call; if it has gone, the call is skipped.
        delegate = delegate_.lock();
    }
    if (delegate) call(*delegate);
}

void QVContentContainerBrowser::informDelegateForNewContentContainerInfo()
{
    auto info = generateContentContainerInfo();
    callDelegate([this, &info](QVContentContainerBrowserDelegate& delegate) {
        delegate.contentContainerInfoIsUpdated(*this, info);
    });
}

void QVContentContainerBrowser::informDelegateForError(const platform::Error& error)
{
    callDelegate([this, &error](QVContentContainerBrowserDelegate& delegate) {
        delegate.contentContainerRequestPresentError(*this, error);
    });
}
