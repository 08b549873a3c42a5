/*
 * Keeps one pointer to the drawing object without owning it, so that object must outlive its use;
 * setting another replaces it.
 */
#include "Source/Ingredient/MatShapeDrawing.h"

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
