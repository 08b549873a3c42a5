#pragma once

// Values of the garment record that its writer and its reader must agree on.

namespace Quilvane {

// "uiPatternKind" of an entry of the pattern list: which class the reader
// makes for it.
constexpr unsigned int kGarmentPatternKind = 0;
constexpr unsigned int kButtonHeadKind = 1;
constexpr unsigned int kTrimStripKind = 2;
constexpr unsigned int kZipperTeethKind = 4;

} // namespace Quilvane
