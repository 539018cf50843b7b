/*
 * Works out what one channel shows at the moment of a request by chaining two child browsers. The
 * channel browser fetches the guide for a window of a single instant, and the first entry of its
 * answer becomes the target of the programme details browser. Reports of both children come in
 * through the delegate callbacks and go out through informDelegate. The delegate and the access
 * infos are guarded by one recursive lock, because a child can report back on the same thread
 * while a call into it lasts.
 */
#include "browsing/composites/TVChannelWithEPGProgramInAir.h"

#include "browsing/browsers/EPGProgramDetailsBrowser.h"
#include "browsing/browsers/TVChannelContainerBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "platform/Clock.h"

namespace {

platform::Date now()
{
    return platform::Date { platform::Clock::current().now() };
}

}  // namespace

// The object must be owned by a shared_ptr, since initializeBrowser hands weak_from_this() to both
// children. The private constructor enforces that, and is also why plain new is used:
// std::make_shared could not reach it.
std::shared_ptr<TVChannelWithEPGProgramInAir> TVChannelWithEPGProgramInAir::tvChannelWithEPGProgramInAir(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<TVChannelWithEPGProgramInAir>(new TVChannelWithEPGProgramInAir(std::move(manager)));
}

TVChannelWithEPGProgramInAir::TVChannelWithEPGProgramInAir(std::shared_ptr<QVContentManager> manager)
    : manager_(manager)
    , tvChannelBrowser_(TVChannelContainerBrowser::tvChannelContainerBrowser(manager))
    , epgProgramBrowser_(EPGProgramDetailsBrowser::epgProgramDetailsBrowser(manager))
{
    // One entry per page is enough, as contentContainerInfoIsUpdated reads only the entry at index
    // 0.
    tvChannelBrowser_->setSizeOfBrowsePage(1);
}

TVChannelWithEPGProgramInAir::~TVChannelWithEPGProgramInAir()
{
    // The accessors hand out shared pointers to both children, so a child can outlive this object.
    // It is therefore uninitialised explicitly instead of relying on its destruction.
    tvChannelBrowser_->uninitializeContentContainer();
    epgProgramBrowser_->uninitializeDetailEntry();
}

void TVChannelWithEPGProgramInAir::initializeBrowser(
    Delegate delegate, std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    {
        // The delegate is stored before either child is initialised, so a report made during those
        // calls already finds it.
        std::lock_guard guard(lock_);
        delegate_ = std::move(delegate);
        tvChannelAccessInfo_ = accessInfo;
    }
    // The clock is read once and used for both bounds. Two readings could differ and turn the
    // instant into a short span. The window is set before the container is initialised so that it
    // is in place for the first request.
    const auto instant = now();
    tvChannelBrowser_->defineEPGStartDate(instant, instant);
    tvChannelBrowser_->initializeContentContainer(weak_from_this(), std::move(accessInfo), std::move(title));
    // The details browser starts without a target; it gets one when the channel browser reports
    // its first entry.
    epgProgramBrowser_->initializeDetailEntry(weak_from_this(), nullptr, std::string());
}

void TVChannelWithEPGProgramInAir::uninitializeBrowser()
{
    {
        // The delegate is dropped before the children are uninitialised, so whatever they report
        // while stopping reaches nobody. The login and the catalogue stay stored.
        std::lock_guard guard(lock_);
        delegate_.reset();
        tvChannelAccessInfo_.reset();
        epgProgramAccessInfo_.reset();
    }
    tvChannelBrowser_->uninitializeContentContainer();
    epgProgramBrowser_->uninitializeDetailEntry();
}

void TVChannelWithEPGProgramInAir::collectRestrictedContent(int32_t mustCollect, bool refresh)
{
    std::lock_guard guard(lock_);
    tvChannelBrowser_->collectRestrictedContent(mustCollect, refresh);
}

void TVChannelWithEPGProgramInAir::updateLoginEntry(std::shared_ptr<QVContentEntryLogin> login)
{
    {
        std::lock_guard guard(lock_);
        loginEntry_ = login;
    }
    tvChannelBrowser_->updateLoginEntry(login);
    epgProgramBrowser_->updateLoginEntry(std::move(login));
}

// Starts a new resolution, also when the channel is the same as before. Forgetting the programme's
// access info matters then: if programme P is on air again, it is compared with null, counts as
// new, and its details are requested once more.
void TVChannelWithEPGProgramInAir::changeBrowsedObjectWithNewAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, std::optional<std::string> title)
{
    {
        std::lock_guard guard(lock_);
        tvChannelAccessInfo_ = accessInfo;
        epgProgramAccessInfo_.reset();
    }
    // The details are cleared before the channel browser moves on, so the old channel's programme
    // is not left standing beside the new channel.
    epgProgramBrowser_->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string());
    // The back office names the programme on air for this one instant; no times are compared here.
    const auto instant = now();
    tvChannelBrowser_->changeBrowsedObjectWithNewAccessInfo(std::move(accessInfo), std::move(title), instant, instant);
}

void TVChannelWithEPGProgramInAir::defineCatalogForBrowserObjects(std::shared_ptr<BrowserRawImageSizeCatalog> catalog)
{
    {
        std::lock_guard guard(lock_);
        browserObjectsCatalog_ = catalog;
    }
    tvChannelBrowser_->defineCatalogForBrowserObjects(catalog);
    epgProgramBrowser_->defineCatalogForBrowserObjects(std::move(catalog));
}

void TVChannelWithEPGProgramInAir::didReceiveMemoryWarning()
{
    epgProgramBrowser_->didReceiveMemoryWarning();
    tvChannelBrowser_->didReceiveMemoryWarning();
}

std::shared_ptr<ContentContainerBrowserInfo> TVChannelWithEPGProgramInAir::getTVChannelContainerEntryInfo()
{
    std::lock_guard guard(lock_);
    return tvChannelBrowser_->getContentContainerInfo();
}

std::shared_ptr<DetailEntryInfo> TVChannelWithEPGProgramInAir::getEPGProgramDetailEntryInfo()
{
    std::lock_guard guard(lock_);
    return epgProgramBrowser_->getDetailEntryInfo();
}

std::shared_ptr<AccessInfo> TVChannelWithEPGProgramInAir::tvChannelAccessInfo() const
{
    std::lock_guard guard(lock_);
    return tvChannelAccessInfo_;
}

std::shared_ptr<AccessInfo> TVChannelWithEPGProgramInAir::epgProgramAccessInfo() const
{
    std::lock_guard guard(lock_);
    return epgProgramAccessInfo_;
}

// Links the two children. A null info clears the programme, a page with an entry points the
// details browser at entry 0, and an empty page may mean that nothing is on air. The delegate
// hears about the channel in all three cases.
void TVChannelWithEPGProgramInAir::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (&browser != tvChannelBrowser_.get()) return;
    bool noProgramInAir = false;
    {
        // Held while the detail browser is re-pointed: its reset report comes back on this thread.
        std::lock_guard guard(lock_);
        if (!info) {
            epgProgramAccessInfo_.reset();
            epgProgramBrowser_->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string());
        } else if (info->currentObjectsIntoContainer() >= 1) {
            auto programme = tvChannelBrowser_->getContentContainerEntryAtIndex(0);
            auto programmeInfo = programme ? programme->accessInfo() : nullptr;
            // Repeated reports of the same programme must not restart its details. If P is stored
            // and the page again holds P, nothing happens; if it holds Q, Q is stored and
            // requested.
            if (programmeInfo
                && !(epgProgramAccessInfo_ && epgProgramAccessInfo_->isEqualToAccessInfo(programmeInfo.get()))) {
                epgProgramAccessInfo_ = programmeInfo;
                // The details browser gets a clone, so it does not share the object kept here for
                // later comparisons.
                epgProgramBrowser_->changeBrowsedObjectWithNewAccessInfo(programmeInfo->clone(), std::string());
            }
        } else {
            // An empty page alone proves nothing. With 0 entries and more possible, the answer is
            // still open; with 0 entries and no more to come, no programme is on air.
            noProgramInAir = !info->mayHaveMoreEntries();
        }
    }
    informDelegate([&](TVChannelWithEPGProgramInAirDelegate& delegate) {
        delegate.tvChannelWithEPGProgramInAirChannelEntryIsUpdated(*this, info);
    });
    // Sent in addition to the channel update and after it, so a delegate has the container info
    // before it learns that it is empty.
    if (noProgramInAir)
        informDelegate([&](TVChannelWithEPGProgramInAirDelegate& delegate) {
            delegate.tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(*this, info);
        });
}

// Single entry updates are ignored; the programme is picked when the container info is reported.
void TVChannelWithEPGProgramInAir::contentContainerEntryIsUpdated(
    QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo>)
{
}

void TVChannelWithEPGProgramInAir::contentContainerRequestPresentError(
    QVContentContainerBrowser& browser, const platform::Error& error)
{
    if (&browser != tvChannelBrowser_.get()) return;
    informDelegate([&](TVChannelWithEPGProgramInAirDelegate& delegate) {
        delegate.tvChannelWithEPGProgramInAirRequestPresentError(*this, error);
    });
}

void TVChannelWithEPGProgramInAir::detailEntryBrowserEntryInfoIsUpdated(
    QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info)
{
    if (&browser != epgProgramBrowser_.get()) return;
    informDelegate([&](TVChannelWithEPGProgramInAirDelegate& delegate) {
        delegate.tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(*this, info);
    });
}

void TVChannelWithEPGProgramInAir::detailEntryBrowserRequestPresentError(
    QVDetailEntryInfoBrowser& browser, const platform::Error& error)
{
    if (&browser != epgProgramBrowser_.get()) return;
    informDelegate([&](TVChannelWithEPGProgramInAirDelegate& delegate) {
        delegate.tvChannelWithEPGProgramInAirRequestPresentError(*this, error);
    });
}

void TVChannelWithEPGProgramInAir::informDelegate(
    const std::function<void(TVChannelWithEPGProgramInAirDelegate&)>& call)
{
    // The weak reference is turned into a shared one under the lock, which keeps the delegate
    // alive until the call ends even if uninitializeBrowser runs meanwhile on another thread.
    std::shared_ptr<TVChannelWithEPGProgramInAirDelegate> delegate;
    {
        std::lock_guard guard(lock_);
        delegate = delegate_.lock();
    }
    // Called after this method's own guard is released. If the caller already holds the recursive
    // lock, as when the details are re-pointed in contentContainerInfoIsUpdated, the delegate
    // still runs under it.
    if (delegate) call(*delegate);
}
