#pragma once

// The reply interface of the program's HTTP clients: a window or list that
// asks an online service for something derives from it beside its widget
// base and receives the reply, the progress and the failure through it.
// The list, map and byte array are lent for the duration of the call; a
// receiver that keeps the data copies it. In every operation that ends a
// request (a delivery, an error or a time-out) the receiver releases its
// client with deleteLater(), calling HttpsQt::Abort first for an HttpsQt.

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtGlobal>

namespace Quilvane {

class HttpQtInterface {
public:
    virtual ~HttpQtInterface() = default;

    // HttpQt: the reply body parsed as a JSON list.
    virtual void OnListReply(const QVariantList& list) = 0;
    // HttpsQt, kind 15: the room asset list reply as text.
    virtual void OnRoomAssetList(QString text) = 0;
    // HttpsQt, kind 16: an asset's download address.
    virtual void OnAssetAddress(QString address) = 0;
    // HttpsQt, kind 17: the downloaded bytes.
    virtual void OnDownloadFinished(const QByteArray& data) = 0;
    // HttpsQt, kind 11: the invitation reply parsed as a JSON object.
    virtual void OnInvitesSent(const QVariantMap& map) = 0;
    // HttpsQt: bytes added to the reply body since the last report.
    virtual void OnReceiveProgress(qint64 growth) = 0;
    // Both clients: the request failed; message says why.
    virtual void OnHttpError(QString message, int kind, int tag) = 0;
    // HttpsQt: the secure connection did not come about in time.
    virtual void OnConnectTimeout(int kind, int tag) = 0;
    // HttpsQt: the reply did not arrive, or stopped arriving, in time.
    virtual void OnReplyTimeout(int kind, int tag) = 0;
};

} // namespace Quilvane
