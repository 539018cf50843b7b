#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "browsing/browsers/QVDetailEntryInfoBrowserDelegate.h"
#include "client/requests/QVContentManagerDelegate.h"
#include "platform/AtomicField.h"

class AccessInfo;
class BrowserRawImageSizeCatalog;
class BrowserRawImageSizeDescriptor;
class QVContentEntry;
class QVContentEntryLogin;
class QVContentManager;

// The base of the detail browsers: fetches one entry (the GET), its poster when a poster size
// catalogue is set, and hands out a copyable detail snapshot of it. No paging.
//
// Threads and locks as the container browser: owners call from any thread, replies arrive on the
// content manager's workers, requests made on a worker are deferred to the end of its current task
// in the pool's mode; lock order browser, entry, the entry's description; the weak delegate is
// called only after the lock has been released.
class QVDetailEntryInfoBrowser : public QVContentManagerDelegate,
                                 public std::enable_shared_from_this<QVDetailEntryInfoBrowser> {
public:
    using Delegate = std::weak_ptr<QVDetailEntryInfoBrowserDelegate>;

    static std::shared_ptr<QVDetailEntryInfoBrowser> qvDetailEntryBrowser(std::shared_ptr<QVContentManager> manager);
    ~QVDetailEntryInfoBrowser() override;

    // Owner interface.
    void initializeDetailEntry(
        Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    void uninitializeDetailEntry();
    void setContext(std::any context) { browserContext_.set(std::move(context)); }
    std::any getContext() const { return browserContext_.get(); }
    void didReceiveMemoryWarning();
    void updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login);
    // Repeats only a GET that failed or never ran.
    void refresh();
    void changeBrowsedObjectWithNewAccessInfo(std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title);
    // None until the entry has been filled; starts the GET when it has not completed.
    std::shared_ptr<DetailEntryInfo> getDetailEntryInfo();
    void defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog);

    void resetDetailEntryContent();
    std::shared_ptr<DetailEntryInfo> generateDetailEntryInfo();

    Delegate delegate() const;
    std::shared_ptr<QVContentManager> qvContentManager() const { return manager_; }
    std::shared_ptr<QVContentEntryLogin> loginEntry() const;
    std::shared_ptr<AccessInfo> detailEntryAccessInfo() const;
    std::optional<std::string> detailEntryTitle() const;
    std::shared_ptr<QVContentEntry> entryDetails() const;
    bool getRequestCompleated() const;
    bool getRequestIsRunning() const;

    void getForContentEntryInfoCompleated(const std::shared_ptr<QVContentEntry>& entry) override;
    void getForContentEntryInfoFailed(
        const std::shared_ptr<QVContentEntry>& entry, const platform::Error& error) override;
    void getRawDataCompleated(const std::shared_ptr<QVContentEntryRawDataCollectTask>& task) override;
    void getRawDataFailed(
        const std::shared_ptr<QVContentEntryRawDataCollectTask>& task, const platform::Error& error) override;

protected:
    explicit QVDetailEntryInfoBrowser(std::shared_ptr<QVContentManager> manager);
    static void registerWithManager(const std::shared_ptr<QVDetailEntryInfoBrowser>& browser);

    virtual std::shared_ptr<QVContentEntry> generateNewDetailEntryWithAccessInfo(const AccessInfo& info);
    virtual int64_t cacheFlagsForGetRequest() const { return 0; }
    virtual int64_t cacheFlagsForGetRawDataRequest() const { return 3; }

    std::recursive_mutex& browserLock() const { return lock_; }
    void setEntryDetailsLocked(std::shared_ptr<QVContentEntry> entry) { entryDetails_ = std::move(entry); }
    void callDelegate(const std::function<void(QVDetailEntryInfoBrowserDelegate&)>& call);
    void informDelegateForNewDetailEntryInfo(const std::shared_ptr<DetailEntryInfo>& info);
    void informDelegateForError(const platform::Error& error);

private:
    void threadSmart(std::function<void(QVDetailEntryInfoBrowser&)> request);
    void threadSmartRequestForGetDetailEntryContent();
    void requestGetDetailEntryContent();
    void requestForRawData(const std::shared_ptr<QVContentEntry>& entry, const std::string& path,
        const std::shared_ptr<BrowserRawImageSizeDescriptor>& descriptor);
    void retarget();

    const std::shared_ptr<QVContentManager> manager_;
    mutable std::recursive_mutex lock_;
    Delegate delegate_;  // guarded by lock_
    platform::AtomicField<std::any> browserContext_;
    std::shared_ptr<QVContentEntryLogin> loginEntry_;  // guarded by lock_
    std::shared_ptr<AccessInfo> accessInfo_;  // guarded by lock_
    std::optional<std::string> title_;  // guarded by lock_
    std::shared_ptr<QVContentEntry> entryDetails_;  // guarded by lock_
    std::shared_ptr<BrowserRawImageSizeCatalog> browserObjectsCatalog_;  // guarded by lock_
    bool getRequestCompleated_ = false;  // guarded by lock_
    bool getRequestIsRunning_ = false;  // guarded by lock_
};
