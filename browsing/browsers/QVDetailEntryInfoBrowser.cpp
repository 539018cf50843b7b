#include "browsing/browsers/QVDetailEntryInfoBrowser.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserObjectsCreator.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "client/model/QVContentEntry.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/model/QVContentEntryRawDataCollectTask.h"
#include "client/requests/QVContentManager.h"
#include "graphics/Image.h"
#include "platform/RunLoop.h"

std::shared_ptr<QVDetailEntryInfoBrowser> QVDetailEntryInfoBrowser::qvDetailEntryBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<QVDetailEntryInfoBrowser> browser(new QVDetailEntryInfoBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

QVDetailEntryInfoBrowser::QVDetailEntryInfoBrowser(std::shared_ptr<QVContentManager> manager)
    : manager_(std::move(manager))
{
}

void QVDetailEntryInfoBrowser::registerWithManager(const std::shared_ptr<QVDetailEntryInfoBrowser>& browser)
{
    if (browser->manager_) browser->manager_->registerAsDelegate(std::weak_ptr<QVContentManagerDelegate>(browser));
}

QVDetailEntryInfoBrowser::~QVDetailEntryInfoBrowser()
{
    if (manager_) manager_->unregisterAsDelegate(weak_from_this());
}

void QVDetailEntryInfoBrowser::initializeDetailEntry(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    std::lock_guard guard(lock_);
    accessInfo_ = std::move(accessInfo);
    title_ = std::move(title);
    delegate_ = std::move(delegate);
}

void QVDetailEntryInfoBrowser::uninitializeDetailEntry()
{
    std::lock_guard guard(lock_);
    if (manager_) manager_->unregisterAsDelegate(weak_from_this());
    delegate_.reset();
    accessInfo_.reset();
    title_.reset();
}

void QVDetailEntryInfoBrowser::didReceiveMemoryWarning()
{
    std::lock_guard guard(lock_);
    if (entryDetails_) entryDetails_->removeAllRawData();
}

void QVDetailEntryInfoBrowser::retarget()
{
    resetDetailEntryContent();
    bool start = false;
    {
        std::lock_guard guard(lock_);
        start = accessInfo_ && accessInfo_->getURI().has_value();
    }
    if (start) threadSmartRequestForGetDetailEntryContent();
}

void QVDetailEntryInfoBrowser::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login)
{
    {
        std::lock_guard guard(lock_);
        loginEntry_ = std::move(login);
    }
    retarget();
}

void QVDetailEntryInfoBrowser::changeBrowsedObjectWithNewAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    {
        std::lock_guard guard(lock_);
        accessInfo_ = std::move(accessInfo);
        title_ = std::move(title);
    }
    retarget();
}

void QVDetailEntryInfoBrowser::refresh()
{
    {
        std::lock_guard guard(lock_);
        if (!loginEntry_) return;
    }
    threadSmartRequestForGetDetailEntryContent();
}

std::shared_ptr<DetailEntryInfo> QVDetailEntryInfoBrowser::getDetailEntryInfo()
{
    bool start = false;
    {
        std::lock_guard guard(lock_);
        start = (!entryDetails_ || !getRequestCompleated_) && accessInfo_;
    }
    if (start) threadSmartRequestForGetDetailEntryContent();
    return generateDetailEntryInfo();
}

void QVDetailEntryInfoBrowser::defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog)
{
    std::lock_guard guard(lock_);
    browserObjectsCatalog_ = std::move(catalog);
}

QVDetailEntryInfoBrowser::Delegate QVDetailEntryInfoBrowser::delegate() const
{
    std::lock_guard guard(lock_);
    return delegate_;
}

std::shared_ptr<QVContentEntryLogin> QVDetailEntryInfoBrowser::loginEntry() const
{
    std::lock_guard guard(lock_);
    return loginEntry_;
}

std::shared_ptr<AccessInfo> QVDetailEntryInfoBrowser::detailEntryAccessInfo() const
{
    std::lock_guard guard(lock_);
    return accessInfo_;
}

std::optional<std::string> QVDetailEntryInfoBrowser::detailEntryTitle() const
{
    std::lock_guard guard(lock_);
    return title_;
}

std::shared_ptr<QVContentEntry> QVDetailEntryInfoBrowser::entryDetails() const
{
    std::lock_guard guard(lock_);
    return entryDetails_;
}

bool QVDetailEntryInfoBrowser::getRequestCompleated() const
{
    std::lock_guard guard(lock_);
    return getRequestCompleated_;
}

bool QVDetailEntryInfoBrowser::getRequestIsRunning() const
{
    std::lock_guard guard(lock_);
    return getRequestIsRunning_;
}

std::shared_ptr<QVContentEntry> QVDetailEntryInfoBrowser::generateNewDetailEntryWithAccessInfo(const AccessInfo&)
{
    return nullptr;  // the base has no entry class of its own
}

void QVDetailEntryInfoBrowser::resetDetailEntryContent()
{
    {
        std::lock_guard guard(lock_);
        entryDetails_.reset();
        getRequestCompleated_ = false;
        getRequestIsRunning_ = false;
    }
    informDelegateForNewDetailEntryInfo(nullptr);
}

void QVDetailEntryInfoBrowser::threadSmart(std::function<void(QVDetailEntryInfoBrowser&)> request)
{
    if (!manager_ || !manager_->isCurrentThreadPartOfNetworkPool()) {
        request(*this);
        return;
    }
    std::weak_ptr<QVDetailEntryInfoBrowser> weak = weak_from_this();
    platform::RunLoop::current().perform(
        [weak, request = std::move(request)] {
            if (auto browser = weak.lock()) request(*browser);
        },
        0, { QVContentManager::getNetworkPoolRunLoopMode() });
}

void QVDetailEntryInfoBrowser::threadSmartRequestForGetDetailEntryContent()
{
    {
        std::lock_guard guard(lock_);
        if (getRequestCompleated_ || getRequestIsRunning_) return;
        getRequestIsRunning_ = true;
    }
    threadSmart([](QVDetailEntryInfoBrowser& browser) { browser.requestGetDetailEntryContent(); });
}

void QVDetailEntryInfoBrowser::requestGetDetailEntryContent()
{
    std::lock_guard guard(lock_);
    if (!loginEntry_ || !accessInfo_) {
        getRequestIsRunning_ = false;
        return;
    }
    auto entry = generateNewDetailEntryWithAccessInfo(*accessInfo_);
    if (!entry) {
        getRequestIsRunning_ = false;
        return;
    }
    entryDetails_ = entry;
    manager_->requestGetForEntry(entry, loginEntry_, cacheFlagsForGetRequest(), weak_from_this());
}

void QVDetailEntryInfoBrowser::getForContentEntryInfoCompleated(const std::shared_ptr<QVContentEntry>& entry)
{
    std::shared_ptr<DetailEntryInfo> info;
    {
        std::lock_guard guard(lock_);
        if (!entry || entry != entryDetails_) return;
        std::lock_guard entryGuard(entry->entryLock());
        getRequestIsRunning_ = false;
        getRequestCompleated_ = true;
        info = generateDetailEntryInfo();
    }
    informDelegateForNewDetailEntryInfo(info);
}

void QVDetailEntryInfoBrowser::getForContentEntryInfoFailed(
    const std::shared_ptr<QVContentEntry>& entry, const platform::Error& error)
{
    {
        std::lock_guard guard(lock_);
        if (!entry || entry != entryDetails_) return;
        getRequestIsRunning_ = false;
        getRequestCompleated_ = false;
    }
    informDelegateForError(error);
}

std::shared_ptr<DetailEntryInfo> QVDetailEntryInfoBrowser::generateDetailEntryInfo()
{
    std::lock_guard guard(lock_);
    if (!entryDetails_) return nullptr;
    auto info = BrowserObjectsCreator::detailEntryInfoFromQVContentEntry(entryDetails_);
    if (!info) return nullptr;
    auto* poster = dynamic_cast<ContentPosterProtocol*>(info.get());
    if (!poster || poster->posterImage() || !browserObjectsCatalog_) return info;
    auto descriptor = browserObjectsCatalog_->descriptorForClass(info->viewModelClass());
    if (!descriptor) return info;

    const std::string dataTag = poster->postProcessedPosterDataTagName();
    const std::string scaleTag = poster->postProcessedPosterScaleTagName();
    const auto rawTag = poster->rawPosterTagNameForPostProcessedPosterTagName(dataTag);
    std::optional<platform::Data> data;
    {
        std::lock_guard entryGuard(entryDetails_->entryLock());
        auto description = entryDetails_->entryDescription();
        std::lock_guard descriptionGuard(description->entryLock());
        if (auto stored = entryDetails_->getRawDataForTag(dataTag); stored && stored->isData()) {
            data = *stored->data();
        } else if (rawTag) {
            if (auto raw = entryDetails_->getRawDataForTag(*rawTag); raw && raw->isData()) {
                data = *raw->data();
                entryDetails_->setRawData(*raw, dataTag);
            }
        }
    }
    if (!data) {
        if (rawTag && entryDetails_->isDefaultValueDefinedInEntryDescription(*rawTag)) {
            auto entry = entryDetails_;
            std::string path = *rawTag;
            threadSmart([entry, path, descriptor](
                            QVDetailEntryInfoBrowser& browser) { browser.requestForRawData(entry, path, descriptor); });
        }
        return info;
    }
    const float scale = descriptor->imageScale();
    entryDetails_->setRawData(platform::Value(static_cast<double>(scale)), scaleTag);
    auto image = graphics::Image::fromData(*data, scale);
    poster->setPosterIsCollectedFromProvider(image.has_value());
    poster->setPosterImage(std::move(image));
    return info;
}

void QVDetailEntryInfoBrowser::requestForRawData(const std::shared_ptr<QVContentEntry>& entry, const std::string& path,
    const std::shared_ptr<BrowserRawImageSizeDescriptor>& descriptor)
{
    std::lock_guard guard(lock_);
    if (!loginEntry_ || !descriptor || path.empty() || !entry) return;
    auto task = QVContentEntryRawDataCollectTask::qvContentEntryRawDataCollectTaskPathWidthHeight(
        entry, path, descriptor->rawImageWidth(), descriptor->rawImageHeight());
    if (task) manager_->requestGetRawData(task, loginEntry_, cacheFlagsForGetRawDataRequest(), weak_from_this());
}

void QVDetailEntryInfoBrowser::getRawDataCompleated(const std::shared_ptr<QVContentEntryRawDataCollectTask>& task)
{
    std::shared_ptr<DetailEntryInfo> info;
    {
        std::lock_guard guard(lock_);
        if (!task || !entryDetails_ || task->contentEntry() != entryDetails_) return;
        std::lock_guard entryGuard(entryDetails_->entryLock());
        auto description = entryDetails_->entryDescription();
        std::lock_guard descriptionGuard(description->entryLock());
        info = generateDetailEntryInfo();
    }
    informDelegateForNewDetailEntryInfo(info);
}

void QVDetailEntryInfoBrowser::getRawDataFailed(
    const std::shared_ptr<QVContentEntryRawDataCollectTask>& task, const platform::Error& error)
{
    {
        std::lock_guard guard(lock_);
        if (!task || !entryDetails_ || task->contentEntry() != entryDetails_) return;
    }
    informDelegateForError(error);
}

void QVDetailEntryInfoBrowser::callDelegate(const std::function<void(QVDetailEntryInfoBrowserDelegate&)>& call)
{
    std::shared_ptr<QVDetailEntryInfoBrowserDelegate> delegate;
    {
        std::lock_guard guard(lock_);
        delegate = delegate_.lock();
    }
    if (delegate) call(*delegate);
}

void QVDetailEntryInfoBrowser::informDelegateForNewDetailEntryInfo(const std::shared_ptr<DetailEntryInfo>& info)
{
    callDelegate([this, &info](QVDetailEntryInfoBrowserDelegate& delegate) {
        delegate.detailEntryBrowserEntryInfoIsUpdated(*this, info);
    });
}

void QVDetailEntryInfoBrowser::informDelegateForError(const platform::Error& error)
{
    callDelegate([this, &error](QVDetailEntryInfoBrowserDelegate& delegate) {
        delegate.detailEntryBrowserRequestPresentError(*this, error);
    });
}
