#include "Services/HttpQt.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include "Services/HttpQtInterface.h"
#include "Services/JSONParser.h"
#include "Source/Common/SendDefaultDataToServer.h"

namespace Quilvane {

namespace {

QString JoinedErrors(const QList<QSslError>& errors)
{
    QString text;
    for (const QSslError& error : errors)
        text += error.errorString() + QLatin1Char('\n');
    return text;
}

} // namespace

HttpQt::HttpQt(HttpQtInterface* receiver) : receiver(receiver) {}

void HttpQt::Get(const QString& path, int requestKind, int requestTag)
{
    const QString host = GetReportHost();
    kind = requestKind;
    tag = requestTag;
    // An earlier manager stays a child of the client until it is destroyed.
    manager = new QNetworkAccessManager(this);
    // The reply is the asked answer itself; a redirect could lead anywhere.
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    const QNetworkRequest request(QUrl(QStringLiteral("http://") + host + path));
    reply = manager->get(request);
    connect(manager, &QNetworkAccessManager::authenticationRequired, this, &HttpQt::OnManagerAuthenticationRequired);
    connect(manager, &QNetworkAccessManager::finished, this, &HttpQt::OnManagerFinished);
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &HttpQt::OnManagerProxyAuthenticationRequired);
    connect(manager, &QNetworkAccessManager::sslErrors, this, &HttpQt::OnManagerSslErrors);
    connect(reply, &QNetworkReply::errorOccurred, this, &HttpQt::OnReplyError);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpQt::OnReplyDownloadProgress);
    connect(reply, &QNetworkReply::finished, this, &HttpQt::OnReplyFinished);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpQt::OnReplyMetaDataChanged);
    connect(reply, &QNetworkReply::sslErrors, this, &HttpQt::OnReplySslErrors);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpQt::OnReplyUploadProgress);
}

void HttpQt::OnManagerAuthenticationRequired(QNetworkReply*, QAuthenticator*) {}

void HttpQt::OnManagerFinished(QNetworkReply* finished)
{
    // A network error is reported by OnReplyError.
    if (finished->error() != QNetworkReply::NoError)
        return;
    if (!finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return;
    const QString text = QString::fromLatin1(finished->readAll());
    // A body that is no JSON list is delivered as an empty list.
    const QVariantList list = JSONParser::ParseList(text);
    receiver->OnListReply(list);
}

void HttpQt::OnManagerProxyAuthenticationRequired(const QNetworkProxy&, QAuthenticator*) {}

void HttpQt::OnManagerSslErrors(QNetworkReply*, const QList<QSslError>& errors)
{
    receiver->OnHttpError(JoinedErrors(errors), kind, tag);
}

void HttpQt::OnReplyDownloadProgress(qint64, qint64) {}

void HttpQt::OnReplyError(QNetworkReply::NetworkError code)
{
    receiver->OnHttpError(QStringLiteral("HTTP %1 Error\n").arg(static_cast<int>(code)), kind, tag);
}

void HttpQt::OnReplyFinished() {}

void HttpQt::OnReplyMetaDataChanged() {}

void HttpQt::OnReplySslErrors(const QList<QSslError>& errors)
{
    receiver->OnHttpError(JoinedErrors(errors), kind, tag);
}

void HttpQt::OnReplyUploadProgress(qint64, qint64) {}

} // namespace Quilvane
