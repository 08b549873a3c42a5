/*
 * Keeps one non-owning pointer to the installed drawing, null until one is set.
 */
#include "Source/Ingredient/Mesh/MatShapeDrawing.h"

namespace Quilvane {

namespace {
MatShapeDrawing* installed = nullptr;
}

void SetMatShapeDrawing(MatShapeDrawing* drawing)
{
    installed = drawing;
}

MatShapeDrawing* GetMatShapeDrawing()
{
    return installed;
}

} // namespace Quilvane
