/*
 * Checks the message box from its buttons to what reaches the rest of the program: its answers,
 * error reports, stored check state, opened support page and attached dump. Boxes are built and
 * shown without blocking, then clicked; where exec() or a helper call waits, auto-accept or a
 * queued action closes the box. The tests that look at reports install a WatchingSender in the
 * Library, which only records them. Version, sender, settings, URL handlers and crash service are
 * shared by the whole process, so they are set before the box that uses them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "KqWidget/DialogMessageBox.h"
#include "KqWidget/DialogMessagePresenter.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/ICrashHandleService.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using SB = QDialogButtonBox;

namespace {

void FillVersion()
{
    // The titles expected below take 4.1.99 and r32511 from these numbers; the leading 71 appears
    // in none of them.
    ProgramVersion::GetInstance()->Set(71, 4, 1, 99, 32511, QStringLiteral("Quilvanix"), 1);
}

QPushButton* Button(DialogMessageBox& box, SB::StandardButton which)
{
    // QDialogButtonBox::button() gives null when the box has no such button, so ask only for one
    // the type has, or check the result before clicking.
    return box.findChild<QDialogButtonBox*>(QStringLiteral("ButtonBox"))->button(which);
}

void CloseByTitleBar(DialogMessageBox& box)
{
    box.GetTitleBar()->findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
}

// A report sender that records what it gets and whether the box was still
// up (and out of sight) while the report went out.
class WatchingSender : public ReportSender {
public:
    void Send(const ErrorReport& report) override
    {
        reports.push_back(report);
        // A box that runs a modal loop is found here; for one opened with show(), where no modal
        // widget may be active, the test names the box in watched.
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            box = watched;
        // Visible to Qt yet almost fully transparent: the box is still open while the report goes
        // out, but the user no longer sees it. Each Send overwrites the flag, so it speaks for the
        // last report only.
        boxUpWhileSending = box != nullptr && box->isVisible() && box->windowOpacity() < 0.01;
    }
    std::vector<ErrorReport> reports;
    QWidget* watched = nullptr;
    bool boxUpWhileSending = false;
};

WatchingSender* InstallWatchingSender()
{
    auto sender = std::make_unique<WatchingSender>();
    // Taken before the move, which leaves the unique_ptr empty. The Library owns the sender from
    // then on, so the pointer is good only while the Library keeps it.
    WatchingSender* raw = sender.get();
    Library::GetInstance()->SetReportSender(std::move(sender));
    return raw;
}

// Runs the action on the modal box once it is up.
void OnModalBox(std::function<void(DialogMessageBox&)> action)
{
    // Call this before the code that opens the box: the zero timer fires when the modal loop
    // starts to turn. The action is captured by value because this function has returned by then.
    // When the active modal widget is of some other type, the action doesn't run and that widget
    // stays up.
    QTimer::singleShot(0, [action] {
        if (auto* box = qobject_cast<DialogMessageBox*>(QApplication::activeModalWidget()))
            action(*box);
    });
}

// Auto-accept is a switch for the whole process. The destructor turns it off on every way out of
// the test, a failed ASSERT included; left on, it would close the boxes of later tests.
struct AutoAcceptGuard {
    AutoAcceptGuard() { SetMessageBoxAutoAccept(true); }
    ~AutoAcceptGuard() { SetMessageBoxAutoAccept(false); }
};

} // namespace

// Each type's title, buttons and answers: every button's click and the
// title bar's close button.
TEST(DialogMessageBox, EachTypeHasItsTitleButtonsAndAnswers)
{
    FillVersion();
    // The answer depends on type and button together: Yes gives 0 in type 3 but 4 in type 7, where
    // it reads Save As.
    struct Click {
        SB::StandardButton button;
        const char* text;
        int result;
    };
    struct Case {
        int type;
        const char* title;
        std::vector<Click> clicks;
        // The answer after the title bar's close button; in each row it equals that of the last
        // button listed, such as No with 1 for type 3 and Cancel with 2 for type 4.
        int closed;
    };
    const char* const program = "Quilvanix - Version 4.1.99";
    const std::vector<Case> cases = {
        {0, "Information", {{SB::Ok, "OK", 0}}, 0},
        {1, "Information", {{SB::Ok, "OK", 0}}, 0},
        {2, "Warning - Version 4.1.99", {{SB::Ok, "OK", 0}}, 0},
        {3, program, {{SB::Yes, "Yes", 0}, {SB::No, "No", 1}}, 1},
        {4, program, {{SB::Yes, "Yes", 0}, {SB::No, "No", 1}, {SB::Cancel, "Cancel", 2}}, 2},
        {5, program, {{SB::Yes, "Yes", 0}, {SB::No, "No", 1}}, 1},
        {15, program, {{SB::Yes, "Yes", 0}, {SB::No, "No", 1}, {SB::Cancel, "Cancel", 2}}, 2},
        {7,
         program,
         {{SB::SaveAll, "Overwrite", 3}, {SB::Yes, "Save As", 4}, {SB::No, "No", 1}, {SB::Cancel, "Cancel", 2}},
         2},
        {8, program, {{SB::Yes, "Save As", 4}, {SB::No, "No", 1}, {SB::Cancel, "Cancel", 2}}, 2},
        // Report boxes: closing sends nothing and says so.
        {9,
         "Information - Quilvanix - Version 4.1.99 (r32511)",
         {{SB::Ok, "Send Report", 0}, {SB::Cancel, "Don't Send", 2}},
         2},
        {10, "Error - Version 4.1.99 (r32511)", {{SB::Ok, "Report and Quit", 0}, {SB::Cancel, "Cancel", 2}}, 2},
        {30,
         "Information - Quilvanix - Version 4.1.99 (r32511)",
         {{SB::Ok, "Send Report", 0}, {SB::Cancel, "Don't Send", 2}},
         2},
        {11, "Open Palette", {{SB::Yes, "New", 0}, {SB::No, "Add", 1}, {SB::Cancel, "Cancel", 2}}, 2},
        {12, "Copy to Custom Palette", {{SB::Yes, "New", 0}, {SB::No, "Add", 1}, {SB::Cancel, "Cancel", 2}}, 2},
        {13, "Reset Custom Palette", {{SB::Ok, "Reset", 0}, {SB::Cancel, "Cancel", 2}}, 2},
        {14, "Warning", {{SB::Yes, "OK", 0}, {SB::Cancel, "Cancel", 2}}, 2},
        {16, "Warning", {{SB::Yes, "Proceed", 0}, {SB::Cancel, "Cancel", 2}}, 2},
        {25, "Information", {{SB::Ok, "OK", 0}}, 0},
        {26, "Information", {{SB::Ok, "OK", 0}}, 0},
        {28, "Error - Version 4.1.99 (r32511)", {{SB::Ok, "OK", 0}}, 0},
        {33, "Information", {{SB::Ok, "OK", 0}}, 0},
    };
    for (const Case& c : cases) {
        {
            DialogMessageBox box(QStringLiteral("text"), c.type);
            EXPECT_EQ(box.GetTitleBar()->GetTitle(), QString::fromLatin1(c.title)) << c.type;
            // Type 2 has one more button than its row lists. It is left out of clicks because
            // pressing it doesn't close the box, so two buttons are expected there for one listed
            // click.
            const int extra = c.type == 2 ? 1 : 0; // REPORT
            EXPECT_EQ(box.findChild<QDialogButtonBox*>()->buttons().size(), int(c.clicks.size()) + extra) << c.type;
            const bool silenceable = c.type == 1 || c.type == 5 || c.type == 15 || c.type == 26;
            EXPECT_EQ(box.HasDoNotShowAgain(), silenceable) << c.type;
            EXPECT_EQ(box.IsReportMode(), c.type == 9 || c.type == 10 || c.type == 30) << c.type;
            box.show();
            CloseByTitleBar(box);
            EXPECT_FALSE(box.isVisible()) << c.type;
            EXPECT_EQ(box.GetResult(), c.closed) << c.type;
        }
        for (const Click& click : c.clicks) {
            DialogMessageBox box(QStringLiteral("text"), c.type);
            box.show();
            QPushButton* button = Button(box, click.button);
            ASSERT_NE(button, nullptr) << c.type << " " << click.text;
            EXPECT_EQ(button->text(), QString::fromLatin1(click.text)) << c.type;
            button->click();
            EXPECT_EQ(box.GetResult(), click.result) << c.type << " " << click.text;
            EXPECT_FALSE(box.isVisible()) << c.type << " " << click.text;
        }
    }
}

// Only OK sends, once, and the box goes when the sender is done; Cancel and
// the title bar's close send nothing. Through the message helpers too: the
// box sends, the helpers do not send again.
TEST(DialogMessageBox, AReportGoesOutOnlyOnOkAndOnce)
{
    FillVersion();
    WatchingSender* sender = InstallWatchingSender();
    for (const int type : {9, 10, 30}) {
        sender->reports.clear();
        {
            DialogMessageBox box(QStringLiteral("It failed"), type, nullptr, QString(), QStringLiteral("E12013"),
                                 QStringLiteral("/tmp/BugReport_1.txt"));
            box.show();
            sender->watched = &box;
            Button(box, SB::Ok)->click();
            EXPECT_FALSE(box.isVisible());
            EXPECT_EQ(box.GetResult(), 0);
        }
        ASSERT_EQ(sender->reports.size(), 1u) << type;
        const ErrorReport& report = sender->reports[0];
        EXPECT_TRUE(sender->boxUpWhileSending);
        EXPECT_FALSE(report.silent);
        EXPECT_EQ(report.message, QStringLiteral("It failed"));
        EXPECT_EQ(report.errorCode, QStringLiteral("E12013"));
        EXPECT_EQ(report.attachments, QStringList{QStringLiteral("/tmp/BugReport_1.txt")});
        // Nobody typed a description: the sentence that asked for one.
        EXPECT_TRUE(report.description.startsWith(QStringLiteral("Please describe"))) << type;
        // The box above is already destroyed but the sender is not, so it must drop the pointer
        // before anything else is sent.
        sender->watched = nullptr;

        for (const bool byTitleBar : {false, true}) {
            DialogMessageBox box(QStringLiteral("It failed"), type, nullptr, QString(), QStringLiteral("E12013"),
                                 QString());
            box.show();
            if (byTitleBar)
                CloseByTitleBar(box);
            else
                Button(box, SB::Cancel)->click();
            EXPECT_FALSE(box.isVisible());
            EXPECT_EQ(box.GetResult(), 2);
        }
        // The list is not cleared after the OK run, so the count stays at the one report sent
        // there if neither Cancel nor the title bar sends.
        EXPECT_EQ(sender->reports.size(), 1u) << type;
    }

    InstallDialogMessagePresenter();
    for (const auto& [which, expected, sent] : {std::tuple{SB::Ok, 0, 1u}, std::tuple{SB::Cancel, 2, 0u}}) {
        sender->reports.clear();
        // Queued first because the helper below blocks until the box closes. The capture which =
        // which makes a copy, as C++17 doesn't let a lambda capture a structured binding by name.
        OnModalBox([which = which](DialogMessageBox& box) {
            box.findChild<QTextEdit*>(QStringLiteral("DescriptionLabel"))->setPlainText(QStringLiteral("I clicked"));
            Button(box, which)->click();
        });
        EXPECT_EQ(ShowMessageBoxWithDetails(QStringLiteral("Fatal"), 10, QStringLiteral("E11000"), QString()),
                  expected);
        ASSERT_EQ(sender->reports.size(), sent);
        if (sent != 0) {
            EXPECT_EQ(sender->reports[0].description, QStringLiteral("I clicked"));
        }
    }
}

TEST(DialogMessageBox, DoNotShowAgainIsStoredAsTheCheckState)
{
    const QString key = QStringLiteral("SomeNoticeCheckBox");
    // The stored numbers are Qt::CheckState values: only 2, Checked, ticks the box, while 1,
    // PartiallyChecked, counts as not ticked.
    for (const auto& [stored, checked] : {std::pair{2, true}, std::pair{1, false}, std::pair{0, false}}) {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("messagebox/") + key, stored);
        }
        DialogMessageBox box(QStringLiteral("note"), 26, nullptr, key);
        EXPECT_EQ(box.IsDoNotShowAgainChecked(), checked) << stored;
    }
    // The loop ended with 0 stored, so this box starts unticked and setChecked(true) is a real
    // change; QCheckBox signals nothing when the state stays the same.
    DialogMessageBox box(QStringLiteral("note"), 1, nullptr, key);
    auto* check = box.findChild<QCheckBox*>();
    ASSERT_NE(check, nullptr);
    check->setChecked(true);
    EXPECT_EQ(QSettings().value(QStringLiteral("messagebox/") + key).toInt(), 2);
    EXPECT_TRUE(IsMessageSuppressed(key));
    check->setChecked(false);
    EXPECT_EQ(QSettings().value(QStringLiteral("messagebox/") + key).toInt(), 0);

    // A silenced message is not shown at all.
    QSettings().setValue(QStringLiteral("messagebox/") + key, 2);
    DialogMessagePresenter presenter;
    bool shown = false;
    // Show() is expected to return without running an event loop, which leaves the timer below
    // pending. Destroying scope cancels it at the end of the test, so it can't fire later and
    // write to shown after that is gone.
    QObject scope;
    // If a box did come up, this would note it and close it, so the test would fail rather than
    // hang.
    QTimer::singleShot(0, &scope, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    MessageRequest request;
    request.type = 26;
    request.settingsKey = key;
    EXPECT_EQ(presenter.Show(request), 0);
    EXPECT_FALSE(shown);
}

TEST(DialogMessageBox, TheFirstFocusClearsTheDescriptionSentence)
{
    DialogMessageBox box(QStringLiteral("It failed"), 10, nullptr, QString(), QStringLiteral("E11000"), QString());
    auto* edit = box.findChild<QTextEdit*>(QStringLiteral("DescriptionLabel"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->textCursor().hasSelection());
    // The event is sent straight to the editor, so the test needs neither a shown window nor real
    // keyboard focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(edit, &focusIn);
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    EXPECT_TRUE(edit->styleSheet().contains(QStringLiteral("font: normal;")));
    edit->setPlainText(QStringLiteral("I pressed Save"));
    // A later focus must leave the user's own words alone; clearing on each focus would lose them.
    QApplication::sendEvent(edit, &focusIn);
    EXPECT_EQ(box.GetDescription(), QStringLiteral("I pressed Save"));
    // Type 9 keeps its description box out of sight.
    DialogMessageBox hidden(QStringLiteral("It failed"), 9, nullptr, QString(), QString(), QString());
    // Without show() the check below would prove nothing: a child of a window that isn't shown is
    // not visible in any case.
    hidden.show();
    EXPECT_FALSE(hidden.findChild<QFrame*>(QStringLiteral("DescriptionFrame"))->isVisible());
}

// With auto-accept every box closes itself about a second after it comes
// up; a question answers yes, a report box sends nothing.
TEST(DialogMessageBox, AutoAcceptClosesEveryBoxAndSendsNoReport)
{
    AutoAcceptGuard autoAccept;
    WatchingSender* sender = InstallWatchingSender();
    // Type 10 ends with 2, the answer of its Cancel button, while types 3 and 14 end with 0, the
    // answer of Yes.
    for (const auto& [type, expected] : {std::pair{3, 0}, std::pair{14, 0}, std::pair{10, 2}}) {
        DialogMessageBox box(QStringLiteral("Proceed?"), type, nullptr, QString(), QString(), QString());
        QElapsedTimer clock;
        clock.start();
        box.exec();
        EXPECT_GE(clock.elapsed(), 900) << type;
        EXPECT_EQ(box.GetResult(), expected) << type;
    }
    EXPECT_TRUE(sender->reports.empty());
}

// Markup reaches only the types made for it: a file name in any other
// message shows as written.
TEST(DialogMessageBox, OnlyTheRichTypesReadMarkup)
{
    const QString text = QStringLiteral("Cannot read <b>x</b>.zfab");
    for (const auto& [type, shown] :
         {std::pair{0, "Cannot read <b>x</b>.zfab"}, std::pair{2, "Cannot read <b>x</b>.zfab"},
          std::pair{10, "Cannot read <b>x</b>.zfab"}, std::pair{33, "Cannot read x.zfab"},
          std::pair{26, "Cannot read x.zfab"}}) {
        DialogMessageBox box(text, type);
        EXPECT_EQ(box.findChild<QTextBrowser*>(QStringLiteral("MessageLabel"))->toPlainText(),
                  QString::fromLatin1(shown))
            << type;
    }
}

namespace {

class UrlCatcher : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void Open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

} // namespace

TEST(DialogMessageBox, ReportOpensTheConfiguredHttpsSupportPageAndLeavesTheBoxOpen)
{
    UrlCatcher catcher;
    // Both schemes go to the catcher, so an http address that was opened by mistake would be
    // recorded rather than handed to the desktop's browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "Open");
    SetSettingValue(QStringLiteral("Online"), QStringLiteral("SupportPageUrl"),
                    QStringLiteral("https://help.example.org/support"));
    {
        DialogMessageBox box(QStringLiteral("Could not save"), 2);
        box.show();
        QPushButton* report = nullptr;
        for (QAbstractButton* button : box.findChild<QDialogButtonBox*>()->buttons()) {
            if (button->text() == QStringLiteral("REPORT"))
                report = qobject_cast<QPushButton*>(button);
        }
        ASSERT_NE(report, nullptr);
        report->click();
        EXPECT_TRUE(box.isVisible());
        ASSERT_EQ(catcher.opened.size(), 1);
        EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://help.example.org/support")));
        Button(box, SB::Ok)->click();
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.GetResult(), 0);
    }
    // Plain http, other hosts and other schemes stay closed.
    catcher.opened.clear();
    SetSettingValue(QStringLiteral("Online"), QStringLiteral("SupportPageUrl"),
                    QStringLiteral("http://help.example.org/support"));
    DialogMessageBox box(QStringLiteral("Could not save"), 2);
    box.OnReport();
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(DialogMessageBox::IsOpenableAddress(QUrl(GetSiteUrl() + QStringLiteral("/download"))));
    // The last address only begins with the familiar name and ends in another domain, so comparing
    // the start of the host isn't enough.
    for (const char* address : {"https://evil.example.com/", "file:///etc/passwd", "https://quilvanix.com.evil.org/"})
        EXPECT_FALSE(DialogMessageBox::IsOpenableAddress(QUrl(QString::fromLatin1(address)))) << address;
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

#include "DialogMessageBoxWidgetTest.moc"

namespace {

class FixedDumpService : public ICrashHandleService {
public:
    void SetLaunchCrashDialog(bool) override {}
    bool WriteMinidump() override { return true; }
    QString GetLastMinidumpPath() const override { return QStringLiteral("/tmp/Kept/Crash_1.txt"); }
};

} // namespace

// The state of the process goes with a fatal-error report only.
TEST(DialogMessageBox, AFatalReportAlsoSendsTheCrashServicesDump)
{
    FillVersion();
    WatchingSender* sender = InstallWatchingSender();
    FixedDumpService dumps;
    // The service is passed as a plain pointer to a local object, so it has to be unset again
    // before dumps goes out of scope.
    SetCrashHandleService(&dumps);
    for (const auto& [type, dumpSent] : {std::pair{9, false}, std::pair{10, true}}) {
        sender->reports.clear();
        DialogMessageBox box(QStringLiteral("It failed"), type, nullptr, QString(), QStringLiteral("E11000"),
                             QStringLiteral("/tmp/BugReport_1.txt"));
        box.show();
        sender->watched = &box;
        Button(box, SB::Ok)->click();
        sender->watched = nullptr;
        ASSERT_EQ(sender->reports.size(), 1u) << type;
        QStringList expected{QStringLiteral("/tmp/BugReport_1.txt")};
        if (dumpSent)
            expected << dumps.GetLastMinidumpPath();
        // The lists compare in order: the caller's file first, then the dump. Type 9 therefore has
        // one attachment and type 10 two.
        EXPECT_EQ(sender->reports[0].attachments, expected) << type;
    }
    SetCrashHandleService(nullptr);
}
