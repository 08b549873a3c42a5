/*
 * Extends the cloth shape exchange with a fold angle and the transforms of anchored buttons. Both
 * directions run the base exchange first and then the same swap: the stored angle and matrices go
 * onto the objects, and the values these had are stored for the next run. The angle is read back
 * from a sine and converted to whole degrees. Button matrices are matched by position, so they
 * rely on the fixed pattern order of the base record.
 */
#include "Source/Cloth/UnReChangeShapeWithFolding.h"

#include <cmath>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "UndoFunctions";

// The button heads of the patterns anchored on the line, in order.
std::vector<ButtonHead*> AnchoredButtons(const std::vector<Pattern*>& patterns, const IPatternPiece* line)
{
    std::vector<ButtonHead*> out;
    for (Pattern* pattern : patterns) {
        auto* head = dynamic_cast<ButtonHead*>(pattern);
        // The line is only compared by address, never dereferenced, and a null line matches no
        // button.
        if (head && line && head->GetAnchorLine() == line)
            out.push_back(head);
    }
    return out;
}

} // namespace

// foldAngle is the value the first undo sets, so it must be the angle from before the change, and
// the buttons must still have their old transforms.
UnReChangeShapeWithFolding::UnReChangeShapeWithFolding(Editor2D* editor, const PatternList& patterns,
                                                       const SeamLinePairGroupList& groups, Shape2D* foldShape,
                                                       SeamLinePairGroup* foldGroup, IPatternPiece* anchorLine,
                                                       int foldAngle)
    : UnReChangeClothShape(editor, patterns, groups, false)
    , foldShapeId(foldShape ? foldShape->GetID() : 0)
    , foldGroupId(foldGroup ? foldGroup->GetID() : 0)
    , foldAngle(foldAngle)
    , anchorLine(anchorLine)
{
    std::vector<Pattern*> found;
    FindPatterns(found);
    for (ButtonHead* head : AnchoredButtons(found, anchorLine))
        buttonMatrices.push_back(head->GetTransformMatrix());
}

int UnReChangeShapeWithFolding::DegreesFromSine(float sine)
{
    const double pi = 3.14159265358979323846;
    // Rounding can push a sine slightly past 1, where asin gives NaN and the cast to int would be
    // undefined. The clamp keeps the result within 0 to 360.
    const double clamped = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(sine)));
    // A sine of 0 gives 180. For 0.7071, asin is a quarter of pi, which becomes 90 and then 270.
    // Adding 0.5 before floor rounds to the nearest degree.
    return static_cast<int>(std::floor(std::asin(clamped) / pi * 360.0 + 0.5)) + 180;
}

void UnReChangeShapeWithFolding::UndoChange(Editor2D* editor)
{
    UnReChangeClothShape::UndoChange(editor);
    Apply(editor, true);
}

void UnReChangeShapeWithFolding::RedoChange(Editor2D* editor)
{
    UnReChangeClothShape::RedoChange(editor);
    Apply(editor, false);
}

void UnReChangeShapeWithFolding::Apply(Editor2D* /*editor*/, bool /*undo*/)
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    auto* shape = foldShapeId ? dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(foldShapeId)) : nullptr;
    auto* group =
        foldGroupId ? dynamic_cast<SeamLinePairGroup*>(UIDElement::GetInstance()->Find(foldGroupId)) : nullptr;
    // The shape wins when both are found; the group is used only if there is no shape.
    if (shape) {
        // The present angle must be read before SetAngle replaces it. With 180 stored and the
        // shape at 270, undo sets 180 and stores 270, and redo reverses that.
        const int current = DegreesFromSine(shape->GetInnerRestSineAngle());
        shape->SetAngle(foldAngle);
        foldAngle = current;
        if (frame)
            frame->ShowPropertiesOf(shape);
    } else if (group) {
        const int current = DegreesFromSine(group->GetRestSineAngle());
        group->SetFoldAngle(foldAngle);
        foldAngle = current;
        if (frame)
            frame->ShowPropertiesOf(group);
    } else {
        // Only a fold that was never named is a caller's error; one deleted since is skipped.
        kqAssert(foldShapeId != 0 || foldGroupId != 0, kSource, __LINE__);
    }
    if (!Library::GetInstance()->GetClothController())
        return;
    std::vector<Pattern*> found;
    // The result is ignored on purpose of the loop below: a missing pattern ends the list early,
    // and the buttons found before it still pair with their own matrices.
    FindPatterns(found);
    const std::vector<ButtonHead*> buttons = AnchoredButtons(found, anchorLine);
    // The double bound covers a button count that differs from the recorded one; whatever has no
    // partner is left as it is.
    for (size_t k = 0; k < buttons.size() && k < buttonMatrices.size(); ++k) {
        const mat4 current = buttons[k]->GetTransformMatrix();
        buttons[k]->SetTransformMatrix(buttonMatrices[k]);
        buttonMatrices[k] = current;
    }
}

} // namespace Quilvane
