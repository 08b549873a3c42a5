#include "Source/GuiBase/MainFrameBase.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::Refresh3DView()
{
    if (MainFrameBase* frame = GetMainFrame())
        frame->Repaint3DWidget();
}

} // namespace Quilvane
