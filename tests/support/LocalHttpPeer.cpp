/*
 * Listens on a loopback port, gathers each socket's bytes until a whole request is there, and
 * records it with its form split into parts. Data arrives through Qt signals, so the test's thread
 * has to run an event loop for requests to appear. The free functions then pick text fields and
 * files out of a recorded request, telling them apart by whether the part has a file name.
 */
#include "support/LocalHttpPeer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTcpSocket>

namespace QuilvanixTest {

namespace {

QString Unquoted(const QString& text, const char* key)
{
    // The key also matches inside a longer word: "name" is found in filename= too, so name= has to
    // stand first in the part's headers. A key that is absent gives an empty string.
    const QRegularExpression pattern(QStringLiteral("%1=\"([^\"]*)\"").arg(QLatin1String(key)));
    return pattern.match(text).captured(1);
}

} // namespace

std::vector<FormPart> ParseForm(const QByteArray& contentType, const QByteArray& body)
{
    const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QByteArray boundary = "--" + boundaryPattern.match(QString::fromLatin1(contentType)).captured(1).toLatin1();
    std::vector<FormPart> parts;
    qsizetype at = body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        if (body.mid(start, 2) == "--")
            break;
        const qsizetype next = body.indexOf("\r\n" + boundary, start);
        if (next < 0)
            break;
        // The 2 skips the line break after the delimiter. With the boundary X the delimiter --X is
        // 3 bytes, so a body that begins with it has start 3 and its first part begins at 5.
        const QByteArray part = body.mid(start + 2, next - start - 2);
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QString headers = QString::fromUtf8(part.left(split));
        parts.push_back({Unquoted(headers, "name"), Unquoted(headers, "filename"), part.mid(split + 4)});
        at = next + 2;
    }
    return parts;
}

LocalPeer::LocalPeer(bool answers, QByteArray status, QByteArray answer)
    : answer(std::move(answer))
    , answers(answers)
    , status(std::move(status))
{
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several waiting sockets, hence the loop.
        while (QTcpSocket* socket = server.nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnData(socket); });
    });
}

void LocalPeer::OnData(QTcpSocket* socket)
{
    // A request may come in several pieces, so each socket keeps its own bytes between calls, and
    // parsing starts over from the buffer's beginning every time.
    QByteArray& buffer = buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    ReceivedRequest request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    // Without a content-length header this is 0, and the request is complete with its headers.
    const qsizetype length = request.headers["content-length"].toLongLong();
    // The 4 is the blank line's two line breaks: with end 100 and length 20 the buffer must hold
    // 124 bytes.
    if (buffer.size() < end + 4 + length)
        return;
    request.parts = ParseForm(request.headers["content-type"], buffer.mid(end + 4, length));
    requests.push_back(request);
    buffer.clear();
    if (!answers)
        return;
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
    // Qt sends what is still waiting to be written before it closes the connection.
    socket->disconnectFromHost();
}

const QStringList kReportFieldNames = {
    "UserID",
    "ProductID",
    "ProductFullName",
    "Edition",
    "OSType",
    "OSName",
    "Language",
    "LanguageName",
    "ProcessBitType",
    "ProcessBitName",
    "HardwareID",
    "Version",
    "GraphicCardModelName",
    "MemorySize",
    "Resolution",
    "MacModelName",
    "CPU",
    "MacSerialNumber",
    "ErrorCode",
    "ErrorMessage",
    "PrivateIP",
    "PublicIP",
    "Section",
    "Contents",
    "IsOk",
    "Session_id",
};

QStringList FieldNames(const ReceivedRequest& request)
{
    QStringList names;
    for (const FormPart& part : request.parts) {
        if (part.fileName.isEmpty())
            names << part.name;
    }
    return names;
}

QString Field(const ReceivedRequest& request, const QString& name)
{
    for (const FormPart& part : request.parts) {
        if (part.name == name && part.fileName.isEmpty())
            return QString::fromUtf8(part.body);
    }
    return QStringLiteral("<absent>");
}

std::vector<FormPart> Files(const ReceivedRequest& request)
{
    std::vector<FormPart> files;
    for (const FormPart& part : request.parts) {
        if (!part.fileName.isEmpty())
            files.push_back(part);
    }
    return files;
}

} // namespace QuilvanixTest
