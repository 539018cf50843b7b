/*
 * Turns five reports of a line-up browser into closures for the main thread. Each method packs its
 * arguments into a lambda and passes it with the browser to forward; the lambda repeats the same
 * report on the delegate and browser it is given as parameters. Nothing is stored in the bridge by
 * these methods, and the payloads pass through unread, null pointers included.
 */
#include "shell/TVChannelLineupWithEPGBrowserMainThreadBridge.h"

#include "browsing/composites/TVChannelLineupWithEPGBrowser.h"

void TVChannelLineupWithEPGBrowserMainThreadBridge::tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(
    TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> lineup)
{
    // The pointer is moved into the closure, so the closure itself keeps the line-up alive until
    // it has run. The lambda isn't mutable, so its capture is const and the target receives a copy
    // of the pointer.
    forward(browser,
        [lineup = std::move(lineup)](TVChannelLineupWithEPGBrowserDelegate& target, TVChannelLineupWithEPGBrowser& b) {
            target.tvChannelLineupWithEPGBrowserChannelLineupIsUpdated(b, lineup);
        });
}

void TVChannelLineupWithEPGBrowserMainThreadBridge::tvChannelLineupWithEPGBrowserChannelIsUpdated(
    TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel)
{
    forward(browser,
        [channel = std::move(channel)](TVChannelLineupWithEPGBrowserDelegate& target,
            TVChannelLineupWithEPGBrowser& b) { target.tvChannelLineupWithEPGBrowserChannelIsUpdated(b, channel); });
}

void TVChannelLineupWithEPGBrowserMainThreadBridge::tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(
    TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
    std::shared_ptr<ContentContainerBrowserInfo> guide)
{
    forward(browser,
        [channel = std::move(channel), guide = std::move(guide)](
            TVChannelLineupWithEPGBrowserDelegate& target, TVChannelLineupWithEPGBrowser& b) {
            target.tvChannelLineupWithEPGBrowserChannelChannelEPGIsUpdated(b, channel, guide);
        });
}

void TVChannelLineupWithEPGBrowserMainThreadBridge::tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(
    TVChannelLineupWithEPGBrowser& browser, std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel,
    std::shared_ptr<ContentContainerBrowserEntryInfo> programme)
{
    forward(browser,
        [channel = std::move(channel), programme = std::move(programme)](
            TVChannelLineupWithEPGBrowserDelegate& target, TVChannelLineupWithEPGBrowser& b) {
            target.tvChannelLineupWithEPGBrowserChannelSingleEPGProgramIsUpdated(b, channel, programme);
        });
}

void TVChannelLineupWithEPGBrowserMainThreadBridge::tvChannelLineupWithEPGBrowserRequestPresentError(
    TVChannelLineupWithEPGBrowser& browser, const platform::Error& error)
{
    // The error arrives by reference and is captured by value: a captured reference could dangle
    // once the caller has returned.
    forward(browser, [error](TVChannelLineupWithEPGBrowserDelegate& target, TVChannelLineupWithEPGBrowser& b) {
        target.tvChannelLineupWithEPGBrowserRequestPresentError(b, error);
    });
}
