// The context menu's merges of internal lines: each runs the editor's
// merge of its kind and leaves the command recorded as the current action.

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnJoinOverlappingPoints()
{
    RunShapeCommand([](PatternEditor& editor) { editor.MergeInternalLines(0); }, false, true);
}

void QtView2D::OnMergeToPoint()
{
    RunShapeCommand([](PatternEditor& editor) { editor.MergeInternalLines(1); }, false, true);
}

void QtView2D::OnMergeToAverage()
{
    RunShapeCommand([](PatternEditor& editor) { editor.MergeInternalLines(2); }, false, true);
}

void QtView2D::OnIntersectAndMerge()
{
    RunShapeCommand([](PatternEditor& editor) { editor.MergeInternalLines(3); }, false, true);
}

} // namespace Quilvane
