// The pattern and fabric pages of the started program's Property Editor
// dock: a pattern clicked in the 2D window takes a finer particle distance
// typed into the dock, and its 3D cloth is meshed anew with more vertices
// until the Edit menu's Undo takes the step back; the pattern's fabric
// shows its own page, whose reset button gives a changed face the default
// material until undone; and a fabric of stiffer bending chosen in the
// pattern page's fabric selector drapes the pattern otherwise until undone.
// With QV_SCREENSHOT_DIR=<folder> the dock's pictures of each page go there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/FabricPropertyWidget.h"
#include "PropertyGrid/FabricSelectorWidget.h"
#include "PropertyGrid/PatternPropertyWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/DrapeFigures.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/PageRows.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowDrape.h"

using namespace Quilvane;
using QuilvanixTest::ClickIn2DWindow;
using QuilvanixTest::DockShows;
using QuilvanixTest::Drape;
using QuilvanixTest::KeepDockScreenshot;
using QuilvanixTest::LargestMove;
using QuilvanixTest::RowInput;
using QuilvanixTest::Settle;
using QuilvanixTest::ShowFabricPage;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::TypeInto;
using QuilvanixTest::UndoTo;

namespace {

uint32_t ClothVertices(const Pattern& pattern)
{
    const MatShape* cloth = pattern.GetRenderMesh();
    return cloth != nullptr ? cloth->GetVertexCount() : 0;
}

} // namespace

TEST(StartedProgramPatternPages, AFinerParticleDistanceRebuildsThe3DClothAndTheFabricPageResetsAMaterialUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_FLOAT_EQ(pattern->GetEdgeLength(), 20.0f);
    const uint32_t clothBefore = ClothVertices(*pattern);
    ASSERT_GT(clothBefore, 0u) << "the pattern has no 3D cloth";

    ClickIn2DWindow(*window, vec2(0.0f, 200.0f));
    ASSERT_TRUE(pattern->IsSelected());
    ASSERT_TRUE(DockShows(*window, QStringLiteral("BasicProperty")));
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
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("PatternPage.png")));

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
    FabricPropertyWidget* fabricPage = ShowFabricPage(*window, *fabric);
    ASSERT_NE(fabricPage, nullptr);
    EXPECT_TRUE(fabricPage->isVisible());
    auto* name = RowInput<QLineEdit>(*fabricPage, QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), fabric->GetFabricName());
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("FabricPage.png")));

    // The Material title's reset button gives a changed front the default
    // material as one step, and Undo gives it back.
    FaceMaterial* front = fabric->GetFaceMaterial(kFaceFront);
    ASSERT_NE(front, nullptr);
    const vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    front->SetColor(red);
    auto* reset = fabricPage->findChild<QToolButton*>(QStringLiteral("btnMaterialReset"));
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->isVisible());
    const int beforeReset = editor->GetCurrentStackPosition();
    QuilvanixTest::Click(reset);
    Settle(10);
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeReset + 1);
    EXPECT_TRUE(front->IsEqual(Material()));
    undo->trigger();
    Settle(10);
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeReset);
    EXPECT_EQ(front->GetColor().y, 0.0f);
}

TEST(StartedProgramPatternPages, AStifferFabricChosenInTheDocksSelectorDrapesThePatternOtherwiseUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    const std::shared_ptr<Fabric> original = pattern->GetFabric();
    ASSERT_NE(original, nullptr);

    // A second fabric of the document: the first one's physical property
    // with a hundred times its bending stiffness (the program ships no
    // presets to choose from).
    auto other = std::make_shared<Fabric>();
    other->SetFabricName(QStringLiteral("Stiff"));
    other->AssignPhysicalProperty(original->GetPhysicalProperty());
    ASSERT_GT(original->GetBendingWeft(), 0.0f);
    other->SetBendingWeft(100.0f * original->GetBendingWeft());
    other->SetBendingWarp(100.0f * original->GetBendingWarp());
    library->AddFabric(other, false, false);
    const float bendingRatio = other->GetBendingWeft() / original->GetBendingWeft();

    std::vector<vec3> start;
    std::vector<vec3> drapedOriginal;
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::DrapeOnceAndUndo(*window, *editor, *pattern, start, drapedOriginal));
    const auto cloth = [pattern] { return QuilvanixTest::ClothPositions({pattern}); };

    ClickIn2DWindow(*window, vec2(0.0f, 200.0f));
    ASSERT_TRUE(pattern->IsSelected());
    ASSERT_TRUE(DockShows(*window, QStringLiteral("BasicProperty")));
    auto* selector = window->GetPatternPropertyPage()->findChild<FabricSelectorWidget*>();
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(selector->isVisible());
    QComboBox* combo = selector->comboBoxFabricList;
    const auto entryOf = [&](const Fabric& fabric) {
        for (int entry = 0; entry < combo->count(); ++entry)
            if (selector->GetEntryItemId(entry) == fabric.GetID())
                return entry;
        return -1;
    };
    ASSERT_GE(entryOf(*other), 0) << "the selector does not list the new fabric";
    EXPECT_EQ(combo->currentIndex(), entryOf(*original));

    const int selected = editor->GetCurrentStackPosition();
    combo->setCurrentIndex(entryOf(*other));
    Settle(10);
    EXPECT_EQ(pattern->GetFabric(), other);
    EXPECT_EQ(editor->GetCurrentStackPosition(), selected + 1) << "the choice is one undo step";
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("PatternPageFabricSelector.png")));

    const std::vector<vec3> drapedOther = Drape(*window, *pattern);
    const float difference = LargestMove(drapedOriginal, drapedOther);
    std::printf("drape with %s against %s: bending ratio %.2f, largest difference %.1f mm\n",
                qPrintable(other->GetFabricName()), qPrintable(original->GetFabricName()), bendingRatio, difference);
    EXPECT_GT(difference, 10.0f) << "the other fabric drapes as the first";

    UndoTo(*window, *editor, selected);
    EXPECT_EQ(pattern->GetFabric(), original);
    EXPECT_LT(LargestMove(cloth(), start), 0.5f);
    EXPECT_EQ(combo->currentIndex(), entryOf(*original)) << "the selector reads the pattern again after the undo";
}
