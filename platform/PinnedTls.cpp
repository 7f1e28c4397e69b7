/*
 * Adds a certificate-serial pin, and optionally an extra CA file, to one request's TLS context.
 * installOn stores a pointer to the rules in the SSL_CTX and registers verifyPinned, which finds
 * them again during the handshake and lets serialMatches judge the leaf. The PinnedTls object must
 * therefore stay alive and in place until the request ends.
 */
#include "platform/PinnedTls.h"

#include <memory>

#include <openssl/bn.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include "engine/log/Log.h"

using engine::Log;

namespace {

// Where each SSL_CTX keeps the rules it was given.
int rulesIndex() {
    // The slot is reserved once; a new index on each call would make the callback look where
    // installOn never wrote.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// Runs after OpenSSL's own check of each certificate of the chain; only the
// leaf (depth 0) carries the serial we pin.
int verifyPinned(int preverifyOk, X509_STORE_CTX* store) {
    // A chain OpenSSL has rejected stays rejected: the pin only adds a condition.
    if (!preverifyOk) return 0;
    if (X509_STORE_CTX_get_error_depth(store) != 0) return 1;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    const auto* rules = ssl ? static_cast<const PinnedTls*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), rulesIndex())) : nullptr;
    // With no rules to compare against, the handshake fails instead of passing unpinned.
    if (!rules) {
        X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }
    if (PinnedTls::serialMatches(X509_STORE_CTX_get_current_cert(store), rules->pinnedSerial)) return 1;
    Log::error("TLS: the server certificate does not carry the pinned serial; connection refused");
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
}

} // namespace

bool PinnedTls::installOn(SSL_CTX* ctx) const {
    if (!extraCaFile.empty() && X509_STORE_load_file(SSL_CTX_get_cert_store(ctx), extraCaFile.c_str()) != 1) {
        Log::error("TLS: cannot load the extra CA file " + extraCaFile);
        return false;
    }
    if (!pinnedSerial.empty()) {
        // The rules outlive the handshake: the request owns them until it ends.
        SSL_CTX_set_ex_data(ctx, rulesIndex(), const_cast<PinnedTls*>(this));
        // Without a pin this is skipped, leaving the context's verify mode and callback as they
        // were.
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, verifyPinned);
    }
    return true;
}

bool PinnedTls::serialMatches(X509* cert, const std::string& serialHex) {
    if (!cert || serialHex.empty()) return false;
    std::unique_ptr<BIGNUM, decltype(&BN_free)> actual(ASN1_INTEGER_to_BN(X509_get_serialNumber(cert), nullptr), BN_free);
    BIGNUM* raw = nullptr;
    // BN_hex2bn stops at the first non-hex character and returns how many it read: "12G4" gives 2,
    // not 4, so the size test below refuses it. Comparing numbers makes "0a" equal "A".
    const int used = BN_hex2bn(&raw, serialHex.c_str());
    std::unique_ptr<BIGNUM, decltype(&BN_free)> wanted(raw, BN_free);
    return actual && wanted && used == static_cast<int>(serialHex.size()) && BN_cmp(actual.get(), wanted.get()) == 0;
}
