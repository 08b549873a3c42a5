/*
 * Fills an import option record from the stored preferences. The record first gets fixed defaults,
 * and the stored values are then read over them, so a missing or unusable entry leaves a default
 * standing. Unit and rotation choices pass through two lookup functions that report unknown
 * numbers, which lets the reader skip the assignment.
 */
#include "Source/DXF/DXFImportOptionSettings.h"

#include <QSettings>

#include "Source/PatternEditor/Garment/DXFImportOption.h"

namespace Quilvane {

float DXFUnitMillimetres(int unit)
{
    switch (unit) {
    case 0: return 25.4f;
    case 1: return 1.0f;
    case 2: return 10.0f;
    case 3: return 1000.0f;
    // Zero marks an unknown unit, so a caller must test for it before using the result as a
    // factor.
    default: return 0.0f;
    }
}

bool DXFRotationDegrees(int choice, float& degrees)
{
    switch (choice) {
    case 0: degrees = 0.0f; return true;
    case 1: degrees = -90.0f; return true;
    case 2: degrees = 90.0f; return true;
    default: return false;
    }
}

namespace {

// The key's value as an int, or the fallback when it is absent or no
// number.
int ReadInt(const QSettings& settings, const QString& key, int fallback)
{
    // An absent key gives an invalid variant, which fails toInt just as the text "abc" does, so
    // both end in the fallback.
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return settings.contains(key) && ok ? value : fallback;
}

// Settings kept as text hand booleans back as strings, so the words and digits are accepted too,
// whatever their case or outer spaces. Other text, such as "yes", gives the fallback.
bool ReadBool(const QSettings& settings, const QString& key, bool fallback)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return fallback;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

} // namespace

void ReadDXFImportOptionSettings(DXFImportOption& options)
{
    options.autoTrace = false;
    options.swapCuttingAndSewingLine = false;
    options.autoDistribute = false;
    options.optimizeCurveFit = false;
    options.autoScale = true;
    options.importAnnotations = false;
    options.importDrawCurvePoints = true;
    options.scale = 1.0f;
    options.rotation = 0.0f;

    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    settings.beginGroup(QStringLiteral("DXF"));
    options.autoTrace = ReadBool(settings, QStringLiteral("AutoTrace"), options.autoTrace);
    options.swapCuttingAndSewingLine =
        ReadBool(settings, QStringLiteral("SwapCuttinglineAndSewingline"), options.swapCuttingAndSewingLine);
    options.autoDistribute = ReadBool(settings, QStringLiteral("AutoAlign"), options.autoDistribute);
    options.optimizeCurveFit = ReadBool(settings, QStringLiteral("OptimizeCurveFit"), options.optimizeCurveFit);
    options.autoScale = ReadBool(settings, QStringLiteral("AutoScale"), options.autoScale);
    options.importAnnotations =
        ReadBool(settings, QStringLiteral("ImportPatternAnnotation"), options.importAnnotations);
    options.importDrawCurvePoints =
        ReadBool(settings, QStringLiteral("ImportAllDrawCurvePoint"), options.importDrawCurvePoints);
    // The unit counts only with auto scale off. A stored 2 sets the scale to 10; a stored 7 looks
    // up as 0, fails the test and leaves 1.
    if (!options.autoScale) {
        const float millimetres = DXFUnitMillimetres(ReadInt(settings, QStringLiteral("Scale"), 1));
        if (millimetres > 0.0f)
            options.scale = millimetres;
    }
    float degrees = 0.0f;
    if (DXFRotationDegrees(ReadInt(settings, QStringLiteral("RotationForImport"), 0), degrees))
        options.rotation = degrees;
}

} // namespace Quilvane
