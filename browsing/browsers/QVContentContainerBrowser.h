#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "client/model/QVContentContainerPageToCollectTask.h"
#include "client/requests/QVContentManagerDelegate.h"
#include "platform/AtomicField.h"
#include "platform/Value.h"

class AccessInfo;
class BrowserRawImageSizeCatalog;
class BrowserRawImageSizeDescriptor;
class BrowserViewModelClass;
class ContentPosterProtocol;
class QVContentEntry;
class QVContentEntryContainer;
class QVContentEntryLogin;
class QVContentManager;

// The base of every container browser: fetches a container's own description (the GET), then pages
// through its children one page at a time, fetches posters of what is asked for when a poster size
// catalogue is set, and hands out copyable snapshots of the container and of its children.
//
// Threads: owners call from any thread; replies arrive on the content manager's workers. A request
// made on a worker (from inside a reply) is deferred to the end of that worker's current task, in
// the pool's own run-loop mode. One recursive lock guards the browser; the lock order is browser,
// container, child, the child's description. The delegate is held weakly and called only after the
// lock has been released, on the worker that ran the request (a reset: on the calling thread).
//
// Letting children go: `dropChildEntriesOutsideRetention` empties the slot of every child that the
// hook `mustRetainChildEntry` does not keep (and each page merged later is trimmed the same way).
// Positions never move and the count of children stays (so `currentObjectsIntoContainer` and
// `mayHaveMoreEntries` of the snapshots mean what they always do); an empty slot answers nothing,
// and asking for it fetches its page again (one page at a time, beside the paging; from the response
// cache when it holds the page), which refills the empty slots of that page that are asked for or
// kept, and reports them as added. A child asked for stays until the next call of
// `dropChildEntriesOutsideRetention`.
//
// Make browsers with their class factories (they register with the content manager, weakly).
class QVContentContainerBrowser : public QVContentManagerDelegate,
                                  public std::enable_shared_from_this<QVContentContainerBrowser> {
public:
    using Delegate = std::weak_ptr<QVContentContainerBrowserDelegate>;
    using EntryFactory = QVContentContainerPageToCollectTask::EntryFactory;

    static std::shared_ptr<QVContentContainerBrowser> qvContentContainerBrowser(
        std::shared_ptr<QVContentManager> manager);
    ~QVContentContainerBrowser() override;

    // Owner interface.
    void initializeContentContainer(
        Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    void uninitializeContentContainer();
    void collectRestrictedContent(int32_t mustCollect, bool refreshNow);
    void setContext(std::any context) { browserContext_.set(std::move(context)); }
    std::any getContext() const { return browserContext_.get(); }
    void didReceiveMemoryWarning();
    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login);
    void refresh();
    void changeBrowsedObjectWithNewAccessInfo(std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    std::shared_ptr<ContentContainerBrowserInfo> getContentContainerInfo();
    std::shared_ptr<ContentContainerBrowserEntryInfo> getContentContainerEntryAtIndex(int32_t index);
    int32_t getContentContainerEntryIndexForEntryWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getContentContainerEntryAtIndex(int32_t index, bool askForMore);
    std::shared_ptr<ContentContainerBrowserEntryInfo> getContentContainerEntryAtIndex(
        int32_t index, bool askForMore, bool skipPosters);
    void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog);
    void dropChildEntriesOutsideRetention();
    // The children held now (the count less the empty slots).
    int32_t countOfHeldChildEntries() const;

    const BrowserViewModelClass* getClassOfEntryAtIndex(int32_t index);
    void requestMoreEntries(int32_t index);
    void resetContentContainer();
    void resetContentContainerChildEntries(bool requestFirstPage);
    virtual std::shared_ptr<ContentContainerBrowserInfo> generateContentContainerInfo();
    std::shared_ptr<ContentContainerBrowserEntryInfo> generateContentContainerEntryInfo(
        int32_t index, bool askForMore, bool skipPosters);

    // Fields (each getter and setter takes the lock).
    Delegate delegate() const;
    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }
    std::shared_ptr<QVContentEntryLogin> loginEntry() const;
    std::shared_ptr<AccessInfo> contentContainerAccessInfo() const;
    std::optional<std::string> contentContainerTitle() const;
    int32_t browserType() const;
    std::shared_ptr<QVContentEntryContainer> contentContainer() const;
    int32_t mustCollectRestrictedContent() const;
    bool allowBrowseRequestIfGetRequestFaild() const { return allowBrowseRequestIfGetRequestFaild_.get(); }
    void setAllowBrowseRequestIfGetRequestFaild(bool value) { allowBrowseRequestIfGetRequestFaild_.set(value); }
    bool mustRetryToCollectPages() const { return mustRetryToCollectPages_.get(); }
    void setMustRetryToCollectPages(bool value) { mustRetryToCollectPages_.set(value); }
    bool getRequestCompleated() const;
    bool getRequestIsRunning() const;
    int32_t maxCountOfEntriesInThisContainer() const;
    int32_t nextPageToRequest() const;
    int32_t lastReceivedPage() const;
    std::shared_ptr<QVContentContainerPageToCollectTask> currentBrowsePageTask() const;
    int32_t sizeOfBrowsePage() const { return sizeOfBrowsePage_.get(); }
    void setSizeOfBrowsePage(int32_t value) { sizeOfBrowsePage_.set(value); }

    // Content-manager replies.
    void getForContentContainerCompleated(const std::shared_ptr<QVContentEntryContainer>& container) override;
    void getForContentContainerFailed(
        const std::shared_ptr<QVContentEntryContainer>& container, const platform::Error& error) override;
    void browseForContentContainerPageCompleated(
        const std::shared_ptr<QVContentContainerPageToCollectTask>& task) override;
    void browseForContentContainerPageFailed(
        const std::shared_ptr<QVContentContainerPageToCollectTask>& task, const platform::Error& error) override;
    void getRawDataCompleated(const std::shared_ptr<QVContentEntryRawDataCollectTask>& task) override;
    void getRawDataFailed(
        const std::shared_ptr<QVContentEntryRawDataCollectTask>& task, const platform::Error& error) override;

protected:
    QVContentContainerBrowser(std::shared_ptr<QVContentManager> manager, int32_t browserType, int32_t pageSize);
    // Registers with the content manager; every factory calls it once the browser is shared.
    static void registerWithManager(const std::shared_ptr<QVContentContainerBrowser>& browser);

    // Hooks of the concrete browsers. Those called "under the lock" run with the browser's lock
    // held and must not call the delegate.
    virtual std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info);
    // The class of the containers a page is parsed into.
    virtual EntryFactory containerClass() const { return nullptr; }
    virtual int64_t cacheFlagsForGetRequest() const { return 0; }
    virtual int64_t cacheFlagsForBrowseRequest() const { return 0; }
    virtual int64_t cacheFlagsForGetRawDataRequest() const { return 3; }
    virtual std::optional<platform::Value::Dictionary> additionalBrowseParameters() { return std::nullopt; }
    virtual bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>&) { return true; }  // under the lock
    virtual bool allowNotificationToDelegatesForPageCompleated() { return true; }
    virtual bool mustRequestMoreEntries() { return false; }  // under the lock
    virtual void entireContainerIsCollected() { }  // under the lock
    virtual void contentContainerDidReset() { }  // under the lock
    virtual bool isBrowserActive() { return true; }
    // Whether a child may stay in memory (under the lock); the default keeps every child.
    virtual bool mustRetainChildEntry(const std::shared_ptr<QVContentEntry>&) { return true; }
    // A page of the paging was merged at positions first <= index < first + count (under the lock).
    virtual void childPageIsMerged(int32_t /*page*/, int32_t /*first*/, int32_t /*count*/) { }
    // The merged pages were forgotten, by either reset (under the lock).
    virtual void childPagesDidReset() { }

    // Of a merged page: how many of its slots are empty now (0 for a page never merged).
    int32_t droppedCountOfPageLocked(int32_t page) const;  // under the lock
    // Which child of a page fetched again is wanted back although the hook `mustRetainChildEntry`
    // would let it go (called under the lock, with the child's position).
    using WantedChild = std::function<bool(const std::shared_ptr<QVContentEntry>&, int32_t)>;
    // Fetches a page again when some of its slots are empty (may be called under the lock); its
    // empty slots are refilled with the children kept by `mustRetainChildEntry` and those `wanted`.
    void requestDroppedPage(int32_t page, WantedChild wanted);

    // The browser's lock and the fields the hooks of the concrete browsers read.
    std::recursive_mutex& browserLock() const { return lock_; }
    int32_t childCountLocked() const;  // under the lock
    void setContentContainerLocked(std::shared_ptr<QVContentEntryContainer> container);  // under the lock

    // Reports, each after the lock is released.
    void informDelegateForNewContentContainerInfo();
    void informDelegateForError(const platform::Error& error);
    void callDelegate(const std::function<void(QVContentContainerBrowserDelegate&)>& call);
    // Runs `request` now, or at the end of the worker's current task when called on a worker.
    void threadSmart(std::function<void(QVContentContainerBrowser&)> request);

private:
    void threadSmartRequestForGetContentContainer();
    void requestGetContentContainer();
    void requestBrowseContentContainerForNextPage();
    void requestForRawData(const std::shared_ptr<QVContentEntry>& entry, const std::string& path,
        const std::shared_ptr<BrowserRawImageSizeDescriptor>& descriptor, std::optional<int32_t> index);
    // The poster procedure for an entry and its snapshot; under the lock.
    void applyPoster(const std::shared_ptr<QVContentEntry>& entry, ContentPosterProtocol& poster,
        const std::shared_ptr<BrowserRawImageSizeDescriptor>& descriptor, std::optional<int32_t> index);
    void containerGetCompleated();
    platform::Value::Dictionary browseParametersLocked();  // under the lock
    void requestNextDroppedPage();
    void trimPageLocked(int32_t page);  // under the lock, with the container's lock
    std::optional<int32_t> pageOfIndexLocked(int32_t index) const;  // under the lock
    void forgetPagesLocked();  // under the lock
    // A reply of a page fetched again: refills its empty slots; answers the positions refilled.
    std::vector<int32_t> refillPageLocked(const QVContentContainerPageToCollectTask& task);  // under the lock
    bool startGetWhenNeededLocked();  // answers whether the GET should be started

    const std::shared_ptr<QVContentManager> manager_;
    mutable std::recursive_mutex lock_;
    Delegate delegate_;  // guarded by lock_
    platform::AtomicField<std::any> browserContext_;
    int32_t mustCollectRestrictedContent_ = 1;  // guarded by lock_
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    std::shared_ptr<AccessInfo> accessInfo_;  // guarded by lock_
    std::optional<std::string> title_;  // guarded by lock_
    int32_t browserType_ = 0;
    std::shared_ptr<QVContentEntryContainer> contentContainer_;  // guarded by lock_
    platform::AtomicField<bool> allowBrowseRequestIfGetRequestFaild_ { false };
    bool getRequestCompleated_ = false;  // guarded by lock_
    bool getRequestIsRunning_ = false;  // guarded by lock_
    platform::AtomicField<bool> mustRetryToCollectPages_ { false };
    int32_t maxCountOfEntriesInThisContainer_ = 0;  // guarded by lock_
    int32_t nextPageToRequest_ = 0;  // guarded by lock_
    int32_t lastReceivedPage_ = -1;  // guarded by lock_
    bool lastBrowseRequestFailed_ = false;  // guarded by lock_
    std::shared_ptr<QVContentContainerPageToCollectTask> currentBrowsePageTask_;  // guarded by lock_
    platform::AtomicField<int32_t> sizeOfBrowsePage_ { 20 };
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_

    struct MergedPage {
        int32_t first = 0;  // the position of its first child
        int32_t count = 0;  // how many children it added
        int32_t dropped = 0;  // how many of those slots are empty now
    };
    std::vector<MergedPage> mergedPages_;  // by page number; guarded by lock_
    struct PageToFetchAgain {
        int32_t page = 0;
        std::vector<WantedChild> wanted;
    };
    std::vector<PageToFetchAgain> pagesToFetchAgain_;  // in the order asked; guarded by lock_
    std::vector<WantedChild> refillWanted_;  // of the page in flight; guarded by lock_
    std::shared_ptr<QVContentContainerPageToCollectTask> refillPageTask_;  // guarded by lock_
};
