#pragma once

// The versions of the project package's meta member, in one place. Version 1
// is the "body: ..." text form, versions 2 to 11 the "OSW File Version: n"
// text form, and kProjectMetaVersion the value map the writer stores. Each
// other constant is the first version whose writer made the change in its
// comment; readers test "version >= k" for the new form and "version < k"
// for the old one.

namespace Quilvane {

// The value-map form the writer stores.
inline constexpr unsigned kProjectMetaVersion = 12;

// The "OSW File Version" text form (nothing lower than it was written in it).
constexpr int kProjectTextFormVersion = 2;
// Animation parameters: the time scale after the frames per second.
constexpr int kProjectAnimationTimeScaleVersion = 3;
// Link fields before the members, whose paths then resolve inside the package.
constexpr int kProjectLinkVersion = 4;
// No pose path after the avatar size path.
constexpr int kProjectNoPosePathVersion = 4;
// No line break after the version number.
constexpr int kProjectNoVersionLineBreakVersion = 5;
// The avatar as an avatar package (earlier, a model file with its import
// parameters, a size file, and the pan and arrangement point files).
constexpr int kProjectAvatarPackageVersion = 6;
// Environment, camera, background and simulation property members.
constexpr int kProjectSceneMembersVersion = 8;
// A counted list of avatars, and a count before the scene props.
constexpr int kProjectAvatarListVersion = 9;
// The HD garment mode, written by this version only: it chooses which of two
// simulation property members to read.
constexpr int kProjectHdGarmentVersion = 10;

} // namespace Quilvane
