/*
 * Takes the grading off the editor's selection, then refreshes the 2D window.
 */
#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnRemoveGradedSize()
{
    if (m_PatternEditor == nullptr)
        return;
    m_PatternEditor->RemoveGradingFromSelection();
    Refresh();
}

} // namespace Quilvane
