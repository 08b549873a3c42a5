/*
 * Ties a piping to the one pattern that stands for it and reads the piping's record from the older
 * garment stream. The held reference stores the pattern as a plain element, and the hidden state,
 * the selection test and the pattern change all reach it through GetPattern, which casts it back.
 * LoadLegacy consumes the whole record first and only then writes to the piping, so a stream that
 * ends early leaves the object as it was.
 */
#include "Source/Cloth/Trim/Piping.h"

#include <cmath>

#include <QtGlobal>

#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

namespace {

// Stream versions of the record: from the first the piping is stored, from
// the second with its name.
constexpr int kPipingStreamVersion = 235;
constexpr int kPipingNameVersion = 248;
// The shortest binary parametric line (depth 1).
constexpr uint64_t kMinLineBytes = 4 + 4 + 12 + 4 + 4 + 4 + 4 + 1;

} // namespace

Piping::Piping()
{
    SetTypeAndName(kElementType, QStringLiteral("Piping_%1").arg(GetID()));
}

Piping::~Piping() = default;

Pattern* Piping::GetPattern() const
{
    // The cast gives null for an empty reference and for an element that is no Pattern, so callers
    // need only one test.
    return dynamic_cast<Pattern*>(pattern.Get());
}

bool Piping::IsHidden() const
{
    const Pattern* tube = GetPattern();
    return tube != nullptr && tube->GetRenderMesh() != nullptr && !tube->IsRenderMeshFlagged();
}

void Piping::SetHidden(bool hidden)
{
    if (Pattern* tube = GetPattern())
        tube->SetRenderMeshShown(!hidden);
}

bool Piping::IsSelectedWithPattern() const
{
    if (IsSelected())
        return true;
    const Pattern* tube = GetPattern();
    return tube != nullptr && tube->IsSelected();
}

void Piping::SetPattern(Pattern* newPattern)
{
    // Decided before Set, because afterwards the old pattern can no longer be asked for. Setting
    // the same pattern again purges nothing.
    const bool released = GetPattern() != nullptr && GetPattern() != newPattern;
    pattern.Set(newPattern);
    // The pattern let go of is freed once nothing else holds it.
    if (released)
        Library::GetInstance()->PurgePatternsAndMaterials();
}

bool Piping::LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int patternOffset,
                        const SeamLinePairGroupList& groups, unsigned int groupOffset)
{
    if (version < kPipingStreamVersion)
        return true;
    uint32_t lineCount = 0;
    if (!ReadStreamUInt32(file, lineCount))
        return false;
    // A line takes at least 37 bytes, so a count of 1000 needs 37000 bytes in the stream. A
    // damaged count is turned down here, before the loop starts.
    if (!StreamCanHold(file, lineCount, kMinLineBytes)) {
        qCWarning(lcModel, "Piping stream: %u lines do not fit the stream", lineCount);
        return false;
    }
    for (uint32_t i = 0; i < lineCount; ++i) {
        ParametricLine line;
        if (!line.LoadLegacy(file, version, patterns, patternOffset))
            return false;
    }
    uint32_t patternIndex = 0;
    uint32_t groupCount = 0;
    if (!ReadStreamUInt32(file, patternIndex) || !ReadStreamUInt32(file, groupCount))
        return false;
    if (!StreamCanHold(file, groupCount, 4)) {
        qCWarning(lcModel, "Piping stream: %u sewing groups do not fit the stream", groupCount);
        return false;
    }
    for (uint32_t i = 0; i < groupCount; ++i) {
        uint32_t groupIndex = 0;
        if (!ReadStreamUInt32(file, groupIndex))
            return false;
        // The sum is made in 64 bits, so a large index cannot wrap round to a small position that
        // looks valid. A group out of range is only logged, since nothing is kept from it.
        if (static_cast<unsigned long long>(groupOffset) + groupIndex >= groups.size())
            qCWarning(lcModel, "Piping stream: sewing group %u is not one the file holds", groupIndex);
    }
    float newResolution = 0.0f;
    float newDiameter = 0.0f;
    if (!ReadStreamRawFloat(file, newResolution) || !ReadStreamRawFloat(file, newDiameter))
        return false;
    QString name;
    if (version >= kPipingNameVersion && !ReadLengthPrefixedString(file, name))
        return false;

    const unsigned long long index = static_cast<unsigned long long>(patternOffset) + patternIndex;
    // With an offset of 10 and a stored index of 2 this takes patterns[12]. An index past the end,
    // or a pattern that is no TrimPattern, gives null and leaves the present pattern alone.
    auto* strip = index < patterns.size() ? dynamic_cast<TrimPattern*>(patterns[index]) : nullptr;
    if (strip)
        SetPattern(strip);
    else
        qCWarning(lcModel, "Piping stream: pattern %u is not a piping pattern the file holds", patternIndex);
    // Zero, negative, infinite and NaN sizes are passed over, so a newly made piping keeps its
    // defaults of 1.5 and 3.0.
    if (std::isfinite(newResolution) && newResolution > 0.0f)
        resolution = newResolution;
    if (std::isfinite(newDiameter) && newDiameter > 0.0f)
        diameter = newDiameter;
    if (!name.isEmpty())
        SetName(name);
    return true;
}

} // namespace Quilvane
