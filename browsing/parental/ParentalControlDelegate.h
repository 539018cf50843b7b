#pragma once

#include <memory>

#include "platform/Error.h"
#include "platform/Value.h"

class AccessInfo;
class BrowserViewModel;
struct ParentalStatus;

// The application side of parental control. The manager never holds its lock while it calls any
// of these, so a handler may call back into the manager or stop playback from any thread.
class ParentalControlDelegate {
public:
    virtual ~ParentalControlDelegate() = default;
    // YES while the device is parentally locked.
    virtual bool mustApplyParentalRestrictions() = 0;
    // The moment a channel is judged by (the moment being watched in the stream).
    virtual platform::Date dateToUseForParentalCheck() = 0;
    // The start of the programme guide window of the manager's channel browser.
    virtual platform::Date epgStartupDate() = 0;
    // The monitored content (copies), its parental information and the new status; on the main thread.
    virtual void parentalStatusChangedFor(std::shared_ptr<BrowserViewModel> playableContent,
        std::shared_ptr<BrowserViewModel> parentalContent, const ParentalStatus& status)
        = 0;
    // Fetching a channel's programmes failed; on the main thread.
    virtual void parentalStatusValidateFailedForContentWithAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, const platform::Error& error)
        = 0;
    // The content now in the player, or none when nothing plays.
    virtual std::shared_ptr<BrowserViewModel> getCurrentPlayableContentSubjectToParentalMonitor() = 0;
};
