/*
 * Supplies the class descriptor and the copying for the line-up's view model; all data handling is
 * inherited from the container base.
 */
#include "browsing/viewmodels/TVChannelLineupContainerBrowserInfo.h"

const BrowserViewModelClass& TVChannelLineupContainerBrowserInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("TVChannelLineupContainerBrowserInfo", 20, false);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> TVChannelLineupContainerBrowserInfo::clone() const
{
    return std::make_shared<TVChannelLineupContainerBrowserInfo>(*this);
}
