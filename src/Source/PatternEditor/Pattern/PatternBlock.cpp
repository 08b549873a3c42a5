/*
 * Ties a block outline to the patterns linked to it and to the seam groups between them, and keeps
 * a triangulated mesh of the outline for display. The links do not make the block delete its
 * patterns, while a group in ownedConnections is reference counted from HoldConnection until the
 * destructor. Code here that changes the outline or its matrix ends with TriangulateDisplayMesh,
 * because the mesh stores world positions and would otherwise stay behind. Fabric records carry
 * fabric and grain between linked patterns by pattern name. Picking answers only in modular design
 * mode.
 */
#include "Source/PatternEditor/Pattern/PatternBlock.h"

#include <algorithm>

#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// The position in the table is the stored blockType, and the text becomes part of the key from
// MakeBlockKey, so reordering or renaming entries changes the meaning of stored blocks or their
// keys.
const char* const kBlockTypeNames[] = {"Undefined", "Body",      "Sleeves", "Collar", "Cuffs",
                                       "Ribbing",   "Waistband", "Skirt",   "Pants"};
const char* const kPairTypeNames[] = {"Center", "Left", "Right", "Front", "Back"};
const char* const kDualTypeNames[] = {"Single", "Dual"};

template <size_t N>
QStringList NamesOf(const char* const (&names)[N])
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

template <size_t N>
bool InTable(int value, const char* const (&)[N])
{
    return value >= 0 && value < static_cast<int>(N);
}

// The index setters keep an index of the table and store one past the
// last name for any other.
template <size_t N>
int IndexOrCount(int index, const char* const (&names)[N])
{
    // With the nine block type names, 8 stays 8, while -1 and 20 both become 9.
    return InTable(index, names) ? index : static_cast<int>(N);
}

// Null when there is no library or no editor, so callers have to test the result.
PatternEditor* CurrentEditor()
{
    Library* library = Library::GetInstance();
    return library ? library->GetPatternEditor() : nullptr;
}

// The edit modes in which blocks stay out of the pick.
bool BlocksPickableInEditMode(int mode)
{
    return mode != 9 && mode != 10 && mode != 12 && mode != 16 && mode != 58;
}

bool InModularDesign()
{
    Library* library = Library::GetInstance();
    return library && library->GetPlayMode() == PlayModeModularDesign;
}

// Some line of the group's second side lies on the pattern.
bool SecondSideOnPattern(SeamLinePairGroup& group, const Pattern* pattern)
{
    // A group with fewer than two sides has no second side to test and gives false.
    std::vector<std::vector<Shape2D*>> sides;
    group.GetSideShapes(sides);
    if (sides.size() < 2)
        return false;
    for (const Shape2D* shape : sides[1]) {
        if (shape == pattern || (shape && shape->GetOwnerPattern() == pattern))
            return true;
    }
    return false;
}

// The point and its instance copies take the position.
void MoveWithInstanceCopies(Point& point, const vec2& position)
{
    std::vector<Point*> ring;
    GetInstanceTwins<Point>(&point, ring);
    // The point has no move of its own here: it is reached as a member of the ring.
    for (Point* copy : ring)
        copy->MoveTo(position);
}

} // namespace

QString MakeBlockKey(const PatternBlockInfo& info)
{
    // Stored kinds are kept as they are (the index setters give one past the
    // tables, files any int): a kind outside the tables has no key.
    if (!InTable(info.blockType, kBlockTypeNames))
        return {};
    QString key = QString::fromLatin1(kBlockTypeNames[info.blockType]);
    // A single Sleeves block of pair type Left gives Sleeves_Left. A dual one, or a centred one,
    // gives plain Sleeves, and for a dual block the pair type is not even checked against its
    // table.
    if (info.dualType == PatternBlockSingle && info.pairType != PatternBlockPairCenter) {
        if (!InTable(info.pairType, kPairTypeNames))
            return {};
        key += QLatin1Char('_') + QString::fromLatin1(kPairTypeNames[info.pairType]);
    }
    return key;
}

bool IsNarrowBlockType(int blockType)
{
    return blockType == PatternBlockTypeCollar || blockType == PatternBlockTypeRibbing ||
           blockType == PatternBlockTypeWaistband;
}

PatternBlock::PatternBlock()
{
    blockInfo.blockType = 0;
    blockInfo.pairType = 0;
    blockInfo.dualType = 0;
    BuildPolygon({}, nullptr, true, false, false);
    SetType(kElementType);
    SetTransformerMode(2);
}

PatternBlock::PatternBlock(const Shape2D& source)
{
    blockInfo.blockType = 0;
    blockInfo.pairType = 0;
    blockInfo.dualType = 0;
    std::vector<vec2> positions;
    // Only the positions are taken over, so the block gets points of its own and later edits to it
    // leave the source's outline alone.
    for (const Point* point : source.GetPointList())
        positions.push_back(point->GetPosition2D());
    BuildPolygon(positions, nullptr, true, false, false);
    // The matrix has to be in place before the display mesh is built, since that maps the points
    // through the world matrix.
    SetLocalMatrix(source.GetLocalMatrix());
    SetType(kElementType);
    SetTransformerMode(2);
    RebuildGeometry(false);
    TriangulateDisplayMesh();
}

PatternBlock::PatternBlock(PatternBlock& source, int /*unused*/)
    : Pattern(source, false, nullptr, vec2(0.0f, 0.0f), vec2(0.0f, 0.0f), true, 0, false, Pattern::FabricKind{}, true,
              true)
{
    // The kinds start again at 0 and are not taken from the source.
    blockInfo.blockType = 0;
    blockInfo.pairType = 0;
    blockInfo.dualType = 0;
    SetType(kElementType);
    SetTransformerMode(2);
}

PatternBlock::~PatternBlock()
{
    // Undo records may still hold these groups: only the pool deletes them.
    for (SeamLinePairGroup* group : ownedConnections) {
        // Gives back the count taken in HoldConnection.
        if (group)
            group->DecreaseReferCount();
    }
    ownedConnections.Clear(false);
    patternConnections.Clear(false);
    linkedPatterns.Clear(false);
}

int PatternBlock::GetPointCount() const
{
    return static_cast<int>(GetPointList().size());
}

void PatternBlock::SetBlockTypeIndex(int index)
{
    blockInfo.blockType = IndexOrCount(index, kBlockTypeNames);
}

void PatternBlock::SetPairTypeIndex(int index)
{
    blockInfo.pairType = IndexOrCount(index, kPairTypeNames);
}

void PatternBlock::SetDualTypeIndex(int index)
{
    blockInfo.dualType = IndexOrCount(index, kDualTypeNames);
}

QStringList PatternBlock::GetBlockTypeNames()
{
    return NamesOf(kBlockTypeNames);
}

QStringList PatternBlock::GetPairTypeNames()
{
    return NamesOf(kPairTypeNames);
}

QStringList PatternBlock::GetDualTypeNames()
{
    return NamesOf(kDualTypeNames);
}

bool PatternBlock::AddLinkedPattern(Pattern* pattern, bool refresh)
{
    if (!pattern)
        return false;
    // The result tells whether the pattern was newly linked. With refresh set, the editor is
    // updated even for a pattern that was already listed.
    const bool added = std::find(linkedPatterns.begin(), linkedPatterns.end(), pattern) == linkedPatterns.end();
    if (added)
        linkedPatterns.push_back(pattern);
    if (!refresh)
        return added;
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return added;
    editor->RefreshBlockAndPatternMeshes();
    for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
        if (!group || !group->UsesPattern(pattern) || !group->IsMultiBlock())
            continue;
        // The kind is worked out again before it is tested, as the new link can change it; groups
        // that come out as kind 3 are then selected.
        group->UpdateConnectionKind(false);
        if (group->GetConnectionKind() == 3)
            group->SelectUnlessLinkedSelected();
    }
    return added;
}

void PatternBlock::RemoveLinkedPattern(Pattern* pattern)
{
    PatternEditor* editor = CurrentEditor();
    // The block's own connections are matched by their second side alone, whereas the editor's
    // multi-block groups below count if they use the pattern at all.
    for (SeamLinePairGroup* group : patternConnections) {
        if (group && SecondSideOnPattern(*group, pattern))
            group->SelectUnlessLinkedSelected();
    }
    if (editor) {
        for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
            if (group && group->UsesPattern(pattern) && group->IsMultiBlock())
                group->SelectUnlessLinkedSelected();
        }
    }
    auto found = std::find(linkedPatterns.begin(), linkedPatterns.end(), pattern);
    if (found != linkedPatterns.end())
        linkedPatterns.erase(found);
    // Comes after the erase, so that the editor meets the list without the pattern.
    if (editor)
        editor->RefreshBlockAndPatternMeshes();
}

void PatternBlock::ClearLinkedPatterns()
{
    // Drops the links only: unlike RemoveLinkedPattern, it selects no group and refreshes no mesh.
    linkedPatterns.Clear(false);
}

void PatternBlock::DeleteLinkedPatterns(UnReMultipleOperations* undo)
{
    if (PatternEditor* editor = CurrentEditor()) {
        // The deletion works from a separate list, so it does not depend on linkedPatterns staying
        // unchanged meanwhile. Without an editor no pattern is deleted, but the links are still
        // dropped below.
        std::vector<Pattern*> patterns;
        for (Shape2D* shape : linkedPatterns) {
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                patterns.push_back(pattern);
        }
        editor->DeletePatternsOf(patterns, undo);
    }
    linkedPatterns.Clear(false);
}

void PatternBlock::SelectLinkedPatterns()
{
    for (Shape2D* shape : linkedPatterns) {
        if (shape)
            shape->Select();
    }
}

void PatternBlock::AppendConnection(SeamLinePairGroup* group)
{
    // This list takes whatever is passed, repeats and null included; HoldConnection filters both,
    // so a group appended twice is counted once.
    patternConnections.push_back(group);
    HoldConnection(group);
}

void PatternBlock::HoldConnection(SeamLinePairGroup* group)
{
    if (!group || std::find(ownedConnections.begin(), ownedConnections.end(), group) != ownedConnections.end())
        return;
    Library* library = Library::GetInstance();
    // IndexOf reports a missing group as -1 in unsigned form. Such a group is registered with the
    // library before the block takes its count.
    if (library->GetSewingGroups().IndexOf(group) == static_cast<unsigned>(-1))
        library->AddSeamLinePairGroup(group);
    group->IncreaseReferCount();
    ownedConnections.push_back(group);
}

void PatternBlock::SaveOriginalShape(bool withMatrix)
{
    originalPoints.clear();
    for (const Point* point : GetPointList())
        originalPoints.push_back(point->GetPosition2D());
    // Without the flag, a matrix saved earlier stays in originalMatrix.
    if (withMatrix)
        originalMatrix = GetLocalMatrix();
}

void PatternBlock::RestoreOriginalShape(bool withMatrix)
{
    PointList& points = GetPointList();
    // Positions are matched by index, so an outline that has gained or lost points since the save,
    // or was never saved, is left untouched.
    if (originalPoints.empty() || originalPoints.size() != points.size())
        return;
    for (size_t i = 0; i < points.size(); ++i)
        MoveWithInstanceCopies(*points[i], originalPoints[i]);
    // Has to precede the rebuild, because the display mesh is made from world positions.
    if (withMatrix)
        SetLocalMatrix(originalMatrix);
    RebuildGeometry(false);
    TriangulateDisplayMesh();
}

void PatternBlock::BakeTransformIntoOutline()
{
    // The centre is read from the bounds, so they must be current before any point moves.
    RefreshBounds(false, false);
    const vec2 centre = GetBoundingBoxCenter();
    for (Point* point : GetPointList()) {
        const vec2 world = LineDetail::Map2D(GetWorldMatrix(), point->GetPosition2D());
        // The outline is recentred without moving on screen. With the centre at world x 10, a
        // point at 12 goes to the local place of world 2, and the translation by the centre after
        // the loop brings it back to 12.
        point->MoveTo(LineDetail::Map2D(GetInverseWorldMatrix(), world - centre));
    }
    TranslateByWorldOffset(centre);
    RebuildGeometry(false);
    TriangulateDisplayMesh();
}

void PatternBlock::CollectPatternFabrics(bool enabled, std::vector<PatternFabricRecord>& records) const
{
    if (!enabled)
        return;
    for (Shape2D* shape : linkedPatterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        PatternFabricRecord record;
        record.patternName = pattern->GetName();
        record.grainTranslation = pattern->GetGrainTranslation();
        record.grainAngle = pattern->GetGrainAngle();
        record.fabric = pattern->GetFabric();
        bool replaced = false;
        // The name is the key: a second pattern of the same name overwrites the earlier record.
        // The list is not emptied first, so records already passed in stay or are updated.
        for (PatternFabricRecord& existing : records) {
            if (existing.patternName != record.patternName)
                continue;
            existing.grainTranslation = record.grainTranslation;
            existing.grainAngle = record.grainAngle;
            existing.fabric = record.fabric;
            replaced = true;
        }
        if (!replaced)
            records.push_back(record);
    }
}

void PatternBlock::ApplyPatternFabrics(bool enabled, const std::vector<PatternFabricRecord>& records)
{
    if (!enabled)
        return;
    for (Shape2D* shape : linkedPatterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (const PatternFabricRecord& record : records) {
            // A record without a fabric is skipped and the search goes on; the first usable one
            // wins. A pattern with no such record keeps its fabric and grain.
            if (record.patternName != pattern->GetName() || !record.fabric)
                continue;
            pattern->SetFabric(record.fabric);
            pattern->SetGrainAngle(record.grainAngle);
            pattern->SetGrainTranslation(record.grainTranslation);
            break;
        }
    }
}

void PatternBlock::TriangulateDisplayMesh()
{
    // Emptied first, so that the early returns below leave no vertices of the old outline.
    Mesh3D::SetVertexCount(0);
    baTex.clear();

    const mat3 world = GetWorldMatrix();
    std::vector<double> points;
    std::vector<int> segments;
    const PointList& outline = GetPointList();
    for (size_t i = 0; i < outline.size(); ++i) {
        const vec2 p = LineDetail::Map2D(world, outline[i]->GetPosition2D());
        points.push_back(p.x);
        points.push_back(p.y);
        // Joins each point to the one before it; the closing edge follows after the loop. Four
        // points give 0-1, 1-2, 2-3 and 3-0.
        if (i > 0) {
            segments.push_back(static_cast<int>(i - 1));
            segments.push_back(static_cast<int>(i));
        }
    }
    const int count = static_cast<int>(outline.size());
    if (count < 3)
        return;
    segments.push_back(count - 1);
    segments.push_back(0);
    for (int i = 0; i < count; ++i) {
        // Two points at exactly the same place, neighbours or not, leave the mesh empty. The
        // comparison has no tolerance, so points that merely lie close together go on to the
        // triangulator.
        for (int j = i + 1; j < count; ++j) {
            if (points[2 * i] == points[2 * j] && points[2 * i + 1] == points[2 * j + 1])
                return;
        }
    }

    std::vector<int> pointMarkers(count, 0);
    std::vector<int> segmentMarkers(count, 0);
    TriangulateIO in;
    InitTriangulateIO(in);
    // The input borrows the storage of the local vectors, which must not be resized until the call
    // returns. For that reason only the output goes through FreeTriangulateIO.
    in.pointlist = points.data();
    in.pointmarkerlist = pointMarkers.data();
    in.numberofpoints = count;
    in.segmentlist = segments.data();
    in.segmentmarkerlist = segmentMarkers.data();
    in.numberofsegments = count;
    TriangulateIO out;
    InitTriangulateIO(out);
    if (Triangulator::Triangulate("pzaqFYeBPQ", in, out)) {
        FreeBuffers();
        // Counted from the result and not from the outline, as the triangulation may add points.
        uiVertexCount2D = static_cast<uint32_t>(out.numberofpoints);
        baRest.resize(uiVertexCount2D);
        for (uint32_t v = 0; v < uiVertexCount2D; ++v)
            baRest[v] = vec2(static_cast<float>(out.pointlist[2 * v]), static_cast<float>(out.pointlist[2 * v + 1]));
        uiTriangleCount = static_cast<uint32_t>(out.numberoftriangles);
        // Three indexes for each triangle, copied like the vertices above, so the output can be
        // freed afterwards.
        baTri.assign(out.trianglelist, out.trianglelist + 3 * out.numberoftriangles);
    }
    FreeTriangulateIO(out);
    ReleaseBuffers();
    CreateBuffers();
}

Transformer* PatternBlock::Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                                bool printFlag)
{
    if (!InModularDesign())
        return nullptr;
    // The edit mode matters only when there is an editor; without one the pick goes ahead.
    if (PatternEditor* editor = CurrentEditor()) {
        if (!BlocksPickableInEditMode(editor->GetEditMode()))
            return nullptr;
    }
    return Shape2D::Pick(point, tolerance, clearFlag, flags, camera, printFlag);
}

Transformer* PatternBlock::PickNearest(const vec2& point, float tolerance, float& distance, bool skipBounds,
                                       Camera* camera)
{
    // Unlike Pick, this does not look at the edit mode.
    if (!InModularDesign())
        return nullptr;
    return Shape2D::PickNearest(point, tolerance, distance, skipBounds, camera);
}

void PatternBlock::TranslateWithTwins(const vec2& offset)
{
    Shape2D::TranslateWithTwins(offset);
    // The move alone leaves the display mesh at the old world position, so geometry and mesh are
    // made again.
    RebuildGeometryWithTwins(false, false);
    TriangulateDisplayMesh();
}

void PatternBlock::CollectMaterials(std::vector<Material*>& materials)
{
    for (Shape2D* shape : linkedPatterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        // The block reports the materials of its linked patterns, not its own. The qualified call
        // bypasses any override in Pattern, and the prints are added one by one below.
        pattern->FabricShape2D::CollectMaterials(materials);
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print)
                print->FabricShape2D::CollectMaterials(materials);
        }
    }
}

} // namespace Quilvane
