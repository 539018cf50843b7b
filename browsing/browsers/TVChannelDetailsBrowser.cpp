/*
 * Builds the channel entry that the inherited detail logic fills and reports; the class adds only
 * its creation and the entry's kind.
 */
#include "browsing/browsers/TVChannelDetailsBrowser.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "client/model/QVContentEntryTVChannel.h"

std::shared_ptr<TVChannelDetailsBrowser> TVChannelDetailsBrowser::tvChannelDetailsBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<TVChannelDetailsBrowser> browser(new TVChannelDetailsBrowser(std::move(manager)));
    // Registration takes the shared pointer, so it follows construction and cannot be done in the
    // constructor.
    registerWithManager(browser);
    return browser;
}

TVChannelDetailsBrowser::TVChannelDetailsBrowser(std::shared_ptr<QVContentManager> manager)
    : QVDetailEntryInfoBrowser(std::move(manager))
{
}

std::shared_ptr<QVContentEntry> TVChannelDetailsBrowser::generateNewDetailEntryWithAccessInfo(const AccessInfo& info)
{
    return QVContentEntryTVChannel::qvContentEntryTVChannel(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}
