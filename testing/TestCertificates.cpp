/*
 * Issues one set of certificates through the shared demo authority and hands the same set to each
 * caller in the process. The accessor runs the builder on its first call. The builder copies the
 * anchor and server certificate from the authority, then requests the rest, changing a few request
 * fields at a time so that each differs from the server certificate in a chosen way.
 */
#include "testing/TestCertificates.h"

namespace qvtest {

namespace {

TestCertificates make()
{
    using Request = demo::DemoCertificates::Request;
    constexpr long kDay = demo::DemoCertificates::kDay;
    const std::string subject = demo::DemoCertificates::kServerSubject;
    const std::string host = "DNS:backoffice.invalid";
    auto& authority = demo::DemoCertificates::shared();

    TestCertificates certificates;
    certificates.folder = authority.folder();
    certificates.anchor = authority.anchor();
    certificates.expected = authority.server();
    // Issuer "self" keeps this root apart from the anchor, so the two trust paths can be tested
    // separately.
    certificates.systemRoot = authority.issue("system-root",
        Request { .commonName = "QV Test System Root", .issuer = "self", .ca = true, .notAfter = 3650 * kDay });
    certificates.systemBundle = certificates.systemRoot.certPath;
    certificates.intermediate = authority.issue(
        "intermediate", Request { .commonName = "QV Test Intermediate", .ca = true, .notAfter = 3650 * kDay });
    certificates.otherSubject = authority.issue(
        "other-subject", Request { .commonName = "other.invalid", .subjectAltName = "DNS:other.invalid" });
    // Both bounds are offsets in days: -730 to -365 is a window that closed a year ago.
    certificates.expired = authority.issue("expired",
        Request { .commonName = subject, .notBefore = -730 * kDay, .notAfter = -365 * kDay, .subjectAltName = host });
    certificates.notYetValid = authority.issue("not-yet-valid",
        Request { .commonName = subject, .notBefore = 365 * kDay, .notAfter = 730 * kDay, .subjectAltName = host });
    certificates.selfSigned
        = authority.issue("self-signed", Request { .commonName = subject, .issuer = "self", .subjectAltName = host });
    // The issuer is the name given to the CA issued above, so that call stays ahead of this one.
    certificates.viaIntermediate = authority.issue(
        "via-intermediate", Request { .commonName = subject, .issuer = "intermediate", .subjectAltName = host });
    certificates.forgedSignature = authority.issue(
        "forged-signature", Request { .commonName = subject, .subjectAltName = host, .forgedSignature = true });
    certificates.clientOnly = authority.issue(
        "client-only", Request { .commonName = subject, .subjectAltName = host, .extendedKeyUsage = "clientAuth" });
    certificates.loopback = authority.issue("loopback",
        Request { .commonName = "localhost", .issuer = "system-root", .subjectAltName = "DNS:localhost,IP:127.0.0.1" });
    return certificates;
}

}  // namespace

const TestCertificates& TestCertificates::shared()
{
    // The local static is built once even if threads race here; if make() throws, the next call
    // tries again.
    static const TestCertificates certificates = make();
    return certificates;
}

}  // namespace qvtest
