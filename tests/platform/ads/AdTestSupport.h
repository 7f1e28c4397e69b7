#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace adtest {

// A fresh directory under the system temp dir, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Certificates made at run time: a CA and server certificates it signs.
class TestPki {
public:
    struct Leaf {
        std::filesystem::path cert;
        std::filesystem::path key;
    };
    // A new CA whose certificate is written to `dir`/`name`-ca.pem.
    TestPki(const std::filesystem::path& dir, const std::string& name);
    ~TestPki();
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;

    const std::filesystem::path& caFile() const { return caFile_; }
    // A server certificate with the given serial (hex) and subject-alternative names
    // ("IP:127.0.0.1,DNS:localhost").
    Leaf issue(const std::string& name, const std::string& serialHex, const std::string& altNames) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path dir_;
    std::filesystem::path caFile_;
};

// An HTTPS server on 127.0.0.1 with one certificate, serving from its own thread.
class TlsServer {
public:
    explicit TlsServer(const TestPki::Leaf& leaf);
    ~TlsServer();
    httplib::SSLServer& http() { return server_; }
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Serving begins once the handlers are in place.
    void start();

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

// Polls `done` until it holds or `limit` passes.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace adtest
