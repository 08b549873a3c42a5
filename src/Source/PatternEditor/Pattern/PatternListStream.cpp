// The pattern list of the older garment streams: text lines below the binary
// version, binary records from it on.

#include <cstdint>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Pattern/CurvedPattern.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

// The stream carries a class code per pattern from this version, and the
// symmetric partners after the patterns from the next.
constexpr int kPatternClassCodeVersion = 221;
constexpr int kPatternSymmetryVersion = 238;

// The class codes of the stream (not those of the garment record).
constexpr uint32_t kStreamPlainPattern = 0;
constexpr uint32_t kStreamCurvedPattern = 1;
constexpr uint32_t kStreamPipingPattern = 2;
constexpr uint32_t kStreamButtonHead = 3;

// A size name's byte length and the least a pattern takes (a class code or
// the shortest own stream): counts are bounded by them.
constexpr uint64_t kMinSizeNameBytes = 4;
constexpr uint64_t kMinPatternBytes = 4;

// The factor 100ull widens the product to 64 bits, so a large index cannot overflow it. Pattern 1
// of 4 reports 25, and a count of 0 reports 1 instead of dividing by zero.
void ReportProgress(uint32_t i, uint32_t count)
{
    Library::GetInstance()->SetProgress(QCoreApplication::translate("PatternList", "Loading Patterns"),
                                        count == 0 ? 1 : static_cast<int>((100ull * i) / count));
}

// An unknown code yields null, on which LoadFromStream gives up the whole load.
std::unique_ptr<Pattern> MakeStreamPattern(uint32_t code)
{
    switch (code) {
    case kStreamPlainPattern: return std::make_unique<Pattern>();
    case kStreamCurvedPattern: return std::make_unique<CurvedPattern>();
    case kStreamPipingPattern: return std::make_unique<TrimPattern>();
    case kStreamButtonHead: return std::make_unique<ButtonHead>();
    default: qCWarning(lcModel, "Pattern stream: class code %u is not one a writer makes", code); return nullptr;
    }
}

// An added garment's size state is read and dropped.
bool ReadSizeState(FILE* file, PatternList& list, bool apply)
{
    uint32_t sizeIndex = 0;
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, sizeIndex) || !ReadStreamUInt32(file, count))
        return false;
    // Checked before the loop, so a count larger than the remaining stream can hold is refused
    // before any name is read.
    if (!StreamCanHold(file, count, kMinSizeNameBytes)) {
        qCWarning(lcModel, "Pattern stream: %u size names do not fit the stream", count);
        return false;
    }
    std::vector<QString> names;
    for (uint32_t i = 0; i < count; ++i) {
        QString name;
        if (!ReadLengthPrefixedString(file, name))
            return false;
        if (!name.isEmpty())
            names.push_back(name);
    }
    // The fields are consumed even when they are not applied, because the pattern count follows
    // them directly in the stream.
    if (apply) {
        list.SetCurrentSizeIndex(sizeIndex);
        list.GetSizeNames() = std::move(names);
    }
    return true;
}

} // namespace

// Reads in stream order: the size state, the pattern count, the patterns, then the symmetric
// partners, the first and last only in binary streams of sufficient version. The vector created
// must come in empty, because the partner pass addresses it from 0. On failure, patterns added so
// far stay in the list and in created, so the caller has to deal with them.
bool PatternList::LoadFromStream(FILE* file, int version, const QString& folder, Transformer* editorRoot, bool add,
                                 unsigned int startIndex, std::vector<Shape2D*>& created,
                                 unsigned int fabricIndexOffset)
{
    if (file == nullptr)
        return false;
    const bool text = version < kGarmentBinaryVersion;
    if (!text && version >= kGarmentSizePositionsVersion && !ReadSizeState(file, *this, !add))
        return false;

    uint32_t count = 0;
    if (text) {
        int n = 0;
        // Read as a signed number so that a negative count is refused before the cast to unsigned.
        if (ScanStreamText(file, "PatternCount: %d\n", {&n}) != 1 || n < 0)
            return false;
        count = static_cast<uint32_t>(n);
    } else if (!ReadStreamUInt32(file, count)) {
        return false;
    }
    if (!StreamCanHold(file, count, kMinPatternBytes)) {
        qCWarning(lcModel, "Pattern stream: %u patterns do not fit the stream", count);
        return false;
    }
    ReportProgress(0, 0);
    Library* library = Library::GetInstance();
    PatternRecordOptions options;
    options.folder = folder;
    // Indices in the stream count from the file's own first pattern; when adding to a garment they
    // are shifted by startIndex.
    options.patternIndexOffset = static_cast<int>(add ? startIndex : 0);
    options.fabricIndexOffset = fabricIndexOffset;
    for (uint32_t i = 0; i < count; ++i) {
        ReportProgress(i, count);
        // Stays plain for text streams and for binary ones older than the class codes.
        uint32_t code = kStreamPlainPattern;
        if (text) {
            int ignored = 0;
            // The number in the heading must be present but is not used; the position in the
            // stream decides the order.
            if (ScanStreamText(file, "Pattern[%d]\n", {&ignored}) != 1)
                return false;
        } else if (version >= kPatternClassCodeVersion && !ReadStreamUInt32(file, code)) {
            return false;
        }
        std::unique_ptr<Pattern> pattern = MakeStreamPattern(code);
        if (!pattern)
            return false;
        // Files without a fabric list give every pattern a fabric of its own.
        std::shared_ptr<Fabric> ownFabric;
        if (version < kGarmentFabricVersion) {
            ownFabric = std::make_shared<Fabric>();
            pattern->SetFabric(ownFabric);
        }
        // From here the unique_ptr no longer frees the pattern. It joins the list before its
        // record is read, so a failed read leaves it there partly filled.
        Pattern* added = pattern.release();
        AddPattern(added, editorRoot);
        created.push_back(added);
        if (!added->ReadLegacyStream(file, version, options))
            return false;
        // Reached only after the record was read, so a failed pattern does not register its
        // fabric.
        if (ownFabric)
            library->AddFabric(ownFabric, false, false);
    }

    // A separate pass, because a partner may come later in the list than the pattern naming it.
    if (!text && version >= kPatternSymmetryVersion) {
        const unsigned int offset = add ? startIndex : 0;
        for (uint32_t i = 0; i < count; ++i) {
            int32_t stored = -1;
            if (!ReadStreamInt32(file, stored))
                return false;
            // Added in 64 bits so that the sum cannot wrap before it is compared with size(). With
            // startIndex 10, a stored 2 means list entry 12.
            const unsigned long long partner = static_cast<unsigned long long>(offset) + static_cast<uint32_t>(stored);
            auto* pattern = dynamic_cast<Pattern*>(created[i]);
            auto* twin = stored >= 0 && partner < size() ? dynamic_cast<Pattern*>((*this)[partner]) : nullptr;
            // A partner out of range, not a Pattern or the pattern itself is logged and skipped
            // without failing the load. A negative value means no partner and passes silently.
            if (stored >= 0 && (!twin || twin == pattern)) {
                qCWarning(lcModel,
                          "Pattern stream: pattern %u names symmetric partner %d, which the file does not hold", i,
                          stored);
                continue;
            }
            if (pattern && twin)
                pattern->SetPartner(twin);
        }
    }
    return true;
}

} // namespace Quilvane
