#pragma once

#include <memory>

#include "demo/DemoBackOffice.h"
#include "platform/ServerTrust.h"
#include "testing/FakeCatalogue.h"
#include "testing/TestHttpServer.h"

namespace qvtest {

using FakeServicePackage = demo::DemoServicePackage;
using FakeSubAccount = demo::DemoSubAccount;
using FakeAccount = demo::DemoAccount;
using FakeFault = demo::DemoFault;
using FakeBackOfficeOptions = demo::DemoBackOfficeOptions;

// The demo back office for tests: everything of it (replies, sessions, switches, faults, the
// request log), with a trust that keeps the system's own bundle out of every test.
class FakeBackOffice : public demo::DemoBackOffice {
public:
    static std::unique_ptr<FakeBackOffice> start(FakeBackOfficeOptions options = {});

    // Subject "Orbline5.0", the anchor, and a system bundle that trusts nothing of the server.
    platform::ServerTrust serverTrust() const;

private:
    explicit FakeBackOffice(FakeBackOfficeOptions options);
};

}  // namespace qvtest
