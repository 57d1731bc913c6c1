// An HTTPS server on 127.0.0.1 and a free port for tests of certificate checks, written on
// OpenSSL directly (the loopback HTTP server's library is built without TLS here).
//
// TestCertificate makes, at run time, a self-signed certificate for 127.0.0.1 with its key and
// writes the certificate as PEM into a folder, so a client can be given it as its trust anchor.
// TlsLoopbackServer serves with one such certificate on one thread: it accepts connections one
// at a time, completes the TLS handshake, reads the request head and answers with a fixed reply.
// A client that refuses the certificate ends the handshake; the server counts only the
// requests it read.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

class TestCertificate {
public:
    // A fresh key (EC P-256) and a certificate valid from an hour ago for a day, for the address
    // 127.0.0.1, signed by itself and marked as a certificate authority so it can anchor trust.
    explicit TestCertificate(const std::string& commonName = "City Runner test server") {
        key_.reset(EVP_EC_gen("P-256"));
        if (!key_) throw std::runtime_error("no key");
        cert_.reset(X509_new());
        X509* x = cert_.get();
        X509_set_version(x, 2);
        static int serial = 0;
        ASN1_INTEGER_set(X509_get_serialNumber(x), ++serial);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400);
        X509_set_pubkey(x, key_.get());
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                                   -1, 0);
        X509_set_issuer_name(x, name);
        AddExtension(NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(NID_key_usage, "critical,digitalSignature,keyCertSign");
        AddExtension(NID_subject_alt_name, "IP:127.0.0.1");
        if (X509_sign(x, key_.get(), EVP_sha256()) == 0) throw std::runtime_error("not signed");
    }

    // Writes the certificate as PEM to `file`.
    void WritePem(const std::filesystem::path& file) const {
        std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(file.c_str(), "wb"),
                                                        &std::fclose);
        if (!f || PEM_write_X509(f.get(), cert_.get()) == 0)
            throw std::runtime_error("certificate not written");
    }

    X509* cert() const { return cert_.get(); }
    EVP_PKEY* key() const { return key_.get(); }

private:
    void AddExtension(int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_.get(), cert_.get(), nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (ext == nullptr) throw std::runtime_error("bad extension");
        X509_add_ext(cert_.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, &EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> cert_{nullptr, &X509_free};
};

class TlsLoopbackServer {
public:
    TlsLoopbackServer(const TestCertificate& certificate, std::string reply)
        : reply_(std::move(reply)) {
        // A client that refuses the certificate hangs up mid-handshake; writing to it must fail
        // with an error, not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        ctx_.reset(SSL_CTX_new(TLS_server_method()));
        if (!ctx_ || SSL_CTX_use_certificate(ctx_.get(), certificate.cert()) != 1 ||
            SSL_CTX_use_PrivateKey(ctx_.get(), certificate.key()) != 1)
            throw std::runtime_error("TLS context not set up");
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 8) != 0)
            throw std::runtime_error("no listening socket");
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TlsLoopbackServer() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);  // wakes the waiting accept
        thread_.join();
        ::close(fd_);
    }
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
    // Requests read after a completed handshake.
    int requestsServed() const { return served_; }
    // Handshakes that failed (the client refused the certificate, say).
    int handshakesFailed() const { return failed_; }

private:
    void Serve() {
        while (!stopping_) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;  // shut down
            SSL* ssl = SSL_new(ctx_.get());
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) == 1) {
                std::string head;
                char buf[1024];
                while (head.find("\r\n\r\n") == std::string::npos) {
                    int n = SSL_read(ssl, buf, sizeof buf);
                    if (n <= 0) break;
                    head.append(buf, static_cast<size_t>(n));
                }
                if (head.find("\r\n\r\n") != std::string::npos) {
                    ++served_;
                    std::string answer =
                        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                        "Content-Length: " +
                        std::to_string(reply_.size()) + "\r\nConnection: close\r\n\r\n" + reply_;
                    SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
                    SSL_shutdown(ssl);
                }
            } else {
                ++failed_;
                ERR_clear_error();
            }
            SSL_free(ssl);
            ::close(client);
        }
    }

    std::string reply_;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx_{nullptr, &SSL_CTX_free};
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> served_{0};
    std::atomic<int> failed_{0};
    std::thread thread_;
};

}  // namespace testsupport
