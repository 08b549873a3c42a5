/*
 * Changes how button heads and buttonholes are anchored to the layers of cloth they are sewn
 * through, and records each change for undo. An operation fills a ButtonItemCapture with the
 * items, their anchor lists and, where needed, transforms and print lists, then alters the items
 * and hands the capture to RecordButtonItemChange. Each part of the capture has to be taken before
 * the change that touches it. A separate path casts a ray from a start point through the cloth
 * patterns, sorts the hits by distance and cuts them down to one stack of layers, with a side for
 * each.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QtGlobal>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReChangeButtonItems.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

const char* const kSource = "PatternEditorButtonLayers.cpp";

// Consecutive hits closer than this (mm) belong to one stack of layers.
constexpr float kLayerGap = 50.0f;
// A hit on the same pattern this near (mm) to a kept one is the same layer.
constexpr float kDuplicateTolerance = 0.001f;
// A reference direction shorter than this counts as none.
constexpr float kZeroDirection = 1e-5f;

// One asker serves all editors: the static lives in the function, is built on first use and is
// empty until SetSewingLayerAsker fills it.
PatternEditor::SewingLayerAsker& Asker()
{
    static PatternEditor::SewingLayerAsker asker;
    return asker;
}

QString EditButtonText()
{
    return QCoreApplication::translate("PatternEditor", "Edit Button");
}

// Whether the item belongs to the source: by shape, some valid anchor lies
// inside the test shape; else some anchor lies on the source.
bool BelongsTo(const ButtonBase& item, const Pattern* source, const Shape2D* testShape, bool byShape)
{
    // Without byShape the test shape is not read, so it may be null or differ from the source.
    if (!byShape)
        return item.HasSewingAreaOn(source);
    if (testShape == nullptr)
        return false;
    // Anchor positions are in world coordinates while the inside test wants local ones. The matrix
    // is stored by columns, with the translation in elements 6 and 7: an inverse that only shifts
    // by (-10, 0) turns the world point (12, 3) into (2, 3).
    const mat3 inverse = testShape->GetInverseWorldMatrix();
    for (const ButtonSewingArea& area : item.GetSewingAreas()) {
        if (area.center.GetPattern() == nullptr || !area.center.IsValid())
            continue;
        const vec2 world = area.center.GetPosition2D();
        const vec2 local(inverse[0] * world.x + inverse[3] * world.y + inverse[6],
                         inverse[1] * world.x + inverse[4] * world.y + inverse[7]);
        if (testShape->IsPointInside(local))
            return true;
    }
    return false;
}

// Copies the print list as it stands now, so the call must come before any hole leaves or joins
// the pattern. A pattern already captured is skipped, which keeps its earlier copy and keeps
// patterns and printLists in step, index by index.
void AppendPattern(ButtonItemCapture& capture, Pattern* pattern)
{
    if (std::find(capture.patterns.begin(), capture.patterns.end(), pattern) != capture.patterns.end())
        return;
    capture.patterns.push_back(pattern);
    capture.printLists.emplace_back(pattern->listPrintTexture.begin(), pattern->listPrintTexture.end());
}

void CaptureButton(ButtonItemCapture& capture, ButtonHead* button)
{
    // buttons and buttonTransforms run in parallel, so both are appended together. The qualified
    // call reads the matrix through ButtonBase's own method, even if ButtonHead has one of the
    // same name.
    capture.buttons.push_back(button);
    capture.buttonTransforms.push_back(button->ButtonBase::GetTransformMatrix());
}

// The anchor lists are kept buttons first, then buttonholes: the lists are
// appended in that order once the items are known.
void CaptureAnchorLists(ButtonItemCapture& capture)
{
    // Clearing first lets the lists be rebuilt from scratch, so that list i belongs to button i
    // and the holes start at index buttons.size(). With 2 buttons and 3 holes, the second hole has
    // list 3.
    capture.anchorLists.clear();
    for (ButtonHead* button : capture.buttons)
        capture.anchorLists.push_back(button->GetSewingAreas());
    for (ButtonHole* hole : capture.buttonHoles)
        capture.anchorLists.push_back(hole->GetSewingAreas());
}

// The hole leaves the pattern it is printed on for the target: its place in
// the print lists, the child lists and the lists that free it.
void MoveHoleBetweenPatterns(ButtonHole* hole, Pattern* from, Pattern* to)
{
    from->listPrintTexture.erase(std::remove(from->listPrintTexture.begin(), from->listPrintTexture.end(), hole),
                                 from->listPrintTexture.end());
    // Ownership has to be read before the erase below, which would remove the evidence. Only a
    // hole that the old pattern owned is put in the new pattern's owned list, so it never has two
    // owners through this move.
    const bool owned = std::find(from->listPrintTextureOwned.begin(), from->listPrintTextureOwned.end(), hole) !=
                       from->listPrintTextureOwned.end();
    from->listPrintTextureOwned.erase(
        std::remove(from->listPrintTextureOwned.begin(), from->listPrintTextureOwned.end(), hole),
        from->listPrintTextureOwned.end());
    // The hole leaves its old parent before AddChild gives it the new one.
    hole->DetachFromParent();
    to->listPrintTexture.push_back(hole);
    if (owned) {
        to->listPrintTextureOwned.SetOwnsItems(true);
        to->listPrintTextureOwned.push_back(hole);
    }
    to->AddChild(hole);
    hole->SetOwningPattern(to);
    Shape2D::MarkForUpdate(hole, 4, true);
}

// Each buttonhole in the print lists of the patterns, with its pattern.
template <class Visit>
void ForEachButtonHole(const PatternList& patterns, Visit visit)
{
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        for (PrintTexture* print : pattern->listPrintTexture)
            if (auto* hole = dynamic_cast<ButtonHole*>(print))
                visit(pattern, hole);
    }
}

} // namespace

// One crossing of the ray with a pattern: the place on its mesh and the distance along the ray
// from the start point.
struct PatternEditor::LayerHit {
    ParametricPoint point;
    float distance = 0.0f;
};

void PatternEditor::SetSewingLayerAsker(SewingLayerAsker asker)
{
    Asker() = std::move(asker);
}

// out should arrive without buttons: the transform loop runs over all of out.buttons, so buttons
// already there with transforms would get a second one and the parallel lists would drift apart.
void PatternEditor::CaptureButtonItems(unsigned int filter, ButtonItemCapture& out) const
{
    CollectButtons(out.buttons, filter);
    for (ButtonHead* button : out.buttons)
        out.buttonTransforms.push_back(button->ButtonBase::GetTransformMatrix());
    // The patterns whose print lists hold a captured hole, each once.
    ForEachButtonHole(GetPatterns(), [&](Pattern* pattern, ButtonHole* hole) {
        if (!hole->MatchesState(static_cast<int>(filter)))
            return;
        out.buttonHoles.push_back(hole);
        out.holeTransforms.push_back(hole->GetLocalMatrix());
        AppendPattern(out, pattern);
    });
    CaptureAnchorLists(out);
}

// Captures the items that belong to one of the sources and match the filter. With markPatterns,
// the print lists of sources that have a captured hole are saved too; sources without one are left
// out.
void PatternEditor::CollectButtonItemsOnPatterns(const std::vector<Pattern*>& sources,
                                                 const std::vector<Shape2D*>& testShapes, ButtonItemCapture& out,
                                                 bool markPatterns, bool byShape, unsigned int filter) const
{
    // The two lists are parallel: testShapes[k] is the outline tested for sources[k] when byShape
    // is set.
    kqAssert(sources.size() == testShapes.size(), kSource, __LINE__);
    if (sources.empty())
        return;
    // Gives the index of the first source the item belongs to, or -1. The filter is checked only
    // after a source is found, and a mismatch ends the search, since state does not depend on the
    // source. An item lying on sources 1 and 3 counts for 1 only.
    const auto sourceOf = [&](const ButtonBase& item) -> int {
        for (size_t k = 0; k < sources.size(); ++k)
            if (BelongsTo(item, sources[k], testShapes[k], byShape))
                return item.MatchesState(static_cast<int>(filter)) ? static_cast<int>(k) : -1;
        return -1;
    };
    std::vector<bool> marked(sources.size(), false);
    for (Shape2D* shape : GetPatterns()) {
        auto* button = dynamic_cast<ButtonHead*>(shape);
        if (button != nullptr && !button->GetSewingAreas().empty() && sourceOf(*button) >= 0)
            CaptureButton(out, button);
    }
    ForEachButtonHole(GetPatterns(), [&](Pattern*, ButtonHole* hole) {
        const int k = sourceOf(*hole);
        if (k < 0)
            return;
        out.buttonHoles.push_back(hole);
        out.holeTransforms.push_back(hole->GetLocalMatrix());
        if (markPatterns)
            marked[static_cast<size_t>(k)] = true;
    });
    CaptureAnchorLists(out);
    // Marking first and appending here puts the patterns in source order, not in the order in
    // which the holes were met.
    for (size_t k = 0; k < sources.size(); ++k)
        if (marked[k])
            AppendPattern(out, sources[k]);
}

// Call this once the change is done, because the after deposit is taken here. The record goes into
// outer when the change is part of a larger operation, and otherwise becomes an undo step of its
// own.
void PatternEditor::RecordButtonItemChange(const QString& text, ButtonItemCapture capture,
                                           std::unique_ptr<HierarchyDeposit> before, UnReMultipleOperations* outer)
{
    auto after = std::make_unique<HierarchyDeposit>(this);
    // Callers that leave the hierarchy alone pass no deposit; both deposits then describe the
    // same, unchanged hierarchy.
    if (!before)
        before = std::make_unique<HierarchyDeposit>(this);
    auto record =
        std::make_unique<UnReChangeButtonItems>(this, text, std::move(capture), std::move(before), std::move(after));
    if (outer != nullptr)
        outer->Add(std::move(record));
    else
        AddUndo(std::move(record));
}

void PatternEditor::FlipButtons(UnReMultipleOperations* outer)
{
    ButtonItemCapture capture;
    CollectButtons(capture.buttons, 1);
    if (capture.buttons.empty())
        return;
    for (ButtonHead* button : capture.buttons)
        capture.buttonTransforms.push_back(button->ButtonBase::GetTransformMatrix());
    // The anchor lists are copied before the loop reverses them, so the record carries the old
    // order.
    CaptureAnchorLists(capture);
    for (ButtonHead* button : capture.buttons) {
        // The areas are reversed before the mesh and the tacks are redone, so that both steps run
        // on the new order.
        button->ReverseSewingAreas();
        ParametricPoint none;
        button->ApplyStyleMesh(none);
        button->RebuildTacks();
    }
    RecordButtonItemChange(QStringLiteral("Flip buttons"), std::move(capture), nullptr, outer);
}

// With collectSelected the caller's list is emptied and refilled, so the caller sees which buttons
// were reset. Otherwise the given buttons are used as they are. An empty list leaves no record and
// does not touch the gizmo.
void PatternEditor::ResetButton3DPositions(std::vector<ButtonHead*>& buttons, bool collectSelected,
                                           UnReMultipleOperations* outer)
{
    if (collectSelected) {
        buttons.clear();
        CollectButtons(buttons, 1);
    }
    if (buttons.empty())
        return;
    ButtonItemCapture capture;
    for (ButtonHead* button : buttons)
        CaptureButton(capture, button);
    // Transforms and anchors are saved before ApplyStyleMesh runs on the buttons.
    CaptureAnchorLists(capture);
    for (ButtonHead* button : buttons) {
        ParametricPoint none;
        button->ApplyStyleMesh(none);
    }
    RecordButtonItemChange(QCoreApplication::translate("PatternEditor", "Reset 3D Position"), std::move(capture),
                           nullptr, outer);
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->SwitchOffView3DGizmo();
}

// Hands the items sewn to each source over to the clone at the same index. Anchors are remapped in
// every case; with over set, holes also move into the clone's print list and heads are pushed
// outwards by the source's collision thickness.
void PatternEditor::MoveButtonItemsToLayerClones(const std::vector<Pattern*>& sources,
                                                 const std::vector<Pattern*>& clones, bool over,
                                                 UnReMultipleOperations* outer)
{
    kqAssert(sources.size() == clones.size(), kSource, __LINE__);
    ButtonItemCapture capture;
    const std::vector<Shape2D*> tests(sources.begin(), sources.end());
    // over doubles as markPatterns: print lists need saving only when holes are going to change
    // pattern.
    CollectButtonItemsOnPatterns(sources, tests, capture, over, false, 0);
    const std::vector<IPatternPiece*> from(sources.begin(), sources.end());
    const std::vector<IPatternPiece*> to(clones.begin(), clones.end());
    // A clone shares its source's frame: the new anchors keep the local
    // position and find their triangles on the clone.
    for (ButtonHead* button : capture.buttons) {
        button->RemapSewingAreas(from, to, over);
        button->RelocateSewingAreas();
    }
    for (ButtonHole* hole : capture.buttonHoles) {
        hole->RemapSewingAreas(from, to, over);
        hole->RelocateSewingAreas();
    }
    // The anchors have been remapped by now, but no hole has changed its parent yet, so this
    // deposit still shows the old hierarchy.
    auto before = std::make_unique<HierarchyDeposit>(this);
    if (over) {
        // The count is fixed up front because the loop appends the clones to the same list; a
        // bound read from the list would run on into them.
        const size_t marked = capture.patterns.size();
        std::vector<size_t> layers;
        for (size_t m = 0; m < marked; ++m) {
            // The search succeeds because the captured patterns were all taken from sources. The
            // clone's print list is saved here, before any hole is added to it.
            const auto at = std::find(sources.begin(), sources.end(), capture.patterns[m]);
            const size_t l = static_cast<size_t>(at - sources.begin());
            layers.push_back(l);
            AppendPattern(capture, clones[l]);
        }
        // Finds the clone an item now hangs on by its first anchor, which works only after the
        // remap above. An item whose first anchor is on no clone gives -1 and is neither shifted
        // nor moved.
        const auto cloneIndex = [&](const ButtonBase& item) -> int {
            const IPatternPiece* first = item.GetFirstAnchorLine();
            for (size_t l = 0; l < clones.size(); ++l)
                if (first != nullptr && first == static_cast<IPatternPiece*>(clones[l]))
                    return static_cast<int>(l);
            return -1;
        };
        for (ButtonHead* button : capture.buttons) {
            const int l = cloneIndex(*button);
            if (l < 0)
                continue;
            // The shift runs from model point 0 towards model point 1. With the points at (0, 0,
            // 0) and (0, 0, 2) and a thickness of 2.5, the length is 2, the direction is (0, 0, 1)
            // and shift[14] becomes 2.5.
            const vec3 a = button->GetModelPoint(0).GetPosition3D();
            const vec3 b = button->GetModelPoint(1).GetPosition3D();
            vec3 direction = b - a;
            const float length = Vec3Length(direction);
            // Points that nearly coincide give no direction, and dividing by their distance would
            // blow up, so the x axis stands in.
            direction = length < kZeroDirection ? vec3(1.0f, 0.0f, 0.0f) : direction * (1.0f / length);
            const float offset = sources[static_cast<size_t>(l)]->GetCollisionThickness();
            // Elements 12 to 14 hold the translation of the matrix.
            mat4 shift = Mat4Identity();
            shift[12] = direction.x * offset;
            shift[13] = direction.y * offset;
            shift[14] = direction.z * offset;
            button->SetTransformMatrix(Mat4Multiply(shift, button->ButtonBase::GetTransformMatrix()));
        }
        kqAssert(capture.buttonHoles.size() >= capture.holeTransforms.size(), kSource, __LINE__);
        for (ButtonHole* hole : capture.buttonHoles) {
            const int l = cloneIndex(*hole);
            if (l < 0)
                continue;
            MoveHoleBetweenPatterns(hole, sources[static_cast<size_t>(l)], clones[static_cast<size_t>(l)]);
        }
    }
    RecordButtonItemChange(QStringLiteral("Move button item"), std::move(capture), std::move(before), outer);
}

// Adds to hits each crossing of the ray with the cloth patterns, kept in order of distance. The
// caller puts the start point in as the one hit at distance 0, which lets the duplicate test drop
// the ray's own crossing of the start layer.
void PatternEditor::CastRayThroughPatterns(const vec3& origin, const vec3& direction, std::vector<LayerHit>& hits) const
{
    kqAssert(hits.size() == 1, kSource, __LINE__);
    const ClothItems* cloth = Library::GetInstance()->GetClothControllerItems();
    if (cloth == nullptr)
        return;
    for (Shape2D* shape : cloth->GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        // Curved patterns and trims do not count as layers.
        if (pattern == nullptr || pattern->IsCurvedPattern() || pattern->IsTrimKind())
            continue;
        const vec3* positions = pattern->GetPositions();
        const uint32_t* indices = pattern->GetTriangleIndices();
        if (positions == nullptr || indices == nullptr)
            continue;
        const uint32_t vertexCount = pattern->GetOwnVertexCount();
        const uint32_t triangles = pattern->GetTriangleCount3D();
        for (uint32_t t = 0; t < triangles; ++t) {
            // A triangle naming a vertex past the positions cannot be hit.
            if (indices[3 * t] >= vertexCount || indices[3 * t + 1] >= vertexCount || indices[3 * t + 2] >= vertexCount)
                continue;
            float u = 0.0f;
            float v = 0.0f;
            float distance = 0.0f;
            if (!RayMeshTriangleIntersect(positions, indices, t, origin, direction, u, v, distance))
                continue;
            // A ray through an edge shared by two triangles meets both at nearly the same
            // distance. Hits at 12.0 and 12.0005 on one pattern become a single layer, while two
            // patterns touching at 12.0 remain two.
            const bool duplicate = std::any_of(hits.begin(), hits.end(), [&](const LayerHit& kept) {
                return kept.point.GetPattern() == static_cast<IPatternPiece*>(pattern) &&
                       std::fabs(kept.distance - distance) <= kDuplicateTolerance;
            });
            if (duplicate)
                continue;
            LayerHit hit;
            // u and v weigh the second and third corners, and the first gets the rest so that the
            // weights add up to 1: u = 0.25 and v = 0.5 give (0.25, 0.25, 0.5).
            hit.point.SetFromMesh(pattern, static_cast<int>(t), vec3(1.0f - u - v, u, v));
            hit.distance = distance;
            // Inserting before the first farther hit keeps the list sorted, which
            // StackButtonLayers relies on when it compares neighbours. Into 0, 3, 8 a hit at 5
            // goes before the 8.
            const auto at =
                std::find_if(hits.begin(), hits.end(), [&](const LayerHit& kept) { return kept.distance > distance; });
            hits.insert(at, std::move(hit));
        }
    }
}

// Takes the run of hits that starts at the first one and ends at the first gap of kLayerGap or
// more, then limits it to cap. Distances 0, 4, 9, 70 give three layers, since 61 separates the
// last two; a cap of 2 keeps only the first two.
void PatternEditor::StackButtonLayers(const std::vector<LayerHit>& hits, const vec3& direction, unsigned int cap,
                                      int side, std::vector<ParametricPoint>& layers, std::vector<int>& sides)
{
    size_t count = hits.empty() ? 0 : 1;
    for (size_t i = 1; i < hits.size(); ++i) {
        if (hits[i].distance - hits[i - 1].distance >= kLayerGap)
            break;
        ++count;
    }
    const size_t n = std::min(count, static_cast<size_t>(cap));
    for (size_t i = 0; i < n; ++i) {
        layers.push_back(hits[i].point);
        if (i == 0) {
            // The first layer is the start point, whose side the caller has already chosen.
            sides.push_back(side);
            continue;
        }
        const IPatternPiece* pattern = hits[i].point.GetPattern();
        const vec3 normal = pattern != nullptr ? GetTriangleNormal3D(*pattern, hits[i].point.GetTriangleIndex())
                                               : vec3(0.0f, 0.0f, 1.0f);
        // The side is 1 when the triangle faces along the ray and 0 when it faces against it. This
        // agrees with FindButtonLayers, which sends the ray along the start's normal for side 1
        // and reverses it for side 0.
        sides.push_back(Vec3Dot(normal, direction) >= 0.0f ? 1 : 0);
    }
}

// Both lists are emptied first, so every early return leaves them empty; otherwise they have equal
// length and layers[i] goes with sides[i].
void PatternEditor::FindButtonLayers(const ParametricPoint& start, unsigned int cap, int side,
                                     std::vector<ParametricPoint>& layers, std::vector<int>& sides) const
{
    layers.clear();
    sides.clear();
    if (Library::GetInstance()->GetClothController() == nullptr)
        return;
    // A start off its mesh gives no ray: no layer is found under it.
    const IPatternPiece* pattern = start.GetPattern();
    if (pattern == nullptr || !start.IsValid())
        return;
    const vec3 origin = start.GetPosition3D();
    vec3 direction = GetTriangleNormal3D(*pattern, start.GetTriangleIndex());
    if (side == 0)
        direction = vec3(-direction.x, -direction.y, -direction.z);
    // Seeded with the start itself, as CastRayThroughPatterns requires.
    std::vector<LayerHit> hits(1);
    hits[0].point = start;
    hits[0].distance = 0.0f;
    CastRayThroughPatterns(origin, direction, hits);
    StackButtonLayers(hits, direction, cap, side, layers, sides);
}

// Every pattern of the editor serves as a source, so an item is found by an anchor on any of them.
// The capture is filled before the question is asked, while the anchor lists still have their old
// length.
void PatternEditor::SetNumberOfSewingLayers(UnReMultipleOperations* outer)
{
    ButtonItemCapture capture;
    std::vector<Pattern*> sources;
    for (Shape2D* shape : GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            sources.push_back(pattern);
    const std::vector<Shape2D*> tests(sources.begin(), sources.end());
    CollectButtonItemsOnPatterns(sources, tests, capture, false, false, 2);
    if (capture.Empty())
        return;
    // The count offered comes from the first button, or from the first hole when there are no
    // buttons, even if other items have different counts.
    const ButtonBase* first = !capture.buttons.empty() ? static_cast<const ButtonBase*>(capture.buttons.front())
                                                       : static_cast<const ButtonBase*>(capture.buttonHoles.front());
    const int current = static_cast<int>(first->GetSewingAreas().size());
    if (!Asker()) {
        qCWarning(lcModel, "Set Number of Sewing Layers: no dialog is installed; nothing changes");
        return;
    }
    // Starts at the current count, so an asker that accepts without setting it keeps that count. A
    // refusal, zero or a negative number ends the operation with nothing changed.
    int chosen = current;
    if (!Asker()(current, chosen) || chosen <= 0)
        return;
    bool changed = false;
    // The call stands to the left of the || on purpose: the other way round, the first item that
    // changed would short-circuit the calls for the rest.
    for (ButtonHead* button : capture.buttons)
        changed = button->SetSewingAreaCount(chosen) || changed;
    for (ButtonHole* hole : capture.buttonHoles)
        changed = hole->SetSewingAreaCount(chosen) || changed;
    if (!changed)
        return;
    // Measures and tacks follow from the anchors, so they are redone after the counts are final.
    // This covers all captured items, including those whose count was already right.
    for (ButtonHead* button : capture.buttons) {
        button->UpdateAnchorMeasures();
        button->RebuildTacks();
    }
    for (ButtonHole* hole : capture.buttonHoles) {
        hole->UpdateMeasures();
        hole->UpdateBindPoints(false);
        hole->RebuildTacks();
    }
    RecordButtonItemChange(EditButtonText(), std::move(capture), nullptr, outer);
}

} // namespace Quilvane
