/*
 * Turns selected lines into new internal shapes or a new pattern. TraceInternalShape is the entry:
 * it either hands over to area tracing or builds a graph of the selected lines, tries one closed
 * loop first and falls back on the open runs when no loop yields a result. Both ways turn a chain
 * of lines into world points with kinds and flags, and an outline has to pass the validity check
 * before it is kept. New internal shapes are gathered in one undo group, which goes into the
 * caller's record or becomes an undo step of its own.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineChain.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// The selected lines as a graph: each node is a place where line ends meet,
// each edge one line.
struct TraceGraph {
    // lines, owners, matrices and ends share one index, and Add is where they grow, by one each;
    // nodes has its own numbering, which ends refers to.
    std::vector<Line*> lines;
    std::vector<Shape2D*> owners;
    std::vector<mat3> matrices;
    std::vector<vec2> nodes;
    // Per line its start node and end node.
    std::vector<std::pair<size_t, size_t>> ends;

    size_t NodeAt(const vec2& position)
    {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (LineChain::Meet(nodes[i], position))
                return i;
        nodes.push_back(position);
        return nodes.size() - 1;
    }

    // Both ends are mapped to world space first, so lines of different shapes can meet at a node.
    // Both end points must be present.
    void Add(Line* line, Shape2D* owner)
    {
        const mat3 world = owner->GetWorldMatrix();
        const size_t from = NodeAt(LineDetail::Map2D(world, line->GetStartPoint()->GetPosition2D()));
        const size_t to = NodeAt(LineDetail::Map2D(world, line->GetEndPoint()->GetPosition2D()));
        // A straight line over the same two places as one already taken
        // adds nothing to the area.
        const bool straight = line->GetControlPoints().empty();
        // A curve is kept beside a straight line over the same nodes, since the two enclose an
        // area: an arc and its chord become a loop of two lines. A second chord there would raise
        // both degrees to 3 and break that loop.
        for (size_t i = 0; straight && i < lines.size(); ++i) {
            const bool same =
                (ends[i].first == from && ends[i].second == to) || (ends[i].first == to && ends[i].second == from);
            if (same && lines[i]->GetControlPoints().empty())
                return;
        }
        lines.push_back(line);
        owners.push_back(owner);
        matrices.push_back(world);
        ends.emplace_back(from, to);
    }

    // The number of line ends at each node: 1 is a free end, 2 a plain joint, 3 or more a branch.
    // A line that starts and ends at one node counts twice there.
    std::vector<int> Degrees() const
    {
        std::vector<int> degree(nodes.size(), 0);
        for (const auto& [from, to] : ends) {
            ++degree[from];
            ++degree[to];
        }
        return degree;
    }

    // From line first on, through nodes of degree two, while unused lines
    // go on; the walked lines in order.
    std::vector<size_t> Walk(size_t first, size_t node, std::vector<bool>& used, const std::vector<int>& degree) const
    {
        std::vector<size_t> run;
        size_t current = first;
        while (true) {
            used[current] = true;
            run.push_back(current);
            node = ends[current].first == node ? ends[current].second : ends[current].first;
            if (degree[node] != 2)
                break;
            size_t next = lines.size();
            // At a node of degree two one line end has just been used, so at most one unused line
            // is left; none is left when the walk is back at its start.
            for (size_t i = 0; i < lines.size(); ++i)
                if (!used[i] && (ends[i].first == node || ends[i].second == node))
                    next = i;
            if (next == lines.size())
                break;
            current = next;
        }
        return run;
    }

    // A run of lines whose every place joins exactly two of them and which
    // comes back to where it began; empty when there is none.
    std::vector<size_t> FindClosedLoop() const
    {
        const std::vector<int> degree = Degrees();
        std::vector<bool> used(lines.size(), false);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (used[i] || degree[ends[i].first] != 2 || degree[ends[i].second] != 2)
                continue;
            std::vector<size_t> run = Walk(i, ends[i].first, used, degree);
            const size_t last = run.back();
            const bool back = ends[last].first == ends[i].first || ends[last].second == ends[i].first;
            bool plain = true;
            for (size_t index : run)
                plain = plain && degree[ends[index].first] == 2 && degree[ends[index].second] == 2;
            if (run.size() >= 2 && back && plain)
                return run;
        }
        return {};
    }

    // The runs between free ends and branch places.
    std::vector<std::vector<size_t>> CollectOpenChains() const
    {
        const std::vector<int> degree = Degrees();
        std::vector<bool> used(lines.size(), false);
        std::vector<std::vector<size_t>> chains;
        // Runs start only at a node whose degree is not two. A line between two plain joints is
        // skipped here and picked up by the walk that comes through it; a closed ring has no such
        // start and is left out altogether.
        for (size_t i = 0; i < lines.size(); ++i) {
            if (used[i])
                continue;
            if (degree[ends[i].first] != 2)
                chains.push_back(Walk(i, ends[i].first, used, degree));
            else if (degree[ends[i].second] != 2)
                chains.push_back(Walk(i, ends[i].second, used, degree));
        }
        return chains;
    }

    LineChain ChainOf(const std::vector<size_t>& run, std::vector<Shape2D*>& runOwners) const
    {
        std::vector<Line*> chainLines;
        std::vector<mat3> chainMatrices;
        runOwners.clear();
        for (size_t index : run) {
            chainLines.push_back(lines[index]);
            chainMatrices.push_back(matrices[index]);
            runOwners.push_back(owners[index]);
        }
        return LineChain(std::move(chainLines), std::move(chainMatrices));
    }
};

std::vector<mat3> MatricesOf(const std::vector<Shape2D*>& owners)
{
    std::vector<mat3> matrices;
    matrices.reserve(owners.size());
    for (Shape2D* owner : owners)
        matrices.push_back(owner->GetWorldMatrix());
    return matrices;
}

// Inserts the shape into the pattern the way a kept internal shape sits
// there, for the validity check only.
void InsertForCheck(Pattern* pattern, Shape2D* shape)
{
    // The caller keeps ownership and must call RemoveAfterCheck before the shape is destroyed, or
    // the pattern would be left with a dangling pointer.
    pattern->listInnerShape.push_back(shape);
    pattern->AddChild(shape);
}

void RemoveAfterCheck(Pattern* pattern, Shape2D* shape)
{
    std::erase(static_cast<Shape2DList::Base&>(pattern->listInnerShape), shape);
    shape->DetachFromParent();
}

} // namespace

// Returns whether the first and last points meet, and drops the repeated last point if so. With
// five points and five kinds, four of each remain; a last point of kind 1 or 3 stays.
bool PatternEditor::ClosePointLoop(TracedPolygon& polygon)
{
    auto& points = polygon.points;
    if (points.size() < 2 || !LineChain::Meet(points.front(), points.back()))
        return false;
    const int lastKind = polygon.kinds.empty() ? 0 : polygon.kinds.back();
    if (lastKind != 1 && lastKind != 3) {
        points.pop_back();
        if (polygon.kinds.size() > points.size())
            polygon.kinds.pop_back();
        if (polygon.flags.size() > points.size())
            polygon.flags.pop_back();
    }
    return true;
}

// Gives the first pattern, in editor order, that holds every one of the world points; points
// spread over two separate patterns give null.
Pattern* PatternEditor::FindPatternContaining(const std::vector<vec2>& points) const
{
    if (points.empty())
        return nullptr;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        const mat3 inverse = pattern->GetInverseWorldMatrix();
        const bool inside = std::all_of(points.begin(), points.end(), [&](const vec2& point) {
            return pattern->IsPointInside(LineDetail::Map2D(inverse, point));
        });
        if (inside)
            return pattern;
    }
    return nullptr;
}

// A polygon outside every pattern or with too few points is passed over, while one the pattern
// refuses ends the work and takes back the shapes this call has already added. So the result is
// either all usable polygons or none.
bool PatternEditor::AddLoopsAsInternalShapes(std::vector<TracedPolygon>& polygons, bool /*checkLoops*/, bool select,
                                             UnReMultipleOperations* outer, std::vector<Shape2D*>& out)
{
    if (polygons.empty())
        return false;
    auto group = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Trace"));
    const size_t firstOut = out.size();
    bool stopped = false;
    for (TracedPolygon& polygon : polygons) {
        Pattern* pattern = FindPatternContaining(polygon.points);
        if (!pattern)
            continue;
        // Traced outlines always enclose an area; a loop that runs back over
        // itself is refused by the validity check below.
        ClosePointLoop(polygon);
        const bool closed = true;
        // Fewer than three points enclose no area (two would make a closed
        // outline folded onto itself).
        if (polygon.points.size() < 3)
            continue;
        // Missing kinds are filled with 0 and surplus ones cut, giving one per point.
        polygon.kinds.resize(polygon.points.size(), 0);

        auto trial = std::make_unique<Shape2D>(polygon.points, polygon.kinds, pattern, closed, false, true);
        InsertForCheck(pattern, trial.get());
        const bool valid = pattern->IsOutlineValid(true, true);
        RemoveAfterCheck(pattern, trial.get());
        if (!valid) {
            stopped = true;
            break;
        }

        auto* shape = new Shape2D(polygon.points, polygon.kinds, pattern, closed, false, true);
        const PointList& shapePoints = shape->GetPointList();
        // The flags are used only when there is exactly one per point of the finished shape;
        // otherwise they could land on the wrong points.
        if (polygon.flags.size() == shapePoints.size())
            for (size_t i = 0; i < shapePoints.size(); ++i)
                Point::SetHandleSharedLinked(shapePoints[i], polygon.flags[i]);
        PatternList patterns(false);
        patterns.push_back(pattern);
        std::vector<Shape2DList> lists(1);
        lists[0].push_back(shape);
        AddShapes(patterns, lists, SeamLinePairGroupList(false), select, group.get());
        out.push_back(shape);
    }

    if (stopped || group->Count() == 0) {
        // The pointers this call appended name shapes that are about to be undone, so out goes
        // back to its earlier length.
        out.resize(firstOut);
        if (group->Count() > 0)
            UndoAndDiscard(group.release());
        return false;
    }
    if (outer)
        outer->Add(std::move(group));
    else
        AddUndo(group.release());
    return true;
}

bool PatternEditor::AddLoopAsPattern(TracedPolygon& polygon, bool select, UnReMultipleOperations* outer,
                                     std::vector<Pattern*>& out)
{
    ClosePointLoop(polygon);
    if (polygon.points.size() < 3)
        return false;
    polygon.kinds.resize(polygon.points.size(), 0);
    auto pattern = std::make_unique<Pattern>(polygon.points, polygon.kinds);
    if (!pattern->IsOutlineValid(true, true))
        return false;
    // The pointer is noted before release(), after which get() gives null. Up to here a refused
    // pattern is freed by its unique_ptr.
    out.push_back(pattern.get());
    PatternList patterns(false);
    patterns.push_back(pattern.release());
    AddPatterns(patterns, select, outer);
    return true;
}

bool PatternEditor::TraceClosedLoop(const std::vector<Line*>& loop, const std::vector<Shape2D*>& owners, bool asPattern,
                                    bool select, UnReMultipleOperations* outer, std::vector<Shape2D*>& out)
{
    if (loop.size() < 2 || owners.size() != loop.size())
        return false;
    const LineChain chain(loop, MatricesOf(owners));
    TracedPolygon polygon;
    bool forward = true;
    for (size_t i = 0; i < chain.Size(); ++i)
        chain.AppendLinePoints(i, polygon, forward, false);
    if (polygon.points.size() < 2)
        return false;
    polygon.kinds[0] = 0;
    if (asPattern) {
        std::vector<Pattern*> patterns;
        if (!AddLoopAsPattern(polygon, select, outer, patterns))
            return false;
        out.insert(out.end(), patterns.begin(), patterns.end());
        return true;
    }
    std::vector<TracedPolygon> polygons{std::move(polygon)};
    return AddLoopsAsInternalShapes(polygons, true, select, outer, out);
}

bool PatternEditor::TraceOpenChains(const std::vector<std::vector<Line*>>& chains,
                                    const std::vector<std::vector<Shape2D*>>& owners, bool select,
                                    UnReMultipleOperations* outer, std::vector<Shape2D*>& out)
{
    std::vector<TracedPolygon> polygons;
    for (size_t c = 0; c < chains.size() && c < owners.size(); ++c) {
        // An empty run must not get through: chain.Size() - 1 below would wrap round.
        if (chains[c].empty() || owners[c].size() != chains[c].size())
            continue;
        const LineChain chain(chains[c], MatricesOf(owners[c]));
        TracedPolygon polygon;
        bool forward = true;
        for (size_t i = 0; i < chain.Size(); ++i)
            chain.AppendLinePoints(i, polygon, forward, true);
        polygon.kinds[0] = 0;
        const size_t last = chain.Size() - 1;
        // The far end of the last line is added by hand: its end when that line was walked
        // forward, its start when it was walked backward.
        polygon.points.push_back(forward ? chain.EndOf(last) : chain.StartOf(last));
        polygon.kinds.push_back(0);
        polygon.flags.push_back(false);
        polygons.push_back(std::move(polygon));
    }
    // The runs have free ends, but the shapes are built closed, so the last point is joined back
    // to the first.
    return AddLoopsAsInternalShapes(polygons, false, select, outer, out);
}

bool PatternEditor::TraceInternalShape(int asPattern, int fromAreas, unsigned select, UnReFunction* outerRecord)
{
    // A record of another type counts as no record; the results then become undo steps of their
    // own.
    auto* outer = dynamic_cast<UnReMultipleOperations*>(outerRecord);
    if (fromAreas) {
        std::vector<Shape2D*> made;
        return TraceAreasAsInternalShapes(select != 0, outer, made);
    }

    std::vector<Pattern*> patterns;
    for (Shape2D* shape : GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            patterns.push_back(pattern);
    std::vector<Shape2D*> owners;
    std::vector<Line*> lines;
    CollectSelectedLinesWithShapes(patterns, owners, lines);
    // With no line selected the call ends at once, without the message or the Reset that a failed
    // trace gets.
    if (lines.empty())
        return false;

    TraceGraph graph;
    for (size_t i = 0; i < lines.size() && i < owners.size(); ++i)
        if (lines[i] && owners[i])
            graph.Add(lines[i], owners[i]);

    std::vector<Shape2D*> made;
    bool created = false;
    const std::vector<size_t> loop = graph.FindClosedLoop();
    if (!loop.empty()) {
        std::vector<Shape2D*> loopOwners;
        const LineChain chain = graph.ChainOf(loop, loopOwners);
        std::vector<Line*> loopLines;
        for (size_t i = 0; i < chain.Size(); ++i)
            loopLines.push_back(chain.LineAt(i));
        created = TraceClosedLoop(loopLines, loopOwners, asPattern != 0, select != 0, outer, made);
    }
    // Reached with no loop or with a refused one. A refused ring leaves no open run by itself, and
    // open runs become internal shapes even when asPattern is set.
    if (!created) {
        std::vector<std::vector<Line*>> chains;
        std::vector<std::vector<Shape2D*>> chainOwners;
        for (const std::vector<size_t>& run : graph.CollectOpenChains()) {
            std::vector<Line*> runLines;
            std::vector<Shape2D*> runOwners;
            for (size_t index : run) {
                runLines.push_back(graph.lines[index]);
                runOwners.push_back(graph.owners[index]);
            }
            chains.push_back(std::move(runLines));
            chainOwners.push_back(std::move(runOwners));
        }
        created = TraceOpenChains(chains, chainOwners, select != 0, outer, made);
        if (!created)
            ShowMessageBox(QCoreApplication::translate("PatternEditor", "Internal Shape cannot be created."));
    }

    ClearSelectionLists();

    // With an outer record the new shapes become the selection, and that change is recorded only
    // when it differs from the selection already there.
    if (outer && created) {
        Library* library = Library::GetInstance();
        std::vector<SelectedElement> before;
        library->CollectSelectedElements(before);
        library->ClearSelection();
        for (Shape2D* shape : made)
            shape->SelectUnlessLinkedSelected();
        std::vector<SelectedElement> after;
        library->CollectSelectedElements(after);
        if (!IsSameSelection(before, after))
            outer->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    }
    Reset();
    return created;
}

} // namespace Quilvane
