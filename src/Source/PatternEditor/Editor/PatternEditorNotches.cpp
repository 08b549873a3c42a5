// Notches put on outline lines by the 2D window's "Add Notch" and the notch
// tool, and internal shapes turned into baselines.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReAddNotch.h"
#include "Source/PatternEditor/UnRe/UnReChangeChalkShape.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

const char* const kSource = "PatternEditorNotches";
// Element type of the plain 2D shapes inside patterns.
constexpr int kInnerShapeType = 17;
// A notch this close (mm, in the world) to a line end stands on that end.
constexpr float kEndSnapDistance = 0.55f;

// Returns the selection as it stands at the moment of the call, so undo records can hold one list
// from before a change and one from after it.
std::vector<SelectedElement> CurrentSelection()
{
    std::vector<SelectedElement> out;
    Library::GetInstance()->CollectSelectedElements(out);
    return out;
}

// Compares element IDs position by position, so the same elements in a different order count as
// different.
bool SameSelection(const std::vector<SelectedElement>& a, const std::vector<SelectedElement>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].GetElementID() != b[i].GetElementID())
            return false;
    }
    return true;
}

// The position, moved onto a line end when the world point there is within
// the snapping distance of it (the start first).
float SnapToEnds(const Line& line, const mat3& world, const vec2& localPoint, float position)
{
    // A line lacking either end point cannot be measured against, so the position is returned
    // unchanged.
    if (!line.GetStartPoint() || !line.GetEndPoint())
        return position;
    // Distances are taken after mapping to the world, so the threshold keeps its size on screen
    // geometry even when the shape's own matrix scales it.
    const vec2 at = LineDetail::Map2D(world, localPoint);
    if (Vec2Length(LineDetail::Map2D(world, line.GetStartPoint()->GetPosition2D()) - at) < kEndSnapDistance)
        return 0.0f;
    if (Vec2Length(LineDetail::Map2D(world, line.GetEndPoint()->GetPosition2D()) - at) < kEndSnapDistance)
        return 1.0f;
    return position;
}

bool IsTrimPattern(Shape2D* shape)
{
    auto* pattern = dynamic_cast<Pattern*>(shape);
    return pattern != nullptr && pattern->IsTrimKind();
}

bool IsPointSelected(const Point* point)
{
    return point != nullptr && point->IsSelected();
}

} // namespace

// Adds notches to the given lines of the shape and to the matching lines of its linked shapes,
// then selects them and records one undo step. positions[i] holds the parameters for lines[i], so
// both vectors must have the same length. Returns false, with no record made, when nothing could
// be added. With a group the record joins it; without one it goes straight onto the undo stack.
bool PatternEditor::AddNotches(Shape2D* shape, const std::vector<Line*>& lines,
                               const std::vector<std::vector<float>>& positions, UnReMultipleOperations* group)
{
    if (!shape || lines.empty() || positions.empty() || lines.size() != positions.size())
        return false;
    const std::vector<SelectedElement> before = CurrentSelection();

    std::vector<Shape2D*> linked;
    GetInstanceTwins<Shape2D>(shape, linked);
    // The symmetry partner may have instances of its own, so its twins are gathered into the same
    // list and receive the notches too.
    if (Symmetry* side = dynamic_cast<Symmetry*>(shape); side && side->GetPartner()) {
        auto* twin = dynamic_cast<Shape2D*>(side->GetPartner());
        kqAssert(twin != nullptr, kSource, __LINE__);
        if (twin)
            GetInstanceTwins<Shape2D>(twin, linked);
    }
    // The shape itself has to lead the list; otherwise the line indices below would be looked up
    // for a set that does not begin with their source.
    kqAssert(!linked.empty() && linked.front() == shape, kSource, __LINE__);
    if (linked.empty() || linked.front() != shape)
        return false;

    const LineList& ownLines = shape->GetLineList();
    std::vector<Shape2D*> changedShapes;
    std::vector<Line*> changedLines;
    std::vector<std::vector<Notch*>> oldLists;
    std::vector<Notch*> newNotches;
    for (Shape2D* member : linked) {
        const mat3 world = member->GetWorldMatrix();
        const LineList& memberLines = member->GetLineList();
        bool memberChanged = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto found = std::find(ownLines.begin(), ownLines.end(), lines[i]);
            if (found == ownLines.end())
                continue;
            const size_t index = static_cast<size_t>(found - ownLines.begin());
            if (index >= memberLines.size() || memberLines[index] == nullptr)
                continue;
            Line* line = memberLines[index];
            // The list is copied before the first AddNotch, because the undo record needs the
            // notches the line had earlier.
            std::vector<Notch*> oldList = line->GetNotches();
            bool lineChanged = false;
            for (float p : positions[i]) {
                // Written as a negated range test so that NaN, which fails every comparison, is
                // rejected along with values outside 0 to 1.
                if (!(p >= 0.0f && p <= 1.0f))
                    continue;
                // Snapping is done per member with its own world matrix, and p is a loop copy, so
                // the caller's positions stay as given for the next member.
                p = SnapToEnds(*line, world, line->EvaluateAt(p), p);
                Notch* notch = line->AddNotch(p, NotchInfo{});
                notch->Update(member);
                newNotches.push_back(notch);
                lineChanged = true;
            }
            // changedLines and oldLists grow together, which keeps entry i of one describing entry
            // i of the other in the record.
            if (lineChanged) {
                changedLines.push_back(line);
                oldLists.push_back(std::move(oldList));
                memberChanged = true;
            }
        }
        if (memberChanged)
            changedShapes.push_back(member);
    }
    // Leaves before the selection is touched, so a call that adds nothing keeps the user's
    // selection.
    if (changedShapes.empty() || changedLines.empty() || changedLines.size() != oldLists.size())
        return false;

    for (Shape2D* changed : changedShapes)
        changed->ApplyToLines();
    // The new notches replace the selection before the record is built, since CurrentSelection()
    // there supplies the state to restore on redo.
    Library::GetInstance()->ClearSelection();
    for (Notch* notch : newNotches)
        notch->SelectUnlessLinkedSelected();
    auto record = std::make_unique<UnReAddNotch>(this, changedShapes, changedLines, std::move(oldLists), newNotches,
                                                 before, CurrentSelection());
    if (group != nullptr)
        group->Add(std::move(record));
    else
        AddUndo(std::move(record));
    return true;
}

// Convenience form for one line and one position, with the same linking, snapping and undo
// behaviour as AddNotches.
bool PatternEditor::AddNotch(Shape2D* shape, Line* line, float position, UnReMultipleOperations* group)
{
    return AddNotches(shape, {line}, {{position}}, group);
}

// Chooses where notches go from what is picked: selected points first, then clicked points, then
// the picked line's own parameter. The result is not a count of notches: true is also returned
// when there is no current shape or no picked line, while a trim pattern or a point selection that
// yields nothing gives false.
bool PatternEditor::AddNotchCommand()
{
    Shape2D* current = GetCurrentShape();
    if (!current)
        return true;
    if (IsTrimPattern(current))
        return false;

    // A picked point on the current shape switches to point mode, which covers the selected points
    // of all non-trim patterns and their inner shapes, not just those of the current shape.
    if (current->GetPickedPoint() != nullptr) {
        struct Request {
            Shape2D* shape;
            std::vector<Line*> lines;
            std::vector<std::vector<float>> positions;
        };
        std::vector<Request> requests;
        // Keeps one entry per line, as AddNotches takes a list of positions for each. An open
        // shape made of a single line with both ends selected ends up with one line and the
        // positions 0 and 1.
        const auto addTo = [](Request& request, Line* line, float position) {
            const auto found = std::find(request.lines.begin(), request.lines.end(), line);
            if (found != request.lines.end()) {
                request.positions[static_cast<size_t>(found - request.lines.begin())].push_back(position);
                return;
            }
            request.lines.push_back(line);
            request.positions.push_back({position});
        };
        for (Shape2D* item : GetPatterns()) {
            auto* pattern = dynamic_cast<Pattern*>(item);
            if (pattern == nullptr || pattern->IsTrimKind())
                continue;
            Request outline{pattern, {}, {}};
            for (Line* line : pattern->GetLineList()) {
                // Looking at start points alone visits each corner of a closed outline once;
                // testing end points as well would notch a shared corner from both of its lines.
                if (line && IsPointSelected(line->GetStartPoint()))
                    addTo(outline, line, 0.0f);
            }
            if (!outline.lines.empty())
                requests.push_back(std::move(outline));
            for (Shape2D* inner : pattern->listInnerShape) {
                if (inner == nullptr)
                    continue;
                Request request{inner, {}, {}};
                const LineList& innerLines = inner->GetLineList();
                for (Line* line : innerLines) {
                    if (line && IsPointSelected(line->GetStartPoint()))
                        addTo(request, line, 0.0f);
                }
                // In an open shape the final point starts no line. Three lines have four points,
                // and the fourth is reached only as the end of the last line, hence position 1.
                if (!innerLines.empty() && !innerLines.IsClosed()) {
                    Line* last = innerLines.back();
                    if (last && IsPointSelected(last->GetEndPoint()))
                        addTo(request, last, 1.0f);
                }
                if (!request.lines.empty())
                    requests.push_back(std::move(request));
            }
        }
        if (requests.empty())
            return false;
        // The notches of all shapes share this group, so a single undo removes them together.
        auto group =
            std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Add Notch"));
        for (const Request& request : requests)
            AddNotches(request.shape, request.lines, request.positions, group.get());
        // An empty group is dropped here, which avoids an undo step that does nothing.
        if (group->Count() == 0)
            return false;
        AddUndo(std::move(group));
        return true;
    }

    Line* picked = current->GetPickedLine();
    if (picked == nullptr)
        return true;
    // Without stored click points there is one notch, at the parameter where the line was picked.
    if (notchClickPoints.empty()) {
        AddNotch(current, picked, current->GetPickedLineParam());
        return true;
    }

    // Each clicked point goes onto its nearest outline line; points that
    // land on the same position of a line make one notch.
    const mat3 world = current->GetWorldMatrix();
    // Click points are in world coordinates while the outline is searched in the shape's own, so
    // they are mapped back through the inverse matrix.
    const mat3 toLocal = Mat3Inverse(world);
    std::map<Line*, std::set<float>> byLine;
    // The map is sorted by pointer value, which varies between runs; this vector keeps the lines
    // in the order they were first clicked.
    std::vector<Line*> order;
    for (const vec2& clicked : notchClickPoints) {
        vec2 nearest{0.0f, 0.0f};
        float parameter = 0.0f;
        Line* line = current->GetLineList().FindNearestLine(LineDetail::Map2D(toLocal, clicked), nearest, parameter);
        if (line == nullptr)
            continue;
        if (byLine.find(line) == byLine.end())
            order.push_back(line);
        // Snapping comes before the insert so that near-end clicks merge. Clicks 0.2 and 0.4 mm
        // from the start both become 0 and leave one entry in the set.
        byLine[line].insert(SnapToEnds(*line, world, nearest, parameter));
    }
    std::vector<Line*> lines;
    std::vector<std::vector<float>> positions;
    for (Line* line : order) {
        lines.push_back(line);
        positions.emplace_back(byLine[line].begin(), byLine[line].end());
    }
    if (!lines.empty() && lines.size() == positions.size())
        AddNotches(current, lines, positions);
    return true;
}

// Replaces wholly selected inner shapes with baselines and carries the change over to linked
// patterns. It first gathers the shapes, then builds the baselines, then deletes the sources, all
// inside one undo group.
void PatternEditor::ConvertToBaseline()
{
    std::vector<Pattern*> patterns;
    std::vector<std::vector<Shape2D*>> shapeLists;
    // Holds each shape already gathered, so one reached both through its own selection and through
    // a linked pattern is converted once.
    std::set<Shape2D*> taken;
    for (Shape2D* item : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(item);
        if (pattern == nullptr)
            continue;
        std::vector<Shape2D*> gathered;
        for (Shape2D* inner : pattern->listInnerShape) {
            // An empty line list is ruled out explicitly, so IsAllSelected() is asked only of
            // shapes that have lines.
            if (inner != nullptr && inner->GetType() == kInnerShapeType && !taken.count(inner) &&
                !inner->GetLineList().empty() && inner->GetLineList().IsAllSelected())
                gathered.push_back(inner);
        }
        if (gathered.empty())
            continue;
        taken.insert(gathered.begin(), gathered.end());
        // patterns and shapeLists are parallel: entry i of the second holds the shapes to convert
        // in pattern i. Any push to one needs a push to the other.
        patterns.push_back(pattern);
        shapeLists.push_back(gathered);

        // The linked patterns take the copies of the gathered shapes too.
        std::vector<Pattern*> linkedPatterns;
        GetLinkedTwins<Pattern>(pattern, linkedPatterns);
        for (Pattern* other : linkedPatterns) {
            if (other == nullptr || other == pattern)
                continue;
            std::vector<Shape2D*> linkedShapes;
            for (Shape2D* inner : other->listInnerShape) {
                if (inner == nullptr || inner->GetType() != kInnerShapeType || taken.count(inner))
                    continue;
                std::vector<Shape2D*> twins;
                GetLinkedTwins<Shape2D>(inner, twins);
                // A shape in a linked pattern is taken when one of its twins was gathered, even if
                // it is not selected itself.
                const bool linkedToGathered = std::any_of(twins.begin(), twins.end(), [&](Shape2D* twin) {
                    return twin != inner && std::find(gathered.begin(), gathered.end(), twin) != gathered.end();
                });
                if (linkedToGathered)
                    linkedShapes.push_back(inner);
            }
            if (linkedShapes.empty())
                continue;
            taken.insert(linkedShapes.begin(), linkedShapes.end());
            patterns.push_back(other);
            shapeLists.push_back(std::move(linkedShapes));
        }
    }
    if (patterns.empty())
        return;

    // Captured before the selection is changed below, as both the records and the final comparison
    // refer to it.
    std::vector<SelectedElement> before = CurrentSelection();
    auto group = std::make_unique<UnReMultipleOperations>(
        this, QCoreApplication::translate("UnReFunction", "Convert to Baseline"));

    // The baselines: copies of the shapes' outlines, placed where the shapes
    // are. The pattern's own store keeps them, so it frees them whether the
    // step is done or undone.
    auto hierarchyBefore = std::make_unique<HierarchyDeposit>(this);
    std::vector<DummyShape2DList> listsBefore;
    std::vector<DummyShape2DList> newLists;
    for (size_t i = 0; i < patterns.size(); ++i) {
        Pattern* pattern = patterns[i];
        // The copy is taken before the push_back calls below, so it lacks the baselines this pass
        // is about to add.
        listsBefore.push_back(pattern->listDummyShape);
        DummyShape2DList added;
        for (Shape2D* shape : shapeLists[i]) {
            auto* baseline = new DummyShape2D(*shape, pattern);
            baseline->SetDummyType(DummyPlain);
            baseline->SetName(shape->GetName());
            baseline->ApplyKindColour();
            // The baseline goes into the visible list, which undo can swap back, and into the
            // owning list, which keeps it alive while it is out of the visible one.
            pattern->listDummyShape.push_back(baseline);
            pattern->listDummyShapeOwned.push_back(baseline);
            added.push_back(baseline);
        }
        newLists.push_back(std::move(added));
    }

    // The source shapes, including linked copies, become the selection, which the record stores as
    // its after state and which is in place when the deletion runs.
    Library::GetInstance()->ClearSelection();
    for (const std::vector<Shape2D*>& list : shapeLists) {
        for (Shape2D* shape : list)
            shape->SelectUnlessLinkedSelected();
    }
    // The second HierarchyDeposit is built here, after the lists have changed, and pairs with the
    // one made before them.
    group->Add(std::make_unique<UnReChangeChalkShape>(this, std::move(hierarchyBefore),
                                                      std::make_unique<HierarchyDeposit>(this), patterns,
                                                      std::move(listsBefore), newLists, before, CurrentSelection()));

    // Passing a copy leaves the original list intact for the comparison that follows.
    std::vector<SelectedElement> deletionSelection = before;
    DeleteClothItems(ClothItems(*this), deletionSelection, group.get());

    const std::vector<SelectedElement> after = CurrentSelection();
    // Deleting shapes can alter the selection, so a selection record closes the group when the
    // result differs from the starting state.
    if (!SameSelection(before, after))
        group->Add(std::make_unique<UnReSelection>(this, before, after));
    AddUndo(std::move(group));
}

} // namespace Quilvane
