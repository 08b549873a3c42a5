// The multi-stitch preset's copy, comparison and value-map record.
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

MultiStitchProperty& MultiStitchProperty::Assign(const MultiStitchProperty& other)
{
    if (&other == this)
        return *this;
    qsPresetName = other.qsPresetName;
    iPresetIndex = other.iPresetIndex;
    fAdditionalOffset = other.fAdditionalOffset;
    iStitchOffsetIndex = other.iStitchOffsetIndex;
    iActiveCount = other.iActiveCount;
    preview = other.preview;
    return *this;
}

bool MultiStitchProperty::operator==(const MultiStitchProperty& other) const
{
    return qsPresetName == other.qsPresetName && iPresetIndex == other.iPresetIndex &&
           GetStitchCount() == other.GetStitchCount() && fAdditionalOffset == other.fAdditionalOffset &&
           iStitchOffsetIndex == other.iStitchOffsetIndex && iActiveCount == other.iActiveCount &&
           GetPuckeringCount() == other.GetPuckeringCount();
}

void MultiStitchProperty::Save(KqVariantMap& map)
{
    SetValueMapString(map, "qsMultiStitchPresetName", qsPresetName);
    KqVariantMapInsert(map, "bUseStitchDistance", KqVariantFromBool(true));
    KqVariantMapInsert(map, "fAddtionalOffset", KqVariantFromFloat(fAdditionalOffset));
    KqVariantMapInsert(map, "iStitchOffsetIndex", KqVariantFromInt(iStitchOffsetIndex));
}

void MultiStitchProperty::LoadFromMap(const KqVariantMap& map, const QString& /*folder*/, int /*version*/)
{
    QString name;
    GetValueMapString(map, "qsMultiStitchPresetName", name);
    SetPresetName(name);
}

} // namespace Quilvane
