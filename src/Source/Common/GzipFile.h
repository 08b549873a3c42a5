#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>

namespace Quilvane {

// The most an inflated gzip copy may grow to; a small file that inflates
// beyond it is treated as broken rather than filling the disk.
constexpr int64_t kMaxInflatedGzipBytes = int64_t(4) << 30;

// True when the two bytes open a gzip stream (1F 8B).
bool IsGzipMagic(const char magic[2]);

// Inflates the gzip file at path into tempPath (created or replaced) and
// returns that copy opened for update ("wb+"), rewound to its start. On any
// failure (unreadable input, corrupt or truncated stream, a copy larger than
// maxBytes, a failed write) closes what is open, deletes tempPath and returns
// none.
FILE* InflateGzipToFile(const QString& path, const QString& tempPath, int64_t maxBytes = kMaxInflatedGzipBytes);

// Opens path for reading as bytes. When it is gzip-compressed, inflates it
// into tempPath and returns that copy instead (wasGzip tells which). The
// stream comes back rewound; the caller closes it and deletes tempPath when
// wasGzip is true. None when the file or the copy cannot be made.
FILE* OpenFileMaybeGzipped(const QString& path, const QString& tempPath, bool& wasGzip,
                           int64_t maxBytes = kMaxInflatedGzipBytes);

} // namespace Quilvane
