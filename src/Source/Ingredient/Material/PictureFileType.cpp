#include "Source/Ingredient/Material/PictureFileType.h"

#include <FreeImage.h>

#include <QFile>
#include <QFileInfo>

namespace Quilvane {

bool IsPictureFileByContents(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // The path in the local 8-bit encoding, as the library's file reader
    // takes it.
    return FreeImage_GetFileType(QFile::encodeName(path).constData(), 0) != FIF_UNKNOWN;
}

} // namespace Quilvane
