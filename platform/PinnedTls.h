#pragma once
#include <string>

// OpenSSL's names for its handshake and certificate (as in openssl/types.h):
// the browser build, which has no OpenSSL and pins nothing, reads this header too.
typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_st X509;

// Certificate rules added to one request's TLS handshake, on top of the
// standard chain and host-name checks that stay on for every request. Only
// the request's own SSL_CTX is touched: no process-wide hook.
struct PinnedTls {
    std::string extraCaFile;  // trusted in addition to the system's CAs; empty: none
    std::string pinnedSerial; // the leaf certificate must carry this serial (hex); empty: any

    // Installs the rules on a fresh SSL_CTX (libcurl's CURLOPT_SSL_CTX_FUNCTION).
    // False when the extra CA file cannot be loaded: the request must then fail.
    bool installOn(SSL_CTX* ctx) const;

    // The certificate's serial equals `serialHex` as a number (hex digits of either case).
    static bool serialMatches(X509* cert, const std::string& serialHex);
};
