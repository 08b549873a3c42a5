/*
 * Keeps a gizmo's handle and hover state, its sizes and its neutral default behaviour. Draw and
 * PickHandle both start from BuildPrimitives, so what is shown and what can be picked come from
 * the same list; that list is empty here, so nothing is drawn and no handle is picked. Drawing
 * goes through one shared GizmoDrawing pointer, which has to be set beforehand. The move, rotate
 * and scale methods do nothing or return neutral steps.
 */
#include "Source/Ingredient/Gizmo.h"

#include <cmath>

#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Texture.h"

namespace Quilvane {

namespace {

GizmoDrawing* installedDrawing = nullptr;

} // namespace

// The pointer is kept without ownership, so the drawing must outlive its use here or be replaced
// by null, which turns Draw off.
void SetGizmoDrawing(GizmoDrawing* drawing)
{
    installedDrawing = drawing;
}

GizmoDrawing* GetGizmoDrawing()
{
    return installedDrawing;
}

Gizmo::Gizmo()
{
    SetTypeAndName(kElementType, QStringLiteral("Gizmo"));
    handleSet = Library::GetInstance()->GetGizmoHandleSet();
}

Gizmo::~Gizmo()
{
    // The gizmo owns these textures, so nothing else may delete them.
    for (Texture*& texture : textures) {
        delete texture;
        texture = nullptr;
    }
}

void Gizmo::ApplyGizmoType(int type)
{
    // Every type other than 1 gives HandleSetAll. Only this gizmo changes, not the Library setting
    // it started from.
    handleSet = type == 1 ? HandleSetSelect : HandleSetAll;
}

void Gizmo::ResetHandle()
{
    handle = HandleNone;
    crosshairHovered = false;
    glueIconHovered = false;
}

bool Gizmo::IsActiveHandle() const
{
    return handle != HandleNone && handle != HandleCrosshair && handle != HandleGlue && handle != HandleScaleIcon;
}

float Gizmo::ArmLength()
{
    return 80.0f * Library::GetInstance()->GetGizmoScale();
}

float Gizmo::SquareSize()
{
    // The square stops growing at 40: scale 0.5 gives an arm of 40 and a square of 20, scale 2 an
    // arm of 160 and a square of 40.
    return Library::GetInstance()->GetGizmoScale() >= 1.0f ? 40.0f : ArmLength() / 2.0f;
}

std::vector<GizmoPrimitive> Gizmo::BuildPrimitives(Element*, const mat4&)
{
    return {};
}

void Gizmo::Draw(Element* target, bool pickMode, const mat4& targetMatrix, const vec2&)
{
    if (pickMode || installedDrawing == nullptr || camera == nullptr)
        return;
    const std::vector<GizmoPrimitive> primitives = BuildPrimitives(target, targetMatrix);
    if (!primitives.empty())
        installedDrawing->Draw(*camera, primitives);
}

int Gizmo::PickHandle(Element* target, const mat4& targetMatrix, const vec2& pickPoint)
{
    return PickPrimitives(BuildPrimitives(target, targetMatrix), pickPoint);
}

int Gizmo::PickPrimitives(const std::vector<GizmoPrimitive>&, const vec2&)
{
    return kNoPick;
}

void Gizmo::SetHandle(Element*, int handleId, float, float)
{
    handle = handleId;
}

vec3 Gizmo::HandleAxis(Element*) const
{
    return vec3(0.0f, 0.0f, 0.0f);
}

void Gizmo::BeginRingRotation(const vec2&, const vec3&)
{
    rawAngle = appliedAngle = angleDifference = 0.0f;
}

float Gizmo::RingAngleStep(const vec2&, const vec2&, const vec3&, const vec3&)
{
    return 0.0f;
}

void Gizmo::Rotate(Element*, const vec2&, const vec2&, const vec3&, bool) {}

void Gizmo::Move(Element*, const vec2&, const vec2&, vec3&, bool) {}

float Gizmo::ComputeScaleStep(const vec2&, const vec2&, const mat4&, const mat4&)
{
    // A factor of 1 changes no size; it is stored too, so stepScale agrees with the returned
    // value.
    stepScale = 1.0f;
    return stepScale;
}

void Gizmo::ApplyScale(Element*, const vec2&, const vec2&, const vec3&) {}

void Gizmo::RevertTrimScale(const vec3&, int) {}

void Gizmo::UpdateRubberBand(Element*, const vec2&, const vec3&) {}

float Gizmo::SnapAngle(float step)
{
    return step;
}

float Gizmo::SignedAngle(const vec3&, const vec3&, const vec3&)
{
    return 0.0f;
}

float Gizmo::WrapAngle(float angle)
{
    return angle;
}

vec3 Gizmo::MouseRayDirection(const vec2&) const
{
    return vec3(1.0f, 0.0f, 0.0f);
}

vec3 Gizmo::UnprojectWindow(const vec2&) const
{
    return vec3(0.0f, 0.0f, 0.0f);
}

vec3 Gizmo::AxisStep(const vec2&, const vec2&, const vec3&, const vec3&) const
{
    return vec3(0.0f, 0.0f, 0.0f);
}

vec3 Gizmo::PlaneStep(const vec2&, const vec2&, const vec3&, const vec3&) const
{
    return vec3(0.0f, 0.0f, 0.0f);
}

void Gizmo::LoadMissingTextures() {}

bool Gizmo::ShiftHeld() const
{
    return false;
}

std::vector<Element*> Gizmo::EditTargets(Element* target)
{
    // A null target gives an empty list, so a loop over the result meets no null element.
    return target != nullptr ? std::vector<Element*>{target} : std::vector<Element*>{};
}

} // namespace Quilvane
