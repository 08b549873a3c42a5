#pragma once

#include <QString>

namespace Quilvane {

// Whether the image library recognises the file's contents as a picture
// (whatever its name says). Only regular files are looked at: a FIFO or a
// device would block the reader.
bool IsPictureFileByContents(const QString& path);

} // namespace Quilvane
