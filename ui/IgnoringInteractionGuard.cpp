/*
 * Holds one count of ignored interaction; active_ keeps a repeated end() from ending a count held
 * elsewhere.
 */
#include "ui/IgnoringInteractionGuard.h"

#include "ui/Application.h"

namespace ui {

IgnoringInteractionGuard::IgnoringInteractionGuard()
{
    Application::shared().beginIgnoringInteractionEvents();
}

void IgnoringInteractionGuard::end()
{
    if (!active_) return;
    active_ = false;
    Application::shared().endIgnoringInteractionEvents();
}

}  // namespace ui
