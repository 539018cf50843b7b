/*
 * Builds the view model of an opened VOD bundle, the container counterpart of the bundle's list
 * entry, by copying poster, price, description and parental data under the container's lock. The
 * copy can later be cloned, or masked in place through a restriction manipulator.
 */
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "browsing/viewmodels/ViewModelFilling.h"
#include "client/model/QVContentContainerVODBundle.h"

VODBundleContainerBrowserInfo::VODBundleContainerBrowserInfo()
    : ContentPosterFields(staticClass())
{
}

// Takes any container: the poster needs no bundle, while the other fields are filled only if the
// cast succeeds.
VODBundleContainerBrowserInfo::VODBundleContainerBrowserInfo(QVContentEntryContainer& container)
    : ContentContainerBrowserInfo(container)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(container.entryLock());
    fillPosterFromRawData(container);
    auto* bundle = dynamic_cast<QVContentContainerVODBundle*>(&container);
    if (!bundle) return;
    setPrice(bundle->getPrice());
    setIsPurchased(bundle->isPurchased());
    setDetailInfo(bundle->getDetailInfo());
    setIsFree(isFreePrice(price()));
    // All the parental fields, not the rating alone: without the restricted flag a restricted
    // bundle's title, description and poster would show while the device is locked.
    fillParentalFields(*this, *bundle);
}

const BrowserViewModelClass& VODBundleContainerBrowserInfo::staticClass()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together, so the returned reference stays valid and identical.
    static const BrowserViewModelClass viewModelClass("VODBundleContainerBrowserInfo", 12, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> VODBundleContainerBrowserInfo::clone() const
{
    return std::make_shared<VODBundleContainerBrowserInfo>(*this);
}

void VODBundleContainerBrowserInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    ContentContainerBrowserInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
    // No description means nothing to mask, and the field stays absent.
    if (auto text = detailInfo()) setDetailInfo(manipulator.shortStringManipulation(text));
}
