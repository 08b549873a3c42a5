// The pattern and fabric pages of the started program's Property Editor
// dock: a pattern clicked in the 2D window takes a finer particle distance
// typed into the dock, and its 3D cloth is meshed anew with more vertices
// until the Edit menu's Undo takes the step back; the pattern's fabric
// shows its own page. With QV_SCREENSHOT_DIR=<folder> the dock's pictures
// of each page go there.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/FabricPropertyWidget.h"
#include "PropertyGrid/PatternPropertyWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

void Keep(QWidget& dock, const QString& name)
{
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    EXPECT_TRUE(dock.grab().toImage().save(QDir(QString::fromLocal8Bit(folder)).filePath(name)));
}

// The input beside the label of a row.
template <class Input>
Input* RowInput(QWidget& page, const QString& label)
{
    for (QLabel* text : page.findChildren<QLabel*>()) {
        if (text->text() != label)
            continue;
        if (auto* input = text->parentWidget()->findChild<Input*>())
            return input;
    }
    return nullptr;
}

// A click inside the pattern's outline in the 2D window's selection tool.
void ClickIn2DWindow(Quilvanix& window, const vec2& inside)
{
    window.action_TransformShape->trigger();
    window.Repaint2DWidget();
    Settle(10);
    View2DWidget* host = window.Get2DViewWidget();
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    Library::GetInstance()->ClearSelection();
    Settle();
    mouse.Click(map.ToPixel(inside));
    Settle(10);
}

// Typed as a user types: a click into the field, its text replaced, Return.
void TypeInto(QDoubleSpinBox* field, const QString& text)
{
    QuilvanixTest::Click(field);
    field->selectAll();
    QuilvanixTest::Type(field, text);
    QuilvanixTest::Key(field, Qt::Key_Return);
    Settle(10);
}

uint32_t ClothVertices(const Pattern& pattern)
{
    const MatShape* cloth = pattern.GetRenderMesh();
    return cloth != nullptr ? cloth->GetVertexCount() : 0;
}

} // namespace

TEST(StartedProgramPatternPages, AFinerParticleDistanceTypedInTheDockRebuildsThe3DClothUntilUndone)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_FLOAT_EQ(pattern->GetEdgeLength(), 20.0f);
    const uint32_t clothBefore = ClothVertices(*pattern);
    ASSERT_GT(clothBefore, 0u) << "the pattern has no 3D cloth";

    ClickIn2DWindow(*window, vec2(0.0f, 200.0f));
    ASSERT_TRUE(pattern->IsSelected());
    ASSERT_TRUE(
        WaitFor([window] { return window->GetCurrentPropertyPageKey() == QLatin1String("BasicProperty"); }, 5000))
        << "the dock shows " << qPrintable(window->GetCurrentPropertyPageKey());
    PatternPropertyWidget* page = window->GetPatternPropertyPage();
    ASSERT_NE(page, nullptr);
    auto* field = RowInput<QDoubleSpinBox>(*page, QStringLiteral("Particle Distance (mm)"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());

    const int before = editor->GetCurrentStackPosition();
    TypeInto(field, QStringLiteral("10"));
    EXPECT_FLOAT_EQ(pattern->GetEdgeLength(), 10.0f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "one edit is one undo step";
    const uint32_t clothFiner = ClothVertices(*pattern);
    // Half the distance on a square: about four times the vertices.
    EXPECT_GT(clothFiner, 3 * clothBefore) << "the 3D cloth is not meshed anew with the finer distance";
    Keep(*window->GetPropertyEditorDock(), QStringLiteral("PatternPage.png"));

    QAction* undo = window->action_EditUndo;
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
    EXPECT_FLOAT_EQ(pattern->GetEdgeLength(), 20.0f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before);
    EXPECT_EQ(ClothVertices(*pattern), clothBefore);
    EXPECT_DOUBLE_EQ(field->value(), 20.0) << "the page reads the pattern again after the undo";

    // The pattern's fabric, chosen as in the fabric list, has its own page.
    std::shared_ptr<Fabric> fabric = pattern->GetFabric();
    ASSERT_NE(fabric, nullptr);
    Library::GetInstance()->ClearSelection();
    fabric->Select();
    window->ChangePropertyWidget({fabric.get()}, false);
    Settle(10);
    EXPECT_EQ(window->GetCurrentPropertyPageKey(), QStringLiteral("FabricProperty"));
    auto* fabricPage = window->GetPropertyEditorDock()->findChild<FabricPropertyWidget*>();
    ASSERT_NE(fabricPage, nullptr);
    EXPECT_TRUE(fabricPage->isVisible());
    auto* name = RowInput<QLineEdit>(*fabricPage, QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), fabric->GetFabricName());
    Keep(*window->GetPropertyEditorDock(), QStringLiteral("FabricPage.png"));
}
