#pragma once

// The versions of the physical property preset file (".psp"), in one place.
// Each constant is the first version whose writer made the change in its
// comment; readers test "version >= k" for the new form and "version < k"
// for the old one.

namespace Quilvane {

// The first text form: seven values.
constexpr int kPhysicalFileFirstVersion = 1;
// Friction, buckling stiffness and a second bending value; the value line
// ends in "|^^|".
constexpr int kPhysicalFileBendingPairVersion = 2;
// An eleventh text value, not used.
constexpr int kPhysicalFileExtraValueVersion = 3;
// Binary values after a length-prefixed name, in a container file (this
// version alone ends in one more value, not used).
constexpr int kPhysicalFileBinaryVersion = 4;
// The unused value after the bending is gone.
constexpr int kPhysicalFileNoExtraValueVersion = 5;
// A buckling ratio and stiffness per direction.
constexpr int kPhysicalFileBucklingPairVersion = 6;

} // namespace Quilvane
