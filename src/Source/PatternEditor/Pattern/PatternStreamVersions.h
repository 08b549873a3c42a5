#pragma once

// Version boundaries of a pattern inside the older garment stream: its
// shapes, memos and pins and the pattern's own fields. The text form ends
// and the binary form begins at kGarmentBinaryVersion.

#include "Source/Common/ClothFileInfoVersions.h"

namespace Quilvane {

// --- Shapes (text form) ---
// The modification mode line, dropped after this version.
constexpr int kShapeStreamLastModifModeVersion = 30;
// The bending lines and the bending-wing indices.
constexpr int kShapeStreamBendingVersion = 34;
// The bending scale read up to this version is replaced by 1.0.
constexpr int kShapeStreamLastUnitBendingVersion = 37;
// The folded-rendering line.
constexpr int kShapeStreamFoldedVersion = 43;

// --- Shapes (both forms) ---
// The per-shape annotation block, from this version up to the last below.
constexpr int kShapeStreamAnnotationFirstVersion = 53;
constexpr int kShapeStreamAnnotationLastVersion = 264;
// The oldest decorative-stitch list.
constexpr int kShapeStreamDecorStitchVersion = 76;
// Sketch thickness, colour, line type and stroke flag.
constexpr int kShapeStreamSketchVersion = 83;
// The comment-pointing flag and its comment index.
constexpr int kShapeStreamCommentVersion = 87;
// The thick-line list of decorative stitches.
constexpr int kShapeStreamThickLineVersion = 228;
// The partial fabric.
constexpr int kShapeStreamPartialFabricVersion = 251;
// Chalk points in their own form (before it, plain points).
constexpr int kShapeStreamChalkFormVersion = 263;
// The thick-line list of the outer puckering.
constexpr int kShapeStreamPuckeringVersion = 277;

// --- Dummy shapes ---
// The layer after the kind.
constexpr int kDummyStreamLayerVersion = 65;

// --- Memos ---
// No memo list at or below this version.
constexpr int kMemoStreamLastAbsentVersion = 52;
// The memo type follows each memo above this version.
constexpr int kMemoStreamLastUntypedVersion = 1000;

// --- Patterns (text form) ---
// The visual-thickness line.
constexpr int kPatternStreamThicknessLineVersion = 32;
// The draped and mesh-resolution lines.
constexpr int kPatternStreamDrapedLineVersion = 37;
// The arrangement point, and the offset matrix from the next version.
constexpr int kPatternStreamTextArrangementVersion = 39;
constexpr int kPatternStreamTextOffsetMatrixVersion = 40;
// The dummy-shape list, the print list and the notch points.
constexpr int kPatternStreamTextDummyVersion = 46;
constexpr int kPatternStreamTextPrintVersion = 47;
constexpr int kPatternStreamTextNotchVersion = 48;

// --- Patterns (binary form) ---
// Up to this version the initial texture size is followed by a block of
// 12-byte entries that is not used.
constexpr int kPatternStreamLastBoundaryBlockVersion = 58;
// Two strings that are not used, from this version up to the last below.
constexpr int kPatternStreamSpareStringsFirstVersion = 63;
constexpr int kPatternStreamSpareStringsLastVersion = 221;
// The group ID after the thickness.
constexpr int kPatternStreamGroupVersion = 64;
// The pin list.
constexpr int kPatternStreamPinVersion = 70;
// Below it each vertex starts with an integer.
constexpr int kPatternStreamNoVertexIntVersion = 200;
// Up to this version the stream holds the vertex count, the vertex data and
// the triangles itself (the later ones take them from the fabric shape).
constexpr int kPatternStreamLastOwnMeshVersion = 204;
// The reinforced flag.
constexpr int kPatternStreamReinforcedVersion = 208;
// Below it the notch points follow the prints.
constexpr int kPatternStreamNoNotchPointsVersion = 214;
// One 3D position per 3D mesh vertex, no other vertex data.
constexpr int kPatternStreamPositionsOnlyVersion = 221;
// The DXF category and quantity (after a string kept up to the last
// version below).
constexpr int kPatternStreamDxfVersion = 229;
constexpr int kPatternStreamLastDxfSpareStringVersion = 264;
// The triangle-list pairs.
constexpr int kPatternStreamTriangleSetVersion = 259;
// The memos.
constexpr int kPatternStreamMemoVersion = 265;
// The stored thickness includes 0.5 below this version.
constexpr int kPatternStreamThicknessOffsetVersion = 266;

// --- Pins ---
// Pins keep their own group number above this version; up to it the
// document's counter numbers them.
constexpr int kPinStreamLastCountedGroupVersion = 208;

} // namespace Quilvane
