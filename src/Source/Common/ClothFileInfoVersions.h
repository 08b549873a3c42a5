#pragma once

// The versions of the garment file that decide the form of its save-history
// entries (ClothFileInfo), in one place. The save history is read in the
// base layer, so the garment boundaries it shares live here;
// Source/Ingredient/GarmentFileVersions.h includes this header and holds
// the garment file's other versions. Each constant is the first version
// whose writer made the change in its comment; readers test "version >= k"
// for the new form and "version < k" for the old one.

namespace Quilvane {

// Binary records in place of text lines (materials, points, lines,
// transforms, dynamics); history entries are length-prefixed texts
// (earlier, one word).
constexpr int kGarmentBinaryVersion = 50;
// History entries of this version alone are not checked; later ones hold
// the edit count and the user name (earlier, three counters and four words).
constexpr int kGarmentHistoryUncheckedVersion = 55;
// History entries scrambled two bytes a character (earlier, one).
constexpr int kGarmentHistoryWideScrambleVersion = 57;
// History entries: the garment and program versions of the save.
constexpr int kGarmentHistorySaveVersionsVersion = 58;
// History entries in the text form of today's value-map entries.
constexpr int kGarmentHistoryRecordTextVersion = 200;
// The value-map record form of garments; the version new history entries
// record.
constexpr int kGarmentRecordVersion = 1000;

} // namespace Quilvane
