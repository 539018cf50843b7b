#pragma once

#include <memory>

#include "browsing/parental/ParentalControlDelegate.h"
#include "shell/MainThreadBridge.h"

// The application side of parental control seen through a bridge (MainThreadBridge). The status
// reports are queued for the main thread; the questions the manager asks are answered at once, on
// the asking thread, by the target (which answers them from any thread). Disconnected, or with the
// target gone, the device counts as locked, the dates are the clock's now and nothing plays.
class ParentalControlMainThreadBridge : public ParentalControlDelegate,
                                        public MainThreadBridge<ParentalControlDelegate> {
public:
    using MainThreadBridge::MainThreadBridge;

    bool mustApplyParentalRestrictions() override;
    platform::Date dateToUseForParentalCheck() override;
    platform::Date epgStartupDate() override;
    void parentalStatusChangedFor(std::shared_ptr<BrowserViewModel> playableContent,
        std::shared_ptr<BrowserViewModel> parentalContent, const ParentalStatus& status) override;
    void parentalStatusValidateFailedForContentWithAccessInfo(
        std::shared_ptr<AccessInfo> accessInfo, const platform::Error& error) override;
    std::shared_ptr<BrowserViewModel> getCurrentPlayableContentSubjectToParentalMonitor() override;
};
