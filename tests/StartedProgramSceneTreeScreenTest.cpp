// The started program's Object Browser, opened through its window action,
// lists the default avatar and a drawn pattern on its Scene page; a click on
// the pattern's item selects the pattern of both views as one undo step,
// which the Edit menu's Undo takes back; a pattern selected in the 2D
// window is selected in the tree too. With QV_SCREENSHOT_DIR=<folder> the
// browser's picture goes there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "Quilvanix.h"
#include "SelectTreeCtrl.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/ViewPictures.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::SendMouse;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::WaitFor;

namespace {

// The Scene tab clicked as a user clicks it.
void ClickSceneTab(ObjectBrowserDockWidget& browser)
{
    QTabWidget* tabs = browser.GetTabWidget();
    auto* bar = tabs->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const int index = tabs->indexOf(browser.GetScenePage());
    ASSERT_GE(index, 0);
    SendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, bar->tabRect(index).center());
    SendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, bar->tabRect(index).center());
    Settle();
}

} // namespace

TEST(StartedProgramSceneTree, TheObjectBrowserListsTheAvatarAndAPatternWhoseClickSelectsItInBothViewsUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    pattern->SetName(QStringLiteral("Front"));
    Library::GetInstance()->ClearSelection();
    Settle();

    ObjectBrowserDockWidget* browser = window->GetObjectBrowserDock();
    ASSERT_NE(browser, nullptr);
    QAction* show = window->GetDockShowActionMap().value(browser->objectName());
    ASSERT_NE(show, nullptr) << "the Window menu has no action for the Object Browser";
    if (!browser->isVisible())
        show->trigger();
    ASSERT_TRUE(WaitFor([browser] { return browser->isVisible(); }, 3000));
    ClickSceneTab(*browser);
    SelectTreeCtrl* tree = window->GetSceneTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->isVisible());

    Transformer3D* avatar = Avatar::GetInstalled()->GetCurrentAvatarRoot();
    ASSERT_NE(avatar, nullptr);
    EXPECT_NE(tree->FindItem(avatar->GetID()), nullptr) << "the avatar is not listed";
    QTreeWidgetItem* item = tree->FindItem(pattern->GetID());
    ASSERT_NE(item, nullptr) << "the pattern is not listed";
    EXPECT_EQ(item->text(0), QStringLiteral("Front"));
    EXPECT_EQ(tree->FindItem(editor->GetID()), item->parent());

    const QImage before2D = QuilvanixTest::Grab2D(*window);
    const int position = editor->GetCurrentStackPosition();
    tree->scrollToItem(item);
    Settle();
    const QPoint at = tree->visualItemRect(item).center();
    tree->setFocus(Qt::MouseFocusReason);
    SendMouse(tree->viewport(), QEvent::MouseButtonPress, Qt::LeftButton, at);
    SendMouse(tree->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    Settle(10);
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1) << "the selection is one undo step";
    const QImage after2D = QuilvanixTest::Grab2D(*window);
    EXPECT_FALSE(QuilvanixTest::Differing(before2D, after2D).empty()) << "the 2D view does not show the selection";
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(after2D, QStringLiteral("SceneTree2D.png")));
    // The 3D window's garment is the same pattern: its cloth reports it
    // selected.
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    ASSERT_NE(cloth, nullptr);
    PatternList selected(false);
    cloth->CollectSelectedPatterns(selected);
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.empty() ? nullptr : selected.front(), pattern);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*browser, QStringLiteral("ObjectBrowserScene.png")));

    window->action_EditUndo->trigger();
    Settle(10);
    EXPECT_FALSE(pattern->IsSelected());
    EXPECT_EQ(editor->GetCurrentStackPosition(), position);
    QTreeWidgetItem* undone = tree->FindItem(pattern->GetID());
    ASSERT_NE(undone, nullptr);
    EXPECT_FALSE(undone->isSelected()) << "the undo's selection does not reach the tree";

    // A pattern selected in the 2D window is selected in the tree as well.
    QuilvanixTest::ClickIn2DWindow(*window, vec2(0.0f, 200.0f));
    Settle(10);
    ASSERT_TRUE(pattern->IsSelected());
    QTreeWidgetItem* followed = tree->FindItem(pattern->GetID());
    ASSERT_NE(followed, nullptr);
    EXPECT_TRUE(followed->isSelected());
    EXPECT_EQ(tree->currentItem(), followed);
}
