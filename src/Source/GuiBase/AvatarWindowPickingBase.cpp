/*
 * Finds what lies under the mouse in the 3D window and keeps the focus that is hovered over and
 * dragged. A pick gathers the visible meshes, arrangement points and joints into candidates, casts
 * rays through the pick box, the centre first, and may return a pin or trim in place of the mesh
 * hit. The focus is an element id with a point and a normal: set the id first, let UpdateHover
 * derive the other two, then CaptureDragStart copies the point and the starting matrices. Each
 * PickElement call overwrites pickPoint and hasPickPoint, so read them before picking again.
 */
#include "Source/GuiBase/AvatarWindowPickingBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

// The 3D pieces of pipings, zippers and bindings are patterns that KindOf does not tell apart, so
// such a piece carries all three bits and is picked when the caller asks for one of them.
constexpr unsigned kTrimPieceKinds = PickKindPipings | PickKindZippers | PickKindBindings;
// The cloth's pins, found on the pattern hit.
constexpr unsigned kPinKinds = 0x80;
constexpr unsigned kJointKinds = 0x100;

// One thing the ray can hit. One of mesh, point and joint is set; without a mesh the candidate is
// tested as a sphere from centre and radius. The flags and the rank are filled in while
// collecting, so that the comparison in PickElement needs no further look at the scene.
struct Candidate {
    MatMesh* mesh = nullptr;
    // An arrangement point is a sphere about its place on its volume.
    Arrangement* point = nullptr;
    vec3 centre{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    // Of equal distances the lower rank wins: garment, trims, the rest.
    int rank = 0;
    // Set for the avatar or the garment when the caller wants it to give way: such a hit loses to
    // one without the flag, however much nearer it is.
    bool offset = false;
    // A button head or a buttonhole: the button tools prefer them.
    bool button = false;
    // A print on a pattern: the grain-line tools prefer them.
    bool print = false;
    // A skeleton joint of the avatar, a sphere of a few pixels about its
    // node's place; shown joints win over everything else.
    Transformer3D* joint = nullptr;

    Element* GetElement() const
    {
        if (mesh != nullptr)
            return mesh;
        return point != nullptr ? static_cast<Element*>(point) : joint;
    }
};

// The avatar's joints, while they are shown and the kinds ask for them;
// each is as large as the pick box at its place.
void CollectJoints(unsigned kinds, const Avatar* avatar, const Camera& camera, float halfBox,
                   std::vector<Candidate>& out)
{
    // The kind bit is tested first and the null test stands before IsShowJoint, so without an
    // avatar nothing is asked of it.
    if ((kinds & kJointKinds) == 0 || avatar == nullptr || !avatar->IsShowJoint(true))
        return;
    std::vector<Transformer3D*> joints;
    avatar->GetAvatarContainer()->CollectJoints(joints);
    for (Transformer3D* joint : joints) {
        if (joint == nullptr || !joint->IsVisible())
            continue;
        Candidate candidate;
        candidate.joint = joint;
        candidate.centre = joint->GetWorldPosition();
        // The radius is worked out from pixels at the joint's own depth, so near and far joints
        // are equally easy to hit. The floor of 0.001 keeps the sphere from shrinking to nothing.
        candidate.radius = std::max(camera.PixelSizeAt(candidate.centre, halfBox), 1e-3f);
        candidate.rank = 2;
        out.push_back(candidate);
    }
}

// The nearest hit of the ray (unit direction) on the sphere, from outside;
// negative for none.
float IntersectSphere(const vec3& centre, float radius, const vec3& origin, const vec3& direction)
{
    // The direction must have unit length, or along is no distance. With the centre 10 ahead and
    // radius 2, a ray through the centre has along 10 and across 0 and gives 8.
    const vec3 toCentre = centre - origin;
    const float along = Vec3Dot(toCentre, direction);
    const float across = Vec3Dot(toCentre, toCentre) - along * along;
    const float squared = radius * radius;
    // The squared distance of the centre from the ray's line exceeds the squared radius, so the
    // line misses. Leaving here also keeps the square roots below from a negative argument.
    if (across > squared)
        return -1.0f;
    const float t = along - std::sqrt(squared - across);
    // A negative near root means that the origin is inside the sphere or past it. Inside, with the
    // centre 1 ahead and radius 2, the roots are -1 and 3 and the result is 0; with the centre 10
    // behind they are -12 and -8 and the result is -1.
    return t >= 0.0f ? t : (along + std::sqrt(squared - across) >= 0.0f ? 0.0f : -1.0f);
}

// The shown arrangement points, when the kinds ask for them.
void CollectArrangementPoints(unsigned kinds, std::vector<Candidate>& out)
{
    Library* library = Library::GetInstance();
    const AvatarManagerBase* avatar = library->GetAvatar();
    if ((kinds & PickKindArrangementPoints) == 0 || avatar == nullptr || !avatar->IsShowArrangementPoint())
        return;
    // The radius has a floor of 1, so a point with a radius set to zero can still be picked.
    const float radius = std::max(library->GetArrangementPointRadius(), 1.0f);
    for (Arrangement* point : library->GetArrangements()) {
        Candidate candidate;
        // A point whose place cannot be found on a volume is left out, because it would otherwise
        // be picked at the origin.
        if (point == nullptr || !AvatarWindowPickingBase::FindArrangementPosition(*point, candidate.centre))
            continue;
        candidate.point = point;
        candidate.radius = radius;
        candidate.rank = 2;
        out.push_back(candidate);
    }
}

// The pin of the pattern (its own or one of its outline lines') whose
// vertex on the draped mesh lies nearest the window point within the
// tolerance (device pixels) and is not hidden by the cloth; null for none.
Pin* FindPinNear(const Pattern& pattern, const vec2& mouse, float tolerance, const Camera& camera)
{
    // The positions go straight to the projection without a matrix, so a pattern's draped vertices
    // are taken to be in world space. Without them no pin has a place.
    const vec3* positions = pattern.GetPositions();
    if (positions == nullptr)
        return nullptr;
    std::vector<Pin*> pins;
    if (pattern.listPin != nullptr)
        pins.insert(pins.end(), pattern.listPin->begin(), pattern.listPin->end());
    for (const Line* line : pattern.GetLineList())
        if (line != nullptr)
            pins.insert(pins.end(), line->GetPins().begin(), line->GetPins().end());
    Pin* nearest = nullptr;
    float nearestDistance = tolerance;
    for (Pin* pin : pins) {
        // A pin may refer to a vertex that the present mesh does not have; the index is checked
        // before it reads the positions.
        if (pin == nullptr || pin->GetLocalPointIndex() >= pattern.GetVertexCount())
            continue;
        const vec3& at = positions[pin->GetLocalPointIndex()];
        const float distance = Vec2Length(camera.ProjectToWindow(at) - mouse);
        // The tolerance itself still counts for the first pin, while of two equally near pins the
        // earlier one stays. IsHiddenByCloth stands last, so it is asked only about a pin that
        // would otherwise win.
        if (distance > nearestDistance || (nearest != nullptr && distance == nearestDistance) ||
            AvatarWindowPickingBase::IsHiddenByCloth(at, camera))
            continue;
        nearest = pin;
        nearestDistance = distance;
    }
    return nearest;
}

// What CollectCandidates needs to know of a pick. PickElement fills it by position, so the order
// of the members matters.
struct PickFilter {
    unsigned kinds = 0;
    bool avatarBehind = false;
    bool clothBehind = false;
    bool skipSelected = false;
    // Button heads take part with the button feature on, in the move and
    // the button tools only.
    bool buttonHeads = false;
};

// The switch of the button feature.
constexpr int kButtonFeature = 40;

// The pick kind of a mesh and its tie rank.
unsigned KindOf(const MatMesh& mesh, bool underAvatar, int& rank)
{
    switch (mesh.GetMeshType()) {
    case MAT_MESH_PATTERN: {
        const Pattern* pattern = mesh.GetPattern();
        // A trim piece gets rank 1 and the trim bits, a garment piece rank 0 and the pattern bit.
        // A pattern mesh without a pattern counts as garment.
        const bool trim = pattern != nullptr && pattern->IsTrimKind();
        rank = trim ? 1 : 0;
        return trim ? kTrimPieceKinds : PickKindPatterns;
    }
    case MAT_MESH_PRINT_OVERLAY: rank = 0; return PickKindPatterns;
    case MAT_MESH_TRIM: rank = 1; return PickKindTrimObjects | PickKindZippers;
    default: rank = 2; return underAvatar ? PickKindAvatar : PickKindSceneProps;
    }
}

// Walks the tree depth first and appends a node's own meshes before those of its children. This
// order has meaning: between hits equal in every other respect the earlier candidate stays the
// best one in PickElement.
void CollectCandidates(const Transformer3D* node, const Transformer3D* avatarContainer, bool underAvatar,
                       const PickFilter& filter, std::vector<Candidate>& out)
{
    // A hidden node ends the walk for its whole subtree. The null test also takes in the children
    // that are no Transformer3D, since the cast below turns them into null.
    if (node == nullptr || !node->IsVisible())
        return;
    // Once true, the flag is handed down to everything below the avatar's container. It is a copy
    // in each call, so siblings of the container are not affected.
    underAvatar = underAvatar || node == avatarContainer;
    for (SceneObject* object : node->GetSceneObjects()) {
        auto* shape = dynamic_cast<MatShape*>(object);
        if (shape == nullptr || !shape->IsVisible())
            continue;
        for (MatMesh* mesh : shape->GetMatMeshes()) {
            if (mesh == nullptr || !mesh->IsVisible() || (filter.skipSelected && mesh->IsSelected()))
                continue;
            Candidate candidate;
            candidate.mesh = mesh;
            // KindOf fills the rank as well, so it has to run before the candidate is stored.
            const unsigned kind = KindOf(*mesh, underAvatar, candidate.rank);
            if ((kind & filter.kinds) == 0)
                continue;
            // A button head is a pattern mesh like a garment piece and would pass the kind test,
            // hence the separate switch.
            if (!filter.buttonHeads && mesh->GetMeshType() == MAT_MESH_PATTERN && mesh->GetPattern() != nullptr &&
                mesh->GetPattern()->IsButtonHead())
                continue;
            // The kinds are compared for equality and not by bit: a trim piece, which carries the
            // three trim bits, is not held back together with the garment.
            candidate.offset =
                (kind == PickKindAvatar && filter.avatarBehind) || (kind == PickKindPatterns && filter.clothBehind);
            const auto* overlay = dynamic_cast<const PrintOverlayMatMesh*>(mesh);
            candidate.button = (mesh->GetMeshType() == MAT_MESH_PATTERN && mesh->GetPattern() != nullptr &&
                                mesh->GetPattern()->IsButtonHead()) ||
                               (overlay != nullptr && overlay->IsButtonHole());
            // A thick region is an overlay too but does not count as a print. A buttonhole overlay
            // may set both flags; which one matters depends on the tool.
            candidate.print = overlay != nullptr && !overlay->IsThickRegion();
            out.push_back(candidate);
        }
    }
    for (const Transformer* child : node->GetChildren())
        CollectCandidates(dynamic_cast<const Transformer3D*>(child), avatarContainer, underAvatar, filter, out);
}

// A piping's or a binding's 3D piece stands for the trim that the pattern
// editor keeps for it (null when there is none); a binding piece stays
// itself while the simulation runs or without a cloth, when the piece is
// what moves.
Element* PieceOwner(Element* hit)
{
    // The cast of null gives null, so a null hit passes through and comes back as null.
    auto* mesh = dynamic_cast<MatMesh*>(hit);
    const Pattern* piece = mesh != nullptr && mesh->GetMeshType() == MAT_MESH_PATTERN ? mesh->GetPattern() : nullptr;
    if (piece == nullptr || (!piece->IsPipingPattern() && !piece->IsBindingPattern()))
        return hit;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (piece->IsPipingPattern())
        return editor != nullptr ? editor->FindPipingByPattern(piece) : nullptr;
    // A piping piece has been dealt with above, so the state of the simulation matters for
    // bindings alone.
    const auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (cloth == nullptr || cloth->IsSimulating())
        return hit;
    if (editor == nullptr)
        return nullptr;
    for (Binding* binding : editor->GetBindings())
        if (binding != nullptr && binding->HasBindingPattern(piece))
            return binding;
    return nullptr;
}

} // namespace

// The root may be null: CollectCandidates then finds nothing below it, and PickElement collects
// the avatar's container by itself.
AvatarWindowPickingBase::AvatarWindowPickingBase(Transformer3D* root) : sceneRoot(root) {}

void AvatarWindowPickingBase::SetFocusPoint(const vec3& point, const vec3& normal)
{
    focusPoint = point;
    focusNormal = normal;
}

// Changes the id alone. The focus point and normal still belong to the former element until
// UpdateHover or SetFocusPoint runs.
void AvatarWindowPickingBase::SetFocusElementId(unsigned int id)
{
    focusElementId = id;
}

// Gives the present place of the pin's vertex on the draped mesh. It returns false and leaves out
// unchanged when the pattern is not found, has no positions or has too few vertices for the pin's
// index.
bool AvatarWindowPickingBase::PinVertexPosition(const Pin& pin, vec3& out)
{
    const auto* pattern = dynamic_cast<const Pattern*>(UIDElement::GetInstance()->Find(pin.GetPatternID()));
    if (pattern == nullptr || pattern->GetPositions() == nullptr ||
        pin.GetLocalPointIndex() >= pattern->GetVertexCount())
        return false;
    out = pattern->GetPositions()[pin.GetLocalPointIndex()];
    return true;
}

// The element is looked up by its id at each call and no pointer is kept, so callers must test for
// null every time. The id 0 stands for no focus.
Element* AvatarWindowPickingBase::GetFocusElement() const
{
    return focusElementId != 0 ? UIDElement::GetInstance()->Find(focusElementId) : nullptr;
}

void AvatarWindowPickingBase::ClearPickHover()
{
    // The normal is not touched here; UpdateHover sets it back by itself before it looks at the
    // focus.
    focusElementId = 0;
    focusPoint = vec3(0.0f, 0.0f, 0.0f);
    pickedName = -1;
}

void AvatarWindowPickingBase::UpdateHover()
{
    // Point and normal are reset before the early returns below, so a tool or focus that supplies
    // none sees the origin and the z axis and not the values of the last hover.
    focusPoint = vec3(0.0f, 0.0f, 0.0f);
    focusNormal = vec3(0.0f, 0.0f, 1.0f);
    // The grain-line and texture tools place their focus themselves.
    const int mode = Library::GetInstance()->GetCurrent3DTool();
    if (mode == Tool3DEditGrainline || mode == Tool3DEditTexture || mode == Tool3DTransformGrainline)
        return;
    Element* element = GetFocusElement();
    if (element == nullptr)
        return;
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    vec3 point;
    vec3 normal;
    // A pattern for which the cloth has no picked point fails this test and goes on to the later
    // branches. The order of the tests therefore matters.
    if (dynamic_cast<Pattern*>(element) != nullptr && cloth != nullptr && cloth->GetPickedPoint(point, normal)) {
        SetFocusPoint(point, normal);
    } else if (auto* pin = dynamic_cast<Pin*>(element); pin != nullptr && cloth != nullptr) {
        // When the pin's vertex cannot be found, the focus point stays at the origin set above.
        if (PinVertexPosition(*pin, point))
            SetFocusPoint(point, focusNormal);
    } else if (auto* mesh = dynamic_cast<MatMesh*>(element)) {
        SetFocusPoint(mesh->GetAnchorWorldPosition(), mesh->GetPickedNormal());
    } else {
        // The centre of what moves with the element; the origin when
        // nothing does.
        std::vector<Element*> moving;
        element->CollectSelected(moving);
        vec3 sum(0.0f, 0.0f, 0.0f);
        for (const Element* each : moving)
            sum = sum + each->GetCenter();
        // The mean of the centres: two elements at x 2 and x 6 sum to 8 and give 4. The empty case
        // is split off because its count would be a division by zero.
        SetFocusPoint(moving.empty() ? sum : sum * (1.0f / static_cast<float>(moving.size())), focusNormal);
    }
}

float AvatarWindowPickingBase::IntersectMesh(const MatMesh& mesh, const vec3& origin, const vec3& direction)
{
    MeshRayHit hit;
    return IntersectMesh(mesh, origin, direction, hit);
}

// Returns the distance along the ray to the nearest triangle, in units of the direction's length,
// or -1 for none. The hit record is written only when a triangle is hit, so read it after testing
// the result.
float AvatarWindowPickingBase::IntersectMesh(const MatMesh& mesh, const vec3& origin, const vec3& direction,
                                             MeshRayHit& hit)
{
    const vec3* positions = mesh.GetPositions();
    const uint32_t positionCount = mesh.GetPositionCount();
    const uint32_t* indices = mesh.GetPositionIndices();
    const uint32_t indexCount = mesh.GetIndexCount();
    // Only triangle lists can be hit.
    if (positions == nullptr || indices == nullptr || mesh.GetPrimitiveType() != 4)
        return -1.0f;
    // The corners are brought into the space of the ray, so the distances of different meshes can
    // be compared with one another.
    const mat4 matrix = mesh.GetMatrix();
    float nearest = -1.0f;
    // Written as i + 2 < indexCount, the test holds for a count of 0, where an unsigned indexCount
    // - 2 would wrap. Left-over indices are ignored: with 8 of them the loop visits 0 and 3.
    for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= positionCount || indices[i + 1] >= positionCount || indices[i + 2] >= positionCount)
            continue;
        float u = 0.0f;
        float v = 0.0f;
        float t = 0.0f;
        const vec3 a = Mat4TransformPoint(matrix, positions[indices[i]]);
        const vec3 b = Mat4TransformPoint(matrix, positions[indices[i + 1]]);
        const vec3 c = Mat4TransformPoint(matrix, positions[indices[i + 2]]);
        if (!RayTriangleIntersectPoints(a, b, c, origin, direction, u, v, t))
            continue;
        if (nearest < 0.0f || t < nearest) {
            nearest = t;
            // The triangle number is the index position divided by 3, so i 6 is triangle 2. The
            // corners are stored already transformed.
            hit = MeshRayHit{static_cast<int>(i / 3), {a, b, c}, u, v};
        }
    }
    return nearest;
}

Element* AvatarWindowPickingBase::PickElement(int x, int y, unsigned int kinds, bool avatarBehind, bool clothBehind,
                                              bool skipSelected, int boxWidth, int boxHeight, Camera* camera)
{
    // Cleared before the first return, so that a pick that finds nothing leaves no point of an
    // earlier one. A cut line returned below has no pick point either.
    hasPickPoint = false;
    pickPoint = vec3(0.0f, 0.0f, 0.0f);
    if (camera == nullptr)
        return nullptr;
    // Cut lines are drawn over the cloth they lie on.
    if ((kinds & PickKindPatternCutLines) != 0)
        if (CutLineShape* shape = PickCutLineShape(x, y, camera))
            return shape;
    Library* library = Library::GetInstance();
    const int tool = library->GetCurrent3DTool();
    // The values fill PickFilter in the order of its members; a member added or moved there has to
    // be matched here.
    const PickFilter filter{kinds, avatarBehind, clothBehind, skipSelected,
                            library->IsPlugInEnabled(kButtonFeature) && (tool == 0 || (tool >= 29 && tool <= 32))};
    const Avatar* avatar = Avatar::GetInstalled();
    // A null container matches no node, because CollectCandidates leaves at a null node before it
    // compares the two. Without an avatar, then, no mesh is taken for one.
    const Transformer3D* avatarContainer = avatar != nullptr ? avatar->GetAvatarContainer() : nullptr;
    std::vector<Candidate> candidates;
    CollectCandidates(sceneRoot, avatarContainer, false, filter, candidates);
    CollectArrangementPoints(kinds, candidates);
    // The larger side of the box is halved and turned into device pixels, so a joint's sphere
    // spans the box in its longer direction.
    CollectJoints(kinds, avatar, *camera, static_cast<float>(std::max(boxWidth, boxHeight)) * devicePixelRatio / 2.0f,
                  candidates);
    // The avatar may hang outside the tools' scene root.
    if (avatarContainer != nullptr && (sceneRoot == nullptr || !sceneRoot->ContainsInSubtree(avatarContainer)))
        CollectCandidates(avatarContainer, avatarContainer, true, filter, candidates);
    if (candidates.empty())
        return nullptr;

    // The box is given in logical pixels.
    const int halfWidth = static_cast<int>(std::lround(static_cast<float>(boxWidth) * devicePixelRatio / 2.0f));
    const int halfHeight = static_cast<int>(std::lround(static_cast<float>(boxHeight) * devicePixelRatio / 2.0f));
    // The centre comes first, then the corners and the middles of the sides. The order decides the
    // pick, since the first sample that hits something ends the search.
    const int samples[9][2] = {{0, 0},
                               {-halfWidth, -halfHeight},
                               {halfWidth, -halfHeight},
                               {-halfWidth, halfHeight},
                               {halfWidth, halfHeight},
                               {0, -halfHeight},
                               {0, halfHeight},
                               {-halfWidth, 0},
                               {halfWidth, 0}};
    const int windowHeight = camera->GetViewportHeight();
    // The button tools: in mode 31 a button under the mouse wins over
    // anything nearer; in the others of 29 to 32 a button wins a tie.
    const int mode = Library::GetInstance()->GetCurrent3DTool();
    const bool buttonsFirst = mode == Tool3DButtonLock;
    const bool buttonsWinTies = mode >= Tool3DCreateButton && mode <= Tool3DEditButton;
    // The grain-line tools: a print under the mouse wins over anything
    // nearer.
    const bool printsFirst = mode == Tool3DEditGrainline || mode == Tool3DTransformGrainline;
    for (const auto& sample : samples) {
        vec3 origin;
        vec3 direction;
        // The mouse counts y from the top and the ray from the bottom: in a window 800 high, y 100
        // becomes 700. The sample's offset is added before the flip.
        camera->PickRay(x + sample[0], windowHeight - (y + sample[1]), origin, direction);
        const Candidate* best = nullptr;
        float bestDistance = 0.0f;
        for (const Candidate& candidate : candidates) {
            const float t = candidate.mesh != nullptr
                                ? IntersectMesh(*candidate.mesh, origin, direction)
                                : IntersectSphere(candidate.centre, candidate.radius, origin, direction);
            if (t < 0.0f)
                continue;
            // Hits on one surface through different triangles differ by
            // rounding only: they tie, and the rank, then the drawing order,
            // decides.
            const float tie = 1e-5f * bestDistance;
            // At a best distance of 1000 the tolerance is 0.01, so a hit at 1000.005 ties and a
            // lower rank wins, while one at 999.9 wins by distance.
            const bool tied = std::fabs(t - bestDistance) <= tie;
            // The first rule on which the two candidates differ decides: joint, button or print of
            // the current tool, giving way, button in a tie, and then distance with rank. Moving a
            // rule changes what wins; placed after the distance, a joint inside the body could not
            // be picked.
            bool better = false;
            if (best == nullptr)
                better = true;
            else if ((best->joint != nullptr) != (candidate.joint != nullptr))
                better = candidate.joint != nullptr;
            else if (buttonsFirst && best->button != candidate.button)
                better = candidate.button;
            else if (printsFirst && best->print != candidate.print)
                better = candidate.print;
            else if (best->offset != candidate.offset)
                better = best->offset;
            else if (tied && buttonsWinTies && best->button != candidate.button)
                better = candidate.button;
            else
                better = t < bestDistance - tie || (tied && candidate.rank < best->rank);
            if (better) {
                // The pointer leads into the candidate list, which must not grow while the samples
                // are tested.
                best = &candidate;
                bestDistance = t;
            }
        }
        // An object under the mouse itself ends the search here, even if a nearer one touches the
        // edge of the box.
        if (best != nullptr) {
            pickPoint = origin + direction * bestDistance;
            hasPickPoint = true;
            // A pin on the pattern hit replaces it (the pin editing mode
            // 46 works on the pattern itself).
            const Pattern* pattern = best->mesh != nullptr && best->mesh->GetMeshType() == MAT_MESH_PATTERN
                                         ? best->mesh->GetPattern()
                                         : nullptr;
            // The pin is searched about the mouse and not about the sample that hit, within half
            // of the box width. The pick point stays where the ray met the cloth and is not moved
            // to the pin.
            if ((kinds & kPinKinds) != 0 && mode != Tool3DFoldPattern && pattern != nullptr)
                if (Pin* pin = FindPinNear(*pattern, vec2(static_cast<float>(x), static_cast<float>(y)),
                                           static_cast<float>(halfWidth), *camera))
                    return pin;
            // PieceOwner may turn the hit into null. The pick point remains set in that case, so
            // hasPickPoint alone does not tell that an element was returned.
            return PieceOwner(best->GetElement());
        }
    }
    return nullptr;
}

// The first volume with the point's name decides. The result is false, with out unchanged, for an
// empty name or when no volume bears it.
bool AvatarWindowPickingBase::FindArrangementPosition(const Arrangement& point, vec3& out)
{
    const QString name = point.GetPanName();
    if (name.isEmpty())
        return false;
    for (const Pan* pan : Library::GetInstance()->GetPans()) {
        if (pan == nullptr || pan->GetName() != name)
            continue;
        const mat4 frame = pan->GetSurfaceFrame(pan->NormalizedToSurface(point.GetArcLength(), point.GetHeight()));
        // Elements 12 to 14 of the frame hold its translation, which is the place on the surface.
        out = vec3(frame[12], frame[13], frame[14]);
        return true;
    }
    return false;
}

// Gives a ray of unit length from the camera's position through the mouse; its distances are
// therefore measured from the eye. A null camera returns false and leaves both outputs as they
// were.
bool AvatarWindowPickingBase::MouseRay(const Camera* camera, int x, int y, vec3& origin, vec3& direction)
{
    if (camera == nullptr)
        return false;
    origin = camera->GetPosition();
    const vec2 normalized =
        camera->WindowToNormalized(vec2(static_cast<float>(x), static_cast<float>(camera->GetViewportHeight() - y)));
    const vec3 toward = camera->UnprojectOrtho(normalized) - origin;
    const float length = Vec3Length(toward);
    // The eye and the unprojected point may nearly coincide; the x axis then stands in, so that
    // the division by the length cannot blow up.
    direction = length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : toward * (1.0f / length);
    return true;
}

// Picks with a box of 12 by 12 pixels first and then asks the pattern for the exact triangle. The
// outputs are written only on success, and the pick point is changed as by any PickElement call.
Pattern* AvatarWindowPickingBase::PickPatternPoint(int x, int y, unsigned int kinds, bool skipSelected, int& triangle,
                                                   vec3& barycentric, Camera* camera)
{
    Element* hit = PickElement(x, y, kinds, false, false, skipSelected, 12, 12, camera);
    Pattern* pattern = dynamic_cast<Pattern*>(hit);
    if (auto* mesh = dynamic_cast<MatMesh*>(hit); mesh != nullptr && mesh->GetMeshType() == MAT_MESH_PATTERN)
        pattern = mesh->GetPattern();
    vec3 origin;
    vec3 direction;
    if (pattern == nullptr || !MouseRay(camera, x, y, origin, direction))
        return nullptr;
    float t = 0.0f;
    vec3 weights;
    // This ray goes through the mouse itself, while the pick may have hit at the rim of its box.
    // Just beside a pattern's edge the pick succeeds and this test fails, so the result is null.
    const int found = pattern->IntersectRay(origin, direction, weights, t);
    if (found < 0)
        return nullptr;
    triangle = found;
    barycentric = weights;
    return pattern;
}

// Casts the ray against everything that moves with the focus, so the nearest surface of the whole
// group counts and not that of the focus alone. Point and normal are written only on a hit.
bool AvatarWindowPickingBase::RayHitFocusGroup(const vec3& origin, const vec3& direction, vec3& point,
                                               vec3& normal) const
{
    Element* focus = GetFocusElement();
    if (focus == nullptr)
        return false;
    std::vector<Element*> group;
    focus->CollectSelected(group);
    // A focus that reports nothing selected is tested by itself.
    if (group.empty())
        group.push_back(focus);
    bool found = false;
    float nearest = 0.0f;
    vec3 corners[3];
    // Keeps the nearest hit over all elements of the group together with its corners, from which
    // the normal is made at the end. Of equal distances the first stays.
    const auto take = [&](float t, const vec3& a, const vec3& b, const vec3& c) {
        if (t < 0.0f || (found && t >= nearest))
            return;
        found = true;
        nearest = t;
        corners[0] = a;
        corners[1] = b;
        corners[2] = c;
    };
    for (Element* element : group) {
        if (const auto* pattern = dynamic_cast<const Pattern*>(element)) {
            vec3 weights;
            float t = 0.0f;
            const int triangle = pattern->IntersectRay(origin, direction, weights, t);
            const uint32_t* indices = pattern->GetTriangleIndices();
            if (triangle < 0 || indices == nullptr || pattern->GetPositions() == nullptr)
                continue;
            // Three indices make a triangle, so triangle 4 starts at index 12. A pattern's corners
            // are used as they are, whereas those of a mesh go through its matrix below.
            const uint32_t* c = indices + 3 * static_cast<uint32_t>(triangle);
            const vec3* p = pattern->GetPositions();
            take(t, p[c[0]], p[c[1]], p[c[2]]);
        } else if (const auto* mesh = dynamic_cast<const MatMesh*>(element)) {
            const vec3* positions = mesh->GetPositions();
            const uint32_t* indices = mesh->GetPositionIndices();
            if (positions == nullptr || indices == nullptr || mesh->GetPrimitiveType() != 4)
                continue;
            const mat4 matrix = mesh->GetMatrix();
            for (uint32_t i = 0; i + 2 < mesh->GetIndexCount(); i += 3) {
                if (indices[i] >= mesh->GetPositionCount() || indices[i + 1] >= mesh->GetPositionCount() ||
                    indices[i + 2] >= mesh->GetPositionCount())
                    continue;
                const vec3 a = Mat4TransformPoint(matrix, positions[indices[i]]);
                const vec3 b = Mat4TransformPoint(matrix, positions[indices[i + 1]]);
                const vec3 c = Mat4TransformPoint(matrix, positions[indices[i + 2]]);
                float u = 0.0f;
                float v = 0.0f;
                float t = 0.0f;
                if (RayTriangleIntersectPoints(a, b, c, origin, direction, u, v, t))
                    take(t, a, b, c);
            }
        }
    }
    if (!found)
        return false;
    point = origin + direction * nearest;
    normal = Vec3Normalized(TriangleNormal(corners[0], corners[1], corners[2]));
    // A normal along the ray points away from the viewer. Turning it makes the result independent
    // of the winding, so the back of the cloth gives a normal toward the eye as well.
    if (Vec3Dot(normal, direction) > 0.0f)
        normal = normal * -1.0f;
    return true;
}

vec3 AvatarWindowPickingBase::TriangleNormal(const vec3& a, const vec3& b, const vec3& c)
{
    // The result is not normalised; its length is twice the triangle's area. For (0,0,0), (1,0,0),
    // (0,1,0) it is (0,0,1), and swapping the last two corners reverses it.
    return Vec3Cross(b - a, c - a);
}

// Returns 2 when the mouse is on the point's own pattern and the point meets the edge there, 1
// when a target is possible without such a meeting, and 0 when there is nothing to work with. It
// picks through PickPatternPoint and so changes the pick point.
int AvatarWindowPickingBase::ClassifyLineTackTarget(int x, int y, Camera* camera, const Element* target,
                                                    const LineTackPoint& point, const std::vector<vec3>& edgePositions)
{
    if (Library::GetInstance()->GetClothController() == nullptr || camera == nullptr)
        return 0;
    if (target == nullptr || point.onAvatar || point.pattern == nullptr)
        return 1;
    int triangle = -1;
    vec3 barycentric;
    const Pattern* picked = PickPatternPoint(x, y, PickKindPatterns, false, triangle, barycentric, camera);
    if (picked == nullptr || edgePositions.empty())
        return 0;
    vec3 origin;
    vec3 direction;
    MouseRay(camera, x, y, origin, direction);
    // Depth along the mouse ray from the eye: a point and the edge it
    // ends on coincide when they lie at the same depth there.
    const float depthPoint = Vec3Dot(point.position - origin, direction);
    const float depthEdge = Vec3Dot(edgePositions.front() - origin, direction);
    // The direction has unit length, so the depths are distances: 100.2 and 100.6 differ by 0.4
    // and give 2, while 100.2 and 100.8 give 1. Only the first edge position is compared.
    return picked == point.pattern && std::fabs(depthPoint - depthEdge) < 0.5f ? 2 : 1;
}

void AvatarWindowPickingBase::UpdatePinHover(int x, int y, Camera* camera)
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    vec3 origin;
    vec3 direction;
    if (cloth == nullptr || !MouseRay(camera, x, y, origin, direction)) {
        pinHover = false;
        return;
    }
    int index = -1;
    int triangle = -1;
    vec3 weights;
    float nearest = 0.0f;
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        Pattern* pattern = cloth->GetPatternAt(i);
        if (pattern == nullptr)
            continue;
        // Cleared before the visibility test, so a pattern hidden since the last move loses its
        // mark too. At most one pattern is marked again at the end.
        pattern->bShowHoverVertex = false;
        if (!pattern->IsVisible() || pattern->GetPositions() == nullptr)
            continue;
        vec3 w;
        float t = 0.0f;
        const int hit = pattern->IntersectRay(origin, direction, w, t);
        // The index of -1 stands for no hit yet, so the first hit is taken whatever its distance.
        if (hit >= 0 && (index < 0 || t < nearest)) {
            index = i;
            triangle = hit;
            weights = w;
            nearest = t;
        }
    }
    Pattern* pattern = index >= 0 ? cloth->GetPatternAt(index) : nullptr;
    const uint32_t* corners = pattern != nullptr ? pattern->GetTriangleIndices() : nullptr;
    if (pattern == nullptr || pattern->IsButtonHead() || corners == nullptr) {
        pinHover = false;
        return;
    }
    // The corner with the largest weight is the one nearest in the triangle's own measure: weights
    // 0.2, 0.5 and 0.3 give corner 1. Equal weights go to the lower corner.
    const int corner = weights.x >= weights.y && weights.x >= weights.z ? 0 : (weights.y >= weights.z ? 1 : 2);
    const uint32_t vertex = corners[3 * static_cast<uint32_t>(triangle) + static_cast<uint32_t>(corner)];
    pattern->iHoverVertex = static_cast<int>(vertex);
    const vec3* positions = pattern->GetPositions();
    const vec2 at = camera->ProjectToWindow(positions[vertex]);
    const vec2 mouse(static_cast<float>(x), static_cast<float>(y));
    // The reach is given in logical pixels and scaled, so at a ratio of 2 the vertex must lie
    // within 16.8 device pixels of the mouse.
    if (Vec2Length(at - mouse) >= 8.4f * devicePixelRatio) {
        pinHover = false;
        return;
    }
    float sum = 0.0f;
    int edges = 0;
    // Averages the length on screen of the edges that meet at the vertex. An edge shared by two
    // triangles is counted twice and one on the border once, so the result is a weighted mean.
    for (uint32_t t = 0; t < pattern->GetTriangleCount3D(); ++t) {
        const uint32_t* c = corners + 3 * t;
        if (c[0] != vertex && c[1] != vertex && c[2] != vertex)
            continue;
        for (int k = 0; k < 3; ++k) {
            if (c[k] == vertex)
                continue;
            sum += Vec2Length(camera->ProjectToWindow(positions[c[k]]) - at);
            ++edges;
        }
    }
    // Vertices closer than this on screen cannot be told apart.
    if (edges == 0 || sum / static_cast<float>(edges) < 24.0f * devicePixelRatio)
        return;
    // A vertex is named by the pattern's index and its own index in that pattern. One that is
    // pinned already is not offered again.
    const bool free = !cloth->IsVertexPinned({index, static_cast<int>(vertex)});
    pinHover = free;
    pattern->bShowHoverVertex = free;
}

// Freezes the state that a drag is measured from. The focus point and the id must be up to date,
// so UpdateHover has to come before it.
void AvatarWindowPickingBase::CaptureDragStart(int /*x*/, int /*y*/)
{
    dragStartPoint = focusPoint;
    Element* focus = GetFocusElement();
    if (focus != nullptr) {
        draggedAvatarRoots.clear();
        draggedObjects.clear();
        dragStartMatrices.clear();
        const Avatar* avatar = Avatar::GetInstalled();
        std::vector<Transformer3D*> roots;
        std::vector<Element*> moving;
        focus->CollectSelected(moving);
        for (Element* element : moving) {
            auto* node = dynamic_cast<Transformer3D*>(element);
            if (auto* mesh = dynamic_cast<MatMesh*>(element))
                node = mesh->GetTransformer3D();
            // Elements without a node, such as those that are neither a transformer nor a mesh,
            // have no matrix to save.
            if (node == nullptr)
                continue;
            // An avatar moves as a whole.
            if (AvatarRoot* root = avatar != nullptr ? avatar->FindAvatarRootOfTransformer(node) : nullptr) {
                // Several parts of one avatar lead to the same root. It is noted once, or its
                // subtree would be saved twice.
                if (std::find(roots.begin(), roots.end(), root) == roots.end())
                    roots.push_back(root);
                continue;
            }
            // Meshes can share a transformer: three selected meshes under one node give a single
            // entry, so that a drag does not move the node three times.
            if (std::find(draggedObjects.begin(), draggedObjects.end(), node) != draggedObjects.end())
                continue;
            draggedObjects.push_back(node);
            // Objects and matrices run in parallel: entry i of one belongs to entry i of the
            // other, here and for the avatars below. Add to or remove from both together.
            dragStartMatrices.push_back(node->GetLocalMatrix());
        }
        for (Transformer3D* root : roots) {
            draggedAvatarRoots.push_back(root);
            std::vector<Transformer3D*> subtree;
            root->CollectTransformers(subtree);
            for (Transformer3D* node : subtree) {
                draggedObjects.push_back(node);
                dragStartMatrices.push_back(node->GetLocalMatrix());
            }
        }
    }
    // The origin remains when there is no cloth or when the focus is neither a pattern nor a pin.
    dragStartClothPoint = vec3(0.0f, 0.0f, 0.0f);
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (cloth == nullptr)
        return;
    dragClothVertex = cloth->GetCurrentIndexPair(true);
    // The focus may be null here; the casts then give null and neither branch runs.
    const Pattern* pattern = dynamic_cast<const Pattern*>(focus);
    if (pattern != nullptr && dragClothVertex.first >= 0) {
        const Pattern* owner = cloth->GetPatternAt(dragClothVertex.first);
        if (owner != nullptr && owner->GetPositions() != nullptr)
            dragStartClothPoint = owner->GetPositions()[dragClothVertex.second];
    } else if (const auto* pin = dynamic_cast<const Pin*>(focus)) {
        PinVertexPosition(*pin, dragStartClothPoint);
    }
}

// Checks the saved pair against the present mesh, which may have changed since the capture. The
// second number is read as a triangle or as a vertex, as the caller says; with 100 vertices 99 is
// kept and 100 is not. A failed check erases the pair for later calls too, and the reference
// returned follows later changes of the member.
const std::pair<int, int>& AvatarWindowPickingBase::ValidateDragClothVertex(bool countTriangles)
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    const Pattern* pattern =
        cloth != nullptr && dragClothVertex.first >= 0 ? cloth->GetPatternAt(dragClothVertex.first) : nullptr;
    // A second number of -1 becomes a huge unsigned value here; the test for >= 0 below settles
    // that case before the index is compared.
    const auto index = static_cast<uint32_t>(dragClothVertex.second);
    const bool valid = pattern != nullptr && dragClothVertex.second >= 0 &&
                       (countTriangles ? index < pattern->GetTriangleCount3D() : index < pattern->GetVertexCount());
    if (!valid)
        dragClothVertex = {-1, -1};
    return dragClothVertex;
}

} // namespace Quilvane
