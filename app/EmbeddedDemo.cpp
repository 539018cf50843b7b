/*
 * Runs the demo operator inside the process and makes the client use it. start() launches it and
 * publishes its address, port and certificate through environment variables; configure() then
 * fills the application's services with the multiscreen addresses and the account. The object owns
 * the operator, so it has to outlive the application that talks to it.
 */
#include "app/EmbeddedDemo.h"

#include <cstdlib>
#include <exception>

#include "demo/DemoCertificates.h"
#include "demo/DemoOperator.h"

bool EmbeddedDemo::backOfficeConfigured()
{
    const char* address = std::getenv("QV_BACKOFFICE_ADDRESS");
    return address && address[0];
}

std::unique_ptr<EmbeddedDemo> EmbeddedDemo::start(std::string& why)
{
    demo::DemoOperatorOptions options;
#ifdef QV_DEMO_CLIPS_DIR
    options.clipsFolder = QV_DEMO_CLIPS_DIR;  // made by the build; without clips the streams answer 404
#endif
    std::unique_ptr<demo::DemoOperator> made;
    try {
        made = demo::DemoOperator::start(std::move(options));
    } catch (const std::exception& error) {
        why = error.what();
        return nullptr;
    }
    if (!made || made->serverPort() <= 0) {
        why = "the demo back office did not start";
        return nullptr;
    }
    // Set only once the operator is known to be running, so a failed start leaves the environment
    // as it was. The final 1 overwrites values that are already there.
    setenv("QV_BACKOFFICE_ADDRESS", made->serverURL().c_str(), 1);
    setenv("QV_BACKOFFICE_PORT", std::to_string(made->serverPort()).c_str(), 1);
    setenv("QV_SERVER_ANCHOR", made->anchorCertificatePath().c_str(), 1);
    setenv("QV_SERVER_SUBJECT", demo::DemoCertificates::kServerSubject, 1);
    return std::unique_ptr<EmbeddedDemo>(new EmbeddedDemo(std::move(made)));
}

EmbeddedDemo::EmbeddedDemo(std::unique_ptr<demo::DemoOperator> demoOperator)
    : operator_(std::move(demoOperator))
{
}

// Defaulted here because the header only forward-declares DemoOperator, and unique_ptr needs the
// full type to delete it.
EmbeddedDemo::~EmbeddedDemo() = default;

void EmbeddedDemo::configure(AppDelegate::Services& services) const
{
    // The box listens on its own 127.0.0.x address at the protocol's port: the tablet listens on
    // 127.0.0.1 at the same port and takes the box's address where a subnet's broadcast would be.
    const std::string own = "127.0.0.1";
    const std::string box = operator_->setTopBoxAddress();
    services.configuration.mseListenerPort = operator_->setTopBoxPort();
    services.mseOptions.bindAddress = own;
    // The lambdas hold their own copies of the addresses and so do not depend on this object's
    // lifetime.
    services.mseOptions.unicastAddress = [own] { return std::optional<std::string>(own); };
    services.mseOptions.broadcastAddress = [box] { return std::optional<std::string>(box); };
    services.suggestedLogin = suggestedLogin();
}

SuggestedLogin EmbeddedDemo::suggestedLogin() const
{
    const demo::DemoAccount& account = operator_->account();
    // The third value, the remote scheduler's password, repeats the account password, but stays
    // empty for an account without an rsUserName.
    return { account.accountId, account.password, account.rsUserName.empty() ? std::string() : account.password };
}

std::string EmbeddedDemo::serverText() const
{
    return operator_->serverURL() + ":" + std::to_string(operator_->serverPort());
}
