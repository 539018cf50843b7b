#pragma once

#include <optional>
#include <string>

// What the login screen makes of the text of its server field: the server passed to the login
// ("scheme://host", the scheme in lower case) and its port, or the server-configuration alert the
// text calls for.
//
// A text without a scheme gets "https://" in front ("http://" and "https://" are recognised in any
// case). The rest is split at ":": scheme, host and an optional port; without a port "http" takes
// "7780" and "https" "4446". Refused, with the alert type in brackets:
// - an empty text, or no host after the scheme [1];
// - a port that is not all digits, or whose value is 0 [3]; a minus sign with digits, or a value
//   above 65535 [4];
// - a host holding "/", "?", "#", "@" or white space, or a text with more than one ":" after the
//   scheme [any other type: the generic message].
// Plain function of the text; any thread.
class LoginServerText {
public:
    static constexpr const char* kHttpDefaultPort = "7780";
    static constexpr const char* kHttpsDefaultPort = "4446";
    // The alert type of the generic server-configuration message.
    static constexpr int kAnyServerConfigurationError = 0;

    struct Parsed {
        std::string server;  // "scheme://host"
        std::string host;
        std::string port;  // decimal, no leading zeros
        bool explicitPort = false;  // the text names the port (else it is the scheme's default)
        // The type of the server-configuration alert to show instead of logging in.
        std::optional<int> serverConfigurationAlert;

        bool ok() const { return !serverConfigurationAlert; }
    };

    static Parsed parse(const std::string& text);

    // Whether a host names this machine's loopback interface ("localhost", 127.0.0.0/8, "::1").
    static bool isLoopbackHost(const std::string& host);
};
