#pragma once

// The versions of a fabric file's body (the number after the container
// header), in one place. Each constant is the first version whose writer
// made the change in its comment; readers test "version >= k" for the new
// form and "version < k" for the old one.

namespace Quilvane {

// The physical block loses the pressure.
constexpr int kFabricFileNoPressureVersion = 2;
// One face flag for back and side; each face material carries its aspect
// byte and texture mapping (earlier, one aspect byte and one mapping for the
// fabric).
constexpr int kFabricFileFaceFlagVersion = 3;
// A flag each for the back and the side face.
constexpr int kFabricFileTwoFaceFlagsVersion = 4;
// A buckling ratio and stiffness per direction.
constexpr int kFabricFileBucklingPairVersion = 5;
// The texture mapping moves onto the textures.
constexpr int kFabricFileTextureMappingVersion = 6;
// Colourway row lists: a header and one row per colourway.
constexpr int kFabricFileColorwayRowsVersion = 8;
// The physical block carries the thickness.
constexpr int kFabricFileThicknessVersion = 9;
// Colourway row headers give the current index first.
constexpr int kFabricFileRowIndexFirstVersion = 10;
// The roll width and length.
constexpr int kFabricFileRollSizeVersion = 12;
// The physical block carries the stretch and shear curves.
constexpr int kFabricFileCurvesVersion = 13;
// The body is one value map (the fabric record); the version the writer uses.
constexpr int kFabricFileRecordBodyVersion = 100;
// "uiFabricVersion" of the fabric record.
constexpr int kFabricRecordVersion = 100;

} // namespace Quilvane
