#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

class QVNetworkRequestTask;

// Every call of the back office's client web service: each operation answers a new request task
// whose dictionary names the method, the path under "/orb-ws-client", the ordered path parameters,
// the query, form or XML body parameters and the cache flags. No user data, no delegate: the
// content manager adds both and queues the task. Any thread may call.
//
// XML bodies are one line: the declaration, then the root element declaring the back office's
// namespace (the same URI the reply reader removes) as default namespace. Every value goes in as
// character data in a single pass over the template: "&", "<", ">" and quotes become entities,
// characters XML 1.0 does not allow are dropped, and a value that holds a placeholder's name stays
// itself.
class QVNetworkTaskCreator {
public:
    using Port = std::optional<std::string>;
    using Session = std::optional<std::string>;

    static constexpr const char* kWebServiceRoot = "/orb-ws-client";

    // The device's values sent in the follow and subscribe bodies.
    struct DeviceBodyValues {
        std::string ipAddress;
        std::string macAddress;
        std::string uuid;  // the global device identifier
        std::string deviceName;
        std::string deviceType;
        std::string deviceBrand;
        std::string devicePlatform;
        std::string deviceModel;
        std::string platformVersion;
    };

    // The device's self-description, which the back office expects in its own vocabulary.
    struct DeviceSettings {
        std::string deviceType = "tablet";  // QV_DEVICE_TYPE
        std::string deviceBrand = "Apple";  // QV_DEVICE_BRAND
        std::string devicePlatform;  // QV_DEVICE_PLATFORM; empty: the operating system's name
        std::string deviceModel;  // QV_DEVICE_MODEL_NAME; empty: the device family
        std::string platformVersion;  // QV_DEVICE_PLATFORM_VERSION; empty: the operating system's release
        // The defaults, overridden by the environment variables named above, empty ones filled in.
        static DeviceSettings fromEnvironment();
    };

    // The device values read afresh: addresses and identity from the system, the rest from the
    // settings.
    static DeviceBodyValues currentDeviceValues();
    // Replaces where the device values come from (tests); an empty function restores the system.
    static void setDeviceValuesSource(std::function<DeviceBodyValues()> source);
    // The device address used in the customer call (part of the device values).
    static std::string currentMacAddress();

    static std::shared_ptr<QVNetworkRequestTask> qvNetworkEmptyTask();
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskGetURL(
        const std::string& url, const Session& session, int64_t useCacheFor);

    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskLogin(const std::string& server, const Port& port,
        const std::optional<std::string>& accountID, const std::optional<std::string>& password);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskGetRoot(
        const std::string& server, const Port& port, const Session& session, int64_t useCacheFor);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskGet(const std::string& server, const Port& port,
        const Session& session, const std::string& getURI, int64_t useCacheFor);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskGetResource(const std::string& server, const Port& port,
        const Session& session, const std::string& resourceID, int32_t width, int32_t height, int64_t useCacheFor);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskBrowse(const std::string& server, const Port& port,
        const Session& session, const std::string& browseURI, const std::string& pageID,
        const std::string& itemsPerPage, const platform::Value::Dictionary& additionalBrowseParameters,
        int64_t useCacheFor);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskSetSessionData(
        const std::string& server, const Port& port, const Session& session, const std::string& data);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskPurchase(const std::string& server, const Port& port,
        const Session& session, const std::optional<std::string>& accountId,
        const std::optional<std::string>& objectGetURIToPurchase,
        const std::optional<std::string>& objectResourceIdToPurchase, const std::optional<std::string>& resourceType,
        const std::optional<std::string>& price, const std::optional<std::string>& shareFlag,
        const std::optional<std::string>& deviceID, const std::optional<std::string>& smartcardID,
        const std::optional<std::string>& macAddress, bool usePVQPurchase);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskFollow(const std::string& server, const Port& port,
        const Session& session, const std::optional<std::string>& uuid, const std::string& appVersion);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskSubscribe(const std::string& server, const Port& port,
        const Session& session, const std::optional<std::string>& uuid, const std::string& appVersion);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskKeepAlive(
        const std::string& server, const Port& port, const Session& session);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskSetBookmark(const std::string& server, const Port& port,
        const Session& session, const std::string& resourceID, double bookmarkPosition);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskReportDevicePlayback(const std::string& server,
        const Port& port, const Session& session, const std::optional<std::string>& deviceID, int64_t playbackCounter,
        int64_t playbackTime);
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkTaskCustomerInfo(
        const std::string& server, const Port& port, const Session& session);

    // Fills the "##name##" placeholders of a template in one pass, each value escaped as XML
    // character data; a placeholder without a value stays as it stands.
    static std::string fillTemplate(std::string_view xmlTemplate, const std::map<std::string, std::string>& values);
    // The text as XML character data (also safe inside a quoted attribute).
    static std::string xmlEscaped(std::string_view text);

private:
    static std::string deviceBody(const std::optional<std::string>& uuid, const std::string& appVersion);
};
