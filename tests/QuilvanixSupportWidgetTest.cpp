// The main window's support routines: the recent-file list, the switches
// that disable parts of the window around captures and play-mode changes,
// the docks' floating switch and the small lookups.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqTitleBar.h"
#include "KqWidget/KqToolBar.h"
#include "ProgramContexts.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "Quilvanix.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "TitleFrame.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// Installs the pattern editor's queries before each test body, because the bodies build their
// windows themselves.
class QuilvanixSupport : public ::testing::Test {
protected:
    void SetUp() override { QuilvanixTest::InstallPatternEditorQueries(); }
};

// Removing the group first also removes every key below it, so no entry of an earlier case
// survives. Taking explicit keys lets a test write gaps or an unusual order.
void StoreRecent(const QList<QPair<QString, QString>>& entries)
{
    QSettings settings;
    settings.remove(QStringLiteral("Path/Recent"));
    for (const auto& [key, path] : entries)
        settings.setValue(QStringLiteral("Path/Recent/") + key, path);
}

// Paths(3) gives /work/coat0.zprj, /work/coat1.zprj and /work/coat2.zprj.
QStringList Paths(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/work/coat%1.zprj").arg(i);
    return paths;
}

// Numbers the paths by position: the first, under key 0, is the oldest and the last is the newest.
void StoreRecent(const QStringList& paths)
{
    QList<QPair<QString, QString>> entries;
    for (int key = 0; key < paths.size(); ++key)
        entries.append({QString::number(key), paths[key]});
    StoreRecent(entries);
}

} // namespace

TEST_F(QuilvanixSupport, TheRecentListMovesAListedPathUpAndNeverGrowsPastItsLimit)
{
    Quilvanix window;
    // The cases that use eight paths stand for a full list only while the limit is 8.
    ASSERT_EQ(window.GetMaxRecentFiles(), 8);
    const QStringList eight = Paths(8);
    const struct {
        const char* name;
        QStringList stored;
        QString opened;
        QStringList expected;
    } cases[] = {
        // Room left: adding the new path is the caller's step.
        {"new path, room left", Paths(2), "/work/new.zprj", Paths(2)},
        {"listed path", Paths(3), Paths(3)[0], QStringList{Paths(3)[1], Paths(3)[2], Paths(3)[0]}},
        {"newest path", Paths(3), Paths(3)[2], Paths(3)},
        {"ninth path", eight, "/work/new.zprj", eight.mid(1) << "/work/new.zprj"},
        {"listed path, full list", eight, eight[4], eight.mid(0, 4) + eight.mid(5) << eight[4]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRecent(c.stored);
        window.UpdateRecentFiles(c.opened);
        // Opening coat0 from coat0, coat1, coat2 gives coat1, coat2, coat0. A new path on a full
        // list drops coat0 and goes to the end, so the length stays 8. With room left a new path
        // changes nothing here.
        EXPECT_EQ(Quilvanix::GetRecentFiles(), c.expected);
        // Looks at the key just past the end, Path/Recent/3 for a list of three. A key left there
        // would matter, because reading starts from the number of stored keys.
        EXPECT_EQ(QSettings().value(QStringLiteral("Path/Recent/%1").arg(c.expected.size())), QVariant());
    }
}

TEST_F(QuilvanixSupport, TheRecentListReadsFromItsNewestKeyAndStopsAtAGap)
{
    StoreRecent({{"0", "/a.zprj"}, {"1", "/b.zprj"}, {"3", "/d.zprj"}});
    // Three keys: key 2 is read first and is missing.
    EXPECT_TRUE(Quilvanix::GetRecentFiles().isEmpty());
    StoreRecent({{"1", "/b.zprj"}, {"0", "/a.zprj"}});
    // The order written does not count: the result runs by key, from the oldest to the newest.
    EXPECT_EQ(Quilvanix::GetRecentFiles(), (QStringList{"/a.zprj", "/b.zprj"}));
}

TEST_F(QuilvanixSupport, AGroupChoiceIsSavedAsTwoForTheChosenAndZeroForTheOthers)
{
    // Actions created with the group as parent join it by themselves. The group is declared first,
    // so it outlives them.
    QActionGroup group(nullptr);
    QAction english(QStringLiteral("English"), &group);
    QAction korean(QStringLiteral("Korean"), &group);
    QAction japanese(QStringLiteral("Japanese"), &group);
    english.setObjectName(QStringLiteral("actionEnglish"));
    korean.setObjectName(QStringLiteral("actionKorean"));
    japanese.setObjectName(QStringLiteral("actionJapanese"));
    QSettings settings;
    // The choice is written under the names of the actions, relative to the group the caller has
    // opened, so the same keys read it back here.
    settings.beginGroup(QStringLiteral("check"));
    Quilvanix::SaveActionGroupChoice(&korean, &settings);
    EXPECT_EQ(settings.value(QStringLiteral("actionEnglish")).toInt(), 0);
    EXPECT_EQ(settings.value(QStringLiteral("actionKorean")).toInt(), 2);
    EXPECT_EQ(settings.value(QStringLiteral("actionJapanese")).toInt(), 0);

    QAction alone(QStringLiteral("Alone"));
    alone.setObjectName(QStringLiteral("actionAlone"));
    // An action outside a group has no others to record against, so nothing is written for it. The
    // call after this one passes no settings and must simply do nothing.
    Quilvanix::SaveActionGroupChoice(&alone, &settings);
    Quilvanix::SaveActionGroupChoice(&korean, nullptr);
    EXPECT_FALSE(settings.contains(QStringLiteral("actionAlone")));
}

TEST_F(QuilvanixSupport, TheGoZAppsFolderCountsOnlyWhenItIsAFolder)
{
    // The folder exists for the length of the test and is deleted with this object.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        QString setting;
        bool installed;
    } cases[] = {
        {folder.path() + QStringLiteral("/"), true},
        {folder.path() + QStringLiteral("/missing/"), false},
    };
    for (const auto& c : cases) {
        SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder"), c.setting);
        // Two settings in one run give two answers, so the lookup has to read the setting on each
        // call and not keep its first result.
        EXPECT_EQ(Quilvanix::HasGoZAppsFolder(), c.installed) << c.setting.toStdString();
    }
}

TEST_F(QuilvanixSupport, ACaptureKeepsTheEditMenuAndTheTwoPatternToolsAndGivesEverythingBack)
{
    Quilvanix window;
    QMenu* edit = window.menu_Edit;
    ASSERT_NE(edit, nullptr);
    QMenu* otherMenu = nullptr;
    // Only direct children are wanted, which leaves out submenus. The loop keeps the last menu
    // that is not the edit menu; any of them would serve.
    for (QMenu* menu : window.myMenuBar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        if (menu != edit)
            otherMenu = menu;
    ASSERT_NE(otherMenu, nullptr);

    window.SetMainWindowEnabled(false);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(otherMenu->isEnabled());
    // These two tools stay usable during a capture, while tools beside them such as pattern
    // creation and darts are switched off.
    EXPECT_TRUE(window.action_PatternEdit->isEnabled());
    EXPECT_TRUE(window.action_TransformShape->isEnabled());
    EXPECT_FALSE(window.action_PatternCreate->isEnabled());
    EXPECT_FALSE(window.action_CreateDart->isEnabled());
    // A window may have no central widget, so its state is checked only when there is one.
    if (QWidget* central = window.centralWidget()) {
        EXPECT_TRUE(central->isEnabled());
    }

    window.SetMainWindowEnabled(true);
    EXPECT_TRUE(otherMenu->isEnabled());
    EXPECT_TRUE(window.action_PatternCreate->isEnabled());
    // Goes through all direct child widgets, so that a part disabled for the capture and not given
    // back is found by name.
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(child->isEnabled()) << child->objectName().toStdString();
}

TEST_F(QuilvanixSupport, EditingOffDisablesTheToolBarsAndEveryMenu)
{
    Quilvanix window;
    // Without a tool bar the loop below would pass without checking anything.
    ASSERT_FALSE(window.GetToolBars().isEmpty());
    window.SetEditingEnabled(false);
    for (KqToolBar* toolBar : window.GetToolBars())
        EXPECT_FALSE(toolBar->isEnabled()) << toolBar->objectName().toStdString();
    // Unlike a capture, this switch makes no exception for the edit menu or the pattern edit tool.
    EXPECT_FALSE(window.menu_Edit->isEnabled());
    EXPECT_FALSE(window.action_PatternEdit->isEnabled());
    window.SetEditingEnabled(true);
    EXPECT_TRUE(window.menu_Edit->isEnabled());
    EXPECT_TRUE(window.action_PatternEdit->isEnabled());
}

TEST_F(QuilvanixSupport, ThePatternEditSwitchHidesThePatternEntriesButOnlyDisablesTheEditOnes)
{
    Quilvanix window;
    window.SetPatternEditActionsEnabled(false);
    EXPECT_FALSE(window.action_EditCopy->isEnabled());
    EXPECT_TRUE(window.action_EditCopy->isVisible());
    EXPECT_FALSE(window.action_InvertSelection->isEnabled());
    EXPECT_TRUE(window.action_InvertSelection->isVisible());
    // This entry is both disabled and hidden, where the copy and invert entries above stay in the
    // menu greyed out.
    EXPECT_FALSE(window.actionFreeze_Only_Pattern->isEnabled());
    EXPECT_FALSE(window.actionFreeze_Only_Pattern->isVisible());
    // The symmetry entries only hide.
    EXPECT_FALSE(window.action_RemoveSymmetry->isVisible());

    window.SetPatternEditActionsEnabled(true);
    // One action from each group, so that both enabling and showing again are covered.
    for (QAction* action : {window.action_EditCopy, window.actionFreeze_Only_Pattern}) {
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
    }
    EXPECT_TRUE(window.action_RemoveSymmetry->isVisible());
}

TEST_F(QuilvanixSupport, TheDefaultLayoutOfTheEmulatorModeClosesEveryDockAndAnUnchangedModeOnlySetsTheFlag)
{
    Quilvanix window;
    QList<QAction*> checked;
    // The list can hold null entries, so they are skipped here, and the later loops use the
    // filtered copy.
    for (QAction* action : window.GetMainDockActions())
        if (action != nullptr) {
            action->setChecked(true);
            checked << action;
        }
    ASSERT_FALSE(checked.isEmpty());

    window.SetExternalFlag(false);
    // The previous mode equals the one requested next, so the layout must be left alone. The flag
    // was set to false just before, so that finding it true shows that the call set it.
    window.SetPreviousPlayMode(1);
    window.ApplyDefaultLayoutForMode(1);
    EXPECT_TRUE(window.GetExternalFlag());
    for (QAction* action : checked)
        EXPECT_TRUE(action->isChecked());

    // Mode 5 differs from the previous mode 1, so this time the layout is applied and every dock
    // action loses its check.
    window.ApplyDefaultLayoutForMode(5);
    for (QAction* action : checked)
        EXPECT_FALSE(action->isChecked()) << action->objectName().toStdString();
    for (KqDockWidget* dock : window.GetDockWidgets())
        EXPECT_FALSE(dock->isVisible()) << dock->objectName().toStdString();
}

TEST_F(QuilvanixSupport, EveryDockFloatsAndDocksAgainTogether)
{
    Quilvanix window;
    // Fails only when both lists are empty; either one alone may be.
    ASSERT_FALSE(window.GetDockWidgets().isEmpty() && window.GetMainDockWidgets().isEmpty());
    // Floating comes first, so that the second round has floating docks to bring back.
    for (bool floating : {true, false}) {
        window.SetAllDocksFloating(floating);
        for (KqDockWidget* dock : window.GetDockWidgets())
            EXPECT_EQ(dock->isFloating(), floating) << dock->objectName().toStdString();
        for (KqMainDockWidget* dock : window.GetMainDockWidgets())
            EXPECT_EQ(dock->isFloating(), floating) << dock->objectName().toStdString();
    }
}

TEST_F(QuilvanixSupport, TheRememberedPresetOfTheModeBecomesCurrentAndTheSimulationPageShowsIt)
{
    Quilvanix window;
    Library* library = Library::GetInstance();
    // The presets belong to the shared Library, so the list is rebuilt to hold exactly Others at
    // index 0 and Simulation at index 1.
    library->GetSimulationPresets().clear();
    for (const char* name : {"Others", "Simulation"}) {
        library->GetSimulationPresets().push_back(std::make_unique<SimulationProperties>());
        library->GetSimulationPresets().back()->SetPresetName(QString::fromLatin1(name));
    }
    PropertyEditorUtil page(ProgramPageContext());
    // The page is registered under the key of the simulation properties, which lets the window
    // hand it the current preset.
    window.AddPropertyPage(QStringLiteral("SimulationProperty"), new QWidget, &page);

    const struct {
        // The preset remembered for mode 1; the field after it serves the other modes in the
        // table.
        int simulationPreset;
        int otherPreset;
        int mode;
        const char* current;
    } cases[] = {
        {1, 0, 1, "Simulation"},
        {1, 0, 3, "Others"},
        // An index outside the list keeps the current preset.
        {7, 0, 1, "Others"},
        {1, -1, 0, "Others"},
    };
    // The cases run on one window and depend on their order. Mode 1 takes index 1, Simulation;
    // mode 3 takes index 0, Others. Index 7 lies outside the two presets and -1 below them, so the
    // last two cases keep Others from the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        window.SetRememberedSimulationPresets(c.simulationPreset, c.otherPreset);
        window.ApplySimulationPresetForMode(c.mode);
        EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), QString::fromLatin1(c.current));
        // The page must hold the very object that is current, also when an index was refused and
        // the preset did not change.
        EXPECT_EQ(page.GetSelection(), std::vector<Element*>{&library->GetSimulationProperties()});
    }
}

TEST_F(QuilvanixSupport, TheEditorShapesAreTheSelectedPatternsThenTheSelectedInnerShapesOfTheOthers)
{
    Quilvanix window;
    Library* library = Library::GetInstance();
    library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway"), QImage(), 0);
    library->AddFabric(std::make_shared<Fabric>(), false, false);
    ASSERT_NE(window.Get2DView(), nullptr);
    PatternEditor* editor = window.Get2DView()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    // The patterns below live on the stack, and the editor and the inner shape lists receive only
    // their addresses.
    const std::vector<vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Pattern unselected(square);
    Pattern selected(square);
    Pattern innerOfUnselected(square);
    Pattern otherInner(square);
    // Two inner shapes, of which only one gets selected, show that the other is left out.
    unselected.listInnerShape.push_back(&innerOfUnselected);
    unselected.listInnerShape.push_back(&otherInner);
    editor->GetPatterns().push_back(&unselected);
    editor->GetPatterns().push_back(&selected);
    selected.Select();
    innerOfUnselected.Select();

    std::vector<Element*> shapes;
    window.CollectEditorShapes(&unselected, shapes);
    // The selected pattern comes first although it stands second in the editor's list. The shape
    // passed in is not selected and does not appear, but its selected inner shape does.
    EXPECT_EQ(shapes, (std::vector<Element*>{&selected, &innerOfUnselected}));
    // Only a 2D shape asks.
    std::vector<Element*> none;
    window.CollectEditorShapes(&library->GetSimulationProperties(), none);
    window.CollectEditorShapes(nullptr, none);
    EXPECT_TRUE(none.empty());

    // The window was declared before the patterns and so is destroyed after them. The pointers are
    // taken out here, before the patterns end, so that neither the editor nor the list keeps
    // addresses of dead objects.
    editor->GetPatterns().clear();
    unselected.listInnerShape.clear();
}

TEST_F(QuilvanixSupport, WithATitleFrameItsModesAndMenusAreSwitchedThere)
{
    TitleFrame frame;
    // The frame is declared before the window that is given its address, so it outlives the
    // window.
    Quilvanix window(nullptr, &frame);
    KqTitleBar* bar = frame.GetTitleBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetMenuWidget(), nullptr);
    QList<QAction*> modes;
    bar->GetModeActions(modes);
    // An empty list would let the loops over the modes pass without checking anything.
    ASSERT_FALSE(modes.isEmpty());

    window.SetTitleBarActionsEnabled(false);
    for (QAction* action : modes)
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // The mode actions and the title bar's menu have separate switches, so each is turned off and
    // checked by itself.
    window.SetTitleMenuAndStatusEnabled(false);
    EXPECT_FALSE(bar->GetMenuWidget()->isEnabled());
    window.SetTitleBarActionsEnabled(true);
    window.SetTitleMenuAndStatusEnabled(true);
    EXPECT_TRUE(bar->GetMenuWidget()->isEnabled());
    for (QAction* action : modes)
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();

    // A capture leaves the edit menu of the title bar usable.
    window.SetMainWindowEnabled(false);
    // Disabling a widget in Qt disables its children too, so the menu widget has to stay enabled
    // for the edit menu to work, and the file menu is disabled on its own.
    EXPECT_TRUE(bar->GetMenuWidget()->isEnabled());
    EXPECT_TRUE(window.menu_Edit->isEnabled());
    EXPECT_FALSE(window.menu_File->isEnabled());
    window.SetMainWindowEnabled(true);
    EXPECT_TRUE(window.menu_File->isEnabled());
}
