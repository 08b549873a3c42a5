// The gizmo's state, its geometry in view pixels, drawing and the CPU pick.
#include "Source/Ingredient/Transform/Gizmo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFileInfo>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Turns a target's matrix and the gizmo's mode into a flat list of named shapes around one
// projected centre point. Draw hands that list to the installed drawing, while PickHandle searches
// an equally built list for the shape under the mouse, so a change to the geometry moves both
// together. Hover flags and the current handle, kept in the gizmo, choose widths, opacities and
// icon images while the list is built. A camera has to be set first, otherwise the list stays
// empty. The drawing pointer below is shared by all gizmos and not owned, so the installed object
// must outlive its use.
GizmoDrawing* installedDrawing = nullptr;

// Glue, glue hover, unglued, scale, scale hover, scale pressed.
constexpr const char* kTexturePaths[6] = {
    "Preset/Glue.png",
    "Preset/Glue_Over.png",
    "Preset/Unglue.png",
    "Preset/3D_Gizmo_Scale_None.png",
    "Preset/3D_Gizmo_Scale_Over.png",
    "Preset/3D_Gizmo_Scale_Press.png",
};
// Indexes both kTexturePaths and the gizmo's textures array, so the three have to keep the same
// order and length.
enum TextureSlot { kGlued = 0, kGlueHover = 1, kUnglued = 2, kScaleNormal = 3, kScaleHover = 4, kScalePressed = 5 };

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;

const vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);
const vec4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const vec4 kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const vec4 kGrey(0.7f, 0.7f, 0.7f, 1.0f);

// Callers give degrees; the conversion to radians happens here, so passing radians would shrink
// the turn by a factor of about 57.
mat4 Rotation(float degrees, const vec3& axis)
{
    mat4 r = Mat4Identity();
    Mat4SetRotationAxisAngle(r, degrees * kDegrees, axis);
    return r;
}

mat4 RotationX(float degrees)
{
    return Rotation(degrees, vec3(1.0f, 0.0f, 0.0f));
}
mat4 RotationY(float degrees)
{
    return Rotation(degrees, vec3(0.0f, 1.0f, 0.0f));
}
mat4 RotationZ(float degrees)
{
    return Rotation(degrees, vec3(0.0f, 0.0f, 1.0f));
}

// Overwrites the translation instead of adding to it. The matrix is taken by value, so the
// caller's copy stays as it was. Elements 12 to 14 are the translation because the matrices are
// stored column by column.
mat4 WithTranslation(mat4 m, const vec3& t)
{
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    return m;
}

// For c from 0 to 2 this is the matrix's X, Y or Z axis with whatever length it has; callers
// normalise where they need a unit vector.
vec3 Column(const mat4& m, int c)
{
    return vec3(m[c * 4], m[c * 4 + 1], m[c * 4 + 2]);
}

// A null target or one of another class makes the cast give null, which ends in false, so callers
// need no check of their own.
bool IsZipperPartMesh(const Element* target)
{
    const auto* mesh = dynamic_cast<const TrimMatMesh*>(target);
    const Transformer3D* node = mesh != nullptr ? mesh->GetTransformer3D() : nullptr;
    return node != nullptr && node->IsZipperPart();
}

bool IsButtonHeadTarget(const Element* target)
{
    const auto* pattern = dynamic_cast<const Pattern*>(target);
    return pattern != nullptr && pattern->IsButtonHead();
}

bool IsTrimSelected()
{
    const PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    return editor != nullptr && editor->HasSelectedTrim();
}

// Collects the primitives of one layout under a current frame that maps
// the layout's own coordinates to view pixels.
class PrimitiveBuilder {
public:
    // Keeps a reference to the caller's vector, which must therefore outlive the builder.
    explicit PrimitiveBuilder(std::vector<GizmoPrimitive>& out) : out(out) {}

    // Applied at the moment a point is added. Set it before adding a shape; a later change leaves
    // the points already in the list where they are.
    mat4 frame = Mat4Identity();

    // The reference points into the growing vector, so the next Add may leave it dangling. Fill
    // the primitive completely before another one is added.
    GizmoPrimitive& Add(GizmoPrimitive::Kind kind, int name, const vec4& colour, float width)
    {
        GizmoPrimitive& p = out.emplace_back();
        p.kind = kind;
        p.name = name;
        p.colour = colour;
        p.lineWidth = width;
        return p;
    }

    void Segment(int name, const vec4& colour, float width, const vec3& a, const vec3& b)
    {
        GizmoPrimitive& p = Add(GizmoPrimitive::Lines, name, colour, width);
        p.points = {Map(a), Map(b)};
    }

    // An arc of the circle of the radius about the local origin in the
    // plane z = 0 of the local matrix, about one vertex per 5 degrees.
    void Arc(int name, const vec4& colour, float width, const mat4& local, float radius, float fromDegrees,
             float toDegrees)
    {
        // A full circle becomes a loop, which closes itself, so its last vertex is left out as it
        // would repeat the first. A sweep of 360 degrees gives 72 steps and 72 points, one of 180
        // degrees gives 36 steps and 37 points.
        const bool full = toDegrees - fromDegrees >= 360.0f;
        GizmoPrimitive& p = Add(full ? GizmoPrimitive::LineLoop : GizmoPrimitive::LineStrip, name, colour, width);
        // At least one step, so that a very short arc doesn't divide by zero below.
        const int steps = std::max(1, static_cast<int>(std::lround((toDegrees - fromDegrees) / 5.0f)));
        // The local matrix acts first and places the circle's plane within the layout; the frame
        // then takes it to view pixels.
        const mat4 m = Mat4Multiply(frame, local);
        for (int i = 0; i <= steps; ++i) {
            if (full && i == steps)
                break;
            const float t = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps) * kDegrees;
            p.points.push_back(Mat4TransformPoint(m, vec3(radius * std::cos(t), radius * std::sin(t), 0.0f)));
        }
    }

    // A cone of base radius 5 and height 10 whose apex lies at tip and
    // whose axis points along direction (local coordinates).
    void Cone(int name, const vec4& colour, const vec3& tip, const vec3& direction)
    {
        const vec3 d = Vec3Normalized(direction);
        const vec3 base = tip - d * 10.0f;
        // The cross product needs a helper axis that is clearly not parallel to d, or u would have
        // almost no length to normalise. With d = (1, 0, 0) the X axis is rejected, Y is used and
        // u becomes (0, 0, 1).
        vec3 u = Vec3Cross(d, std::fabs(d.x) < 0.9f ? vec3(1.0f, 0.0f, 0.0f) : vec3(0.0f, 1.0f, 0.0f));
        Vec3Normalize(u);
        const vec3 v = Vec3Cross(d, u);
        GizmoPrimitive& p = Add(GizmoPrimitive::Triangles, name, colour, 1.0f);
        // Ten slices from the apex to the base circle give 30 points. The base has no cap, so seen
        // from behind the cone is open.
        constexpr int kSlices = 10;
        for (int i = 0; i < kSlices; ++i) {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / kSlices;
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kSlices;
            const vec3 r0 = base + u * (5.0f * std::cos(a0)) + v * (5.0f * std::sin(a0));
            const vec3 r1 = base + u * (5.0f * std::cos(a1)) + v * (5.0f * std::sin(a1));
            p.points.push_back(Map(tip));
            p.points.push_back(Map(r0));
            p.points.push_back(Map(r1));
        }
    }

    // A line from a to b with a cone at b pointing away from a.
    void Arrow(int name, const vec4& colour, float width, const vec3& a, const vec3& b, bool cone = true)
    {
        // The line runs through to the cone's apex at b, so the arrow's full length is the
        // distance from a to b and the cone adds nothing to it. The two points must differ, since
        // their difference gives the cone its direction.
        Segment(name, colour, width, a, b);
        if (cone)
            Cone(name, colour, b, b - a);
    }

    void Quad(int name, const vec4& colour, const vec3& a, const vec3& b, const vec3& c, const vec3& d)
    {
        GizmoPrimitive& p = Add(GizmoPrimitive::Polygon, name, colour, 1.0f);
        p.points = {Map(a), Map(b), Map(c), Map(d)};
    }

    // A solid box of the half-size about the local point, and its outline
    // when an outline colour is given.
    void Box(int name, const vec4& colour, const vec3& centre, float half, const vec4* outline = nullptr)
    {
        // The three low bits of the index choose the plus side in x, y and z. Corner 5, binary
        // 101, lies at (+half, -half, +half).
        const auto corner = [&](int i) {
            return Map(centre + vec3((i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half));
        };
        // The corners of a face are listed around its rim, so the split into 0, 1, 2 and 0, 2, 3
        // below covers it without overlap. Listing them crosswise would fold the face.
        static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        GizmoPrimitive& p = Add(GizmoPrimitive::Triangles, name, colour, 1.0f);
        for (const auto& face : kFaces) {
            for (int k : {0, 1, 2, 0, 2, 3})
                p.points.push_back(corner(face[k]));
        }
        if (outline != nullptr) {
            static constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                                  {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
            // This Add may move the vector's contents, so p must not be used from here on.
            GizmoPrimitive& lines = Add(GizmoPrimitive::Lines, name, *outline, 1.0f);
            for (const auto& edge : kEdges) {
                lines.points.push_back(corner(edge[0]));
                lines.points.push_back(corner(edge[1]));
            }
        }
    }

    vec3 Map(const vec3& p) const { return Mat4TransformPoint(frame, p); }

private:
    std::vector<GizmoPrimitive>& out;
};

// --- The CPU pick over the primitives (2D, in view pixels). ---

struct PickCandidate {
    // Distance and depth mean something only once this is set. Distance is in pixels on screen; a
    // larger depth is nearer the viewer.
    bool hit = false;
    float distance = std::numeric_limits<float>::max();
    float depth = -std::numeric_limits<float>::max();
};

// The square window decides whether there is a hit, the straight-line distance then ranks it. A
// hit may thus lie further off than kPickHalfSize: a segment whose closest point is 5 pixels off
// in both x and y still hits, at a distance of about 7.07.
void ConsiderSegment(const vec3& a, const vec3& b, const vec2& p, PickCandidate& best)
{
    const vec2 a2(a.x, a.y);
    const vec2 b2(b.x, b.y);
    if (!SegmentCrossesSquare2D(a2, b2, p, Gizmo::kPickHalfSize))
        return;
    float t = 0.0f;
    const float distance = Vec2Distance(ClosestPointOnSegment2D(a2, b2, p, t), p);
    // Depth is interpolated at the closest point, so a slanted segment is compared by the part
    // under the mouse and not by its ends.
    const float depth = a.z + (b.z - a.z) * t;
    if (!best.hit || distance < best.distance || (distance == best.distance && depth > best.depth)) {
        best.hit = true;
        best.distance = distance;
        best.depth = depth;
    }
}

// Whether p lies inside the triangle on screen; gives the depth there.
bool TriangleContains(const vec3& a, const vec3& b, const vec3& c, const vec2& p, float& depth)
{
    vec3 w;
    // When no weights can be had, the point counts as outside, and ConsiderTriangle goes on to try
    // the edges.
    if (!BarycentricWeights2D(vec2(a.x, a.y), vec2(b.x, b.y), vec2(c.x, c.y), p, w))
        return false;
    // A weight of exactly zero passes, so a point on an edge counts as inside.
    if (w.x < 0.0f || w.y < 0.0f || w.z < 0.0f)
        return false;
    depth = w.x * a.z + w.y * b.z + w.z * c.z;
    return true;
}

void ConsiderTriangle(const vec3& a, const vec3& b, const vec3& c, const vec2& p, PickCandidate& best)
{
    float depth = 0.0f;
    if (TriangleContains(a, b, c, p, depth)) {
        // A containing triangle has distance 0 and so replaces an earlier edge hit at any greater
        // distance. Among triangles that contain the point, the one nearest the viewer stays.
        if (!best.hit || best.distance > 0.0f || depth > best.depth) {
            best.hit = true;
            best.distance = 0.0f;
            best.depth = depth;
        }
        return;
    }
    // Outside the triangle the edges are still tried, which lets a small cone or box be caught
    // from a few pixels away.
    ConsiderSegment(a, b, p, best);
    ConsiderSegment(b, c, p, best);
    ConsiderSegment(c, a, p, best);
}

// Finds the best hit within one primitive from its points alone; line width, colour and texture
// have no influence. Too few points, or none, simply give no hit.
PickCandidate PickOne(const GizmoPrimitive& primitive, const vec2& p)
{
    PickCandidate best;
    const std::vector<vec3>& v = primitive.points;
    const size_t n = v.size();
    switch (primitive.kind) {
    case GizmoPrimitive::Lines:
        // Written as i + 1 < n because n is unsigned: n - 1 would wrap round to a huge value for
        // an empty list.
        for (size_t i = 0; i + 1 < n; i += 2)
            ConsiderSegment(v[i], v[i + 1], p, best);
        break;
    case GizmoPrimitive::LineStrip:
    case GizmoPrimitive::LineLoop:
        for (size_t i = 0; i + 1 < n; ++i)
            ConsiderSegment(v[i], v[i + 1], p, best);
        // The list doesn't repeat the first point, so the closing segment is tested separately.
        // With two points it would be the same segment again.
        if (primitive.kind == GizmoPrimitive::LineLoop && n > 2)
            ConsiderSegment(v[n - 1], v[0], p, best);
        break;
    case GizmoPrimitive::Polygon:
    case GizmoPrimitive::Icon:
        // A fan from the first corner, which is right for convex outlines only. An icon's four
        // corners give the triangles 0, 1, 2 and 0, 2, 3.
        for (size_t i = 1; i + 1 < n; ++i)
            ConsiderTriangle(v[0], v[i], v[i + 1], p, best);
        break;
    case GizmoPrimitive::Triangles:
        for (size_t i = 0; i + 2 < n; i += 3)
            ConsiderTriangle(v[i], v[i + 1], v[i + 2], p, best);
        break;
    }
    return best;
}

// Goes by name and not by Kind, because the crosshair is made of lines and arcs yet has to win
// over handles like the textured icons.
bool IsIconName(int name)
{
    return name == Gizmo::HandleCrosshair || name == Gizmo::HandleGlue || name == Gizmo::HandleScaleIcon;
}

} // namespace

// Ownership stays with the caller. Passing null turns drawing off, while picking goes on working
// because it doesn't use the drawing.
void SetGizmoDrawing(GizmoDrawing* drawing)
{
    installedDrawing = drawing;
}

GizmoDrawing* GetGizmoDrawing()
{
    return installedDrawing;
}

// No image is loaded here; the first BuildPrimitives call does that.
Gizmo::Gizmo()
{
    SetTypeAndName(kElementType, QStringLiteral("Gizmo"));
    handleSet = Library::GetInstance()->GetGizmoHandleSet();
}

// Primitives hold plain pointers to these textures, so a list from BuildPrimitives must not be
// drawn after its gizmo is gone.
Gizmo::~Gizmo()
{
    for (Texture*& texture : textures) {
        delete texture;
        texture = nullptr;
    }
}

// Any value other than kGizmoDivided shows all handles.
void Gizmo::ApplyGizmoType(int type)
{
    handleSet = type == kGizmoDivided ? HandleSetSelect : HandleSetAll;
}

// The scale icon's hover and pressed flags and the scale drag flag keep their values; they are
// changed through their own setters.
void Gizmo::ResetHandle()
{
    handle = HandleNone;
    crosshairHovered = false;
    glueIconHovered = false;
}

bool Gizmo::IsActiveHandle() const
{
    // Works by exclusion, so any other value counts as active, even kNoPick. Clear the handle with
    // HandleNone, not with 0.
    return handle != HandleNone && handle != HandleCrosshair && handle != HandleGlue && handle != HandleScaleIcon;
}

float Gizmo::ArmLength()
{
    return 80.0f * Library::GetInstance()->GetGizmoScale();
}

float Gizmo::SquareSize()
{
    // Both branches meet at scale 1, where half of 80 is 40. At 0.5 the arm is 40 and the square
    // 20; at 2 the arm grows to 160 but the square stays at 40.
    return Library::GetInstance()->GetGizmoScale() >= 1.0f ? 40.0f : ArmLength() / 2.0f;
}

void Gizmo::LoadMissingTextures()
{
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] != nullptr)
            continue;
        // No separator is inserted, so the directory path has to end with one.
        const QString path = GetApplicationDirPath() + QLatin1String(kTexturePaths[i]);
        // A missing image leaves the slot empty, so that the next draw tries
        // again.
        if (!QFileInfo::exists(path))
            continue;
        auto* texture = new Texture(path, QString());
        // An object without an image is discarded, so a filled slot can be relied on to hold a
        // loaded picture.
        if (texture->GetImage() == nullptr) {
            delete texture;
            continue;
        }
        textures[i] = texture;
    }
}

// Icons come first, then the handles of the current mode. A null target drops the icons but not
// the handles, which need the matrix alone.
std::vector<GizmoPrimitive> Gizmo::BuildPrimitives(Element* target, const mat4& targetMatrix)
{
    LoadMissingTextures();
    std::vector<GizmoPrimitive> out;
    if (camera == nullptr || !visible)
        return out;

    const float arm = ArmLength();
    const float square = SquareSize();
    // Only the centre goes through the projection. The rest is laid out around it directly in
    // pixels, which keeps the gizmo the same size at any camera distance.
    const vec2 c = camera->ProjectToViewport(Mat4GetTranslation(targetMatrix));
    const vec3 centre(c.x, c.y, 0.0f);
    PrimitiveBuilder build(out);
    const auto width = [this](int name) { return handle == name ? 3.0f : 1.0f; };
    const auto squareColour = [this](int name, float r, float g, float b) {
        return vec4(r, g, b, handle == name ? 0.8f : 0.3f);
    };

    // --- Icons. ---
    if (ShowsIcons() && target != nullptr) {
        const bool zipperPart = IsZipperPartMesh(target);
        const bool buttonHead = IsButtonHeadTarget(target);
        const bool trimSelected = IsTrimSelected();
        const bool plainKind = !buttonHead && target->GetType() != ELEMENT_JOINT && !zipperPart;
        const auto icon = [&](int name, const vec2& at, Texture* texture) {
            GizmoPrimitive& p = build.Add(GizmoPrimitive::Icon, name, vec4(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
            p.texture = texture;
            p.points = {vec3(at.x - 9.0f, at.y - 9.0f, 0.0f), vec3(at.x + 9.0f, at.y - 9.0f, 0.0f),
                        vec3(at.x + 9.0f, at.y + 9.0f, 0.0f), vec3(at.x - 9.0f, at.y + 9.0f, 0.0f)};
        };
        // Shared by the crosshair and the scale icon, which can't appear together because one
        // needs trimSelected false and the other true. With an arm of 80 it lies 70 pixels right
        // of and 75 above the centre; the glue icon is 25 pixels further right.
        const vec2 crossAt = c + vec2(arm - 10.0f, arm - 5.0f);
        if (plainKind && !target->IsGlued() && !trimSelected && handleSet != HandleSetSelect) {
            build.frame = Mat4Translation(vec3(crossAt.x, crossAt.y, 0.0f));
            const vec4 ringColour(0.4f, 0.4f, 0.6f, 1.0f);
            build.Arc(HandleCrosshair, ringColour, 1.0f, Mat4Identity(), 7.0f, 0.0f, 360.0f);
            build.Arc(HandleCrosshair, ringColour, 1.0f, Mat4Identity(), 4.5f, 0.0f, 360.0f);
            // On hover the four spokes thicken and the two rings stay thin. Each spoke runs from
            // 10 pixels out to 1 pixel, leaving a small gap in the middle.
            GizmoPrimitive& cross =
                build.Add(GizmoPrimitive::Lines, HandleCrosshair, ringColour, crosshairHovered ? 3.0f : 1.0f);
            for (const vec3& end : {vec3(10.0f, 0.0f, 0.0f), vec3(-10.0f, 0.0f, 0.0f), vec3(0.0f, 10.0f, 0.0f),
                                    vec3(0.0f, -10.0f, 0.0f)}) {
                cross.points.push_back(build.Map(end));
                cross.points.push_back(build.Map(end * 0.1f));
            }
        }
        if (plainKind && trimSelected && handleSet != HandleSetSelect && !scaleDragging) {
            Texture* texture = textures[kScaleNormal];
            if (scaleIconHovered && textures[kScaleHover] != nullptr)
                texture = textures[kScaleHover];
            else if (scaleIconPressed && (mode == ModeScaleLocal || mode == ModeScaleWorld))
                texture = textures[kScalePressed];
            icon(HandleScaleIcon, crossAt, texture);
        }
        // Unlike the other two icons this one ignores the handle set, so it remains when the set
        // is HandleSetSelect. The hover image wins over the glued one, and an empty slot falls
        // back to the unglued image.
        if (target->CanBeGlued() && !scaleDragging && !zipperPart) {
            Texture* texture = textures[kUnglued];
            if (glueIconHovered && textures[kGlueHover] != nullptr)
                texture = textures[kGlueHover];
            else if (target->IsGlued() && textures[kGlued] != nullptr)
                texture = textures[kGlued];
            icon(HandleGlue, c + vec2(arm + 15.0f, arm - 5.0f), texture);
        }
    }

    // --- Handles. ---
    const mat4 view = Mat4LinearPart(camera->GetViewMatrix());
    // Both are false for HandleSetSelect. The ring-and-square, fold and scale layouts don't
    // consult them.
    const bool rings = handleSet == HandleSetAll || handleSet == HandleSetRotate;
    const bool arrows = handleSet == HandleSetAll || handleSet == HandleSetMove;
    const vec3 origin(0.0f, 0.0f, 0.0f);
    switch (mode) {
    case ModeScreen: {
        // A translation alone, so this layout looks the same however the camera or the target is
        // turned.
        build.frame = Mat4Translation(centre);
        if (rings) {
            // Seen at 90 degrees the ring would shrink to a straight line. At 75 degrees it bulges
            // by cos 75° of the arm, about 21 pixels for an arm of 80; the Y ring at 110 degrees
            // bulges by about 27.
            build.Arc(HandleRotateX, kRed, width(HandleRotateX), Mat4Multiply(RotationY(75.0f), RotationZ(90.0f)), arm,
                      0.0f, 180.0f);
            build.Arc(HandleRotateY, kGreen, width(HandleRotateY), RotationX(110.0f), arm, 0.0f, 180.0f);
            build.Arc(HandleRotateZ, kBlue, width(HandleRotateZ), Mat4Identity(), arm, 0.0f, 360.0f);
        }
        if (arrows) {
            build.Arrow(HandleMoveX, kRed, width(HandleMoveX), origin, vec3(arm, 0.0f, 0.0f));
            build.Arrow(HandleMoveY, kGreen, width(HandleMoveY), origin, vec3(0.0f, arm, 0.0f));
            // An untilted Z arrow would point straight at the viewer and show as a dot. The tilt
            // leaves about 33 of 80 pixels visible.
            const mat4 tilt = Mat4Multiply(RotationX(20.0f), RotationY(-14.0f));
            build.Arrow(HandleMoveZ, kBlue, width(HandleMoveZ), origin,
                        Mat4TransformVector(tilt, vec3(0.0f, 0.0f, arm)));
            build.Quad(HandleMoveXY, squareColour(HandleMoveXY, 0.8f, 0.8f, 0.0f), origin, vec3(square, 0.0f, 0.0f),
                       vec3(square, square, 0.0f), vec3(0.0f, square, 0.0f));
            build.Segment(HandleMoveXY, kRed, 1.0f, vec3(square, 0.0f, 0.0f), vec3(square, square, 0.0f));
            build.Segment(HandleMoveXY, kGreen, 1.0f, vec3(0.0f, square, 0.0f), vec3(square, square, 0.0f));
        }
        break;
    }
    case ModeWorld:
    case ModeLocal:
    case ModeTrimZipperSlider:
    case ModeTrim: {
        // World axes need the view's turning only; the other modes put the target's own rotation
        // before it.
        mat4 frame = view;
        if (mode != ModeWorld)
            frame = Mat4Multiply(view, Mat4RotationPart(targetMatrix));
        build.frame = WithTranslation(frame, centre);
        const bool half = mode == ModeTrimZipperSlider || mode == ModeTrim;
        const float sweep = half ? 180.0f : 360.0f;
        if (rings) {
            build.Arc(HandleRotateX, kRed, width(HandleRotateX), Mat4Multiply(RotationY(90.0f), RotationZ(90.0f)), arm,
                      0.0f, sweep);
            build.Arc(HandleRotateY, kGreen, width(HandleRotateY), RotationX(90.0f), arm, 0.0f, sweep);
            build.Arc(HandleRotateZ, kBlue, width(HandleRotateZ), Mat4Identity(), arm, 0.0f, 360.0f);
        }
        // Leaves the switch, so a rotate-only set ends with its rings.
        if (!arrows)
            break;
        if (!half) {
            const vec3 axes[3] = {vec3(1.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f), vec3(0.0f, 0.0f, 1.0f)};
            const int names[3] = {HandleMoveX, HandleMoveY, HandleMoveZ};
            const vec4 colours[3] = {kRed, kGreen, kBlue};
            for (int i = 0; i < 3; ++i) {
                build.Arrow(names[i], colours[i], width(names[i]), axes[i] * -arm, axes[i] * arm);
                // Arrow puts a cone at the plus end only, so the minus end gets its own.
                build.Cone(names[i], colours[i], axes[i] * -arm, axes[i] * -1.0f);
            }
            const float j = square;
            // Each square has one corner at the centre. The outer edge at the end of an axis takes
            // that axis's colour and carries the square's name, so clicking the edge picks the
            // square.
            build.Quad(HandleMoveXY, squareColour(HandleMoveXY, 0.8f, 0.8f, 0.0f), origin, vec3(j, 0, 0), vec3(j, j, 0),
                       vec3(0, j, 0));
            build.Segment(HandleMoveXY, kRed, 1.0f, vec3(j, 0, 0), vec3(j, j, 0));
            build.Segment(HandleMoveXY, kGreen, 1.0f, vec3(0, j, 0), vec3(j, j, 0));
            build.Quad(HandleMoveXZ, squareColour(HandleMoveXZ, 0.8f, 0.0f, 0.8f), origin, vec3(j, 0, 0), vec3(j, 0, j),
                       vec3(0, 0, j));
            build.Segment(HandleMoveXZ, kRed, 1.0f, vec3(j, 0, 0), vec3(j, 0, j));
            build.Segment(HandleMoveXZ, kBlue, 1.0f, vec3(0, 0, j), vec3(j, 0, j));
            build.Quad(HandleMoveYZ, squareColour(HandleMoveYZ, 0.0f, 0.8f, 0.8f), origin, vec3(0, 0, j), vec3(0, j, j),
                       vec3(0, j, 0));
            build.Segment(HandleMoveYZ, kGreen, 1.0f, vec3(0, j, 0), vec3(0, j, j));
            build.Segment(HandleMoveYZ, kBlue, 1.0f, vec3(0, 0, j), vec3(0, j, j));
        } else {
            // ModeTrim shows coloured arrows. The zipper slider layout shows grey stubs without
            // cones for X and Y, which still carry the move handles' names and can be picked; its
            // Z arrow is a full one.
            const bool cones = mode == ModeTrim;
            build.Arrow(HandleMoveX, cones ? kRed : kGrey, width(HandleMoveX), vec3(5.0f, 0.0f, 0.0f),
                        vec3(arm, 0.0f, 0.0f), cones);
            build.Arrow(HandleMoveY, cones ? kGreen : kGrey, width(HandleMoveY), vec3(0.0f, 5.0f, 0.0f),
                        vec3(0.0f, arm, 0.0f), cones);
            build.Arrow(HandleMoveZ, kBlue, width(HandleMoveZ), origin, vec3(0.0f, 0.0f, arm));
        }
        break;
    }
    case ModeRingAndSquare: {
        const vec3 yAxis = Vec3Normalized(Column(targetMatrix, 1));
        // The layout appears only when the camera looks against the target's Y axis. From behind,
        // or exactly edge-on where the product is 0, no handle is added.
        if (Vec3Dot(camera->GetViewDirection(), yAxis) >= 0.0f)
            break;
        build.frame = WithTranslation(Mat4Multiply(view, Mat4LinearPart(targetMatrix)), centre);
        build.Arc(HandleRotateY, kGreen, width(HandleRotateY), RotationX(90.0f), arm, 0.0f, 360.0f);
        // Half the side: with a square size of 40, s is 8 and the centred square is 16 pixels
        // wide.
        const float s = 0.2f * square;
        build.Quad(HandleMoveXZ, squareColour(HandleMoveXZ, 0.8f, 0.0f, 0.8f), vec3(-s, 0, -s), vec3(s, 0, -s),
                   vec3(s, 0, s), vec3(-s, 0, s));
        // Named HandleNone, so it is drawn thick while no handle is current and thin otherwise.
        // That name isn't 0, so a pick can return it.
        build.Segment(HandleNone, kBlue, width(HandleNone), vec3(0.0f, 0.0f, s), vec3(0.0f, 0.0f, arm));
        break;
    }
    case ModeFold: {
        // The X and Y columns may meet at any angle here, so each side gets its own frame,
        // completed by a cross product with the shared Z.
        const vec3 x = Column(targetMatrix, 0);
        const vec3 y = Column(targetMatrix, 1);
        const vec3 z = Column(targetMatrix, 2);
        const auto frameOf = [](const vec3& a, const vec3& b, const vec3& c3) {
            mat4 m = Mat4Identity();
            const vec3 cols[3] = {Vec3Normalized(a), Vec3Normalized(b), Vec3Normalized(c3)};
            for (int i = 0; i < 3; ++i) {
                m[i * 4] = cols[i].x;
                m[i * 4 + 1] = cols[i].y;
                m[i * 4 + 2] = cols[i].z;
            }
            return m;
        };
        // Half the angle between X and Y, brought to zero or above. It places two half circles
        // that meet on the bisector. For a right angle SignedAngle gives -90, so h goes from -45
        // to 135: the X arc runs from -135 to 45 degrees, and the Y arc takes the other half.
        float h = SignedAngle(x, y, z) / kDegrees / 2.0f;
        if (h < 0.0f)
            h += 180.0f;
        build.frame = WithTranslation(Mat4Multiply(view, frameOf(x, Vec3Cross(z, x), z)), centre);
        build.Arrow(HandleMoveX, kRed, width(HandleMoveX), origin, vec3(arm, 0.0f, 0.0f));
        build.Arc(HandleMoveX, kBlue, width(HandleMoveX), RotationZ(-h), arm, 0.0f, 180.0f);
        build.frame = WithTranslation(Mat4Multiply(view, frameOf(Vec3Cross(y, z), y, z)), centre);
        build.Arrow(HandleMoveY, kGreen, width(HandleMoveY), origin, vec3(0.0f, arm, 0.0f));
        build.Arc(HandleMoveY, kBlue, width(HandleMoveY), RotationZ(h - 90.0f), arm, 0.0f, 180.0f);
        break;
    }
    case ModeScaleLocal:
    case ModeScaleWorld: {
        // During a drag the dashed line replaces the scale handles. Its end is an offset from the
        // centre in pixels, not a viewport position.
        if (scaleDragging) {
            build.frame = Mat4Translation(centre);
            const vec3 end(rubberBand.x, rubberBand.y, 0.0f);
            // The two bit patterns are complements, so dark and light dashes fill each other's
            // gaps and the line shows on any background. With factor 2 each dash is 2 pixels long.
            for (const auto& [pattern, grey] : {std::pair<uint16_t, float>{0xAAAA, 0.2f}, {0x5555, 0.94f}}) {
                // Name 0 keeps the line out of the pick.
                GizmoPrimitive& p = build.Add(GizmoPrimitive::Lines, 0, vec4(grey, grey, grey, 1.0f), 2.0f);
                p.stipplePattern = pattern;
                p.stippleFactor = 2;
                p.points = {build.Map(origin), build.Map(end)};
            }
            break;
        }
        mat4 frame = view;
        if (mode == ModeScaleLocal)
            frame = Mat4Multiply(view, Mat4RotationPart(targetMatrix));
        build.frame = WithTranslation(frame, centre);
        const vec3 axes[3] = {vec3(arm, 0.0f, 0.0f), vec3(0.0f, arm, 0.0f), vec3(0.0f, 0.0f, arm)};
        const int names[3] = {HandleScaleX, HandleScaleY, HandleScaleZ};
        const vec4 colours[3] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i) {
            build.Segment(names[i], colours[i], width(names[i]), origin, axes[i]);
            // The cube is centred on the end of the arm, so it reaches 5 pixels beyond it.
            build.Box(names[i], colours[i], axes[i], 5.0f);
        }
        const vec4 outline(0.39f, 0.39f, 0.39f, 1.0f);
        build.Box(HandleScaleUniform, vec4(0.39f, 0.39f, 0.39f, 0.8f), origin, 10.0f, &outline);
        break;
    }
    // ModeScale and unknown values add no handles.
    default: break;
    }
    return out;
}

void Gizmo::Draw(Element* target, bool pickMode, const mat4& targetMatrix, const vec2& /*pickPoint*/)
{
    if (pickMode)
        return;
    const std::vector<GizmoPrimitive> primitives = BuildPrimitives(target, targetMatrix);
    if (!primitives.empty() && installedDrawing != nullptr && camera != nullptr)
        installedDrawing->Draw(*camera, primitives);
}

int Gizmo::PickHandle(Element* target, const mat4& targetMatrix, const vec2& pickPoint)
{
    // Builds the geometry afresh, so the matrix must be the one given to Draw for the pick to
    // match the picture.
    return PickPrimitives(BuildPrimitives(target, targetMatrix), pickPoint);
}

// Ties in both distance and depth keep the earlier primitive, so the order of building matters.
int Gizmo::PickPrimitives(const std::vector<GizmoPrimitive>& primitives, const vec2& pickPoint)
{
    int bestName = kNoPick;
    PickCandidate best;
    bool bestIcon = false;
    for (const GizmoPrimitive& primitive : primitives) {
        if (primitive.name == 0)
            continue;
        const PickCandidate candidate = PickOne(primitive, pickPoint);
        if (!candidate.hit)
            continue;
        const bool icon = IsIconName(primitive.name);
        bool better = bestName == kNoPick;
        // An icon within the window beats a handle at any distance: an icon 5 pixels off wins over
        // an arrow right under the mouse. Between two of the same sort distance decides, so a
        // point inside a filled square picks the square over an arrow 3 pixels away.
        if (!better && icon != bestIcon)
            better = icon;
        else if (!better)
            better = candidate.distance < best.distance ||
                     (candidate.distance == best.distance && candidate.depth > best.depth);
        if (better) {
            bestName = primitive.name;
            best = candidate;
            bestIcon = icon;
        }
    }
    return bestName;
}

} // namespace Quilvane
