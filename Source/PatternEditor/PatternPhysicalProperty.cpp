#include "Source/PatternEditor/PatternPhysicalProperty.h"

#include "Simulation/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"

namespace Quilvane {

namespace {

struct FloatKey {
    const char* key;
    float PatternPhysicalProperty::*field;
};

const FloatKey kFloatKeys[] = {
    {"fDensity", &PatternPhysicalProperty::fDensity},
    {"fThickness", &PatternPhysicalProperty::fThickness},
    {"fSuK", &PatternPhysicalProperty::fSuK},
    {"fSvK", &PatternPhysicalProperty::fSvK},
    {"fHK", &PatternPhysicalProperty::fHK},
    {"fBuK", &PatternPhysicalProperty::fBuK},
    {"fBvK", &PatternPhysicalProperty::fBvK},
    {"fIDS", &PatternPhysicalProperty::fIDS},
    {"fBuLR", &PatternPhysicalProperty::fBuLR},
    {"fBvLR", &PatternPhysicalProperty::fBvLR},
    {"fFriction", &PatternPhysicalProperty::fFriction},
    {"fBucklingStiffnessU", &PatternPhysicalProperty::fBucklingStiffnessU},
    {"fBucklingStiffnessV", &PatternPhysicalProperty::fBucklingStiffnessV},
};

} // namespace

void PatternPhysicalProperty::Save(KqVariantMap& map) const
{
    SetValueMapString(map, "qsPhysicalPropertyName", qsPhysicalPropertyName);
    KqVariantMapInsert(map, "enFabricType", KqVariantFromInt(enFabricType));
    for (const FloatKey& entry : kFloatKeys)
        KqVariantMapInsert(map, entry.key, KqVariantFromFloat(this->*entry.field));
}

void PatternPhysicalProperty::Load(const KqVariantMap& map)
{
    GetValueMapString(map, "qsPhysicalPropertyName", qsPhysicalPropertyName);
    KqVariantMapGetInt(map, "enFabricType", enFabricType);
    for (const FloatKey& entry : kFloatKeys)
        KqVariantMapGetFloat(map, entry.key, this->*entry.field);
}

} // namespace Quilvane
