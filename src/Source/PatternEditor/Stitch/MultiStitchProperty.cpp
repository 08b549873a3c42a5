#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

constexpr int kMultiStitchType = MultiStitchProperty::kElementType;

// The least bytes of a stitch line record (the name of its preset, three
// sizes and the curve flag; a record of a later version with no colourway
// rows has little more) and of a puckering entry (two empty texts, its
// numbers and a face material without textures); they bound the counts read.
constexpr uint64_t kMinStitchBytes = 4 + 12 + 1;
constexpr uint64_t kMinPuckeringBytes = 4 + 4 + 4 + 4 + 16 + 4 + 168;

} // namespace

MultiStitchProperty::MultiStitchProperty() : qsPresetName(QStringLiteral("None"))
{
    SetName(QStringLiteral("MultiStitchProperty"));
    SetType(kMultiStitchType);
}

MultiStitchProperty::MultiStitchProperty(const MultiStitchProperty& other) : MultiStitchProperty()
{
    Assign(other);
}

MultiStitchProperty::~MultiStitchProperty() = default;

std::unique_ptr<PuckeringProperty> MultiStitchProperty::MakePuckeringEntry()
{
    auto entry = std::make_unique<PuckeringProperty>();
    entry->SetType(PuckeringProperty::kTopStitchEntryType);
    return entry;
}

void MultiStitchProperty::SetPresetName(const QString& name)
{
    qsPresetName = name.isEmpty() ? QStringLiteral("None") : name;
}

void MultiStitchProperty::CreateDefaultStitches(const QString& name)
{
    SetPresetName(name);
    stitches.clear();
    puckerings.clear();
    for (int i = 0; i < kLineSlots; ++i) {
        auto line = std::make_unique<SewingStyleStitchProperty>();
        auto entry = MakePuckeringEntry();
        entry->SetNumberOfLines(line->GetNumberOfLines());
        const int word9 = line->GetStitchData()[9];
        entry->SetStitchDistance(word9 == 0 ? 0.0f : static_cast<float>(word9 - 1));
        stitches.push_back(std::move(line));
        puckerings.push_back(std::move(entry));
    }
}

void MultiStitchProperty::MatchPuckeringsToStitches()
{
    const size_t count = stitches.size();
    if (puckerings.size() > count)
        puckerings.resize(count);
    while (puckerings.size() < count)
        puckerings.push_back(MakePuckeringEntry());
}

StitchProperty* MultiStitchProperty::GetStitch(int index) const
{
    return index >= 0 && index < GetStitchCount() ? stitches[static_cast<size_t>(index)].get() : nullptr;
}

void MultiStitchProperty::AppendStitch(std::unique_ptr<StitchProperty> stitch)
{
    if (!stitch)
        return;
    stitches.push_back(std::move(stitch));
    if (puckerings.size() < stitches.size())
        MatchPuckeringsToStitches();
}

PuckeringProperty* MultiStitchProperty::GetPuckering(int index) const
{
    return index >= 0 && index < GetPuckeringCount() ? puckerings[static_cast<size_t>(index)].get() : nullptr;
}

void MultiStitchProperty::MoveEnabledStitchesFirst(StitchList& lines)
{
    std::stable_partition(lines.begin(), lines.end(),
                          [](const std::unique_ptr<StitchProperty>& line) { return line && line->IsEnabled(); });
}

void MultiStitchProperty::SortEnabledStitchesByOffset(StitchList& lines)
{
    StitchList enabled;
    StitchList disabled;
    for (std::unique_ptr<StitchProperty>& line : lines) {
        if (!line)
            continue;
        (line->IsEnabled() ? enabled : disabled).push_back(std::move(line));
    }
    // An exchange sort, so that lines with equal offsets end where the
    // preset file's own reader puts them.
    for (size_t i = 0; i < enabled.size(); ++i) {
        for (size_t j = i + 1; j < enabled.size(); ++j) {
            if (enabled[i]->GetOffset() > enabled[j]->GetOffset())
                std::swap(enabled[i], enabled[j]);
        }
    }
    lines = std::move(enabled);
    for (std::unique_ptr<StitchProperty>& line : disabled)
        lines.push_back(std::move(line));
}

void MultiStitchProperty::UpdateStitchDistancesFromOffsets(StitchList& lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        StitchProperty* line = lines[i].get();
        if (!line)
            continue;
        const bool follows = i > 0 && lines[i - 1] && line->IsEnabled();
        SetLineDistanceMM(*line, follows ? line->GetOffset() - lines[i - 1]->GetOffset() : 0.0f);
    }
}

bool MultiStitchProperty::LoadFromStream(FILE* file, const QString& folder, int version)
{
    QString name;
    if (!ReadLengthPrefixedString(file, name))
        return false;
    uint32_t stitchCount = 0;
    if (!ReadStreamUInt32(file, stitchCount) || !StreamCanHold(file, stitchCount, kMinStitchBytes))
        return false;
    StitchList lines;
    int activeCount = 1;
    for (uint32_t i = 0; i < stitchCount; ++i) {
        auto line = std::make_unique<StitchProperty>();
        if (!line->LoadLegacy(file, folder, version))
            return false;
        // The first line counts as active whatever its flag says.
        if (i > 0 && line->IsEnabled())
            ++activeCount;
        lines.push_back(std::move(line));
    }
    MoveEnabledStitchesFirst(lines);
    SortEnabledStitchesByOffset(lines);
    UpdateStitchDistancesFromOffsets(lines);

    uint32_t puckeringCount = 0;
    if (!ReadStreamUInt32(file, puckeringCount) || !StreamCanHold(file, puckeringCount, kMinPuckeringBytes))
        return false;
    std::vector<std::unique_ptr<PuckeringProperty>> entries;
    for (uint32_t i = 0; i < puckeringCount; ++i) {
        auto entry = MakePuckeringEntry();
        if (!entry->LoadFromBinary(file, folder, version))
            return false;
        entries.push_back(std::move(entry));
    }

    qsPresetName = name.isEmpty() ? QStringLiteral("None") : name;
    stitches = std::move(lines);
    puckerings = std::move(entries);
    // Each stitch line has its puckering entry at the same index, whatever
    // the stream held.
    MatchPuckeringsToStitches();
    iActiveCount = activeCount;
    // The lines keep their absolute offsets; the stream form has no base.
    fAdditionalOffset = 0.0f;
    iStitchOffsetIndex = 0;
    return true;
}

} // namespace Quilvane
