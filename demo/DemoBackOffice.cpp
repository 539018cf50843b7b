/*
 * Runs an in-process HTTP or HTTPS server that plays a television back office for a client under
 * test. A request arrives at handle(), which takes at most one planned fault for its path and then
 * either answers from that fault or lets route() build the answer from the accounts, the sessions
 * and the catalogue. The switches may be called while requests are being served, so they and the
 * handlers share their state under lock_. The catalogue and the theme are built once in begin()
 * and read without the lock afterwards, which is why handle() gives no routed answer until ready_
 * is set. Login creates the session that later calls must present as a cookie; the theme download
 * and the clientQuery servlet work without one.
 */
#include "demo/DemoBackOffice.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "demo/DemoCertificates.h"
#include "demo/DemoXml.h"
#include "demo/PngWriter.h"
#include "demo/TarWriter.h"
#include "platform/Md5.h"
#include "platform/PropertyList.h"
#include "platform/Value.h"

namespace demo {

namespace {

// Has no slash at the end: route() adds one where the prefix must end at a whole path segment, so
// "/orb-ws-clientX" is not taken for a call.
constexpr const char* kRoot = "/orb-ws-client";
constexpr auto kLongestStall = std::chrono::seconds(30);  // a forgotten release never hangs a run
// Upper bound for both sides of a generated image, so that a query cannot ask for a picture of
// unbounded size.
constexpr int kLargestImage = 512;

// The text is escaped but the name is not, so nested markup has to be joined on by the caller;
// passed as `text` it would come out as "&lt;...".
std::string element(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + xmlEscaped(text) + "</" + name + ">";
}

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // compare() limits itself to the characters there are, so a text shorter than the prefix
    // compares as different and needs no length check.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size test must come first: with a longer suffix the subtraction would wrap around and
    // compare() would throw std::out_of_range.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit; formDecoded() relies on the
// negative value to leave a stray "%" alone.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded decoding: "+" is a blank, "%XX" a byte; a "%" not followed
// by two hexadecimal digits stays as it is.
std::string formDecoded(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a "/". The index then skips the two digits, and the
            // loop's own step passes the "%".
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits "a=1&b=2" into decoded names and values. Empty pairs, as in "a=1&&b=2", are dropped, and
// a name without "=" gets an empty value. It serves both query strings and the login body.
std::map<std::string, std::string> formFields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        if (!pair.empty()) {
            // The split is made before decoding, so an encoded "%3D" or "%26" stays part of its
            // name or value. Only the first "=" separates, so "k=a=b" gives "a=b".
            const size_t equals = pair.find('=');
            const std::string name = formDecoded(pair.substr(0, equals));
            // emplace() leaves an existing entry alone, so the first of several equal names wins:
            // "a=1&a=2" gives 1.
            fields.emplace(name, equals == std::string::npos ? std::string() : formDecoded(pair.substr(equals + 1)));
        }
        start = end + 1;
    }
    return fields;
}

// The value of a cookie in a "Cookie" header ("a=1; JSESSIONID=xyz").
std::string cookieValue(const std::string& header, const std::string& name)
{
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find(';', start);
        if (end == std::string::npos) end = header.size();
        std::string pair = header.substr(start, end - start);
        const size_t first = pair.find_first_not_of(' ');
        pair = first == std::string::npos ? std::string() : pair.substr(first);
        // Comparing with the "=" included keeps a longer cookie name that begins with `name` from
        // matching. The value is returned as sent, without decoding.
        if (startsWith(pair, name + "=")) return pair.substr(name.size() + 1);
        start = end + 1;
    }
    return {};
}

// The text of the first element `name` in an XML body, entities of the five predefined kinds
// decoded; enough for the flat bodies the client sends.
std::string bodyElement(const std::string& body, const std::string& name)
{
    // The start tag is searched for literally, so an element with attributes or a namespace prefix
    // is not found. A missing element and an empty one both give an empty string.
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const size_t start = body.find(open);
    if (start == std::string::npos) return {};
    const size_t end = body.find(close, start + open.size());
    if (end == std::string::npos) return {};
    std::string text = body.substr(start + open.size(), end - start - open.size());
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        static const std::pair<const char*, char> entities[]
            = { { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' } };
        bool done = false;
        for (const auto& [entity, c] : entities) {
            // The text is decoded in one pass and the output is not looked at again, so "&amp;lt;"
            // becomes "&lt;" and not "<".
            if (text.compare(i, std::strlen(entity), entity) == 0) {
                out += c;
                // Leaves the index on the entity's last character, since the loop's own step moves
                // past it; for "&lt;" it advances by 3.
                i += std::strlen(entity) - 1;
                done = true;
                break;
            }
        }
        // An "&" that starts none of the five entities is kept, and the characters after it follow
        // as ordinary text.
        if (!done) out += '&';
    }
    return out;
}

bool matches(const DemoFault& fault, const std::string& path)
{
    if (fault.path.empty()) return true;
    if (fault.path.back() == '*') return startsWith(path, fault.path.substr(0, fault.path.size() - 1));
    return fault.path == path;
}

int64_t numberOr(const std::map<std::string, std::string>& query, const std::string& key, int64_t fallback)
{
    auto found = query.find(key);
    if (found == query.end() || found->second.empty()) return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(found->second.c_str(), &end, 10);
    // The number must reach the end of the text, so "12x" gives the fallback, as a missing or
    // empty value does. A minus sign is accepted, and callers check the range themselves.
    return end && *end == '\0' ? value : fallback;
}

DemoReply textReply(int status, std::string body, const std::string& contentType = "text/plain")
{
    DemoReply reply;
    reply.status = status;
    reply.headers.emplace_back("Content-Type", contentType);
    reply.body = std::move(body);
    return reply;
}

// "%g" drops trailing zeros and keeps six significant digits: 30.0 becomes "30" and 0.5 stays
// "0.5".
std::string numberText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

// Construction is split in two: the constructor makes the server, and begin() attaches the handler
// and fills in what needs the server's address. The object stays at one heap address, which the
// handler's captured `this` depends on.
std::unique_ptr<DemoBackOffice> DemoBackOffice::start(DemoBackOfficeOptions options)
{
    auto office = std::unique_ptr<DemoBackOffice>(new DemoBackOffice(std::move(options)));
    office->begin();
    return office;
}

void DemoBackOffice::begin()
{
    // Attached before the catalogue exists; a request that arrives in between is turned away by
    // the ready_ check in handle().
    server_->fallback([this](const DemoRequest& request) { return handle(request); });
    // Without a configured media base the items point at this server itself, so its address must
    // already be known here.
    catalogue_ = std::make_unique<DemoCatalogue>(options_.sizes, options_.mediaBase.empty() ? url("") : options_.mediaBase);
    buildTheme();
    // Must stay last. The release store pairs with the acquire load in handle(), so a handler that
    // sees true also sees the finished catalogue and theme.
    ready_.store(true, std::memory_order_release);
}

DemoBackOffice::DemoBackOffice(DemoBackOfficeOptions options)
    : options_(std::move(options))
{
    // A later account with the same id replaces an earlier one.
    for (const auto& account : options_.accounts)
        accounts_[account.accountId] = account;
    if (options_.https) {
        const DemoCertificate& certificate = DemoCertificates::shared().server();
        server_ = DemoHttpServer::https(certificate.certPath, certificate.keyPath, options_.port);
    } else {
        server_ = DemoHttpServer::http(options_.port);
    }
}

DemoBackOffice::~DemoBackOffice()
{
    {
        // Set under the lock so that a handler in holdStalled() cannot check the flag, miss the
        // change and then sleep through the notification.
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    stallChanged_.notify_all();
    // Comes after the wake-up, because joining would otherwise wait for a held handler until its
    // stall times out. It is also done here in the body, while the members the handlers use still
    // exist.
    server_.reset();  // joins the handlers
}

int DemoBackOffice::port() const
{
    return server_->port();
}

// Scheme and host without the port, which callers get from port(); url() gives a complete address.
std::string DemoBackOffice::serverURL() const
{
    return std::string(options_.https ? "https" : "http") + "://127.0.0.1";
}

std::string DemoBackOffice::url(const std::string& pathAndQuery) const
{
    return server_->url(pathAndQuery);
}

std::string DemoBackOffice::anchorCertificatePath() const
{
    return DemoCertificates::shared().anchor().derPath;
}

platform::ServerTrust DemoBackOffice::serverTrust() const
{
    return platform::ServerTrust { DemoCertificates::kServerSubject, anchorCertificatePath(), {} };
}

// ---- switches

void DemoBackOffice::addAccount(const DemoAccount& account)
{
    std::lock_guard guard(lock_);
    // Replaces an account with the same id. Sessions hold just the account id and route() looks
    // the account up anew, so a client already logged in sees the new data from its next call.
    accounts_[account.accountId] = account;
}

void DemoBackOffice::setLoginRefused(bool refused)
{
    std::lock_guard guard(lock_);
    loginRefused_ = refused;
}

std::vector<std::string> DemoBackOffice::liveSessions() const
{
    std::lock_guard guard(lock_);
    std::vector<std::string> list;
    for (const auto& entry : sessions_)
        list.push_back(entry.first);
    return list;
}

void DemoBackOffice::expireSessions()
{
    std::lock_guard guard(lock_);
    // The cookies the clients hold stay as they are but are no longer found, so their next call
    // that needs a session gets a 403.
    sessions_.clear();
}

// Ends the session of the next matching call that carries one and answers it with 403. takeFault()
// passes over login and theme requests, so the fault waits for a suitable call instead of being
// spent on them.
void DemoBackOffice::expireNextCall(const std::string& path)
{
    DemoFault fault;
    fault.path = path;
    fault.remaining = 1;
    fault.status = 403;
    fault.endsSession = true;
    addFault(fault);
}

void DemoBackOffice::setDeviceNotSubscribed(bool required)
{
    std::lock_guard guard(lock_);
    subscriptionRequired_ = required;
    // Registered devices are forgotten whichever way the switch is set, so after setting it to
    // true a device has to subscribe again before follow succeeds.
    subscribedDevices_.clear();
}

// With false, a subscribe call is still counted and answered with 200, but the device is not
// recorded, so a required subscription keeps failing with 412.
void DemoBackOffice::setSubscribeRegistersDevice(bool registers)
{
    std::lock_guard guard(lock_);
    subscribeRegisters_ = registers;
}

// A non-empty code makes follow answer 403 with that code, ahead of the subscription check; an
// empty one switches this off. Subscribe calls are not affected.
void DemoBackOffice::setFollowErrorCode(const std::string& code)
{
    std::lock_guard guard(lock_);
    followErrorCode_ = code;
}

void DemoBackOffice::setPurchaseRefused(bool refused)
{
    std::lock_guard guard(lock_);
    purchaseRefused_ = refused;
}

int DemoBackOffice::subscribeCount() const
{
    std::lock_guard guard(lock_);
    return subscribeCount_;
}

std::map<std::string, int> DemoBackOffice::bookmarks() const
{
    std::lock_guard guard(lock_);
    return bookmarks_;
}

std::set<std::string> DemoBackOffice::purchases() const
{
    std::lock_guard guard(lock_);
    return purchases_;
}

void DemoBackOffice::addFault(const DemoFault& fault)
{
    std::lock_guard guard(lock_);
    // Order matters: takeFault() uses the first match, so a second fault for the same path has no
    // effect until the first is used up or cleared.
    faults_.push_back(fault);
}

void DemoBackOffice::clearFaults()
{
    std::lock_guard guard(lock_);
    faults_.clear();
}

// `times` counts the matching requests that get this status. Zero or less is not counted down, so
// the fault then stays until clearFaults().
void DemoBackOffice::setStatus(const std::string& path, int status, int times)
{
    DemoFault fault;
    fault.path = path;
    fault.remaining = times;
    fault.status = status;
    addFault(fault);
}

void DemoBackOffice::setMalformed(const std::string& path, int times)
{
    DemoFault fault;
    fault.path = path;
    fault.remaining = times;
    fault.malformed = true;
    addFault(fault);
}

void DemoBackOffice::setDelay(const std::string& path, double seconds)
{
    DemoFault fault;
    fault.path = path;
    fault.delay = seconds;
    addFault(fault);
}

// A negative `afterBytes` holds the request before any answer is given; zero or more lets the
// reply start and stops it after that many bytes. Both kinds end with releaseStalled().
void DemoBackOffice::stall(const std::string& path, long afterBytes)
{
    DemoFault fault;
    fault.path = path;
    fault.stall = true;
    fault.stallAfterBytes = afterBytes;
    addFault(fault);
}

void DemoBackOffice::releaseStalled()
{
    {
        std::lock_guard guard(lock_);
        // Held handlers wait for this number to differ from the one they took with their fault, so
        // one step releases them together, and also those that have the fault but are not waiting
        // yet.
        ++stallGeneration_;
        // The planned stalls go as well, otherwise the next matching request would be held again
        // straight after the release.
        faults_.erase(
            std::remove_if(faults_.begin(), faults_.end(), [](const DemoFault& f) { return f.stall; }), faults_.end());
    }
    stallChanged_.notify_all();
    server_->releaseHeld();  // the replies stalled part-way
}

std::vector<DemoRequest> DemoBackOffice::requests() const
{
    return server_->requests();
}

// Compares the whole path without its query; the "*" of the fault paths has no meaning here.
std::vector<DemoRequest> DemoBackOffice::requestsTo(const std::string& path) const
{
    std::vector<DemoRequest> list;
    for (auto& request : server_->requests()) {
        if (request.path == path) list.push_back(std::move(request));
    }
    return list;
}

bool DemoBackOffice::waitForRequests(size_t count, double realSeconds) const
{
    return server_->waitForRequests(count, realSeconds);
}

// Time spent working out replies, summed over the requests. handle() adds it before holding a
// stalled request, so waiting is not included.
double DemoBackOffice::handlingSeconds() const
{
    return double(handlingNanoseconds_.load()) / 1e9;
}

void DemoBackOffice::resetHandlingTime()
{
    handlingNanoseconds_ = 0;
}

// ---- handling

std::optional<DemoFault> DemoBackOffice::takeFault(const std::string& path, uint64_t* stallGeneration)
{
    std::lock_guard guard(lock_);
    *stallGeneration = stallGeneration_;
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!matches(*it, path)) continue;
        if (it->endsSession
            && (path == "/orb-ws-client/api/login/auth" || !startsWith(path, "/orb-ws-client/")
                || path.find("/download/theme/") != std::string::npos))
            continue;  // only calls that carry a session can lose it
        // Copied first, because the erase below destroys the list's entry.
        DemoFault fault = *it;
        // With remaining 2 the first request leaves 1 and the second erases the entry. A fault
        // that starts at 0 or below is skipped by the first test and stays.
        if (it->remaining > 0 && --it->remaining == 0) faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

// Blocks until a release, the shutdown or the time limit. It returns false just for the shutdown;
// after a release or a timeout the caller sends its normal reply.
bool DemoBackOffice::holdStalled(uint64_t generation)
{
    std::unique_lock guard(lock_);
    // The wait gives up lock_ meanwhile, so the switches and other handlers go on. The condition
    // is tested before sleeping, so a release that came earlier returns at once.
    stallChanged_.wait_for(guard, kLongestStall, [&] { return stopping_ || stallGeneration_ != generation; });
    return !stopping_;
}

// Turns a request into a reply, or into nothing when no route serves it. A fault with a status
// replaces routing, so the call has no effect on bookmarks, purchases or logins; the other faults
// let it run and then alter the reply.
std::optional<DemoReply> DemoBackOffice::handle(const DemoRequest& request)
{
    const auto began = std::chrono::steady_clock::now();
    const std::string session = cookieValue(request.header("Cookie"), options_.cookieName);
    // A release between taking the stall and holding the reply still lets it go.
    uint64_t stallGeneration = 0;
    const std::optional<DemoFault> fault = takeFault(request.path, &stallGeneration);
    std::optional<DemoReply> reply;
    if (!ready_.load(std::memory_order_acquire)) {
        reply = std::nullopt;  // start() is still making the catalogue
    } else if (fault && fault->status != 0) {
        if (fault->endsSession) {
            std::lock_guard guard(lock_);
            // Removing the session makes later calls with this cookie fail too, and not just this
            // one. Without a cookie there is nothing to erase.
            sessions_.erase(session);
        }
        reply = textReply(
            fault->status, fault->body, startsWith(fault->body, "<") ? "text/xml;charset=UTF-8" : "text/plain");
    } else {
        reply = route(request, session);
    }
    if (reply && fault) {
        if (fault->malformed && !reply->body.empty()) {
            // cut inside the first element after the root's start tag, then an unclosed tag
            reply->body = reply->body.substr(0, std::max<size_t>(reply->body.size() / 2, 1)) + "<broken attr=";
        }
        reply->delay = fault->delay;
        // A stall part-way through the body is left to the server through the reply; a negative
        // count is handled below by holding the handler.
        if (fault->stall && fault->stallAfterBytes >= 0) reply->stallAfterBytes = fault->stallAfterBytes;
    }
    handlingNanoseconds_
        += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - began).count();
    // A stalled request is held whatever its answer, a 404 for a path nothing serves included.
    const bool answered = reply || ready_.load(std::memory_order_acquire);
    // holdStalled() stands last in the condition because it blocks: it is reached just for a stall
    // fault that holds the request before its reply.
    if (answered && fault && fault->stall && fault->stallAfterBytes < 0 && !holdStalled(stallGeneration)) {
        DemoReply gone;
        gone.status = 503;
        return gone;  // the server stops; nobody is waiting for this any more
    }
    return reply;
}

// Builds a complete document from a root written without its leading "<". "contents page=..."
// becomes "<contents xmlns=... page=...", and "contents>" gets the namespace before its ">".
DemoReply DemoBackOffice::xmlReply(int status, const std::string& root) const
{
    // `root` is the root element's name followed by the rest of the document: the namespace
    // declaration goes right after the name.
    const size_t nameEnd = root.find_first_of(" >/");
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    body += "<" + root.substr(0, nameEnd) + " xmlns=\"" + xmlEscaped(options_.namespaceURI) + "\""
        + root.substr(nameEnd);
    return textReply(status, std::move(body), "text/xml;charset=UTF-8");
}

// Describes one item, with optional elements left out when their value is empty. It takes lock_
// itself, so callers call it with the lock released.
std::string DemoBackOffice::itemXml(const DemoItem& item) const
{
    std::string xml = "<content>" + element("contentId", item.contentId);
    if (!item.parentId.empty()) xml += element("parentId", item.parentId);
    xml += element("title", item.title);
    if (!item.contentType.empty()) xml += element("contentType", item.contentType);
    xml += element("uri", item.getURI);
    if (!item.browseURI.empty()) xml += element("children", item.browseURI);
    if (!item.resourceId.empty()) xml += element("resourceId", item.resourceId);
    xml += item.fieldsXml;
    if (item.kind == DemoItemKind::Asset || item.kind == DemoItemKind::Bundle) {
        std::lock_guard guard(lock_);
        // An item counts as owned when it was bought, when its parent was bought, as with the
        // assets of a bundle, or when its price is the exact text "0.00".
        const bool owned = purchases_.count(item.contentId) || purchases_.count(item.parentId) || item.price == "0.00";
        if (owned) {
            xml += "<resource>" + element("protocol", "hls");
            // A bundle gets a resource with a protocol but no file or position; those belong to
            // its assets. An asset without a bookmark reports position 0.
            if (item.kind == DemoItemKind::Asset) {
                xml += element(
                    "vsFile", catalogue_->mediaBase() + "/vod/" + std::to_string(item.index) + "/index.m3u8");
                auto mark = bookmarks_.find(item.contentId);  // the client marks an asset by its content id
                xml += element("bookmarkPosition", std::to_string(mark == bookmarks_.end() ? 0 : mark->second));
            }
            xml += "</resource>";
        }
    }
    return xml + "</content>";
}

// Picks the answer by path and method. The order counts: first what needs no session, then login,
// then the session check, then the calls for a known account. Nothing is returned for what is not
// served.
std::optional<DemoReply> DemoBackOffice::route(const DemoRequest& request, const std::string& session)
{
    const std::string& path = request.path;
    const auto query = formFields(request.query);
    const bool get = request.method == "GET";

    // The theme is served with or without the root prefix, since followXml() hands out a theme
    // address without it.
    std::string themePath = startsWith(path, kRoot) ? path.substr(std::strlen(kRoot)) : path;
    if (get && startsWith(themePath, "/download/theme/")) {
        // The version inside the path is not compared with anything; there is one archive,
        // whichever version is asked for.
        if (endsWith(themePath, "/iOS/iPad_Theme.tar")) return textReply(200, themeArchive_, "application/x-tar");
        if (endsWith(themePath, "/iOS/iPad_Theme.tar.md5")) return textReply(200, themeMd5_);
        return std::nullopt;
    }
    if (path == "/dataservices/servlet/clientQuery" && get) {
        const std::string action = query.count("action") ? query.at("action") : "";
        if (action == "GetGlobalInfo") {
            std::string text = "OK";
            // "OK" is the first field and these sixteen zeros are fields 2 to 17, which puts the
            // analytics host in field 18 and the key in field 22. A bar closes the line.
            for (int field = 2; field <= 17; ++field)
                text += "|0";
            text += "|" + options_.analyticsHost + "|" + options_.analyticsPort + "|" + options_.analyticsMaxEvents
                + "|" + options_.analyticsFrequency + "|" + options_.analyticsKey + "|";
            return textReply(200, text);
        }
        // Acknowledged but not recorded: only purchase() adds to purchases_, so this answer
        // unlocks no item.
        if (action == "PurchaseVOD" || action == "PurchaseVODBundle") return textReply(200, "OK");
        return textReply(400, "unknown action");
    }
    if (!startsWith(path, std::string(kRoot) + "/")) return std::nullopt;
    const std::string call = path.substr(std::strlen(kRoot));

    // Has to come before the session check, as this is the call that creates the session.
    if (call == "/api/login/auth") {
        if (request.method != "POST") return textReply(405, {});
        return login(request);
    }

    DemoAccount account;
    {
        std::lock_guard guard(lock_);
        auto live = session.empty() ? sessions_.end() : sessions_.find(session);
        if (live == sessions_.end() || !accounts_.count(live->second.accountId))
            return textReply(403, {});  // no session, or an expired one
        // Copied so that the rest of the call can read the account without the lock, even if
        // addAccount() replaces it meanwhile.
        account = accounts_.at(live->second.accountId);
    }

    if (call == "/api/content/list" && get) {
        std::string menu = "contents>";
        for (const DemoItem& root : { catalogue_->liveRoot(), catalogue_->onDemandRoot() }) {
            if (root.kind == DemoItemKind::LiveRoot && !account.menuHasLiveTV) continue;
            menu += "<content>" + element("title", root.contentId) + element("uri", root.getURI)
                + element("children", root.browseURI)
                + element("search", root.kind == DemoItemKind::LiveRoot ? "/api/search/tv" : "/api/search/vod")
                + "</content>";
        }
        return xmlReply(200, menu + "</contents>");
    }
    if (call == "/api/login/follow" && request.method == "POST") return follow(request, account, false);
    if (call == "/api/user/device/subscribe" && request.method == "POST") return follow(request, account, true);
    // What follows the prefix is not read; the customer returned is the one the session belongs
    // to.
    if (startsWith(call, "/api/userdata/customerByMac/") && get) {
        std::string xml = "customerInfo>" + element("customerId", account.customerId)
            + element("primaryAccountId", account.accountId) + "<accountList><account>"
            + element("accountId", account.accountId) + element("login", account.accountId)
            + element("password", account.password) + element("pin", account.pin) + "</account>";
        for (const auto& sub : account.subAccounts) {
            xml += "<account>" + element("accountId", sub.accountId) + element("login", sub.login)
                + element("password", sub.password) + element("pin", sub.pin) + "</account>";
        }
        return xmlReply(200, xml + "</accountList></customerInfo>");
    }
    if (call == "/api/login/token" && request.method == "POST") {
        if (options_.controlServerAddress.empty()) return std::nullopt;
        // The token names the session it was given for; the control server takes any.
        const nlohmann::json token = { { "followUp",
            { { "multiscreenData",
                { { "token", "mscs-" + session.substr(0, 12) },
                    { "multiScreenAddress", options_.controlServerAddress } } } } } };
        return textReply(200, token.dump(), "application/json");
    }
    if (call == "/resources/keepAlive.html" && get) return textReply(200, "<html><body>OK</body></html>", "text/html");
    if (call == "/services/rest/admin/AdminContentManager/setSessionData" && get) return textReply(200, "OK");
    if (startsWith(call, "/api/user/bookmark/") && request.method == "POST") {
        const std::string rest = call.substr(std::strlen("/api/user/bookmark/"));
        // Splits at the last slash, so a resource id may contain slashes itself: "a/b/90" is
        // resource "a/b" at 90 seconds. A leading slash with nothing before it is refused.
        const size_t slash = rest.rfind('/');
        if (slash == std::string::npos || slash == 0) return textReply(400, {});
        const std::string resource = rest.substr(0, slash);
        // Wrapped in a one-entry map to reuse the strict parsing of numberOr(): an empty or
        // non-numeric position gives -1 and is refused below, as a negative one is.
        const int seconds = int(numberOr({ { "s", rest.substr(slash + 1) } }, "s", -1));
        if (seconds < 0) return textReply(400, {});
        {
            std::lock_guard guard(lock_);
            bookmarks_[resource] = seconds;
        }
        return xmlReply(200,
            "bookmarkResult>" + element("resourceId", resource) + element("position", std::to_string(seconds))
                + "</bookmarkResult>");
    }
    // Sends the two reported values back and stores neither. Values missing from the body come
    // back as empty elements.
    if (call == "/api/user/stats/ins" && request.method == "POST") {
        return xmlReply(200,
            "DeviceRecordResponseData>" + element("counter", bodyElement(request.body, "counter"))
                + element("playTime", bodyElement(request.body, "playTime")) + "</DeviceRecordResponseData>");
    }
    if (call == "/api/content/purchase" && request.method == "POST") return purchase(request);
    // Beyond this point there are only reads, so a POST to an address not handled above is not
    // served.
    if (!get) return std::nullopt;
    if (startsWith(call, "/api/resource/")) return image(call, query);
    // A single item is tried before a list. The first character is cut off because itemXml()
    // begins with the "<" that xmlReply() adds itself.
    if (auto item = catalogue_->itemForGetURI(call)) return xmlReply(200, itemXml(*item).substr(1));
    return page(call, query);
}

// Checks the form body and opens a new session. An unknown account, a missing or wrong password
// and the refusal switch all give the same configured status. Sessions opened earlier for the
// account stay valid.
std::optional<DemoReply> DemoBackOffice::login(const DemoRequest& request)
{
    const auto fields = formFields(request.body);
    const auto accountId = fields.find("accountId");
    const auto password = fields.find("password");
    // Held to the end, because the account iterator is used again when the session is stored and
    // the reply is built.
    std::lock_guard guard(lock_);
    auto account = accountId == fields.end() ? accounts_.end() : accounts_.find(accountId->second);
    if (loginRefused_ || account == accounts_.end() || password == fields.end()
        || password->second != account->second.password)
        return textReply(options_.loginRefusalStatus, {});

    // The generator is static and so shared by several back offices in one process, while lock_
    // guards just this one's state; hence a second lock, taken inside the first.
    static std::mutex randomLock;
    static std::random_device randomDevice;
    std::string cookie;
    {
        std::lock_guard randomGuard(randomLock);
        for (int i = 0; i < 4; ++i) {
            // Eight hexadecimal digits and the terminating zero. Four rounds make a cookie of 32
            // characters, from which the multiscreen token later takes the first 12.
            char part[9];
            std::snprintf(part, sizeof part, "%08X", unsigned(randomDevice()));
            cookie += part;
        }
    }
    sessions_[cookie] = Session { account->first };
    DemoReply reply = xmlReply(200, "loginResult>" + element("accountId", account->first) + "</loginResult>");
    reply.headers.emplace_back("Set-Cookie", options_.cookieName + "=" + cookie + "; Path=/; HttpOnly");
    return reply;
}

// Writes the account's settings as the document that both follow and subscribe return. Parts with
// an empty key value are left out altogether, so a client can be shown an account without a theme,
// a recording user or a server version.
std::string DemoBackOffice::followXml(const DemoAccount& account, const std::string& deviceUuid) const
{
    std::string xml = "followUp><userData>" + element("customerId", account.customerId)
        + element("hasVOD", boolText(account.hasVOD)) + "<parentalData>" + element("movieRating", account.movieRating)
        + element("tvRating", account.tvRating) + element("movieRatingId", std::to_string(account.movieRatingId))
        + element("tvRatingId", std::to_string(account.tvRatingId))
        + element("suggestiveDialog", boolText(account.suggestiveDialog))
        + element("language", boolText(account.language)) + element("sexRating", boolText(account.sexRating))
        + element("violence", boolText(account.violence))
        + element("fantasyViolence", boolText(account.fantasyViolence))
        + element("blockUnrated", boolText(account.blockUnrated)) + "</parentalData>"
        + element("parentalControlDefault", boolText(account.parentalControlDefault));
    if (!account.localizationId.empty()) xml += element("localizationId", account.localizationId);
    xml += "</userData><device>"
        + element("deviceId", "dev-" + platform::Md5::hexDigest(account.accountId + "/" + deviceUuid).substr(0, 12))
        + element("uuid", deviceUuid) + "</device><localization>" + element("currencyCharCode", account.currency)
        + "</localization>";
    if (!account.themeVersion.empty()) {
        // The address must keep the form that the theme branch of route() recognises by its start
        // and its end.
        xml += "<theme>" + element("themeURI", "/download/theme/" + account.themeVersion + "/iOS/iPad_Theme.tar")
            + element("themeVersion", account.themeVersion) + "</theme>";
    }
    if (!account.rsUserName.empty()) {
        xml += "<mobileRs>" + element("userName", account.rsUserName);
        if (!account.rsEndPoint.empty()) xml += element("endPoint", account.rsEndPoint);
        xml += "</mobileRs>";
    }
    // The flag decides whether the block appears at all; with it set, an account without packages
    // still gets an empty list.
    if (account.hasServicePackages) {
        xml += "<servicePackages>";
        if (!account.activePackage.empty()) xml += element("activePackage", account.activePackage);
        xml += "<packages>";
        for (const auto& package : account.packages) {
            xml += "<package>" + element("name", package.name) + "<features>";
            for (const auto& feature : package.features)
                xml += "<feature>" + element("name", feature) + "</feature>";
            xml += "</features></package>";
        }
        xml += "</packages></servicePackages>";
    }
    if (!account.serverVersion.empty()) xml += element("serverversion", account.serverVersion);
    xml += "<deviceRecordData>" + element("counter", std::to_string(account.playbackCounter))
        + element("playTime", std::to_string(account.playbackTime))
        + element("timeInterval", numberText(account.deviceReportTimeInterval)) + "</deviceRecordData>"
        + "<recommendations>" + element("vodRecommendationsPath", "/api/recommendations/vod")
        + element("timeThreshold", numberText(account.recommendationsTimeThreshold)) + "</recommendations>"
        + "<multiscreenData>" + element("multiscreenFlag", boolText(account.multiscreen)) + "</multiscreenData>";
    return xml + "</followUp>";
}

// Serves two calls with one answer: subscribe counts the call and may register the device, while
// follow checks whether the device is allowed.
std::optional<DemoReply> DemoBackOffice::follow(const DemoRequest& request, const DemoAccount& account, bool subscribe)
{
    const std::string uuid = bodyElement(request.body, "uuid");
    // The account is part of the key, so a device subscribed under one account still counts as new
    // under another.
    const std::string device = account.accountId + "/" + uuid;
    {
        std::lock_guard guard(lock_);
        if (subscribe) {
            ++subscribeCount_;
            if (subscribeRegisters_) subscribedDevices_.insert(device);
        } else {
            if (!followErrorCode_.empty()) {
                return xmlReply(403,
                    "QuorvelError>" + element("code", followErrorCode_)
                        + element("message", "The device cannot be registered") + "</QuorvelError>");
            }
            // Without the switch an unregistered device passes; with it, a recorded subscribe call
            // for the same account and uuid has to come first.
            if (subscriptionRequired_ && !subscribedDevices_.count(device))
                return xmlReply(412,
                    "QuorvelError>" + element("code", "0002-0412") + element("message", "Device not subscribed")
                        + "</QuorvelError>");
        }
    }
    return xmlReply(200, followXml(account, uuid));
}

std::optional<DemoReply> DemoBackOffice::purchase(const DemoRequest& request)
{
    const std::string getURI = bodyElement(request.body, "content");
    auto item = catalogue_->itemForGetURI(getURI);
    bool refused;
    {
        std::lock_guard guard(lock_);
        refused = purchaseRefused_;
    }
    if (refused || !item || (item->kind != DemoItemKind::Asset && item->kind != DemoItemKind::Bundle)) {
        // A failed purchase is still status 200; the client has to recognise it by the error
        // document. The refusal switch decides the message even when the address is wrong as well.
        return xmlReply(200,
            "QuorvelError>" + element("code", "0003-0001")
                + element("message", refused ? "Purchase refused" : "Nothing to buy at this address")
                + "</QuorvelError>");
    }
    {
        std::lock_guard guard(lock_);
        // Stored before the reply is built, so that itemXml() already sees the item as owned and
        // adds its resource. The inner block frees the lock, which itemXml() takes itself. Buying
        // twice changes nothing.
        purchases_.insert(item->contentId);
    }
    return xmlReply(200,
        "purchaseResult>" + element("contentId", item->contentId) + "<items>" + itemXml(*item)
            + "</items></purchaseResult>");
}

// Lists the children of an address, optionally narrowed by dates and a search text, and cuts one
// page out of them. Pages count from 0, and "total" is the number before the cut.
std::optional<DemoReply> DemoBackOffice::page(
    const std::string& browseURI, const std::map<std::string, std::string>& query)
{
    const std::string searchText = query.count("searchText") ? query.at("searchText") : "";
    auto list
        = catalogue_->children(browseURI, numberOr(query, "dateFrom", -1), numberOr(query, "dateTo", -1), searchText);
    if (!list) return std::nullopt;
    const int64_t pageNumber = std::max<int64_t>(numberOr(query, "page", 0), 0);
    // Without a size the whole list is one page. For an empty list that makes the size 0, which
    // the test below must catch before dividing.
    const int64_t size = numberOr(query, "size", int64_t(list->size()));
    const int64_t total = int64_t(list->size());
    std::string xml = "contents page=\"" + std::to_string(pageNumber) + "\" size=\"" + std::to_string(size)
        + "\" total=\"" + std::to_string(total) + "\">";
    // With 25 items and size 10, page 2 covers items 20 to 24 and page 3 is past 25 / 10 = 2. The
    // test also bounds the product below by the total, so a huge page number cannot overflow it.
    // Pages past the end are empty lists, not errors.
    if (size > 0 && pageNumber <= total / size) {
        const int64_t first = pageNumber * size;
        for (int64_t i = first; i < std::min(total, first + size); ++i)
            xml += itemXml((*list)[size_t(i)]);
    }
    return xmlReply(200, xml + "</contents>");
}

std::optional<DemoReply> DemoBackOffice::image(
    const std::string& path, const std::map<std::string, std::string>& query) const
{
    auto colour = catalogue_->imageColour(path);
    if (!colour) return std::nullopt;
    // Limited while still 64 bits wide, so the conversion to int cannot cut a large value: 0
    // becomes 1, 5000 becomes 512, and a missing or unreadable value becomes 16.
    const int width = int(std::clamp<int64_t>(numberOr(query, "width", 16), 1, kLargestImage));
    const int height = int(std::clamp<int64_t>(numberOr(query, "height", 16), 1, kLargestImage));
    return textReply(200, PngWriter::solidImage(width, height, *colour), "image/png");
}

// Packs two property lists and their pictures into the archive that route() serves. It reads the
// top categories, so the catalogue has to exist first. File names used in the lists must match the
// entries added below.
void DemoBackOffice::buildTheme()
{
    using platform::Value;
    Value::Dictionary info;
    const char* const names[] = { "logo_provider", "bg_main_provider", "progress_provider", "login_logo_provider" };
    for (const char* name : names) {
        // Three of the four names share the logo picture; each also gets an "@2x" key for the file
        // of twice the width and height.
        const std::string base = std::string(name) == "bg_main_provider" ? "bg" : "logo";
        info[name] = Value(base + ".png");
        info[std::string(name) + "@2x"] = Value(base + "@2x.png");
    }
    info["color_progress_provider"] = Value("255:0:128:255");
    Value::Array categories;
    for (const DemoItem& category : catalogue_->topCategories()) {
        Value::Dictionary entry;
        entry["name"] = Value(category.title);
        entry["contentId"] = Value(category.contentId);
        // The category strip: a dark cell, and a lit one when chosen.
        for (const auto& [key, file] : { std::pair { "bg", "bg" }, std::pair { "normalState", "cat_normal" },
                 std::pair { "selectedState", "cat_selected" } }) {
            entry[key] = Value(std::string(file) + ".png");
            entry[std::string(key) + "@2x"] = Value(std::string(file) + "@2x.png");
        }
        categories.emplace_back(std::move(entry));
    }
    Value::Dictionary vod;
    vod["vodRootCategory"] = Value(std::move(categories));

    TarWriter tar;
    tar.addFile(
        "Info.plist", platform::PropertyList::write(Value(std::move(info)), platform::PropertyListFormat::Xml).value());
    tar.addFile("VodRootCategoryInfo.plist",
        platform::PropertyList::write(Value(std::move(vod)), platform::PropertyListFormat::Xml).value());
    tar.addFile("logo.png", PngWriter::solidImage(60, 20, 0x1E5AA8));
    tar.addFile("logo@2x.png", PngWriter::solidImage(120, 40, 0x1E5AA8));
    tar.addFile("bg.png", PngWriter::solidImage(32, 24, 0x202830));
    tar.addFile("bg@2x.png", PngWriter::solidImage(64, 48, 0x202830));
    tar.addFile("cat_normal.png", PngWriter::solidImage(32, 24, 0x2A3340));
    tar.addFile("cat_normal@2x.png", PngWriter::solidImage(64, 48, 0x2A3340));
    tar.addFile("cat_selected.png", PngWriter::solidImage(32, 24, 0x1E5AA8));
    tar.addFile("cat_selected@2x.png", PngWriter::solidImage(64, 48, 0x1E5AA8));
    themeArchive_ = tar.bytes();
    // Taken over the finished bytes, so it must be computed again if the archive changes; the
    // client can fetch it separately as the ".md5" file.
    themeMd5_ = platform::Md5::hexDigest(themeArchive_);
}

}  // namespace demo
