#include "Dialog/TranslationUnits.h"

#include "Source/Common/LengthUnit.h"

namespace Quilvane {

int TranslationUnitCode(int index)
{
    switch (index) {
    case 0: return kUnitMillimetre;
    case 1: return kUnitCentimetre;
    case 2: return kUnitInch;
    case 3: return kUnitMetre;
    case 4: return kUnitFoot;
    default: return kUnitMillimetre;
    }
}

QString TranslationUnitText(int index)
{
    static const char* const kTexts[kTranslationUnitCount] = {"mm", "cm", "in", "m", "ft"};
    return index >= 0 && index < kTranslationUnitCount ? QString::fromLatin1(kTexts[index]) : QString();
}

} // namespace Quilvane
