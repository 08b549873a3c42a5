/*
 * Turns a swatch's colour-space code and raw numbers into a QColor, passes it on as a KqColor, and
 * moves or frees entries in lists of pointers.
 */
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"

#include <algorithm>

#include "Source/Common/ColorSwatchFileVersions.h"

namespace Quilvane {

namespace {

int Channel(int value)
{
    // QColor turns invalid when a component lies outside 0 to 255, so 300 is stored as 255 and -5
    // as 0.
    return std::clamp(value, 0, 255);
}

} // namespace

PaletteColorEntry::PaletteColorEntry(int space, int a, int b, int c, int d, const QString& name) : name(name)
{
    switch (space) {
    case kSwatchSpaceRgb:
    case kSwatchSpaceLab: color = QColor(Channel(a), Channel(b), Channel(c)); break;
    // Hue is in degrees and ends at 359; 360 becomes 359 and does not wrap round to 0.
    case kSwatchSpaceHsb: color = QColor::fromHsv(std::clamp(a, 0, 359), Channel(b), Channel(c)); break;
    case kSwatchSpaceCmyk: color = QColor::fromCmyk(Channel(a), Channel(b), Channel(c), Channel(d)); break;
    case kSwatchSpaceGray: color = QColor(Channel(a), Channel(a), Channel(a)); break;
    default: color = QColor(255, 255, 255); break;
    }
}

void PaletteColorEntry::Assign(const PaletteColorEntry& other)
{
    name = other.name;
    color = other.color;
}

KqColor PaletteColorEntry::ToKqColor() const
{
    KqColor result(static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
                   static_cast<float>(color.blueF()), static_cast<float>(color.alphaF()));
    result.SetName(name);
    return result;
}

void DeletePaletteColorEntries(PaletteColorEntryList& list)
{
    // qDeleteAll frees the entries but leaves their pointers in the list, so the clear must
    // follow.
    qDeleteAll(list);
    list.clear();
}

bool MovePaletteEntryBefore(PaletteColorEntryList& list, int source, int target)
{
    if (source < 0 || source >= list.size() || target < 0 || target > list.size())
        return false;
    PaletteColorEntry* entry = list.takeAt(source);
    // Taking the entry out shifts later ones down by one. In A B C D, moving 0 to target 2 inserts
    // at 1 and gives B A C D.
    list.insert(target > source ? target - 1 : target, entry);
    return true;
}

} // namespace Quilvane
