#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace demo {

// One certificate of the demo operator, with its private key, as files.
struct DemoCertificate {
    std::string certPath;  // PEM: the certificate, then the intermediate issuers a server sends
    std::string keyPath;  // PEM private key
    std::string derPath;  // the certificate alone, DER (as the shipped certificate is)
};

// The demo operator's certificate authority: an anchor CA and the back office's certificate, made
// with OpenSSL at the first use in a process and written to a temporary folder that is removed at
// exit; no key is ever committed. Nothing here is trusted by the system: a client accepts the back
// office only through the anchor (subject `kServerSubject`). More certificates can be issued by the
// anchor or by one issued before. Thread-safe.
class DemoCertificates {
public:
    // The common name of the back office's certificate, which the client expects.
    static constexpr const char* kServerSubject = "Orbline5.0";
    static constexpr long kDay = 24 * 3600;

    // What to issue. Times are seconds from now.
    struct Request {
        std::string commonName;
        std::string issuer;  // the name given to an earlier issue; empty: the anchor; "self": self-signed
        bool ca = false;
        long notBefore = -kDay;
        long notAfter = 365 * kDay;
        std::string subjectAltName;  // "DNS:a.invalid,IP:127.0.0.1"; empty: none
        bool forgedSignature = false;  // names its issuer but is signed by another key
        std::string extendedKeyUsage;  // "clientAuth"; empty: none
    };

    static DemoCertificates& shared();
    ~DemoCertificates();
    DemoCertificates(const DemoCertificates&) = delete;
    DemoCertificates& operator=(const DemoCertificates&) = delete;

    const std::string& folder() const { return folder_; }
    // CA "QV Demo Anchor": stands in for the operator's shipped certificate.
    const DemoCertificate& anchor() const { return anchor_; }
    // CN `kServerSubject`, by the anchor, for "backoffice.invalid" only.
    const DemoCertificate& server() const { return server_; }

    // Issues a certificate and writes it as "<name>.pem", ".key" and ".cer" in the folder; a name
    // issued before answers the first certificate again.
    DemoCertificate issue(const std::string& name, const Request& request);

    struct Made;

private:
    DemoCertificates();

    std::string folder_;
    DemoCertificate anchor_;
    DemoCertificate server_;
    std::mutex lock_;
    std::map<std::string, std::unique_ptr<Made>> made_;  // name -> certificate and key; guarded by lock_
    std::map<std::string, DemoCertificate> written_;  // guarded by lock_
};

}  // namespace demo
