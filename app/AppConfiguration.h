#pragma once

#include <cstdint>
#include <string>

// The start-up values of the engine's settings, read from the environment (README.md lists them):
//   QV_BACKOFFICE_NAMESPACE    the back office's XML namespace URI (request bodies declare it, the
//                              reply reader removes it)
//   QV_APPLICATION_IDENTIFIER  the leading labels of the analytics and control-server error domains
//   QV_MSE_DEVICE_TYPE         the device type word the multiscreen transports announce ("IPAD")
//   QV_MSE_PORT                the UDP listener port of the multiscreen connector (7878)
// The back-office address and port (QV_BACKOFFICE_ADDRESS, QV_BACKOFFICE_PORT) are read by the
// settings manager, the device's self-description (QV_DEVICE_TYPE, ...) by the request builder.
struct AppConfiguration {
    std::string backOfficeNamespaceURI = "http://ws.orbline.invalid/orb-ws-client";
    std::string applicationIdentifier = "com.quorvel.tablet";
    std::string mseDeviceTypeWord = "IPAD";
    uint16_t mseListenerPort = 7878;

    // The defaults, overridden by the environment variables above (empty or unusable ones ignored).
    static AppConfiguration fromEnvironment();
    // Hands the values to the modules that keep them process-wide.
    void apply() const;
};
