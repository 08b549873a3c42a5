/*
 * Builds a texture shape from another's name and local matrix, with the matrix's translation moved
 * by an offset.
 */
#include "Source/PatternEditor/Fabric/TextureShape.h"

namespace Quilvane {

TextureShape::TextureShape(const TextureShape& source, const vec2& offset) : Transformer2D()
{
    SetType(kElementType);
    SetName(source.GetName());
    mat3 m = source.GetLocalMatrix();
    m[6] += offset.x;
    m[7] += offset.y;
    SetLocalMatrix(m);
}

} // namespace Quilvane
