/*
 * Passes on the four reports about a channel and its programme on air as closures handed to
 * forward. Each closure owns its payload and calls the method of the same name on the target, so
 * the reports stay distinct: a channel with nothing on air arrives through a call of its own, not
 * as a null programme.
 */
#include "shell/TVChannelWithEPGProgramInAirMainThreadBridge.h"

#include "browsing/composites/TVChannelWithEPGProgramInAir.h"

void TVChannelWithEPGProgramInAirMainThreadBridge::tvChannelWithEPGProgramInAirChannelEntryIsUpdated(
    TVChannelWithEPGProgramInAir& browser, std::shared_ptr<ContentContainerBrowserInfo> channel)
{
    // The lambda works with its parameter b instead of capturing the browser reference, which
    // leaves the browser's lifetime to forward.
    forward(browser,
        [channel = std::move(channel)](TVChannelWithEPGProgramInAirDelegate& target, TVChannelWithEPGProgramInAir& b) {
            target.tvChannelWithEPGProgramInAirChannelEntryIsUpdated(b, channel);
        });
}

void TVChannelWithEPGProgramInAirMainThreadBridge::tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(
    TVChannelWithEPGProgramInAir& browser, std::shared_ptr<DetailEntryInfo> programme)
{
    forward(browser,
        [programme = std::move(programme)](
            TVChannelWithEPGProgramInAirDelegate& target, TVChannelWithEPGProgramInAir& b) {
            target.tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(b, programme);
        });
}

void TVChannelWithEPGProgramInAirMainThreadBridge::tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(
    TVChannelWithEPGProgramInAir& browser, std::shared_ptr<ContentContainerBrowserInfo> channel)
{
    forward(browser,
        [channel = std::move(channel)](TVChannelWithEPGProgramInAirDelegate& target, TVChannelWithEPGProgramInAir& b) {
            target.tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(b, channel);
        });
}

void TVChannelWithEPGProgramInAirMainThreadBridge::tvChannelWithEPGProgramInAirRequestPresentError(
    TVChannelWithEPGProgramInAir& browser, const platform::Error& error)
{
    // Copying the error into the closure makes it independent of the caller's object.
    forward(browser, [error](TVChannelWithEPGProgramInAirDelegate& target, TVChannelWithEPGProgramInAir& b) {
        target.tvChannelWithEPGProgramInAirRequestPresentError(b, error);
    });
}
