// The run of selected outline lines that names a pattern's merge range.
#include <vector>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

bool Shape2D::GetSelectedOutlineRun(int& first, int& span, bool withLinked) const
{
    first = -1;
    span = -1;
    const LineList& lines = GetLineList();
    const int n = static_cast<int>(lines.size());
    if (n == 0)
        return false;
    std::vector<bool> selected(static_cast<size_t>(n), false);
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const Line* line = lines[static_cast<size_t>(k)];
        const bool on = line && (withLinked ? line->AnyLinkedSelected(true, false, true) : line->IsSelected());
        selected[static_cast<size_t>(k)] = on;
        count += on ? 1 : 0;
    }
    if (count == 0)
        return false;
    if (count == n) {
        first = 0;
        span = n - 1;
        return true;
    }
    // A run starts at a selected line whose predecessor (round the closed
    // outline) is not selected; one such start means one run.
    int start = -1;
    for (int k = 0; k < n; ++k) {
        if (selected[static_cast<size_t>(k)] && !selected[static_cast<size_t>((k + n - 1) % n)]) {
            if (start >= 0)
                return false;
            start = k;
        }
    }
    first = start;
    span = count - 1;
    return true;
}

} // namespace Quilvane
