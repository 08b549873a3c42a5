// The outline dart of the started program: a corner of a pattern picked in
// the 2D window, the window's "Add Dart" action, the dart dialog filled as a
// user fills it, and the dart in the outline. With QV_SCREENSHOT_DIR=<folder>
// the dialog's picture goes there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTimer>

#include "Dialog/DialogAddAndEditDart.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

TEST(StartedProgramDartDialogs, AddDartOnAPickedCornerCutsTheDartTheDialogWasGiven)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_TRUE(window->action_Create_OutlineDart->isEnabled());

    // The pattern selected, then its corner (200, 400) picked with the
    // edit tool.
    QuilvanixTest::EditClickOnPattern(*window, *editor, *pattern, vec2(0.0f, 200.0f), vec2(200.0f, 400.0f));
    const Point* corner = pattern->GetPointList()[2];
    ASSERT_TRUE(corner->IsSelected());

    const int position = editor->GetCurrentStackPosition();
    bool filled = false;
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<DialogAddAndEditDart*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("dartLength"))->setValue(100.0);
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("dartWidth"))->setValue(40.0);
        window->Repaint2DWidget();
        Settle(10);
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("outline-dart-dialog.png")));
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("outline-dart-preview.png")));
        filled = true;
        // Return in a field is the dialog's OK.
        QuilvanixTest::TypeInto(dialog->findChild<QDoubleSpinBox*>(QStringLiteral("dartWidth")), QStringLiteral("40"));
    });
    window->action_Create_OutlineDart->trigger();
    Settle(10);
    ASSERT_TRUE(filled);

    // Legs 20 mm either side of the corner, the tip 100 mm inward from
    // their midpoint (190, 390), on the square's diagonal.
    const float s = 100.0f / std::sqrt(2.0f);
    const std::vector<vec2> want{{-200, 0}, {200, 0}, {200, 380}, {190 - s, 390 - s}, {180, 400}, {-200, 400}};
    const PointList& points = pattern->GetPointList();
    ASSERT_EQ(points.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(points[i]->GetPosition2D().x, want[i].x, 0.05f);
        EXPECT_NEAR(points[i]->GetPosition2D().y, want[i].y, 0.05f);
    }
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);
    window->Repaint2DWidget();
    Settle(10);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("outline-dart-added.png")));

    QuilvanixTest::UndoTo(*window, *editor, position);
    EXPECT_EQ(pattern->GetPointList().size(), 4u);
}
