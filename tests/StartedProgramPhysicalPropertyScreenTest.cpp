// The physical property page of the started program's fabric page: a
// stiffness typed as "1,5" (1.5, below the scale's 1000) or "abc" is refused
// and the field shows its value again; the bending stiffness set through the
// slider is one undo step, the cloth drapes otherwise than before, and the
// Edit menu's Undo gives the fabric its bending back. With
// QV_SCREENSHOT_DIR=<folder> the dock's and the page's pictures go there.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/FabricPropertyWidget.h"
#include "PropertyGrid/PagePhysical.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/DrapeFigures.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowDrape.h"

using namespace Quilvane;
using QuilvanixTest::Drape;
using QuilvanixTest::KeepDockScreenshot;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::LargestMove;
using QuilvanixTest::Settle;
using QuilvanixTest::ShowFabricPage;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::TypeInto;
using QuilvanixTest::UndoTo;

namespace {

constexpr int kStretchWeftRow = 0;
constexpr int kBendingWeftRow = 3;

} // namespace

TEST(StartedProgramPhysicalProperty, RefusedTextLeavesTheStiffnessAndAStifferBendingDrapesOtherwiseUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    const std::shared_ptr<Fabric> fabric = pattern->GetFabric();
    ASSERT_NE(fabric, nullptr);

    std::vector<vec3> start;
    std::vector<vec3> drapedFirst;
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::DrapeOnceAndUndo(*window, *editor, *pattern, start, drapedFirst));

    // The fabric chosen as in the fabric list shows the fabric page, which
    // holds the physical property page.
    FabricPropertyWidget* fabricPage = ShowFabricPage(*window, *fabric);
    ASSERT_NE(fabricPage, nullptr);
    PagePhysical* physical = fabricPage->GetPhysicalPage();
    ASSERT_NE(physical, nullptr);
    ASSERT_TRUE(physical->isVisible());

    PagePhysical::ValueEditor* stretch = physical->GetValueEditor(kStretchWeftRow);
    if (auto* area = fabricPage->findChild<QScrollArea*>())
        area->ensureWidgetVisible(stretch);
    QuilvanixTest::SendMouse(stretch->lbOpen, QEvent::MouseButtonPress, Qt::LeftButton);
    ASSERT_TRUE(stretch->lineReal->isVisible());
    const float stretchBefore = fabric->GetStretchWeft();
    const QString shown = stretch->lineReal->text();
    const int beforeTyping = editor->GetCurrentStackPosition();
    for (const char* text : {"1,5", "abc"}) {
        TypeInto(stretch->lineReal, QString::fromLatin1(text));
        EXPECT_EQ(fabric->GetStretchWeft(), stretchBefore) << text;
        EXPECT_EQ(stretch->lineReal->text(), shown) << text << " is refused and the field shows its value again";
    }
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeTyping) << "a refused text makes no undo step";

    // The bending slider dragged near its stiff end: one step.
    PagePhysical::ValueEditor* bending = physical->GetValueEditor(kBendingWeftRow);
    const float bendingBefore = fabric->GetBendingWeft();
    QSlider* slider = bending->hSlider;
    const int from = slider->value();
    ASSERT_LT(from, 90);
    slider->setSliderDown(true);
    for (int position = from + 1; position <= 95; ++position)
        slider->setValue(position);
    slider->setSliderDown(false);
    Settle(10);
    EXPECT_EQ(fabric->GetBendingWeft(), PhysicalPropertyFromUIValue(95, kSliderBendingWeft));
    EXPECT_GT(fabric->GetBendingWeft(), 10.0f * bendingBefore);
    const int edited = editor->GetCurrentStackPosition();
    EXPECT_EQ(edited, beforeTyping + 1) << "a drag is one undo step";
    if (auto* area = fabricPage->findChild<QScrollArea*>())
        area->ensureWidgetVisible(bending);
    Settle(10);
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("PhysicalPropertyDock.png")));
    EXPECT_TRUE(KeepScreenshot(*physical, QStringLiteral("PhysicalPropertyPage.png")));

    const std::vector<vec3> drapedStiff = Drape(*window, *pattern);
    const float difference = LargestMove(drapedFirst, drapedStiff);
    std::printf("bending %.0f against %.0f: largest difference of the drapes %.1f mm\n", fabric->GetBendingWeft(),
                bendingBefore, difference);
    EXPECT_GT(difference, 10.0f) << "the stiffer fabric drapes as the first";

    UndoTo(*window, *editor, edited);
    window->action_EditUndo->trigger();
    Settle(10);
    EXPECT_EQ(fabric->GetBendingWeft(), bendingBefore);
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeTyping);
    EXPECT_EQ(bending->hSlider->value(), from) << "the page reads the fabric again after the undo";
}
