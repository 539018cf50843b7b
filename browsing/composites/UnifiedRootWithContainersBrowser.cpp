#include "browsing/composites/UnifiedRootWithContainersBrowser.h"

std::shared_ptr<UnifiedRootWithContainersBrowser> UnifiedRootWithContainersBrowser::unifiedRootWithContainersBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<UnifiedRootWithContainersBrowser>(new UnifiedRootWithContainersBrowser(std::move(manager)));
}

UnifiedRootWithContainersBrowser::UnifiedRootWithContainersBrowser(std::shared_ptr<QVContentManager> manager)
    : CompositeRootBrowser(std::move(manager))
{
}

UnifiedRootWithContainersBrowser::~UnifiedRootWithContainersBrowser() = default;
