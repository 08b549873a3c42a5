// The 2D window's command that traces every closed area of the patterns'
// lines into internal shapes.

#include <QCoreApplication>

#include "QtView2D.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnCreateTraceInternalLinesAndShapes()
{
    if (m_PatternEditor == nullptr)
        return;
    // The editor records its own "Trace" step; it stays silent when no area
    // is left to trace, so the command tells the user.
    if (!m_PatternEditor->TraceInternalShape(0, 1, 0, nullptr))
        ShowMessageBox(QCoreApplication::translate("PatternEditor", "Internal Shape cannot be created."));
}

} // namespace Quilvane
