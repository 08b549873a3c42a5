#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryFileState.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"

namespace Quilvane {

bool Library::LoadOnlineAssetItems(const QString&)
{
    return false;
}

QString Library::GetOnlineAssetItemPath(const OnlineAssetItem&)
{
    return QString();
}

void Library::WalkAssetRoom(const QVariantMap&, const QString&, int) {}

} // namespace Quilvane
