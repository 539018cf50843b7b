#include "client/util/QNLocalization.h"

#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

void QNLocalization::applicationLanguageChanged(
    const std::shared_ptr<QNLocalization>& object, const platform::Notification&)
{
    if (!object) return;
    std::weak_ptr<QNLocalization> weak = object;
    platform::onMainThread(
        [weak] {
            if (auto alive = weak.lock()) alive->localizeResources();
        },
        platform::Wait::No);
}
