// The 2D window's tracing commands: selected lines that enclose an area
// become an internal shape of the pattern holding them.

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnCreateTraceInnerShape()
{
    if (m_PatternEditor == nullptr)
        return;
    // The editor records its own "Trace" step and says why when nothing
    // could be traced.
    m_PatternEditor->TraceInternalShape(0, 0, 0, nullptr);
}

} // namespace Quilvane
