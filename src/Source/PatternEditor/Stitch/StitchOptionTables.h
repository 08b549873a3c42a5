#pragma once

#include <set>

#include <QString>
#include <QStringList>

namespace Quilvane {

// The fixed option lists of the stitch editors and the tech-pack export,
// with the millimetres behind their entries, the textile units of a thread
// thickness and the thickness variants of a stitch texture. Lists are made
// fresh on every call.
class StitchOptionTables {
public:
    // "N/A", then the fractional-inch sizes "0\"" to "1\"" (12 entries).
    static QStringList GetOffsetList();
    // The same entries as the offset list.
    static QStringList GetDistanceTabList();
    // "N/A", then "1/16\"" to "1\"" (11 entries).
    static QStringList GetDistanceList();
    // "N/A", "1\"", "1/2\"", "1/4\"", "1/8\"", "1/16\"", "1/32\"".
    static QStringList GetPickIntervalList();
    // "N/A", then "SPI-1" to "SPI-20".
    static QStringList GetSpiList();
    // "0" to "5".
    static QStringList GetNumberOfLinesList();
    // "Both", "Front", "Back", translated.
    static QStringList GetFaceList();
    // The four textile units, then the name of the length unit (0 metre,
    // 1 foot, 2 inch, 3 centimetre, 4 millimetre) for inches, centimetres
    // and millimetres only.
    static QStringList GetThreadThicknessUnitList(int lengthUnit);

    // Millimetres of a fractional-inch entry ("3/16\"" gives 4.7625); false
    // for an entry that names no size.
    static bool SizeOfEntry(const QString& entry, float& mm);

    // What choosing index k of a size list does to the value it stands for:
    // false when the value stays as it is (k 0, "N/A", or a negative index);
    // otherwise mm is the entry's size, 0 beyond the list.
    static bool OffsetForIndex(int k, float& mm);
    static bool DistanceTabForIndex(int k, float& mm);
    static bool DistanceForIndex(int k, float& mm);
    // Stitch length and space of a pick interval; false for k 0 or outside
    // the list.
    static bool PickIntervalForIndex(int k, float& mm);
    // Stitch length of k stitches per inch (25.4 / k); false for k 0 or
    // outside 1 to 20.
    static bool SpiLengthForIndex(int k, float& mm);

    // Units are the codes of ThreadThicknessUnit (0 Tex, 1 Ticket, 2 Metric,
    // 3 Denier, 4 the length unit).
    // The thread thickness (mm) as a number in a textile unit (0 to 3);
    // the millimetres themselves for any other unit, which the caller shows
    // in the display unit.
    static double ThreadThicknessInUnit(double mm, int unit);
    // The other way: millimetres of a number in a textile unit; the value
    // itself for any other unit. Ticket and Metric 0 give 0.
    static double ThreadThicknessFromUnit(double value, int unit);

    // "Zigzag", "Overlock" and "ButtonHole" have texture variants by thread
    // thickness.
    static bool HasThicknessVariants(const QString& stitchTypeName);
    // The texture file for a thread thickness (mm): the variant whose
    // suffix the thickness picks (the underscore form, else the dot form),
    // or the texture itself when the type has no variants, the thickness
    // picks none or the file is missing.
    static QString TextureForThreadThickness(const QString& texturePath, const QString& stitchTypeName, float mm);
    // The texture's name without size and thickness markers
    // (stitch_L1_S2_T3_thick.png gives stitch).
    static QString GetBaseTextureName(const QString& textureFileName);
    // Nothing for an empty path; else the path and each existing variant.
    static void CollectTextureFiles(const QString& texturePath, std::set<QString>& files);
};

} // namespace Quilvane
