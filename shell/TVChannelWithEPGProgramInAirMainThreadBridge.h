#pragma once

#include <memory>

#include "browsing/composites/TVChannelWithEPGProgramInAirDelegate.h"
#include "shell/MainThreadBridge.h"

// What one channel resolves to (its entry and the programme on air), moved to the main thread (MainThreadBridge).
class TVChannelWithEPGProgramInAirMainThreadBridge : public TVChannelWithEPGProgramInAirDelegate,
                                                     public MainThreadBridge<TVChannelWithEPGProgramInAirDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    void tvChannelWithEPGProgramInAirChannelEntryIsUpdated(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<ContentContainerBrowserInfo> channel) override;
    void tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<DetailEntryInfo> programme) override;
    // Carries the channel entry, as the entry report does, but tells the target that no programme
    // goes with it.
    void tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<ContentContainerBrowserInfo> channel) override;
    void tvChannelWithEPGProgramInAirRequestPresentError(
        TVChannelWithEPGProgramInAir& browser, const platform::Error& error) override;
};
