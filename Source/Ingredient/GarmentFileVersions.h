#pragma once

// The versions of the garment file's contents, in one place: the older
// stream form (text lines below kGarmentBinaryVersion, binary records after
// it, up to kGarmentRecordVersion) and the value-map record form that
// follows. Each constant is the first version whose writer made the change
// in its comment; readers test "version >= k" for the new form and
// "version < k" for the old one.

namespace Quilvane {

// Line records: springs and the rubber band in the text form.
constexpr int kGarmentLineSpringsVersion = 35;
// Dynamics line: the fabric type before the values.
constexpr int kGarmentDynamicsTypeVersion = 36;
// Dynamics line: bending in today's unit (earlier values are 100 times smaller).
constexpr int kGarmentBendingUnitVersion = 37;
// Dynamics line: the physical property's quoted name (earlier, the fabric type's name).
constexpr int kGarmentPhysicalNameVersion = 44;
// Binary records in place of text lines (materials, points, lines, transforms, dynamics).
constexpr int kGarmentBinaryVersion = 50;
// Element names, as a fixed 128-byte field.
constexpr int kGarmentElementNameVersion = 51;
// Element names as length-prefixed texts.
constexpr int kGarmentNameTextVersion = 54;
// 2D meshes store the triangle count (earlier, the index count).
constexpr int kGarmentTriangleCountVersion = 58;
// Lines carry their group ID.
constexpr int kGarmentLineGroupVersion = 64;
// Dynamics: the friction.
constexpr int kGarmentFrictionVersion = 66;
// Dynamics: the buckling stiffness.
constexpr int kGarmentBucklingStiffnessVersion = 67;
// Dynamics: a bending value per direction.
constexpr int kGarmentBendingPairVersion = 68;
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
// Fabric shapes: the face-material list and the 2D mesh block (earlier, one
// material and a mesh with a material flag inside).
constexpr int kGarmentFaceMaterialListVersion = 82;
// Lines: the mirror flag and the pattern ID.
constexpr int kGarmentLineMirrorVersion = 85;
// Control points and outline points carry their positions in each size.
constexpr int kGarmentSizePositionsVersion = 91;
// The fabric's physical property leaves the pattern's dynamics record.
constexpr int kGarmentDynamicsWithoutFabricVersion = 200;
// Fabrics: the fabric list, the pattern's fabric index, fabric names and
// the front face's aspect byte.
constexpr int kGarmentFabricVersion = 202;
// Materials: the render block (desaturation, normal intensity, shadow, bump).
constexpr int kGarmentMaterialRenderVersion = 203;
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
// Fabrics: a flag each for the back and the side face.
constexpr int kGarmentTwoFaceFlagsVersion = 220;
// Physical blocks: a buckling ratio and stiffness per direction.
constexpr int kGarmentBucklingPairVersion = 225;
// Lines: the mirror flag without the unused word after it.
constexpr int kGarmentLineMirrorPackedVersion = 226;
// The texture mapping moves onto the textures; 2D meshes lose the 32-byte gap.
constexpr int kGarmentTextureMappingVersion = 227;
// Topstitch styles (their list) and the stitch distance.
constexpr int kGarmentTopStitchVersion = 228;
// Stitches: line count, line distance and one more word.
constexpr int kGarmentStitchLinesVersion = 231;
// Topstitch styles: three more values.
constexpr int kGarmentTopStitchValuesVersion = 233;
// Puckering: the preset index.
constexpr int kGarmentPuckeringPresetVersion = 234;
// Puckering: the side type.
constexpr int kGarmentPuckeringSideVersion = 236;
// 2D meshes: the quad block.
constexpr int kGarmentQuadMeshVersion = 239;
// Lines: the seam-taping flag.
constexpr int kGarmentSeamTapingVersion = 241;
// Tape indices on lines and avatar tapes on parametric points.
constexpr int kGarmentTapeIndexVersion = 242;
// Pattern layers are kept (earlier ones are reset to 0).
constexpr int kGarmentLayerVersion = 246;
// Tack streams: the thread length ahead of the pairs.
constexpr int kGarmentTackLengthVersion = 247;
// Colourway row lists: a header and one row per colourway.
constexpr int kGarmentColorwayRowsVersion = 249;
// Lines: the double-side value (after an unused word up to kGarmentSideRadiusVersion).
constexpr int kGarmentDoubleSideVersion = 253;
// Stitches: colourway rows of materials.
constexpr int kGarmentStitchRowsVersion = 254;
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
// Collision thickness stored as used (earlier, 0.5 more); physical blocks carry the thickness.
constexpr int kGarmentThicknessVersion = 266;
// Stitches: the normal-map record.
constexpr int kGarmentStitchNormalMapVersion = 268;
// Grain lines per colourway; colourway row headers give the current index first.
constexpr int kGarmentGrainListVersion = 269;
// Chalk points lose the 8 bytes after the triangle index.
constexpr int kGarmentChalkPointVersion = 272;
// Puckering styles (their list) and their names.
constexpr int kGarmentPuckeringVersion = 277;
// Puckering: the density.
constexpr int kGarmentPuckeringDensityVersion = 279;
// The value-map record form of garments.
constexpr int kGarmentRecordVersion = 1000;

} // namespace Quilvane
