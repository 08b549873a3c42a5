// Placing a graphic in the 2D window through the program's "Add Graphic"
// dialog: the typed size becomes a print on the clicked pattern.
#include <vector>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "Dialog/DialogCreateRectangle.h"
#include "NumericEntryDialogs.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/widgets/View2DOverGarment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"
#include "ui_DialogCreateRectangle.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Fixture for a view laid over a garment; it adds only the clean-up that the dialog and the
// patterns need.
class GraphicPlacementTest : public View2DOverGarment {
protected:
    void TearDown() override
    {
        // The dialog hooks are shared by the whole program, so they go back to their defaults for
        // the next test. The patterns are then detached from their parents before the editor is
        // cleared.
        NumericEntry::RestoreDefaultDialogs();
        for (Shape2D* pattern : editor().GetPatterns())
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }
};

} // namespace

TEST_F(GraphicPlacementTest, TheTypedSizeBecomesOnePrintOnTheClickedPatternAtThePressPoint)
{
    // A square of 200 by 200 around the origin, so the press point (30, -20) lies well inside it.
    auto* pattern = new Pattern(std::vector<vec2>{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
    editor().AddPattern(pattern, false, nullptr);
    // Taken after the pattern is added, so the difference at the end counts the print alone.
    const int steps = editor().GetUndoRecordCount();

    // 100 by 50 pixels at 100 dots an inch: 25.4 by 12.7 mm.
    QTemporaryDir folder;
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Qt stores the density per metre: 3937 dots a metre times 0.0254 gives 100 dots an inch.
    picture.setDotsPerMeterX(3937);
    picture.setDotsPerMeterY(3937);
    const QString path = folder.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(picture.save(path));

    view.SyncEditMode(15);
    view.SetGraphicToInsert(path);
    // The press point is the same as the point passed to the insertion below, as it would be after
    // a real click.
    editor().SetPressPoint(vec2(30, -20));
    garment.frame.viewCalls.clear();
    bool answered = false;
    // The insertion blocks in a modal dialog, so the answer has to be queued before it starts. The
    // timer fires inside the dialog's own event loop, finds it as the active modal widget and
    // fills it in.
    QTimer::singleShot(0, [&answered] {
        auto* dialog = qobject_cast<DialogCreateRectangle*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the lambda, not the test; the flag set next lets the
        // test itself notice that no dialog was answered.
        ASSERT_NE(dialog, nullptr);
        answered = true;
        Ui_CreateRect* form = dialog->GetForm();
        // The proportions are kept: the height follows the typed width.
        form->RectWidth->setValue(40.0);
        form->okButton->click();
    });
    ASSERT_TRUE(view.InsertGraphicAt(vec2(30, -20)));
    ASSERT_TRUE(answered);

    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    ASSERT_EQ(pattern->listPrintTexture.size(), 1u);
    PrintTexture* print = pattern->listPrintTexture[0];
    EXPECT_EQ(print->GetParent(), pattern);
    // The bounds are brought up to date before they are read.
    print->RefreshBounds(false, false);
    const BoundingRectangle box = print->GetBoundingRectangle();
    // The picture is 100 by 50 pixels, so a typed width of 40 gives a height of 40 * 50 / 100 =
    // 20.
    EXPECT_NEAR(box.GetWidth(), 40.0f, 0.01f);
    EXPECT_NEAR(box.GetHeight(), 20.0f, 0.01f);
    // The print is centred on the clicked point and does not start there with a corner.
    EXPECT_NEAR(box.GetCenter().x, 30.0f, 1e-3f);
    EXPECT_NEAR(box.GetCenter().y, -20.0f, 1e-3f);
    EXPECT_TRUE(garment.frame.viewCalls.contains(QStringLiteral("RefreshPropertyEditor")));
    // The view entered mode 15 to place the graphic; a finished placement leaves the editor in
    // mode 40.
    EXPECT_EQ(editor().GetEditMode(), 40);
}

} // namespace QuilvanixTest
