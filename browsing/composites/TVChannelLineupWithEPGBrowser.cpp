#include "browsing/composites/TVChannelLineupWithEPGBrowser.h"

#include "browsing/browsers/TVChannelContainerBrowser.h"
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"

std::shared_ptr<TVChannelLineupWithEPGBrowser> TVChannelLineupWithEPGBrowser::tvChannelLineupWithEPGBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<TVChannelLineupWithEPGBrowser>(new TVChannelLineupWithEPGBrowser(std::move(manager)));
}

TVChannelLineupWithEPGBrowser::TVChannelLineupWithEPGBrowser(std::shared_ptr<QVContentManager> manager)
    : manager_(manager)
    , channelsBrowser_(TVChannelLineupContainerBrowser::tvChannelLineupContainerBrowser(manager))
{
}

TVChannelLineupWithEPGBrowser::~TVChannelLineupWithEPGBrowser()
{
    Records records;
    {
        std::lock_guard guard(lock_);
        records = channelContentBrowsers_.take();
    }
    Children::uninitializeAll(records);
    channelsBrowser_->uninitializeContentContainer();
}

void TVChannelLineupWithEPGBrowser::initializeBrowser(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    {
        std::lock_guard guard(lock_);
        if (!delegate.expired()) delegates_.push_back(delegate);
        channelContentBrowsers_.clear();  // released, not uninitialised
        rootAccessInfo_ = accessInfo;
        rootTitle_ = title;
        channelsBrowser_->initializeContentContainer(weak_from_this(), std::move(accessInfo), std::move(title));
    }
}

void TVChannelLineupWithEPGBrowser::uninitializeBrowser()
{
    std::lock_guard guard(lock_);
    Children::uninitializeAll(channelContentBrowsers_.take());
    channelsBrowser_->uninitializeContentContainer();
    rootAccessInfo_.reset();
    rootTitle_.reset();
}

void TVChannelLineupWithEPGBrowser::collectRestrictedContent(int32_t mustCollect, bool)
{
    std::shared_ptr<AccessInfo> accessInfo;
    std::optional<std::string> title;
    {
        std::lock_guard guard(lock_);
        mustCollectRestrictedContent_ = mustCollect;
        accessInfo = rootAccessInfo_;
        title = rootTitle_;
    }
    changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void TVChannelLineupWithEPGBrowser::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login)
{
    Records dropped;
    {
        std::lock_guard guard(lock_);
        loginEntry_ = login;
        if (!login) dropped = channelContentBrowsers_.take();
    }
    Children::uninitializeAll(dropped);
    channelsBrowser_->updateLoginEntry(std::move(login));
}

void TVChannelLineupWithEPGBrowser::changeBrowsedObjectWithNewAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    Records dropped;
    {
        std::lock_guard guard(lock_);
        rootAccessInfo_ = accessInfo;
        rootTitle_ = title;
        dropped = channelContentBrowsers_.take();
    }
    Children::uninitializeAll(dropped);
    channelsBrowser_->changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title));
}

void TVChannelLineupWithEPGBrowser::defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog)
{
    std::lock_guard guard(lock_);
    browserObjectsCatalog_ = catalog;
    channelsBrowser_->defineCatalogForBrowserObjects(std::move(catalog));
}

void TVChannelLineupWithEPGBrowser::defineEPGStartDate(
    std::optional<platform::Date> startDate, std::optional<platform::Date> endDate)
{
    Records snapshot;
    {
        std::lock_guard guard(lock_);
        startDateForChannelBrowsers_ = startDate;
        endDateForChannelBrowsers_ = endDate;
        snapshot = channelContentBrowsers_.records();
    }
    for (const auto& [key, record] : snapshot)
        if (auto browser = record->channelBrowser()) browser->defineEPGStartDate(startDate, endDate);
}

void TVChannelLineupWithEPGBrowser::didReceiveMemoryWarning()
{
    Records snapshot;
    {
        std::lock_guard guard(lock_);
        snapshot = channelContentBrowsers_.records();
    }
    channelsBrowser_->didReceiveMemoryWarning();
    Children::didReceiveMemoryWarning(snapshot);
}

std::shared_ptr<ContentContainerBrowserInfo> TVChannelLineupWithEPGBrowser::getTVChannelLineup()
{
    std::lock_guard guard(lock_);
    return channelsBrowser_->getContentContainerInfo();
}

std::shared_ptr<TVChannelLineupBrowserEntryInfo> TVChannelLineupWithEPGBrowser::getTVChannelForIndex(int32_t index)
{
    std::lock_guard guard(lock_);
    return std::dynamic_pointer_cast<TVChannelLineupBrowserEntryInfo>(
        channelsBrowser_->getContentContainerEntryAtIndex(index));
}

bool TVChannelLineupWithEPGBrowser::isIndexOfRecord(int32_t index) const
{
    std::lock_guard guard(lock_);
    return channelContentBrowsers_.isIndexOfRecord(index);
}

std::shared_ptr<TVChannelContainerBrowser> TVChannelLineupWithEPGBrowser::getBrowserForChannelAtIndex(int32_t index)
{
    if (index < 0) return nullptr;
    // Held while the guide browser resets: its reset report comes back into this composite on
    // this thread, which is why the lock is recursive.
    std::lock_guard guard(lock_);
    return channelContentBrowsers_.browserGivingLogin(index, loginEntry_);
}

std::shared_ptr<ContentContainerBrowserInfo> TVChannelLineupWithEPGBrowser::getTVChannelExtendedInfoForChannelAtIndex(
    int32_t index)
{
    std::lock_guard guard(lock_);
    if (!isIndexOfRecord(index)) return nullptr;
    auto browser = getBrowserForChannelAtIndex(index);
    return browser ? browser->getContentContainerInfo() : nullptr;
}

std::shared_ptr<EPGProgramsBrowserEntryInfoInTimeFrame> TVChannelLineupWithEPGBrowser::getEPGProgramsForChannelAtIndex(
    int32_t index, platform::Date startTime, platform::Date endTime)
{
    std::lock_guard guard(lock_);
    if (!isIndexOfRecord(index)) return nullptr;
    auto browser = getBrowserForChannelAtIndex(index);
    return browser ? browser->getTVChannelEPGInTimeFrame(startTime, endTime) : nullptr;
}

std::shared_ptr<ContentContainerBrowserEntryInfo> TVChannelLineupWithEPGBrowser::getEPGProgramForChannelIndex(
    int32_t index, platform::Date date)
{
    std::lock_guard guard(lock_);
    auto browser = getBrowserForChannelAtIndex(index);
    return browser ? browser->getTVChannelEPGProgramForDate(date) : nullptr;
}

std::shared_ptr<ContentContainerBrowserEntryInfo> TVChannelLineupWithEPGBrowser::getEPGProgramAtIndex(
    int32_t programme, int32_t channel)
{
    std::lock_guard guard(lock_);
    auto browser = getBrowserForChannelAtIndex(channel);
    return browser ? browser->getContentContainerEntryAtIndex(programme, true) : nullptr;
}

int32_t TVChannelLineupWithEPGBrowser::getTVChannelIndexWithAccessInfo(const std::shared_ptr<AccessInfo>& accessInfo)
{
    std::lock_guard guard(lock_);
    return channelsBrowser_->getContentContainerEntryIndexForEntryWithAccessInfo(accessInfo);
}

int32_t TVChannelLineupWithEPGBrowser::getEPGProgramIndexWithAccessInfo(
    const std::shared_ptr<AccessInfo>& accessInfo, int32_t channel)
{
    std::lock_guard guard(lock_);
    auto browser = getBrowserForChannelAtIndex(channel);
    return browser ? browser->getContentContainerEntryIndexForEntryWithAccessInfo(accessInfo) : -1;
}

void TVChannelLineupWithEPGBrowser::registerAsDelegate(Delegate delegate)
{
    std::lock_guard guard(lock_);
    delegates_.push_back(std::move(delegate));
}

void TVChannelLineupWithEPGBrowser::unRegisterAsDelegate(
    const std::shared_ptr<TVChannelLineupWithEPGBrowserDelegate>& delegate)
{
    std::lock_guard guard(lock_);
    for (auto it = delegates_.begin(); it != delegates_.end(); ++it) {
        if (it->lock() == delegate) {
            delegates_.erase(it);
            return;
        }
    }
}

std::shared_ptr<QVContentEntryLogin> TVChannelLineupWithEPGBrowser::loginEntry() const
{
    std::lock_guard guard(lock_);
    return loginEntry_;
}

int32_t TVChannelLineupWithEPGBrowser::countOfChannelBrowsers() const
{
    std::lock_guard guard(lock_);
    return int32_t(channelContentBrowsers_.size());
}

void TVChannelLineupWithEPGBrowser::setBrowser(std::shared_ptr<TVChannelContainerBrowser> browser, int32_t index)
{
    std::lock_guard guard(lock_);
    channelContentBrowsers_.add(index, std::move(browser));
}

void TVChannelLineupWithEPGBrowser::contentContainerNewEntriesAreAdded(
    QVContentContainerBrowser& browser, const std::vector<int32_t>& added)
{
    if (&browser != channelsBrowser_.get()) return;  // new programmes are not passed on
    for (const int32_t index : added) {
        std::shared_ptr<BrowserRawImageSizeCatalog> catalog;
        std::optional<platform::Date> start;
        std::optional<platform::Date> end;
        {
            std::lock_guard guard(lock_);
            if (channelContentBrowsers_.contains(index)) continue;
            catalog = browserObjectsCatalog_;
            start = startDateForChannelBrowsers_;
            end = endDateForChannelBrowsers_;
        }
        // Posters skipped: making the records must not fetch every channel's logo.
        auto entry = channelsBrowser_->getContentContainerEntryAtIndex(index, false, true);
        if (!entry) continue;
        auto guide = TVChannelContainerBrowser::tvChannelContainerBrowser(manager_);
        guide->setContext(index);
        guide->collectRestrictedContent(mustCollectRestrictedContent_, false);
        guide->defineEPGStartDate(start, end);  // no login yet: only stored
        guide->defineCatalogForBrowserObjects(catalog);
        guide->initializeContentContainer(weak_from_this(), entry->accessInfo(), entry->title());
        setBrowser(std::move(guide), index);
    }
}

std::shared_ptr<TVChannelLineupBrowserEntryInfo> TVChannelLineupWithEPGBrowser::channelOfReportingBrowser(
    QVContentContainerBrowser& browser)
{
    std::lock_guard guard(lock_);
    const auto index = channelContentBrowsers_.indexOf(browser);
    if (!index) return nullptr;
    return std::dynamic_pointer_cast<TVChannelLineupBrowserEntryInfo>(
        channelsBrowser_->getContentContainerEntryAtIndex(*index, false));
}

void TVChannelLineupWithEPGBrowser::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (&browser == channelsBrowser_.get()) {
        Records dropped;
        if (!info || info->currentObjectsIntoContainer() == 0) {
            std::lock_guard guard(lock_);
            dropped = channelContentBrowsers_.take();
        }
        Children::uninitializeAll(dropped);
        informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
            delegate.tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(*this, info);
        });
        return;
    }
    auto channel = channelOfReportingBrowser(browser);
    if (!channel) return;
    informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
        delegate.tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(*this, channel, info);
    });
}

void TVChannelLineupWithEPGBrowser::contentContainerEntryIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (&browser == channelsBrowser_.get()) {
        auto channel = std::dynamic_pointer_cast<TVChannelLineupBrowserEntryInfo>(entry);
        if (!channel) return;
        informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
            delegate.tvChannelLineupWithEPGBrowserChannelIsUpdated(*this, channel);
        });
        return;
    }
    auto channel = channelOfReportingBrowser(browser);
    if (!channel) return;
    informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
        delegate.tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(*this, channel, entry);
    });
}

void TVChannelLineupWithEPGBrowser::contentContainerRequestPresentError(
    QVContentContainerBrowser&, const platform::Error& error)
{
    informDelegates([&](TVChannelLineupWithEPGBrowserDelegate& delegate) {
        delegate.tvChannelLineupWithEPGBrowserRequestPresentError(*this, error);
    });
}

void TVChannelLineupWithEPGBrowser::informDelegates(
    const std::function<void(TVChannelLineupWithEPGBrowserDelegate&)>& call)
{
    std::vector<std::shared_ptr<TVChannelLineupWithEPGBrowserDelegate>> alive;
    {
        std::lock_guard guard(lock_);
        for (const auto& delegate : delegates_)
            if (auto strong = delegate.lock()) alive.push_back(std::move(strong));
    }
    for (const auto& delegate : alive)
        call(*delegate);
}
