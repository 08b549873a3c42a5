#pragma once

// The value-map records stored inside zip archives (the inner ".pac" and
// ".blo" files of the design and block files), read in memory without
// extracting anything.

#include <QByteArray>
#include <QString>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

// Appends the bytes of every entry whose name ends in ".pac" or ".blo" (any
// case), in archive order. The archive may follow other bytes (a container
// file): the reader finds it from the end of the file. Nothing is appended
// for a file that is not a zip archive, nor for one whose entries are
// damaged or would inflate past kMaxRecordEntryBytes in all.
void ReadRecordEntriesFromZip(const QString& path, QByteArray& bytes);
inline constexpr qsizetype kMaxRecordEntryBytes = qsizetype(256) << 20;

// Parses the bytes as one map's byte form. Refused: fewer than 8 bytes, a
// first 32-bit little-endian word below 1000, a second word equal to 3.
bool ParseRecordBytes(const QByteArray& bytes, KqVariantMap& map);

} // namespace Quilvane
