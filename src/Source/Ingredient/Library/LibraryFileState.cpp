/*
 * Makes the objects the file state owns and sets the starting path of its file records.
 */
#include "Source/Ingredient/Library/LibraryFileState.h"

#include "Source/Ingredient/Material/MediumProperties.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"
#include "Source/Ingredient/Material/RenderingProperties.h"

namespace Quilvane {

LibraryFileState::LibraryFileState()
    : mediumProperties(std::make_unique<MediumProperties>())
    , renderingProperties(std::make_unique<RenderingProperties>())
    , assetItems(std::make_unique<std::vector<OnlineAssetItem>>())
{
    for (FileRecord& record : fileRecords)
        record.SetFromPath(QStringLiteral("NULL"));
}

// Defined here because unique_ptr can only delete complete types, and the header merely
// forward-declares these.
LibraryFileState::~LibraryFileState() = default;

} // namespace Quilvane
