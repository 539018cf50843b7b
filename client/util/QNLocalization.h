#pragma once

#include <memory>

namespace platform {
struct Notification;
}

// The language-change hook of every screen: an object that can reload its texts. Screens register
// `applicationLanguageChanged` as their observer of "ApplicationLanguageChanged" and implement
// `localizeResources`.
class QNLocalization {
public:
    virtual ~QNLocalization() = default;
    // Reloads the object's texts; runs on the main thread.
    virtual void localizeResources() = 0;

    // Starts `localizeResources` of the object on the main thread without waiting. The object is
    // held weakly: one that has gone away by then is not called.
    static void applicationLanguageChanged(
        const std::shared_ptr<QNLocalization>& object, const platform::Notification& notification);
};
