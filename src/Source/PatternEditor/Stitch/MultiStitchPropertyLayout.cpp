// The multi-stitch preset's line count, offsets, preset choice and files.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

// The distance choice a line switched on takes when it has none (1/16").
constexpr int kDefaultDistanceTabIndex = 2;

} // namespace

// Returns the position of the stored text in the table of unit names. The match is exact, so a
// missing setting or a text in other letter case falls through to 0, the same result as "Tex".
int MultiStitchProperty::GetDefaultThreadThicknessUnit()
{
    const QString unit =
        ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/DefaultThreadThickness")).toString();
    // The position in this table is the code handed to SetThreadThicknessUnit, so a new order
    // would change what every returned number stands for.
    static const char* const kUnits[] = {"Tex", "Ticket (Tkt)", "Metric (Nm)", "Denier (Den)", "System Unit"};
    for (int i = 0; i < 5; ++i) {
        if (unit == QLatin1String(kUnits[i]))
            return i;
    }
    return 0;
}

void MultiStitchProperty::SetLineOffsetMM(StitchProperty& line, float mm)
{
    line.SetOffset(Library::GetInstance()->ToDisplayUnit(mm));
}

void MultiStitchProperty::SetLineDistanceMM(StitchProperty& line, float mm)
{
    line.SetStitchDistanceTab(Library::GetInstance()->ToDisplayUnit(mm));
}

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
    const StitchProperty* first = stitches[0].get();
    for (int i = 0; i < kLineSlots; ++i) {
        StitchProperty* line = stitches[static_cast<size_t>(i)].get();
        if (line == nullptr)
            continue;
        if (i == 0) {
            line->SetEnabled(true);
        } else if (i < iActiveCount) {
            if (!line->IsEnabled()) {
                if (first != nullptr)
                    *line = *first;
                // A distance of 0 would add nothing to the sum in UpdateStitchOffsets and put this
                // line on top of the enabled one before it.
                if (line->GetStitchDistanceTab() == 0.0f)
                    line->SetDistanceTabIndex(kDefaultDistanceTabIndex);
                line->SetThreadThicknessUnit(GetDefaultThreadThicknessUnit());
            }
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
            SetLineOffsetMM(*line, sum);
    }
}

void MultiStitchProperty::LayOutStitchOffsets()
{
    UpdateStitchOffsets(fAdditionalOffset);
}

// With 3 preset files, index 3 takes the entry at 2, and index 4 falls back to 0. Indices 0 and 1
// both take the entry at 0 but are remembered as different choices.
void MultiStitchProperty::SelectPreset(int index)
{
    if (index < 0)
        return;
    Library* library = Library::GetInstance();
    const int count = static_cast<int>(library->GetMultiStitchPresetFiles().size());
    if (index > count)
        index = 0;
    const MultiStitchProperty* source = library->GetMultiStitchPreset(index > 0 ? index - 1 : 0);
    if (source != nullptr && source != this)
        Assign(*source);
    // Has to follow Assign, which overwrites this field with the source's own index. It is set
    // even when the Library returned no preset.
    iPresetIndex = index;
}

void MultiStitchProperty::ResetToDefault()
{
    const MultiStitchProperty* source = Library::GetInstance()->GetMultiStitchPreset(1);
    if (source == nullptr || source == this)
        return;
    fAdditionalOffset = source->fAdditionalOffset;
    iStitchOffsetIndex = source->iStitchOffsetIndex;
    iActiveCount = source->iActiveCount;
    qsPresetName = source->qsPresetName;
    iPresetIndex = 0;
    const int count = std::min({GetStitchCount(), source->GetStitchCount(), kLineSlots});
    for (int i = 0; i < count; ++i) {
        StitchProperty* target = stitches[static_cast<size_t>(i)].get();
        const StitchProperty* from = source->stitches[static_cast<size_t>(i)].get();
        if (target != nullptr && from != nullptr)
            target->CopyFrom(*from, false);
    }
}

void MultiStitchProperty::CollectFiles(std::set<QString>& files) const
{
    for (const std::unique_ptr<StitchProperty>& line : stitches) {
        if (line && line->IsEnabled())
            line->CollectFiles(files);
    }
    // Inserted outside the loop, so it is present even when no line is enabled.
    files.insert(GetReadOnlyDataPathOrProgramFolder() + QStringLiteral("Preset/Sewing/Topstitch_Image/Tz/") +
                 QLatin1String(StitchProperty::kDefaultTextureName));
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
    // Drawing a preview also changes the preset: with five lines, their offsets are rewritten from
    // the additional offset, even when the size then gives no picture.
    LayOutStitchOffsets();
    if (width <= 0 || height <= 0) {
        preview = QImage();
        return;
    }
    // The enabled lines across the picture, spaced by their offsets, each in
    // its thread colour; kind 2 lays them down the picture.
    preview = QImage(width, height, QImage::Format_ARGB32);
    preview.fill(Qt::white);
    QPainter painter(&preview);
    // Starting at 0 means that offsets of zero or below leave the span at 0, and the division
    // below is then skipped.
    float span = 0.0f;
    for (const std::unique_ptr<StitchProperty>& line : stitches) {
        if (line && line->IsEnabled())
            span = std::max(span, line->GetOffset());
    }
    const bool across = kind != 2;
    const int extent = across ? height : width;
    const int length = across ? width : height;
    for (const std::unique_ptr<StitchProperty>& line : stitches) {
        if (!line || !line->IsEnabled())
            continue;
        // Offsets below zero or not finite, as a damaged file may give,
        // draw at the band's edge.
        const float share = span > 0.0f ? line->GetOffset() / span : 0.0f;
        // The finite test comes first because clamp lets NaN through, and converting NaN to int is
        // undefined.
        const float placed = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
        // Keeps the lines in the middle half of the picture. For an extent of 36 and offsets 0, 2
        // and 4, the shares 0, 0.5 and 1 give 9, 18 and 27. A lone line sits at 9 with offset 0
        // and at 27 with a positive one.
        const int at = static_cast<int>(extent * (0.25f + 0.5f * placed));
        QColor colour(Qt::black);
        if (const FaceMaterial* material = line->GetCurrentMaterial()) {
            const vec4 c = material->GetColor();
            colour = QColor::fromRgbF(c.x, c.y, c.z);
        }
        QPen pen(colour);
        // The integer division gives 0 below an extent of 24, hence the minimum of 1; 36 gives 1
        // and 48 gives 2.
        pen.setWidth(std::max(1, extent / 24));
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        if (across)
            painter.drawLine(0, at, length, at);
        else
            painter.drawLine(at, 0, at, length);
    }
}

} // namespace Quilvane
