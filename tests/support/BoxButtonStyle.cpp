#include "support/BoxButtonStyle.h"

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

using namespace Quilvane;

namespace QuilvanixTest {

std::unique_ptr<ButtonHeadStyle> MakeBoxButtonStyle(float width, float thickness, float planarSize)
{
    auto style = std::make_unique<ButtonHeadStyle>();
    const float h = 0.5f * width;
    // Bottom 0-3, top 4-7, each counter-clockwise seen from +y.
    std::vector<vec3> points = {{-h, 0.0f, -h},      {-h, 0.0f, h},      {h, 0.0f, h},      {h, 0.0f, -h},
                                {-h, thickness, -h}, {-h, thickness, h}, {h, thickness, h}, {h, thickness, -h}};
    std::vector<uint32_t> triangles = {
        0, 2, 1, 0, 3, 2, // bottom: triangle 0 holds the centre on its edge 0-2
        4, 5, 6, 4, 6, 7, // top: triangle 2, centre on edge 4-6
        3, 7, 6, 3, 6, 2, // +x side: triangle 4, its middle on edge 3-6
        0, 1, 5, 0, 5, 4, // -x
        1, 2, 6, 1, 6, 5, // +z
        0, 4, 7, 0, 7, 3, // -z
    };
    style->SetPositions(std::move(points));
    style->SetTriangles(triangles);
    style->SetObjWidth(width);
    style->SetObjThickness(thickness);
    style->StoreSize(planarSize, thickness);
    style->SetAnchor(0, {0u, vec3(0.5f, 0.5f, 0.0f)});
    style->SetAnchor(1, {2u, vec3(0.5f, 0.0f, 0.5f)});
    style->SetAnchor(2, {4u, vec3(0.5f, 0.0f, 0.5f)});
    return style;
}

LargeButtonStyles::LargeButtonStyles()
    : head(MakeBoxButtonStyle(10.0f, 3.0f, 40.0f))
    , hole(std::make_unique<Quilvane::ButtonHoleStyle>())
{
    hole->SetPrintSize(Quilvane::vec2(44.0f, 6.0f));
}

LargeButtonStyles::~LargeButtonStyles() = default;

} // namespace QuilvanixTest
