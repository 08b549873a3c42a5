#pragma once

// A small HTTP/1.1 peer on 127.0.0.1 for the tests of what the program
// posts: it records each request with its multipart form and answers it, or
// never answers at all.

#include <map>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace QuilvanixTest {

struct FormPart {
    QString name;
    QString fileName;
    QByteArray body;
};

struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    std::map<QByteArray, QByteArray> headers; // names in lower case
    std::vector<FormPart> parts;
};

// The parts of a multipart/form-data body.
std::vector<FormPart> ParseForm(const QByteArray& contentType, const QByteArray& body);

class LocalPeer : public QObject {
public:
    explicit LocalPeer(bool answers = true, QByteArray status = "200 OK", QByteArray answer = "");
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/errorlog").arg(server.serverPort()); }

    std::vector<ReceivedRequest> requests;
    QByteArray answer;

private:
    void OnData(QTcpSocket* socket);

    QTcpServer server;
    bool answers;
    QByteArray status;
    std::map<QTcpSocket*, QByteArray> buffers;
};

// The 26 text fields of a report, in the order they are posted.
extern const QStringList kReportFieldNames;

// The names of the request's text fields, in order.
QStringList FieldNames(const ReceivedRequest& request);
// The text field's value; "<absent>" when there is none.
QString Field(const ReceivedRequest& request, const QString& name);
// The request's file parts.
std::vector<FormPart> Files(const ReceivedRequest& request);

} // namespace QuilvanixTest
