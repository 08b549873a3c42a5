#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "Source/Common/ReportSender.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace Quilvane {

// The user and machine texts a report carries, each copied into its field as
// it stands. Identifiers of the machine and the network are not gathered
// here: they stay empty unless a sign-in or the user provides them.
struct ReportUserInfo {
    QString userId;
    uint32_t edition = 0;
    uint32_t osType = 0;
    QString osName;
    uint32_t language = 0;
    QString languageName;
    uint32_t processBits = 0;
    QString processBitName;
    QString hardwareId;
    QString graphicsCard;
    QString memorySize;
    QString resolution;
    QString processorName;
    QString serialNumber;
    QString localAddress;
    QString publicAddress;

    // What the running system tells without identifying the machine: its
    // name, the interface language, the process bitness, the processor
    // architecture and the primary screen's size.
    static ReportUserInfo FromSystem();
};

// Where reports go. The host is the "api" entry of the host override file
// ("sapi" while the settings group "Login Info" holds UseFirewall = true),
// else the setting "Online/ReportHost", else kDefaultReportHost.
inline constexpr char kDefaultReportHost[] = "report.quilvanix.com";
QString GetReportHost();
// The setting "Online/ErrorLogUrl" when it holds an address, else
// "https://" + GetReportHost() + "/errorlog".
QString GetErrorLogUrl();

// Milliseconds a request may go without any byte moving before it is given
// up: the setting "Online/ReportTimeoutMs" when positive, else 30000.
int GetReportTimeout();

// Whether reports may go to the address: https, or plain http to a loopback
// peer (a local test or relay); never in the clear over the network.
bool IsAllowedReportEndpoint(const QUrl& address);

// The request to an endpoint: TLS through the secure protocols with the
// server's certificate verified, the raw headers in their order, and the
// transfer time-out.
QNetworkRequest MakeReportRequest(const QUrl& address, const std::vector<std::pair<QString, QString>>& headers,
                                  int timeoutMs);

// The name under which an attachment is sent: the file-name component with
// every character outside a-z, A-z, digits, "." and "_" removed; a name
// without a dot or with nothing before its first dot becomes "Crash_Report."
// followed by its last dot-separated part.
QString GetAttachmentSendName(const QString& path);

// The text put in front of a report's contents for the bug report among the
// attachments (the first path containing "BugReport_", any case): from its
// first line "... filePath = <path>, line = <n>" the source file name, a
// space, the line number with the line's end, ", " and a line break. "" when
// there is no such attachment or its first line is not of that form.
QString GetBugLocationPrefix(const QStringList& attachments);

// The service's answer as a page to open: the body, trimmed, when it is one
// https address without user information on one of the hosts (default port);
// an invalid address for anything else (empty, another scheme or host,
// several lines, too long).
QUrl FindReplyPage(const QByteArray& body, const QStringList& hosts);

// Posts reports to the report service as a multipart form: the report's 26
// text fields, then the attached files. Every Send and SendAndWait ends in
// exactly one SendDataFinished(), also when no request could be made, when
// the request fails or times out; the next request starts from an empty
// state whatever happened to the last one. GUI thread only.
class SendDefaultDataToServer : public QObject, public ReportSender {
    Q_OBJECT

public:
    explicit SendDefaultDataToServer(QObject* parent = nullptr);
    ~SendDefaultDataToServer() override;

    // What the next report sends as Contents; "" sends "Crash Issue Report
    // by App!!".
    void SetContents(const QString& text);
    // Whether the answer to the next application report is opened as a web
    // page (only an https address on the report or site host, see
    // FindReplyPage).
    void SetOpenReplyUrl(bool open);
    bool IsOpenReplyUrl() const { return openReplyUrl; }
    // Raw headers "Host", "Authorization" (Basic, user:password) and
    // "X-User-Provider" for the next request only.
    void SetCredentials(const QString& host, const QString& user, const QString& password, const QString& provider);
    void AddRawHeader(const QString& name, const QString& value);

    void SetUserInfo(const ReportUserInfo& info) { userInfo = info; }
    const ReportUserInfo& GetUserInfo() const { return userInfo; }
    // The transfer time-out of the following requests (GetReportTimeout at
    // first).
    void SetTimeout(int milliseconds) { timeoutMs = milliseconds; }
    int GetTimeout() const { return timeoutMs; }

    // The report flow: posts the fields and the attachments to
    // GetErrorLogUrl and returns at once. A missing attachment is left out;
    // one that exists but cannot be read is left out with a log line, so
    // that the report still goes.
    void Send(const QString& message, bool applicationReport, bool isOk, const QString& errorCode,
              const QStringList& attachments);
    // Posts the attachments alone (with the headers set before) to the
    // address and waits, running a local event loop, for the answer. An
    // attachment that exists but cannot be read fails the upload: no request
    // is made. True when the service answered with success.
    bool SendAndWait(const QString& address, const QStringList& attachments, bool applicationReport);
    // ReportSender: a report the user agreed to, sent as the report flow
    // with its description as the contents; returns when it was answered or
    // failed.
    void Send(const ErrorReport& report) override;

    // Requests posted and not yet finished.
    int GetPendingCount() const { return static_cast<int>(pending.size()); }
    // Of the last finished request: whether it succeeded (an answer without
    // a network or HTTP error) and the answer's text.
    bool LastRequestSucceeded() const { return lastSucceeded; }
    QString GetLastReplyBody() const { return lastReplyBody; }

Q_SIGNALS:
    void SendDataFinished();

private Q_SLOTS:
    void OnReplyFinished(QNetworkReply* reply);

private:
    // What a posted request needs when its answer arrives.
    struct Pending {
        int id = 0;
        QStringList pageHosts;
        bool openReplyPage = false;
    };

    int StartReport(const QString& text, bool application, bool ok, const QString& code,
                    const QStringList& attachments);
    void AppendReportFields();
    // Builds the form and posts it; the collected state is reset on every
    // path. Returns the request's id; its SendDataFinished() follows later
    // in every case.
    int PostRequest(bool attachmentsRequired);
    void Finish(int id, bool succeeded, const QString& body);
    void WaitFor(int id);
    void ResetState();

    std::vector<std::pair<QString, QString>> rawHeaders;
    QStringList fieldNames;
    QStringList fieldValues;
    QStringList attachmentPaths;
    QString message;
    QString errorCode;
    QString endpoint;
    QString contents;
    bool openReplyUrl = false;
    bool applicationReport = false;
    bool isOk = false;

    ReportUserInfo userInfo;
    int timeoutMs = 0;
    int nextId = 1;
    std::map<QNetworkReply*, Pending> pending;
    QNetworkAccessManager* manager = nullptr;
    // The requests a caller waits for: -1 while pending, then 1 when it
    // succeeded and 0 when not.
    std::map<int, int> waited;
    bool lastSucceeded = false;
    QString lastReplyBody;
};

} // namespace Quilvane
