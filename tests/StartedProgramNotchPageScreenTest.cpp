// The notch page of the started program: in the notch mode a box over two
// notches selects them, the dock shows their page, a shape chosen in its
// type list reaches both as one undo step, and the Edit menu's Undo takes it
// back from both.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QStackedLayout>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/NotchPropertyWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

// Saves an image where QV_SCREENSHOT_DIR points, to be looked at.
void Keep(const QImage& image, const QString& name)
{
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// Opens the combo box's list and clicks its entry, as a user picks one.
void ChooseEntry(QComboBox& combo, const QString& text)
{
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << qPrintable(text) << " is not in the list";
    QuilvanixTest::Click(&combo);
    Settle();
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(WaitFor([list] { return list->isVisible(); }, 2000)) << "the list never opened";
    const QPoint at = list->visualRect(list->model()->index(index, combo.modelColumn())).center();
    QWidget* viewport = list->viewport();
    QuilvanixTest::SendMouse(viewport, QEvent::MouseMove, Qt::NoButton, at);
    QuilvanixTest::SendMouse(viewport, QEvent::MouseButtonPress, Qt::LeftButton, at);
    QuilvanixTest::SendMouse(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    Settle();
}

std::vector<uint32_t> Codes(const std::vector<Notch*>& notches)
{
    std::vector<uint32_t> codes;
    for (const Notch* notch : notches)
        codes.push_back(notch->GetNotchInfo().uiNotchType);
    return codes;
}

} // namespace

TEST(StartedProgramNotchPage, TwoBoxSelectedNotchesTakeTheChosenShapeAndTheEditMenuUndoesIt)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    // Two notches on the bottom side, a quarter from each end.
    Line* bottom = pattern->GetLineList()[0];
    const std::vector<Notch*> notches{bottom->AddNotch(0.25f, NotchInfo()), bottom->AddNotch(0.75f, NotchInfo())};
    pattern->ApplyToAllLines();
    const std::vector<uint32_t> before = Codes(notches);
    ASSERT_EQ(before, (std::vector<uint32_t>{4u, 4u}));

    // The program starts with switch 111 off, so it has no notch button, and
    // mode 69 has no tool to take the mouse: the box goes straight to the
    // pattern editor's selection band that the tool opens on a press over
    // empty space and finishes on release.
    editor->SetEditMode(EditModeEditNotch, true, false);
    window->Repaint2DWidget();
    Settle(10);
    Library::GetInstance()->ClearSelection();
    const mat3 world = pattern->GetWorldMatrix();
    auto toWorld = [&world](const vec2& p) {
        return vec2(world[0] * p.x + world[3] * p.y + world[6], world[1] * p.x + world[4] * p.y + world[7]);
    };
    const vec2 left = toWorld(notches[0]->GetPosition2D());
    const vec2 right = toWorld(notches[1]->GetPosition2D());
    const int selectionStep = editor->GetCurrentStackPosition();
    editor->StartRubberBand(vec2(left.x - 40.0f, left.y - 40.0f));
    editor->SetRubberBandEnd(vec2(right.x + 40.0f, right.y + 40.0f));
    editor->SelectByRubberBand(false, true);
    Settle(10);
    EXPECT_EQ(editor->GetCurrentStackPosition(), selectionStep + 1) << "the box's selection is its own undo step";
    ASSERT_TRUE(notches[0]->IsSelected());
    ASSERT_TRUE(notches[1]->IsSelected());

    ASSERT_TRUE(
        WaitFor([window] { return window->GetCurrentPropertyPageKey() == QLatin1String("NotchProperty"); }, 5000))
        << "the dock shows " << qPrintable(window->GetCurrentPropertyPageKey());
    auto* page = dynamic_cast<NotchPropertyWidget*>(window->GetPropertyPageStack()->currentWidget());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(window->GetPropertyEditorDock()->isVisible());
    QComboBox* type = page->GetTypeEditor()->comboBox;
    ASSERT_TRUE(type->isVisible());
    EXPECT_EQ(type->currentText(), QStringLiteral("I"));

    const int position = editor->GetCurrentStackPosition();
    ChooseEntry(*type, QStringLiteral("U"));
    EXPECT_EQ(Codes(notches), (std::vector<uint32_t>{83u, 83u}));
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1) << "one choice is one undo step";
    EXPECT_EQ(type->currentText(), QStringLiteral("U"));

    Keep(window->GetPropertyEditorDock()->grab().toImage(), QStringLiteral("PropertyEditorNotchPage.png"));

    QAction* undo = window->action_EditUndo;
    ASSERT_TRUE(window->menu_Edit->actions().contains(undo));
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
    EXPECT_EQ(Codes(notches), before);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position);
    EXPECT_EQ(type->currentText(), QStringLiteral("I")) << "the page reads the notches again after the undo";
}
