#pragma once

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/SuggestedLogin.h"

namespace demo {
class DemoOperator;
}

// The demo operator the program runs inside itself when no back office is configured: back office,
// remote scheduler, control server and a set-top box, all on 127.0.0.0/8, on threads of their own,
// stopped when this is destroyed. Starting it points the process's back-office settings at the demo
// (address, port, its anchor certificate and subject), so the client trusts the demo's certificate
// as it would an operator's; the multiscreen connector is told to listen on 127.0.0.1 and to send
// its discovery to the box, so no datagram leaves the loopback.
class EmbeddedDemo {
public:
    // Whether the settings name a back office (a non-empty QV_BACKOFFICE_ADDRESS).
    static bool backOfficeConfigured();
    // Starts the demo and sets QV_BACKOFFICE_ADDRESS, QV_BACKOFFICE_PORT, QV_SERVER_ANCHOR and
    // QV_SERVER_SUBJECT; before any thread of the application reads them. Null with `why` set when
    // the demo cannot start.
    static std::unique_ptr<EmbeddedDemo> start(std::string& why);
    ~EmbeddedDemo();
    EmbeddedDemo(const EmbeddedDemo&) = delete;
    EmbeddedDemo& operator=(const EmbeddedDemo&) = delete;

    // The multiscreen settings that let the connector find the demo's box on loopback, and the
    // demo's subscriber for the login screen to offer.
    void configure(AppDelegate::Services& services) const;
    SuggestedLogin suggestedLogin() const;
    // "https://127.0.0.1:<port>", as the login screen's server field shows it.
    std::string serverText() const;

    demo::DemoOperator& demoOperator() { return *operator_; }

private:
    explicit EmbeddedDemo(std::unique_ptr<demo::DemoOperator> demoOperator);

    std::unique_ptr<demo::DemoOperator> operator_;
};
