#pragma once

#include <memory>

#include "platform/Error.h"

class ContentContainerBrowserInfo;
class DetailEntryInfo;
class TVChannelWithEPGProgramInAir;

// Told what one channel resolves to. Called on the thread the child reported on; a reset of a
// child inside a call of the owner is reported on the owner's thread before the call returns.
class TVChannelWithEPGProgramInAirDelegate {
public:
    virtual ~TVChannelWithEPGProgramInAirDelegate() = default;
    virtual void tvChannelWithEPGProgramInAirChannelEntryIsUpdated(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<ContentContainerBrowserInfo> channel)
        = 0;
    virtual void tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<DetailEntryInfo> programme)
        = 0;
    // The channel's schedule at the request instant is complete and holds no programme.
    virtual void tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<ContentContainerBrowserInfo> channel)
        = 0;
    virtual void tvChannelWithEPGProgramInAirRequestPresentError(
        TVChannelWithEPGProgramInAir& browser, const platform::Error& error)
        = 0;
};
