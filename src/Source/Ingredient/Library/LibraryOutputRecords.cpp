// The Library's output records, online asset items and current image.
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"

#include <algorithm>

#include "Source/Ingredient/Library/LibraryFileState.h"
#include "Source/Ingredient/Library/LibraryPurge.h"
#include "Source/Ingredient/Library/LibraryStores.h"

namespace Quilvane {

OnlineAssetItem Library::MakeOnlineAssetItem(const QString& fileName, const QString& version, const QString& itemId,
                                             const QString& roomPath, const QString& fileSize)
{
    return OnlineAssetItem{fileName, version, itemId, roomPath, fileSize, false, false};
}

int Library::CountPendingAssetItems() const
{
    return static_cast<int>(std::count_if(fileState->assetItems->begin(), fileState->assetItems->end(),
                                          [](const OnlineAssetItem& item) { return !item.loaded; }));
}

void Library::SetCurrentImage(Image* image)
{
    if (image == stores->currentImage)
        return;
    // The new image is held before the old one is let go, so that a purge
    // never takes the image just made current.
    if (image)
        image->IncreaseReferCount();
    ReleaseCurrentImage();
    stores->currentImage = image;
}

void Library::ReleaseCurrentImage()
{
    if (!stores->currentImage)
        return;
    stores->currentImage->DecreaseReferCount();
    stores->currentImage = nullptr;
    PurgeUnreferenced(stores->images);
}

} // namespace Quilvane
