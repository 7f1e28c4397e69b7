/*
 * Creates short-lived TLS credentials and a loopback HTTPS server to use them. The TestPki
 * constructor makes a self-signed CA, keeps its private key in memory and writes only the
 * certificate to disk. issue() signs server certificates with that key and writes each certificate
 * and its key as PEM files, which TlsServer then loads. TlsServer binds its port while being
 * constructed, so the address is known before start() launches the listening thread. Steps wrapped
 * in check() report failure by throwing std::runtime_error.
 */
#include "AdTestSupport.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace fs = std::filesystem;

namespace adtest {

TempDir::TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("beltads-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

KeyPtr newKey() {
    KeyPtr key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context carries both certificates because some values are computed: "hash" is taken from
    // the subject's key, and "keyid:always" copies the issuer's key identifier.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    // X509_add_ext stores a duplicate, so the original still has to be freed here.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr newCert(EVP_PKEY* key, const std::string& commonName, const std::string& serialHex) {
    CertPtr cert(X509_new(), X509_free);
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    BIGNUM* bn = nullptr;
    // BN_hex2bn allocates the number because bn is null, and returns the count of hex digits read,
    // so "0123" gives 4 and unusable text gives 0.
    check(BN_hex2bn(&bn, serialHex.c_str()) > 0, "serial");
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Validity starts an hour in the past, so the certificate can be used at once, and ends a day
    // from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

void writePem(const fs::path& file, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(file.c_str(), "wb");
    check(f != nullptr, "file");
    if (cert) PEM_write_X509(f, cert);
    if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
}

} // namespace

struct TestPki::Impl {
    // A function-pointer deleter has no usable default, so even an empty pointer has to name its
    // free function.
    KeyPtr key{nullptr, EVP_PKEY_free};
    CertPtr cert{nullptr, X509_free};
};

TestPki::TestPki(const fs::path& dir, const std::string& name) : impl_(std::make_unique<Impl>()), dir_(dir) {
    impl_->key = newKey();
    impl_->cert = newCert(impl_->key.get(), name + " Test CA", "01");
    X509* ca = impl_->cert.get();
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    // This identifier must be on the CA before issue() runs, since each leaf copies it into its
    // authority key identifier.
    addExtension(ca, ca, NID_subject_key_identifier, "hash");
    // Signing comes after the names and extensions because the signature covers them.
    check(X509_sign(ca, impl_->key.get(), EVP_sha256()) > 0, "sign CA");
    caFile_ = dir / (name + "-ca.pem");
    writePem(caFile_, ca, nullptr);
}

// Defaulted here, where Impl is a complete type that unique_ptr can destroy.
TestPki::~TestPki() = default;

TestPki::Leaf TestPki::issue(const std::string& name, const std::string& serialHex, const std::string& altNames) const {
    KeyPtr key = newKey();
    CertPtr cert = newCert(key.get(), name, serialHex);
    X509* ca = impl_->cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(ca));
    addExtension(cert.get(), ca, NID_basic_constraints, "CA:FALSE");
    addExtension(cert.get(), ca, NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), ca, NID_subject_alt_name, altNames.c_str());
    addExtension(cert.get(), ca, NID_authority_key_identifier, "keyid:always");
    check(X509_sign(cert.get(), impl_->key.get(), EVP_sha256()) > 0, "sign leaf");
    Leaf leaf{dir_ / (name + ".pem"), dir_ / (name + "-key.pem")};
    writePem(leaf.cert, cert.get(), nullptr);
    writePem(leaf.key, nullptr, key.get());
    return leaf;
}

TlsServer::TlsServer(const TestPki::Leaf& leaf) : server_(leaf.cert.c_str(), leaf.key.c_str()) {
    check(server_.is_valid(), "server certificate");
    port_ = server_.bind_to_any_port("127.0.0.1");
    check(port_ > 0, "bind");
}

void TlsServer::start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

TlsServer::~TlsServer() {
    // Stopping first makes listen_after_bind() return, so the join can finish. Without a call to
    // start() there is no thread to join.
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

// The condition is tested before the deadline, so it runs at least once even with a zero limit. It
// runs on the caller's thread and may do work itself, such as advancing frames; a slow condition
// can overrun the limit.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace adtest
