// The report box with the real report sender in place: what reaches the
// report service on OK, Cancel and the title bar's close.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "KqWidget/DialogMessageBox.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/SendDefaultDataToServer.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/LocalHttpPeer.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Lets the event loop run for a while, so that a request that was started
// would reach the peer.
void Settle(int ms = 300)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(ReportBoxUpload, OnlyOkPostsTheReportAndItPostsItOnce)
{
    ProgramVersion::GetInstance()->Set(71, 4, 1, 99, 32511, QStringLiteral("Quilvanix"), 1);
    LocalPeer peer;
    SetSettingValue("Online", "ErrorLogUrl", peer.Url());
    auto owned = std::make_unique<SendDefaultDataToServer>();
    SendDefaultDataToServer* sender = owned.get();
    sender->SetTimeout(5000);
    int finishes = 0;
    QObject::connect(sender, &SendDefaultDataToServer::SendDataFinished, [&finishes] { ++finishes; });
    Library::GetInstance()->SetReportSender(std::move(owned));

    for (const int type : {9, 10}) {
        SCOPED_TRACE(type);
        // Cancel, then the title bar's close: nothing leaves the machine.
        for (const bool byTitleBar : {false, true}) {
            DialogMessageBox box(QStringLiteral("The pattern could not be read"), type, nullptr, QString(),
                                 QStringLiteral("E12013"), QString());
            box.show();
            if (byTitleBar)
                box.GetTitleBar()->findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
            else
                box.findChild<QDialogButtonBox*>(QStringLiteral("ButtonBox"))
                    ->button(QDialogButtonBox::Cancel)
                    ->click();
            Settle();
            EXPECT_EQ(box.GetResult(), 2);
        }
        EXPECT_TRUE(peer.requests.empty());
        EXPECT_EQ(finishes, 0);
    }

    // OK: one request with the report's fields, one finish.
    DialogMessageBox box(QStringLiteral("The pattern could not be read"), 9, nullptr, QString(),
                         QStringLiteral("E12013"), QString());
    box.show();
    box.findChild<QDialogButtonBox*>(QStringLiteral("ButtonBox"))->button(QDialogButtonBox::Ok)->click();
    Settle();
    ASSERT_EQ(peer.requests.size(), 1u);
    EXPECT_EQ(FieldNames(peer.requests[0]), kReportFieldNames);
    EXPECT_EQ(Field(peer.requests[0], "ErrorCode"), QStringLiteral("E12013"));
    EXPECT_EQ(Field(peer.requests[0], "ErrorMessage"), QStringLiteral("The pattern could not be read"));
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(box.isVisible());
}
