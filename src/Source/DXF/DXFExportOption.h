#pragma once

#include <QString>

namespace Quilvane {

// The choices of one DXF export. The export keys of the "preference"
// settings' group "DXF" keep the dialog's choices between runs.
struct DXFExportOption {
    DXFExportOption() = default;

    // Back to the defaults, texts emptied.
    void Reset() { *this = DXFExportOption(); }
    void SetSampleSizeName(const QString& name) { sampleSizeName = name; }
    // The "exportFormat", "exportSwapLine", "exportConvertCtoS",
    // "exportBoundingBox", "exportWithoutGrading", "Scale" (unit button) and
    // "RotationForExport" (rotation button) keys of the "preference"
    // settings' group "DXF"; absent keys keep the defaults.
    void ReadPreferenceSettings();

    // The outline (and the single bounding box) on layer 14 instead of 1.
    bool swapCuttingAndSewingLine = false;
    // Curves with control points written as their sampled points in ASTM too.
    bool convertCurvePointsToStraightPoints = false;
    // One block per piece, in the sample size only.
    bool exportWithoutGrading = false;
    // Not kept in the settings.
    bool optimiseAllCurvePoints = false;
    // 0 DXF-AAMA, 1 DXF-ASTM (the layer-84 quality outline, curves by
    // control points).
    int format = 1;
    // 0 none, 1 one around all pieces, 2 one per piece.
    int boundingBox = 0;
    // Applied to every written coordinate.
    float scale = 1.0f;
    // Degrees, counter-clockwise, about the pattern window's origin.
    float rotation = 0.0f;
    // "UNITS: METRIC", else "UNITS: ENGLISH".
    bool metric = true;
    // The table whose patterns and sizes are written; empty: every pattern,
    // ungraded.
    QString gradingRuleTableName;
    // Set by the writer.
    QString sampleSizeName;
};

} // namespace Quilvane
