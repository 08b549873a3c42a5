#pragma once

#include <utility>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Arrangement;
class ButtonHead;
class ButtonHole;
class CutLineShape;
class Camera;
class Element;
class Line;
class MatMesh;
class Pattern;
class Pin;
class SeamLinePairGroup;
class TackLine;
class Transformer3D;

// What a pick looks at: bits of its kind mask.
enum AvatarPickKind : unsigned {
    // The garment's pieces and the prints on them.
    PickKindPatterns = 0x1,
    // The avatar's meshes.
    PickKindAvatar = 0x2,
    // The avatar's arrangement points, while they are shown.
    PickKindArrangementPoints = 0x10,
    // Other 3D objects of the scene.
    PickKindSceneProps = 0x400,
    PickKindPipings = 0x800,
    PickKindTrimObjects = 0x80000,
    PickKindZippers = 0x100000,
    // The cut lines drawn on the garment, while they are shown.
    PickKindPatternCutLines = 0x200000,
    PickKindBindings = 0x4000000,
};
// A point a line tack ends on, as the line-tack tools hold it: on the avatar,
// or on a pattern (null: on nothing) at a world position.
struct LineTackPoint {
    bool onAvatar = false;
    const Pattern* pattern = nullptr;
    vec3 position{0.0f, 0.0f, 0.0f};
};

// The kinds the 3D view's trim pick looks at.
constexpr unsigned kTrimPickKinds = 68685823u;

// The mixin with which a 3D tool finds what lies under the mouse and keeps
// its focus: the element the user last hovered or picked (by ID, so that it
// survives the element's deletion and a change of tool) with a point and a
// normal on it. Picking runs on the CPU: rays through the pick box are
// tested against the visible render meshes below the scene root and the
// avatar's container.
class AvatarWindowPickingBase {
public:
    explicit AvatarWindowPickingBase(Transformer3D* sceneRoot);
    virtual ~AvatarWindowPickingBase() = default;
    AvatarWindowPickingBase(const AvatarWindowPickingBase&) = delete;
    AvatarWindowPickingBase& operator=(const AvatarWindowPickingBase&) = delete;

    virtual void SetFocusPoint(const vec3& point, const vec3& normal);
    virtual void SetFocusElementId(unsigned int id);
    unsigned int GetFocusElementId() const { return focusElementId; }
    // The element registered under the focus ID; null when it is gone.
    Element* GetFocusElement() const;
    const vec3& GetFocusPoint() const { return focusPoint; }
    const vec3& GetFocusNormal() const { return focusNormal; }
    // Forgets the focus: no element, the point at the origin (the normal
    // stays), no hovered handle.
    void ClearPickHover();
    // The cloth or the scene moved under the cursor: the focus point and
    // normal follow the focus element: for a pattern the cloth's picked
    // point, for a render mesh its picked point, else the mean centre of
    // the elements that move with it (the origin when none does) with the
    // normal (0, 0, 1). Without an element, and in the modes 8, 9
    // and 50 (whose tools place the focus themselves), the origin with that
    // normal.
    virtual void UpdateHover();

    // The element under the window position (device pixels, y down) through
    // the camera, among the kinds of the mask; null when nothing is hit or
    // without a camera. The centre of the pick box (width × height pixels)
    // is tried first, then its corners and edge midpoints. The nearest hit
    // wins; kinds with a depth offset (the avatar with avatarBehind, the
    // garment's pieces with clothBehind) lose to any hit without one, and of
    // equal distances (within 1e-5 of the distance) the garment wins over
    // trims, the avatar and arrangement points, then the item drawn first.
    // Button heads are hit only with the button feature (switch 40) on, in
    // the move tool (mode 0) and the button tools (modes 29 to 32).
    // In the button tools a button wins a tie (modes 29 to 32) or any depth
    // (mode 31); in the grain-line tools (modes 8 and 50) a print wins any
    // depth. With skipSelected selected meshes are not hit. A piping's 3D
    // piece gives its piping, a binding's its binding (the piece itself
    // while the simulation runs or without a cloth); null when the pattern
    // editor keeps none for it. A shown cut line on the garment near the
    // position (PickCutLineShape) wins over every surface. A hit sets the
    // pick point.
    Element* PickElement(int x, int y, unsigned int kinds, bool avatarBehind, bool clothBehind, bool skipSelected,
                         int boxWidth, int boxHeight, Camera* camera);
    // The world point of the last hit; (0, 0, 0) before one or after a miss.
    const vec3& GetPickPoint() const { return pickPoint; }
    bool HasPickPoint() const { return hasPickPoint; }

    Transformer3D* GetSceneRoot() const { return sceneRoot; }

    // Where an arrangement point lies: on the surface of the document's
    // volume of its pan name; false, out untouched, without that volume.
    static bool FindArrangementPosition(const Arrangement& point, vec3& out);
    // The ray from the camera through the window position (device pixels,
    // y down); a direction too short to normalise is (1, 0, 0). False
    // without a camera.
    static bool MouseRay(const Camera* camera, int x, int y, vec3& origin, vec3& direction);
    // The garment pattern under the position among the kinds (no depth
    // offsets, a 12 x 12 pixel box) and where the mouse ray meets its draped
    // mesh: triangle and barycentric weights. Null for another hit or a
    // miss of the draped mesh.
    Pattern* PickPatternPoint(int x, int y, unsigned int kinds, bool skipSelected, int& triangle, vec3& barycentric,
                              Camera* camera);
    // Where the ray (unit direction) first meets the focus element and the
    // elements that move with it (draped patterns, placed render meshes):
    // the point and the unit normal of the hit triangle, turned to face the
    // ray's origin. False without a focus element or a hit.
    bool RayHitFocusGroup(const vec3& origin, const vec3& direction, vec3& point, vec3& normal) const;
    // (b − a) × (c − a), not normalised.
    static vec3 TriangleNormal(const vec3& a, const vec3& b, const vec3& c);

    // Where a line tack under the mouse would end: 0 nothing (no cloth, no
    // camera, no pattern under the mouse, no edge position), 1 a new end on
    // another surface, 2 the end point itself: the pattern under the mouse
    // is the point's and the point and the edge's first position lie at the
    // same depth along the mouse ray (within 0.5 mm).
    int ClassifyLineTackTarget(int x, int y, Camera* camera, const Element* target, const LineTackPoint& point,
                               const std::vector<vec3>& edgePositions);

    // The pinning hover: the cloth vertex nearest the mouse on the pattern
    // under it (the corner of the hit triangle with the largest weight)
    // becomes that pattern's hovered vertex; the hover is on when the vertex
    // lies within 8.4 pixels of the mouse and is not pinned. Where the mesh
    // is too dense on screen to show single vertices (its edges about the
    // vertex under 24 pixels on average) the previous state stays. Off
    // without a cloth.
    void UpdatePinHover(int x, int y, Camera* camera);

    // --- Picks finer than an element. Positions are window positions in
    // device pixels, y down; pick boxes and pixel tolerances are logical
    // pixels, scaled by the device pixel ratio of the view. ---
    void SetDevicePixelRatio(float ratio) { devicePixelRatio = ratio > 0.0f ? ratio : 1.0f; }
    float GetDevicePixelRatio() const { return devicePixelRatio; }
    // Where the current mouse event lies on the screen (logical pixels),
    // as the view reported it: the place where a menu for it opens.
    void SetEventScreenPoint(int x, int y) { eventScreenPoint = {x, y}; }
    const std::pair<int, int>& GetEventScreenPoint() const { return eventScreenPoint; }
    // The avatar mesh under the position (the avatar only, behind the
    // garment) and where the mouse ray meets its placed triangles: the
    // point and the hit triangle's normal (c1 − c0) × (c2 − c0), not
    // normalised. False for a miss or without a camera.
    bool PickAvatarSurface(int x, int y, vec3& point, vec3& normal, Camera* camera);
    // The avatar's render mesh under the position, or null.
    MatMesh* PickAvatarMesh(int x, int y, Camera* camera);
    // The button under the position among the garment and the avatar:
    // null when the nearest hit is anything else.
    ButtonHead* PickButtonHead(int x, int y, Camera* camera);
    // The buttonhole whose print lies under the position, likewise.
    ButtonHole* PickButtonHole(int x, int y, Camera* camera);
    // The cut-line shape on the garment whose line lies within half the
    // pick box of the position on the screen and is not hidden by the cloth;
    // null while cut lines on patterns are hidden, without a cloth or a
    // camera.
    CutLineShape* PickCutLineShape(int x, int y, Camera* camera);
    // The line of a line tack within half the pick box (6 pixels) of the
    // position and not hidden by the garment; of equal distances the first
    // in the cloth's order. Null without a cloth or a camera.
    TackLine* PickTackLine(int x, int y, Camera* camera);
    // The pattern line on the draped garment nearest the position on the
    // screen, within half the pick box and not hidden by the cloth: the
    // outlines of the shown garment patterns, then their internal lines
    // (with allInternalLines also those of holes). Out: the segment's two
    // mesh vertices and the parameter of the point nearest the mouse on it.
    // Null without a cloth, a camera or a line there.
    Pattern* PickPatternLineSegment(int x, int y, int box, bool allInternalLines, int& a, int& b, float& t,
                                    Camera* camera);
    // The outline or internal line of the pattern under the position whose
    // real segments (on the draped mesh) come nearest to the surface point
    // there; null without a pattern there or lines on it.
    const Line* PickNearestPatternLine(int x, int y, Pattern*& pattern, Camera* camera);
    // The internal line nearest to the surface point under the position,
    // unless internalOnly the outline lines competing: the line's inner
    // shape, or the pattern for an outline line; out the surface point and
    // the segment's mesh vertices. Null, the vertices (−1, −1), without a
    // pattern there or when the nearest segment lies more than 20 mm away.
    Element* PickNearestInternalLine(int x, int y, vec3& surfacePoint, std::pair<int, int>& vertices, Camera* camera,
                                     bool internalOnly);
    // The seam group whose seam (either side, on its pattern's draped
    // mesh) lies nearest the position on the screen within half the pick
    // box and is not hidden by the cloth; out the pair's index in the group
    // and the segment's index along its side. Null without a seam there.
    SeamLinePairGroup* PickSeamSegment(int x, int y, int& pairIndex, int& segmentIndex, Camera* camera);
    // Where the pin's vertex lies on its pattern's draped mesh (the pattern
    // found by its ID); false when the pattern or the vertex is gone.
    static bool PinVertexPosition(const Pin& pin, vec3& out);
    // Whether the world point is hidden behind the shown garment patterns
    // as seen from the camera (lines on the cloth are not).
    static bool IsHiddenByCloth(const vec3& point, const Camera& camera);

    // --- Drags of the focus element. ---
    // Takes the focus point as the drag's start, the 3D objects that move
    // with the focus element (avatar roots with their whole subtree) with
    // their matrices, and the cloth's picked vertex with its position.
    virtual void CaptureDragStart(int x, int y);
    // The drag's cloth vertex (pattern index in the cloth, vertex or
    // triangle), first made invalid when there is no cloth or
    // it no longer names a vertex (with countTriangles: a triangle) of a
    // pattern of the cloth.
    const std::pair<int, int>& ValidateDragClothVertex(bool countTriangles);
    const vec3& GetDragStartPoint() const { return dragStartPoint; }
    const vec3& GetDragStartClothPoint() const { return dragStartClothPoint; }
    const std::vector<Transformer3D*>& GetDraggedAvatarRoots() const { return draggedAvatarRoots; }
    const std::vector<Transformer3D*>& GetDraggedObjects() const { return draggedObjects; }
    const std::vector<mat4>& GetDragStartMatrices() const { return dragStartMatrices; }

    bool IsPinHover() const { return pinHover; }
    void SetPinHover(bool on) { pinHover = on; }
    // The handle a tool with handles of its own hovers; −1 none.
    int GetPickedName() const { return pickedName; }
    void SetPickedName(int name) { pickedName = name; }

    // The nearest hit of the ray on the mesh's placed triangles: the ray
    // parameter (in units of the direction), or a negative value for none.
    static float IntersectMesh(const MatMesh& mesh, const vec3& origin, const vec3& direction);
    // The hit triangle of that nearest hit: its index among the mesh's
    // triangles, its placed corners and the weights u, v of corners 1 and 2.
    struct MeshRayHit {
        int triangle = -1;
        vec3 corners[3];
        float u = 0.0f;
        float v = 0.0f;
    };
    static float IntersectMesh(const MatMesh& mesh, const vec3& origin, const vec3& direction, MeshRayHit& hit);

private:
    vec3 dragStartPoint{0.0f, 0.0f, 0.0f};
    vec3 dragStartClothPoint{0.0f, 0.0f, 0.0f};
    bool pinHover = false;
    std::vector<Transformer3D*> draggedAvatarRoots;
    std::vector<Transformer3D*> draggedObjects;
    std::vector<mat4> dragStartMatrices;
    std::pair<int, int> dragClothVertex{-1, -1};
    int pickedName = -1;
    Transformer3D* sceneRoot;
    vec3 focusPoint{0.0f, 0.0f, 0.0f};
    vec3 focusNormal{0.0f, 1.0f, 0.0f};
    unsigned int focusElementId = 0;
    vec3 pickPoint{0.0f, 0.0f, 0.0f};
    bool hasPickPoint = false;
    float devicePixelRatio = 1.0f;
    std::pair<int, int> eventScreenPoint{0, 0};
};

} // namespace Quilvane
