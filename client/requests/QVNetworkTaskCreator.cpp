#include "client/requests/QVNetworkTaskCreator.h"

#include <sys/utsname.h>

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "client/net/QVNetworkRequestTask.h"
#include "client/util/DeviceIdentity.h"
#include "client/util/QVUtils.h"
#include "client/xml/QVXMLReader.h"
#include "platform/DeviceFacts.h"
#include "platform/URL.h"

namespace {

using Dictionary = platform::Value::Dictionary;

constexpr const char* kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// The namespace goes in through the same single pass as every other value.
constexpr const char* kPurchaseTemplate = R"(<purchase xmlns="##xmlns##"><content>##contentURI##</content>)"
                                          R"(<price>##price##</price><share>false</share></purchase>)";
constexpr const char* kDeviceTemplate = R"(<device xmlns="##xmlns##"><IPAddress>##IPAddress##</IPAddress>)"
                                        R"(<MACAddress>##MACAddress##</MACAddress><uuid>##uuid##</uuid>)"
                                        R"(<clientCasId>##clientCasId##</clientCasId>)"
                                        R"(<deviceName>##deviceName##</deviceName>)"
                                        R"(<deviceType>##deviceType##</deviceType>)"
                                        R"(<deviceBrand>##deviceBrand##</deviceBrand>)"
                                        R"(<devicePlatform>##devicePlatform##</devicePlatform>)"
                                        R"(<deviceModel>##deviceModel##</deviceModel><dhcp>true</dhcp>)"
                                        R"(<version>##version##</version>)"
                                        R"(<platformVersion>##platformVersion##</platformVersion></device>)";
constexpr const char* kPlaybackTemplate = R"(<DeviceRecordRequestData xmlns="##xmlns##">)"
                                          R"(<counter>##counter##</counter><playTime>##playTime##</playTime>)"
                                          R"(<deviceID>##deviceID##</deviceID></DeviceRecordRequestData>)";

std::string call(std::string_view tail)
{
    return std::string(QVNetworkTaskCreator::kWebServiceRoot) + std::string(tail);
}

std::string xmlBody(const char* xmlTemplate, std::map<std::string, std::string> values)
{
    values["xmlns"] = QVXMLReader::backOfficeNamespaceURI();
    return kDeclaration + QVNetworkTaskCreator::fillTemplate(xmlTemplate, values);
}

std::shared_ptr<QVNetworkRequestTask> task(const std::string& server, const QVNetworkTaskCreator::Port& port,
    const char* method, const QVNetworkTaskCreator::Session& session, std::string path)
{
    auto made = QVNetworkRequestTask::qvNetworkRequestTaskToServer(server, port, method, session);
    made->setRequestValue(kQVRequestCall, std::move(path));
    return made;
}

void setPathParameter(
    QVNetworkRequestTask& task, const char* name, const std::string& value, Dictionary parameters = {})
{
    parameters[name] = value;
    task.setRequestValue(kQVRequestParameters, std::move(parameters));
    task.setRequestValue(kQVRequestParametersOrder, platform::Value::Array { name });
}

void setXmlBody(QVNetworkRequestTask& task, std::string body)
{
    task.setRequestValue(kQVRequestParameters, Dictionary { { kQVPostBodyContent, std::move(body) } });
}

std::string environmentOr(const char* name, std::string fallback)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::move(fallback);
}

// Appends the code point as UTF-8 when XML 1.0 allows it.
void appendAllowed(std::string& out, uint32_t c)
{
    bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
    if (!allowed) return;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::mutex sourceLock;
std::function<QVNetworkTaskCreator::DeviceBodyValues()> deviceValuesSource;  // guarded by sourceLock

QVNetworkTaskCreator::DeviceBodyValues deviceValues()
{
    std::function<QVNetworkTaskCreator::DeviceBodyValues()> source;
    {
        std::lock_guard guard(sourceLock);
        source = deviceValuesSource;
    }
    return source ? source() : QVNetworkTaskCreator::currentDeviceValues();
}

}  // namespace

QVNetworkTaskCreator::DeviceSettings QVNetworkTaskCreator::DeviceSettings::fromEnvironment()
{
    DeviceSettings settings;
    utsname system {};
    bool known = uname(&system) == 0;
    settings.deviceType = environmentOr("QV_DEVICE_TYPE", settings.deviceType);
    settings.deviceBrand = environmentOr("QV_DEVICE_BRAND", settings.deviceBrand);
    settings.devicePlatform = environmentOr("QV_DEVICE_PLATFORM", known ? system.sysname : "");
    settings.deviceModel = environmentOr("QV_DEVICE_MODEL_NAME", platform::DeviceFacts::current().family());
    settings.platformVersion = environmentOr("QV_DEVICE_PLATFORM_VERSION", known ? system.release : "");
    return settings;
}

QVNetworkTaskCreator::DeviceBodyValues QVNetworkTaskCreator::currentDeviceValues()
{
    static const DeviceSettings settings = DeviceSettings::fromEnvironment();
    auto& identity = DeviceIdentity::current();
    auto address = identity.macAddress();
    DeviceBodyValues values;
    values.ipAddress = QVUtils::localIPAddress().value_or("");
    values.macAddress = address.value_or("");
    values.uuid = DeviceIdentity::globalIdentifierForAddress(address).value_or("");
    values.deviceName = platform::DeviceFacts::name();
    values.deviceType = settings.deviceType;
    values.deviceBrand = settings.deviceBrand;
    values.devicePlatform = settings.devicePlatform;
    values.deviceModel = settings.deviceModel;
    values.platformVersion = settings.platformVersion;
    return values;
}

void QVNetworkTaskCreator::setDeviceValuesSource(std::function<DeviceBodyValues()> source)
{
    std::lock_guard guard(sourceLock);
    deviceValuesSource = std::move(source);
}

std::string QVNetworkTaskCreator::currentMacAddress()
{
    {
        std::lock_guard guard(sourceLock);
        if (deviceValuesSource) return deviceValuesSource().macAddress;
    }
    return DeviceIdentity::current().macAddress().value_or("");
}

std::string QVNetworkTaskCreator::xmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                appendAllowed(out, byte);
            }
            ++i;
            continue;
        }
        // A UTF-8 sequence: decoded strictly, anything malformed is dropped byte by byte.
        size_t length = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 && byte < 0xE0 ? 2 : 0;
        if (byte > 0xF4) length = 0;
        uint32_t c = length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (valid && ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)))) valid = false;
        if (!valid) {
            ++i;
            continue;
        }
        appendAllowed(out, c);  // drops surrogates, U+FFFE and U+FFFF
        i += length;
    }
    return out;
}

std::string QVNetworkTaskCreator::fillTemplate(
    std::string_view xmlTemplate, const std::map<std::string, std::string>& values)
{
    std::string out;
    out.reserve(xmlTemplate.size() + 64);
    size_t position = 0;
    while (position < xmlTemplate.size()) {
        size_t open = xmlTemplate.find("##", position);
        if (open == std::string_view::npos) break;
        size_t close = xmlTemplate.find("##", open + 2);
        if (close == std::string_view::npos) break;
        auto name = std::string(xmlTemplate.substr(open + 2, close - open - 2));
        auto value = values.find(name);
        if (value == values.end()) {
            out.append(xmlTemplate.substr(position, open + 2 - position));
            position = open + 2;
            continue;
        }
        out.append(xmlTemplate.substr(position, open - position));
        out += xmlEscaped(value->second);
        position = close + 2;
    }
    out.append(xmlTemplate.substr(position));
    return out;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkEmptyTask()
{
    return QVNetworkRequestTask::qvNetworkRequestTask({});
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskGetURL(
    const std::string& url, const Session& session, int64_t useCacheFor)
{
    auto made = QVNetworkRequestTask::qvNetworkRequestTaskToServer(url, std::nullopt, "GET", session);
    made->setRequestValue(kQVRequestUseCache, useCacheFor);
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskLogin(const std::string& server,
    const Port& port, const std::optional<std::string>& accountID, const std::optional<std::string>& password)
{
    auto made = task(server, port, "POST", std::nullopt, call("/api/login/auth"));
    made->setRequestValue(kQVRequestParameters,
        Dictionary { { "accountId", accountID.value_or("") }, { "password", password.value_or("") } });
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskGetRoot(
    const std::string& server, const Port& port, const Session& session, int64_t useCacheFor)
{
    auto made = task(server, port, "GET", session, call("/api/content/list"));
    made->setRequestValue(kQVRequestUseCache, useCacheFor);
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskGet(
    const std::string& server, const Port& port, const Session& session, const std::string& getURI, int64_t useCacheFor)
{
    auto made = task(server, port, "GET", session, kWebServiceRoot);
    setPathParameter(*made, "path", getURI);
    made->setRequestValue(kQVRequestUseCache, useCacheFor);
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskGetResource(const std::string& server,
    const Port& port, const Session& session, const std::string& resourceID, int32_t width, int32_t height,
    int64_t useCacheFor)
{
    auto made = task(server, port, "GET", session, kWebServiceRoot);
    Dictionary query;
    if (width != 0) query["width"] = std::to_string(width);
    if (height != 0) query["height"] = std::to_string(height);
    setPathParameter(*made, "id", resourceID, std::move(query));
    made->setRequestValue(kQVRequestUseCache, useCacheFor);
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskBrowse(const std::string& server,
    const Port& port, const Session& session, const std::string& browseURI, const std::string& pageID,
    const std::string& itemsPerPage, const Dictionary& additionalBrowseParameters, int64_t useCacheFor)
{
    auto made = task(server, port, "GET", session, kWebServiceRoot);
    Dictionary query { { "page", pageID }, { "size", itemsPerPage } };
    for (auto& [key, value] : additionalBrowseParameters) {
        if (key == "freeOnly") {
            if (value.asInteger() == 1 || value.asBool() == true) query["free"] = "true";
            continue;
        }
        if (value.isNull()) continue;
        if (key == "searchText")
            query["searchText"] = value;
        else if (key == "startDate")
            query["dateFrom"] = value;
        else if (key == "endDate")
            query["dateTo"] = value;
        else if (!(value.isString() && value.string()->empty()))
            query[key] = value;
    }
    setPathParameter(*made, "path", browseURI, std::move(query));
    made->setRequestValue(kQVRequestUseCache, useCacheFor);
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskSetSessionData(
    const std::string& server, const Port& port, const Session& session, const std::string& data)
{
    auto made = task(server, port, "GET", session, call("/services/rest/admin/AdminContentManager/setSessionData"));
    made->setRequestValue(kQVRequestParameters, Dictionary { { "data", data } });
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskPurchase(const std::string& server,
    const Port& port, const Session& session, const std::optional<std::string>& accountId,
    const std::optional<std::string>& objectGetURIToPurchase,
    const std::optional<std::string>& objectResourceIdToPurchase, const std::optional<std::string>& resourceType,
    const std::optional<std::string>& price,
    const std::optional<std::string>& /*shareFlag: the body always says "false", the query service "N"*/,
    const std::optional<std::string>& deviceID, const std::optional<std::string>& smartcardID,
    const std::optional<std::string>& macAddress, bool usePVQPurchase)
{
    auto made = task(server, port, "POST", session, call("/api/content/purchase"));
    setXmlBody(*made,
        xmlBody(kPurchaseTemplate,
            { { "contentURI", objectGetURIToPurchase.value_or("") }, { "price", price.value_or("") } }));

    if (!usePVQPurchase || !resourceType || (*resourceType != "Asset" && *resourceType != "Bundle")) return made;
    const bool asset = *resourceType == "Asset";
    auto encoded
        = [](const std::optional<std::string>& value) { return platform::URL::encodeComponent(value.value_or("")); };
    std::string url = server + (port ? ":" + *port : std::string())
        + (asset ? "/dataservices/servlet/clientQuery?action=PurchaseVOD"
                 : "/dataservices/servlet/clientQuery?action=PurchaseVODBundle")
        + "&" + (asset ? "AssetID" : "BundleID") + "=" + encoded(objectResourceIdToPurchase);
    url += "&AccountID=" + encoded(accountId) + "&ShareFlag=N&Price=" + encoded(price) + "&DeviceID="
        + encoded(deviceID) + "&MacAddress=" + encoded(macAddress) + "&SmartCardID=" + encoded(smartcardID);
    made->setRequestValue(kQVRequestPVQ, std::move(url));
    return made;
}

std::string QVNetworkTaskCreator::deviceBody(const std::optional<std::string>& uuid, const std::string& appVersion)
{
    auto device = deviceValues();
    return xmlBody(kDeviceTemplate,
        {
            { "IPAddress", device.ipAddress },
            { "MACAddress", device.macAddress },
            { "uuid", device.uuid },
            { "clientCasId", uuid.value_or("") },
            { "deviceName", device.deviceName },
            { "deviceType", device.deviceType },
            { "deviceBrand", device.deviceBrand },
            { "devicePlatform", device.devicePlatform },
            { "deviceModel", device.deviceModel },
            { "version", appVersion },
            { "platformVersion", device.platformVersion },
        });
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskFollow(const std::string& server,
    const Port& port, const Session& session, const std::optional<std::string>& uuid, const std::string& appVersion)
{
    auto made = task(server, port, "POST", session, call("/api/login/follow"));
    setXmlBody(*made, deviceBody(uuid, appVersion));
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskSubscribe(const std::string& server,
    const Port& port, const Session& session, const std::optional<std::string>& uuid, const std::string& appVersion)
{
    auto made = task(server, port, "POST", session, call("/api/user/device/subscribe"));
    setXmlBody(*made, deviceBody(uuid, appVersion));
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskKeepAlive(
    const std::string& server, const Port& port, const Session& session)
{
    return task(server, port, "GET", session, call("/resources/keepAlive.html"));
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskSetBookmark(const std::string& server,
    const Port& port, const Session& session, const std::string& resourceID, double bookmarkPosition)
{
    auto seconds = std::isfinite(bookmarkPosition) ? static_cast<long long>(std::trunc(bookmarkPosition)) : 0;
    auto made = task(
        server, port, "POST", session, call("/api/user/bookmark") + "/" + resourceID + "/" + std::to_string(seconds));
    made->setRequestValue(kQVRequestUseCache, 0);
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskReportDevicePlayback(const std::string& server,
    const Port& port, const Session& session, const std::optional<std::string>& deviceID, int64_t playbackCounter,
    int64_t playbackTime)
{
    auto made = task(server, port, "POST", session, call("/api/user/stats/ins"));
    setXmlBody(*made,
        xmlBody(kPlaybackTemplate,
            { { "counter", std::to_string(playbackCounter) }, { "playTime", std::to_string(playbackTime) },
                { "deviceID", deviceID.value_or("") } }));
    return made;
}

std::shared_ptr<QVNetworkRequestTask> QVNetworkTaskCreator::qvNetworkTaskCustomerInfo(
    const std::string& server, const Port& port, const Session& session)
{
    return task(server, port, "GET", session, call("/api/userdata/customerByMac/") + currentMacAddress() + "/");
}
