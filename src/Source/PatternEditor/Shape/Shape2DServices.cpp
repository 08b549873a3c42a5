/*
 * Keeps two module-level slots, one for the services object and one for the colour function,
 * through which shapes reach the editor and the colour settings. Both start out null and are
 * replaced by plain assignment; the services object stays owned by its installer. The base class
 * answers with zero, false or null or does nothing, so an implementation can override just the
 * requests it supports. GetShapeLineColor asks the installed function first and falls back to
 * fixed colours when there is none.
 */
#include "Source/PatternEditor/Shape/Shape2DServices.h"

#include "Source/Ingredient/Material/ColorAndStyle.h"

namespace Quilvane {

namespace {

Shape2DServices* installedServices = nullptr;
ShapeLineColorSource installedColorSource = nullptr;

vec3 StyleShapeLineColor(ShapeLineColorKind kind)
{
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    // Preset to the inner-shape colour, so InnerShape needs no assignment below.
    const vec4* colour = &style.InternalShapeColor;
    switch (kind) {
    case ShapeLineColorKind::PatternOutline: colour = &style.PatternColor; break;
    case ShapeLineColorKind::Hole: colour = &style.DartColor; break;
    case ShapeLineColorKind::ChalkShape: colour = &style.BaseLineColor; break;
    case ShapeLineColorKind::InnerShape: break;
    }
    return vec3(colour->x, colour->y, colour->z);
}

} // namespace

Shape2DServices::~Shape2DServices() = default;

int Shape2DServices::GetEditMode() const
{
    return 0;
}
bool Shape2DServices::HasTemporaryShape() const
{
    return false;
}
float Shape2DServices::GetPixelSize() const
{
    return 0.0f;
}
BoundingRectangle* Shape2DServices::GetSelectionBox()
{
    return nullptr;
}
void Shape2DServices::OnShapeGeometryChanged(Shape2D*) {}
void Shape2DServices::MarkAttachedTrimsForRecreate(Shape2D*) {}
bool Shape2DServices::FindCommentIndex(const Transformer*, const Element*, uint32_t&) const
{
    return false;
}
void Shape2DServices::ApplyFoldStiffness(Shape2D*, float) {}
void Shape2DServices::ApplyFoldRestSineAngle(const std::vector<uint32_t>&, float) {}

Shape2DServices* SetShape2DServices(Shape2DServices* services)
{
    // Handed back so that a temporary installer can restore the earlier services afterwards.
    Shape2DServices* previous = installedServices;
    installedServices = services;
    return previous;
}

Shape2DServices* GetShape2DServices()
{
    return installedServices;
}

void SetShapeLineColorSource(ShapeLineColorSource source)
{
    installedColorSource = source;
}

void InstallShapeLineColorSettings()
{
    // From here on GetShapeLineColor bypasses its fixed colours, until another source or null is
    // set.
    SetShapeLineColorSource(&StyleShapeLineColor);
}

vec3 GetShapeLineColor(ShapeLineColorKind kind)
{
    if (installedColorSource)
        return installedColorSource(kind);
    switch (kind) {
    case ShapeLineColorKind::PatternOutline: return vec3(0.2f, 0.2f, 0.2f);
    case ShapeLineColorKind::Hole: return vec3(0.2f, 0.2f, 0.55f);
    case ShapeLineColorKind::ChalkShape: return vec3(127.0f / 255.0f, 117.0f / 255.0f, 188.0f / 255.0f);
    case ShapeLineColorKind::InnerShape: break;
    }
    return vec3(0.55f, 0.2f, 0.2f);
}

} // namespace Quilvane
