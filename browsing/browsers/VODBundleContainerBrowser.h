#pragma once

#include "browsing/browsers/BrowserPurchase.h"
#include "browsing/browsers/VODCategoryContainerBrowser.h"

// One bundle: keeps its assets and buys the bundle. At most one purchase is in flight; the test
// and the claim happen under the browser's lock, so two callers can never send two purchases.
// The outcome goes to the delegate's QVContentContainerPurchaseDelegate side, when it has one.
class VODBundleContainerBrowser : public VODCategoryContainerBrowser {
public:
    static std::shared_ptr<VODBundleContainerBrowser> vodBundleContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

    // Answers whether a purchase was sent: not while one is in flight, nor for a snapshot without
    // price capability or whose content id is absent or differs from the browsed bundle's.
    bool purchaseContentContainer(
        const std::shared_ptr<ContentContainerBrowserInfo>& bundle, const std::string& shareFlag, bool usePVQPurchase);
    // Forgets the purchase in flight (its reply is then ignored); answers yes.
    bool cancelPurchase();
    std::shared_ptr<QVPurchaseContentTask> purchaseTask() const;

    void purchaseContentCompleated(const std::shared_ptr<QVPurchaseContentTask>& task) override;
    void purchaseContentFailed(
        const std::shared_ptr<QVPurchaseContentTask>& task, const platform::Error& error) override;

protected:
    explicit VODBundleContainerBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntryContainer> generateNewContentContainerWithAccessInfo(const AccessInfo& info) override;
    EntryFactory containerClass() const override;
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;

private:
    void informPurchase(
        std::shared_ptr<ContentContainerBrowserInfo> result, const std::optional<platform::Error>& error);

    BrowserPurchase purchase_;  // guarded by the browser lock
};
