/*
 * Keeps one legend row per fit-map kind, stores it with QSettings under one group, and turns
 * values into colours, unit texts and legend labels. The constructor runs Load for each row, which
 * takes either the ranges saved for the last used count or the defaults; SaveSettings writes the
 * keys that the next Load looks for. GetColor and GetLegendLabels only read the row, and GetColor
 * counts on its ranges running from the highest value down. Range values stay in the base unit,
 * and the display unit is applied only when a number is shown or taken back. One process-wide
 * flag, shared by all instances, decides whether kind 2 is a percentage or a pressure.
 */
#include "Source/Ingredient/Avatar/FitmapProperties.h"

#include <cmath>

#include <QSettings>
#include <QStringList>
#include <QVariantList>

#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace {

const QString kGroup = QStringLiteral("FitmapProperties");

// Unit lookups read this on each call, but the default threshold of kind 2 reads it only when
// SetDefaultRanges runs, so switching it does not rewrite rows that are already filled.
bool strainBasedFitMap = true;

// Both tables are indexed by range number, so the first entry colours the highest range. Their
// lengths match the two counts that SetDefaultRanges accepts for kinds 0 and 1.
constexpr std::array<std::array<int, 3>, 4> kFourColors{{{246, 0, 0}, {255, 153, 0}, {255, 255, 0}, {57, 255, 39}}};
constexpr std::array<std::array<int, 3>, 8> kEightColors{{{246, 0, 0},
                                                          {255, 93, 0},
                                                          {255, 153, 0},
                                                          {255, 255, 0},
                                                          {57, 255, 39},
                                                          {39, 255, 198},
                                                          {39, 227, 255},
                                                          {81, 154, 255}}};

// Scales 0..255 channels to 0..1, so 153 becomes 0.6.
std::array<float, 3> ColorOf(const std::array<int, 3>& rgb)
{
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f};
}

// QSettings treats the slash as a group separator, so each kind gets its own subgroup, as in
// "1/ShowWeft".
QString RowKey(int kind, const char* key)
{
    return QString::number(kind) + QLatin1Char('/') + QLatin1String(key);
}

// The count is part of the path, as in "0/8/RangeName", so the sets of 4 and 8 ranges of one kind
// are kept side by side.
QString RangeKey(int kind, int count, const char* key)
{
    return QString::number(kind) + QLatin1Char('/') + QString::number(count) + QLatin1Char('/') + QLatin1String(key);
}

// A number of a stored list; a missing, unreadable or non-finite one keeps
// the current value.
void ReadListNumber(const QVariant& item, float& out)
{
    bool ok = false;
    const double value = item.toDouble(&ok);
    if (ok && std::isfinite(value))
        out = static_cast<float>(value);
}

} // namespace

// The default counts passed here are ones SetDefaultRanges accepts, so each row has at least one
// range afterwards.
FitmapProperties::FitmapProperties()
{
    Load(1, 8);
    Load(0, 8);
    Load(2, 2);
}

FitmapProperties::~FitmapProperties() = default;

bool FitmapProperties::IsStrainBasedFitMap()
{
    return strainBasedFitMap;
}

void FitmapProperties::SetStrainBasedFitMap(bool on)
{
    strainBasedFitMap = on;
}

FitmapProperties::Row* FitmapProperties::GetRow(int kind)
{
    if (kind < 0 || kind >= kKindCount)
        return nullptr;
    return &rows[static_cast<size_t>(kind)];
}

const FitmapProperties::Row* FitmapProperties::GetRow(int kind) const
{
    if (kind < 0 || kind >= kKindCount)
        return nullptr;
    return &rows[static_cast<size_t>(kind)];
}

void FitmapProperties::SetDefaultRanges(int kind, int count)
{
    Row* row = GetRow(kind);
    if (!row)
        return;
    if (kind == 2) {
        if (count < 2 || count > kMaxRangeCount)
            return;
        row->rangeCount = count;
        // Unlike the resize in LoadSavedRanges, assign replaces each element, so nothing of the
        // earlier ranges survives a reset.
        row->ranges.assign(static_cast<size_t>(count), Range{});
        for (Range& range : row->ranges)
            range.opacity = 0.8f;
        row->ranges[0].name = QStringLiteral("Can't Wear");
        row->ranges[0].value = 100.0f;
        row->ranges[0].color = ColorOf({246, 0, 0});
        row->ranges[1].name = QStringLiteral("Tight");
        // The number follows the unit of kind 2: 80 percent when strain based, 20 kPa otherwise.
        row->ranges[1].value = strainBasedFitMap ? 80.0f : 20.0f;
        row->ranges[1].color = ColorOf({255, 255, 0});
        row->colorType = 1;
        row->displayType = 1;
    } else {
        if (count != 4 && count != 8)
            return;
        // Kind 0 runs from 100 down to 0 kPa, kind 1 from 120 down to 100 percent.
        const float first = kind == 0 ? 100.0f : 120.0f;
        const float last = kind == 0 ? 0.0f : 100.0f;
        row->rangeCount = count;
        row->ranges.assign(static_cast<size_t>(count), Range{});
        for (int i = 0; i < count; ++i) {
            Range& range = row->ranges[static_cast<size_t>(i)];
            if (i == 0) {
                range.name = QStringLiteral("Max");
                range.value = first;
            } else if (i == count - 1) {
                range.name = QStringLiteral("Min");
                range.value = last;
            } else {
                range.name = QStringLiteral("Med %1").arg(i);
                // Spaces the middle ranges evenly between both ends: kind 0 with 4 ranges gets
                // 100, 66.67, 33.33 and 0. The values fall strictly, as the blending in GetColor
                // needs.
                range.value = first - (first - last) / static_cast<float>(count - 1) * static_cast<float>(i);
            }
            // The lowest range is fully transparent, so a gradation fades out towards it.
            range.opacity = i == count - 1 ? 0.0f : 0.8f;
            range.color = count == 4 ? ColorOf(kFourColors[static_cast<size_t>(i)])
                                     : ColorOf(kEightColors[static_cast<size_t>(i)]);
        }
        row->colorType = 0;
        row->displayType = 0;
    }
    row->ShowWeft = true;
    row->ShowWarp = true;
    row->ShowShear = true;
    // Going back to kPa needs no conversion, because the range values are never kept in the
    // display unit.
    row->displayUnit = 0;
}

void FitmapProperties::Load(int kind, int defaultCount)
{
    if (!GetRow(kind))
        return;
    QSettings settings;
    settings.beginGroup(kGroup);
    const QVariant stored = settings.value(RowKey(kind, "Latest_Range_Count"));
    bool ok = false;
    const unsigned count = stored.toUInt(&ok);
    // The bound is tested while the number is still unsigned; 4294967295 cast first would become
    // -1 and pass. A missing, unreadable or too large count becomes 0, which LoadSavedRanges
    // refuses as well.
    const int c = ok && count <= static_cast<unsigned>(kMaxRangeCount) ? static_cast<int>(count) : 0;
    if (HasSavedRanges(kind, c))
        LoadSavedRanges(kind, c);
    else
        SetDefaultRanges(kind, defaultCount);
}

bool FitmapProperties::HasSavedRanges(int kind, int count) const
{
    return SettingsHasGroupPath(kGroup, QString::number(kind) + QLatin1Char('/') + QString::number(count));
}

void FitmapProperties::LoadSavedRanges(int kind, int count)
{
    Row* row = GetRow(kind);
    if (!row)
        return;
    // Kind 2 needs two ranges because its defaults fill two named levels. The reset uses its own
    // counts, 2 or 8, not the defaultCount given to Load.
    if (count < (kind == 2 ? 2 : 1) || count > kMaxRangeCount) {
        SetDefaultRanges(kind, kind == 2 ? 2 : 8);
        return;
    }
    QSettings settings;
    settings.beginGroup(kGroup);
    row->rangeCount = count;
    // Ranges that already exist keep their contents here, so an entry absent from a stored list
    // leaves the earlier value, and a newly added range keeps the Range defaults.
    row->ranges.resize(static_cast<size_t>(count));
    row->displayUnit = ReadSettingIntOr(settings, RowKey(kind, "Fitmap_Display_Unit"), 0);
    row->displayType = ReadSettingIntOr(settings, RowKey(kind, "Fitmap_Display_Type"), 0);
    row->colorType = ReadSettingIntOr(settings, RowKey(kind, "Fitmap_Color_Type"), 0);
    // A missing key gives an invalid QVariant, which converts to false, so that direction is
    // switched off.
    row->ShowWeft = settings.value(RowKey(kind, "ShowWeft")).toBool();
    row->ShowWarp = settings.value(RowKey(kind, "ShowWarp")).toBool();
    row->ShowShear = settings.value(RowKey(kind, "ShowShear")).toBool();

    const QStringList names = settings.value(RangeKey(kind, count, "RangeName")).toStringList();
    const QVariantList values = settings.value(RangeKey(kind, count, "RangeValue")).toList();
    const QStringList colors = settings.value(RangeKey(kind, count, "RangeColor")).toStringList();
    const QVariantList opacities = settings.value(RangeKey(kind, count, "RangeOpacity")).toList();
    // Each list is checked against its own length, since the four are stored separately and may
    // differ in size.
    for (qsizetype i = 0; i < count; ++i) {
        Range& range = row->ranges[static_cast<size_t>(i)];
        if (i < names.size())
            range.name = names[i];
        if (i < values.size())
            ReadListNumber(values[i], range.value);
        if (i < colors.size()) {
            // A colour is one string such as "1, 0.6, 0". Fewer than three parts leave the
            // remaining channels as they were.
            const QStringList parts = colors[i].split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (qsizetype c = 0; c < 3 && c < parts.size(); ++c)
                ReadListNumber(QVariant(parts[c].trimmed()), range.color[static_cast<size_t>(c)]);
        }
        if (i < opacities.size())
            ReadListNumber(opacities[i], range.opacity);
    }
}

void FitmapProperties::SaveSettings(int kind) const
{
    const Row* row = GetRow(kind);
    if (!row)
        return;
    QSettings settings;
    settings.beginGroup(kGroup);
    // Load reads this count to find the subgroup of ranges. Sets saved earlier under other counts
    // stay in the settings.
    settings.setValue(RowKey(kind, "Latest_Range_Count"), static_cast<unsigned>(row->rangeCount));
    settings.setValue(RowKey(kind, "Fitmap_Display_Unit"), row->displayUnit);
    settings.setValue(RowKey(kind, "Fitmap_Display_Type"), row->displayType);
    settings.setValue(RowKey(kind, "Fitmap_Color_Type"), row->colorType);
    settings.setValue(RowKey(kind, "ShowWeft"), row->ShowWeft);
    settings.setValue(RowKey(kind, "ShowWarp"), row->ShowWarp);
    settings.setValue(RowKey(kind, "ShowShear"), row->ShowShear);

    QStringList names;
    QVariantList values;
    QStringList colors;
    QVariantList opacities;
    for (const Range& range : row->ranges) {
        names << range.name;
        values << static_cast<double>(range.value);
        // Six significant digits are much finer than a step of 1/255, so a colour of 8-bit
        // channels survives the round trip.
        colors << QString::number(range.color[0], 'g', 6) + QStringLiteral(", ") +
                      QString::number(range.color[1], 'g', 6) + QStringLiteral(", ") +
                      QString::number(range.color[2], 'g', 6);
        opacities << static_cast<double>(range.opacity);
    }
    // The subgroup is named by rangeCount while the lists follow ranges, so code that edits a row
    // through GetRow must keep the two equal.
    const int count = row->rangeCount;
    settings.setValue(RangeKey(kind, count, "RangeName"), names);
    settings.setValue(RangeKey(kind, count, "RangeValue"), values);
    settings.setValue(RangeKey(kind, count, "RangeColor"), colors);
    settings.setValue(RangeKey(kind, count, "RangeOpacity"), opacities);
}

// False for an unknown kind too, so the unit conversions index rows only with 0 or 2.
bool FitmapProperties::UsesPressureUnit(int kind) const
{
    return kind == 0 || (kind == 2 && !strainBasedFitMap);
}

float FitmapProperties::ToDisplayUnit(int kind, float value) const
{
    if (!UsesPressureUnit(kind))
        return value;
    switch (rows[static_cast<size_t>(kind)].displayUnit) {
    // The factors convert from kPa: 100 kPa reads 1020.41 gf/cm2 or 751.02 mmHg. FromDisplayUnit
    // holds their reciprocals, so change both together.
    case 1: return value * 10.204082f;
    case 2: return value * 7.510204f;
    default: return value;
    }
}

float FitmapProperties::FromDisplayUnit(int kind, float value) const
{
    if (!UsesPressureUnit(kind))
        return value;
    switch (rows[static_cast<size_t>(kind)].displayUnit) {
    case 1: return value * 0.098f;
    case 2: return value * 0.13315217f;
    default: return value;
    }
}

QString FitmapProperties::GetDisplayUnitText(int unit)
{
    switch (unit) {
    case 0: return QStringLiteral("kPa");
    case 1: return QStringLiteral("gf/cm2");
    case 2: return QStringLiteral("mmHg");
    default: return QString();
    }
}

QString FitmapProperties::GetUnitText(int kind) const
{
    switch (kind) {
    case 0: return GetDisplayUnitText(rows[0].displayUnit);
    case 1: return QStringLiteral("%");
    // Must follow the same condition as UsesPressureUnit, or the text would name a unit the number
    // was not converted to.
    case 2: return strainBasedFitMap ? QStringLiteral("%") : GetDisplayUnitText(rows[2].displayUnit);
    default: return QString();
    }
}

// With gf/cm2 chosen for kind 0, the value 100 gives "1020.41 gf/cm2".
QString FitmapProperties::GetValueText(int kind, float value) const
{
    return QStringLiteral("%1 %2").arg(QString::number(ToDisplayUnit(kind, value), 'f', 2), GetUnitText(kind));
}

FitmapProperties::Rgba FitmapProperties::GetColor(int kind, float value) const
{
    const Row* row = GetRow(kind);
    if (!row || row->ranges.empty())
        return Rgba{};
    const std::vector<Range>& ranges = row->ranges;
    const auto of = [](const Range& range) {
        return Rgba{range.color[0], range.color[1], range.color[2], range.opacity};
    };
    // Takes the first range lying strictly below the value. With thresholds 100 and 80, both 90
    // and exactly 100 get the second range and 105 the first; 70 is above neither and falls to the
    // last.
    if (row->colorType == 1) {
        for (const Range& range : ranges) {
            if (range.value < value)
                return of(range);
        }
        return of(ranges.back());
    }
    if (row->colorType == 0) {
        if (value > ranges[0].value)
            return of(ranges[0]);
        for (size_t j = 1; j < ranges.size(); ++j) {
            // The test against upper has already failed, so the value is at most upper.value and w
            // lies above 0 and up to 1. For kind 0 with 4 default ranges, 50 lies halfway between
            // 66.67 and 33.33 and gives (1, 0.8, 0).
            const Range& upper = ranges[j - 1];
            const Range& lower = ranges[j];
            if (value > lower.value) {
                // Descending values make upper strictly above lower here.
                const float w = (value - lower.value) / (upper.value - lower.value);
                const auto mix = [w](float a, float b) { return a * w + b * (1.0f - w); };
                return Rgba{mix(upper.color[0], lower.color[0]), mix(upper.color[1], lower.color[1]),
                            mix(upper.color[2], lower.color[2]), mix(upper.opacity, lower.opacity)};
            }
        }
    }
    // Reached by values at or below the lowest range, by NaN, which fails each comparison, and by
    // a colorType other than 0 or 1.
    return of(ranges.back());
}

std::vector<FitmapProperties::LegendLabel> FitmapProperties::GetLegendLabels(int kind, float scale,
                                                                             const std::vector<float>& ratios,
                                                                             const std::vector<int>& spotCounts) const
{
    std::vector<LegendLabel> labels;
    const Row* row = GetRow(kind);
    if (row == nullptr)
        return labels;
    const float s = scale;
    const float barWidth = 12.0f * s;
    const float cellHeight = 25.0f * s;
    const int textOffset = static_cast<int>(63.0f * s);
    const int fieldWidth = static_cast<int>(10.0f * s);
    for (size_t i = 0; i < row->ranges.size(); ++i) {
        // Centres the text on the i-th cell, counting downwards: at scale 1 the rows sit at -15.5,
        // -40.5 and so on.
        const float y = -3.0f * s - (static_cast<float>(i) + 0.5f) * cellHeight;
        const Range& range = row->ranges[i];
        if (kind != 2) {
            const float value = kind == 0 ? ToDisplayUnit(kind, range.value) : range.value;
            // The field width pads on the left, so the decimals line up in a fixed-width font.
            labels.push_back({QStringLiteral("%1").arg(value, fieldWidth, 'f', 2),
                              barWidth - static_cast<float>(textOffset) * s, y});
            continue;
        }
        const float ratio = i < ratios.size() ? ratios[i] : 0.0f;
        const int spots = i < spotCounts.size() ? spotCounts[i] : 0;
        const float x = barWidth - static_cast<float>(textOffset);
        // Three labels per range form columns; at scale 1 they start at -151, -86 and -41.
        labels.push_back({range.name, x - 100.0f * s, y});
        labels.push_back({QStringLiteral("%1 %").arg(static_cast<double>(ratio) * 100.0, 0, 'f', 1), x - 35.0f * s, y});
        // Zero takes the singular too: "0 Spot", "1 Spot", "2 Spots".
        labels.push_back({QString::number(spots) + (spots < 2 ? QStringLiteral(" Spot") : QStringLiteral(" Spots")),
                          x + 10.0f * s, y});
    }
    // The unit stands above the bar, padded to the same width as the numbers. Kind 2 prints no
    // range values and so needs no unit.
    if (kind != 2) {
        labels.push_back({QStringLiteral("(%1)").arg(GetUnitText(kind)).rightJustified(fieldWidth),
                          barWidth - static_cast<float>(textOffset) * s, 3.0f * s});
    }
    return labels;
}

} // namespace Quilvane
