#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "demo/DemoBackOffice.h"
#include "demo/DemoClips.h"
#include "demo/DemoControlServer.h"
#include "demo/DemoHttpServer.h"
#include "demo/DemoRemoteScheduler.h"
#include "demo/DemoSetTopBox.h"
#include "platform/ServerTrust.h"

namespace demo {

struct DemoOperatorOptions {
    // The back office's settings; its guide starts at the beginning of the current UTC day unless
    // `keepGuideStart` is set, so the fourteen days cover today.
    DemoBackOfficeOptions backOffice;
    bool keepGuideStart = false;
    int remoteSchedulerPort = 0;  // 0: an ephemeral port
    int controlServerPort = 0;
    std::string setTopBoxAddress = "127.0.0.2";  // a 127.0.0.x address
    uint16_t setTopBoxPort = 0;  // the multiscreen port the client must listen on too; 0: ephemeral
    std::string setTopBoxId = "demo-stb-1";
    std::string setTopBoxName = "Living room";
    // Not empty: the clips made there (DemoClips) are every stream of the catalogue, served over
    // plain HTTP on 127.0.0.1 by a media server of their own, which a player reaches without the
    // back office's anchor; the media server also takes the client's analytics batches (the back
    // office names its port). Empty: the stream addresses name the back office, which has none.
    std::string clipsFolder;
};

// The whole demo operator on loopback: the back office (HTTPS with the demo certificate), the
// remote scheduler, the multiscreen control server and one set-top box of the first subscriber's
// household, started together and stopped together when destroyed. The back office names the remote
// scheduler and its theme in its follow reply; the scheduler knows the subscriber (his remote-scheduler user name
// and password), the box as its recorder, the line-up's channels, three programmes to come it is to
// record and three of the day before it recorded; the back office's token call names the control
// server, which lists the
// box; the box answers discovers of the subscriber's household. Nothing listens outside 127.0.0.0/8.
class DemoOperator {
public:
    static std::unique_ptr<DemoOperator> start(DemoOperatorOptions options = {});
    ~DemoOperator();
    DemoOperator(const DemoOperator&) = delete;
    DemoOperator& operator=(const DemoOperator&) = delete;

    // The back office's "serverURL" (scheme and host) and port, as the client is configured.
    std::string serverURL() const { return backOffice_->serverURL(); }
    int serverPort() const { return backOffice_->port(); }
    std::string backOfficeURL(const std::string& pathAndQuery = {}) const { return backOffice_->url(pathAndQuery); }
    std::string remoteSchedulerURL() const { return remoteScheduler_->baseURL(); }
    std::string controlServerAddress() const { return controlServer_->baseAddress(); }
    // "http://127.0.0.1:<port>" of the media server, empty without one; and how many clips it has.
    std::string mediaURL() const { return media_ ? media_->url("") : std::string(); }
    int clipCount() const { return clips_ ? clips_->count() : 0; }
    const std::string& setTopBoxAddress() const { return setTopBox_->address(); }
    uint16_t setTopBoxPort() const { return setTopBox_->port(); }
    // The certificate the client must take as the back office's anchor (DER), and the whole trust.
    std::string anchorCertificatePath() const { return backOffice_->anchorCertificatePath(); }
    platform::ServerTrust serverTrust() const { return backOffice_->serverTrust(); }
    // The subscriber to sign in as.
    const DemoAccount& account() const { return account_; }

    DemoBackOffice& backOffice() { return *backOffice_; }
    DemoRemoteScheduler& remoteScheduler() { return *remoteScheduler_; }
    DemoControlServer& controlServer() { return *controlServer_; }
    DemoSetTopBox& setTopBox() { return *setTopBox_; }

private:
    DemoOperator() = default;
    // Record tasks of the guide to come and recorded assets of the day before, on the box.
    void addRecordings();

    DemoAccount account_;
    // Destroyed in reverse: the media server, then the back office, which names the others.
    std::unique_ptr<DemoSetTopBox> setTopBox_;
    std::unique_ptr<DemoControlServer> controlServer_;
    std::unique_ptr<DemoRemoteScheduler> remoteScheduler_;
    std::unique_ptr<DemoBackOffice> backOffice_;
    std::unique_ptr<DemoClips> clips_;
    std::unique_ptr<DemoHttpServer> media_;  // goes before the clips it serves
};

}  // namespace demo
