#pragma once

// A plain HTTP client over QNetworkAccessManager: a GET on the API server
// whose reply body, a JSON list, goes to an HttpQtInterface. Errors of the
// network layer and of TLS come back as OnHttpError with the request's kind
// and tag. GUI thread only.

#include <QAuthenticator>
#include <QList>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QSslError>
#include <QString>

class QNetworkAccessManager;

namespace Quilvane {

class HttpQtInterface;

class HttpQt : public QObject {
    Q_OBJECT
public:
    explicit HttpQt(HttpQtInterface* receiver);

    // A GET of "http://" + the API server host + path.
    void Get(const QString& path, int kind, int tag);

public Q_SLOTS:
    void OnManagerAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void OnManagerFinished(QNetworkReply* reply);
    void OnManagerProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void OnManagerSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);
    void OnReplyDownloadProgress(qint64 received, qint64 total);
    void OnReplyError(QNetworkReply::NetworkError code);
    void OnReplyFinished();
    void OnReplyMetaDataChanged();
    void OnReplySslErrors(const QList<QSslError>& errors);
    void OnReplyUploadProgress(qint64 sent, qint64 total);

private:
    HttpQtInterface* receiver = nullptr;
    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    int kind = -1;
    int tag = 0;
};

} // namespace Quilvane
