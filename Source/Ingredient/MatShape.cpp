/*
 * Clears the piece's pointer to a dying shape, but only while it still points here, so a render
 * mesh set since then is kept.
 */
#include "Source/Ingredient/MatShape.h"

#include "Source/PatternEditor/FabricShape2D.h"

namespace Quilvane {

MatShape::~MatShape()
{
    if (fabricShape && fabricShape->GetRenderMesh() == this)
        fabricShape->SetRenderMesh(nullptr);
}

} // namespace Quilvane
