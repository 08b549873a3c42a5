#pragma once

// Steps many screen tests of the started program take: the 2D view's
// pattern editor, a page of the property editor dock shown and found, a
// value typed as a user types it, the dock's picture, a drape until the
// cloth rests, the Edit menu's Undo back to a step, a click of the edit tool
// on a selected pattern and the garment cleared at the test's end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QStackedLayout>
#include <QString>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/FabricPropertyWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/DrapeFigures.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowDrape.h"

namespace QuilvanixTest {

// The started program with the pattern editor of its 2D view at hand.
struct StartedEditor : StartedWindow {
    Quilvane::PatternEditor* editor =
        window != nullptr ? window->Get2DViewWidget()->GetScene()->GetPatternEditor() : nullptr;

    // Started, with a pattern editor; the failure names what is missing.
    ::testing::AssertionResult Ready() const
    {
        if (!started)
            return ::testing::AssertionFailure() << "the default avatar never came";
        if (editor == nullptr)
            return ::testing::AssertionFailure() << "the 2D view has no pattern editor";
        return ::testing::AssertionSuccess();
    }
};

// The window's teardown releases the garment's items but leaves its trims,
// bastings, tack lines and the seams they bring to the garment's clearing,
// and trims hold styles the test may own: the garment is cleared before
// either goes.
struct GarmentClearedAtEnd {
    Quilvane::PatternEditor* editor;
    ~GarmentClearedAtEnd()
    {
        if (editor)
            editor->ClearGarment();
    }
};

// Whether the dock comes to show the page of the key within five seconds;
// the failure names the page it shows.
inline ::testing::AssertionResult DockShows(Quilvane::Quilvanix& window, const QString& key)
{
    if (WaitFor([&window, &key] { return window.GetCurrentPropertyPageKey() == key; }, 5000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the dock shows " << qPrintable(window.GetCurrentPropertyPageKey());
}

// The page the dock's stack shows, as P; null for another kind.
template <class P>
P* ShownPage(Quilvane::Quilvanix& window)
{
    return dynamic_cast<P*>(window.GetPropertyPageStack()->currentWidget());
}

// The fabric chosen as in the fabric list: the dock's fabric page, null when
// the dock shows another.
inline Quilvane::FabricPropertyWidget* ShowFabricPage(Quilvane::Quilvanix& window, Quilvane::Fabric& fabric)
{
    Quilvane::Library::GetInstance()->ClearSelection();
    fabric.Select();
    window.ChangePropertyWidget({&fabric}, false);
    Settle(10);
    if (window.GetCurrentPropertyPageKey() != QLatin1String("FabricProperty"))
        return nullptr;
    return window.GetPropertyEditorDock()->findChild<Quilvane::FabricPropertyWidget*>();
}

// Typed as a user types into a field: a click, the text over the old one,
// Return; what the change posts settles. The field's window is made the
// active one first (a menu's action may have taken that).
template <class Field>
void TypeInto(Field* field, const QString& text)
{
    QApplication::setActiveWindow(field->window());
    Click(field);
    field->selectAll();
    Type(field, text);
    Key(field, Qt::Key_Return);
    Settle(10);
}

// The dock's picture, kept as KeepScreenshot keeps one.
inline bool KeepDockScreenshot(Quilvane::Quilvanix& window, const QString& name)
{
    return KeepScreenshot(*window.GetPropertyEditorDock(), name);
}

// The cloth simulated from the window until it rests, half a minute of
// simulated time at most; the step the simulation leaves is counted.
inline std::vector<Quilvane::vec3> Drape(Quilvane::Quilvanix& window, const Quilvane::Pattern& pattern)
{
    const auto cloth = [&pattern] { return ClothPositions({&pattern}); };
    float motion = 0.0f;
    EXPECT_TRUE(SimulateUntilResting(*window.action_SimStop, cloth, 1.0f, 15, 900, &motion));
    Settle(10);
    EXPECT_LE(motion, 1.0f) << "the cloth never came to rest";
    return cloth();
}

// The Edit menu's Undo until the undo stack stands at the position.
inline void UndoTo(Quilvane::Quilvanix& window, Quilvane::PatternEditor& editor, int position)
{
    while (editor.GetCurrentStackPosition() > position) {
        const int before = editor.GetCurrentStackPosition();
        window.action_EditUndo->trigger();
        Settle(10);
        ASSERT_LT(editor.GetCurrentStackPosition(), before) << "undo took no step back";
    }
}

// A first drape of the pattern: the cloth falls from where it starts and the
// Edit menu's Undo puts it back there; start and draped are where it was.
inline void DrapeOnceAndUndo(Quilvane::Quilvanix& window, Quilvane::PatternEditor& editor,
                             const Quilvane::Pattern& pattern, std::vector<Quilvane::vec3>& start,
                             std::vector<Quilvane::vec3>& draped)
{
    start = ClothPositions({&pattern});
    const int unchanged = editor.GetCurrentStackPosition();
    draped = Drape(window, pattern);
    EXPECT_GT(LargestMove(start, draped), 50.0f) << "the cloth did not fall";
    ASSERT_NO_FATAL_FAILURE(UndoTo(window, editor, unchanged));
    ASSERT_LT(LargestMove(ClothPositions({&pattern}), start), 0.5f) << "undo puts the cloth back where it started";
}

// The pattern fitted into the view and selected by a click of the transform
// tool inside it, then the edit tool chosen from the window's action and
// clicked at the world point (a side or a point of the pattern to pick).
inline void EditClickOnPattern(Quilvane::Quilvanix& window, Quilvane::PatternEditor& editor, Quilvane::Pattern& pattern,
                               const Quilvane::vec2& inside, const Quilvane::vec2& at)
{
    Quilvane::View2DWidget* host = window.Get2DViewWidget();
    editor.FitCameraToShapes({&pattern});
    ClickIn2DWindow(window, inside);
    window.action_PatternEdit->trigger();
    window.Repaint2DWidget();
    Settle(10);
    const ViewMap map(*host);
    Mouse mouse(*host);
    mouse.Click(map.ToPixel(at));
    Settle(10);
}

} // namespace QuilvanixTest
