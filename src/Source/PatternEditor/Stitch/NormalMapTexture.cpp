/*
 * Gives image files one shared Library texture each and tests whether a file is a readable kind of
 * picture. A lookup by path comes first, and a new texture joins the Library's list only once its
 * image has loaded.
 */
#include "Source/PatternEditor/Stitch/NormalMapTexture.h"

#include <memory>

#include <QFileInfo>
#include <QImageReader>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

Texture* ObtainLibraryImageTexture(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    Library* library = Library::GetInstance();
    // One texture per image file, shared by every property that shows it.
    for (Texture* candidate : library->GetTextures()) {
        // An entry without an image is passed over, so its path is tried again from the file.
        if (candidate != nullptr && candidate->GetImage() != nullptr && candidate->GetFilePath() == path)
            return candidate;
    }
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto made = std::make_unique<Texture>(path, QString());
    if (made->GetImage() == nullptr)
        return nullptr;
    // Until here a failed load destroys the texture; from here the Library's list holds it.
    Texture* texture = made.release();
    library->AppendTexture(texture);
    return texture;
}

bool IsPackablePicture(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile() && !QImageReader::imageFormat(path).isEmpty();
}

} // namespace Quilvane
