/*
 * Supplies the class descriptor, made once on first use, and a clone that keeps the concrete type
 * behind a base pointer.
 */
#include "browsing/viewmodels/OnDemandRootContainerBrowserInfo.h"

const BrowserViewModelClass& OnDemandRootContainerBrowserInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("OnDemandRootContainerBrowserInfo", 10, false);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> OnDemandRootContainerBrowserInfo::clone() const
{
    return std::make_shared<OnDemandRootContainerBrowserInfo>(*this);
}
