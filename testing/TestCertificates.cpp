#include "testing/TestCertificates.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace qvtest {

namespace {

namespace fs = std::filesystem;

constexpr long kDay = 24 * 3600;

struct Made {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    std::string chainPem;  // the issuers this certificate is sent with
};

void check(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(extension && X509_add_ext(cert, extension, -1) == 1, "extension");
    X509_EXTENSION_free(extension);
}

std::string pem(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    std::string text(data, size_t(length));
    BIO_free(bio);
    return text;
}

struct Spec {
    std::string commonName;
    const Made* issuer = nullptr;  // null: self-signed
    bool ca = false;
    long notBefore = -kDay;  // seconds from now
    long notAfter = 365 * kDay;
    std::string subjectAltName;
    EVP_PKEY* signingKey = nullptr;  // null: the issuer's key
    const char* extendedKeyUsage = nullptr;
};

Made make(const Spec& spec)
{
    Made made;
    made.key = EVP_EC_gen("P-256");
    check(made.key, "key");
    made.cert = X509_new();
    X509_set_version(made.cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(made.cert));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(made.cert), spec.notBefore);
    X509_gmtime_adj(X509_getm_notAfter(made.cert), spec.notAfter);
    X509_set_pubkey(made.cert, made.key);
    X509_NAME* name = X509_get_subject_name(made.cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("QV Tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(spec.commonName.c_str()), -1, -1, 0);
    X509* issuerCert = spec.issuer ? spec.issuer->cert : made.cert;
    X509_set_issuer_name(made.cert, X509_get_subject_name(issuerCert));
    addExtension(made.cert, issuerCert, NID_basic_constraints, spec.ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
    addExtension(made.cert, issuerCert, NID_key_usage,
        spec.ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,keyEncipherment");
    addExtension(made.cert, issuerCert, NID_subject_key_identifier, "hash");
    if (spec.issuer) addExtension(made.cert, issuerCert, NID_authority_key_identifier, "keyid:always");
    if (spec.extendedKeyUsage) addExtension(made.cert, issuerCert, NID_ext_key_usage, spec.extendedKeyUsage);
    if (!spec.subjectAltName.empty())
        addExtension(made.cert, issuerCert, NID_subject_alt_name, spec.subjectAltName.c_str());
    EVP_PKEY* signer = spec.signingKey ? spec.signingKey : spec.issuer ? spec.issuer->key : made.key;
    check(X509_sign(made.cert, signer, EVP_sha256()) > 0, "sign");
    bool issuerIsRoot = spec.issuer && X509_check_issued(spec.issuer->cert, spec.issuer->cert) == X509_V_OK;
    if (spec.issuer && !issuerIsRoot)
        made.chainPem = pem(spec.issuer->cert) + spec.issuer->chainPem;  // roots are never sent
    return made;
}

void writeText(const fs::path& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file, "open");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

TestCertificate write(const fs::path& folder, const std::string& name, const Made& made)
{
    TestCertificate written;
    written.certPath = (folder / (name + ".pem")).string();
    written.keyPath = (folder / (name + ".key")).string();
    written.derPath = (folder / (name + ".cer")).string();
    writeText(written.certPath, pem(made.cert) + made.chainPem);

    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, made.key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    writeText(written.keyPath, std::string(data, size_t(length)));
    BIO_free(bio);
    fs::permissions(written.keyPath, fs::perms::owner_read | fs::perms::owner_write);

    unsigned char* der = nullptr;
    int derLength = i2d_X509(made.cert, &der);
    check(derLength > 0, "der");
    writeText(written.derPath, std::string(reinterpret_cast<char*>(der), size_t(derLength)));
    OPENSSL_free(der);
    return written;
}

void release(Made& made)
{
    X509_free(made.cert);
    EVP_PKEY_free(made.key);
}

class Holder {
public:
    Holder()
    {
        std::string pattern = (fs::temp_directory_path() / "qvcerts-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr, "folder");
        const fs::path folder = pattern;
        certificates.folder = pattern;

        Made anchor = make({ "QV Test Anchor", nullptr, true, -kDay, 3650 * kDay, "" });
        Made systemRoot = make({ "QV Test System Root", nullptr, true, -kDay, 3650 * kDay, "" });
        Made intermediate = make({ "QV Test Intermediate", &anchor, true, -kDay, 3650 * kDay, "" });
        Made expected = make({ "Orbline5.0", &anchor, false, -kDay, 365 * kDay, "DNS:backoffice.invalid" });
        Made other = make({ "other.invalid", &anchor, false, -kDay, 365 * kDay, "DNS:other.invalid" });
        Made expired = make({ "Orbline5.0", &anchor, false, -730 * kDay, -365 * kDay, "DNS:backoffice.invalid" });
        Made notYet = make({ "Orbline5.0", &anchor, false, 365 * kDay, 730 * kDay, "DNS:backoffice.invalid" });
        Made self = make({ "Orbline5.0", nullptr, false, -kDay, 365 * kDay, "DNS:backoffice.invalid" });
        Made viaIntermediate
            = make({ "Orbline5.0", &intermediate, false, -kDay, 365 * kDay, "DNS:backoffice.invalid" });
        EVP_PKEY* forger = EVP_EC_gen("P-256");
        Made forged = make({ "Orbline5.0", &anchor, false, -kDay, 365 * kDay, "DNS:backoffice.invalid", forger });
        Made clientOnly = make(
            { "Orbline5.0", &anchor, false, -kDay, 365 * kDay, "DNS:backoffice.invalid", nullptr, "clientAuth" });
        Made loopback = make({ "localhost", &systemRoot, false, -kDay, 365 * kDay, "DNS:localhost,IP:127.0.0.1" });

        certificates.anchor = write(folder, "anchor", anchor);
        certificates.systemRoot = write(folder, "system-root", systemRoot);
        certificates.systemBundle = certificates.systemRoot.certPath;
        certificates.intermediate = write(folder, "intermediate", intermediate);
        certificates.expected = write(folder, "expected", expected);
        certificates.otherSubject = write(folder, "other-subject", other);
        certificates.expired = write(folder, "expired", expired);
        certificates.notYetValid = write(folder, "not-yet-valid", notYet);
        certificates.selfSigned = write(folder, "self-signed", self);
        certificates.viaIntermediate = write(folder, "via-intermediate", viaIntermediate);
        certificates.forgedSignature = write(folder, "forged-signature", forged);
        certificates.clientOnly = write(folder, "client-only", clientOnly);
        certificates.loopback = write(folder, "loopback", loopback);

        for (Made* made : { &anchor, &systemRoot, &intermediate, &expected, &other, &expired, &notYet, &self,
                 &viaIntermediate, &forged, &clientOnly, &loopback })
            release(*made);
        EVP_PKEY_free(forger);
    }
    ~Holder()
    {
        std::error_code ignored;
        fs::remove_all(certificates.folder, ignored);
    }
    TestCertificates certificates;
};

}  // namespace

const TestCertificates& TestCertificates::shared()
{
    static Holder holder;
    return holder.certificates;
}

}  // namespace qvtest
