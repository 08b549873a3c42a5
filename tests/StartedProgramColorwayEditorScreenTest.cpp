// The started program's colourway editor and fabric list: the colourway
// mode shows the editor's dock, its New button adds a colourway, a fabric
// coloured in that colourway colours the 3D window, and switching back
// puts the first colours back. The object browser lists the document's
// fabrics. With QV_SCREENSHOT_DIR=<folder> the editor, the 3D window in
// both colourways and the fabric list go there.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "Dialog/ColorwayItemWidget.h"
#include "Dialog/ColorwayListItemWidget.h"
#include "Dialog/DialogColorwayList.h"
#include "Dialog/FabricItemWidget.h"
#include "Dialog/FabricListWidget.h"
#include "KqWidget/DialogInsertString.h"
#include "KqWidget/KqMainDockWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "View2DWidget.h"
#include "support/ArrangementByName.h"
#include "support/DrapeFigures.h"
#include "support/widgets/ScreenPlaces.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WindowDrape.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// How many pixels of two renders of one size differ clearly.
int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 60)
                ++count;
        }
    return count;
}

} // namespace

TEST(StartedProgramColorwayEditor, ANewColorwayRecoloursTheGarmentAndSwitchingBackRestoresIt)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    View2DWidget* host2D = window->Get2DViewWidget();
    PatternEditor* editor = host2D->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);

    // A panel on the avatar's front, seen from the front.
    window->Repaint2DWidget();
    Settle(20);
    window->action_CreateRectanglePattern->setChecked(false);
    window->action_CreateRectanglePattern->trigger();
    const ViewMap map(*host2D);
    Mouse mouse2D(*host2D);
    DrawnRectangle a;
    DrawnRectangle b;
    ASSERT_NO_FATAL_FAILURE(DragTwoRectangles(*editor, map, mouse2D, a, b));
    vec3 frontAt;
    ASSERT_TRUE(ArrangementPosition("Front", frontAt));
    window->action_ShowArrangement->setChecked(false);
    window->action_ShowArrangement->trigger();
    window->action_CamFront->trigger();
    window->Repaint3DWidget();
    Settle(10);
    ViewMouse mouse3D(*window->Get3DViewWidget());
    mouse3D.Click(OnScreen(*window, CentreOf(*a.pattern)));
    mouse3D.Click(OnScreen(*window, frontAt));
    window->action_ShowArrangement->trigger();
    Settle(5);

    // The fabric list shows the document's fabrics, one row each.
    FabricListWidget* fabrics = window->GetFabricList();
    ASSERT_NE(fabrics, nullptr);
    fabrics->RebuildItems();
    EXPECT_EQ(fabrics->GetItemCount(), static_cast<int>(library->GetListedFabrics().size()));
    ASSERT_GE(fabrics->GetItemCount(), 1);
    window->GetObjectBrowserTabWidget()->setCurrentWidget(fabrics->parentWidget());
    Settle(10);
    EXPECT_TRUE(fabrics->isVisible());
    EXPECT_TRUE(KeepScreenshot(window->window()->grab().toImage(), QStringLiteral("fabric-list.png")));

    // The colourway mode shows the editor with the document's one colourway.
    window->ChangeModeByName(QStringLiteral("colorway"), false);
    Settle(10);
    DialogColorwayList* colorways = window->GetColorwayList();
    ASSERT_NE(colorways, nullptr);
    ASSERT_TRUE(window->GetColorwayListDock()->isVisible());
    ASSERT_EQ(library->GetColorways().size(), 1u);
    const QImage first = window->Render3DCapture(400, 400);

    // The first build of the editor already counts the panel's fabric as in
    // use: the header column and every row start with it. The document's
    // first fabric is unnamed, so its header row shows no text.
    const std::shared_ptr<Fabric> panelFabric = a.pattern->GetFabricConst();
    ASSERT_NE(panelFabric, nullptr);
    ASSERT_FALSE(colorways->GetHeaderLabels().empty());
    EXPECT_EQ(colorways->GetHeaderLabels().front()->text(), panelFabric->GetName());
    ASSERT_EQ(colorways->GetRowCount(), 1);
    const auto* firstRow = qobject_cast<const ColorwayListItemWidget*>(colorways->GetRows().front());
    ASSERT_NE(firstRow, nullptr);
    ASSERT_FALSE(firstRow->GetCells().empty());
    EXPECT_EQ(firstRow->GetCells().front()->GetElement(), panelFabric.get());
    // Snapshots are taken by Update only, never by a rebuild.
    EXPECT_TRUE(library->GetColorways()[0].GetPicture().isNull());
    EXPECT_EQ(firstRow->GetSnapshotLabel(), nullptr);

    // New asks a name and adds a colourway, which becomes current.
    DialogInsertString::Answer previous = DialogInsertString::SetAnswer([](DialogInsertString& ask) {
        ask.lineEdit->setText(QStringLiteral("Red"));
        return static_cast<int>(QDialog::Accepted);
    });
    colorways->findChild<QToolButton*>(QStringLiteral("toolButtonNew"))->click();
    DialogInsertString::SetAnswer(previous);
    Settle(10);
    ASSERT_EQ(library->GetColorways().size(), 2u);
    ASSERT_EQ(library->GetCurrentColorwayIndex(), 1);

    // The pattern's fabric turns red in the new colourway only.
    std::shared_ptr<Fabric> fabric = library->GetCurrentFabric();
    ASSERT_NE(fabric, nullptr);
    FaceMaterial* red = fabric->GetFaceMaterialOfColorway(1, kFaceFront);
    FaceMaterial* kept = fabric->GetFaceMaterialOfColorway(0, kFaceFront);
    ASSERT_TRUE(red != nullptr && kept != nullptr);
    ASSERT_NE(red, kept) << "each colourway has its own material";
    red->SetColorRGBAndOpacity(0.9f, 0.05f, 0.05f, 1.0f);
    window->RefreshColorwayEditor();
    window->Repaint3DWidget();
    Settle(10);
    const QImage second = window->Render3DCapture(400, 400);
    EXPECT_GT(DifferentPixels(first, second), 50) << "the 3D window shows the new colour";
    EXPECT_TRUE(KeepScreenshot(second, QStringLiteral("colorway-red.png")));
    EXPECT_TRUE(KeepScreenshot(*window->GetColorwayListDock(), QStringLiteral("colorway-editor.png")));

    // Update takes every colourway's snapshot from the 3D window, each in
    // its own colours, and the rows show them.
    colorways->findChild<QPushButton*>(QStringLiteral("pushButtonUpdate"))->click();
    Settle(10);
    ASSERT_EQ(library->GetCurrentColorwayIndex(), 1) << "the current colourway stays current";
    const QImage firstShot = library->GetColorways()[0].GetPicture();
    const QImage redShot = library->GetColorways()[1].GetPicture();
    ASSERT_FALSE(firstShot.isNull());
    ASSERT_FALSE(redShot.isNull());
    EXPECT_GT(DifferentPixels(firstShot, redShot), 50) << "each snapshot shows its colourway";
    ASSERT_EQ(colorways->GetRowCount(), 2);
    for (QWidget* widget : colorways->GetRows()) {
        const auto* row = qobject_cast<const ColorwayListItemWidget*>(widget);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->GetSnapshotLabel(), nullptr) << "row " << row->GetIndex();
    }
    EXPECT_TRUE(KeepScreenshot(*window->GetColorwayListDock(), QStringLiteral("colorway-editor-updated.png")));

    // Back to the first colourway: its colours again.
    ASSERT_TRUE(library->SetCurrentColorway(0, false, false));
    window->Repaint3DWidget();
    Settle(10);
    const QImage back = window->Render3DCapture(400, 400);
    EXPECT_LT(DifferentPixels(first, back), 20) << "the first colourway's colours are back";
    EXPECT_TRUE(KeepScreenshot(back, QStringLiteral("colorway-first.png")));

    window->ChangeModeByName(QStringLiteral("simulation"), false);
    Settle(5);
    EXPECT_FALSE(window->GetColorwayListDock()->isVisible());
}
