// The main window's option slots and helpers: the play type, the drop-down
// buttons' faces, the unit setting, the snapshot lock, the speed icons, the
// quit after the save question and the two document questions.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "KqWidget/KqToolBar.h"
#include "KqWidget/KqToolButton.h"
#include "Quilvanix.h"
#include "QuilvanixToolBarButtons.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/AnimationProbe.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// The raw pointer is taken before the move, since the unique_ptr is handed over to the library. It
// lets a test set and read the controller afterwards, and is good only while the library keeps
// this controller.
AnimationController* InstallAnimationController()
{
    auto controller = std::make_unique<AnimationController>();
    AnimationController* raw = controller.get();
    Library::GetInstance()->SetAnimationController(std::move(controller));
    return raw;
}

// Claims unsaved changes whatever the document holds, so that QuitAfterSaveQuestion has a question
// to ask without a document being edited first.
class ModifiedWindow : public Quilvanix {
public:
    bool IsDocumentModified() const override { return true; }
};

} // namespace

// Only the exact text "Frame Stepping" steps frame by frame; anything else
// plays in real time with the clock started afresh.
TEST(QuilvanixOptionSlots, OnlyFrameSteppingLeavesRealTimePlayback)
{
    Quilvanix window;
    AnimationController* controller = InstallAnimationController();
    const std::pair<const char*, bool> cases[] = {
        {"Real Time", true}, {"Frame Stepping", false}, {"frame stepping", true}, {"", true}};
    for (const auto& [mode, realTime] : cases) {
        // Starts from the opposite of the expected value, so a slot that did nothing would fail:
        // for "Frame Stepping" the flag begins true and has to end false.
        controller->bRealTime = !realTime;
        // The slot is looked up by its name at run time. invokeMethod returns false when no slot
        // of that name and signature exists, so a renamed slot fails here instead of compiling
        // unnoticed.
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, "OnChangeAnimationPlayMode", Q_ARG(QString, mode)));
        EXPECT_EQ(controller->bRealTime, realTime) << mode;
        if (realTime) {
            EXPECT_TRUE(controller->GetClock().isValid()) << mode;
        }
    }
}

// Each drop-down button takes the chosen tool's face and name; choosing it
// again, or the default it has, changes nothing.
TEST(QuilvanixOptionSlots, TheDropDownButtonsShowTheToolChosenLast)
{
    Quilvanix window;
    const Quilvanix::ToolBarButtons& buttons = window.GetToolBarButtons();
    struct Case {
        const char* slot;
        KqToolButton* button;
        QAction* chosen;
    };
    const Case cases[] = {
        {"OnChangeMultipleSelection", buttons.multipleSelection, window.actionBox_Selecting_Tool},
        {"OnChangeMultiplePinning", buttons.multiplePinning, window.actionLasso_Pinning_Tool},
        {"OnChangedMeasureCircum", buttons.circumferenceMeasure, window.actionSurface_Circumference_Measure},
        {"OnChangedMeasureLength", buttons.tapeMeasure, window.actionBasic_Height_Measure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ASSERT_NE(c.button, nullptr);
        ASSERT_NE(c.chosen, nullptr);
        // The second pass chooses the action the button already has as its default, and the same
        // face and name must still be there.
        for (int time = 0; time < 2; ++time) {
            ASSERT_TRUE(QMetaObject::invokeMethod(&window, c.slot, Q_ARG(QAction*, c.chosen)));
            EXPECT_EQ(c.button->defaultAction(), c.chosen);
            EXPECT_EQ(c.button->objectName(), c.chosen->objectName());
        }
    }
}

TEST(QuilvanixOptionSlots, TheUnitIsStoredByNameAndEveryCodeAsksForTheRestart)
{
    Quilvanix window;
    // Codes 2, 3 and 4 have a name to store. Codes 1 and 5, just outside that range, have none:
    // the setting must stay absent, yet the restart message is still expected.
    const std::pair<int, const char*> cases[] = {{2, "in"}, {3, "cm"}, {4, "mm"}, {1, nullptr}, {5, nullptr}};
    for (const auto& [code, name] : cases) {
        // Clears what the previous code stored. Without this, code 1 would find the "mm" left by
        // code 4 and look as if it had stored a unit.
        QSettings().remove(QStringLiteral("preference/Etc/Unit"));
        Messages().Reset();
        window.SaveUnitSetting(code);
        const QVariant stored = QSettings().value(QStringLiteral("preference/Etc/Unit"));
        if (name != nullptr)
            EXPECT_EQ(stored.toString(), QLatin1String(name)) << code;
        else
            EXPECT_FALSE(stored.isValid()) << code;
        ASSERT_EQ(Messages().Count(), 1) << code;
        EXPECT_EQ(Messages().Last().text, QStringLiteral("Restart the program to apply the changes."));
    }
    // Code 3 asked for the restart in the loop above; with this setting false the same call must
    // show no message.
    QSettings().setValue(QStringLiteral("preference/showDialog"), false);
    Messages().Reset();
    window.SaveUnitSetting(3);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(QuilvanixOptionSlots, TheSnapshotLockDisablesTheViewChangingCommandsUntilLifted)
{
    Quilvanix window;
    KqToolBar* baseLine = window.GetToolBar(QStringLiteral("3D BaseLine ToolBar"));
    ASSERT_NE(window.actionFold_Pattern, nullptr);
    ASSERT_NE(window.actionZoom_to_Selected, nullptr);
    ASSERT_NE(baseLine, nullptr);
    QList<QObject*> locked = {window.actionFold_Pattern, window.actionZoom_to_Selected, baseLine};
    // Its feature may be off: a missing tool bar is skipped.
    if (KqToolBar* avatarTape = window.GetToolBar(QStringLiteral("Avatar Tape ToolBar")))
        locked << avatarTape;
    // Actions and tool bars share only QObject here, so the state is read through the "enabled"
    // property that both declare. An object without it would read as false, pass the locked check
    // and fail the one after lifting.
    auto enabled = [](QObject* object) { return object->property("enabled").toBool(); };
    window.LockActionsForSnapshot(true);
    for (QObject* object : locked)
        EXPECT_FALSE(enabled(object)) << object->objectName().toStdString();
    window.LockActionsForSnapshot(false);
    for (QObject* object : locked)
        EXPECT_TRUE(enabled(object)) << object->objectName().toStdString();
}

TEST(QuilvanixOptionSlots, OnlyTheSixSpeedActionsHaveASpeedIcon)
{
    Quilvanix window;
    ASSERT_NE(window.action_8Times, nullptr);
    {
        // The inner block ends this guard before the next one is made, so the two counts stay
        // apart: 0 for the speed action, then 2 for the pair of calls with a non-speed action and
        // with null.
        QuilvanixTest::ExpectAssertions guard;
        Quilvanix::MakeSpeedIcon(window.action_8Times);
        EXPECT_EQ(guard.Count(), 0);
    }
    QuilvanixTest::ExpectAssertions guard;
    Quilvanix::MakeSpeedIcon(window.actionFold_Pattern);
    Quilvanix::MakeSpeedIcon(nullptr);
    EXPECT_EQ(guard.Count(), 2);
}

// Cancel leaves the work folder in place; No removes it.
TEST(QuilvanixOptionSlots, QuittingAfterACancelledSaveQuestionKeepsTheWorkFolder)
{
    ModifiedWindow window;
    const QString folder = GetProcessDataFolder(true);
    ASSERT_FALSE(folder.isEmpty());
    {
        // A marker file, closed at the end of its block so that no open handle is left when the
        // folder is removed. The name is appended without a separator, so the folder's text has to
        // end in one.
        QFile file(folder + QStringLiteral("left.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Messages().Reset();
    // Answer 2 is the cancel and answer 1, queued further down, is the No.
    Messages().QueueAnswer(2);
    window.QuitAfterSaveQuestion();
    // Proves that the question was really asked, so the marker survives because of the answer and
    // not because the quit did nothing.
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("left.txt")));
    Messages().QueueAnswer(1);
    window.QuitAfterSaveQuestion();
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(QuilvanixOptionSlots, ADeformableInstanceCountsAsADeformableBodyAnimation)
{
    Quilvanix window;
    EXPECT_FALSE(window.HasDeformableBodyAnimation());
    AnimationController* controller = InstallAnimationController();
    // The plain animation goes in first and must leave the answer false, so the later true comes
    // from the cache animation and not from the controller merely holding something.
    controller->AddAnimationAt(new QuilvanixTest::ProbeAnimation(0.0f, 1.0f), 0.0f, true, false);
    EXPECT_FALSE(window.HasDeformableBodyAnimation());
    controller->AddAnimationAt(new QuilvanixTest::CacheAnimation({0.0f, 0.5f}, false), 0.0f, true, false);
    EXPECT_TRUE(window.HasDeformableBodyAnimation());
    EXPECT_FALSE(window.HasCurrentAvatar());
}
