/*
 * Fills the start-up settings from defaults and the environment, then passes two of them to
 * process-wide setters; the multiscreen device type word and port stay in the struct for the code
 * that makes the connectors.
 */
#include "app/AppConfiguration.h"

#include <charconv>
#include <cstdlib>

#include "client/analytics/QVAnalyticsManager.h"
#include "client/xml/QVXMLReader.h"
#include "multiscreen/MSCSConnector.h"

namespace {

void readText(const char* name, std::string& into)
{
    if (const char* value = std::getenv(name); value && *value) into = value;
}

}  // namespace

AppConfiguration AppConfiguration::fromEnvironment()
{
    AppConfiguration configuration;
    readText("QV_BACKOFFICE_NAMESPACE", configuration.backOfficeNamespaceURI);
    readText("QV_APPLICATION_IDENTIFIER", configuration.applicationIdentifier);
    readText("QV_MSE_DEVICE_TYPE", configuration.mseDeviceTypeWord);
    if (const char* port = std::getenv("QV_MSE_PORT"); port && *port) {
        const char* end = port + std::char_traits<char>::length(port);
        uint16_t value = 0;
        // The whole text must be a number that fits 16 bits: "7879" is taken, but "7879x" stops
        // before the end and "70000" is out of range, so both keep the default.
        if (auto parsed = std::from_chars(port, end, value); parsed.ec == std::errc() && parsed.ptr == end)
            configuration.mseListenerPort = value;
    }
    return configuration;
}

void AppConfiguration::apply() const
{
    QVXMLReader::setBackOfficeNamespaceURI(backOfficeNamespaceURI);
    MSCSConnector::setApplicationIdentifier(applicationIdentifier);
    QVAnalyticsManager::setErrorDomainPrefix(applicationIdentifier);
}
