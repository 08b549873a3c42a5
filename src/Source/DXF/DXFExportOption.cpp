/*
 * Loads the export choices from the application settings. The format, the bounding box and the
 * flags keep their present value when a key is absent, and the two numbers also when out of range,
 * while scale and rotation are worked out from stored button numbers.
 */
#include "Source/DXF/DXFExportOption.h"

#include <QSettings>

#include "Source/DXF/DXFImportOptionSettings.h"

namespace Quilvane {

void DXFExportOption::ReadPreferenceSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    settings.beginGroup(QStringLiteral("DXF"));
    auto readInt = [&settings](const char* key, int fallback) {
        // toInt clears ok for an absent value and for one that is not a number, so the fallback
        // covers both.
        bool ok = false;
        const int value = settings.value(QLatin1String(key)).toInt(&ok);
        return ok ? value : fallback;
    };
    auto readBool = [&settings](const char* key, bool fallback) {
        const QVariant value = settings.value(QLatin1String(key));
        return value.isValid() ? value.toBool() : fallback;
    };
    const int chosenFormat = readInt("exportFormat", format);
    if (chosenFormat == 0 || chosenFormat == 1)
        format = chosenFormat;
    swapCuttingAndSewingLine = readBool("exportSwapLine", swapCuttingAndSewingLine);
    convertCurvePointsToStraightPoints = readBool("exportConvertCtoS", convertCurvePointsToStraightPoints);
    const int box = readInt("exportBoundingBox", boundingBox);
    if (box >= 0 && box <= 2)
        boundingBox = box;
    exportWithoutGrading = readBool("exportWithoutGrading", exportWithoutGrading);
    // The file's unit: millimetres are divided by its length.
    const int unit = readInt("Scale", 1);
    // A length of 25.4, for example, gives a scale of about 0.03937; a length of zero or less
    // leaves scale and metric as they were.
    const float millimetres = DXFUnitMillimetres(unit);
    if (millimetres > 0.0f) {
        scale = 1.0f / millimetres;
        metric = unit != 0;
    }
    float degrees = 0.0f;
    if (DXFRotationDegrees(readInt("RotationForExport", 0), degrees))
        rotation = degrees;
}

} // namespace Quilvane
