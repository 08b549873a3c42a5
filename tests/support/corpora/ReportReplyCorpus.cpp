// Answers of the report service to a feedback report: the page address it
// is meant to send, and the answers that must not be opened.

#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

// Supplies sample answers of a report service as small text files, for testing which of them may
// be opened as a page. Several are kPage with something added, so changing kPage changes those
// too, and its host has to stay in the list that ReportReplyCorpusHosts returns.
const QString kReportReply = QStringLiteral("ReportReply");
const QByteArray kPage = "https://report.quilvanix.com/feedback?ticket=12";

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QStringList& ReportReplyCorpusHosts()
{
    static const QStringList hosts = {QStringLiteral("report.quilvanix.com"), QStringLiteral("www.quilvanix.com")};
    return hosts;
}

std::vector<CorpusFile> ReportReplyCorpus()
{
    // In user-info.txt the familiar host stands before the @ and is therefore only a user name;
    // the real host comes after it. The NUL in nul.txt is added as a counted array, because a
    // plain string literal would end there when converted.
    return {
        {kReportReply, QStringLiteral("page.txt"), [] { return kPage; }},
        {kReportReply, QStringLiteral("page-crlf.txt"), [] { return kPage + "\r\n"; }},
        {kReportReply, QStringLiteral("site-page.txt"), [] { return QByteArray("https://WWW.quilvanix.com/help"); }},
        {kReportReply, QStringLiteral("blank.txt"), [] { return QByteArray(" \r\n"); }},
        {kReportReply, QStringLiteral("plain-http.txt"),
         [] { return QByteArray("http://report.quilvanix.com/feedback"); }},
        {kReportReply, QStringLiteral("other-host.txt"), [] { return QByteArray("https://quilvanix.com.example/"); }},
        {kReportReply, QStringLiteral("user-info.txt"),
         [] { return QByteArray("https://report.quilvanix.com@elsewhere.example/"); }},
        {kReportReply, QStringLiteral("other-port.txt"),
         [] { return QByteArray("https://report.quilvanix.com:8443/feedback"); }},
        {kReportReply, QStringLiteral("two-lines.txt"), [] { return kPage + "\nhttps://elsewhere.example/\n"; }},
        {kReportReply, QStringLiteral("script.txt"), [] { return QByteArray("javascript:alert(1)"); }},
        {kReportReply, QStringLiteral("json.txt"), [] { return "{\"url\":\"" + kPage + "\"}"; }},
        {kReportReply, QStringLiteral("too-long.txt"), [] { return kPage + "&x=" + QByteArray(3000, 'a'); }},
        {kReportReply, QStringLiteral("nul.txt"), [] { return kPage + QByteArray(1, '\0') + "x"; }},
    };
}

} // namespace QuilvanixTest
