/*
 * Splits parental control into two paths: questions go straight to the target on the asking
 * thread, because the caller needs the return value, while status reports are queued for the main
 * thread.
 */
#include "shell/ParentalControlMainThreadBridge.h"

#include "browsing/parental/ParentalStatus.h"
#include "platform/Clock.h"

namespace {

platform::Date now()
{
    return platform::Date { platform::Clock::current().now() };
}

}  // namespace

bool ParentalControlMainThreadBridge::mustApplyParentalRestrictions()
{
    // The strong pointer keeps the target alive while it answers; without a target the restrictive
    // answer, true, is given.
    auto target = connectedTarget();
    return target ? target->mustApplyParentalRestrictions() : true;
}

platform::Date ParentalControlMainThreadBridge::dateToUseForParentalCheck()
{
    auto target = connectedTarget();
    return target ? target->dateToUseForParentalCheck() : now();
}

platform::Date ParentalControlMainThreadBridge::epgStartupDate()
{
    auto target = connectedTarget();
    return target ? target->epgStartupDate() : now();
}

void ParentalControlMainThreadBridge::parentalStatusChangedFor(std::shared_ptr<BrowserViewModel> playableContent,
    std::shared_ptr<BrowserViewModel> parentalContent, const ParentalStatus& status)
{
    // No browser is named here, so the single-argument forward() is used; the captured pointers
    // keep both contents alive until delivery, and status is copied because it came by reference.
    forward([playableContent = std::move(playableContent), parentalContent = std::move(parentalContent), status](
                ParentalControlDelegate& target) {
        target.parentalStatusChangedFor(playableContent, parentalContent, status);
    });
}

void ParentalControlMainThreadBridge::parentalStatusValidateFailedForContentWithAccessInfo(
    std::shared_ptr<AccessInfo> accessInfo, const platform::Error& error)
{
    forward([accessInfo = std::move(accessInfo), error](ParentalControlDelegate& target) {
        target.parentalStatusValidateFailedForContentWithAccessInfo(accessInfo, error);
    });
}

std::shared_ptr<BrowserViewModel> ParentalControlMainThreadBridge::getCurrentPlayableContentSubjectToParentalMonitor()
{
    auto target = connectedTarget();
    // A null result also stands for a disconnected bridge, not just for a target that has no
    // content to name.
    return target ? target->getCurrentPlayableContentSubjectToParentalMonitor() : nullptr;
}
