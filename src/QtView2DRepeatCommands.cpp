#include "QtView2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"

namespace Quilvane {

void QtView2D::OnRepeatOriginal()
{
    RunShapeCommand([](PatternEditor& editor) { editor.SetGraphicRepeat(PrintTexture::kRepeatNone); }, true);
}

void QtView2D::OnRepeatXAxis()
{
    RunShapeCommand([](PatternEditor& editor) { editor.SetGraphicRepeat(PrintTexture::kRepeatXAxis); }, true);
}

void QtView2D::OnRepeatYAxis()
{
    RunShapeCommand([](PatternEditor& editor) { editor.SetGraphicRepeat(PrintTexture::kRepeatYAxis); }, true);
}

void QtView2D::OnRepeatPattern()
{
    RunShapeCommand([](PatternEditor& editor) { editor.SetGraphicRepeat(PrintTexture::kRepeatPattern); }, true);
}

} // namespace Quilvane
