#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QString>

#include "Source/Ingredient/Animation/PointCacheOptions.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"

namespace Quilvane {

class MediumProperties;
struct OnlineAssetItem;
class RenderingProperties;

// The document's current files, its output settings and the online asset
// items the asset browser downloads.
class LibraryFileState {
public:
    static constexpr int kFileRecordCount = 18;

    // Every file record starts from the path "NULL".
    LibraryFileState();
    ~LibraryFileState();
    LibraryFileState(const LibraryFileState&) = delete;
    LibraryFileState& operator=(const LibraryFileState&) = delete;

    std::array<FileRecord, kFileRecordCount> fileRecords;
    QString clothFileInfoText = QStringLiteral("Default");
    QString bugReportPath;
    // The time the Library was made.
    QDateTime sessionTime = QDateTime::currentDateTime();

    // Made with the Library, deleted by its clearing.
    std::unique_ptr<MediumProperties> mediumProperties;
    std::unique_ptr<RenderingProperties> renderingProperties;
    PointCacheOptions pointCacheOptions;
    // Whether material records carry their texture lists (see
    // Library::WriteMaterialTextureList).
    bool materialTextureListWritten = true;

    std::unique_ptr<std::vector<OnlineAssetItem>> assetItems;
    int currentAssetItem = 0;
    int assetItemCount = 0;
};

} // namespace Quilvane
