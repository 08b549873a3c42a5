// The 2D window's notch and baseline commands.
#include "QtView2D.h"

#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnAddNotch()
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return;
    editor->AddNotchCommand();
    Refresh();
}

void QtView2D::OnConvertToBaseline()
{
    RunShapeCommand([](PatternEditor& editor) { editor.ConvertToBaseline(); }, true);
}

} // namespace Quilvane
