#pragma once

#include <string>

#include "demo/DemoCertificates.h"

namespace qvtest {

using TestCertificate = demo::DemoCertificate;

// The certificates the tests use: the demo operator's anchor and back-office certificate, and more
// issued from them at the first use in a test process (removed at exit with the demo's). Nothing
// here is trusted by the system: tests point ServerTrust::systemCABundle at `systemBundle` and
// `anchorPath` at an anchor.
struct TestCertificates {
    static const TestCertificates& shared();

    std::string folder;
    TestCertificate anchor;  // the demo's anchor CA: stands in for the shipped certificate
    TestCertificate systemRoot;  // CA "QV Test System Root"
    std::string systemBundle;  // PEM bundle holding only systemRoot
    TestCertificate intermediate;  // CA "QV Test Intermediate", signed by the anchor
    TestCertificate expected;  // CN "Orbline5.0", by the anchor, for "backoffice.invalid" only (the demo's)
    TestCertificate otherSubject;  // CN "other.invalid", by the anchor, for "other.invalid" only
    TestCertificate expired;  // CN "Orbline5.0", by the anchor, expired a year ago
    TestCertificate notYetValid;  // CN "Orbline5.0", by the anchor, valid from next year
    TestCertificate selfSigned;  // CN "Orbline5.0", self-signed
    TestCertificate viaIntermediate;  // CN "Orbline5.0", by the intermediate (chain included)
    TestCertificate forgedSignature;  // CN "Orbline5.0", names the anchor as issuer, signed by another key
    TestCertificate clientOnly;  // CN "Orbline5.0", by the anchor, usable for TLS clients only
    TestCertificate loopback;  // CN "localhost", IP 127.0.0.1, by the system root
};

}  // namespace qvtest
