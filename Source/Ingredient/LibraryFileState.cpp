/*
 * Creates the owned property objects and an empty asset list, then gives every file record the
 * literal path text "NULL", which is a non-empty string and not a null QString.
 */
#include "Source/Ingredient/LibraryFileState.h"

#include "Source/Ingredient/MediumProperties.h"
#include "Source/Ingredient/OnlineAssetItem.h"
#include "Source/Ingredient/RenderingProperties.h"

namespace Quilvane {

LibraryFileState::LibraryFileState()
    : mediumProperties(std::make_unique<MediumProperties>())
    , renderingProperties(std::make_unique<RenderingProperties>())
    , assetItems(std::make_unique<std::vector<OnlineAssetItem>>())
{
    for (FileRecord& record : fileRecords)
        record.SetFromPath(QStringLiteral("NULL"));
}

LibraryFileState::~LibraryFileState() = default;

} // namespace Quilvane
