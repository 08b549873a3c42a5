#include "Source/PatternEditor/UnRe/UnChangeSelectedOuterSeamLineType.h"

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

namespace {

ThickParametricLine* FindLine(uint32_t id)
{
    return dynamic_cast<ThickParametricLine*>(UIDElement::GetInstance()->Find(id));
}

} // namespace

UnChangeSelectedOuterSeamLineType::Corners
UnChangeSelectedOuterSeamLineType::Capture(const ThickParametricLineList& lines)
{
    Corners corners;
    for (ThickParametricLine* line : lines) {
        kqAssert(line != nullptr, "UndoFunctions", __LINE__);
        if (!line)
            continue;
        std::vector<ThickParametricLine*> linked;
        GetLinkedPrimitives<ThickParametricLine>(line, true, true, linked);
        for (ThickParametricLine* member : linked) {
            corners.push_back(
                {member->GetID(), member->GetStartOuterSeamAllowanceType(), member->GetEndOuterSeamAllowanceType()});
        }
    }
    return corners;
}

UnChangeSelectedOuterSeamLineType::UnChangeSelectedOuterSeamLineType(Editor2D* editor, Corners before)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Seam Type"))
    , other(std::move(before))
{
}

void UnChangeSelectedOuterSeamLineType::SwapCornerTypes()
{
    for (CornerTypes& kept : other) {
        ThickParametricLine* line = FindLine(kept.lineId);
        if (!line)
            continue;
        const CornerTypes current{kept.lineId, line->GetStartOuterSeamAllowanceType(),
                                  line->GetEndOuterSeamAllowanceType()};
        line->SetStartOuterSeamAllowanceTypeRaw(kept.start);
        line->SetEndOuterSeamAllowanceTypeRaw(kept.end);
        kept = current;
    }
    for (const CornerTypes& kept : other) {
        if (ThickParametricLine* line = FindLine(kept.lineId))
            line->RebuildRegions(true);
    }
    if (MainFrameBase* frame = UndoRecordViews::GetMainFrame())
        frame->RefreshSelection();
}

int UnChangeSelectedOuterSeamLineType::PostUpdate()
{
    for (const CornerTypes& kept : other) {
        ThickParametricLine* line = FindLine(kept.lineId);
        if (line && line->GetShape())
            Shape2D::MarkForUpdate(line->GetShape(), GetUpdateLevel(), true);
    }
    return GetUpdateLevel();
}

} // namespace Quilvane
