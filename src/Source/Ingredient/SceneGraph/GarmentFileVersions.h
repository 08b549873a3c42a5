#pragma once

// The versions of the garment file's contents, in one place: the older
// stream form (text lines below kGarmentBinaryVersion, binary records after
// it, up to kGarmentRecordVersion) and the value-map record form that
// follows. Each constant is the first version whose writer made the change
// in its comment; readers test "version >= k" for the new form and
// "version < k" for the old one. The boundaries the save history shares
// (kGarmentBinaryVersion, kGarmentRecordVersion) are in
// Source/Common/ClothFileInfoVersions.h, which the base layer reads too.

#include "Source/Common/ClothFileInfoVersions.h"

namespace Quilvane {

// Parametric lines (text): the colour after the shape path.
constexpr int kGarmentLineColorTextVersion = 13;
// Seam pairs (text): a sixth value in each solver binding record.
constexpr int kGarmentSeamRecordSixthValueVersion = 24;
// Seam pairs (text): an unused int after the record count.
constexpr int kGarmentSeamSpareIntVersion = 31;
// Seam lines: their mesh point indices.
constexpr int kGarmentSeamLineMeshPointsVersion = 32;
// Seam pairs (text): a distance list, not used (up to kGarmentSeamNoDistancesVersion).
constexpr int kGarmentSeamDistancesVersion = 32;
// Seam pairs (text): the seam-wing binding, the bending scale and the rest angle.
constexpr int kGarmentSeamBindingVersion = 33;
// Line records: springs and the rubber band in the text form.
constexpr int kGarmentLineSpringsVersion = 35;
// Dynamics line: the fabric type before the values.
constexpr int kGarmentDynamicsTypeVersion = 36;
// Dynamics line: bending in today's unit (earlier values are 100 times smaller).
constexpr int kGarmentBendingUnitVersion = 37;
// Seam pairs: the stored bending scale holds (earlier ones read as 1).
constexpr int kGarmentSeamBendingScaleVersion = 38;
// Seam pairs (text): no distance list.
constexpr int kGarmentSeamNoDistancesVersion = 42;
// Materials (text): the opacity in the diffuse colour (earlier, in the blend
// colour, with the blend factors of their time).
constexpr int kGarmentMaterialOpacityVersion = 43;
// Dynamics line: the physical property's quoted name (earlier, the fabric type's name).
constexpr int kGarmentPhysicalNameVersion = 44;
// Materials (text): today's default grey (the darker one of earlier files reads as it).
constexpr int kGarmentMaterialGreyVersion = 46;
// Element names, as a fixed 128-byte field.
constexpr int kGarmentElementNameVersion = 51;
// Seam pairs: solver binding records as six binary words (earlier, text).
constexpr int kGarmentSeamRecordWordsVersion = 52;
// Element names as length-prefixed texts.
constexpr int kGarmentNameTextVersion = 54;
// 2D meshes store the triangle count (earlier, the index count).
constexpr int kGarmentTriangleCountVersion = 58;
// Lines carry their group ID.
constexpr int kGarmentLineGroupVersion = 64;
// Seam pairs: the index of their origin line.
constexpr int kGarmentSeamOriginVersion = 64;
// Cloth controllers: the avatar size record (a sizable flag and the sizes).
constexpr int kGarmentAvatarSizeVersion = 65;
// Dynamics: the friction.
constexpr int kGarmentFrictionVersion = 66;
// Dynamics: the buckling stiffness.
constexpr int kGarmentBucklingStiffnessVersion = 67;
// Dynamics: a bending value per direction.
constexpr int kGarmentBendingPairVersion = 68;
// Seam pairs: their spring list.
constexpr int kGarmentSeamSpringListVersion = 69;
// Lines carry pins.
constexpr int kGarmentLinePinsVersion = 70;
// Dynamics: the freeze flag.
constexpr int kGarmentFreezeVersion = 71;
// Mesh points of lines carry an edge flag.
constexpr int kGarmentMeshEdgeFlagVersion = 72;
// Dynamics: the pressure.
constexpr int kGarmentDynamicsPressureVersion = 73;
// Materials: a colour block after the opaque mode.
constexpr int kGarmentMaterialColorVersion = 74;
// Seam pairs: the active flag.
constexpr int kGarmentSeamActiveVersion = 75;
// Fabric shapes: the face-material list and the 2D mesh block (earlier, one
// material and a mesh with a material flag inside).
constexpr int kGarmentFaceMaterialListVersion = 82;
// Seam pairs: one topstitch record, then a word that is 0.
constexpr int kGarmentSeamTopstitchVersion = 84;
// Lines: the mirror flag and the pattern ID.
constexpr int kGarmentLineMirrorVersion = 85;
// Control points and outline points carry their positions in each size.
constexpr int kGarmentSizePositionsVersion = 91;
// Seam pairs: a count of topstitch records, then the records.
constexpr int kGarmentSeamTopstitchListVersion = 92;
// Cloth controllers: the avatar sizes in millimetres (earlier, centimetres).
constexpr int kGarmentAvatarSizeMillimetreVersion = 93;
// The fabric's physical property leaves the pattern's dynamics record.
constexpr int kGarmentDynamicsWithoutFabricVersion = 200;
// Cloth controllers no longer store their solver state: the solver is
// rebuilt from the patterns.
constexpr int kGarmentNoSolverStateVersion = 200;
// Seam pairs: one topstitch record and a word that is 0, as before
// kGarmentSeamTopstitchListVersion.
constexpr int kGarmentSeamOneTopstitchVersion = 201;
// Fabrics: the fabric list, the pattern's fabric index, fabric names and
// the front face's aspect byte.
constexpr int kGarmentFabricVersion = 202;
// Materials: the render block (desaturation, normal intensity, shadow, bump).
constexpr int kGarmentMaterialRenderVersion = 203;
// Seam pairs: a count of topstitch records again.
constexpr int kGarmentSeamTopstitchListAgainVersion = 204;
// Fabric records: the front texture mapping (up to kGarmentFaceFlagVersion).
constexpr int kGarmentFabricMappingVersion = 206;
// Pressure moves from the fabric's physical block to the pattern's dynamics.
constexpr int kGarmentPatternPressureVersion = 207;
// Pins carry their group number.
constexpr int kGarmentPinGroupVersion = 209;
// Fabric shapes no longer carry the front texture size.
constexpr int kGarmentNoShapeTextureSizeVersion = 210;
// Prints keep a private fabric; reading the fabric list refreshes the fabric panel.
constexpr int kGarmentPrivateFabricVersion = 211;
// Stitch type names and spaces; rubber bands below the minimum stiffness are kept.
constexpr int kGarmentStitchTypeVersion = 212;
// Lines carry notches.
constexpr int kGarmentLineNotchesVersion = 214;
// Stitches: the thread thickness.
constexpr int kGarmentThreadThicknessVersion = 215;
// Stitches: the render type.
constexpr int kGarmentStitchRenderTypeVersion = 216;
// Face materials: the aspect byte and the texture mapping; one face flag on fabrics.
constexpr int kGarmentFaceFlagVersion = 217;
// Stitches: the puckering display.
constexpr int kGarmentStitchPuckeringVersion = 218;
// Seam pairs: the puckering display flag.
constexpr int kGarmentSeamPuckeringShowVersion = 218;
// Fabrics: a flag each for the back and the side face.
constexpr int kGarmentTwoFaceFlagsVersion = 220;
// Seam pairs: no solver binding records.
constexpr int kGarmentSeamNoRecordsVersion = 223;
// Physical blocks: a buckling ratio and stiffness per direction.
constexpr int kGarmentBucklingPairVersion = 225;
// Lines: the mirror flag without the unused word after it.
constexpr int kGarmentLineMirrorPackedVersion = 226;
// The texture mapping moves onto the textures; 2D meshes lose the 32-byte gap.
constexpr int kGarmentTextureMappingVersion = 227;
// Topstitch styles (their list) and the stitch distance.
constexpr int kGarmentTopStitchVersion = 228;
// Seam lines: the thick-line block after the mesh point indices; its
// topstitch style stands for the pair's until kGarmentSeamStitchPairListVersion.
constexpr int kGarmentSeamLineThickBlockVersion = 228;
// Stitches: line count, line distance and one more word.
constexpr int kGarmentStitchLinesVersion = 231;
// Seam pairs: the topstitch direction type.
constexpr int kGarmentSeamDirectionTypeVersion = 232;
// Topstitch styles: three more values.
constexpr int kGarmentTopStitchValuesVersion = 233;
// Puckering: the preset index.
constexpr int kGarmentPuckeringPresetVersion = 234;
// Seam pairs: the added-by-user flag.
constexpr int kGarmentSeamAddedByUserVersion = 235;
// Puckering: the side type.
constexpr int kGarmentPuckeringSideVersion = 236;
// 2D meshes: the quad block.
constexpr int kGarmentQuadMeshVersion = 239;
// Lines: the seam-taping flag.
constexpr int kGarmentSeamTapingVersion = 241;
// Tape indices on lines and avatar tapes on parametric points.
constexpr int kGarmentTapeIndexVersion = 242;
// Buttons: the height offset and the saved vertex count after the style.
constexpr int kGarmentButtonHeightOffsetVersion = 244;
// Buttons and buttonholes: the angle after the closed flag.
constexpr int kGarmentButtonAngleVersion = 245;
// Pattern layers are kept (earlier ones are reset to 0).
constexpr int kGarmentLayerVersion = 246;
// Tack streams: the thread length ahead of the pairs.
constexpr int kGarmentTackLengthVersion = 247;
// Colourway row lists: a header and one row per colourway.
constexpr int kGarmentColorwayRowsVersion = 249;
// Seam pairs: the offset-on-boundary flag.
constexpr int kGarmentSeamOffsetOnBoundaryVersion = 252;
// Seam pairs: no topstitch records.
constexpr int kGarmentSeamNoTopstitchVersion = 252;
// Lines: the double-side value (after an unused word up to kGarmentSideRadiusVersion).
constexpr int kGarmentDoubleSideVersion = 253;
// Stitches: colourway rows of materials.
constexpr int kGarmentStitchRowsVersion = 254;
// Buttons: their vertices and matrix (in the stream and the map).
constexpr int kGarmentButtonMeshVersion = 255;
// Lines: the side radius; side geometry on.
constexpr int kGarmentSideRadiusVersion = 257;
// Lines: the side-geometry flag.
constexpr int kGarmentSideGeometryVersion = 258;
// Lines: the taping width, and (in this version only) the taping physical property.
constexpr int kGarmentTapingWidthVersion = 260;
// Lines: the taping fabric.
constexpr int kGarmentTapingFabricVersion = 261;
// Topstitch styles no longer carry a seam-allowance record.
constexpr int kGarmentNoSeamAllowanceVersion = 262;
// Seam pairs: the topstitch pair list.
constexpr int kGarmentSeamStitchPairListVersion = 262;
// Collision thickness stored as used (earlier, 0.5 more); physical blocks carry the thickness.
constexpr int kGarmentThicknessVersion = 266;
// Stitches: the normal-map record.
constexpr int kGarmentStitchNormalMapVersion = 268;
// Grain lines per colourway; colourway row headers give the current index first.
constexpr int kGarmentGrainListVersion = 269;
// Chalk points lose the 8 bytes after the triangle index.
constexpr int kGarmentChalkPointVersion = 272;
// Seam pair lists: a twin index per pair after the pairs.
constexpr int kGarmentSeamTwinIndexVersion = 275;
// Seam groups in the stream, holding their pairs; pairs keep their colours
// (earlier ones are given palette colours) and carry no seam-wing binding.
constexpr int kGarmentSeamGroupVersion = 276;
// Puckering styles (their list) and their names.
constexpr int kGarmentPuckeringVersion = 277;
// Seam pairs: the puckering pair list.
constexpr int kGarmentSeamPuckeringListVersion = 277;
// Puckering: the density.
constexpr int kGarmentPuckeringDensityVersion = 279;

} // namespace Quilvane
