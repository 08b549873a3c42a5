#pragma once

#include <QString>

namespace Quilvane {

class Texture;

// The Library's texture of the image file: the one already listed for that
// path, else a new one loaded from it and appended. Null for an empty path
// or an image that cannot be read.
Texture* ObtainLibraryImageTexture(const QString& path);

// Whether the file may go into a package made for others: an existing file
// that the picture reader takes for a picture. Paths from received documents
// may name any file.
bool IsPackablePicture(const QString& path);

} // namespace Quilvane
