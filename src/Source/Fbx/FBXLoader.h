#pragma once

#include <QString>

namespace Quilvane {

// The reader of one FBX file, kept by the scene graph while an import needs
// it. Here only what the scene graph keeps of it: the file it was made for.
// The reading itself arrives with the FBX exchange layer.
class FBXLoader {
public:
    explicit FBXLoader(const QString& path) : filePath(path) {}
    virtual ~FBXLoader() = default;
    FBXLoader(const FBXLoader&) = delete;
    FBXLoader& operator=(const FBXLoader&) = delete;

    const QString& GetFilePath() const { return filePath; }

private:
    QString filePath;
};

} // namespace Quilvane
