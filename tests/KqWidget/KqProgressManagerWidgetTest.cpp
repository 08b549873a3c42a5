/*
 * Checks how progress levels, opened with Begin and closed with End, act on the simulation timer,
 * view interaction, the progress bar and the keyboard focus. The fixture registers a 3D view whose
 * timer is a plain bool with a recording main frame, so a stop or restart by the manager can be
 * read straight from that bool. Levels nest, and the tests therefore check the state between calls
 * as well as after the last End. The Library is shared by the whole process, so state put into it
 * has to be undone or reset around a test. The last test uses no fixture and runs without a main
 * frame.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "KqWidget/KqProgressBar.h"
#include "KqWidget/KqProgressManager.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// A 3D view whose simulation timer is a flag.
class TimerView : public View3DBase {
public:
    void SetTimerRunning(bool run) override { running = run; }
    bool IsTimerRunning() const override { return running; }
    bool running = true;
};

class KqProgressManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.Set3DView(&view);
        // The Library outlives each test, so interaction is switched on here in case an earlier
        // test left it off.
        Library::GetInstance()->SetViewInteractionEnabled(true);
        window.resize(800, 600);
        window.show();
    }

    Library* library = Library::GetInstance();
    RecordingMainFrame frame;
    TimerView view;
    QWidget window;
    // Declared last and so destroyed first, while the window, view and frame it works with still
    // exist.
    KqProgressManager manager{&window};
};

} // namespace

TEST_F(KqProgressManagerTest, NestedModalLevelsStopTheTimerUntilTheOutermostCloses)
{
    manager.Begin(true);
    EXPECT_FALSE(view.running);
    EXPECT_FALSE(library->IsViewInteractionEnabled());
    manager.Begin(true);
    manager.SetProgress(QStringLiteral("Folding"), 42);
    // Two levels are open, so this takes the count from 2 to 1 and must restore nothing yet.
    manager.End(false);
    // The inner bar stays up with its caption; the outer level still holds.
    ASSERT_TRUE(manager.IsProgressVisible());
    EXPECT_EQ(manager.GetProgressBar()->GetCaption(), "Folding... 42%");
    EXPECT_FALSE(view.running);
    EXPECT_FALSE(library->IsViewInteractionEnabled());
    manager.End(false);
    EXPECT_FALSE(manager.IsProgressVisible());
    EXPECT_TRUE(view.running);
    EXPECT_TRUE(library->IsViewInteractionEnabled());

    // A timer that was stopped before stays stopped; End(true) closes every
    // level at once, a modeless level inside included.
    view.running = false;
    manager.Begin(true);
    manager.Begin(false);
    manager.Begin(true);
    manager.End(true);
    EXPECT_EQ(manager.GetLevelCount(), 0);
    // The outermost Begin found the timer stopped, so closing everything must put back false and
    // not simply start it.
    EXPECT_FALSE(view.running);
    EXPECT_TRUE(library->IsViewInteractionEnabled());
    EXPECT_FALSE(manager.IsProgressVisible());
}

TEST_F(KqProgressManagerTest, AModelessLevelLeavesTheTimerAndTheEmulatorOpensNoLevel)
{
    manager.Begin(false);
    EXPECT_TRUE(view.running);
    EXPECT_TRUE(library->IsViewInteractionEnabled());
    EXPECT_FALSE(manager.IsProcessEventsEnabled());
    ASSERT_TRUE(manager.IsProgressVisible());
    EXPECT_FALSE(manager.GetProgressBar()->isModal());

    library->SetPlayMode(PlayModePhysicalPropertyEmulator);
    // Kept to show that the refused Begin below leaves the existing bar in place and makes no
    // second one.
    KqProgressBar* bar = manager.GetProgressBar();
    manager.Begin(true);
    // Still the one level from Begin(false) above; the modal Begin added none, which is why the
    // timer keeps running.
    EXPECT_EQ(manager.GetLevelCount(), 1);
    EXPECT_EQ(manager.GetProgressBar(), bar);
    EXPECT_TRUE(view.running);
    // The outer level still closes.
    manager.End(false);
    EXPECT_EQ(manager.GetLevelCount(), 0);
    EXPECT_FALSE(manager.IsProgressVisible());
}

// The Library's forms of a level: a modeless one leaves the simulation
// running; the cancel form is modal and answers the window whose button
// emits canceled().
TEST_F(KqProgressManagerTest, TheLibraryOpensModelessLevelsAndLevelsWithACancelButton)
{
    library->SetProgressManager(&manager);
    library->BeginModelessProgress();
    ASSERT_TRUE(manager.IsProgressVisible());
    EXPECT_FALSE(manager.GetProgressBar()->isModal());
    EXPECT_TRUE(view.running);

    // Opened on top of the modeless level. The timer, untouched until now, stops with this modal
    // one.
    QObject* window = library->BeginProgressWithCancelOption(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, manager.GetProgressBar());
    EXPECT_TRUE(manager.GetProgressBar()->isModal());
    EXPECT_FALSE(view.running);
    auto* cancel = window->findChild<QToolButton*>(QStringLiteral("cancelButton"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isVisible());
    int cancelled = 0;
    QObject::connect(manager.GetProgressBar(), &KqProgressBar::canceled, [&cancelled] { ++cancelled; });
    cancel->click();
    EXPECT_EQ(cancelled, 1);

    // Two levels are open here, and the timer the modal one stopped runs again once both are
    // closed.
    library->EndProgress(true);
    EXPECT_EQ(manager.GetLevelCount(), 0);
    EXPECT_TRUE(view.running);
    // The button exists in this form too, but it stays hidden when the option is false.
    EXPECT_FALSE(library->BeginProgressWithCancelOption(false)
                     ->findChild<QToolButton*>(QStringLiteral("cancelButton"))
                     ->isVisible());
    library->EndProgress(true);
    // The manager dies with the fixture while the Library lives on, so its pointer has to be
    // cleared first.
    library->SetProgressManager(nullptr);
}

TEST_F(KqProgressManagerTest, TheFocusComesBackUnlessItsWidgetWasDeleted)
{
    auto* layout = new QVBoxLayout(&window);
    auto* kept = new QLineEdit(&window);
    auto* closed = new QLineEdit(&window);
    layout->addWidget(kept);
    layout->addWidget(closed);
    // Activation arrives asynchronously from the window system, and hasFocus() is true only in an
    // active window. Events are therefore pumped in slices of up to 20 ms, for about 2 seconds at
    // most.
    const auto activate = [this] {
        window.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!window.isActiveWindow() && waited.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    activate();
    kept->setFocus();
    ASSERT_TRUE(kept->hasFocus());
    manager.SetEndEnabled(0);
    manager.Begin(true);
    closed->setFocus();
    // Also while ending is disabled, and the level stays open then. The
    // window's activation may come later; its focus child is set now.
    manager.End(false);
    EXPECT_EQ(window.focusWidget(), kept);
    EXPECT_EQ(manager.GetLevelCount(), 1);
    manager.SetEndEnabled(1);
    manager.End(true);

    // A widget that goes while the level is open (its dialog closed) is not
    // touched at the end.
    activate();
    closed->setFocus();
    manager.Begin(true);
    // The level remembers the widget that had the focus when it was opened.
    ASSERT_EQ(manager.GetFocusWidget(), closed);
    delete closed;
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    manager.End(false);
    EXPECT_EQ(manager.GetLevelCount(), 0);
    // With the remembered widget gone, the focus must not land on the other line edit instead.
    EXPECT_NE(window.focusWidget(), kept);
}

TEST_F(KqProgressManagerTest, CaptionAndBarFollowThePercentage)
{
    manager.Begin(true);
    KqProgressBar* bar = manager.GetProgressBar();
    ASSERT_NE(bar, nullptr);
    // The pixel values below hold for an unscaled bar.
    ASSERT_FLOAT_EQ(bar->GetScaleFactor(), 1.0f);
    struct Case {
        int percent;
        const char* caption;
        int barWidth;
        int endX;
    };
    // The rows fit 338 * percent / 100, cut toward zero, as the end, and 50 less as the width: 16
    // gives 54 and 4, 15 gives 50 and 0. At -5 the width goes on to -16 - 50 = -66, but the end
    // stops at 22. Values above 100 are capped, while negative ones reach the caption unchanged.
    const Case cases[] = {
        {130, "Draping... 100%", 288, 338}, {100, "Draping... 100%", 288, 338}, {16, "Draping... 16%", 4, 54},
        {15, "Draping... 15%", 0, 50},      {-5, "Draping... -5%", -66, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        manager.SetProgress(QStringLiteral("Draping"), c.percent);
        EXPECT_EQ(bar->GetCaption(), c.caption);
        EXPECT_EQ(bar->GetBarWidth(), c.barWidth);
        EXPECT_EQ(bar->GetEndX(), c.endX);
    }
    // The return value is the capped percentage, and this form drops the label from the caption.
    EXPECT_EQ(manager.SetProgressValue(250), 100);
    EXPECT_EQ(bar->GetCaption(), "... 100%");
    // The window paints whatever the percentage.
    EXPECT_FALSE(bar->grab().isNull());
}

TEST(KqProgressManager, WithoutAMainFrameALevelIsPushedButNoBarMadeAndTheInstalledOneGoesAgain)
{
    KqProgressManager manager;
    manager.Begin(true);
    EXPECT_EQ(manager.GetLevelCount(), 1);
    EXPECT_FALSE(manager.HasProgressBar());
    // Must cope with there being no bar to write to.
    manager.SetProgress(QStringLiteral("Saving Cloth file"), 50);
    manager.End(false);
    EXPECT_EQ(manager.GetLevelCount(), 0);

    InstallProgressManager();
    ASSERT_NE(GetInstalledProgressManager(), nullptr);
    EXPECT_EQ(Library::GetInstance()->GetProgressManager(), GetInstalledProgressManager());
    // Both the Library's pointer and the installed one must be cleared, or the Library would keep
    // pointing at a released manager.
    ReleaseProgressManager();
    EXPECT_EQ(Library::GetInstance()->GetProgressManager(), nullptr);
    EXPECT_EQ(GetInstalledProgressManager(), nullptr);
}
