/*
 * Verifies the certificate chain of an https server through OpenSSL's verify callback and turns
 * the result into accept or refuse. During a handshake the callback hands the leaf, the other
 * certificates sent and the context's store to evaluate, which checks them against the store and,
 * for a recoverable failure with the expected common name, against the configured anchor alone.
 * Both passes build their own verification context and share one classification of OpenSSL's
 * results. A refusal is logged and remembered in a flag that stays set until it is reset, so the
 * exchange can find out why its handshake failed.
 */
#include "platform/ServerTrustEvaluator.h"

#include <arpa/inet.h>

#include <fstream>
#include <iterator>
#include <memory>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "platform/Log.h"

namespace platform {

namespace {

// Results as the trust rule's log lines number them.
constexpr unsigned long kResultUnspecified = 4;
// Logged when a recoverable failure stands: the common name did not qualify for the anchor pass,
// or the anchor pass itself failed recoverably, for example on an expired certificate.
constexpr unsigned long kResultRecoverable = 5;
constexpr unsigned long kResultFatal = 6;
constexpr unsigned long kResultOtherError = 7;

// These deleters let unique_ptr release OpenSSL objects with their matching free functions on each
// early return.
struct StoreCtxDeleter {
    void operator()(X509_STORE_CTX* ctx) const { X509_STORE_CTX_free(ctx); }
};
struct StoreDeleter {
    void operator()(X509_STORE* store) const { X509_STORE_free(store); }
};
struct X509Deleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

// A certificate file, DER or PEM; null when it cannot be read or parsed.
std::unique_ptr<X509, X509Deleter> readCertificate(const std::string& path)
{
    if (path.empty()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* der = reinterpret_cast<const unsigned char*>(bytes.data());
    // d2i_X509 may advance the pointer it is given, so it gets the separate `der`, and the PEM
    // attempt below starts again from the beginning of the buffer.
    if (X509* certificate = d2i_X509(nullptr, &der, long(bytes.size())))
        return std::unique_ptr<X509, X509Deleter>(certificate);
    // The BIO reads straight from `bytes` without copying, so the string must stay alive and
    // unchanged until BIO_free.
    BIO* bio = BIO_new_mem_buf(bytes.data(), int(bytes.size()));
    if (!bio) return nullptr;
    // Takes the first certificate in the text. Null on failure, which becomes the empty result
    // callers test for.
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return std::unique_ptr<X509, X509Deleter>(certificate);
}

// Decides which kind of identity the certificate must carry, as OpenSSL checks names and addresses
// through different parameters. Sixteen bytes hold the larger of the two binary forms, IPv6; the
// parsed address itself is discarded.
bool isIPAddress(const std::string& host)
{
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

ServerTrustEvaluator::ServerTrustEvaluator(ServerTrust trust, std::string host)
    : trust_(std::move(trust))
    , host_(std::move(host))
{
}

void ServerTrustEvaluator::install(SSL_CTX* ctx)
{
    // OpenSSL keeps the bare `this` pointer and calls back with it in place of its built-in chain
    // verification, so the evaluator must not be moved or destroyed while the context can still
    // handshake.
    SSL_CTX_set_cert_verify_callback(ctx, &ServerTrustEvaluator::verifyCallback, this);
    // A renegotiation would present a new chain after the exchange that installed this evaluator.
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION);
}

// Static because OpenSSL takes a plain function pointer; `arg` is the evaluator passed in install.
// The get0 calls lend their objects without transferring ownership, so nothing is freed here.
int ServerTrustEvaluator::verifyCallback(X509_STORE_CTX* ctx, void* arg)
{
    auto* self = static_cast<ServerTrustEvaluator*>(arg);
    Outcome outcome = self->evaluate(
        X509_STORE_CTX_get0_cert(ctx), X509_STORE_CTX_get0_untrusted(ctx), X509_STORE_CTX_get0_store(ctx));
    if (outcome == Outcome::Accepted) {
        // The evaluation ran in contexts of its own, so the handshake's context has to be given
        // the outcome explicitly. Refusals share one application code; the detailed reason goes to
        // the log.
        X509_STORE_CTX_set_error(ctx, X509_V_OK);
        return 1;
    }
    X509_STORE_CTX_set_error(ctx, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;  // the handshake ends at once
}

std::string ServerTrustEvaluator::commonName(X509* certificate)
{
    if (!certificate) return {};
    X509_NAME* subject = X509_get_subject_name(certificate);
    // Searching from -1 starts at the first entry, so the first common name counts when a subject
    // has several.
    int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0) return {};
    ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    unsigned char* utf8 = nullptr;
    // Converts whatever string type the certificate uses to UTF-8 in a newly allocated buffer,
    // which must be released with OPENSSL_free. A negative length means failure, with no buffer to
    // free.
    int length = ASN1_STRING_to_UTF8(&utf8, data);
    if (length < 0) return {};
    // Built with the explicit length, so an embedded zero byte stays in the name and cannot make
    // it equal to a shorter expected subject.
    std::string name(reinterpret_cast<char*>(utf8), size_t(length));
    OPENSSL_free(utf8);
    return name;
}

// Sorts an X509_verify_cert result: 1 is trusted, a negative value is an error of the check
// itself, and 0 means the error code decides. For example, 0 with a host-name mismatch is
// recoverable, while 0 with a bad signature reaches the default and is fatal. Adding a code to the
// recoverable group opens the anchor pass to it, so unlisted codes deliberately end up as fatal.
ServerTrustEvaluator::Verdict ServerTrustEvaluator::classify(int verifyResult, int x509Error)
{
    if (verifyResult == 1) return Verdict::Trusted;
    if (verifyResult < 0) return Verdict::Error;
    switch (x509Error) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return Verdict::Recoverable;
    case X509_V_ERR_OUT_OF_MEM:
    case X509_V_ERR_UNSPECIFIED:
    case X509_V_ERR_STORE_LOOKUP:
        return Verdict::Error;
    default:
        return Verdict::Fatal;
    }
}

ServerTrustEvaluator::Verdict ServerTrustEvaluator::verifyWithSystem(
    X509* leaf, STACK_OF(X509) * untrusted, X509_STORE* store, int* error)
{
    std::unique_ptr<X509_STORE_CTX, StoreCtxDeleter> ctx(X509_STORE_CTX_new());
    if (!ctx || !store || X509_STORE_CTX_init(ctx.get(), store, leaf, untrusted) != 1) return Verdict::Error;
    // Requires a chain fit for a TLS server, so a certificate restricted to other uses fails.
    X509_STORE_CTX_set_purpose(ctx.get(), X509_PURPOSE_SSL_SERVER);
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
    int hostSet = isIPAddress(host_) ? X509_VERIFY_PARAM_set1_ip_asc(param, host_.c_str())
                                     : X509_VERIFY_PARAM_set1_host(param, host_.c_str(), host_.size());
    // OpenSSL accepts an empty host name and then checks no name at all, so an empty host has to
    // be turned away here before verification.
    if (hostSet != 1 || host_.empty()) return Verdict::Error;
    // A wildcard must fill its whole label: "*.example.com" can match, "w*.example.com" cannot.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    int result = X509_verify_cert(ctx.get());
    *error = X509_STORE_CTX_get_error(ctx.get());
    return classify(result, *error);
}

ServerTrustEvaluator::Verdict ServerTrustEvaluator::verifyWithAnchor(X509* leaf, STACK_OF(X509) * untrusted, int* error)
{
    // Read from disk on each call, so a replaced anchor file takes effect at the next evaluation.
    auto anchor = readCertificate(trust_.anchorPath);
    if (!anchor) {
        log("Cannot read the trust anchor %s", trust_.anchorPath.c_str());
        *error = X509_V_ERR_UNSPECIFIED;
        return Verdict::Error;
    }
    // This store holds nothing but the anchor, so the system's roots play no part. It takes its
    // own reference to the certificate. The context below only borrows the store, which is why the
    // store is declared first and therefore destroyed last.
    std::unique_ptr<X509_STORE, StoreDeleter> store(X509_STORE_new());
    if (!store || X509_STORE_add_cert(store.get(), anchor.get()) != 1) return Verdict::Error;
    // Without this flag OpenSSL insists on reaching a self-signed root, and an intermediate or
    // leaf certificate used as anchor would fail with a missing issuer.
    X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN);
    std::unique_ptr<X509_STORE_CTX, StoreCtxDeleter> ctx(X509_STORE_CTX_new());
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), leaf, untrusted) != 1) return Verdict::Error;
    int result = X509_verify_cert(ctx.get());
    *error = X509_STORE_CTX_get_error(ctx.get());
    return classify(result, *error);
}

ServerTrustEvaluator::Outcome ServerTrustEvaluator::evaluate(
    X509* leaf, STACK_OF(X509) * untrusted, X509_STORE* systemStore)
{
    int error = X509_V_OK;
    // A missing leaf counts as an error, so it skips the second evaluation and is refused.
    Verdict verdict = leaf ? verifyWithSystem(leaf, untrusted, systemStore, &error) : Verdict::Error;
    if (verdict == Verdict::Recoverable) {
        std::string summary = commonName(leaf);
        log("Trying to access %s. Got %s.", host_.c_str(), summary.c_str());
        // The empty check matters because commonName also answers an empty string for a
        // certificate without one; the two would otherwise compare equal.
        if (!trust_.expectedSubject.empty() && summary == trust_.expectedSubject)
            verdict = verifyWithAnchor(leaf, untrusted, &error);
    }
    if (verdict == Verdict::Trusted) {
        log("Authentication successful! (%lu)", kResultUnspecified);
        return Outcome::Accepted;
    }
    // Trusted has already returned, so the last branch stands for Error alone.
    unsigned long result = verdict == Verdict::Recoverable ? kResultRecoverable
        : verdict == Verdict::Fatal                        ? kResultFatal
                                                           : kResultOtherError;
    log("Authentication failed! Reason - %lu", result);
    log("Server certificate refused: %s", X509_verify_cert_error_string(error));
    // An accepted evaluation does not clear this flag; only resetOutcome does. A refusal therefore
    // stays visible even if a later handshake of the same exchange succeeds.
    refused_ = true;
    return Outcome::Refused;
}

}  // namespace platform
