/*
 * Runs an HTTPS server inside the test process, with certificates made on the spot by the openssl
 * command. The certificates come first: the peer takes its server certificate and key from them,
 * and a client accepts the peer once the authority is in the default TLS configuration. Each
 * connection collects its bytes until the request's empty line, then gets one answer, picked by
 * connection number or by a route function. Everything runs on Qt signals and timers, so the peer
 * answers only while an event loop runs.
 */
#include "support/TlsPeer.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslSocket>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

namespace QuilvanixTest {

TestCertificates::TestCertificates()
{
    const QString dir = folder.path() + QLatin1Char('/');
    QFile extensions(dir + QStringLiteral("server.ext"));
    if (!extensions.open(QIODevice::WriteOnly))
        return;
    // Clients match the address they connect to against this entry, so it has to name the IP used
    // in the peer's URLs.
    extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    extensions.close();
    // The order matters: the last step signs the request from the second with the authority key
    // from the first.
    const QList<QStringList> steps = {
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "ca.key", "-out", dir + "ca.pem", "-days",
         "2", "-subj", "/CN=Quilvanix test authority"},
        {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "server.key", "-out", dir + "server.csr", "-subj",
         "/CN=127.0.0.1"},
        {"x509", "-req", "-in", dir + "server.csr", "-CA", dir + "ca.pem", "-CAkey", dir + "ca.key", "-CAcreateserial",
         "-out", dir + "server.pem", "-days", "2", "-extfile", dir + "server.ext"},
    };
    for (const QStringList& arguments : steps) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        // Each step gets up to 60 seconds; a failure leaves made false and the certificates null.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return;
    }
    authority = QSslCertificate::fromPath(dir + "ca.pem").value(0);
    server = QSslCertificate::fromPath(dir + "server.pem").value(0);
    QFile keyFile(dir + "server.key");
    if (!keyFile.open(QIODevice::ReadOnly))
        return;
    serverKey = QSslKey(keyFile.readAll(), QSsl::Rsa);
    made = !authority.isNull() && !server.isNull() && !serverKey.isNull();
}

TrustedTestAuthority::TrustedTestAuthority(const TestCertificates& certificates)
    : original(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = original;
    trusting.addCaCertificate(certificates.authority);
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedTestAuthority::~TrustedTestAuthority()
{
    QSslConfiguration::setDefaultConfiguration(original);
}

TlsPeer::TlsPeer(const TestCertificates& certificates, std::vector<Answer> answers) : script(std::move(answers))
{
    Listen(certificates);
}

TlsPeer::TlsPeer(const TestCertificates& certificates, Route answerFor) : route(std::move(answerFor))
{
    Listen(certificates);
}

void TlsPeer::Listen(const TestCertificates& certificates)
{
    // The peer starts from the default configuration at this moment and asks clients for no
    // certificate of their own.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificates.server);
    configuration.setPrivateKey(certificates.serverKey);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server.setSslConfiguration(configuration);
    // No port is given, so the system picks a free one, which Address() reads back.
    server.listen(QHostAddress::LocalHost);
    connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // Counted per connection, not per request: a client that connects again moves on to
            // the next scripted answer.
            const size_t index = connections++;
            // The handler's captures share these two, so they last as long as the connection's
            // handler does.
            auto buffer = std::make_shared<QByteArray>();
            auto answered = std::make_shared<bool>(false);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, index, buffer, answered] {
                buffer->append(socket->readAll());
                // A connection is answered once; bytes that arrive after that are not added to the
                // recorded request.
                if (*answered || !buffer->contains("\r\n\r\n"))
                    return;
                *answered = true;
                requests.push_back(*buffer);
                if (route)
                    Reply(socket, route(*buffer));
                else if (index < script.size())
                    Reply(socket, script[index]);
            });
        }
    });
}

QString TlsPeer::Url(const QString& pathAndQuery) const
{
    return Address() + pathAndQuery;
}

QString TlsPeer::Address() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort());
}

QByteArray TlsPeer::RequestPath(const QByteArray& request)
{
    const QByteArray line = request.left(request.indexOf("\r\n"));
    const QList<QByteArray> words = line.split(' ');
    // For "GET /a?x=1 HTTP/1.1" this gives "/a?x=1", query included; a line with fewer than two
    // words gives an empty path.
    return words.size() >= 2 ? words[1] : QByteArray();
}

Answer TlsPeer::Ok(const QByteArray& body)
{
    return Answer{{"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body}};
}

void TlsPeer::Reply(QTcpSocket* socket, const Answer& answer)
{
    int delay = 0;
    for (const QByteArray& piece : answer.pieces) {
        // With the socket as context, a pending write is dropped if the socket is destroyed first.
        // Three pieces 30 ms apart go out at 0, 30 and 60 ms, and closeAfter disconnects at 90.
        QTimer::singleShot(delay, socket, [socket, piece] { socket->write(piece); });
        delay += answer.gapMs;
    }
    if (answer.closeAfter)
        QTimer::singleShot(delay, socket, [socket] { socket->disconnectFromHost(); });
}

} // namespace QuilvanixTest
