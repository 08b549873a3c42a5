// The pattern list's operations that reach into the patterns themselves:
// prints, the lines that carry parametric lines, the outline check, mesh
// copies and welded per-vertex values.

#include <algorithm>
#include <set>

#include "Simulation/Base/MatrixMath.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

// The object is matched as an untyped address, so the same search serves parametric lines and
// segments alike. Null lines are skipped, but the shape itself must not be null.
bool AnyLineCarries(const Shape2D* shape, const void* object)
{
    for (Line* line : shape->GetLineList()) {
        if (line && line->HasAssociation(object))
            return true;
    }
    return false;
}

// Null entries in the wanted list are skipped, so an empty or all-null list matches no line.
bool CarriesAnyOf(const Line* line, const std::vector<ParametricLine*>& lines)
{
    for (const ParametricLine* wanted : lines) {
        if (wanted && line->HasAssociation(wanted))
            return true;
    }
    return false;
}

// The order of this vector gives the internal shape index its meaning: a caller that gets an index
// from LocateCarried must resolve it against the same collection.
std::vector<Shape2D*> InnerShapesOf(const Shape2D* pattern)
{
    std::vector<Shape2D*> inner;
    pattern->CollectInnerShapes(inner);
    return inner;
}

} // namespace

// Compares addresses, not contents: a copy of a print held by a pattern does not count as
// contained. List entries that are not a Pattern are passed over.
bool PatternList::ContainsPrint(const PrintTexture* print) const
{
    if (!print)
        return false;
    for (Shape2D* shape : *this) {
        const auto* pattern = dynamic_cast<const Pattern*>(shape);
        if (!pattern)
            continue;
        const PrintTextureList& prints = pattern->listPrintTexture;
        if (std::find(prints.begin(), prints.end(), print) != prints.end())
            return true;
    }
    return false;
}

// Looks only at the lines of each entry's own line list and does not collect inner shapes;
// LocateCarried covers those. The first entry in list order wins, and -1 means none carries the
// object.
int PatternList::FindPatternOfCarried(const void* object) const
{
    // Associations never hold null; a null line must not match a stray one.
    if (!object)
        return -1;
    for (size_t i = 0; i < size(); ++i) {
        const Shape2D* pattern = (*this)[i];
        if (pattern && AnyLineCarries(pattern, object))
            return static_cast<int>(i);
    }
    return -1;
}

int PatternList::FindPatternOfParametricLine(const ParametricLine* line) const
{
    return FindPatternOfCarried(line);
}

int PatternList::FindPatternOfParametricLine(const Segment* piece) const
{
    return FindPatternOfCarried(piece);
}

// Finds the pattern for which two things hold: one of its inner shapes has a line carrying the
// object, and the point lies inside the pattern itself. The second test tells apart several
// patterns that carry the same object: if patterns 0 and 1 both do and the point falls in 1, the
// result is 1. The point is given in the coordinates of objectShape.
bool PatternList::LocateCarried(const void* object, const Shape2D* objectShape, const vec2& point, int& patternIndex,
                                int& internalShapeIndex) const
{
    // Reset before the first return, so that a failed search leaves -1 in both results instead of
    // the caller's old values.
    patternIndex = -1;
    internalShapeIndex = -1;
    if (!object)
        return false;
    // Without a shape the identity applies, which means the point is taken as a world position.
    const mat3 objectWorld = objectShape ? objectShape->GetWorldMatrix() : Mat3Identity();
    for (size_t i = 0; i < size(); ++i) {
        const Shape2D* pattern = (*this)[i];
        if (!pattern)
            continue;
        const std::vector<Shape2D*> inner = InnerShapesOf(pattern);
        int carrying = -1;
        // Null inner shapes are skipped but still counted, so k stays a valid index into the
        // collected vector.
        for (size_t k = 0; k < inner.size(); ++k) {
            if (inner[k] && AnyLineCarries(inner[k], object)) {
                carrying = static_cast<int>(k);
                break;
            }
        }
        if (carrying < 0)
            continue;
        // Takes the point from the object's shape to the world, then from the world into the
        // pattern's own coordinates, where IsPointInside is asked.
        const mat3 toPattern = Mat3Multiply(pattern->GetInverseWorldMatrix(), objectWorld);
        if (pattern->IsPointInside(LineDetail::Map2D(toPattern, point))) {
            patternIndex = static_cast<int>(i);
            internalShapeIndex = carrying;
            return true;
        }
    }
    return false;
}

bool PatternList::LocateParametricLine(const ParametricLine* line, const vec2& point, int& patternIndex,
                                       int& internalShapeIndex) const
{
    // The null test is needed here as well, because GetShape is called before LocateCarried can
    // check the object.
    return LocateCarried(line, line ? line->GetShape() : nullptr, point, patternIndex, internalShapeIndex);
}

bool PatternList::LocateParametricLine(const Segment* piece, const vec2& point, int& patternIndex,
                                       int& internalShapeIndex) const
{
    return LocateCarried(piece, piece ? piece->GetShape() : nullptr, point, patternIndex, internalShapeIndex);
}

// Appends to both output vectors without clearing them. They run in parallel: shapes[k] is the
// shape whose line is pairedLines[k], and each two entries added one after the other form a pair.
void PatternList::PairLinesByParametricLines(const std::vector<ParametricLine*>& lines, std::vector<Shape2D*>& shapes,
                                             std::vector<Line*>& pairedLines) const
{
    std::vector<std::pair<Shape2D*, Line*>> candidates;
    auto collect = [&](Shape2D* shape) {
        for (Line* line : shape->GetLineList()) {
            if (line && CarriesAnyOf(line, lines))
                candidates.emplace_back(shape, line);
        }
    };
    // Candidates are gathered in list order, a pattern's own lines before those of its inner
    // shapes; the first line of a pair is the earlier one in this order.
    for (Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        collect(pattern);
        for (Shape2D* inner : InnerShapesOf(pattern)) {
            if (inner)
                collect(inner);
        }
    }

    std::vector<bool> used(candidates.size(), false);
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (used[i])
            continue;
        // The search goes on after a match, so the first line is paired with each later line of
        // equal associations. Three alike candidates 0, 1 and 2 give the pairs (0, 1) and (0, 2);
        // 1 and 2 are then used and start no pair of their own.
        for (size_t j = i + 1; j < candidates.size(); ++j) {
            if (used[j] || !candidates[i].second->HasSameAssociations(candidates[j].second))
                continue;
            used[i] = true;
            used[j] = true;
            pairedLines.push_back(candidates[i].second);
            pairedLines.push_back(candidates[j].second);
            shapes.push_back(candidates[i].first);
            shapes.push_back(candidates[j].first);
        }
    }
}

// Stops at the first invalid outline, so the patterns after it are neither checked nor reported.
// Entries that are not a Pattern count as valid.
bool PatternList::ValidateAllOutlines(bool showMessage) const
{
    for (Shape2D* shape : *this) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && !pattern->IsOutlineValid(showMessage, false))
            return false;
    }
    return true;
}

// Both vectors own their meshes: the old ones are deleted here, so they must come from new and be
// held nowhere else, and the caller must delete the new ones. Entry i of each vector belongs to
// entry i of the list; an entry without such a mesh, even a null one, gets an empty mesh to keep
// the indices aligned.
void PatternList::CopyMeshes(std::vector<Mesh2D*>& out2D, std::vector<Mesh3D*>& out3D) const
{
    for (Mesh2D* mesh : out2D)
        delete mesh;
    for (Mesh3D* mesh : out3D)
        delete mesh;
    out2D.clear();
    out3D.clear();
    for (Shape2D* shape : *this) {
        const auto* flat = dynamic_cast<const Mesh2D*>(shape);
        const auto* spatial = dynamic_cast<const Mesh3D*>(shape);
        out2D.push_back(flat ? new Mesh2D(*flat) : new Mesh2D());
        // Through the source's accessors: a pattern's 3D mesh counts and
        // reads its positions through its own overrides.
        auto* copy3D = new Mesh3D();
        if (spatial)
            copy3D->CopyFrom(*spatial);
        out3D.push_back(copy3D);
    }
}

// Returns the number of vertices written, which is 0 when the shape is not a Pattern or no target
// lies within its mesh.
unsigned int PatternList::SetVertexValueLinked(Shape2D* shape, unsigned int vertex, int value) const
{
    auto* pattern = dynamic_cast<Pattern*>(shape);
    if (!pattern)
        return 0;

    // Only the representative of a weld group holds the whole group; the
    // other members hold the representative alone. One step through the
    // members therefore reaches every welded vertex from any of them.
    std::set<std::pair<Pattern*, uint32_t>> targets;
    // The set keeps a vertex reached along several links from being written and counted twice.
    targets.emplace(pattern, vertex);
    // The lambda receives itself as an argument to recurse, and depth limits that to one level.
    // Say vertex 5 represents 6 and 7: starting at 6, the first call adds 5, and the nested call
    // on 5 adds 7 and finds 6 already there.
    auto addLinks = [&](const Pattern* owner, uint32_t v, auto& self, int depth) -> void {
        if (v >= owner->arrVertexLink.size())
            return;
        for (const GarmentVertexPair& member : owner->arrVertexLink[v]) {
            if (member.first >= size())
                continue;
            auto* memberPattern = dynamic_cast<Pattern*>((*this)[member.first]);
            if (!memberPattern)
                continue;
            const bool added = targets.emplace(memberPattern, member.second).second;
            if (added && depth == 0)
                self(memberPattern, member.second, self, 1);
        }
    };
    addLinks(pattern, vertex, addLinks, 0);

    unsigned int count = 0;
    for (const auto& [target, v] : targets) {
        // The sign is tested before the cast, since a negative count would turn into a huge
        // unsigned bound.
        const int vertexCount = target->GetMesh2DVertexCount();
        if (vertexCount <= 0 || v >= static_cast<uint32_t>(vertexCount))
            continue;
        // The array is made by the old-format reader only; any other pattern
        // gets it on first use.
        if (target->arrVertexIntLegacy.size() < static_cast<size_t>(vertexCount))
            target->arrVertexIntLegacy.resize(static_cast<size_t>(vertexCount), 0);
        target->arrVertexIntLegacy[v] = value;
        ++count;
    }
    return count;
}

} // namespace Quilvane
