#pragma once

namespace Quilvane {

struct DXFImportOption;

// The choices a DXF import starts from: the record's defaults with auto
// scale and the draw curve points on, then the user's last choices from the
// "preference" settings' group "DXF" ("Scale" unit 0 inch, 1 millimetre, 2
// centimetre, 3 metre; "RotationForImport" 0 none, 1 clockwise, 2
// counter-clockwise; "AutoTrace", "SwapCuttinglineAndSewingline",
// "AutoAlign", "OptimizeCurveFit", "AutoScale", "ImportPatternAnnotation",
// "ImportAllDrawCurvePoint"). Absent or unusable values keep the starting
// ones. Auto scale reads millimetres: the file's units text decides. The
// add flag and the file path are the caller's.
void ReadDXFImportOptionSettings(DXFImportOption& options);

// Millimetres per unit of the settings' unit choice (0 inch, 1 millimetre,
// 2 centimetre, 3 metre); 0 for another value.
float DXFUnitMillimetres(int unit);
// Degrees of the settings' rotation choice (0 none, 1 clockwise -90, 2
// counter-clockwise 90); false for another value.
bool DXFRotationDegrees(int choice, float& degrees);

} // namespace Quilvane
