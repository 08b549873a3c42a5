/*
 * Clicks the title bar's buttons and menu entries and checks what reaches the host, the message
 * box, the report sender and the desktop browser. TitleBarHost stands for the frame and feeds its
 * maximised state back to the title bar, as the restore icon needs. OpenedPages catches web
 * addresses before a browser would open, and PopupOpenedBy looks into menus that block their
 * caller. The fixture holds a host, a frame and a title bar for each test. The scale test builds
 * its own title bar, because its settings have to be in place before construction.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "KqWidget/ChromeHost.h"
#include "KqWidget/KqTitleBar.h"
#include "Source/Common/BaseLog.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"
#include "support/widgets/FakeChromeHost.h"

using namespace Quilvane;

namespace {

// The frame and main window as the title bar sees them: records what the
// buttons and menus ask of them.
class TitleBarHost : public FakeChromeHost {
public:
    // Flips the state and tells the title bar at once, which closes the loop from a click on the
    // maximise button to its new icon. The pointer is null until the fixture's constructor body
    // has run.
    void ShowMaxRestore() override
    {
        maximized = !maximized;
        if (titleBar != nullptr)
            titleBar->SetMaximizedIcon(maximized);
    }
    bool IsFrameMaximized() const override { return maximized; }
    void CloseFrame() override { ++closed; }
    void ShowFrameMinimized() override { ++minimized; }
    void ToolButtonClicked(QAction* action) override { modes << action->objectName(); }
    void ShareButtonClicked(QAction* action) override { shares << action->objectName(); }
    bool IsVideoCaptureShown() const override { return videoCaptureShown; }

    KqTitleBar* titleBar = nullptr;
    bool maximized = false;
    bool videoCaptureShown = false;
    QStringList modes;
    QStringList shares;
    int closed = 0;
    int minimized = 0;
};

// Addresses handed to the desktop browser.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    // The desktop services call the handler by the name of its slot, so Open has to stay a public
    // slot with this exact name and a URL argument. Both schemes are caught, so a page wrongly
    // opened over http is recorded too.
    OpenedPages()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
    }
    // The handlers are global to the process. They are removed here so that no later address is
    // sent to a destroyed object.
    ~OpenedPages() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> pages;

public Q_SLOTS:
    void Open(const QUrl& url) { pages << url; }
};

class KqTitleBarTest : public ::testing::Test {
protected:
    KqTitleBarTest() { host.titleBar = &titleBar; }

    QToolButton* Button(const char* name) const { return titleBar.findChild<QToolButton*>(QLatin1String(name)); }
    // Looks the action up by object name rather than by its visible text; returns null when the
    // mode menu has no such entry.
    QAction* ModeAction(const char* name) const
    {
        QList<QAction*> actions;
        titleBar.GetModeActions(actions);
        for (QAction* action : actions) {
            if (action->objectName() == QLatin1String(name))
                return action;
        }
        return nullptr;
    }
    // Gives the names in menu order, so a test can compare the whole list and notice a second
    // checked entry.
    QStringList CheckedModes() const
    {
        QList<QAction*> actions;
        titleBar.GetModeActions(actions);
        QStringList checked;
        for (QAction* action : actions) {
            if (action->isChecked())
                checked << action->objectName();
        }
        return checked;
    }

    TitleBarHost host;
    QWidget frame;
    // Declared last, so it is built after its parent frame and destroyed before it. A child that
    // is destroyed first leaves its parent's list, and the frame then does not try to delete this
    // member.
    KqTitleBar titleBar{&frame};
};

// Runs the action, which opens a popup menu and waits in it; returns the
// popup that opened, after closing it.
QWidget* PopupOpenedBy(const std::function<void()>& open, const std::function<void(QWidget*)>& whileOpen = {})
{
    QWidget* popup = nullptr;
    // Queued before the call, because open() blocks in the menu's own event loop and that loop is
    // what runs the timer. The callback refers to locals of this function, so the call has to run
    // an event loop before it returns.
    QTimer::singleShot(0, [&] {
        popup = QApplication::activePopupWidget();
        if (popup != nullptr) {
            if (whileOpen)
                whileOpen(popup);
            // Closing the popup ends the menu's event loop and lets open() return.
            popup->close();
        }
    });
    open();
    return popup;
}

} // namespace

TEST_F(KqTitleBarTest, ModeAndShareMenusAndWindowButtonsReachTheHost)
{
    QList<QAction*> actions;
    titleBar.GetModeActions(actions);
    QStringList names;
    for (QAction* action : actions) {
        names << action->objectName();
        // The actions fire in menu order, so the modes recorded by the host should repeat the
        // names collected here.
        action->trigger();
    }
    const QStringList menuOrder = {"Simulation_Action", "Animation_Action", "Modular_Design_Action", "UV_Editor"};
    EXPECT_EQ(names, menuOrder);
    EXPECT_EQ(host.modes, menuOrder);
    // Compares the action pointers, not just the names: the button's menu holds the very actions
    // that GetModeActions hands out.
    EXPECT_EQ(Button("ModeButton")->menu()->actions(), actions);

    QMenu* share = Button("ShareButton")->menu();
    ASSERT_NE(share, nullptr);
    ASSERT_EQ(share->actions().size(), 3);
    share->actions()[1]->trigger();
    EXPECT_EQ(host.shares, QStringList{"shareGarmentAction"});

    // Starts from a value other than the expected 0, so the check below proves that the minimise
    // click stored the screen number.
    Library::GetInstance()->SetLastScreenNumber(-1);
    Button("MinButton")->click();
    EXPECT_EQ(host.minimized, 1);
    EXPECT_EQ(Library::GetInstance()->GetLastScreenNumber(), 0);
    Button("CloseButton")->click();
    EXPECT_EQ(host.closed, 1);

    // Without a host the buttons do nothing.
    ChromeHost::Install(nullptr);
    // The counts stay at one close and four modes, which are the results from before the host was
    // taken away.
    Button("CloseButton")->click();
    actions[1]->trigger();
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.modes.size(), 4);
}

TEST_F(KqTitleBarTest, TheModeButtonShowsTheModeAndChecksOnlyItsMenuEntry)
{
    // The mode is a plain integer so that the table can hold values such as 42, which are cast to
    // the enumeration in the loop.
    struct Case {
        int mode;
        QStringList checked;
        QString image;
    };
    const QString folder = QStringLiteral(":/Quilvanix/Resources/TitleBar/");
    const Case cases[] = {
        {PlayModeAnimation, {"Animation_Action"}, folder + "titlebar_mode_animation_select_3.png"},
        {PlayModeUVEditor, {"UV_Editor"}, folder + "titlebar_mode_uveditor_select_3.png"},
        {PlayModePlacementOnFabric, {}, folder + "titlebar_mode_printlayout_select_3.png"},
        {7, {}, QString()},
        {42, {}, QString()},
    };
    // The state before any update: simulation is checked. The first case must therefore clear this
    // entry as well as check its own.
    EXPECT_EQ(CheckedModes(), QStringList{"Simulation_Action"});
    for (const Case& c : cases) {
        titleBar.UpdateModeButton(static_cast<PlayMode>(c.mode));
        EXPECT_EQ(CheckedModes(), c.checked) << c.mode;
        // For a mode without an image, c.image is empty and the expected sheet begins with an
        // empty url(). The check covers only the start, as the rest of the sheet does not depend
        // on the case table.
        EXPECT_TRUE(
            Button("ModeButton")->styleSheet().startsWith("QToolButton{background-image: url(" + c.image + ");"))
            << c.mode << " " << Button("ModeButton")->styleSheet().left(120).toStdString();
    }
}

TEST(KqTitleBar, AtTheScale1Point3TheModeButtonIsLargerAndTakesTheLevel4Images)
{
    Library* library = Library::GetInstance();
    // Resizing is switched on and the automatic resolution off, so that the ratio of 1.3 set by
    // hand decides the scale level. This must come before the title bar is constructed.
    library->SetResizingUIEnabled(true);
    library->SetAutoScreenResolution(false);
    library->SetScreenResolutionRatio(1.3f);
    QWidget frame;
    KqTitleBar titleBar(&frame);
    ASSERT_EQ(titleBar.GetScaleLevel(), 4);
    // The name x.png carries no level, so every level suffix found in this sheet comes from the
    // builder itself.
    const QString sheet = titleBar.BuildModeButtonStyleSheet(QStringLiteral("x.png"));
    EXPECT_TRUE(sheet.contains("width: 153px; height: 48px;")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("QToolButton::menu-button {width: 28px; height: 48px;")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("titlebar_mode_drop_nomal_4.png"));
    EXPECT_TRUE(sheet.contains("titlebar_mode_drop_press_4.png"));
    // No level 3 image may be left over. The checks above would still pass if the sheet mixed the
    // two levels.
    EXPECT_FALSE(sheet.contains("_3.png"));
    // The sheets that the constructor gave the real buttons are checked too, not only the one
    // built on request.
    const QString modeSheet = titleBar.findChild<QToolButton*>("ModeButton")->styleSheet();
    EXPECT_TRUE(modeSheet.contains("titlebar_mode_simulation_select_4.png")) << modeSheet.toStdString();
    const QString shareSheet = titleBar.findChild<QToolButton*>("ShareButton")->styleSheet();
    EXPECT_TRUE(shareSheet.contains("titlebar_btn_traskel_over_x4.png")) << shareSheet.toStdString();
}

TEST_F(KqTitleBarTest, TheMaximiseButtonShowsRestoreWhileTheFrameIsMaximised)
{
    const QString folder = QStringLiteral(":/Quilvanix/Resources/TitleBar/");
    // Without the resources each icon would be drawn empty and the comparisons would say nothing,
    // so the test is skipped instead of failing.
    if (!QFile::exists(folder + "titlebar_btn_win_resize_none.svg"))
        GTEST_SKIP() << "the title-bar images are not in the resources";
    // Icons have no comparison of their own, so each is drawn at one fixed size and the pixels are
    // compared.
    const auto image = [](const QIcon& icon) { return icon.pixmap(QSize(20, 20)).toImage(); };
    const QImage fit = image(QIcon(folder + "titlebar_btn_win_fit_none.svg"));
    const QImage restore = image(QIcon(folder + "titlebar_btn_win_resize_none.svg"));
    // If the two images were equal, the checks below could not tell one state from the other.
    ASSERT_NE(fit, restore);
    QToolButton* max = Button("MaxButton");
    EXPECT_EQ(image(max->icon()), fit);
    // The click goes to the host's ShowMaxRestore, which flips the state and calls
    // SetMaximizedIcon on the title bar. The icon checked next has made that round trip.
    max->click();
    EXPECT_TRUE(host.maximized);
    EXPECT_EQ(image(max->icon()), restore);
    max->click();
    EXPECT_EQ(image(max->icon()), fit);
}

TEST_F(KqTitleBarTest, IssueReportingShowsTheReportAndSendsOnlyWhenTheUserAgrees)
{
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    // The answer is queued before the click, because the question is asked and answered before
    // click() returns.
    QuilvanixTest::Messages().QueueAnswer(1); // No
    Button("FeedBackButton")->click();
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    const MessageRequest& asked = QuilvanixTest::Messages().Last();
    EXPECT_EQ(asked.type, 3);
    EXPECT_TRUE(asked.text.contains("FeedBack Button Clicked by User"));
    EXPECT_TRUE(asked.text.contains("Content: None"));
    EXPECT_TRUE(asked.text.contains("Files: none"));
    // The refusal is proved by an empty list. The same sender serves the second half, where the
    // count of 1 then belongs to the agreed report alone.
    EXPECT_TRUE(sender->reports.empty());

    QuilvanixTest::Messages().QueueAnswer(0); // Yes
    Button("FeedBackButton")->click();
    ASSERT_EQ(sender->reports.size(), 1u);
    EXPECT_EQ(sender->reports[0].message, QStringLiteral("FeedBack Button Clicked by User"));
    EXPECT_EQ(sender->reports[0].description, QStringLiteral("None"));
    EXPECT_TRUE(sender->reports[0].attachments.isEmpty());
    EXPECT_TRUE(sender->reports[0].applicationReport);
    EXPECT_TRUE(sender->reports[0].openReplyPage);
}

// The question names the log that goes with the issue report.
TEST_F(KqTitleBarTest, AnIssueReportCarriesTheLastPartOfTheProgramsLog)
{
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    QTemporaryDir folder;
    // The log has to be running before the warning is written and until the click has collected
    // its last part.
    StartProgramLog(folder.path());
    qCWarning(lcBase) << "The avatar has no skeleton";
    QuilvanixTest::Messages().QueueAnswer(0); // Yes
    Button("FeedBackButton")->click();
    StopProgramLog();

    EXPECT_TRUE(QuilvanixTest::Messages().Last().text.contains("Files: the last part of the program's log " +
                                                               folder.filePath("quilvanix.log")));
    ASSERT_EQ(sender->reports.size(), 1u);
    ASSERT_EQ(sender->reports[0].attachments.size(), 1);
    // The attachment is a file path, so its contents are read back from disk to show that the
    // warning is in it.
    QFile copy(sender->reports[0].attachments[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().contains("warning quilvanix.base: The avatar has no skeleton"));
}

TEST_F(KqTitleBarTest, OnlyHttpsPagesOfTheSiteHostsAreOpened)
{
    OpenedPages opened;
    Button("StoreButton")->click();
    ASSERT_EQ(opened.pages.size(), 1);
    // The address ends after the equals sign, so the user id is empty here.
    EXPECT_TRUE(opened.pages[0].toString().endsWith("/move/1101?userid=")) << opened.pages[0].toString().toStdString();
    EXPECT_EQ(opened.pages[0].host(), QUrl(QString::fromLatin1(kDefaultSiteUrl)).host());
    // An ampersand inside the id must become %26, as it would otherwise start a new query
    // parameter; the space becomes %20.
    EXPECT_EQ(KqTitleBar::StorePageAddress("a&b c").query(QUrl::FullyEncoded), QStringLiteral("userid=a%26b%20c"));

    SetSettingValue("Online", "SiteUrl", "https://shop.example.org");
    opened.pages.clear();
    // The whole host has to match, ignoring case, and the scheme has to be https. Hence
    // shop.example.org.evil.example.net fails although it begins with the right host, and a user
    // name before the host is refused too. The quilvanix.com case shows that its host stays
    // allowed while the setting names another site.
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://shop.example.org/reply/7", true},
        {"https://SHOP.example.org/reply/7", true},
        {"https://www.quilvanix.com/move/1116", true},
        {"http://shop.example.org/reply/7", false},
        {"https://evil.example.net/shop.example.org", false},
        {"https://shop.example.org.evil.example.net/", false},
        {"https://user@shop.example.org/", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that one page opened earlier is not counted again.
        opened.pages.clear();
        KqTitleBar::OpenSitePage(QUrl(QLatin1String(c.address)));
        EXPECT_EQ(opened.pages.size(), c.opens ? 1 : 0) << c.address;
    }

    // A site configured without TLS opens nothing.
    SetSettingValue("Online", "SiteUrl", "http://shop.example.org");
    opened.pages.clear();
    Button("StoreButton")->click();
    EXPECT_TRUE(opened.pages.isEmpty());
}

TEST_F(KqTitleBarTest, TheModeMenuOpensFromBothPartsAndDisablesTheUVEditorDuringVideoCapture)
{
    QToolButton* mode = Button("ModeButton");
    // A fixed size makes room for both parts of the button, the main area and the drop-down part
    // at the right edge.
    mode->resize(140, 34);
    host.videoCaptureShown = true;
    bool uvEnabled = true;
    // The enabled state is read while the menu is open, because it depends on the host's state at
    // the time of opening.
    QWidget* popup =
        PopupOpenedBy([mode] { mode->click(); }, [&](QWidget*) { uvEnabled = ModeAction("UV_Editor")->isEnabled(); });
    EXPECT_EQ(popup, mode->menu());
    EXPECT_FALSE(uvEnabled);

    // The first opening left the entry disabled, so the second one must also be able to enable it
    // again.
    host.videoCaptureShown = false;
    popup = PopupOpenedBy(
        [mode] {
            // The drop-down part at the right edge.
            const QPointF at(mode->width() - 3, mode->height() / 2);
            // With a width of 140 and a height of 34 the point is (137, 17). A press alone is
            // sent, since the drop-down part opens its menu on the press, not on the release.
            QMouseEvent press(QEvent::MouseButtonPress, at, mode->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(mode, &press);
        },
        [&](QWidget*) { uvEnabled = ModeAction("UV_Editor")->isEnabled(); });
    EXPECT_EQ(popup, mode->menu());
    EXPECT_TRUE(uvEnabled);

    QToolButton* share = Button("ShareButton");
    EXPECT_EQ(PopupOpenedBy([share] { share->click(); }), share->menu());
}

#include "KqTitleBarWidgetTest.moc"
