// Reads arbitrary bytes as the asset platform's room tree. Nothing may crash
// or hang; the count and current item describe the list that was read, and
// every record's file lies inside the assets folder or has no path at all.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QString>

#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    // The assets folder lies in this run's own user folders.
    const QString run = QDir::cleanPath(QuilvanixFuzz::RunFolder().path());
    const QString assets = GetAssetsFolderPath();
    Check(QDir::cleanPath(assets).startsWith(run + QLatin1Char('/')));

    const QString text =
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    Library* library = Library::GetInstance();
    if (library->LoadOnlineAssetItems(text)) {
        const std::vector<OnlineAssetItem>& items = library->GetAssetItems();
        Check(library->GetCurrentAssetItem() == 0);
        Check(library->GetAssetItemCount() == static_cast<int>(items.size()));
        Check(items.size() <= static_cast<size_t>(Library::kMaxOnlineAssetItems));
        const QString inside = QDir::cleanPath(assets) + QLatin1Char('/');
        for (const OnlineAssetItem& item : items) {
            Check(!item.loaded && !item.tried);
            const QString path = Library::GetOnlineAssetItemPath(item);
            Check(path.isEmpty() || QDir::cleanPath(path).startsWith(inside));
        }
    } else {
        Check(library->GetAssetItems().empty() && library->GetAssetItemCount() == 0);
    }
    Library::DestroyInstance();
    return 0;
}
