/*
 * Fits the detail browser to a guide programme by supplying the entry object that its GET is to
 * fill.
 */
#include "browsing/browsers/EPGProgramDetailsBrowser.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"

std::shared_ptr<EPGProgramDetailsBrowser> EPGProgramDetailsBrowser::epgProgramDetailsBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    // The constructor is protected, which rules out make_shared; registering follows once a
    // shared_ptr owns the browser.
    std::shared_ptr<EPGProgramDetailsBrowser> browser(new EPGProgramDetailsBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

EPGProgramDetailsBrowser::EPGProgramDetailsBrowser(std::shared_ptr<QVContentManager> manager)
    : QVDetailEntryInfoBrowser(std::move(manager))
{
}

std::shared_ptr<QVContentEntry> EPGProgramDetailsBrowser::generateNewDetailEntryWithAccessInfo(const AccessInfo& info)
{
    return QVContentEntryInfoTVChannelShedule::qvContentEntryInfoTVChannelShedule(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}
