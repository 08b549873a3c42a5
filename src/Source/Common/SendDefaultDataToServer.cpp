#include "Source/Common/SendDefaultDataToServer.h"

#include <QDebug>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#include <QSslSocket>
#endif

#include "Source/Common/BaseLog.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace {

constexpr int kDefaultTimeoutMs = 30000;
// An answer longer than this is no page address; reading stops there.
constexpr qint64 kMaxReplyBytes = 64 * 1024;
constexpr qint64 kMaxReplyPageLength = 2048;
constexpr qint64 kMaxFirstLineLength = 4096;

const QString kOnlineGroup = QStringLiteral("Online");

QByteArray ToFormValue(const QString& value)
{
    // A value ends at its first NUL character.
    const qsizetype nul = value.indexOf(QChar(0));
    return (nul < 0 ? value : value.left(nul)).toUtf8();
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

ReportUserInfo ReportUserInfo::FromSystem()
{
    ReportUserInfo info;
    const QString kernel = QSysInfo::kernelType();
    // 1 Windows, 2 macOS, 3 Linux, 0 anything else.
    info.osType = kernel == QLatin1String("winnt")    ? 1
                  : kernel == QLatin1String("darwin") ? 2
                  : kernel == QLatin1String("linux")  ? 3
                                                      : 0;
    info.osName = QSysInfo::prettyProductName();
    const QLocale locale = QLocale::system();
    info.language = static_cast<uint32_t>(locale.language());
    info.languageName = QLocale::languageToString(locale.language());
    info.processBits = QSysInfo::WordSize;
    info.processBitName = QStringLiteral("%1bit").arg(QSysInfo::WordSize);
    info.processorName = QSysInfo::currentCpuArchitecture();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            info.resolution = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
    }
    return info;
}

QString GetReportHost()
{
    const bool firewall = ReadSettingValue(QStringLiteral("Login Info"), QStringLiteral("UseFirewall")).toBool();
    const QString fromFile = ReadUrlFileValue(firewall ? QStringLiteral("sapi") : QStringLiteral("api")).trimmed();
    if (!fromFile.isEmpty())
        return fromFile;
    const QString fromSettings = ReadSettingValue(kOnlineGroup, QStringLiteral("ReportHost")).toString().trimmed();
    if (!fromSettings.isEmpty())
        return fromSettings;
    return QString::fromLatin1(kDefaultReportHost);
}

QString GetErrorLogUrl()
{
    const QString fromSettings = ReadSettingValue(kOnlineGroup, QStringLiteral("ErrorLogUrl")).toString().trimmed();
    if (!fromSettings.isEmpty())
        return fromSettings;
    return QStringLiteral("https://") + GetReportHost() + QStringLiteral("/errorlog");
}

int GetReportTimeout()
{
    bool ok = false;
    const int value = ReadSettingValue(kOnlineGroup, QStringLiteral("ReportTimeoutMs")).toInt(&ok);
    return ok && value > 0 ? value : kDefaultTimeoutMs;
}

bool IsAllowedReportEndpoint(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    return address.scheme() == QLatin1String("http") &&
           (address.host() == QLatin1String("localhost") || QHostAddress(address.host()).isLoopback());
}

QNetworkRequest MakeReportRequest(const QUrl& address, const std::vector<std::pair<QString, QString>>& headers,
                                  int timeoutMs)
{
    QNetworkRequest request(address);
#if QT_CONFIG(ssl)
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::SecureProtocols);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
#endif
    // A redirect may not carry the report to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    for (const auto& [name, value] : headers) {
        const QByteArray rawName = ToLocal8Bit(name);
        const QByteArray rawValue = ToLocal8Bit(value);
        // A line break would start a header of its own.
        if (rawName.isEmpty() || rawName.contains('\n') || rawName.contains('\r') || rawValue.contains('\n') ||
            rawValue.contains('\r')) {
            qCWarning(lcBase).noquote() << "Report header left out:" << name;
            continue;
        }
        request.setRawHeader(rawName, rawValue);
    }
    return request;
}

QString GetAttachmentSendName(const QString& path)
{
    static const QRegularExpression outside(QStringLiteral("[^a-zA-z._0-9]"));
    QString name = GetPathFileName(ToForwardSlashes(path));
    name.remove(outside);
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() >= 2 && !parts.first().isEmpty())
        return name;
    return QStringLiteral("Crash_Report.") + parts.last();
}

QString GetBugLocationPrefix(const QStringList& attachments)
{
    for (const QString& path : attachments) {
        if (!path.contains(QLatin1String("BugReport_"), Qt::CaseInsensitive))
            continue;
        // Only the first report is looked at.
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return QString();
        const QString line = FromLocal8Bit(file.readLine(kMaxFirstLineLength));
        if (!line.contains(QLatin1String("filePath")) || !line.contains(QLatin1String("line")))
            return QString();
        const QStringList parts = line.split(QLatin1Char(','));
        const QString& last = parts.last();
        const qsizetype equals = last.indexOf(QLatin1Char('='));
        if (parts.size() < 2 || equals < 0)
            return QString();
        const QString lineNumber = last.mid(equals + 2);
        const QString source = parts.first().split(QRegularExpression(QStringLiteral("[\\\\/]"))).last();
        return source + QLatin1Char(' ') + lineNumber + QStringLiteral(", \n");
    }
    return QString();
}

QUrl FindReplyPage(const QByteArray& body, const QStringList& hosts)
{
    if (body.size() > kMaxReplyPageLength)
        return QUrl();
    const QString text = FromLocal8Bit(body).trimmed();
    if (text.isEmpty())
        return QUrl();
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return QUrl();
    }
    const QUrl url(text, QUrl::StrictMode);
    return IsSitePage(url, hosts) ? url : QUrl();
}

SendDefaultDataToServer::SendDefaultDataToServer(QObject* parent) : QObject(parent), timeoutMs(GetReportTimeout())
{
    ResetState();
}

SendDefaultDataToServer::~SendDefaultDataToServer()
{
    // Pending replies go with the manager; their answers reach nobody.
    if (manager)
        manager->disconnect(this);
}

void SendDefaultDataToServer::SetContents(const QString& text)
{
    contents = text.isEmpty() ? QStringLiteral("Crash Issue Report by App!!") : text;
}

void SendDefaultDataToServer::SetOpenReplyUrl(bool open)
{
    openReplyUrl = open;
}

void SendDefaultDataToServer::SetCredentials(const QString& host, const QString& user, const QString& password,
                                             const QString& provider)
{
    AddRawHeader(QStringLiteral("Host"), host);
    const QByteArray pair = ToLocal8Bit(QStringLiteral("%1:%2").arg(user, password));
    AddRawHeader(QStringLiteral("Authorization"), QStringLiteral("Basic ") + QString::fromLatin1(pair.toBase64()));
    AddRawHeader(QStringLiteral("X-User-Provider"), provider);
}

void SendDefaultDataToServer::AddRawHeader(const QString& name, const QString& value)
{
    rawHeaders.emplace_back(name, value);
}

void SendDefaultDataToServer::Send(const QString& text, bool application, bool ok, const QString& code,
                                   const QStringList& attachments)
{
    StartReport(text, application, ok, code, attachments);
}

int SendDefaultDataToServer::StartReport(const QString& text, bool application, bool ok, const QString& code,
                                         const QStringList& attachments)
{
    message = text;
    applicationReport = application;
    isOk = ok;
    errorCode = code;
    attachmentPaths = attachments;
    endpoint = GetErrorLogUrl();
    contents = GetBugLocationPrefix(attachments) + contents;
    AppendReportFields();
    return PostRequest(false);
}

bool SendDefaultDataToServer::SendAndWait(const QString& address, const QStringList& attachments, bool application)
{
    applicationReport = application;
    endpoint = address;
    attachmentPaths = attachments;
    const int id = PostRequest(true);
    WaitFor(id);
    return lastSucceeded;
}

void SendDefaultDataToServer::Send(const ErrorReport& report)
{
    SetContents(report.description);
    SetOpenReplyUrl(report.openReplyPage);
    // A report that a box showed was accepted with its OK button.
    const int id =
        StartReport(report.message, report.applicationReport, !report.silent, report.errorCode, report.attachments);
    WaitFor(id);
}

void SendDefaultDataToServer::AppendReportFields()
{
    const ProgramVersion* version = ProgramVersion::GetInstance();
    QString section = QStringLiteral("TZ-WARNING");
    if (applicationReport)
        section = QStringLiteral("TZ-APP");
    else if (errorCode.startsWith(QLatin1String("E11000")))
        section = QStringLiteral("TZ-CRASH");
    const std::pair<const char*, QString> fields[] = {
        {"UserID", userInfo.userId},
        {"ProductID", QString::number(version->GetGeneration())},
        {"ProductFullName", version->GetText()},
        {"Edition", QString::number(userInfo.edition)},
        {"OSType", QString::number(userInfo.osType)},
        {"OSName", userInfo.osName},
        {"Language", QString::number(userInfo.language)},
        {"LanguageName", userInfo.languageName},
        {"ProcessBitType", QString::number(userInfo.processBits)},
        {"ProcessBitName", userInfo.processBitName},
        {"HardwareID", userInfo.hardwareId},
        {"Version", version->GetFullVersionString()},
        {"GraphicCardModelName", userInfo.graphicsCard},
        {"MemorySize", userInfo.memorySize},
        {"Resolution", userInfo.resolution},
        {"MacModelName", userInfo.processorName},
        {"CPU", userInfo.processorName},
        {"MacSerialNumber", userInfo.serialNumber},
        {"ErrorCode", errorCode},
        {"ErrorMessage", message},
        {"PrivateIP", userInfo.localAddress},
        {"PublicIP", userInfo.publicAddress},
        {"Section", section},
        {"Contents", contents},
        {"IsOk", isOk ? QStringLiteral("1") : QStringLiteral("0")},
        {"Session_id", QString()},
    };
    for (const auto& [name, value] : fields) {
        fieldNames.append(QLatin1String(name));
        fieldValues.append(value);
    }
}

int SendDefaultDataToServer::PostRequest(bool attachmentsRequired)
{
    const int id = nextId++;
    const QUrl address(endpoint, QUrl::StrictMode);
    bool ready = fieldNames.size() == fieldValues.size();
    if (!IsAllowedReportEndpoint(address)) {
        qCWarning(lcBase).noquote() << "Report not sent: no https address to send it to:" << endpoint;
        ready = false;
    }

    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (qsizetype i = 0; ready && i < fieldNames.size(); ++i) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=") + Quoted(fieldNames[i]));
        part.setBody(ToFormValue(fieldValues[i]));
        body->append(part);
    }
    for (qsizetype i = 0; ready && i < attachmentPaths.size(); ++i) {
        const QString& path = attachmentPaths[i];
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        // The file is streamed from disk while the form is sent.
        auto* file = new QFile(path, body);
        if (!info.isFile() || !file->open(QIODevice::ReadOnly)) {
            delete file;
            qCWarning(lcBase).noquote() << "Report attachment cannot be read:" << path;
            if (attachmentsRequired)
                ready = false;
            continue;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=") + Quoted(GetAttachmentSendName(path)));
        part.setBodyDevice(file);
        body->append(part);
    }

    if (!ready) {
        delete body;
        ResetState();
        // Callers connect after the call returns: the signal comes from the
        // event loop as a network answer would.
        QMetaObject::invokeMethod(
            this, [this, id] { Finish(id, false, QString()); }, Qt::QueuedConnection);
        return id;
    }

    if (!manager) {
        manager = new QNetworkAccessManager(this);
        connect(manager, &QNetworkAccessManager::finished, this, &SendDefaultDataToServer::OnReplyFinished);
    }
    Pending request;
    request.id = id;
    request.openReplyPage = openReplyUrl && applicationReport;
    request.pageHosts = {address.host(), GetReportHost(), QUrl(GetSiteUrl()).host()};
    QNetworkReply* reply = manager->post(MakeReportRequest(address, rawHeaders, timeoutMs), body);
    body->setParent(reply);
    pending[reply] = request;
    ResetState();
    return id;
}

void SendDefaultDataToServer::OnReplyFinished(QNetworkReply* reply)
{
    const auto found = pending.find(reply);
    if (found == pending.end())
        return;
    const Pending request = found->second;
    pending.erase(found);
    reply->deleteLater();

    // An aborted reply (time-out) is closed and has nothing to read.
    const QByteArray bytes = reply->isOpen() ? reply->read(kMaxReplyBytes) : QByteArray();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool succeeded = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (!succeeded)
        qCWarning(lcBase).noquote() << "Report not delivered:" << reply->errorString();
    if (succeeded && request.openReplyPage) {
        const QUrl page = FindReplyPage(bytes, request.pageHosts);
        if (page.isValid())
            QDesktopServices::openUrl(page);
        else if (!bytes.trimmed().isEmpty())
            qCWarning(lcBase) << "Report answer not opened: not an https page of the report or site host";
    }
    Finish(request.id, succeeded, FromLocal8Bit(bytes));
}

void SendDefaultDataToServer::Finish(int id, bool succeeded, const QString& body)
{
    lastSucceeded = succeeded;
    lastReplyBody = body;
    const auto waiter = waited.find(id);
    if (waiter != waited.end())
        waiter->second = succeeded ? 1 : 0;
    Q_EMIT SendDataFinished();
}

void SendDefaultDataToServer::WaitFor(int id)
{
    waited[id] = -1;
    QEventLoop loop;
    const QMetaObject::Connection connection = connect(this, &SendDefaultDataToServer::SendDataFinished, &loop, [&] {
        if (waited[id] >= 0)
            loop.quit();
    });
    // The answer is bounded by the transfer time-out, a refused request by
    // the queued finish.
    if (waited[id] < 0)
        loop.exec();
    disconnect(connection);
    lastSucceeded = waited[id] == 1;
    waited.erase(id);
}

void SendDefaultDataToServer::ResetState()
{
    rawHeaders.clear();
    fieldNames.clear();
    fieldValues.clear();
    attachmentPaths.clear();
    message.clear();
    errorCode.clear();
    endpoint.clear();
    contents.clear();
    openReplyUrl = false;
    applicationReport = false;
    isOk = false;
}

} // namespace Quilvane
