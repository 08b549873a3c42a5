// The saved forms of an articulated body animation: value map, binary record
// of the animation file, and motion record of the motion file (binary, and
// text in the older versions).

#include <QDebug>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Animation/AnimationFileVersions.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/MotionFileVersions.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// The smallest binary transformer animation record: an empty name, the
// fields and a key count of 0. Counts from a file are bounded by it.
constexpr uint64_t kMinRecordSize = 4 + 6 * 4 + 4 + 12 + 64 + 4;
// The smallest text record: a quoted name, 26 numbers and the count line.
constexpr uint64_t kMinTextRecordSize = 2 + 26 * 2 + 15;

// Progress for done of total steps, mapped onto base to base + span. Multiplying before dividing
// keeps the fraction: step 1 of 4 with base 5 and span 95 gives 5 + 95 / 4 = 28. A total of 0
// counts as finished and avoids the division.
int Percent(int base, int span, size_t done, size_t total)
{
    return total == 0 ? base + span : base + static_cast<int>(span * done / total);
}

// Frees the records gathered so far when a read is abandoned; until they are appended to the
// member list, the reading method owns them.
void DeleteAll(std::vector<TransformerAnimation*>& animations)
{
    for (TransformerAnimation* animation : animations)
        delete animation;
    animations.clear();
}

} // namespace

void ArticulatedBodyAnimation::SaveToMap(KqVariantMap& map, float rangeStart, float rangeEnd,
                                         AnimationSaveContext* /*context*/)
{
    Library* library = Library::GetInstance();
    const QString progressText = QStringLiteral("Saving Articulated Body Animation");
    library->SetProgress(progressText, 5);
    KqVariantMap elementMap;
    Save(elementMap);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(elementMap));
    KqVariantArray list;
    const size_t count = transformerAnimations.size();
    for (size_t i = 0; i < count; ++i) {
        KqVariantMap animationMap;
        // An animation whose save returns false is left out of the list, which is possible because
        // the list carries no separate count, unlike the binary records.
        if (transformerAnimations[i]->SaveToMap(animationMap, rangeStart, rangeEnd))
            list.push_back(KqVariantFromMap(animationMap));
        library->SetProgress(progressText, Percent(5, 95, i + 1, count));
    }
    KqVariantMapInsert(map, "listTransformerAnimation", KqVariantFromList(list));
}

bool ArticulatedBodyAnimation::LoadFromMap(const KqVariantMap& map, uint32_t version,
                                           const AnimationLoadContext& context)
{
    KqVariantMap elementMap;
    if (KqVariantMapContains(map, "mapElement") && KqVariantMapGetMap(map, "mapElement", elementMap))
        Load(elementMap);
    KqVariantArray list;
    if (KqVariantMapContains(map, "listTransformerAnimation"))
        KqVariantMapGetList(map, "listTransformerAnimation", list);
    Library* library = Library::GetInstance();
    std::vector<TransformerAnimation*> loaded;
    for (size_t i = 0; i < list.size(); ++i) {
        KqVariantMap animationMap;
        // An entry that is not a map is skipped and the rest are still loaded, so one bad entry
        // does not cost the whole animation.
        if (list[i].Kind() != KQVARIANT_MAP || !list[i].toMap(animationMap))
            continue;
        auto* animation = new TransformerAnimation;
        if (animation->LoadFromMap(animationMap, version, context.loadedElements))
            loaded.push_back(animation);
        else
            delete animation;
        library->SetProgress(QStringLiteral("Loading Motion"), Percent(0, 90, i + 1, list.size()));
    }
    // The result tells whether this call loaded anything; animations held from before do not
    // count. A map without the list therefore gives false, although its element data has already
    // been taken over.
    const bool any = !loaded.empty();
    transformerAnimations.insert(transformerAnimations.end(), loaded.begin(), loaded.end());
    UpdateTimeRange();
    return any;
}

void ArticulatedBodyAnimation::WriteRecord(FILE* file, float rangeStart, float rangeEnd)
{
    Library* library = Library::GetInstance();
    const QString progressText = QStringLiteral("Saving Articulated Body Animation");
    library->SetProgress(progressText, 5);
    // The count goes ahead of the records, so a reader expects exactly that many. Writing stops at
    // the first failure, since anything after a broken record could not be found again.
    if (!WriteLengthPrefixedString(file, qsName) ||
        !WriteStreamUInt32(file, static_cast<uint32_t>(transformerAnimations.size())))
        return;
    const size_t count = transformerAnimations.size();
    for (size_t i = 0; i < count; ++i) {
        if (!transformerAnimations[i]->WriteRecord(file, rangeStart, rangeEnd))
            return;
        library->SetProgress(progressText, Percent(5, 95, i + 1, count));
    }
}

bool ArticulatedBodyAnimation::ReadRecord(FILE* file, uint32_t version, JointNameTable& joints)
{
    // Older files have no name here.
    QString name = qsName;
    uint32_t count = 0;
    // The order of the tests is the order in the file: name, count, then the bytes left behind
    // both. The bound stops a damaged count from driving a huge loop: a record takes at least 112
    // bytes, so with 1120 bytes left a count of 11 is refused.
    if ((version >= kAnimationFileRecordNameVersion && !ReadLengthPrefixedString(file, name)) ||
        !ReadStreamUInt32(file, count) || count > StreamBytesLeft(file) / kMinRecordSize) {
        qCWarning(lcModel).noquote() << QStringLiteral("Animation record cut short or damaged");
        return false;
    }
    Library* library = Library::GetInstance();
    std::vector<TransformerAnimation*> kept;
    for (uint32_t i = 0; i < count; ++i) {
        auto* animation = new TransformerAnimation;
        if (animation->ReadRecord(file, version, joints)) {
            kept.push_back(animation);
        } else {
            // Asked before the delete, as the flag lives in the animation. A record that failed
            // without being cut short is only dropped and reading goes on with the next; a cut one
            // ends the read, because no further record can follow.
            const bool cutShort = animation->WasCutShort();
            delete animation;
            if (cutShort) {
                qCWarning(lcModel).noquote() << QStringLiteral("Animation record \"%1\" cut short").arg(name);
                DeleteAll(kept);
                return false;
            }
        }
        library->SetProgress(QStringLiteral("Loading Motion"), Percent(0, 90, i + 1, count));
    }
    // The name and the list change only after all records are through, so a failed read leaves
    // this animation as it was.
    qsName = name;
    const bool any = !kept.empty();
    transformerAnimations.insert(transformerAnimations.end(), kept.begin(), kept.end());
    UpdateTimeRange();
    return any;
}

// The header is the count, the start and a third number that depends on keepTimes: the end time
// itself, or the length of the saved range. For a range of 2 to 5 without keepTimes it is 3. No
// name is written, unlike in WriteRecord.
void ArticulatedBodyAnimation::WriteMotionRecord(FILE* file, float rangeStart, float rangeEnd, bool keepTimes)
{
    const size_t count = transformerAnimations.size();
    if (!WriteStreamUInt32(file, static_cast<uint32_t>(count)) || !WriteStreamFloat(file, fStartTime) ||
        !WriteStreamFloat(file, keepTimes ? fEndTime : rangeEnd - rangeStart))
        return;
    Library* library = Library::GetInstance();
    for (size_t i = 0; i < count; ++i) {
        if (!transformerAnimations[i]->WriteMotionRecord(file, rangeStart, rangeEnd))
            return;
        library->SetProgress(QStringLiteral("Saving Motion"), Percent(10, 80, i + 1, count));
    }
}

bool ArticulatedBodyAnimation::ReadMotionRecord(FILE* file, uint32_t version, JointNameTable& joints)
{
    uint64_t count = 0;
    if (version >= kMotionFileBinaryVersion) {
        // The range in the header is recomputed from the keys.
        uint32_t read = 0;
        uint32_t rangeBits = 0;
        // The two reads into rangeBits only move the stream past the start and end, 8 bytes in
        // all. They must come before the bound on the count, which measures what is left for the
        // records.
        if (!ReadStreamUInt32(file, read) || !ReadStreamUInt32(file, rangeBits) || !ReadStreamUInt32(file, rangeBits) ||
            read > StreamBytesLeft(file) / kMinRecordSize) {
            qCWarning(lcModel).noquote() << QStringLiteral("Motion record cut short or damaged");
            return false;
        }
        count = read;
    } else if (version >= kMotionFileFirstVersion) {
        int read = -1;
        float start = 0.0f;
        float end = 0.0f;
        // All three header fields must be scanned, and from the separator version on the mark must
        // follow them. The count is bounded as in the binary form, but by the smaller text record
        // of 69 bytes.
        if (ScanStreamText(file, " Animation: %d %f %f", {&read, &start, &end}) != 3 ||
            (version >= kMotionFileSeparatorVersion && !MatchStreamText(file, "|^^|")) || read < 0 ||
            static_cast<uint64_t>(read) > StreamBytesLeft(file) / kMinTextRecordSize) {
            qCWarning(lcModel).noquote() << QStringLiteral("Motion record header not read");
            return false;
        }
        count = static_cast<uint64_t>(read);
    } else {
        // A version below the first known one is refused before anything is read from the stream.
        return false;
    }

    Library* library = Library::GetInstance();
    std::vector<TransformerAnimation*> read;
    for (uint64_t i = 0; i < count; ++i) {
        auto* animation = new TransformerAnimation;
        // One without target stays: playback passes over it.
        if (animation->ReadMotionRecord(file, version, joints)) {
            read.push_back(animation);
        } else {
            const bool cutShort = animation->WasCutShort();
            delete animation;
            if (cutShort) {
                qCWarning(lcModel).noquote() << QStringLiteral("Motion record cut short");
                DeleteAll(read);
                return false;
            }
        }
        library->SetProgress(QStringLiteral("Loading Transformer Animation"), Percent(5, 50, i + 1, count));
    }
    // Ownership passes to the member list, behind animations already there. Unlike ReadRecord, the
    // result is true even when no record was kept, so a motion with a count of 0 is a success with
    // an empty range.
    transformerAnimations.insert(transformerAnimations.end(), read.begin(), read.end());
    UpdateTimeRange();
    return true;
}

} // namespace Quilvane
