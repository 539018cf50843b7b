#include "demo/DemoOperator.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace demo {

std::unique_ptr<DemoOperator> DemoOperator::start(DemoOperatorOptions options)
{
    auto made = std::unique_ptr<DemoOperator>(new DemoOperator());
    DemoBackOfficeOptions& office = options.backOffice;
    if (office.accounts.empty()) office.accounts.push_back(DemoAccount {});
    if (!options.keepGuideStart) {
        const int64_t now = int64_t(std::time(nullptr));
        office.sizes.guideStart = now - now % 86400;
    }

    made->setTopBox_ = std::make_unique<DemoSetTopBox>(options.setTopBoxAddress, options.setTopBoxPort);
    if (made->setTopBox_->port() == 0)
        throw std::runtime_error("demo operator: cannot bind the set-top box at " + options.setTopBoxAddress);
    made->controlServer_ = std::make_unique<DemoControlServer>(options.controlServerPort);
    made->remoteScheduler_ = std::make_unique<DemoRemoteScheduler>(options.remoteSchedulerPort);

    DemoAccount& account = office.accounts.front();
    if (account.rsEndPoint.empty()) account.rsEndPoint = made->remoteScheduler_->baseURL();
    if (account.themeVersion.empty()) account.themeVersion = "demo-1";  // the follow names the demo's theme
    made->account_ = account;
    if (!options.clipsFolder.empty()) {
        made->clips_ = std::make_unique<DemoClips>(options.clipsFolder);
        made->media_ = DemoHttpServer::http();
        made->media_->fallback([clips = made->clips_.get()](const DemoRequest& request) -> std::optional<DemoReply> {
            return clips->reply(request.path);
        });
        if (office.mediaBase.empty()) office.mediaBase = made->media_->url("");
    }
    made->backOffice_ = DemoBackOffice::start(office);

    made->setTopBox_->answerDiscovery(account.customerId, options.setTopBoxId, options.setTopBoxName);
    made->controlServer_->setDevices({ { options.setTopBoxId, options.setTopBoxName, "STB" } });
    made->remoteScheduler_->setAccount(account.rsUserName, account.password);
    made->remoteScheduler_->setRecorders(nlohmann::json::array({ {
        { "name", options.setTopBoxName },
        { "state", "RUNNING" },
        { "rsDeviceIp", made->setTopBox_->address() },
        { "rsDevicePort", std::to_string(made->setTopBox_->port()) },
        { "hasDVRCapability", true },
        { "isPVREnabled", true },
    } }));
    nlohmann::json channels = nlohmann::json::array();
    for (const DemoItem& channel : made->backOffice_->catalogue().channels()) {
        char callSign[16];
        std::snprintf(callSign, sizeof callSign, "QV%03d", channel.index + 1);
        channels.push_back({ { "callSign", callSign }, { "name", channel.title }, { "channelId", channel.index + 1 },
            { "isDVREnabled", channel.index % 2 == 0 } });
    }
    made->remoteScheduler_->setChannels(std::move(channels));
    return made;
}

DemoOperator::~DemoOperator() = default;

}  // namespace demo
