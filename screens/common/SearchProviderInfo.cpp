#include "screens/common/SearchProviderInfo.h"

#include "browsing/browsers/UnifiedContainerSearchBrowser.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "shell/QVContentContainerBrowserMainThreadBridge.h"
