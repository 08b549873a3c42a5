// The 2D display flag word and the small view settings of the editor that
// the window, the dialogs, the tools and the undo records set.
#include <algorithm>
#include <cmath>

#include <QPoint>
#include <QRect>

#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReTransformTexture.h"

namespace Quilvane {

namespace {

// Both bits are set and cleared together, so the word never gains only one of them through
// ShowDummyShapes.
constexpr uint32_t kDummyShapeBits = 0x40 | 0x80;
constexpr uint32_t kReferenceLineBit = 0x400;
constexpr uint32_t kCutLineBit = 0x2000000;
constexpr uint32_t kSeamAllowanceBit = 0x20000000;

// Within this many pixels of the 2D view's edge a copy being placed shows
// as a preview.
constexpr int kPreviewMarginPixels = 20;
// Serves both as the level a dependent trim is marked with and as the limit from which it is
// skipped, so a trim already waiting at 5 or more is not marked again.
constexpr int kTrimRebuildLevel = 5;

void SetBits(uint32_t& word, uint32_t bits, bool on)
{
    // Bits outside the mask keep their value: with 0x400 in the word, switching 0xC0 on gives
    // 0x4C0, and switching it off again gives 0x400.
    word = on ? (word | bits) : (word & ~bits);
}

// One set of hooks is shared by every editor and built on first use. A hook may be unset, so
// callers test it before calling.
PatternEditor::ViewSettingHooks& ViewHooks()
{
    static PatternEditor::ViewSettingHooks hooks;
    return hooks;
}

// a comes before b: by y descending then x ascending, or by x ascending then
// y descending.
bool KeyBefore(const vec2& a, const vec2& b, bool byY)
{
    // The second coordinate decides only when the first is exactly equal, with no tolerance. By y,
    // (2, 5) comes before (1, 3), and (1, 5) comes before (2, 5).
    if (byY)
        return a.y > b.y || (a.y == b.y && a.x < b.x);
    return a.x < b.x || (a.x == b.x && a.y > b.y);
}

// The base texture and the textures that move with it.
constexpr int kTransformedTextureKinds[] = {kTextureBaseColor, kTextureNormalMap, kTextureGlossiness};

// Every transformed texture of each face with a base texture of the fabrics
// that the selected shapes of the shape's kind use, at its current transform
// (before and after alike).
std::vector<TextureTransformChange> CollectTextureTransforms(const Shape2D* shape)
{
    std::vector<TextureTransformChange> out;
    if (!shape)
        return out;
    Library* library = Library::GetInstance();
    std::vector<FabricShape2D*> shapes;
    library->GetSelectedShapesOfKind(shape->GetType(), shapes, false);
    FabricLibrary fabrics;
    library->CollectFabricsOfShapes(shapes, fabrics);
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        // The fabric test sits in the loop condition, so a null fabric is passed over without a
        // face being asked for.
        for (unsigned int face = 0; fabric && face < 3; ++face) {
            if (!fabric->HasFace(face) || !fabric->GetFaceBaseTexture(face))
                continue;
            for (int kind : kTransformedTextureKinds) {
                const TextureTransform now = UnReTransformTexture::Read(*fabric, face, kind);
                // The current transform fills both the before and the after slot;
                // RecordTextureTransform later replaces only the before.
                out.push_back({fabric, face, kind, now, now});
            }
        }
    }
    return out;
}

vec2 SortKey(const Shape2D* shape)
{
    // A null shape sorts as if its corner were at the origin, which lets the sorts take lists with
    // gaps.
    return shape ? shape->GetTopLeftCorner() : vec2(0.0f, 0.0f);
}

} // namespace

void PatternEditor::ShowCutLines2D(bool on)
{
    // The view switch and the bit in the flag word hold the same setting, so both are written
    // here. WithDisplayFlagsOnly swaps only the word and leaves the switches alone.
    SetViewSwitch(kShowCutLines2D, on);
    SetBits(displayFlags, kCutLineBit, on);
}

void PatternEditor::ShowDummyShapes(bool on)
{
    SetViewSwitch(kShowDummyShapes, on);
    SetBits(displayFlags, kDummyShapeBits, on);
}

void PatternEditor::ShowReferenceLines(bool on)
{
    SetViewSwitch(kShowReferenceLines, on);
    SetBits(displayFlags, kReferenceLineBit, on);
}

void PatternEditor::ShowOuterSeamAllowance(bool on)
{
    SetBits(displayFlags, kSeamAllowanceBit, on);
}

void PatternEditor::SetRotationAxisFromPickedLine(Shape2D* shape)
{
    Line* line = shape ? shape->GetPickedLine() : nullptr;
    // Without a picked line that has both ends, the previous axis stays in force and no line is
    // marked.
    if (!line || !line->GetStartPoint() || !line->GetEndPoint())
        return;
    line->SetAxisMark(true);
    const mat3 world = shape->GetWorldMatrix();
    // The axis runs from start to end in world space and keeps its length: mapped ends (1, 2) and
    // (4, 6) give (3, 4), not a unit vector.
    rotationAxis = LineDetail::Map2D(world, line->GetEndPoint()->GetPosition2D()) -
                   LineDetail::Map2D(world, line->GetStartPoint()->GetPosition2D());
}

void PatternEditor::SetSymmetricEditStatus(int32_t status, const std::vector<ShapePointLine>& listA,
                                           const std::vector<ShapePointLine>& listB)
{
    symmetricEditStatus = status;
    symmetricEditSnapshots[0] = listA;
    symmetricEditSnapshots[1] = listB;
}

// The given bits replace the whole word instead of being added to it. Flags that fn changes itself
// are lost on return, because the saved word is written back over them.
void PatternEditor::WithDisplayFlagsOnly(uint32_t bits, const std::function<void()>& fn)
{
    const uint32_t saved = displayFlags;
    displayFlags = bits;
    // The word goes back even when the work throws, so that no export or
    // dialog leaves the view with its own bits.
    struct Restore {
        // A reference, so that the destructor writes to the editor's own word and not to a copy.
        uint32_t& word;
        uint32_t value;
        ~Restore() { word = value; }
    } restore{displayFlags, saved};
    if (fn)
        fn();
}

void PatternEditor::SortShapesByKey(std::vector<Shape2D*>& shapes, bool byY)
{
    // A stable sort swaps only what is strictly out of order, as the
    // distribute command expects of equal keys.
    std::stable_sort(shapes.begin(), shapes.end(),
                     [byY](const Shape2D* a, const Shape2D* b) { return KeyBefore(SortKey(a), SortKey(b), byY); });
}

// The order comes from the corner each snapshot's shape reports now, not from positions held in
// the snapshot.
void PatternEditor::SortSnapshotsByKey(std::vector<ShapePointLine>& snapshots, bool byY)
{
    std::stable_sort(snapshots.begin(), snapshots.end(), [byY](const ShapePointLine& a, const ShapePointLine& b) {
        return KeyBefore(SortKey(a.shape), SortKey(b.shape), byY);
    });
}

// Orders patterns from largest to smallest, leaving equal sizes in their input order. An empty
// input leaves out untouched; any other replaces its contents.
void PatternEditor::SortPatternsBySize(const std::vector<Pattern*>& patterns, std::vector<Pattern*>& out)
{
    if (patterns.empty())
        return;
    const bool withAllowance = (displayFlags & kSeamAllowanceBit) != 0;
    std::vector<std::pair<Pattern*, long long>> sized;
    for (Pattern* pattern : patterns) {
        long long size = 0;
        if (pattern) {
            // Recomputing comes first so that the seam allowance, when shown, widens fresh bounds.
            pattern->RecomputeBounds(false);
            if (withAllowance)
                pattern->ExtendBoundsBySeamAllowance();
            const BoundingRectangle& box = pattern->GetBounds();
            // Size is width plus height, not area: a 30 by 10 box counts 40 and goes ahead of a 20
            // by 19 box, which counts 39.
            const double sum = static_cast<double>(box.GetWidth()) + static_cast<double>(box.GetHeight());
            // Fractions are dropped, so 40.2 and 40.9 tie and keep their input order. A sum that
            // is not finite counts as 0, since converting it to an integer would be undefined.
            size = std::isfinite(sum) ? static_cast<long long>(sum) : 0;
        }
        sized.emplace_back(pattern, size);
    }
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The input has been fully read into sized by now, so out may be the same vector as patterns.
    out.clear();
    for (const auto& entry : sized)
        out.push_back(entry.first);
}

void PatternEditor::MarkTrimPatternsForUpdate(Shape2D* shape)
{
    const Shape2D* owner = shape ? shape->GetOwnerPattern() : nullptr;
    if (!owner)
        return;
    // A piping lies on the patterns its piping pattern is sewn to.
    for (Piping* piping : GetKindItems<Piping>()) {
        Pattern* trim = piping ? piping->GetPattern() : nullptr;
        // The edited pattern itself is left out, and testing the level here saves a walk over all
        // seam line pairs for trims already due a rebuild.
        if (!trim || trim == owner || trim->GetUpdateLevel() >= kTrimRebuildLevel)
            continue;
        bool liesOnShape = false;
        GetSeamLinePairGroups().ForEachSeamLinePair([&](SeamLinePair* pair) {
            for (int side = 0; side < 2; ++side) {
                // Either side of the pair may hold the trim, so both ways round are tried, the
                // other side having to be the edited pattern.
                if (pair->GetSide(side).GetPattern() == trim && pair->GetSide(1 - side).GetPattern() == owner)
                    liesOnShape = true;
            }
        });
        if (liesOnShape)
            Shape2D::MarkForUpdateDefault(trim, kTrimRebuildLevel);
    }
    // Each side's teeth follow the lines of that side's tape.
    for (Zipper* zipper : GetKindItems<Zipper>()) {
        for (int side = 0; zipper && side < Zipper::kSideCount; ++side) {
            Pattern* teeth = zipper->GetTeethPattern(side);
            if (!teeth || teeth == owner || teeth->GetUpdateLevel() >= kTrimRebuildLevel)
                continue;
            const ParametricLineGroup& tape = zipper->GetTapeLine(side);
            // One tape line on the edited pattern is enough. Lines are matched through their
            // shape's owner pattern, and lines without a shape are passed over.
            const bool liesOnShape = std::any_of(tape.begin(), tape.end(), [owner](const ThickParametricLine* line) {
                return line && line->GetShape() && line->GetShape()->GetOwnerPattern() == owner;
            });
            if (liesOnShape)
                Shape2D::MarkForUpdateDefault(teeth, kTrimRebuildLevel);
        }
    }
}

void PatternEditor::UpdatePlacingPreviewByCursor()
{
    if (!mainFrame || !Library::GetInstance()->GetView2D())
        return;
    const QRect inner = mainFrame->Get2DViewRect().adjusted(kPreviewMarginPixels, kPreviewMarginPixels,
                                                            -kPreviewMarginPixels, -kPreviewMarginPixels);
    // For an 800 by 600 view at the origin the inner area spans x 20 to 779 and y 20 to 579, edges
    // included. A cursor at x 19 gives a preview, as does one outside the view altogether.
    const bool preview = !inner.contains(mainFrame->Get2DViewCursorPosition());
    SetPlacingPreview(preview);
    if (ViewHooks().setViewPlacingPreview)
        ViewHooks().setViewPlacingPreview(preview);
}

void PatternEditor::SaveTextureTransforms(Shape2D* shape)
{
    // Must run before the edit changes any transform, since RecordTextureTransform takes its
    // before values from here. A new save replaces the last one.
    savedTextureTransforms = CollectTextureTransforms(shape);
}

void PatternEditor::RecordTextureTransform(Shape2D* shape)
{
    // Read after the edit, so these values are the after state of the undo record.
    std::vector<TextureTransformChange> changes = CollectTextureTransforms(shape);
    if (changes.empty())
        return;
    for (TextureTransformChange& change : changes) {
        // A texture not kept when the edit began has not been changed by it.
        const auto saved = std::find_if(
            savedTextureTransforms.begin(), savedTextureTransforms.end(), [&change](const TextureTransformChange& s) {
                // Fabric, face and kind together identify a texture; the fabric is matched as the
                // same object, not by its content.
                return s.fabric == change.fabric && s.face == change.face && s.kind == change.kind;
            });
        if (saved != savedTextureTransforms.end())
            change.before = saved->before;
    }
    // A save serves one record. Recording again without a new save would find nothing kept and
    // give each texture a before equal to its after.
    savedTextureTransforms.clear();
    AddUndo(std::make_unique<UnReTransformTexture>(this, std::move(changes)));
}

void PatternEditor::SetPlacementOnFabricOption(int value)
{
    if (ViewHooks().setPlacementOption)
        ViewHooks().setPlacementOption(value);
}

void PatternEditor::NotifyMainFrame(int value)
{
    if (mainFrame)
        mainFrame->OnPatternEditorNotification(value);
}

void PatternEditor::SetViewSettingHooks(ViewSettingHooks hooks)
{
    // Replaces the whole set for all editors, so a hook left empty in the new set is no longer
    // called.
    ViewHooks() = std::move(hooks);
}

const PatternEditor::ViewSettingHooks& PatternEditor::GetViewSettingHooks()
{
    // The reference is to the shared set itself, so it shows the hooks of any later
    // SetViewSettingHooks call.
    return ViewHooks();
}

} // namespace Quilvane
