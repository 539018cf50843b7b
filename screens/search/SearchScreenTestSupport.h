#pragma once

#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "screens/ondemand/OnDemandScreenTestSupport.h"

namespace qvtest {

// The application of the search tests: the on-demand screens' fake, whose login session also
// serves the channel line-up.
class SearchAppDelegate : public OnDemandAppDelegate {
public:
    static std::shared_ptr<SearchAppDelegate> make(
        std::shared_ptr<QVContentManager> manager, std::shared_ptr<QVContentEntryLogin> session)
    {
        auto app = std::make_shared<SearchAppDelegate>();
        app->manager = std::move(manager);
        app->session = std::move(session);
        app->login = LoginEntryInfo::loginEntryInfo();
        app->login->setLoginEntry(app->session);
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        return app;
    }

    std::shared_ptr<QVContentEntryLogin> session;
    std::shared_ptr<QVContentEntryLogin> getLoginSessionEntry() override { return session; }
};

// A word of a programme title of the first guide day that names no channel (channel hits come
// first in the fake's guide search, drawn as empty programme cards), in some asset title as well
// when `inAssets`, in none otherwise; "e" when there is none.
inline std::string programmeWordOfTheCatalogue(const demo::DemoCatalogue& catalogue, bool inAssets)
{
    auto lowered = [](std::string text) {
        for (auto& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    auto inAny = [&](const std::vector<demo::DemoItem>& items, const std::string& word) {
        for (const auto& item : items)
            if (lowered(item.title).find(word) != std::string::npos) return true;
        return false;
    };
    for (int slot = 0; slot < 40; ++slot) {
        std::istringstream words(lowered(catalogue.programme(0, slot).title));
        for (std::string word; words >> word;)
            if (word.size() > 3 && !inAny(catalogue.channels(), word) && inAny(catalogue.assets(), word) == inAssets)
                return word;
    }
    return "e";
}

}  // namespace qvtest
