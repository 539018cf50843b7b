/*
 * Builds the trailer entry that the inherited detail logic fills and reports; the class adds only
 * its creation and the entry's kind.
 */
#include "browsing/browsers/TrailerAssetDetailsBrowser.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "client/model/QVContentEntryInfoTrailer.h"

std::shared_ptr<TrailerAssetDetailsBrowser> TrailerAssetDetailsBrowser::trailerAssetDetailsBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<TrailerAssetDetailsBrowser> browser(new TrailerAssetDetailsBrowser(std::move(manager)));
    // Registration takes the shared pointer, so it follows construction and cannot be done in the
    // constructor.
    registerWithManager(browser);
    return browser;
}

TrailerAssetDetailsBrowser::TrailerAssetDetailsBrowser(std::shared_ptr<QVContentManager> manager)
    : QVDetailEntryInfoBrowser(std::move(manager))
{
}

std::shared_ptr<QVContentEntry> TrailerAssetDetailsBrowser::generateNewDetailEntryWithAccessInfo(const AccessInfo& info)
{
    return QVContentEntryInfoTrailer::qvContentEntryInfoTrailer(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}
