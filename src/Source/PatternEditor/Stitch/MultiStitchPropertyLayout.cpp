// The multi-stitch preset's line count, offsets, preset choice and files.
#include <QPainter>

#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

int MultiStitchProperty::CountEnabledStitches() const
{
    int count = 0;
    for (const std::unique_ptr<StitchProperty>& line : stitches) {
        if (line && line->IsEnabled())
            ++count;
    }
    return count;
}

void MultiStitchProperty::SetLineCount(int count)
{
    if (GetStitchCount() != kLineSlots)
        return;
    iActiveCount = count > kLineSlots ? kLineSlots : (count < 0 ? 1 : count);
    for (int i = 0; i < kLineSlots; ++i) {
        StitchProperty* line = stitches[static_cast<size_t>(i)].get();
        if (line == nullptr)
            continue;
        if (i == 0) {
            line->SetEnabled(true);
        } else if (i < iActiveCount) {
            line->SetEnabled(true);
        } else {
            line->SetEnabled(false);
        }
    }
}

void MultiStitchProperty::UpdateStitchOffsets(float base)
{
    if (GetStitchCount() != kLineSlots)
        return;
    for (int i = 0; i < kLineSlots; ++i) {
        float sum = base;
        for (int j = 1; j <= i; ++j) {
            const StitchProperty* earlier = stitches[static_cast<size_t>(j)].get();
            if (earlier != nullptr && earlier->IsEnabled())
                sum += earlier->GetStitchDistanceTab();
        }
        if (StitchProperty* line = stitches[static_cast<size_t>(i)].get())
            line->SetOffset(sum);
    }
}

void MultiStitchProperty::LayOutStitchOffsets()
{
    UpdateStitchOffsets(fAdditionalOffset);
}

void MultiStitchProperty::SelectPreset(int index)
{
    if (index < 0)
        return;
    iPresetIndex = index;
}

void MultiStitchProperty::ResetToDefault() {}

void MultiStitchProperty::CollectFiles(std::set<QString>& files) const
{
    (void)files;
}

void MultiStitchProperty::CheckPuckeringEntries() const
{
    for (const std::unique_ptr<PuckeringProperty>& entry : puckerings) {
        if (entry)
            entry->AssertKind();
    }
}

void MultiStitchProperty::RenderPreview(int width, int height, int kind)
{
    (void)kind;
    preview = QImage(width, height, QImage::Format_ARGB32);
    preview.fill(Qt::white);
}

} // namespace Quilvane
