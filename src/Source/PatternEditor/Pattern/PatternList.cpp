/*
 * Runs whole-list operations over an ordered vector of shape pointers: lookup in the index maps,
 * searches, bounds and centres, selection, and edits of per-size point positions. Null entries are
 * mostly stepped over rather than rejected. The index maps are keyed by list position, so after
 * the order changes they must be cleared and filled again. Size edits run through
 * ForEachGradedShape, which picks the shapes, and ForEachGradedPointList, which picks the point
 * lists of each shape.
 */
#include "Source/PatternEditor/Pattern/PatternList.h"

#include <algorithm>
#include <cfloat>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"

namespace Quilvane {

namespace {

// The type codes of the child shapes the size collection reaches.
bool IsSizeCollectedChild(int type)
{
    return type == 17 || type == 24 || type == 31;
}

// Every point list of a shape that grading touches: its outline points and
// each outline line's control points.
template <typename Visit>
void ForEachGradedPointList(Shape2D* shape, Visit visit)
{
    visit(shape->GetPointList());
    for (Line* line : shape->GetLineList()) {
        if (line)
            visit(line->GetControlPoints());
    }
}

// Tries every line of one outline against every line of the other and stops at the first hit. Both
// world matrices are passed along because each shape's lines are kept in its own frame. An outline
// lying wholly inside the other without touching it does not count.
bool OutlinesCross(Shape2D* a, Shape2D* b)
{
    const mat3 wa = a->GetWorldMatrix();
    const mat3 wb = b->GetWorldMatrix();
    for (Line* la : a->GetLineList()) {
        for (Line* lb : b->GetLineList()) {
            if (la && lb && la->IntersectsLine(lb, wa, wb))
                return true;
        }
    }
    return false;
}

} // namespace

PatternList::PatternList(bool ownsItems) : TransformerVector<Shape2D*>(ownsItems) {}

PatternList::~PatternList()
{
    Reset();
}

void PatternList::Clear(bool /*deleteItems*/)
{
    TransformerVector<Shape2D*>::Clear(false);
    listSizeName.clear();
}

void PatternList::Reset()
{
    ClearIndexMaps();
    listSizeName.clear();
    uiCurrentSizeIndex = 0;
    // This is the plain vector clear, not the TransformerVector one, so the pointers are dropped
    // and the shapes behind them stay untouched whatever the owns flag says. The destructor relies
    // on this.
    std::vector<Shape2D*>::clear();
}

void PatternList::Initialize(bool ownsItems)
{
    SetOwnsItems(ownsItems);
    uiCurrentSizeIndex = 0;
}

void PatternList::AssignFrom(const PatternList& other)
{
    // Assigning a vector from its own iterators is undefined, so the self case has to leave before
    // the next line. Otherwise the pointers are shared with other, and no reference count is
    // raised.
    if (&other == this)
        return;
    std::vector<Shape2D*>::assign(other.begin(), other.end());
    CopyIndexMaps(other);
}

void PatternList::CopyIndexMaps(const PatternList& other)
{
    if (&other == this)
        return;
    vertexIndexMap = other.vertexIndexMap;
    triangleIndexMap = other.triangleIndexMap;
    mappedTriangles = other.mappedTriangles;
}

// The copy also takes source's index maps, and their keys keep counting positions in source. A
// null entry is dropped only if excluded holds a null too.
PatternList PatternList::CopyExcept(const PatternList& source, const PatternList& excluded)
{
    PatternList copy(source);
    copy.erase(std::remove_if(copy.begin(), copy.end(), [&](Shape2D* p) { return excluded.IsMember(p); }), copy.end());
    return copy;
}

// Entries without a pattern piece still use up a number: with pieces at positions 0 and 2 and
// another shape at 1, the pieces get 0 and 2 and the result is 3.
unsigned int PatternList::RenumberSelfIndex()
{
    for (size_t i = 0; i < size(); ++i) {
        if (IPatternPiece* piece = GetPatternPiece(i))
            piece->SetSelfIndex(static_cast<unsigned int>(i));
    }
    return static_cast<unsigned int>(size());
}

// There is no test for duplicates: adding a pattern twice lists it twice and raises its count
// twice. The self index is not set here, so call RenumberSelfIndex afterwards where it matters.
void PatternList::AddPattern(Shape2D* pattern, Transformer* editorRoot)
{
    if (!pattern)
        return;
    push_back(pattern);
    Library::GetInstance()->AddPattern(pattern);
    pattern->IncreaseReferCount();
    if (editorRoot)
        editorRoot->AddChild(pattern);
}

IPatternPiece* PatternList::GetPatternPiece(size_t index) const
{
    return index < size() ? AsPatternPiece((*this)[index]) : nullptr;
}

// --- Cloth-mesh index maps. ---

bool PatternList::InsertVertexIndex(const PatternIndexKey& key, int value)
{
    return vertexIndexMap.emplace(key, value).second;
}

// Fills triangleIndexMap and the per-pattern list in mappedTriangles together, so triangles must
// be added only through here. All rejections come before the first change, and a refused triangle
// leaves both untouched.
bool PatternList::InsertTriangleIndex(const PatternIndexKey& key, int value)
{
    // A negative pattern index is caught before the cast, which would turn it into a huge unsigned
    // number.
    const IPatternPiece* piece = key.first >= 0 ? GetPatternPiece(static_cast<size_t>(key.first)) : nullptr;
    if (!piece || IsDegenerateTriangle(*piece, key.second))
        return false;
    // A pattern's welding may have merged two corners of the triangle.
    const auto* pattern = dynamic_cast<const Pattern*>(piece);
    if (pattern && key.second >= 0 && key.second < piece->GetTriangleCount() &&
        pattern->IsCollapsedTriangle3D(static_cast<uint32_t>(key.second)))
        return false;
    if (!triangleIndexMap.emplace(key, value).second)
        return false;
    // Reached only for a new key, so repeating a key cannot list its triangle twice. A negative
    // value stays in the map but gets no list entry. For key (2, 5) with value 40 and one list so
    // far, the vector grows to three lists and the last receives 40.
    if (value >= 0) {
        const auto index = static_cast<size_t>(key.first);
        if (mappedTriangles.size() <= index)
            mappedTriangles.resize(index + 1);
        mappedTriangles[index].push_back(static_cast<uint32_t>(value));
    }
    return true;
}

const std::vector<uint32_t>& PatternList::GetMappedTriangles(int patternIndex) const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<uint32_t> kNone;
    if (patternIndex < 0 || static_cast<size_t>(patternIndex) >= mappedTriangles.size())
        return kNone;
    return mappedTriangles[static_cast<size_t>(patternIndex)];
}

// A stored value of -1 cannot be told from an absent key, since InsertVertexIndex accepts any
// value.
int PatternList::FindVertexIndex(const PatternIndexKey& key) const
{
    const auto it = vertexIndexMap.find(key);
    return it == vertexIndexMap.end() ? -1 : it->second;
}

int PatternList::FindTriangleIndex(const PatternIndexKey& key) const
{
    const auto it = triangleIndexMap.find(key);
    return it == triangleIndexMap.end() ? -1 : it->second;
}

void PatternList::ClearIndexMaps()
{
    vertexIndexMap.clear();
    triangleIndexMap.clear();
    mappedTriangles.clear();
}

// --- Search. ---

int PatternList::IndexOf(const Shape2D* pattern) const
{
    if (!pattern)
        return -1;
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i] == pattern)
            return static_cast<int>(i);
    }
    return -1;
}

bool PatternList::Contains(const Shape2D* pattern) const
{
    return pattern && IsMember(pattern);
}

// Unlike Contains, this finds a null pointer if the list holds a null entry.
bool PatternList::IsMember(const Shape2D* pattern) const
{
    return std::find(begin(), end(), pattern) != end();
}

Shape2D* PatternList::FindByOrigin(const ElementOrigin& origin) const
{
    for (Shape2D* pattern : *this) {
        if (pattern && pattern->GetElementOrigin() == origin)
            return pattern;
    }
    return nullptr;
}

bool PatternList::FindParametricPointAt(const vec2& position, ParametricPoint& point) const
{
    // Counting from size() down to 1 and using i - 1 keeps the unsigned index from wrapping below
    // zero.
    for (size_t i = size(); i > 0; --i) {
        IPatternPiece* piece = GetPatternPiece(i - 1);
        if (!piece)
            continue;
        // The caller's point serves as the working object: it gets the piece, then the position in
        // that piece's own frame, and Relocate then decides whether it is valid. A failed try
        // leaves it altered, which is why a complete miss ends in Reset.
        point.SetPattern(piece);
        point.SetLocalPosition(LineDetail::Map2D(piece->GetPatternShape()->GetInverseWorldMatrix(), position));
        point.Relocate();
        if (point.IsValid())
            return true;
    }
    point.Reset();
    return false;
}

// --- Geometry. ---

void PatternList::GetBoundingBox3D(vec3& maximum, vec3& minimum) const
{
    // The limits start inside out, so the first vertex read replaces both of them.
    maximum = vec3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    minimum = vec3(FLT_MAX, FLT_MAX, FLT_MAX);
    for (size_t i = 0; i < size(); ++i) {
        const IPatternPiece* piece = GetPatternPiece(i);
        if (!piece)
            continue;
        const int count = piece->GetMesh3DVertexCount();
        for (int v = 0; v < count; ++v) {
            const vec3 p = piece->GetMesh3DPosition(v);
            maximum = vec3(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
            minimum = vec3(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
        }
    }
}

bool PatternList::MostPatternsOverlap() const
{
    const size_t n = size();
    // Crossing pairs are compared with the number of patterns, not with the number of pairs. Four
    // patterns give a limit of 2.8, so three crossing pairs are enough, even if one pattern takes
    // part in all of them. Two patterns form one pair against a limit of 1.4, so the result is
    // false.
    const float needed = 0.7f * static_cast<float>(n);
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // A pattern listed twice is not tested against itself.
            if (!(*this)[i] || !(*this)[j] || (*this)[i] == (*this)[j])
                continue;
            if (OutlinesCross((*this)[i], (*this)[j])) {
                ++count;
                if (static_cast<float>(count) >= needed)
                    return true;
            }
        }
    }
    return false;
}

// Looks at the origins of the outline lines alone; neither the pattern's own origin nor its child
// shapes are consulted.
bool PatternList::HasImportedOutlines() const
{
    for (Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        for (const Line* line : pattern->GetLineList()) {
            if (!line)
                continue;
            const ElementOrigin origin = line->GetOrigin();
            if (origin.iShapeIndex != 0 || origin.iLineIndex != 0)
                return true;
        }
    }
    return false;
}

vec2 PatternList::GetCenter2D() const
{
    BoundingRectangle all;
    bool any = false;
    for (Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        // Refreshes the bounds before reading them, so this const method does update the shapes.
        // The result is the middle of the joint box, not a mean of centres: boxes spanning x 0 to
        // 10 and 20 to 24 give 12, where the mean would be 13.5.
        pattern->RefreshBounds(false, false);
        all.Extend(pattern->GetBoundingRectangle());
        any = true;
    }
    return any ? all.GetCenter() : vec2(0.0f, 0.0f);
}

vec2 PatternList::GetReferencePoint2D() const
{
    // The order of the tests matters: front() may be read only once the size is known, and the
    // line list only once the entry is known not to be null.
    if (size() == 1 && front() && !front()->GetLineList().empty() && !front()->GetLineList().IsClosed())
        return LineDetail::Map2D(front()->GetWorldMatrix(), front()->GetLineList().EvaluateAt(0.5f));
    return GetCenter2D();
}

// Every non-null pattern weighs the same, whatever its size or vertex count. Patterns with and
// without a 3D mesh may mix: one with its box centre at z = 3 and one without a mesh average to z
// = 2.
vec3 PatternList::GetAverageCenter() const
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    int count = 0;
    for (size_t i = 0; i < size(); ++i) {
        Shape2D* pattern = (*this)[i];
        if (!pattern)
            continue;
        const IPatternPiece* piece = GetPatternPiece(i);
        if (piece && piece->GetMesh3DVertexCount() > 0) {
            vec3 low(FLT_MAX, FLT_MAX, FLT_MAX);
            vec3 high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
            for (int v = 0; v < piece->GetMesh3DVertexCount(); ++v) {
                const vec3 p = piece->GetMesh3DPosition(v);
                low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
                high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
            }
            sum += (low + high) * 0.5f;
        } else {
            const vec2 centre = pattern->GetBoundingBoxCenter();
            sum += vec3(centre.x, centre.y, 1.0f);
        }
        ++count;
    }
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : vec3(0.0f, 0.0f, 0.0f);
}

// --- Selection and collections. ---

std::vector<Shape2D*> PatternList::RemoveSelectedPatterns()
{
    // Victims are gathered first and erased in a second pass, because erasing inside the range
    // loop would invalidate its iterators. The index maps, self indices and reference counts are
    // left as they were, and the caller takes over the returned pointers.
    std::vector<Shape2D*> removed;
    for (Shape2D* pattern : *this) {
        if (!pattern || pattern->IsLocked())
            continue;
        const bool whole = pattern->IsWhollySelected(false);
        const bool trim = pattern->IsTrimKind() && (pattern->HasSelectedPoint() || pattern->HasSelectedLine());
        if (whole || trim)
            removed.push_back(pattern);
    }
    for (Shape2D* pattern : removed) {
        pattern->DetachFromParent();
        // The position is looked up anew each time, since every erase shifts the entries behind
        // it.
        const int index = IndexOf(pattern);
        if (index >= 0)
            std::vector<Shape2D*>::erase(begin() + index);
    }
    return removed;
}

void PatternList::CollectSelected(std::vector<Transformer*>& out) const
{
    for (Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        if (pattern->IsSelected())
            out.push_back(pattern);
        // A wholly selected pattern stands for its children, so they are not listed separately.
        if (pattern->IsWhollySelected(true))
            continue;
        for (Transformer* child : pattern->GetChildren()) {
            if (child && child->IsSelected())
                out.push_back(child);
        }
    }
}

void PatternList::CollectShapes(std::vector<Shape2D*>& out) const
{
    for (Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        out.push_back(pattern);
        for (Transformer* child : pattern->GetChildren()) {
            auto* shape = dynamic_cast<Shape2D*>(child);
            if (shape && shape->GetType() == 17)
                out.push_back(shape);
        }
    }
}

void PatternList::CollectByGradingTable(const QString& name, std::vector<Shape2D*>& out) const
{
    for (size_t i = 0; i < size(); ++i) {
        const IPatternPiece* piece = GetPatternPiece(i);
        // This overload appends without looking for duplicates in out; the one with a size index
        // does look.
        if (piece && piece->GetGradingTableName() == name)
            out.push_back((*this)[i]);
    }
}

void PatternList::CollectByGradingTable(const QString& name, unsigned int sizeIndex, std::vector<Shape2D*>& out) const
{
    for (size_t i = 0; i < size(); ++i) {
        const IPatternPiece* piece = GetPatternPiece(i);
        Shape2D* pattern = (*this)[i];
        if (!piece || piece->GetGradingTableName() != name)
            continue;
        if (!pattern->GetPointList().AnyHasSizeIndex(sizeIndex))
            continue;
        if (std::find(out.begin(), out.end(), pattern) == out.end())
            out.push_back(pattern);
    }
}

void PatternList::CollectUngraded(std::vector<Shape2D*>& out) const
{
    for (size_t i = 0; i < size(); ++i) {
        const IPatternPiece* piece = GetPatternPiece(i);
        Shape2D* pattern = (*this)[i];
        if (!piece)
            continue;
        // A pattern is left out only when it has both a table name and a graded outline point; a
        // table name alone still counts as ungraded.
        if (!piece->GetGradingTableName().isEmpty() && pattern->GetPointList().AnyGradedPoint())
            continue;
        if (std::find(out.begin(), out.end(), pattern) == out.end())
            out.push_back(pattern);
    }
}

// --- Grading sizes. ---

void PatternList::CollectGradedShapes(Shape2D* pattern, std::vector<Shape2D*>& out) const
{
    // The pattern must not be null; ForEachGradedShape filters that out. Only direct children are
    // taken, of any shape type.
    out.push_back(pattern);
    for (Transformer* child : pattern->GetChildren()) {
        if (auto* shape = dynamic_cast<Shape2D*>(child))
            out.push_back(shape);
    }
}

// The body stands in this source file, so only code here can use the template. Shapes are gathered
// per pattern before visit runs, so visit does not work on a child list that is being walked.
template <typename Visit>
void PatternList::ForEachGradedShape(Visit visit) const
{
    for (Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        std::vector<Shape2D*> shapes;
        CollectGradedShapes(pattern, shapes);
        for (Shape2D* shape : shapes)
            visit(shape);
    }
}

// Like the insert and remove below, this changes only the points. The size names and current size
// index of the list must be updated separately to stay in step.
void PatternList::AddGradingSize()
{
    ForEachGradedShape([](Shape2D* shape) {
        ForEachGradedPointList(shape, [](PointList& points) { points.AppendSizePositionForAll(); });
    });
}

void PatternList::InsertGradingSize(unsigned int index)
{
    ForEachGradedShape([index](Shape2D* shape) {
        // The same index goes to every point list, which keeps entry n meaning the same size for
        // all points.
        ForEachGradedPointList(shape, [index](PointList& points) { points.InsertSizePositionForAll(index); });
    });
}

void PatternList::RemoveGradingSize(unsigned int index)
{
    ForEachGradedShape([index](Shape2D* shape) {
        ForEachGradedPointList(shape, [index](PointList& points) { points.RemoveSizePositionForAll(index); });
    });
}

void PatternList::SelectGradingSize(unsigned int index)
{
    ForEachGradedShape([index](Shape2D* shape) {
        ForEachGradedPointList(shape, [index](PointList& points) { points.SelectSizeForAll(index); });
        // Runs after all point lists of the shape have switched, so the lines are refreshed from
        // the new positions and not from a mix of two sizes.
        shape->RefreshLines();
    });
}

void PatternList::CollectSizePositions(unsigned int index, std::vector<std::pair<Point*, vec2>>& out) const
{
    for (Shape2D* pattern : *this) {
        if (!pattern)
            continue;
        // Narrower than the grading edits, which reach child shapes of every type: here a child
        // must also pass IsSizeCollectedChild. The pattern itself goes in without that test, and
        // its pairs come first.
        std::vector<Shape2D*> shapes{pattern};
        for (Transformer* child : pattern->GetChildren()) {
            auto* shape = dynamic_cast<Shape2D*>(child);
            if (shape && IsSizeCollectedChild(shape->GetType()))
                shapes.push_back(shape);
        }
        for (Shape2D* shape : shapes)
            ForEachGradedPointList(shape, [&](PointList& points) { points.CollectSizePositions(index, out); });
    }
}

} // namespace Quilvane
