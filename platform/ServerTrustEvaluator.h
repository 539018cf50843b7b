#pragma once

#include <string>

#include <openssl/x509.h>

#include "platform/ServerTrust.h"

namespace platform {

// Decides whether the certificate chain an https server presents is trusted, for one exchange:
//
// 1. The chain is verified against the system store, with the host name (or IP address) of the
//    URL checked.
// 2. Only when that fails recoverably (untrusted or self-signed root, missing issuer, host
//    mismatch, expired or not yet valid) and the leaf's common name equals
//    `ServerTrust::expectedSubject` exactly, the chain is verified again with the certificate at
//    `ServerTrust::anchorPath` as the only anchor (a non-root anchor ends the chain there), dates
//    and signatures checked, no host check. That outcome replaces the first.
//
// Nothing else is accepted. A fatal failure (bad signature, malformed certificate, broken CA
// constraints) never gets the second evaluation; an evaluation that itself errors, or an anchor
// that cannot be read, refuses. Used on the thread of the exchange only; it must outlive every
// connection whose context it was installed on (renegotiation is switched off there, so it is
// consulted only during a handshake).
class ServerTrustEvaluator {
public:
    enum class Outcome { Accepted, Refused };

    ServerTrustEvaluator(ServerTrust trust, std::string host);

    // Makes `ctx` (an OpenSSL context about to handshake) verify server chains with this evaluator,
    // which must outlive the handshake. The context's own store serves as the system store.
    void install(SSL_CTX* ctx);

    // Evaluates `leaf` with the other certificates the server sent (`untrusted`, may be null).
    Outcome evaluate(X509* leaf, STACK_OF(X509) * untrusted, X509_STORE* systemStore);

    // Whether an evaluation has refused the server since the last reset (the exchange then fails as
    // cancelled). An evaluator kept for a thread's connections is reset at the start of each exchange.
    bool refused() const { return refused_; }
    void resetOutcome() { refused_ = false; }

    // The common name of a certificate, as compared with the expected subject; empty when none.
    static std::string commonName(X509* certificate);

private:
    enum class Verdict { Trusted, Recoverable, Fatal, Error };
    static Verdict classify(int verifyResult, int x509Error);
    Verdict verifyWithSystem(X509* leaf, STACK_OF(X509) * untrusted, X509_STORE* store, int* error);
    Verdict verifyWithAnchor(X509* leaf, STACK_OF(X509) * untrusted, int* error);
    static int verifyCallback(X509_STORE_CTX* ctx, void* arg);

    ServerTrust trust_;
    std::string host_;
    bool refused_ = false;
};

}  // namespace platform
