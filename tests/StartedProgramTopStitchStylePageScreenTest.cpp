// The topstitch style page of the started program: a style chosen in the
// object browser's topstitch list shows its page in the Property Editor
// dock, its stitch tabs follow the style, a stitch value typed on tab "2"
// and an offset typed into the page are each one undo step that the Edit
// menu's Undo takes back, and the list shows what the document's refresh
// request brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include "Dialog/KqListItemWidget.h"
#include "Dialog/KqListWidget.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqTabWidget.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditorT.h"
#include "PropertyGrid/StitchPropertyWidget.h"
#include "PropertyGrid/TopStitchStylePropertyWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "View2DWidget.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::DockShows;
using QuilvanixTest::KeepDockScreenshot;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::SendMouse;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::TypeInto;

namespace {

void ClickAt(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, at);
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    Settle(10);
}

// The style's position in the listed styles the list shows; -1 when absent.
int PositionOf(const TopStitchStyleProperty* style)
{
    const auto& listed = Library::GetInstance()->GetListedTopStitchStyles();
    const auto found = std::find(listed.begin(), listed.end(), style);
    return found == listed.end() ? -1 : static_cast<int>(found - listed.begin());
}

} // namespace

TEST(StartedProgramTopStitchStylePage, AStyleChosenInTheTopstitchListIsEditedOnItsPageAndUndoneByTheEditMenu)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = program.editor;

    KqListWidget* list = window->GetTopStitchStyleList();
    ASSERT_NE(list, nullptr) << "the object browser has no topstitch list";
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(library->GetListedTopStitchStyles().size()));

    // A style a reader adds shows in the list after the panel refresh the
    // readers ask for.
    auto owned = std::make_unique<TopStitchStyleProperty>(QStringLiteral("Twin needle"));
    TopStitchStyleProperty* style = owned.get();
    style->SetMultiStitch(nullptr);
    style->GetMultiStitch()->CreateDefaultStitches(QStringLiteral("None"));
    style->GetMultiStitch()->SetLineCount(2);
    // Held as a line of the document would hold it.
    style->IncreaseReferCount();
    library->AddReadTopStitchStyle(owned.release());
    const int rowsBefore = list->GetItemCount();
    EXPECT_EQ(list->GetItemIndexOfElement(PositionOf(style)), -1) << "the list shows the style before its refresh";
    library->RefreshTopStitchStylePanel();
    EXPECT_EQ(list->GetItemCount(), rowsBefore + 1);
    const int shownRow = list->GetItemIndexOfElement(PositionOf(style));
    ASSERT_GE(shownRow, 0);
    KqListItemWidget* shown = list->GetItem(shownRow);
    EXPECT_EQ(shown->Name->text(), QStringLiteral("Twin needle"));

    // Chosen as a user chooses it: the browser's topstitch page, a click on
    // the row.
    window->ShowTopStitchStyleTab();
    Settle(10);
    ASSERT_TRUE(list->isVisible());
    list->scrollArea->ensureWidgetVisible(shown);
    Settle(10);
    ClickAt(shown, shown->rect().center());
    EXPECT_TRUE(style->IsSelected());
    EXPECT_TRUE(KeepScreenshot(*list, QStringLiteral("TopStitchStyleList.png")));
    ASSERT_TRUE(DockShows(*window, QStringLiteral("TopStitchStylePropertyE")));
    auto* page = window->GetPropertyEditorDock()->findChild<TopStitchStylePropertyWidget*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->GetNameEditor()->lineEdit->text(), QStringLiteral("Twin needle"));
    QTabWidget* tabs = page->GetStitchTabs()->GetTabWidget();
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_FALSE(tabs->isTabEnabled(2)) << "the style uses two stitch lines";
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("TopStitchStylePageTab1.png")));

    ClickAt(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(page->GetCurrentStitchIndex(), 1);
    StitchPropertyWidget* second = page->GetStitchPage(1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->GetStitchIndex(), 1);
    ASSERT_FALSE(second->GetSelection().empty());
    EXPECT_EQ(second->GetSelection().front(), style);
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("TopStitchStylePageTab2.png")));

    // A stitch value typed on tab "2" changes the style's second stitch
    // line alone, as one step that the menu's Undo takes back.
    QAction* undo = window->action_EditUndo;
    auto* length = second->GetLengthEditor();
    ASSERT_NE(length, nullptr);
    ASSERT_TRUE(length->doubleSpinBox->isVisible());
    const float firstLength = style->GetMultiStitch()->GetStitch(0)->GetStitchLength();
    const float secondLength = style->GetMultiStitch()->GetStitch(1)->GetStitchLength();
    const int beforeLength = editor->GetCurrentStackPosition();
    TypeInto(length->doubleSpinBox, QStringLiteral("4.5"));
    EXPECT_FLOAT_EQ(style->GetMultiStitch()->GetStitch(1)->GetStitchLength(), 4.5f);
    EXPECT_FLOAT_EQ(style->GetMultiStitch()->GetStitch(0)->GetStitchLength(), firstLength);
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeLength + 1);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
    EXPECT_FLOAT_EQ(style->GetMultiStitch()->GetStitch(1)->GetStitchLength(), secondLength);
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeLength);

    // The offset typed into the page's own row: one step, undone by the menu.
    QDoubleSpinBox* offset = page->GetOffsetEditor()->doubleSpinBox;
    ASSERT_TRUE(offset->isVisible());
    const float before = style->GetMultiStitch()->GetAdditionalOffset();
    const int position = editor->GetCurrentStackPosition();
    TypeInto(offset, QStringLiteral("6,5"));
    EXPECT_FLOAT_EQ(style->GetMultiStitch()->GetAdditionalOffset(), 6.5f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1) << "one edit is one undo step";

    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
    EXPECT_FLOAT_EQ(style->GetMultiStitch()->GetAdditionalOffset(), before);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position);
    EXPECT_DOUBLE_EQ(offset->value(), static_cast<double>(before)) << "the page reads the style again";

    // The document's rebuild request (as after a reopened garment or an
    // undone rename) reaches the list, and the window's Add request puts a
    // new style at its end.
    style->Element::SetName(QStringLiteral("Twin needle wide"));
    MainFrameBase* frame = window;
    frame->RebuildTopStitchStyleList();
    ASSERT_GE(list->GetItemIndexOfElement(PositionOf(style)), 0);
    EXPECT_EQ(list->GetItem(list->GetItemIndexOfElement(PositionOf(style)))->Name->text(),
              QStringLiteral("Twin needle wide"));
    const int rowsNow = list->GetItemCount();
    frame->AddTopstitchStyle();
    EXPECT_EQ(list->GetItemCount(), rowsNow + 1);
    EXPECT_EQ(list->FindDefaultItem(), rowsNow);
    style->DecreaseReferCount();
}
