#include "Source/PatternEditor/Garment/GarmentPatternClass.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/GarmentRecordKinds.h"
#include "Source/PatternEditor/Pattern/CurvedPattern.h"

namespace Quilvane {

namespace {

std::unique_ptr<Pattern> MakeOfCode(PatternClassCode code)
{
    switch (code) {
    // Piping strips are the trim strips of this program.
    case PatternClassCode::Piping: return std::make_unique<TrimPattern>();
    case PatternClassCode::ButtonHead: return std::make_unique<ButtonHead>();
    case PatternClassCode::Curved: return std::make_unique<CurvedPattern>();
    case PatternClassCode::ZipperTeeth: return std::make_unique<ZipperTeethPattern>();
    // A binding strip is read back as a plain pattern.
    default: return std::make_unique<Pattern>();
    }
}

PatternClassCode CodeOfOlderType(unsigned int type)
{
    switch (type) {
    case kOlderCurvedPatternType: return PatternClassCode::Curved;
    case kOlderPipingPatternType: return PatternClassCode::Piping;
    case kOlderButtonHeadType: return PatternClassCode::ButtonHead;
    default: return PatternClassCode::Plain;
    }
}

// The class codes of the entry: "enPatternType" when it is an int, else
// "uiPatternType" (plain when absent).
PatternClassCode ReadClassCode(const KqVariantMap& entry)
{
    if (KqVariantMapContains(entry, "enPatternType")) {
        PatternClassCode code = PatternClassCode::Plain;
        // Another kind is reported by the value's reader; the older key
        // decides then.
        if (KqVariantMapGetEnum(entry, "enPatternType", code))
            return code;
    }
    unsigned int older = kOlderPlainPatternType;
    KqVariantMapGetUInt(entry, "uiPatternType", older);
    return CodeOfOlderType(older);
}

} // namespace

std::unique_ptr<Pattern> MakeRecordPattern(const KqVariantMap& entry)
{
    const PatternClassCode code = ReadClassCode(entry);
    unsigned int kind = kGarmentPatternKind;
    if (!KqVariantMapGetUInt(entry, "uiPatternKind", kind))
        return MakeOfCode(code);
    switch (kind) {
    case kButtonHeadKind: return std::make_unique<ButtonHead>();
    case kZipperTeethKind: return std::make_unique<ZipperTeethPattern>();
    case kTrimStripKind: return std::make_unique<TrimPattern>();
    case kGarmentPatternKind: break;
    default: qCWarning(lcModel, "Garment record: a pattern entry of kind %u is read as a plain pattern", kind); break;
    }
    // The kind does not tell a curved pattern from a plain one.
    if (code == PatternClassCode::Curved)
        return std::make_unique<CurvedPattern>();
    return std::make_unique<Pattern>();
}

void WritePatternClassCodes(KqVariantMap& entry, const Pattern& pattern)
{
    unsigned int older = kOlderPlainPatternType;
    if (pattern.IsButtonHeadPattern())
        older = kOlderButtonHeadType;
    else if (pattern.IsCurvedPattern())
        older = kOlderCurvedPatternType;
    else if (pattern.IsPipingPattern())
        older = kOlderPipingPatternType;
    else if (pattern.IsBindingPattern())
        older = kOlderBindingPatternType;
    KqVariantMapInsert(entry, "uiPatternType", KqVariantFromUInt(older));
    KqVariantMapInsert(entry, "enPatternType", KqVariantFromInt(pattern.GetPatternSubclassCode()));
}

} // namespace Quilvane
