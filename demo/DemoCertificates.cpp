/*
 * Issues X.509 certificates with OpenSSL on demand and keeps them in memory by name, so that a
 * later one can be signed by an earlier one. issue() finds the issuer under the lock, make()
 * builds and signs the certificate, and write() puts the PEM, key and DER files in the temporary
 * folder. The constructor has to create the folder first, then the anchor, then the server
 * certificate, because each step uses the one before. Failures caught by check() surface as
 * std::runtime_error.
 */
#include "demo/DemoCertificates.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace demo {

namespace fs = std::filesystem;

// Owns both OpenSSL objects, so copying is deleted: a copy would free them twice. Both start as
// null, which the free functions accept, so make() can throw halfway and still clean up.
struct DemoCertificates::Made {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    // Empty for a self-signed certificate and for one issued directly by a root.
    std::string chainPem;  // the issuers this certificate is sent with

    Made() = default;
    Made(const Made&) = delete;
    ~Made()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

namespace {

using Made = DemoCertificates::Made;

void check(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(std::string("demo certificate: ") + what);
}

// The "hash" value is computed from the subject's public key and "keyid:always" from the issuer's
// key identifier, so both must be in place before this is called for them.
void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    // X509_add_ext appends (-1) a copy, so the extension made here still has to be freed.
    check(extension && X509_add_ext(cert, extension, -1) == 1, "extension");
    X509_EXTENSION_free(extension);
}

std::string pem(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied out before the BIO is
    // freed.
    long length = BIO_get_mem_data(bio, &data);
    std::string text(data, size_t(length));
    BIO_free(bio);
    return text;
}

std::unique_ptr<Made> make(const DemoCertificates::Request& request, const Made* issuer)
{
    auto made = std::make_unique<Made>();
    made->key = EVP_EC_gen("P-256");
    check(made->key, "key");
    made->cert = X509_new();
    // The field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(made->cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clears the top bit (0xff becomes 0x7f), so the DER integer needs no extra leading zero byte.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(made->cert));
    BN_free(number);
    // Both ends are offsets from now; a negative notAfter gives a certificate that has already
    // expired.
    X509_gmtime_adj(X509_getm_notBefore(made->cert), request.notBefore);
    X509_gmtime_adj(X509_getm_notAfter(made->cert), request.notAfter);
    X509_set_pubkey(made->cert, made->key);
    X509_NAME* name = X509_get_subject_name(made->cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("QV Demo"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(request.commonName.c_str()), -1, -1, 0);
    // A self-signed certificate is its own issuer, so its subject name must be complete before it
    // is copied as the issuer name below.
    X509* issuerCert = issuer ? issuer->cert : made->cert;
    X509_set_issuer_name(made->cert, X509_get_subject_name(issuerCert));
    addExtension(made->cert, issuerCert, NID_basic_constraints, request.ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
    addExtension(made->cert, issuerCert, NID_key_usage,
        request.ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,keyEncipherment");
    addExtension(made->cert, issuerCert, NID_subject_key_identifier, "hash");
    if (issuer) addExtension(made->cert, issuerCert, NID_authority_key_identifier, "keyid:always");
    if (!request.extendedKeyUsage.empty())
        addExtension(made->cert, issuerCert, NID_ext_key_usage, request.extendedKeyUsage.c_str());
    if (!request.subjectAltName.empty())
        addExtension(made->cert, issuerCert, NID_subject_alt_name, request.subjectAltName.c_str());
    EVP_PKEY* forger = request.forgedSignature ? EVP_EC_gen("P-256") : nullptr;
    // A forging key wins over the issuer's, and the issuer's over the certificate's own. The
    // forged certificate still names its issuer, but its signature does not verify with that
    // issuer's key.
    EVP_PKEY* signer = forger ? forger : issuer ? issuer->key : made->key;
    // The result is kept so that the forging key is freed before check() can throw.
    const bool signed_ = X509_sign(made->cert, signer, EVP_sha256()) > 0;
    EVP_PKEY_free(forger);
    check(signed_, "sign");
    // An issuer that issued itself is a root. With anchor, then A, then B, then C: A and B's
    // issuer rule gives A an empty chain, B the chain A, and C the chain B, A, nearest issuer
    // first.
    const bool issuerIsRoot = issuer && X509_check_issued(issuer->cert, issuer->cert) == X509_V_OK;
    if (issuer && !issuerIsRoot) made->chainPem = pem(issuer->cert) + issuer->chainPem;  // roots are never sent
    return made;
}

void writeText(const fs::path& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file, "open");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

DemoCertificate write(const fs::path& folder, const std::string& name, const Made& made)
{
    DemoCertificate written;
    written.certPath = (folder / (name + ".pem")).string();
    written.keyPath = (folder / (name + ".key")).string();
    written.derPath = (folder / (name + ".cer")).string();
    writeText(written.certPath, pem(made.cert) + made.chainPem);

    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, made.key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    // The key file is private from the moment it exists.
    writeText(written.keyPath, {});
    // Opening the file again truncates it but keeps its mode, so the key's bytes go into a file
    // only its owner can read.
    fs::permissions(written.keyPath, fs::perms::owner_read | fs::perms::owner_write);
    writeText(written.keyPath, std::string(data, size_t(length)));
    BIO_free(bio);

    unsigned char* der = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself; it must go back through
    // OPENSSL_free.
    int derLength = i2d_X509(made.cert, &der);
    check(derLength > 0, "der");
    writeText(written.derPath, std::string(reinterpret_cast<char*>(der), size_t(derLength)));
    OPENSSL_free(der);
    return written;
}

}  // namespace

DemoCertificates& DemoCertificates::shared()
{
    static DemoCertificates certificates;
    return certificates;
}

DemoCertificates::DemoCertificates()
{
    std::string pattern = (fs::temp_directory_path() / "qvdemo-certs-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards the pattern holds the real folder name.
    check(mkdtemp(pattern.data()) != nullptr, "folder");
    folder_ = pattern;
    anchor_
        = issue("anchor", { .commonName = "QV Demo Anchor", .issuer = "self", .ca = true, .notAfter = 3650 * kDay });
    server_ = issue("server", { .commonName = kServerSubject, .subjectAltName = "DNS:backoffice.invalid" });
}

DemoCertificates::~DemoCertificates()
{
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

DemoCertificate DemoCertificates::issue(const std::string& name, const Request& request)
{
    std::lock_guard guard(lock_);
    // The name alone decides: a repeated name ignores the new request, even if it differs.
    if (auto found = written_.find(name); found != written_.end()) return found->second;
    const Made* issuer = nullptr;
    if (request.issuer.empty()) {
        issuer = made_.at("anchor").get();
    } else if (request.issuer != "self") {
        auto found = made_.find(request.issuer);
        check(found != made_.end(), "unknown issuer");
        issuer = found->second.get();
    }
    auto made = make(request, issuer);
    DemoCertificate written = write(folder_, name, *made);
    // Recorded only after the files are written, so an issue that throws leaves the name free to
    // be tried again.
    made_[name] = std::move(made);
    written_[name] = written;
    return written;
}

}  // namespace demo
