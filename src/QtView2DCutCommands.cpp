// Cut and Cut & Sew: patterns cut in pieces along their selected internal
// lines.

#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

// The trace tool's edit mode: its cut traces the selected lines first.
constexpr int16_t kTraceShapeMode = 22;

} // namespace

void QtView2D::OnCutPattern()
{
    OnCutPatternSub(false);
}

void QtView2D::OnCutAndSewPattern()
{
    OnCutPatternSub(true);
}

void QtView2D::OnCutPatternSub(bool bCutAndSew)
{
    const bool tracing = m_PatternEditor != nullptr && m_PatternEditor->GetEditMode() == kTraceShapeMode;
    RunShapeCommand(
        [bCutAndSew, tracing](PatternEditor& editor) {
            if (tracing)
                editor.CutPatternsByTracedLines(bCutAndSew);
            else
                editor.CutPatternsByInternalLines(bCutAndSew, true, nullptr);
        },
        tracing);
}

} // namespace Quilvane
