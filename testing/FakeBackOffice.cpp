/*
 * Starts the demo back office for tests and swaps the system bundle in its trust.
 */
#include "testing/FakeBackOffice.h"

#include "testing/TestCertificates.h"

namespace qvtest {

std::unique_ptr<FakeBackOffice> FakeBackOffice::start(FakeBackOfficeOptions options)
{
    // The constructor is private, so make_unique can't call it; begin follows once the object
    // exists.
    auto office = std::unique_ptr<FakeBackOffice>(new FakeBackOffice(std::move(options)));
    office->begin();
    return office;
}

FakeBackOffice::FakeBackOffice(FakeBackOfficeOptions options)
    : DemoBackOffice(std::move(options))
{
}

platform::ServerTrust FakeBackOffice::serverTrust() const
{
    platform::ServerTrust trust = DemoBackOffice::serverTrust();
    trust.systemCABundle = TestCertificates::shared().systemBundle;
    return trust;
}

}  // namespace qvtest
