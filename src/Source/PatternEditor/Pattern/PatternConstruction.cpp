/*
 * Builds patterns, copies them and takes them apart. The constructors run InitMembers first, which
 * resets the members and allocates the heap lists that later steps use without checking, and only
 * then build or copy an outline. The full copy runs in a fixed order: outline, settings, fabric
 * parts, children, then pins. Several collections exist twice, as a current list and an owned twin
 * holding the same pointers, so teardown must free an item through one of them only. The display
 * objects and overlays can be cleared on their own, apart from destruction.
 */
#include <algorithm>
#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/RenderBufferBackend.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Sewing/VirtualSeamPointPair.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "Source/PatternEditor/Stitch/SteamStroke.h"

namespace Quilvane {

namespace {

// Render names "Pattern0", "Pattern1" … in creation order, per process.
unsigned int g_renderNameCounter = 0;

// A new pin at the same place as source (line parameter, position, mesh
// vertex) with the group index and the pattern ID; nothing else is taken.
Pin* MakePinCopy(const Pin& source, unsigned int group, unsigned int patternID)
{
    // Allocated here and handed to the caller, who must put it in a list that will free it.
    Pin* pin = new Pin(source.GetAlpha(), source.GetLocalPointIndex(), group, patternID);
    pin->SetPositionInPatternCoordinate(source.GetPositionInPatternCoordinate());
    return pin;
}

void SetPinGroupAndPattern(Pin* pin, unsigned int group, unsigned int patternID)
{
    pin->SetGroupIndex(group);
    pin->SetPatternID(patternID);
}

// Deletes a list the pattern made on the heap, with its items or without,
// and leaves the pointer null.
template <class List>
void DestroyList(List*& list, bool withItems)
{
    if (!list)
        return;
    // With items, Clear(true) deletes them first. Otherwise ownership is switched off, so that
    // deleting the list leaves alone items that another list still holds.
    if (withItems)
        list->Clear(true);
    else
        list->SetOwnsItems(false);
    delete list;
    list = nullptr;
}

// Deletes every item of a list that owns them; the list is emptied first, so
// that an item whose destructor reaches the list finds it empty.
template <class Item>
void DeleteEach(std::vector<Item*>& list)
{
    const std::vector<Item*> items(list);
    list.clear();
    for (Item* item : items)
        delete item;
}

} // namespace

// --- Constructors. ---

Pattern::Pattern() : FabricShape2D()
{
    // The outline stays empty; only the starting state and the heap lists are set up.
    InitMembers(false);
}

Pattern::Pattern(const std::vector<vec2>& positions) : FabricShape2D()
{
    InitMembers(false);
    BuildPolygon(positions, nullptr, true, false, false);
    RefreshTextureCoordinatesOfTwins();
}

Pattern::Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                 const std::vector<ElementOrigin>& lineOrigins, bool keepName)
    : FabricShape2D()
{
    InitMembers(keepName);
    BuildFromPointsWithOrigins(positions, kinds, nullptr, true, false, false, lineOrigins);
}

Pattern::Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                 const std::vector<unsigned int>& collapsedIndices, const std::vector<unsigned int>& cornerIndices)
    : FabricShape2D()
{
    InitMembers(false);
    BuildFromPointsWithHandleLists(positions, kinds, collapsedIndices, cornerIndices, nullptr, true, false, false);
    RefreshTextureCoordinatesOfTwins();
}

Pattern::Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds) : FabricShape2D()
{
    InitMembers(false);
    BuildFromPoints(positions, kinds, nullptr, true, false, false);
    RefreshTextureCoordinatesOfTwins();
}

Pattern::Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                 const std::vector<std::vector<vec2>>& sizePositions, unsigned int defaultGradingSize)
    : FabricShape2D()
{
    InitMembers(false);
    // Set after InitMembers, which resets the size to 0, and before the build that takes the
    // positions of the sizes.
    uiDefaultGradingSize = defaultGradingSize;
    BuildFromPointsWithSizes(positions, kinds, nullptr, true, false, false, sizePositions);
    RefreshTextureCoordinatesOfTwins();
}

Pattern::Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds,
                 const std::vector<std::vector<vec2>>& sizePositions, unsigned int defaultGradingSize,
                 const std::vector<bool>& smoothFlags)
    : FabricShape2D()
{
    InitMembers(false);
    uiDefaultGradingSize = defaultGradingSize;
    BuildFromPointsWithSmoothFlags(positions, kinds, smoothFlags, nullptr, true, false, false, sizePositions);
    RefreshTextureCoordinatesOfTwins();
}

// Makes a rectangle from its centre, its full width and height, and an angle in radians.
Pattern::Pattern(const vec2& centre, float width, float height, float angleRadians,
                 const std::vector<ElementOrigin>& lineOrigins)
    : FabricShape2D()
{
    InitMembers(false);
    const float c = std::cos(angleRadians);
    const float s = std::sin(angleRadians);
    // The corners lie around the origin, starting at minimum x and y and then going up in y, so
    // turning them does not shift the centre.
    const vec2 corners[4] = {vec2(-width / 2, -height / 2), vec2(-width / 2, height / 2), vec2(width / 2, height / 2),
                             vec2(width / 2, -height / 2)};
    std::vector<vec2> positions;
    // Rotates first and moves second. For centre (10, 5), width 4, height 2 and a quarter turn,
    // the first corner (-2, -1) turns to (1, -2) and lands at (11, 3).
    for (const vec2& p : corners)
        positions.emplace_back(c * p.x - s * p.y + centre.x, s * p.x + c * p.y + centre.y);
    const std::vector<int> kinds(4, 0);
    // Without line origins the plain build is used; the other form receives the caller's list as
    // it is.
    if (lineOrigins.empty())
        BuildFromPoints(positions, kinds, nullptr, true, false, false);
    else
        BuildFromPointsWithOrigins(positions, kinds, nullptr, true, false, false, lineOrigins);
}

// Joins two patterns: outline, meshes, dynamics and thicknesses come from source, while name,
// layer, fabric, grain and display flag come from reference. A mirrored copy is reflected about
// local x = 0, since no mirror axis is passed in.
Pattern::Pattern(Pattern& source, Pattern& reference, bool mirror, bool symmetricSewing) : FabricShape2D()
{
    InitMembers(false);
    // The outline: the source's, transformed, with no offset.
    CopyOutlineFrom(source, mirror, 0.0f, vec2(0.0f, 0.0f));
    // Dummy shapes and items of the source.
    CopyDummyShapesFrom(source);
    // Meshes: the 2D mesh without offset, its grid, the 3D positions.
    if (source.uiVertexCount2D > 0) {
        // The 2D mesh comes first because the voxel grid is built from it. A source with no 2D
        // vertices skips the 3D copy as well.
        Mesh2D::CopyPlaced(*this, source, vec2(0.0f, 0.0f), vec2(0.0f, 0.0f), mirror);
        RebuildVoxels();
        Mesh3D::CopyWithVertexCount(&source, source.GetVertexCount());
    }
    // The look from the reference, the physics from the source.
    SetName(reference.GetName());
    iLayer = reference.iLayer;
    bQuadMesh = reference.bQuadMesh;
    if (reference.HasFabric())
        SetFabric(reference.GetFabric());
    GrainLineInfoList::CopyFrom(reference);
    grainLine = reference.grainLine;
    bDisplayFlag = reference.bDisplayFlag;
    // The layer just taken from the reference is held across the block assignment below and put
    // back, so the source's dynamics cannot replace it.
    const int layer = iLayer;
    static_cast<PatternDynamicsProperties&>(*this) = static_cast<const PatternDynamicsProperties&>(source);
    iLayer = layer;
    CopyThicknessesFrom(source);
    CopyReferenceLinesFrom(source);
    bSymmetricSewing = symmetricSewing;
}

// The outline alone is enough. With a settings source the dynamics, thicknesses, fabric, grain and
// meshes follow it, and a null pointer leaves the values InitMembers set.
Pattern::Pattern(const ShapeOutline& outline, Pattern* settingsSource) : FabricShape2D()
{
    InitMembers(false);
    BuildFromOutline(outline, nullptr, false);
    if (settingsSource) {
        static_cast<PatternDynamicsProperties&>(*this) = static_cast<const PatternDynamicsProperties&>(*settingsSource);
        CopyThicknessesFrom(*settingsSource);
        if (settingsSource->HasFabric())
            SetFabric(settingsSource->GetFabric());
        GrainLineInfoList::CopyFrom(*settingsSource);
        CopyMeshesFrom(settingsSource);
    }
}

// Takes only the geometry of any shape, moved by offset and, if asked, reflected about local x =
// 0. A link copy also records the source's ID.
Pattern::Pattern(Shape2D& source, bool mirror, const vec2& offset, bool linkCopy) : FabricShape2D()
{
    InitMembers(false);
    CopyOutlineFrom(source, mirror, 0.0f, offset);
    if (linkCopy)
        SetLinkID(source.GetID());
    RefreshTextureCoordinatesOfTwins();
}

Pattern::Pattern(const FabricKind& kind)
    : FabricShape2D(kind.copyKind, kind.printKind, kind.buttonKind, kind.noDefaultFabric, kind.withoutOwnFabric)
{
    InitMembers(false);
}

// The fabric kind goes to the base constructor, and the rest is left to CopyFromSource.
// InitMembers must come between them, because the copy dereferences the texture and pin lists made
// there.
Pattern::Pattern(Pattern& source, bool mirror, const vec3* offset, const vec2& centre2D, const vec2& origin2D,
                 bool withMeshes, int normalOffsetMode, bool linkCopy, const FabricKind& kind, bool copyButtonHoles,
                 bool copyPrints)
    : FabricShape2D(kind.copyKind, kind.printKind, kind.buttonKind, kind.noDefaultFabric, kind.withoutOwnFabric)
{
    InitMembers(false);
    CopyFromSource(source, mirror, offset, centre2D, origin2D, withMeshes, normalOffsetMode, linkCopy, copyButtonHoles,
                   copyPrints);
}

// Puts the members into their starting state. It sets the grading size to 0 and empties the rule
// name, so constructors store such values after calling it.
void Pattern::InitMembers(bool keepName)
{
    ResetState(keepName, kElementType);
    SetType(kElementType);
    fAdditionalRenderingThickness = 0.0f;
    // The library's default distance is raised to the minimum if it is smaller, as
    // CopyThicknessesFrom also does for a copied value.
    fEdgeLength = std::max(Library::GetInstance()->GetDefaultParticleDistance(), kMinEdgeLength);
    clothController = nullptr;
    bDraped = false;
    bNeedsInitialPlacement = true;
    m4OffsetMatrix = Mat4Identity();
    iPickedTriangle = -1;
    fPickedWeight1 = 0.0f;
    fPickedWeight2 = 0.0f;
    iHoverVertex = -1;
    bShowHoverVertex = false;
    bMarkedForUpdate = false;
    // This list and the heap lists below are made only when the pointer is null, so a list already
    // present is not leaked.
    if (!listUBP)
        listUBP = new UBPList();
    arrVertexLink.assign(GetVertexCount(), {});
    setSelectedVertex.clear();
    bReinforced = false;
    arrTriangleFactor.clear();
    qsCategoryForDXF.clear();
    uiQuantityForDXF = 1;
    if (!listVirtualSeamPointPair)
        listVirtualSeamPointPair = new std::vector<VirtualSeamPointPair*>();
    if (!listTextureShapeOwned)
        listTextureShapeOwned = new TextureShapeList(false);
    if (!listTextureShape)
        listTextureShape = new TextureShapeList(false);
    if (!listPinOwned)
        listPinOwned = new PinList(false);
    if (!listPin)
        listPin = new PinList(false);
    // Each call uses up one number, whatever the constructor goes on to do, and copies get a fresh
    // render name as well.
    SetRenderName(QStringLiteral("Pattern") + QString::number(g_renderNameCounter++));
    SetVisible(true);
    bSymmetricSewing = false;
    bSuperimposed = false;
    edgeTableSim.Clear();
    arrEdgeTrianglesSim.clear();
    arrTriangleNeighboursSim.clear();
    edgeTable.Clear();
    arrEdgeTriangles.clear();
    arrTriangleEdges.clear();
    arrVertexTriangles.clear();
    arrWeldGroup.clear();
    listSourcePattern.clear();
    bDisplayFlag = true;
    uiDefaultGradingSize = 0;
    qsGradeRuleName.clear();
    grainLineDisplayShape = nullptr;
    displayAnnotation = nullptr;
    arrArrangedPosition3D.clear();
}

void Pattern::RefreshTextureCoordinatesOfTwins()
{
    int option = 0;
    UpdateTextureCoordinates(&option);
}

// --- The full copy. ---

void Pattern::CopyFromSource(Pattern& source, bool mirror, const vec3* offset, const vec2& centre2D,
                             const vec2& origin2D, bool withMeshes, int normalOffsetMode, bool linkCopy,
                             bool copyButtonHoles, bool copyPrints)
{
    // Button holes are prints: asking for them alone is a caller's mistake.
    kqAssert(!(copyButtonHoles && !copyPrints), __FILE__, __LINE__);
    // A null offset means no displacement.
    const vec3 offset3D = offset ? *offset : vec3(0.0f, 0.0f, 0.0f);

    // 1. The outline, mirrored about centre2D and moved by the offset.
    CopyOutlineFrom(source, mirror, centre2D.x, vec2(offset3D.x, offset3D.y));

    // 2. Name and link.
    SetName(source.GetName());
    // Without a link the copy stands alone. The same choice is made again below for each inner
    // shape, and it also decides whether pins are copied.
    if (linkCopy)
        SetLinkID(source.GetID());

    // 3, 4. Dynamics, thicknesses, particle distance, quad wish.
    AssignDynamicsProperties(source);
    CopyThicknessesFrom(source);
    bQuadMesh = source.bQuadMesh;

    // 5. Fabric parts; the offset distance follows the normal-offset mode.
    float distance = 0.0f;
    // Mode 0 gives no distance, mode 1 the collision thickness, and other modes its negative. For
    // a thickness of 2.5 that is 0, 2.5 or -2.5.
    if (normalOffsetMode != 0) {
        const float thickness = source.GetCollisionThickness();
        distance = normalOffsetMode == 1 ? thickness : -thickness;
    }
    CopyFabricParts(source, mirror, offset3D, centre2D, origin2D, withMeshes, normalOffsetMode != 0, distance);

    // 6. Grain of the current colourway (face texture sizes live with the
    // shared fabric, which the copy already shares).
    const int colorway = CurrentColorwayIndex();
    // The current colourway may be negative or may lie beyond either grain list, so the index is
    // checked against both before the values are read and written.
    if (colorway >= 0 && colorway < GetGrainLineCount() && colorway < source.GetGrainLineCount()) {
        SetCurrentTranslation(source.GetCurrentTranslation());
        SetCurrentAngle(source.GetCurrentAngle());
    }

    // 7. Dummy shapes.
    CopyDummyShapesFrom(source);

    // 8. Children by type.
    const std::vector<Transformer*> children(source.GetChildren().begin(), source.GetChildren().end());
    // The type selects the branch and the cast then confirms the class. Children of types not
    // named here get no counterpart in the copy.
    for (Transformer* child : children) {
        if (!child)
            continue;
        switch (child->GetType()) {
        case ELEMENT_2D_SHAPE: {
            auto* shape = dynamic_cast<Shape2D*>(child);
            // A binding shape is copied only for a link copy; an independent copy goes without it.
            if (!shape || (shape->IsBindingShape() && !linkCopy))
                break;
            Shape2D* copy = nullptr;
            if (shape->IsBindingShape()) {
                copy = new BindingShape2D(*shape, this);
            } else {
                copy = new Shape2D();
                // The matrix and the name are set separately from the geometry. The pattern's
                // offset is not added, since it already sits in the parent's matrix.
                copy->CopyGeometryFrom(*shape);
                copy->SetLocalMatrix(shape->GetLocalMatrix());
                copy->SetName(shape->GetName());
            }
            copy->SyncOwningCopies();
            copy->SetHole(shape->IsHole());
            if (linkCopy)
                copy->SetLinkID(shape->GetID());
            // The owner is set before the shape joins the list and the children, and the lines are
            // refreshed last, once the shape has its place under the pattern.
            copy->SetOwnerPattern(this);
            listInnerShape.push_back(copy);
            AddChild(copy);
            copy->RefreshLines();
            break;
        }
        case TextureShape::kElementType: {
            auto* texture = dynamic_cast<TextureShape*>(child);
            if (!texture)
                break;
            // The zero offset is deliberate: the child rides on the pattern's matrix, which
            // already holds the displacement, and a second one would count twice.
            auto* copy = new TextureShape(*texture, vec2(0.0f, 0.0f));
            listTextureShape->push_back(copy);
            AddChild(copy);
            break;
        }
        case PrintTexture::kElementType: {
            if (!copyPrints)
                break;
            auto* print = dynamic_cast<PrintTexture*>(child);
            if (!print)
                break;
            // A button hole therefore needs both flags, while other prints need only copyPrints.
            if (print->IsButtonHole() && !copyButtonHoles)
                break;
            PrintTexture* copy = print->CopyPrint(vec2(0.0f, 0.0f), linkCopy);
            // The copy must name this pattern as its owner, not the one the print was copied from.
            copy->SetOwningPattern(this);
            listPrintTexture.push_back(copy);
            AddChild(copy);
            break;
        }
        case Annotation2D::kElementType: {
            auto* memo = dynamic_cast<Annotation2D*>(child);
            if (!memo)
                break;
            auto* copy = new Annotation2D(this, *memo, linkCopy);
            listMemo.push_back(copy);
            AddChild(copy);
            break;
        }
        default: break;
        }
    }

    // 9. Owned twins.
    static_cast<std::vector<Shape2D*>&>(listInnerShapeOwned) = listInnerShape;
    // The assignment goes through the vector base and copies only the pointers, so the ownership
    // flag has to be set by itself. The lists below follow the same pattern.
    listInnerShapeOwned.SetOwnsItems(true);
    static_cast<std::vector<TextureShape*>&>(*listTextureShapeOwned) = *listTextureShape;
    listTextureShapeOwned->SetOwnsItems(true);
    static_cast<std::vector<PrintTexture*>&>(listPrintTextureOwned) = listPrintTexture;
    listPrintTextureOwned.SetOwnsItems(true);
    static_cast<std::vector<Annotation2D*>&>(listMemoOwned) = listMemo;
    listMemoOwned.SetOwnsItems(true);

    // 10 to 12. Pins and their groups.
    CopyPinsFromLinkSource(source, linkCopy);

    // 13. Grain line.
    grainLine = source.grainLine;

    // 14. Reference lines.
    CopyReferenceLinesFrom(source);

    // 15. The 2D mesh grid.
    RebuildVoxels();

    // 16. Steam strokes.
    for (SteamStroke* stroke : source.listSteamStroke) {
        if (!stroke)
            continue;
        auto* copy = new SteamStroke(stroke->GetBrush(), this);
        // The points are copied by value into the new stroke, which goes into the current list and
        // the owned one, as teardown deletes from the latter.
        copy->GetPoints() = stroke->GetPoints();
        listSteamStroke.push_back(copy);
        listSteamStrokeOwned.push_back(copy);
    }

    // 17.
    bSymmetricSewing = source.bSymmetricSewing;
    // These repeat what InitMembers cleared, so they have to be copied explicitly.
    uiDefaultGradingSize = source.uiDefaultGradingSize;
    qsGradeRuleName = source.qsGradeRuleName;
}

// Mirroring changes the points, whereas the offset goes into the matrix, so children placed later
// share the displacement without having their own points moved.
void Pattern::CopyOutlineFrom(const Shape2D& source, bool mirror, float mirrorX, const vec2& offset)
{
    CopyGeometryFrom(source);
    SyncOwningCopies();
    if (mirror) {
        mat3 flip{};
        flip[0] = -1.0f;
        flip[4] = 1.0f;
        // Makes the reflection x' = 2 * mirrorX - x. With mirrorX = 10, a point at x = 4 goes to
        // 16 and one at 10 stays. The matrix is column-major, so entry 6 is the x translation.
        flip[6] = 2.0f * mirrorX;
        flip[8] = 1.0f;
        TransformPoints(flip);
    }
    mat3 m = source.GetLocalMatrix();
    m[6] += offset.x;
    m[7] += offset.y;
    SetLocalMatrix(m);
    // Comes last, so that the lines are refreshed from the final points and matrix.
    RefreshLines();
}

void Pattern::CopyDummyShapesFrom(const Pattern& source)
{
    for (DummyShape2D* dummy : source.listDummyShape) {
        if (!dummy)
            continue;
        auto* copy = new DummyShape2D(*dummy, this);
        copy->SetDummyType(dummy->GetDummyType());
        listDummyShape.push_back(copy);
    }
    // Both lists now hold the same pointers. ReleaseOwnedItems deletes through the owned one and
    // merely clears the other.
    listDummyShapeOwned = listDummyShape;
}

void Pattern::CopyReferenceLinesFrom(const Pattern& source)
{
    for (DummyShape2D* line : source.listReferenceLine) {
        if (line)
            listReferenceLine.push_back(new DummyShape2D(*line, this));
    }
    listReferenceLineOwned = listReferenceLine;
}

void Pattern::CopyThicknessesFrom(const Pattern& source)
{
    fAdditionalRenderingThickness = source.fAdditionalRenderingThickness;
    fEdgeLength = std::max(source.fEdgeLength, kMinEdgeLength);
}

// Copies the pins and then moves their groups to fresh numbers, so that the copy's pins do not
// share a group with existing ones. The lines must already be in place, since their pins are
// renumbered too.
void Pattern::CopyPinsFromLinkSource(const Pattern& source, bool linkCopy)
{
    // Starting from the opposite extremes lets the first pin set both bounds.
    uint32_t smallest = UINT32_MAX;
    uint32_t largest = 0;
    if (!linkCopy) {
        // The pins come from the pattern this one's link names: a link copy
        // keeps none, and a copy of a link copy takes the first source's.
        auto* linked = dynamic_cast<Pattern*>(source.GetLinkedShape());
        if (linked && linked != this && linked->listPin) {
            listPin->Clear(false);
            for (Pin* pin : *linked->listPin) {
                if (!pin)
                    continue;
                // The group keeps its old number for now, because the shift is known only after
                // all pins have been seen.
                listPin->push_back(MakePinCopy(*pin, pin->GetGroupIndex(), GetID()));
                smallest = std::min(smallest, pin->GetGroupIndex());
                largest = std::max(largest, pin->GetGroupIndex());
            }
        }
        // Pins on the lines already belong to this pattern's outline, so they are not copied
        // again; only their pattern ID is replaced.
        for (Line* line : GetLineList()) {
            if (!line)
                continue;
            for (Pin* pin : line->GetPins()) {
                if (pin)
                    SetPinGroupAndPattern(pin, pin->GetGroupIndex(), GetID());
            }
        }
    }

    // Shift the copied groups above the document's counter (32-bit
    // wrapping arithmetic, as the counter is).
    unsigned int& counter = Library::GetInstance()->NextPinGroupIndex();
    // With the counter at 7 and groups 3 and 5, the shift is 7 - 3 + 1 = 5 and the groups become 8
    // and 10. If no pin was copied, smallest is still the maximum and the wrapping result is
    // counter + 2.
    const uint32_t shift = static_cast<uint32_t>(counter) - smallest + 1u;
    for (Pin* pin : *listPin) {
        if (pin)
            SetPinGroupAndPattern(pin, pin->GetGroupIndex() + shift, pin->GetPatternID());
    }
    // Line pins move by the same shift, so pins that shared a group before still share one.
    for (Line* line : GetLineList()) {
        if (!line)
            continue;
        for (Pin* pin : line->GetPins()) {
            if (pin)
                SetPinGroupAndPattern(pin, pin->GetGroupIndex() + shift, pin->GetPatternID());
        }
    }
    // Leaves the counter above the largest shifted group: 5 + 5 + 1 = 11 in the example. Without
    // copied pins it still advances by three, from 7 to 10.
    counter = shift + largest + 1u;

    // The twin takes the pointers after the renumbering. It is the list that teardown deletes the
    // pins through.
    static_cast<std::vector<Pin*>&>(*listPinOwned) = *listPin;
    listPinOwned->SetOwnsItems(true);
}

// --- Destruction. ---

Pattern::~Pattern()
{
    ReleaseOwnedItems();
}

// Frees what the pattern holds, in an order that matters: objects that refer to others go first,
// and a current list is emptied or loses ownership so that its items are not deleted twice.
void Pattern::ReleaseOwnedItems()
{
    // 0. Seam point pairs first: a pair takes itself off its lines, which
    // may belong to the inner shapes deleted next.
    if (listVirtualSeamPointPair) {
        DeleteEach(*listVirtualSeamPointPair);
        delete listVirtualSeamPointPair;
        listVirtualSeamPointPair = nullptr;
    }

    // 1. Owned items; current lists are emptied without deletion.
    listInnerShapeOwned.Clear(false);
    listPrintTextureOwned.Clear(false);
    listInnerShape.Clear(false);
    listPrintTexture.Clear(false);
    // The current lists are cleared before the owned ones are deleted, so they never hold pointers
    // to freed shapes.
    listDummyShape.clear();
    listReferenceLine.clear();
    DeleteEach(listDummyShapeOwned);
    DeleteEach(listReferenceLineOwned);
    // A pin placed since the owned list was last filled is the pattern's
    // too: undo records name pins by ID, so nothing else frees it.
    if (listPin && listPinOwned) {
        // Must run while the owned list still exists, because IndexOf tells which pins it lacks;
        // the largest unsigned value means not found. Pins it does hold are left to the next step,
        // which would otherwise delete them again.
        for (Pin* pin : *listPin)
            if (pin && listPinOwned->IndexOf(pin) == static_cast<unsigned int>(-1))
                delete pin;
    }
    DestroyList(listPinOwned, true);
    // The pins are already gone here, so this list is dropped without touching its items.
    DestroyList(listPin, false);
    DestroyList(listTextureShape, false);
    DestroyList(listTextureShapeOwned, true);

    // 2. Per-vertex arrays.
    arrVertexLink.clear();
    arrVertexFlag1.clear();
    arrPinnedVertex.clear();
    arrVertexFlag2.clear();
    arrTriangleFactor.clear();
    arrVertexIntLegacy.clear();

    // 3. The segment graph's points.
    DestroyList(listUBP, true);

    // 4. Physical-property records made by loading.
    for (PatternPhysicalProperty* property : listOwnedPhysicalProperty)
        delete property;
    listOwnedPhysicalProperty.clear();

    // 5. Buffers and triangle-set overlays.
    ReleaseBuffers();
    ClearTriangleSetOverlays();

    // 6. Memos.
    listMemo.Clear(false);
    // The second list deletes the memos; the first holds the same pointers and was emptied just
    // before.
    listMemoOwned.Clear(true);

    // 7. Steam strokes.
    for (SteamStroke* stroke : listSteamStrokeOwned)
        delete stroke;
    listSteamStrokeOwned.clear();
    listSteamStroke.clear();

    // 8. Display objects.
    ClearDisplayObjects();
}

// Empties the triangle sets together with the index arrays and the drawing buffers made from them,
// so none of the three outlives the others.
void Pattern::ClearTriangleSetOverlays()
{
    listTriangleListPair.clear();
    arrOverlayIndex2D.clear();
    arrOverlayIndex3D.clear();
    RenderBufferBackend* backend = GetRenderBufferBackend();
    for (std::vector<IndexBuffer*>* buffers : {&arrOverlayIndexBuffer2D, &arrOverlayIndexBuffer3D}) {
        for (IndexBuffer* buffer : *buffers) {
            // With no backend there is nothing to delete through, and the pointers are simply
            // dropped when the vector is cleared.
            if (backend != nullptr)
                backend->DeleteIndexBuffer(buffer);
        }
        buffers->clear();
    }
}

// Deletes the shapes and annotations made for display. The lists end empty and the single pointers
// null, so a second call finds nothing to delete.
void Pattern::ClearDisplayObjects()
{
    for (std::vector<DummyShape2D*>* list :
         {&listDisplayShapeThickLine1, &listDisplayShapeThickLine2, &listDisplayShapeNotch, &listDisplayShapeButtonHead,
          &listDisplayShapeButton, &listDisplayShapeButtonMark, &listDisplayShapePrint}) {
        DeleteEach(*list);
    }
    delete grainLineDisplayShape;
    grainLineDisplayShape = nullptr;

    // Display annotations are also children of the pattern, so each is taken out of the child list
    // before deletion; otherwise that list would keep a dangling pointer. Null is accepted.
    auto removeChild = [this](Annotation2D* annotation) {
        if (!annotation)
            return;
        GetChildren().Erase(annotation);
        delete annotation;
    };
    // The pointers are copied and the member list emptied first, so it holds no deleted annotation
    // while the loop runs. The labels below are handled the same way.
    const std::vector<Annotation2D*> annotations(listDisplayAnnotation.begin(), listDisplayAnnotation.end());
    listDisplayAnnotation.Clear(false);
    for (Annotation2D* annotation : annotations)
        removeChild(annotation);
    removeChild(displayAnnotation);
    displayAnnotation = nullptr;
    const std::vector<PatternDisplayLabel> labels(listDisplayLabel);
    listDisplayLabel.clear();
    for (const PatternDisplayLabel& label : labels)
        removeChild(label.annotation);
}

// Only marks the buffer as out of date. Before the buffer or the backend exists the call does
// nothing.
void Pattern::InvalidatePositionBuffer()
{
    RenderBufferBackend* backend = GetRenderBufferBackend();
    if (backend && overlayPositionBuffer)
        backend->InvalidateVertexBuffer(overlayPositionBuffer);
}

void Pattern::ReleaseBuffers()
{
    // The drawing makes these through the buffer backend on first use, so
    // with no backend there are none. The set owns only its own index
    // buffer: the two streams and the overlay index buffer go on their own.
    if (RenderBufferBackend* backend = GetRenderBufferBackend()) {
        backend->DeleteVertexBuffers(overlayBufferSet);
        // Both members may name the same buffer, and the test keeps it from being deleted twice.
        if (overlayBuffer2 != overlayPositionBuffer)
            backend->DeleteVertexBuffer(overlayBuffer2);
        backend->DeleteVertexBuffer(overlayPositionBuffer);
        backend->DeleteIndexBuffer(overlayIndexBuffer);
    }
    // The pointers are cleared with or without a backend, so no later call can reach a released
    // buffer through them.
    overlayBufferSet = nullptr;
    overlayPositionBuffer = nullptr;
    overlayBuffer2 = nullptr;
    overlayIndexBuffer = nullptr;
}

} // namespace Quilvane
