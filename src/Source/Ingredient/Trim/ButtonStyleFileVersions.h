#pragma once

#include <cstdint>

// The versions of a button style file (the "bnd" record inside a .btn or
// .bth package), in one place. The record starts with a 32-bit number: from
// kButtonStyleMapFormVersion on the whole record is a value map (its entry
// count and key lengths make that number), below it the number is the
// version of the older binary form. Readers test "version >= k" for the
// newer form.

namespace Quilvane {

// The older binary form gains the planar size after the OBJ width.
constexpr uint32_t kButtonStylePlanarSizeVersion = 2;
// Buttonhole records gain a four-byte field after the file names (read and
// dropped).
constexpr uint32_t kButtonHoleSpareFieldVersion = 3;
// The fabric part is a fabric version and the older fabric stream, in place
// of one material.
constexpr uint32_t kButtonStyleFabricStreamVersion = 4;
// Buttonhole records carry their print size.
constexpr uint32_t kButtonHolePrintSizeVersion = 5;
// The record is a value map. A map with one or more entries always starts
// with a number at least this large.
constexpr uint32_t kButtonStyleMapFormVersion = 7;
// What the map form hands on to the style map reader when a project keeps
// the style in its record: every key of today.
constexpr uint32_t kButtonStyleCurrentMapVersion = 1000;

// Styles kept inside an older project are read with the project's version
// in place of the package's: the planar size exists from this project
// version, the buttonhole's four-byte field from the next one.
constexpr uint32_t kProjectButtonPlanarSizeVersion = 244;
constexpr uint32_t kProjectButtonHoleSpareFieldVersion = 246;

} // namespace Quilvane
