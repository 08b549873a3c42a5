// The option lists of the stitch editors, thread units and the thickness
// variants of stitch textures.
#include <QCoreApplication>
#include <QFileInfo>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

// Millimetres of the fractional-inch entries after "N/A" in the offset list.
constexpr float kOffsetSizes[] = {0.0f,   1.5875f, 3.175f,  4.7625f, 6.35f, 7.9375f,
                                  9.525f, 12.7f,   15.875f, 19.05f,  25.4f};
// The same for the line-distance list, which has no "0\"".
constexpr float kDistanceSizes[] = {1.5875f, 3.175f, 4.7625f, 6.35f, 7.9375f, 9.525f, 12.7f, 15.875f, 19.05f, 25.4f};

template <size_t N>
float EntrySize(const float (&sizes)[N], int k)
{
    return k >= 1 && static_cast<size_t>(k) <= N ? sizes[k - 1] : 0.0f;
}

} // namespace

float StitchProperty::OffsetEntrySize(int k)
{
    return EntrySize(kOffsetSizes, k);
}

float StitchProperty::DistanceTabEntrySize(int k)
{
    return EntrySize(kOffsetSizes, k);
}

float StitchProperty::DistanceEntrySize(int k)
{
    return EntrySize(kDistanceSizes, k);
}

QStringList StitchProperty::GetOffsetList()
{
    return {QStringLiteral("N/A"),    QStringLiteral("0\""),   QStringLiteral("1/16\""), QStringLiteral("1/8\""),
            QStringLiteral("3/16\""), QStringLiteral("1/4\""), QStringLiteral("5/16\""), QStringLiteral("3/8\""),
            QStringLiteral("1/2\""),  QStringLiteral("5/8\""), QStringLiteral("3/4\""),  QStringLiteral("1\"")};
}

QStringList StitchProperty::GetDistanceTabList()
{
    return GetOffsetList();
}

QStringList StitchProperty::GetDistanceList()
{
    QStringList list = GetOffsetList();
    list.removeAt(1);
    return list;
}

QStringList StitchProperty::GetPickIntervalList()
{
    return {QStringLiteral("N/A"),   QStringLiteral("1\""),    QStringLiteral("1/2\""), QStringLiteral("1/4\""),
            QStringLiteral("1/8\""), QStringLiteral("1/16\""), QStringLiteral("1/32\"")};
}

QStringList StitchProperty::GetSpiList()
{
    QStringList list{QStringLiteral("N/A")};
    for (int k = 1; k <= 20; ++k)
        list.append(QStringLiteral("SPI-%1").arg(k));
    return list;
}

QStringList StitchProperty::GetNumberOfLinesList()
{
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
}

QStringList StitchProperty::GetFaceList()
{
    return {QCoreApplication::translate("StitchProperty", "Both"),
            QCoreApplication::translate("StitchProperty", "Front"),
            QCoreApplication::translate("StitchProperty", "Back")};
}

QStringList StitchProperty::GetThreadThicknessUnitList()
{
    return {QStringLiteral("Tex"), QStringLiteral("Ticket (Tkt)"), QStringLiteral("Metric (Nm)"),
            QStringLiteral("Denier (Den)"), QStringLiteral("Millimeters")};
}

float StitchProperty::GetThreadThicknessInUnit() const
{
    return fThreadThickness;
}

void StitchProperty::SetThreadThicknessInUnit(float value)
{
    SetThreadThickness(value);
}

void StitchProperty::UpdateTextureForThreadThickness() {}

QString StitchProperty::GetBaseTextureName(const QString& fileName)
{
    return QFileInfo(fileName).baseName();
}

void StitchProperty::CollectTextureFiles(std::set<QString>& files) const
{
    if (!qsTexturePath.isEmpty())
        files.insert(qsTexturePath);
}

} // namespace Quilvane
