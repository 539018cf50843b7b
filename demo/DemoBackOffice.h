#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo/DemoAccount.h"
#include "demo/DemoCatalogue.h"
#include "demo/DemoFault.h"
#include "demo/DemoHttpServer.h"
#include "platform/ServerTrust.h"

namespace demo {

struct DemoBackOfficeOptions {
    bool https = true;  // served with the demo certificate "Orbline5.0" (DemoCertificates)
    int port = 0;  // 0: an ephemeral port
    DemoCatalogueSizes sizes;
    // Declared as the default namespace of every XML reply; the client cuts exactly this out.
    std::string namespaceURI = "http://ws.orbline.invalid/orb-ws-client";
    std::vector<DemoAccount> accounts = { DemoAccount {} };
    int loginRefusalStatus = 401;
    std::string cookieName = "JSESSIONID";
    // The GetGlobalInfo fields 18 to 22.
    std::string analyticsHost = "127.0.0.1";
    std::string analyticsPort = "";
    std::string analyticsMaxEvents = "20";
    std::string analyticsFrequency = "5";
    std::string analyticsKey = "analytics-test-key";
    // Scheme, host and port in front of the stream addresses; empty: this server's own.
    std::string mediaBase;
    // The control server the token call names ("http://127.0.0.1:<port>/mscs"); empty: no token call.
    std::string controlServerAddress;
};

// The operator's back office of the demo, also the ground of the tests' and benchmarks' fake: a
// server on 127.0.0.1 (ephemeral port unless given one, HTTPS by default) that speaks the client
// web service under "/orb-ws-client" over a generated catalogue, with switches for the failure
// cases. It stops (releasing stalled replies) when destroyed.
//
// Replies (every XML reply declares `namespaceURI` as default namespace on its root):
//   POST /orb-ws-client/api/login/auth        form "accountId", "password" -> 200 with
//        "Set-Cookie: JSESSIONID=<random>; Path=/; HttpOnly" and <loginResult>, or
//        `loginRefusalStatus` with no cookie
//   every other /orb-ws-client call needs that cookie: without a live session it answers 403
//   GET  /api/content/list                     <contents> of the root menu: "LIVE_TV" and "VOD"
//        (title, uri, children, search)
//   GET  <get URI>                             <content> of the item
//   GET  <browse URI>?page=P&size=S            <contents page= size= total=> with the children of
//        page P (0-based) of S items; "dateFrom"/"dateTo" (ms) select programmes,
//        "searchText" the search lists; other parameters are ignored
//   GET  <image path>?width=W&height=H         a PNG of W x H (16 x 16 when not given, at most 512)
//   POST /api/login/follow, /api/user/device/subscribe (device XML) -> <followUp>; 412 while the
//        device has to subscribe; 403 with <QuorvelError><code>..</code> on the follow error switch
//   GET  /api/userdata/customerByMac/<mac>/    <customerInfo> with primaryAccountId, accountList
//   POST /api/content/purchase (purchase XML)  <purchaseResult><items><content>.. with its
//        "resource"; a refused purchase answers 200 with <QuorvelError> (no result element)
//   POST /api/login/token (JSON device)        {"followUp":{"multiscreenData":{"token","multiScreenAddress"}}}
//        naming `controlServerAddress`; 404 without one
//   POST /api/user/bookmark/<content id>/<secs> (read back in the asset's resource), /api/user/stats/ins; GET
//        /resources/keepAlive.html, /services/rest/admin/AdminContentManager/setSessionData
//   GET  [/orb-ws-client]/download/theme/<any>/iOS/iPad_Theme.tar and ".tar.md5" (no session
//        needed): the theme archive and its digest (32 hex digits, nothing else)
//   GET  /dataservices/servlet/clientQuery?action=GetGlobalInfo (no session): "|"-separated,
//        fields 18-22 the analytics settings, closed by "|"; actions PurchaseVOD and
//        PurchaseVODBundle answer "OK"
//
// Thread-safe: the switches may be flipped from any thread while requests run.
class DemoBackOffice {
public:
    static std::unique_ptr<DemoBackOffice> start(DemoBackOfficeOptions options = {});
    virtual ~DemoBackOffice();
    DemoBackOffice(const DemoBackOffice&) = delete;
    DemoBackOffice& operator=(const DemoBackOffice&) = delete;

    std::string host() const { return "127.0.0.1"; }
    int port() const;
    bool secure() const { return options_.https; }
    std::string serverURL() const;  // scheme and host: the "serverURL" of the client's requests
    std::string url(const std::string& pathAndQuery) const;  // scheme, host, port and path
    // The anchor that signed the server certificate (DER, as the client's shipped certificate).
    std::string anchorCertificatePath() const;
    // The trust a client gives this server: subject "Orbline5.0", the anchor, and the system's
    // default bundle (which trusts nothing of it).
    platform::ServerTrust serverTrust() const;

    const DemoBackOfficeOptions& options() const { return options_; }
    const DemoCatalogue& catalogue() const { return *catalogue_; }
    const std::string& themeArchive() const { return themeArchive_; }
    const std::string& themeMd5() const { return themeMd5_; }

    // Sessions and login.
    void addAccount(const DemoAccount& account);  // replaces one with the same id
    void setLoginRefused(bool refused);  // every login answers the refusal status
    std::vector<std::string> liveSessions() const;  // the cookie values
    void expireSessions();  // every later call answers 403 until a new login
    // The next call that needs a session (to `path`, see DemoFault) answers 403 and ends the
    // session it carried.
    void expireNextCall(const std::string& path = {});

    // Follow and subscribe.
    void setDeviceNotSubscribed(bool required);  // devices must subscribe before a follow passes
    void setSubscribeRegistersDevice(bool registers);  // false: the follow after it is refused again
    void setFollowErrorCode(const std::string& code);  // not empty: follows answer 403 with it
    void setPurchaseRefused(bool refused);
    int subscribeCount() const;
    std::map<std::string, int> bookmarks() const;  // content id (as the client sends it) -> seconds
    std::set<std::string> purchases() const;  // content ids

    // Faults; each returns nothing, the fault applies from the next request on.
    void addFault(const DemoFault& fault);
    void clearFaults();
    void setStatus(const std::string& path, int status, int times = -1);
    void setMalformed(const std::string& path, int times = -1);
    void setDelay(const std::string& path, double seconds);
    void stall(const std::string& path, long afterBytes = -1);
    // Lets every stalled reply go on and removes the stall switches. A later whole-reply stall
    // holds again; a part-way stall (afterBytes >= 0) holds only until the first release, since
    // the server's own release is for good.
    void releaseStalled();

    // What arrived, in order, and the time the server spent building replies (without the
    // delays and stalls it was told to add).
    std::vector<DemoRequest> requests() const;
    std::vector<DemoRequest> requestsTo(const std::string& path) const;
    bool waitForRequests(size_t count, double realSeconds = 30) const;
    double handlingSeconds() const;
    void resetHandlingTime();

    struct Session {
        std::string accountId;
    };

protected:
    explicit DemoBackOffice(DemoBackOfficeOptions options);
    // Makes the catalogue and the theme and starts answering; once, right after construction.
    void begin();

private:
    std::optional<DemoReply> handle(const DemoRequest& request);
    std::optional<DemoReply> route(const DemoRequest& request, const std::string& session);
    // The fault for the path, and the stall generation it was taken in.
    std::optional<DemoFault> takeFault(const std::string& path, uint64_t* stallGeneration);
    // Waits until the stalls of `generation` are released; false when the server stops.
    bool holdStalled(uint64_t generation);

    DemoReply xmlReply(int status, const std::string& rootAndBody) const;
    std::string itemXml(const DemoItem& item) const;
    std::string followXml(const DemoAccount& account, const std::string& deviceUuid) const;
    std::optional<DemoReply> login(const DemoRequest& request);
    std::optional<DemoReply> follow(const DemoRequest& request, const DemoAccount& account, bool subscribe);
    std::optional<DemoReply> purchase(const DemoRequest& request);
    std::optional<DemoReply> page(const std::string& browseURI, const std::map<std::string, std::string>& query);
    std::optional<DemoReply> image(const std::string& path, const std::map<std::string, std::string>& query) const;
    void buildTheme();

    DemoBackOfficeOptions options_;
    std::unique_ptr<DemoHttpServer> server_;
    std::unique_ptr<DemoCatalogue> catalogue_;
    std::string themeArchive_;
    std::string themeMd5_;
    std::atomic<int64_t> handlingNanoseconds_ { 0 };
    std::atomic<bool> ready_ { false };  // catalogue and theme made (they need the port)

    mutable std::mutex lock_;
    std::condition_variable stallChanged_;
    std::map<std::string, DemoAccount> accounts_;  // guarded by lock_
    std::map<std::string, Session> sessions_;  // cookie value -> session; guarded by lock_
    std::vector<DemoFault> faults_;  // guarded by lock_
    std::set<std::string> subscribedDevices_;  // account id + "/" + uuid; guarded by lock_
    std::map<std::string, int> bookmarks_;  // guarded by lock_
    std::set<std::string> purchases_;  // guarded by lock_
    bool loginRefused_ = false;  // guarded by lock_
    bool subscriptionRequired_ = false;  // guarded by lock_
    bool subscribeRegisters_ = true;  // guarded by lock_
    bool purchaseRefused_ = false;  // guarded by lock_
    std::string followErrorCode_;  // guarded by lock_
    int subscribeCount_ = 0;  // guarded by lock_
    uint64_t stallGeneration_ = 0;  // bumped by releaseStalled; guarded by lock_
    bool stopping_ = false;  // guarded by lock_
    uint64_t nextSession_ = 0;  // guarded by lock_
};

}  // namespace demo
