/*
 * Takes the poster and the result kind from a unified container, both under one hold of its entry
 * lock, so the two are read together. Cloning and restrictions then work on the stored values
 * without going back to the container.
 */
#include "browsing/viewmodels/UnifiedContainerBrowserInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentEntryContainer.h"

UnifiedContainerBrowserInfo::UnifiedContainerBrowserInfo()
    : ContentPosterFields(staticClass())
{
}

UnifiedContainerBrowserInfo::UnifiedContainerBrowserInfo(QVContentEntryContainer& container)
    : ContentContainerBrowserInfo(container)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(container.entryLock());
    fillPosterFromRawData(container);
    setUnifiedContentType(container.getValueForTagWithPath("contentType"));
}

const BrowserViewModelClass& UnifiedContainerBrowserInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("UnifiedContainerBrowserInfo", 240, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> UnifiedContainerBrowserInfo::clone() const
{
    return std::make_shared<UnifiedContainerBrowserInfo>(*this);
}

void UnifiedContainerBrowserInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    // The base call handles the inherited container data; the poster is a separate base class and
    // would stay unrestricted without the second call.
    ContentContainerBrowserInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
}
