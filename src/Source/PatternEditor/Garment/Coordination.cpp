/*
 * Keeps the ordered list of colourways and reads and writes it. Insert and Erase renumber the
 * entries, so that each index matches its position. The value map carries names, main colours,
 * pictures and the current index; the older binary stream carries names and, from a later version,
 * the current index. Neither carries the rows, so a colourway that was just read has empty row
 * lists. Both readers replace a current index outside the list by 0.
 */
#include "Source/PatternEditor/Garment/Coordination.h"

#include <cstdint>
#include <vector>

#include <QBuffer>

#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapLists.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// Stream versions from which the colourway names, and then the current
// index, are stored.
constexpr int kColorwayStreamVersion = 249;
constexpr int kColorwayStreamCurrentIndexVersion = 256;

} // namespace

Coordination::Coordination(const QString& name, const QImage& picture, int index) : picture(picture), index(index)
{
    SetName(name);
}

// Rows and owner IDs are parallel lists and must be emptied together, or the IDs would name owners
// of rows that are gone. Name, picture, index and main colour stay. A row shared with a holder
// lives on there.
void Coordination::Clear()
{
    fabricRows.clear();
    graphicRows.clear();
    buttonHeadStyleRows.clear();
    buttonHoleStyleRows.clear();
    stitchRows.clear();
    zipperRows.clear();
    sliderRows.clear();
    pullerRows.clear();
    stitchThreadRows.clear();
    grainLines.clear();
    fabricRowOwners.clear();
    graphicRowOwners.clear();
    buttonHeadStyleRowOwners.clear();
    buttonHoleStyleRowOwners.clear();
    grainLineOwners.clear();
    stitchRowOwners.clear();
    zipperRowOwners.clear();
    sliderRowOwners.clear();
    pullerRowOwners.clear();
    stitchThreadRowOwners.clear();
}

// Only the rows count: a colourway with a name, a picture and a main colour is still empty without
// them.
bool Coordination::IsEmpty() const
{
    return fabricRows.empty() && graphicRows.empty() && buttonHeadStyleRows.empty() && buttonHoleStyleRows.empty() &&
           stitchRows.empty() && zipperRows.empty() && sliderRows.empty() && pullerRows.empty() &&
           stitchThreadRows.empty() && grainLines.empty();
}

void ColorWay::Insert(int index, const Coordination& colorway)
{
    const bool inside = index >= 0 && static_cast<size_t>(index) <= size();
    kqAssert(inside, "Source/PatternEditor/Coordination", __LINE__);
    // Keeps a bad index away from the vector's insert even where the assertion lets the program go
    // on.
    if (!inside)
        return;
    insert(begin() + index, colorway);
    Renumber();
}

void ColorWay::Erase(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= size())
        return;
    // Erasing entry 1 of four moves the old entries 2 and 3 to positions 1 and 2, so their stored
    // indices must follow.
    erase(begin() + index);
    Renumber();
}

void ColorWay::Renumber()
{
    for (size_t i = 0; i < size(); ++i)
        (*this)[i].SetIndex(static_cast<int>(i));
}

void ColorWay::Save(KqVariantMap& map, int currentIndex) const
{
    KqVariantArray list;
    for (const Coordination& colorway : *this) {
        KqVariantMap entry;
        SetValueMapString(entry, "qsName", colorway.GetName());
        KqVariantMapInsert(entry, "v4MainColor", KqVariantFromVec4(colorway.GetMainColor()));
        // A colourway without a picture gets no "arrPicture" key, and Load then leaves its picture
        // null.
        if (!colorway.GetPicture().isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            colorway.GetPicture().save(&buffer, "PNG");
            KqVariantMapInsert(entry, "arrPicture",
                               KqVariantFromArrayOf(reinterpret_cast<const uint8_t*>(png.constData()),
                                                    static_cast<size_t>(png.size())));
        }
        list.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, "listColorWay", KqVariantFromList(list));
    // A negative index is stored as a large number, -1 as 4294967295, which Load finds outside the
    // list and turns into 0.
    KqVariantMapInsert(map, "uiCurrentColorWay", KqVariantFromUInt(static_cast<unsigned int>(currentIndex)));
}

int ColorWay::Load(const KqVariantMap& map)
{
    clear();
    for (const KqVariantMap& entry : ReadMapList(map, "listColorWay")) {
        QString name;
        GetValueMapString(entry, "qsName", name);
        QImage picture;
        std::vector<uint8_t> png;
        // The size is tested before the cast to int, which a larger array would overflow. A
        // picture that fails to read costs only the picture: the entry is still added, so later
        // colourways keep their positions and the stored current index still fits.
        if (KqVariantMapGetArrayOf(entry, "arrPicture", png) && !png.empty() &&
            (png.size() > static_cast<size_t>(INT32_MAX) ||
             !picture.loadFromData(png.data(), static_cast<int>(png.size()), "PNG")))
            qCWarning(lcModel, "Colourway %s: its picture does not read and is left out", qUtf8Printable(name));
        Coordination colorway(name, picture, static_cast<int>(size()));
        vec4 color;
        if (KqVariantMapGetVec4(entry, "v4MainColor", color))
            colorway.SetMainColor(color);
        push_back(colorway);
    }
    unsigned int current = 0;
    // For an empty list even 0 is outside, which is normal and therefore not logged.
    if (KqVariantMapGetUInt(map, "uiCurrentColorWay", current) && current >= size()) {
        if (current != 0)
            qCWarning(lcModel, "Colourway record: the current colourway %u is not among the %zu read", current, size());
        current = 0;
    }
    return static_cast<int>(current);
}

bool ColorWay::ReadStream(FILE* file, int version, int& currentIndex)
{
    // Set before anything can fail, so the caller gets 0 for an old version and for a cut stream
    // too.
    currentIndex = 0;
    if (version < kColorwayStreamVersion)
        return true;
    uint32_t count = 0;
    // Each name is at least its four-byte length.
    if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, 4))
        return false;
    // The names are collected apart and swapped in after the last read that can fail.
    ColorWay read;
    // The count has been checked against the bytes left, so a damaged one cannot ask for a huge
    // reservation here.
    read.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        QString name;
        if (!ReadLengthPrefixedString(file, name))
            return false;
        read.emplace_back(name, QImage(), static_cast<int>(i));
    }
    uint32_t current = 0;
    // Versions 249 to 255 have names but no current index, so current stays 0.
    if (version >= kColorwayStreamCurrentIndexVersion && !ReadStreamUInt32(file, current))
        return false;
    if (current >= read.size() && current != 0) {
        qCWarning(lcModel, "Colourway stream: the current colourway %u is not among the %zu read", current,
                  read.size());
        current = 0;
    }
    swap(read);
    currentIndex = static_cast<int>(current);
    return true;
}

} // namespace Quilvane
