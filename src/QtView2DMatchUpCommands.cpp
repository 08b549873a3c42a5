// The 2D window's Match Up and Unfold commands.
#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

// Does nothing without an editor. The four callers below differ only in the mode they pass: 0, 1
// and 2 for the start, centre and end line commands, 3 for the point command.
void MatchUpWith(PatternEditor* editor, int mode)
{
    if (editor != nullptr)
        editor->MatchUp(mode);
}

} // namespace

void QtView2D::OnAttachStartLine()
{
    MatchUpWith(m_PatternEditor, 0);
}

void QtView2D::OnAttachCenterLine()
{
    MatchUpWith(m_PatternEditor, 1);
}

void QtView2D::OnAttachEndLine()
{
    MatchUpWith(m_PatternEditor, 2);
}

void QtView2D::OnAttachPoint()
{
    MatchUpWith(m_PatternEditor, 3);
}

void QtView2D::OnUnfold()
{
    RunShapeCommand([](PatternEditor& editor) { editor.Unfold(); }, true);
}

} // namespace Quilvane
