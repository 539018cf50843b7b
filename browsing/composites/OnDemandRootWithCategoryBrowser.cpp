#include "browsing/composites/OnDemandRootWithCategoryBrowser.h"

std::shared_ptr<OnDemandRootWithCategoryBrowser> OnDemandRootWithCategoryBrowser::onDemandRootWithCategoryBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<OnDemandRootWithCategoryBrowser>(new OnDemandRootWithCategoryBrowser(std::move(manager)));
}

OnDemandRootWithCategoryBrowser::OnDemandRootWithCategoryBrowser(std::shared_ptr<QVContentManager> manager)
    : CompositeRootBrowser(std::move(manager))
{
}

OnDemandRootWithCategoryBrowser::~OnDemandRootWithCategoryBrowser() = default;
