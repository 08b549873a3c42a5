#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>

class QTcpSocket;

namespace QuilvanixTest {

// A test certificate authority and a server certificate for 127.0.0.1 that
// it signed, made by the openssl command in a folder of the run.
struct TestCertificates {
    QTemporaryDir folder;
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
    bool made = false;

    TestCertificates();
};

// While it lives, the process's default TLS configuration also trusts the
// test authority; the previous default comes back at its end.
class TrustedTestAuthority {
public:
    explicit TrustedTestAuthority(const TestCertificates& certificates);
    ~TrustedTestAuthority();
    TrustedTestAuthority(const TrustedTestAuthority&) = delete;
    TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;

private:
    QSslConfiguration original;
};

// One answer of the peer: its pieces are written gapMs apart, after the
// request's empty line arrived; closeAfter ends the connection after them.
struct Answer {
    std::vector<QByteArray> pieces;
    bool closeAfter = false;
    int gapMs = 30;
};

// A TLS peer on 127.0.0.1. Scripted, each connection gets the next answer of
// the script (an empty script never answers); routed, each request gets the
// answer the route gives for its whole request text.
class TlsPeer : public QObject {
public:
    using Route = std::function<Answer(const QByteArray& request)>;

    TlsPeer(const TestCertificates& certificates, std::vector<Answer> script);
    TlsPeer(const TestCertificates& certificates, Route route);

    QString Url(const QString& pathAndQuery) const;
    // "https://127.0.0.1:<port>", the peer's address without a path.
    QString Address() const;
    // The path of a request text's request line ("GET <path> HTTP/1.1").
    static QByteArray RequestPath(const QByteArray& request);
    // A 200 answer with a Content-Length header.
    static Answer Ok(const QByteArray& body);

    std::vector<QByteArray> requests;

private:
    void Listen(const TestCertificates& certificates);
    void Reply(QTcpSocket* socket, const Answer& answer);

    QSslServer server;
    std::vector<Answer> script;
    Route route;
    size_t connections = 0;
};

} // namespace QuilvanixTest
