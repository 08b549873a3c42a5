#pragma once

#include <QString>

namespace Quilvane {

// One file of the online asset library that the asset browser is to
// download, in the order the asset list walk gives its texts.
struct OnlineAssetItem {
    QString fileName;
    QString version;
    QString itemId;
    // The item's room path as the walk built it.
    QString roomPath;
    // As announced, not parsed.
    QString fileSize;
    // Set by the asset browser once the item has been fetched; items with
    // it clear are still pending.
    bool downloaded = false;
    // The asset browser's second mark of the item.
    bool marked = false;
};

} // namespace Quilvane
