#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentPurchasableProtocol.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "testing/FakeCatalogue.h"
#include "testing/MainLoopPump.h"
#include "ui/Application.h"

namespace qvtest {

// The application of the on-demand screen's tests: the screens' fake with a content manager logged
// in to the fake back office, the login's root access infos, switchable recommendations, a
// related list to follow a playback, the play rules of a real application (bought or free, and
// not restricted) and a record of what it was asked to play and to unlock.
class OnDemandAppDelegate : public ScreenAppDelegate {
public:
    static std::shared_ptr<OnDemandAppDelegate> make(std::shared_ptr<QVContentManager> manager)
    {
        auto app = std::make_shared<OnDemandAppDelegate>();
        app->manager = std::move(manager);
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        return app;
    }

    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<LoginEntryInfo> login;
    bool recommendOn = false;
    bool masterPass = false;
    std::shared_ptr<AccessInfo> recommended;
    std::shared_ptr<AccessInfo> related;
    std::optional<std::string> relatedTitle;
    std::vector<std::shared_ptr<VODAssetDetailEntryInfo>> played;
    std::vector<std::function<void()>> unlockRequests;

    std::shared_ptr<QVContentManager> getQVContentManager() override { return manager; }
    std::shared_ptr<LoginEntryInfo> getLoginInfo() override { return login; }
    bool featureRecommendIsOn() override { return recommendOn; }
    std::shared_ptr<AccessInfo> getRecommendedVODAccessInfo() override { return recommended; }
    std::shared_ptr<AccessInfo> getRelatedVODAccessInfo() override { return related; }
    std::optional<std::string> getRaletedVODTitle() override { return relatedTitle; }
    bool isMasterPassAvailable() override { return masterPass; }
    bool requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::function<void()> call) override
    {
        unlockRequests.push_back(std::move(call));
        return true;
    }
    bool canEnablePlayButtonForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset) override
    {
        return asset && !isContentRestrictedForCurrentUser(asset) && (asset->isPurchased() || asset->isFree());
    }
    bool canEnablePlayButtonForVODBundle(const std::shared_ptr<VODBundleContainerBrowserInfo>& bundle,
        const std::shared_ptr<VODAssetDetailEntryInfo>& asset) override
    {
        return bundle && asset && !isContentRestrictedForCurrentUser(asset)
            && (bundle->isPurchased() || bundle->isFree());
    }
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>&) override { return true; }
    void playContentForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset) override
    {
        played.push_back(asset);
    }
};

// The reply of the back office for an item, as the fake sends it, with another price and with or
// without the playable resource (what an acquired item carries).
inline std::string itemReply(
    const FakeItem& item, const std::string& namespaceURI, const std::string& newPrice, bool playable)
{
    std::string fields = item.fieldsXml;
    const std::string price = "<price>" + xmlEscaped(item.price) + "</price>";
    if (auto at = fields.find(price); at != std::string::npos)
        fields.replace(at, price.size(), "<price>" + xmlEscaped(newPrice) + "</price>");
    if (playable) fields += "<resource><protocol>hls</protocol></resource>";
    auto element = [](const std::string& name, const std::string& value) {
        return "<" + name + ">" + xmlEscaped(value) + "</" + name + ">";
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><content xmlns=\""
        + xmlEscaped(namespaceURI) + "\">" + element("contentId", item.contentId);
    if (!item.parentId.empty()) xml += element("parentId", item.parentId);
    xml += element("title", item.title);
    if (!item.contentType.empty()) xml += element("contentType", item.contentType);
    xml += element("uri", item.getURI);
    if (!item.browseURI.empty()) xml += element("children", item.browseURI);
    if (!item.resourceId.empty()) xml += element("resourceId", item.resourceId);
    return xml + fields + "</content>";
}

// What a free item not yet acquired looks like.
inline std::string freeItemReply(const FakeItem& item, const std::string& namespaceURI)
{
    return itemReply(item, namespaceURI, "0.0", false);
}

// A page of children as the fake sends it: the given categories only.
inline std::string categoryPageReply(const std::vector<FakeItem>& categories, const std::string& namespaceURI)
{
    auto element = [](const std::string& name, const std::string& value) {
        return "<" + name + ">" + xmlEscaped(value) + "</" + name + ">";
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><contents xmlns=\""
        + xmlEscaped(namespaceURI) + "\" page=\"0\" size=\"" + std::to_string(categories.size())
        + "\" total=\"" + std::to_string(categories.size()) + "\">";
    for (const auto& item : categories) {
        xml += "<content>" + element("contentId", item.contentId) + element("parentId", item.parentId)
            + element("title", item.title) + element("contentType", item.contentType) + element("uri", item.getURI)
            + element("children", item.browseURI) + item.fieldsXml + "</content>";
    }
    return xml + "</contents>";
}

// How many events of the type the analytics logger holds.
inline int64_t analyticsEvents(int64_t type)
{
    int64_t count = 0;
    for (const auto& event : QVAnalyticsEventLogger::sharedInstance()->events()) {
        const auto* record = event.dictionary();
        if (!record || !record->count("10")) continue;  // "10": the event type on the wire
        if (record->at("10").asInteger() == type) ++count;
    }
    return count;
}

}  // namespace qvtest
