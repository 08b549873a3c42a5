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
    // The file was received and written.
    bool loaded = false;
    // A body was received for it, whether or not it could be written.
    bool tried = false;
};

} // namespace Quilvane
