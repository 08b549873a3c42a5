#pragma once

// The versions of the avatar package's descriptions, in one place: the
// value-map record ("dan") the writer stores and the older text record
// ("acs"), whose gates are the first version whose writer made the change in
// their comment; readers test "version >= k" for the new form.

namespace Quilvane {

// The avatar record version the writer stores under "uiVersion".
constexpr unsigned int kAvatarPackageRecordVersion = 9;
// Text-record descriptions above this version are refused.
constexpr int kAvatarTextRecordMaxVersion = 9;

// Text record: the "Measure: " member.
constexpr int kAvatarMeasureVersion = 2;
// Text record: the "ExportOBJ: " flag.
constexpr int kAvatarExportObjVersion = 3;
// Text record: the "AvatarTape: " member.
constexpr int kAvatarTapeVersion = 5;
// Text record: "AvatarID: " and the "UseOldPose: " flag.
constexpr int kAvatarIdVersion = 6;
// Text record: the HD garment mode flag, and the HD skin offset second in
// "Property: ".
constexpr int kAvatarHdGarmentVersion = 7;

} // namespace Quilvane
