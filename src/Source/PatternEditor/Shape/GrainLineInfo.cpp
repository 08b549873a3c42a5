/*
 * Keeps one texture translation and angle per colourway, in the order of the library's colourways.
 * The list takes its length from the library: the constructor fills it with default entries, while
 * copying and both loaders go through TakeStored, which fits whatever was stored to the current
 * number of colourways. InsertAt and RemoveAt shift the later entries, so they have to go along
 * with the same change to the colourways.
 */
#include "Source/PatternEditor/Shape/GrainLineInfo.h"

#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/Coordination.h"

namespace Quilvane {

void GrainLineInfo::Save(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "v2Translation", KqVariantFromVec2(v2Translation));
    KqVariantMapInsert(map, "fAngle", KqVariantFromFloat(fAngle));
}

void GrainLineInfo::Load(const KqVariantMap& map)
{
    // Starts from zero, not from the present values, so an absent key resets its field. One
    // coordinate that is not finite clears both.
    vec2 translation(0.0f, 0.0f);
    float angle = 0.0f;
    KqVariantMapGetVec2(map, "v2Translation", translation);
    KqVariantMapGetFloat(map, "fAngle", angle);
    // A number that is not finite would spread into every texture placement.
    if (!std::isfinite(translation.x) || !std::isfinite(translation.y))
        translation = vec2(0.0f, 0.0f);
    if (!std::isfinite(angle))
        angle = 0.0f;
    v2Translation = translation;
    fAngle = angle;
}

GrainLineInfoList::GrainLineInfoList()
{
    InitForColorways();
}

int GrainLineInfoList::CurrentColorwayIndex()
{
    const Library* library = Library::GetInstance();
    return library ? library->GetCurrentColorwayIndex() : 0;
}

int GrainLineInfoList::ColorwayCount()
{
    const Library* library = Library::GetInstance();
    // Without a library the count is 0, so lists made or loaded then stay empty.
    return library ? static_cast<int>(library->GetColorways().size()) : 0;
}

void GrainLineInfoList::InitForColorways()
{
    // Replaces the whole list; values set earlier are lost.
    grainLines.assign(static_cast<size_t>(ColorwayCount()), GrainLineInfo());
}

void GrainLineInfoList::InsertAt(int index, const GrainLineInfo& grainLine)
{
    // The index may equal the count, which appends: with 3 entries 0 to 3 are accepted here, but
    // only 0 to 2 by CheckIndex.
    const bool inRange = index >= 0 && index <= GetGrainLineCount();
    KQ_ASSERT(inRange);
    if (inRange)
        grainLines.insert(grainLines.begin() + index, grainLine);
}

void GrainLineInfoList::RemoveAt(int index)
{
    if (!CheckIndex(index))
        return;
    grainLines.erase(grainLines.begin() + index);
}

bool GrainLineInfoList::CheckIndex(int index) const
{
    const bool inRange = index >= 0 && index < GetGrainLineCount();
    // The assertion reports the bad index, and the returned result lets callers back out where
    // execution continues past it.
    KQ_ASSERT(inRange);
    return inRange;
}

const GrainLineInfo& GrainLineInfoList::GetAt(int index) const
{
    // Past a failed check (tests go on) an empty entry answers.
    static const GrainLineInfo kEmpty;
    // The reference points into the vector, so an insertion, removal or reload can leave it
    // dangling; copy the entry to keep it longer.
    return CheckIndex(index) ? grainLines[static_cast<size_t>(index)] : kEmpty;
}

void GrainLineInfoList::SetAngleAt(int index, float angle)
{
    if (CheckIndex(index))
        grainLines[static_cast<size_t>(index)].fAngle = angle;
}

void GrainLineInfoList::SetTranslationAt(int index, const vec2& translation)
{
    if (CheckIndex(index))
        grainLines[static_cast<size_t>(index)].v2Translation = translation;
}

void GrainLineInfoList::TakeStored(const std::vector<GrainLineInfo>& stored)
{
    const auto count = static_cast<size_t>(ColorwayCount());
    // Clears the list before reading from stored, so stored must not be this list's own vector.
    grainLines.assign(count, GrainLineInfo());
    // Missing entries repeat the first; with nothing stored they stay empty.
    for (size_t i = 0; i < count && !stored.empty(); ++i) {
        // With 3 colourways, stored entries A and B give A, B, A; with five stored, the last two
        // are dropped.
        const GrainLineInfo& from = i < stored.size() ? stored[i] : stored[0];
        grainLines[i] = GrainLineInfo(from.v2Translation, from.fAngle);
    }
}

void GrainLineInfoList::CopyFrom(const GrainLineInfoList& source)
{
    // Without this check TakeStored would wipe the entries it is about to copy.
    if (&source == this)
        return;
    TakeStored(source.grainLines);
}

bool GrainLineInfoList::Equals(const GrainLineInfoList& other) const
{
    KQ_ASSERT(grainLines.size() == other.grainLines.size());
    for (size_t i = 0; i < grainLines.size() && i < other.grainLines.size(); ++i) {
        const GrainLineInfo& a = grainLines[i];
        const GrainLineInfo& b = other.grainLines[i];
        // Compared exactly, without a tolerance, so the smallest rounding difference counts as a
        // change.
        if (a.v2Translation.x != b.v2Translation.x || a.v2Translation.y != b.v2Translation.y || a.fAngle != b.fAngle)
            return false;
    }
    return true;
}

void GrainLineInfoList::PropagateCurrentToAll()
{
    // Held as a copy, so the values stay fixed while the loop writes over all entries, the current
    // one included.
    const GrainLineInfo current = GetCurrent();
    for (GrainLineInfo& entry : grainLines) {
        entry.v2Translation = current.v2Translation;
        entry.fAngle = current.fAngle;
    }
}

void GrainLineInfoList::Save(KqVariantArray& list) const
{
    for (const GrainLineInfo& entry : grainLines) {
        KqVariantMap map;
        entry.Save(map);
        KqVariantArrayAppendIfSet(list, KqVariantFromMap(map));
    }
}

void GrainLineInfoList::Load(const KqVariantArray& list, int /*version*/)
{
    // Only the entries the colourways use are parsed.
    const size_t wanted = std::min(list.size(), static_cast<size_t>(ColorwayCount()));
    std::vector<GrainLineInfo> stored(wanted);
    for (size_t i = 0; i < wanted; ++i) {
        KqVariantMap map;
        // An element that is not a map leaves a zero entry in its place, so the following ones
        // stay with their colourways.
        if (list[i].toMap(map))
            stored[i].Load(map);
    }
    TakeStored(stored);
}

bool GrainLineInfoList::LoadLegacy(FILE* file)
{
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count))
        return false;
    // Each entry takes 12 bytes: a count the stream cannot hold is refused
    // before anything is allocated.
    if (static_cast<uint64_t>(count) * 12 > StreamBytesLeft(file)) {
        qCWarning(lcModel, "Grain lines: %u entries announced, the stream ends first", count);
        return false;
    }
    std::vector<GrainLineInfo> stored;
    stored.reserve(count);
    // Reads all announced entries, even beyond the colourway count, so that the stream ends up at
    // the data behind the list. TakeStored drops the surplus.
    for (uint32_t i = 0; i < count; ++i) {
        // The bytes are there (checked above): a false read is a number
        // that is not finite, which keeps its zero.
        vec2 translation(0.0f, 0.0f);
        float angle = 0.0f;
        if (!ReadStreamVec2(file, translation))
            translation = vec2(0.0f, 0.0f);
        if (!ReadStreamFloat(file, angle))
            angle = 0.0f;
        stored.emplace_back(translation, angle);
    }
    TakeStored(stored);
    return true;
}

bool GrainLineInfoList::SaveLegacy(FILE* file) const
{
    // Same layout as LoadLegacy expects: the count, then 12 bytes per entry.
    bool ok = WriteStreamUInt32(file, static_cast<uint32_t>(grainLines.size()));
    for (const GrainLineInfo& entry : grainLines) {
        // After the first failed write nothing more is written, and the result stays false.
        ok = ok && WriteStreamVec2(file, entry.v2Translation) && WriteStreamFloat(file, entry.fAngle);
    }
    return ok;
}

} // namespace Quilvane
