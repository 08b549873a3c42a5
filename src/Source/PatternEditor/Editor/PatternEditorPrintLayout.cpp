// The grid of pages that the 2D window shows over the patterns while they
// are captured or printed page by page.

#include <cfloat>
#include <cmath>
#include <vector>

#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReRotation.h"
#include "Source/PatternEditor/UnRe/UnReScaling.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"

namespace Quilvane {

void PatternEditor::UpdatePrintLayoutGrid()
{
    vec2 minimum(FLT_MAX, FLT_MAX);
    vec2 maximum(-FLT_MAX, -FLT_MAX);
    if (Library::GetInstance()->IsPlacementOnFabricMode()) {
        // The placement's bounds come from the fabric placement, which the
        // editor does not keep: the box stays empty.
    } else if (printGridShown) {
        std::vector<Shape2D*> shapes(GetPatterns().begin(), GetPatterns().end());
        ExtendPrintLayoutBounds(*this, shapes, minimum, maximum);
    } else {
        return;
    }
    // An empty box (no patterns, no placement) leaves the grid as it was.
    if (minimum.x > maximum.x || minimum.y > maximum.y)
        return;

    printLayoutMargin = 2.0f;
    PrintLayoutGrid& grid = printLayoutGrid;
    grid.originX = minimum.x - printLayoutMargin;
    grid.originY = minimum.y - printLayoutMargin;
    printLayoutWidth = std::fabs(maximum.x - minimum.x) + printLayoutMargin;
    printLayoutHeight = std::fabs(maximum.y - minimum.y) + printLayoutMargin;
    if (printSinglePage) {
        grid.columns = 1;
        grid.rows = 1;
        grid.cellHeight = printLayoutHeight + printLayoutMargin;
        return;
    }
    // A page size the print settings have not given yet counts one page.
    const auto pages = [](float length, float page) {
        return page > 0.0f ? SaturatingCast<int32_t>(std::ceil(length / page)) : 1;
    };
    grid.columns = pages(printLayoutWidth, grid.cellWidth);
    grid.rows = pages(printLayoutHeight, grid.cellHeight);
}

void PatternEditor::RefreshPrintLayoutAfterTransform(const UnReFunction* record)
{
    if (!printGridShown || !record)
        return;
    if (dynamic_cast<const UnReTranslation*>(record) || dynamic_cast<const UnReScaling*>(record) ||
        dynamic_cast<const UnReRotation*>(record))
        UpdatePrintLayoutGrid();
}

} // namespace Quilvane
