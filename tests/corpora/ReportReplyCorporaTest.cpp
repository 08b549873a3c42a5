// The answers of the report service: only an https page of the report or
// site host is taken as the page to open.
#include <gtest/gtest.h>

#include <vector>

#include <QUrl>

#include "Source/Common/SendDefaultDataToServer.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Each stored reply is searched for a page with a fixed list of hosts. An invalid QUrl is the sign
// of refusal, so validity alone is compared with the row's outcome.
TEST(ReportReplyCorpus, OnlyPagesOfTheConfiguredHostsAreTaken)
{
    // The page of a refused row is empty and is there only to fill the field.
    struct Row {
        QString name;
        Expect expect;
        const char* page;
    };
    // The first two rows expect the same address, so a CRLF line ending must not become part of
    // the page.
    const std::vector<Row> rows = {
        {"page.txt", Expect::Loads, "https://report.quilvanix.com/feedback?ticket=12"},
        {"page-crlf.txt", Expect::Loads, "https://report.quilvanix.com/feedback?ticket=12"},
        {"site-page.txt", Expect::Loads, "https://www.quilvanix.com/help"},
        {"blank.txt", Expect::Refused, ""},
        {"plain-http.txt", Expect::Refused, ""},
        {"other-host.txt", Expect::Refused, ""},
        {"user-info.txt", Expect::Refused, ""},
        {"other-port.txt", Expect::Refused, ""},
        {"two-lines.txt", Expect::Refused, ""},
        {"script.txt", Expect::Refused, ""},
        {"json.txt", Expect::Refused, ""},
        {"too-long.txt", Expect::Refused, ""},
        {"nul.txt", Expect::Refused, ""},
    };
    ExpectTableCoversCorpus("ReportReply", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QUrl page = FindReplyPage(ReadCorpusFile("ReportReply", row.name), ReportReplyCorpusHosts());
        EXPECT_EQ(page.isValid(), row.expect == Expect::Loads);
        // The address is compared in full, query included, so a page cut short on an allowed host
        // would still fail.
        if (page.isValid()) {
            EXPECT_EQ(page, QUrl(QString::fromLatin1(row.page)));
        }
    }
}
