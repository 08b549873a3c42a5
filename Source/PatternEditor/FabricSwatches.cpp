/*
 * Rebuilds the swatch pixmap of the front-face material for each of the fabric's colorways.
 */
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"

namespace Quilvane {

void Fabric::RefreshSwatches()
{
    const int count = ColorwayCount();
    for (int index = 0; index < count; ++index)
        CreateMaterialSwatchPixmap(GetFaceMaterialOfColorway(index, kFaceFront));
}

} // namespace Quilvane
