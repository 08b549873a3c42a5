// What lies under a point of the 2D pattern window: the editor's form of the
// tree pick, the pick of any editable item, and the picks of thick lines,
// instruction lines and seam pairs. Everything is found on the CPU from the
// outlines; the drawing is not asked.

#include <cfloat>
#include <cmath>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/PatternWindowPicker.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"

namespace Quilvane {

namespace {

// Reach of PickAt in screen pixels; it is turned into millimetres before use, because the picks
// measure in the units of the patterns.
constexpr float kPickAtPixels = 6.0f;
// The side of the square window around a thick-line pick.
constexpr float kThickLineWindowPixels = 24.0f;

// Bits of displayFlags that PickThickLines tests one by one, so that hidden lines are not picked.
// A value of 0x300000, for example, offers stitches and sewing but neither puckering nor
// annotations.
constexpr uint32_t kShowStitches = 0x100000u;
constexpr uint32_t kShowSewing = 0x200000u;
constexpr uint32_t kShowPuckering = 0x400000u;
constexpr uint32_t kShowAnnotations = 0x4000000u;
constexpr uint32_t kShowOuterSeamAllowance = 0x20000000u;
// The sewing tools pick the groups other than the one they build.
bool IsSewingEditMode(int mode)
{
    return mode == EditModeEditTopstitch || mode == EditModeSeamLineTopstitch;
}

// The pattern and then its internal shapes, each given to visit.
template <typename Visit>
void ForPatternAndInnerShapes(Shape2D* shape, Visit&& visit)
{
    // Callers hand over list entries unchecked, so a null shape is passed over here. A shape that
    // is not a Pattern is visited alone.
    if (!shape)
        return;
    visit(*shape);
    if (auto* pattern = dynamic_cast<Pattern*>(shape)) {
        for (Shape2D* inner : pattern->listInnerShape) {
            if (inner)
                visit(*inner);
        }
    }
}

} // namespace

// Tries the transform box's handles first and then the scene tree, so a handle wins over any shape
// lying under it. The box's active handle changes as a side effect, even when null is returned.
Shape2D* PatternEditor::Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                             bool printFlag)
{
    // A point no handle is near clears the box's active handle.
    selectionBox.PickHandle(vec2(FLT_MAX, FLT_MAX), 0.0f);
    if ((flags & kPickTransformBox) && IsTransformBoxActive()) {
        // The world size of one pixel goes to the handle test, which lets the handles' reach
        // follow the zoom. Without a camera the fixed conversion to millimetres stands in.
        const float pixelSize = camera ? camera->PixelsToWorld(1.0f) : PixelsToMillimetres(1.0f);
        if (selectionBox.PickHandle(point, pixelSize) >= 0) {
            std::vector<Shape2D*> selected;
            CollectSelectedShapes(selected, false);
            // A handle belongs to the whole selection, so the first selected shape answers for it.
            // With nothing selected the search goes on in the tree.
            if (!selected.empty())
                return selected.front();
        }
    }
    Transformer* hit = Transformer::Pick(point, tolerance, clearFlag, flags, camera, printFlag);
    // A binding shape ends the pick with null; whatever lies beneath it is not looked for.
    if (dynamic_cast<BindingShape2D*>(hit))
        return nullptr;
    return dynamic_cast<Shape2D*>(hit);
}

// Searches in a fixed order and returns the first hit: the editor's own dummy shapes, the tree,
// the patterns' reference lines, then their prints. Callers should use the returned shape, since
// this function stores only the tree's result in pickedShape: a dummy hit leaves the former value,
// and a reference line or print leaves null.
Shape2D* PatternEditor::PickAt(const vec2& point, bool clearFlag)
{
    Camera* camera = GetActive2DCamera();
    const float tolerance = PixelsToMillimetres(kPickAtPixels);
    for (DummyShape2D* dummy : editorDummyShapes) {
        if (dummy && dummy->PickLine(point, tolerance, false, camera))
            return dummy;
    }
    pickedShape = Pick(point, tolerance, clearFlag, Shape2D::kPickLines, camera, false);
    if (pickedShape)
        return pickedShape;

    std::vector<Pattern*> patterns;
    for (Shape2D* shape : GetPatterns()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            patterns.push_back(pattern);
    }
    // The bounds of all reference lines are brought up to date in a pass of their own, before the
    // first of them is tested.
    for (Pattern* pattern : patterns) {
        for (DummyShape2D* line : pattern->listReferenceLine) {
            if (line)
                line->RefreshBounds(true, false);
        }
    }
    for (Pattern* pattern : patterns) {
        for (DummyShape2D* line : pattern->listReferenceLine) {
            if (!line)
                continue;
            if (auto* hit =
                    dynamic_cast<Shape2D*>(line->Pick(point, tolerance, clearFlag, Shape2D::kPickLines, camera, false)))
                return hit;
        }
    }
    // A print is taken by its inside as well as its edge.
    for (Pattern* pattern : patterns) {
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (!print)
                continue;
            if (auto* hit = dynamic_cast<Shape2D*>(
                    print->Pick(point, tolerance, clearFlag, Shape2D::kPickLines | Shape2D::kPickInside, camera, true)))
                return hit;
        }
    }
    return nullptr;
}

// Takes viewport pixels, offers each visible kind of line to a picker and returns the number of
// hits. The hits themselves stay in pickHits until the next call replaces them; without a camera
// the list is left empty and the result is 0.
int PatternEditor::PickThickLines(int x, int y)
{
    pickHits.clear();
    Camera* camera = GetActive2DCamera();
    if (!camera)
        return 0;
    PatternWindowPicker picker(*camera, vec2(static_cast<float>(x), static_cast<float>(y)), kThickLineWindowPixels);
    const uint32_t flags = displayFlags;
    const int mode = GetEditMode();
    SeamLinePairGroupList& groups = GetSeamLinePairGroups();

    if (flags & kShowStitches) {
        for (Shape2D* pattern : GetPatterns())
            ForPatternAndInnerShapes(
                pattern, [&](Shape2D& shape) { picker.Offer(shape.GetDecorStitches(), PatternWindowPicker::kStitch); });
        for (SeamLinePairGroup* group : groups) {
            if (group)
                picker.Offer(group->GetStitchViewPairs(), PatternWindowPicker::kStitch);
        }
    }
    if (flags & kShowSewing) {
        for (SeamLinePairGroup* group : groups) {
            if (!group)
                continue;
            // In these modes a group is offered by the lines of its two sides as a whole, and the
            // current group is left out. In other modes each pair of every group is offered
            // separately.
            if (IsSewingEditMode(mode)) {
                if (group == GetCurrentSeamLinePairGroup())
                    continue;
                for (int side = 0; side < 2; ++side)
                    picker.Offer(group->GetSideLines(side), PatternWindowPicker::kSewing);
                continue;
            }
            for (SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (!pair)
                    continue;
                for (int side = 0; side < 2; ++side)
                    picker.Offer(pair->GetSide(side), PatternWindowPicker::kSewing);
            }
        }
    }
    if (flags & kShowPuckering) {
        for (Shape2D* pattern : GetPatterns())
            ForPatternAndInnerShapes(pattern, [&](Shape2D& shape) {
                picker.Offer(shape.GetOuterPuckering(), PatternWindowPicker::kPuckering);
            });
        for (SeamLinePairGroup* group : groups) {
            if (group)
                picker.Offer(group->GetPuckeringViewPairs(), PatternWindowPicker::kPuckering);
        }
    }
    // Outer seam allowance editing shows the allowances whatever the flags say.
    if ((flags & kShowOuterSeamAllowance) || mode == EditModeEditOuterSeamAllowance) {
        for (Shape2D* pattern : GetPatterns()) {
            if (pattern)
                picker.Offer(pattern->GetOuterSeamAllowanceLines(), PatternWindowPicker::kSeamAllowance);
        }
    }
    if (flags & kShowAnnotations) {
        for (Shape2D* pattern : GetPatterns())
            ForPatternAndInnerShapes(pattern, [&](Shape2D& shape) {
                picker.Offer(shape.GetInstructionLines(), PatternWindowPicker::kAnnotation);
            });
    }
    pickHits = picker.GetHits();
    return static_cast<int>(pickHits.size());
}

// Converts the model point to a viewport pixel, runs PickThickLines there and traces the hits back
// to lines by ID. This overwrites pickHits, and it finds nothing while the annotation bit of
// displayFlags is off, because instruction lines are then not offered.
ThickParametricLine* PatternEditor::PickInstructionLine(const vec2& point)
{
    if (!Library::GetInstance()->GetPatternEditor() || dragStarted)
        return nullptr;
    Camera* camera = GetActive2DCamera();
    if (!camera)
        return nullptr;
    const vec2 viewport = camera->ProjectToViewport(vec3(point.x, point.y, 0.0f));
    // Rounding an infinite or NaN coordinate to an integer has no defined result, so such a
    // projection ends the pick first.
    if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y))
        return nullptr;
    PickThickLines(static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)));
    // Hits are tried in the order of pickHits; one whose ID no instruction line bears is passed
    // over.
    for (const PatternWindowPicker::Hit& hit : pickHits) {
        ThickParametricLine* found = nullptr;
        for (Shape2D* pattern : GetPatterns()) {
            ForPatternAndInnerShapes(pattern, [&](Shape2D& shape) {
                for (ThickParametricLine* line : shape.GetInstructionLines()) {
                    // The visitor cannot stop the walk, so the test of found keeps the first match
                    // from being replaced.
                    if (!found && line && line->GetID() == hit.nameId)
                        found = line;
                }
            });
            if (found)
                return found;
        }
    }
    return nullptr;
}

// Collects every seam side on the pattern within tolerance, then chooses one and stores its group,
// pair, side and position together. On a miss, keep decides whether the former pick survives; the
// result is false either way.
bool PatternEditor::PickSeamPair(SeamLinePairGroupList& groups, Shape2D* pattern, const vec2& point, float tolerance,
                                 const vec2& /*screenPoint*/, bool keep)
{
    struct Candidate {
        SeamLinePairGroup* group = nullptr;
        SeamLinePair* pair = nullptr;
        int side = 0;
        float position = 0.0f;
        float distance = FLT_MAX;
    };
    std::vector<Candidate> candidates;
    // The step is half the tolerance, so 4 gives 2; a zero or negative tolerance gives 0.
    const float step = tolerance > 0.0f ? tolerance * 0.5f : 0.0f;
    for (SeamLinePairGroup* group : groups) {
        // A switched-off seam is not offered.
        if (!group || !pattern || !group->IsActive())
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            for (int side = 0; side < 2; ++side) {
                const SeamLine& line = pair->GetSide(side);
                // A side counts when it lies on the given shape itself or on a shape of that
                // pattern. Both sides of one pair can qualify, which is why the side is stored
                // with the candidate.
                if (line.GetShape() != pattern && line.GetPattern() != pattern)
                    continue;
                float fraction = 0.0f;
                const float distance = PatternWindowPicker::DistanceToSpan(line, point, step, fraction);
                if (distance <= tolerance)
                    candidates.push_back(Candidate{group, pair, side, fraction, distance});
            }
        }
    }
    // Of several, the earlier pick stays while it is still under the point;
    // otherwise the nearest.
    const Candidate* chosen = nullptr;
    // The chosen pointer refers into candidates, so nothing may be added to the vector from here
    // on.
    for (const Candidate& candidate : candidates) {
        // With a tolerance of 4, the former pick at distance 3 beats another seam at distance 1.
        // This keeps the pick from jumping between seams that lie close together.
        if (candidate.pair == pickedSeamPair && candidate.side == pickedSeamSide) {
            chosen = &candidate;
            break;
        }
        // The strict comparison leaves the earlier candidate in place when two are equally near.
        if (!chosen || candidate.distance < chosen->distance)
            chosen = &candidate;
    }
    if (!chosen) {
        if (!keep) {
            pickedSeamLinePairGroup = nullptr;
            pickedSeamPair = nullptr;
            pickedSeamSide = 0;
            pickedSeamPosition = 0.0f;
        }
        return false;
    }
    // The position is stored anew even when the same pair and side stay picked, so it follows the
    // point along the seam.
    pickedSeamLinePairGroup = chosen->group;
    pickedSeamPair = chosen->pair;
    pickedSeamSide = chosen->side;
    pickedSeamPosition = chosen->position;
    return true;
}

} // namespace Quilvane
