// The 3D objects of a stitch: the working ones drawn per stitch, the ones
// read from the record and the default ones kept from a copied stitch.
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

void StitchProperty::SetStitchObjects(std::shared_ptr<Shape> plain, std::shared_ptr<Shape> thick,
                                      std::shared_ptr<Shape> thin)
{
    object[0] = std::move(plain);
    object[1] = std::move(thick);
    object[2] = std::move(thin);
}

void StitchProperty::SetStitchObj(StitchObjKind /*kind*/, const QString& /*source*/) {}

void StitchProperty::CopyStitchObjects(const StitchProperty& /*other*/) {}

void StitchProperty::CopyObjectColorways(const ColorwayInfoList* /*source*/) {}

} // namespace Quilvane
