#pragma once

#include "browsing/browsers/BrowserPurchase.h"
#include "browsing/browsers/QVDetailEntryInfoBrowser.h"

// One on-demand asset; also buys it. At most one purchase is in flight: the test and the claim
// happen under the browser's lock. The outcome goes to the delegate's QVDetailEntryPurchaseDelegate
// side, when it has one.
class VODAssetDetailsBrowser : public QVDetailEntryInfoBrowser {
public:
    static std::shared_ptr<VODAssetDetailsBrowser> vodAssetDetailsBrowser(std::shared_ptr<QVContentManager> manager);

    // Answers whether a purchase was sent: not while one is in flight, nor for a snapshot without
    // price capability or whose content id is absent or differs from the fetched asset's.
    bool purchaseDetailEntry(
        const std::shared_ptr<DetailEntryInfo>& asset, const std::string& shareFlag, bool usePVQPurchase);
    bool cancelPurchase();
    std::shared_ptr<QVPurchaseContentTask> purchaseTask() const;

    void purchaseContentCompleated(const std::shared_ptr<QVPurchaseContentTask>& task) override;
    void purchaseContentFailed(
        const std::shared_ptr<QVPurchaseContentTask>& task, const platform::Error& error) override;

protected:
    explicit VODAssetDetailsBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntry> generateNewDetailEntryWithAccessInfo(const AccessInfo& info) override;

private:
    void informPurchase(const std::shared_ptr<DetailEntryInfo>& result, const std::optional<platform::Error>& error);

    BrowserPurchase purchase_;  // guarded by the browser lock
};
