/*
 * Keeps a matrix and its validity flag in step: setting stores both, while construction and reset
 * pair the identity with invalid.
 */
#include "Source/Ingredient/Material/UVTransformer.h"

#include "Simulation/Base/MatrixMath.h"

namespace Quilvane {

UVTransformer::UVTransformer() : m3LtoUV(Mat3Identity()) {}

UVTransformer::~UVTransformer() = default;

void UVTransformer::SetUVTransform(const mat3& m)
{
    m3LtoUV = m;
    bUVTransformValid = true;
}

void UVTransformer::ResetUVTransform()
{
    m3LtoUV = Mat3Identity();
    bUVTransformValid = false;
}

} // namespace Quilvane
