// The 2D display flag word and the small view settings of the editor that
// the window, the dialogs, the tools and the undo records set.
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/LineHelpers.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

constexpr uint32_t kDummyShapeBits = 0x40 | 0x80;
constexpr uint32_t kReferenceLineBit = 0x400;
constexpr uint32_t kCutLineBit = 0x2000000;
constexpr uint32_t kSeamAllowanceBit = 0x20000000;

void SetBits(uint32_t& word, uint32_t bits, bool on)
{
    word = on ? (word | bits) : (word & ~bits);
}

} // namespace

void PatternEditor::ShowCutLines2D(bool on)
{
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
    if (!line || !line->GetStartPoint() || !line->GetEndPoint())
        return;
    line->SetAxisMark(true);
    const mat3 world = shape->GetWorldMatrix();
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

void PatternEditor::WithDisplayFlagsOnly(uint32_t bits, const std::function<void()>& fn)
{
    const uint32_t saved = displayFlags;
    displayFlags = bits;
    // The word goes back even when the work throws, so that no export or
    // dialog leaves the view with its own bits.
    struct Restore {
        uint32_t& word;
        uint32_t value;
        ~Restore() { word = value; }
    } restore{displayFlags, saved};
    if (fn)
        fn();
}

} // namespace Quilvane
