/*
 * Starts the demo operator's servers, wires them to each other, and fills the scheduler with
 * sample tasks and recordings. The box, the control server, the scheduler and, if clips are
 * wanted, the media server come first, because their addresses go into the options the back office
 * starts with. Once the back office is up, its catalogue supplies the scheduler's channels and the
 * programmes for addRecordings. An exception on the way destroys whatever was already made, since
 * the half-built operator is held by a unique_ptr.
 */
#include "demo/DemoOperator.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace demo {

std::unique_ptr<DemoOperator> DemoOperator::start(DemoOperatorOptions options)
{
    // The constructor is private, so std::make_unique could not reach it.
    auto made = std::unique_ptr<DemoOperator>(new DemoOperator());
    // A reference into the options, so every default filled in below reaches the back office when
    // it starts.
    DemoBackOfficeOptions& office = options.backOffice;
    if (office.accounts.empty()) office.accounts.push_back(DemoAccount {});
    if (!options.keepGuideStart) {
        // Rounds down to midnight UTC: 1700000000 is 80000 seconds into its day, which gives
        // 1699920000.
        const int64_t now = int64_t(std::time(nullptr));
        office.sizes.guideStart = now - now % 86400;
    }

    made->setTopBox_ = std::make_unique<DemoSetTopBox>(options.setTopBoxAddress, options.setTopBoxPort);
    if (made->setTopBox_->port() == 0)
        throw std::runtime_error("demo operator: cannot bind the set-top box at " + options.setTopBoxAddress);
    made->controlServer_ = std::make_unique<DemoControlServer>(options.controlServerPort);
    made->remoteScheduler_ = std::make_unique<DemoRemoteScheduler>(options.remoteSchedulerPort);

    DemoAccount& account = office.accounts.front();
    // Only empty settings are filled in, so a caller's own value wins. The member copy is taken
    // after both defaults, so that account() shows what the back office was given.
    if (account.rsEndPoint.empty()) account.rsEndPoint = made->remoteScheduler_->baseURL();
    if (account.themeVersion.empty()) account.themeVersion = "demo-1";  // the follow names the demo's theme
    made->account_ = account;
    if (!options.clipsFolder.empty()) {
        made->clips_ = std::make_unique<DemoClips>(options.clipsFolder);
        made->media_ = DemoHttpServer::http();
        // The analytics batches of the client come here too, and are taken without a look.
        made->media_->route("POST", "/AnalyticsWS/eventApp/rest/processEvent/ingest", DemoReply {});
        // The handler keeps a bare pointer to the clips, so media_ must be destroyed before
        // clips_; the order of the members sees to that.
        made->media_->fallback([clips = made->clips_.get()](const DemoRequest& request) -> std::optional<DemoReply> {
            return clips->reply(request.path);
        });
        if (office.mediaBase.empty()) office.mediaBase = made->media_->url("");
        if (office.analyticsPort.empty()) office.analyticsPort = std::to_string(made->media_->port());
    }
    if (office.controlServerAddress.empty()) office.controlServerAddress = made->controlServer_->baseAddress();
    made->backOffice_ = DemoBackOffice::start(office);

    made->setTopBox_->answerDiscovery(account.customerId, options.setTopBoxId, options.setTopBoxName);
    // Id, name and address repeat what the box itself answers with, so that all the services
    // describe the same box.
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
        // Index 0 becomes call sign "QV001" with channel id 1 and may record; index 1 becomes
        // "QV002" with id 2 and may not.
        std::snprintf(callSign, sizeof callSign, "QV%03d", channel.index + 1);
        channels.push_back({ { "callSign", callSign }, { "name", channel.title }, { "channelId", channel.index + 1 },
            { "isDVREnabled", channel.index % 2 == 0 } });
    }
    made->remoteScheduler_->setChannels(std::move(channels));
    made->addRecordings();
    return made;
}

namespace {

std::string isoTime(int64_t seconds)
{
    const std::time_t t = std::time_t(seconds);
    std::tm parts {};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

void DemoOperator::addRecordings()
{
    // Three programmes of the guide to come are to be recorded on the box, and three of the day
    // before were: on the channels the scheduler lets record (the odd channel ids).
    const DemoCatalogue& catalogue = backOffice_->catalogue();
    const int perDay = catalogue.sizes().programmesPerDay;
    // Guards the division by perDay and the modulo by the channel count below.
    if (perDay <= 0 || catalogue.channels().empty()) return;
    const int64_t slotSeconds = 86400 / perDay;
    const int64_t now = int64_t(std::time(nullptr));
    const int64_t start = catalogue.sizes().guideStart;
    // The first slot that has not begun: with hourly slots and a guide from midnight, 10:30 gives
    // 10 + 1 = 11, the 11:00 programme.
    const int nextSlot = int(std::max<int64_t>(0, (now - start) / slotSeconds + 1));
    const std::string device = setTopBox_->address() + ":" + std::to_string(setTopBox_->port());
    const int channels = int(catalogue.channels().size());
    for (int i = 0; i < 3; ++i) {
        // Indexes 0, 2 and 4, thus ids 1, 3 and 5, when there are five channels or more; the
        // modulo keeps shorter line-ups in range.
        const int channel = (2 * i) % channels;
        const int slot = nextSlot + i;
        if (slot >= catalogue.programmeCount()) break;
        const DemoItem programme = catalogue.programme(channel, slot);
        // The catalogue has starts in milliseconds and durations in seconds, while a task wants a
        // text in whole seconds and a duration in milliseconds: 3600 becomes 3600000.
        remoteScheduler_->addRecordTask({ { "id", "demo-task-" + std::to_string(i + 1) },
            { "recordScheduleID", "demo-schedule-" + std::to_string(i + 1) }, { "deviceId", device },
            { "taskChannelId", channel + 1 }, { "taskStartDateTime", isoTime(programme.startMs / 1000) },
            { "taskDuration", int64_t(programme.duration) * 1000 }, { "title", programme.title },
            { "state", "IDLE.READY" }, { "additionalStatusInfo", "SINGLE_PROGRAM" } });
    }
    for (int i = 0; i < 3; ++i) {
        const int channel = (2 * i) % channels;
        const DemoItem programme = catalogue.programme(channel, i * 3 + 4);  // a title of the guide's
        const std::string id = "demo-recording-" + std::to_string(i + 1);
        std::string url = media_ ? media_->url("/recording/" + std::to_string(i) + "/index.m3u8") : std::string();
        // The programmes come from slots 4, 7 and 10, but the start is moved back one day: with
        // hourly slots, slot 4 was recorded at 04:00 on the day before the guide begins.
        remoteScheduler_->addRecordedAsset({ { "id", id }, { "deviceID", device },
            { "scheduledChannelId", { { "id", channel + 1 } } },
            { "startTime", isoTime(start - 86400 + (i * 3 + 4) * slotSeconds) },
            { "recordedDuration", int64_t(programme.duration) * 1000 }, { "title", programme.title },
            { "writeStatus", "DONE_FULL" }, { "resource", { { "url", url } } } });
    }
}

DemoOperator::~DemoOperator() = default;

}  // namespace demo
