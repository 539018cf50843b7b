/*
 * Builds the view model of an opened on-demand category from its container, adding a poster to the
 * base class's data. The sub-category counts are not touched here and have to be set through their
 * setters afterwards.
 */
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentEntryContainer.h"

VODCategoryContainerBrowserInfo::VODCategoryContainerBrowserInfo()
    : ContentPosterFields(staticClass())
{
}

VODCategoryContainerBrowserInfo::VODCategoryContainerBrowserInfo(QVContentEntryContainer& container)
    : ContentContainerBrowserInfo(container)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(container.entryLock());
    fillPosterFromRawData(container);
}

const BrowserViewModelClass& VODCategoryContainerBrowserInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("VODCategoryContainerBrowserInfo", 11, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> VODCategoryContainerBrowserInfo::clone() const
{
    // Copies through the concrete type, so the poster and both counts go along; a copy made as the
    // base type would lose them.
    return std::make_shared<VODCategoryContainerBrowserInfo>(*this);
}

void VODCategoryContainerBrowserInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    ContentContainerBrowserInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
}
