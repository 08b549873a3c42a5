// The dock, camera-menu and context actions follow what they stand for: the
// side docks' stored state per mode, the main docks' visibility, the
// cameras of the scene, the button texts of the 3D context menus and the
// arrangement actions.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "QuilvanixDocksStandIn.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// Gives each test a fresh window with its docks built, plus lookups for the actions of a dock. The
// window is a member, so it is constructed before SetUp runs and still exists during TearDown.
class QuilvanixDockStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::InstallPatternEditorQueries();
        QuilvanixTest::BuildDocksAsTheLayoutDoes(window);
    }
    void TearDown() override
    {
        // The play mode and the 3D tool live in the library singleton and would carry over into
        // the next test, so both are put back here.
        Library::GetInstance()->SetPlayMode(PlayModeSimulation);
        Library::GetInstance()->SetCurrent3DTool(0);
    }
    // The map holds guarded pointers, hence data(). A null dock or a name without an entry gives a
    // null action, which the tests assert against.
    QAction* ShowActionOf(const KqDockWidget* dock)
    {
        return dock != nullptr ? window.GetDockShowActionMap().value(dock->objectName()).data() : nullptr;
    }
    QAction* DockingActionOf(const KqDockWidget* dock)
    {
        return dock != nullptr ? window.GetDockDockingActionMap().value(dock->objectName()).data() : nullptr;
    }

    Quilvanix window;
};

} // namespace

TEST_F(QuilvanixDockStates, SideDockActionsFollowTheStoredStateOfTheMode)
{
    // A comments panel beside the built docks, with actions made for all.
    auto* comments = new KqDockWidget(QStringLiteral("Comments"), &window);
    ASSERT_NE(window.GetSideDockHost(), nullptr);
    window.GetSideDockHost()->addDockWidget(Qt::RightDockWidgetArea, comments);
    window.FillDockLists();
    window.CreateDockActions();
    ASSERT_GE(window.GetDockWidgets().size(), 2);
    // Picks a dock other than the comments panel, whose actions follow a rule of their own. With
    // at least two docks listed, the last one differs from the first, so one of the two always
    // qualifies.
    KqDockWidget* dock =
        window.GetDockWidgets().first() != comments ? window.GetDockWidgets().first() : window.GetDockWidgets().last();
    QAction* show = ShowActionOf(dock);
    QAction* docking = DockingActionOf(dock);
    ASSERT_NE(show, nullptr);
    ASSERT_NE(docking, nullptr);
    ASSERT_NE(ShowActionOf(comments), nullptr);
    // Syncing may change marks, texts and enabled states, but must not act on the dock. Its hidden
    // state is noted here and compared after both modes.
    const bool wasHidden = dock->isHidden();

    // One mode outside and one inside comment mode, because the visibility of the comments actions
    // depends on it.
    for (PlayMode mode : {PlayModeSimulation, PlayModeSketch}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Library::GetInstance()->SetPlayMode(mode);
        dock->SetVisibleInMode(mode, false);
        dock->SetDockingInfo(mode, false);
        window.SyncSideDockActions(false);
        EXPECT_FALSE(show->isChecked());
        // Not collapsed, but its dock is not shown: nothing to dock.
        EXPECT_TRUE(docking->isChecked());
        // The two properties have different sources: the mark is the inverse of the docking info,
        // while the enabled state follows the visible flag. Hence a closed dock can have a checked
        // but disabled docking action.
        EXPECT_FALSE(docking->isEnabled());
        EXPECT_EQ(show->text(), dock->GetTitle());
        EXPECT_EQ(ShowActionOf(comments)->isVisible(), mode == PlayModeSketch);
        EXPECT_EQ(DockingActionOf(comments)->isVisible(), mode == PlayModeSketch);

        dock->SetVisibleInMode(mode, true);
        dock->SetDockingInfo(mode, true);
        // The argument asks for indented texts. A dock titled "Object Browser" then reads "
        // Object Browser" in the show action and "    Object Browser (Show)" in the docking
        // action; the earlier call with false leaves out the four spaces.
        window.SyncSideDockActions(true);
        EXPECT_TRUE(show->isChecked());
        EXPECT_FALSE(docking->isChecked());
        EXPECT_TRUE(docking->isEnabled());
        EXPECT_EQ(show->text(), QStringLiteral("    ") + dock->GetTitle());
        EXPECT_EQ(docking->text(), QStringLiteral("    ") + dock->GetTitle() + QStringLiteral(" (Show)"));
    }
    // The marks never move the docks.
    EXPECT_EQ(dock->isHidden(), wasHidden);
}

TEST_F(QuilvanixDockStates, ButtonTextsAreWrittenOnlyForButtons)
{
    // The leading spaces serve as a marker. They must survive a call that does not apply to
    // buttons and disappear once the button texts are written.
    window.action_EditCopy->setText(QStringLiteral("    Copy"));
    // Shown beforehand, so that finding the pattern actions hidden later is the work of the button
    // branch.
    window.actionActivate_Pattern_with_Seam_Lines->setVisible(true);
    window.actionFreeze_Only_Pattern->setVisible(true);
    // No button and no button tool: the pattern texts apply.
    EXPECT_FALSE(window.UpdateButtonContextTexts());
    EXPECT_EQ(window.action_EditCopy->text(), QStringLiteral("    Copy"));

    // The button tool without a selected shown button.
    Library::GetInstance()->SetCurrent3DTool(32);
    // True tells the caller that the button texts have been applied. The tool alone is enough for
    // that; no button has to be selected.
    EXPECT_TRUE(window.UpdateButtonContextTexts());
    EXPECT_FALSE(window.actionActivate_Pattern_with_Seam_Lines->isVisible());
    EXPECT_FALSE(window.actionFreeze_Only_Pattern->isVisible());
    EXPECT_EQ(window.action_EditCopy->text(), QStringLiteral("Copy"));
    EXPECT_EQ(window.action_EditPaste->text(), QStringLiteral("Paste"));
    EXPECT_EQ(window.action_EditMirrorPaste->text(), QStringLiteral("Mirror Paste (Position Only)"));
}

TEST_F(QuilvanixDockStates, TheCameraMenuHoldsOneEntryPerCamera)
{
    SceneGraph* scene = window.Get3DSceneGraph();
    ASSERT_NE(scene, nullptr);
    QMenu* menu = window.menuCamera_Properties;
    ASSERT_NE(menu, nullptr);
    // An entry that belongs to no camera. If the rebuild only appended, the count below would be
    // one too high.
    menu->addAction(QStringLiteral("stale"));
    std::vector<Camera*> cameras;
    scene->GetCameras(cameras);
    window.RebuildCameraPropertiesMenu();
    // Stops the test on a wrong count, since the loop reads the menu entries by the cameras'
    // indices.
    ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(cameras.size()));
    for (size_t i = 0; i < cameras.size(); ++i)
        EXPECT_EQ(menu->actions().at(static_cast<qsizetype>(i))->text(), cameras[i]->GetName());
    // The menu update rebuilds it only when the counts differ.
    const QList<QAction*> entries = menu->actions();
    // The lists are compared by action pointer. A rebuild would create new actions, so equal lists
    // show that the entries were left alone and not just given the same texts again.
    window.OnUpdateMenu();
    EXPECT_EQ(menu->actions(), entries);
}

TEST_F(QuilvanixDockStates, ArrangementActionsAreOnWhileNoClothPatternHoldsThemBack)
{
    const QList<QAction*> arrangement = {window.actionReset_To_2D_Arrangement,
                                         window.actionInitialize_Selected_Pattern_Arrangement,
                                         window.actionSmart_Arrangement};
    // Switched off first, so that the enabled state found later must come from the update of the
    // selected pattern actions.
    window.UpdateArrangementActions(false);
    for (QAction* action : arrangement)
        EXPECT_FALSE(action->isEnabled());
    window.UpdateSelectedPatternActions();
    for (QAction* action : arrangement)
        EXPECT_TRUE(action->isEnabled());
}

TEST_F(QuilvanixDockStates, HiddenActionsShowWhenAskedFor)
{
    // Each action may be missing from the form, so null ones are skipped in both loops. The others
    // are hidden first to make the show calls observable.
    for (QAction* action : {window.actionExport_BOM, window.actionPythonForTz, window.action_Python_Script_File})
        if (action != nullptr)
            action->setVisible(false);
    window.ShowExportBOMAction();
    window.ShowPythonActions();
    for (QAction* action : {window.actionExport_BOM, window.actionPythonForTz, window.action_Python_Script_File})
        if (action != nullptr)
            EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
}
