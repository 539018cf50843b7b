/*
 * Fits the paging container browser to the on-demand root: it supplies the root container for the
 * GET, the factory for page tasks and the filter that the base applies to each child of a page.
 */
#include "browsing/browsers/OnDemandRootContainerBrowser.h"

#include <typeinfo>

#include "browsing/viewmodels/AccessInfo.h"
#include "client/model/QVContentContainerOnDemandRoot.h"
#include "client/model/QVContentContainerVODCategory.h"

std::shared_ptr<OnDemandRootContainerBrowser> OnDemandRootContainerBrowser::onDemandRootContainerBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<OnDemandRootContainerBrowser> browser(new OnDemandRootContainerBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

OnDemandRootContainerBrowser::OnDemandRootContainerBrowser(std::shared_ptr<QVContentManager> manager)
    : QVContentContainerBrowser(std::move(manager), 1, 20)
{
}

std::shared_ptr<QVContentEntryContainer> OnDemandRootContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentContainerOnDemandRoot::qvContentContainerOnDemandRoot(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

QVContentContainerBrowser::EntryFactory OnDemandRootContainerBrowser::containerClass() const
{
    return &QVContentContainerOnDemandRoot::qvContentEntry;
}

bool OnDemandRootContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    // typeid on a reference gives the object's dynamic type, so a class derived from the category
    // is refused too. The base checks for null before it calls here, which makes the dereference
    // valid.
    const QVContentEntry& entry = *child;
    return typeid(entry) == typeid(QVContentContainerVODCategory);
}
