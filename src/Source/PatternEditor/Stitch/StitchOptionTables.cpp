/*
 * Turns positions in the stitch lists into millimetres, converts thread thickness between units,
 * and picks or gathers the texture files that go with a thickness. The size lookups rebuild their
 * list, take the text at the position and search one table for it, so list order and spelling
 * together decide the value. Textile units are converted by way of tex.
 */
#include "Source/PatternEditor/Stitch/StitchOptionTables.h"

#include <array>

#include <QCoreApplication>

#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Millimetres of thread thickness per tex.
constexpr double kMillimetresPerTex = 0.005;
// These codes equal the positions in GetThreadThicknessUnitList, so the two must keep the same
// order.
constexpr int kTex = 0;
constexpr int kTicket = 1;
constexpr int kMetric = 2;
constexpr int kDenier = 3;

// The text must match the list entries exactly, inch mark included. The size is the fraction times
// 25.4: 3/16 gives 4.7625.
struct SizeEntry {
    const char* text;
    float mm;
};

// Every fractional-inch size of the lists, by its text.
constexpr std::array<SizeEntry, 12> kSizes{{
    {"0\"", 0.0f},
    {"1/32\"", 0.79375f},
    {"1/16\"", 1.5875f},
    {"1/8\"", 3.175f},
    {"3/16\"", 4.7625f},
    {"1/4\"", 6.35f},
    {"5/16\"", 7.9375f},
    {"3/8\"", 9.525f},
    {"1/2\"", 12.7f},
    {"5/8\"", 15.875f},
    {"3/4\"", 19.05f},
    {"1\"", 25.4f},
}};

const QString kNotApplicable = QStringLiteral("N/A");

// Puts "N/A" at position 0, so real entries start at 1, which the index lookups rely on.
QStringList WithNotApplicable(std::initializer_list<const char*> entries)
{
    QStringList list{kNotApplicable};
    for (const char* entry : entries)
        list << QString::fromLatin1(entry);
    return list;
}

// Entry k of a size list whose entry 0 leaves the value free.
bool SizeForIndex(const QStringList& list, int k, float& mm)
{
    // Here mm is left untouched. Past the end it becomes 0 and the result is still true: in the
    // offset list, k = 3 is 1/8" and gives 3.175, while k = 12 gives 0.
    if (k <= 0)
        return false;
    mm = 0.0f;
    if (k < list.size())
        StitchOptionTables::SizeOfEntry(list[k], mm);
    return true;
}

} // namespace

QStringList StitchOptionTables::GetOffsetList()
{
    return WithNotApplicable(
        {"0\"", "1/16\"", "1/8\"", "3/16\"", "1/4\"", "5/16\"", "3/8\"", "1/2\"", "5/8\"", "3/4\"", "1\""});
}

QStringList StitchOptionTables::GetDistanceTabList()
{
    return GetOffsetList();
}

QStringList StitchOptionTables::GetDistanceList()
{
    // There is no 0" entry, so position 1 is 1/16" here but 0" in the offset list.
    return WithNotApplicable(
        {"1/16\"", "1/8\"", "3/16\"", "1/4\"", "5/16\"", "3/8\"", "1/2\"", "5/8\"", "3/4\"", "1\""});
}

QStringList StitchOptionTables::GetPickIntervalList()
{
    // Sizes run downwards: position 1 is 25.4 mm and position 6 is 0.79375 mm.
    return WithNotApplicable({"1\"", "1/2\"", "1/4\"", "1/8\"", "1/16\"", "1/32\""});
}

QStringList StitchOptionTables::GetSpiList()
{
    QStringList list{kNotApplicable};
    // The position equals the stitches per inch, and SpiLengthForIndex depends on that; its upper
    // limit of 20 must match this one.
    for (int spi = 1; spi <= 20; ++spi)
        list << QStringLiteral("SPI-%1").arg(spi);
    return list;
}

QStringList StitchOptionTables::GetNumberOfLinesList()
{
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
}

QStringList StitchOptionTables::GetFaceList()
{
    return {QCoreApplication::translate("StitchProperty", "Both"),
            QCoreApplication::translate("StitchProperty", "Front"),
            QCoreApplication::translate("StitchProperty", "Back")};
}

QStringList StitchOptionTables::GetThreadThicknessUnitList(int lengthUnit)
{
    QStringList list{QStringLiteral("Tex"), QStringLiteral("Ticket (Tkt)"), QStringLiteral("Metric (Nm)"),
                     QStringLiteral("Denier (Den)")};
    // The length unit, when added, lands at position 4. Other codes leave just the four textile
    // units.
    switch (lengthUnit) {
    case 2: list << QStringLiteral("Inches"); break;
    case 3: list << QStringLiteral("Centimeters"); break;
    case 4: list << QStringLiteral("Millimeters"); break;
    default: break;
    }
    return list;
}

bool StitchOptionTables::SizeOfEntry(const QString& entry, float& mm)
{
    // Only an exact match counts; a miss such as "N/A" leaves mm as it was.
    for (const SizeEntry& size : kSizes) {
        if (entry == QLatin1String(size.text)) {
            mm = size.mm;
            return true;
        }
    }
    return false;
}

bool StitchOptionTables::OffsetForIndex(int k, float& mm)
{
    return SizeForIndex(GetOffsetList(), k, mm);
}

bool StitchOptionTables::DistanceTabForIndex(int k, float& mm)
{
    return SizeForIndex(GetDistanceTabList(), k, mm);
}

bool StitchOptionTables::DistanceForIndex(int k, float& mm)
{
    return SizeForIndex(GetDistanceList(), k, mm);
}

bool StitchOptionTables::PickIntervalForIndex(int k, float& mm)
{
    const QStringList list = GetPickIntervalList();
    // Unlike the size lists above, a position past the end is refused and does not turn into 0.
    if (k <= 0 || k >= list.size())
        return false;
    return SizeOfEntry(list[k], mm);
}

bool StitchOptionTables::SpiLengthForIndex(int k, float& mm)
{
    if (k <= 0 || k > 20)
        return false;
    // For example, k = 10 gives 2.54 mm.
    mm = static_cast<float>(kMillimetresPerInch / k);
    return true;
}

double StitchOptionTables::ThreadThicknessInUnit(double mm, int unit)
{
    // For 0.2 mm this is 40 tex, so ticket is 1000 / 40 * 3 = 75, metric is 9000 / 360 = 25 and
    // denier is 360. Ticket and metric divide by tex, hence their test for zero.
    const double tex = mm / kMillimetresPerTex;
    switch (unit) {
    case kTex: return tex;
    case kTicket: return mm == 0.0 ? 0.0 : (1000.0 / tex) * 3.0;
    case kMetric: return mm == 0.0 ? 0.0 : 9000.0 / (tex * 9.0);
    case kDenier: return tex * 9.0;
    default: return mm;
    }
}

double StitchOptionTables::ThreadThicknessFromUnit(double value, int unit)
{
    // Each case undoes its counterpart above: ticket 75 gives 3000 / 75 = 40 tex, which is 0.2 mm
    // again. A change to one formula needs the same change in the other.
    switch (unit) {
    case kTex: return value * kMillimetresPerTex;
    case kTicket: return value == 0.0 ? 0.0 : (3000.0 / value) * kMillimetresPerTex;
    case kMetric: return value == 0.0 ? 0.0 : (9000.0 / value / 9.0) * kMillimetresPerTex;
    case kDenier: return (value / 9.0) * kMillimetresPerTex;
    default: return value;
    }
}

bool StitchOptionTables::HasThicknessVariants(const QString& stitchTypeName)
{
    return stitchTypeName == QLatin1String("Zigzag") || stitchTypeName == QLatin1String("Overlock") ||
           stitchTypeName == QLatin1String("ButtonHole");
}

QString StitchOptionTables::TextureForThreadThickness(const QString& texturePath, const QString& stitchTypeName,
                                                      float mm)
{
    if (texturePath.isEmpty() || !HasThicknessVariants(stitchTypeName))
        return texturePath;
    const char* marker = nullptr;
    // Upper bounds are inclusive and tested in rising order: 0.2 is very thin, 0.3 thin, 0.5 keeps
    // the plain texture, 0.8 is thick and 1.2 very thick. NaN fails every comparison and ends in
    // the last branch.
    if (mm <= 0.2f)
        marker = "verythin";
    else if (mm <= 0.4f)
        marker = "thin";
    else if (mm <= 0.6f)
        return texturePath;
    else if (mm <= 1.0f)
        marker = "thick";
    else if (mm > 1.0f)
        marker = "verythick";
    else
        return texturePath; // not a number
    const QString name = QString::fromLatin1(marker);
    QString chosen = AddFileNameSuffix(texturePath, QLatin1Char('_') + name);
    if (!FileExists(chosen))
        chosen = AddFileNameSuffix(texturePath, QLatin1Char('.') + name);
    return FileExists(chosen) ? chosen : texturePath;
}

QString StitchOptionTables::GetBaseTextureName(const QString& textureFileName)
{
    QString name = GetFileName(textureFileName);
    // Cutting at the first dot drops the extension and a dot-form marker together: seam.thin.png
    // becomes seam.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // All three size markers must be present before anything is cut, so a name with just "_L" in
    // it stays whole.
    if (name.contains(QLatin1String("_L")) && name.contains(QLatin1String("_S")) && name.contains(QLatin1String("_T")))
        name.truncate(name.indexOf(QLatin1String("_L")));
    // "_thick" does not match inside "_verythick", so the order of the markers does not matter:
    // seam_verythick becomes seam.
    for (const char* marker :
         {"_thin", ".thin", "_thick", ".thick", "_verythin", ".verythin", "_verythick", ".verythick"}) {
        const qsizetype at = name.indexOf(QLatin1String(marker));
        if (at >= 0)
            name.truncate(at);
    }
    return name;
}

void StitchOptionTables::CollectTextureFiles(const QString& texturePath, std::set<QString>& files)
{
    if (texturePath.isEmpty())
        return;
    // The path itself goes in without a check that the file exists; the variants below must exist.
    // The stitch type is not considered, so both suffix forms are tried for each texture.
    files.insert(texturePath);
    for (const char* suffix :
         {".verythin", ".thin", ".thick", ".verythick", "_verythin", "_thin", "_thick", "_verythick"}) {
        const QString variant = AddFileNameSuffix(texturePath, QLatin1String(suffix));
        if (variant != texturePath && FileExists(variant))
            files.insert(variant);
    }
}

} // namespace Quilvane
