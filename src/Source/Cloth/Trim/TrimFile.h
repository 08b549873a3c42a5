#pragma once

#include <vector>

#include <QString>

#include "Simulation/Base/KqVariantMap.h"

// The trim file "Trim File (*.trm)": a container whose content is a zip
// archive holding one trim's record (a value-map file with the extension
// "brn", the trim saved without its glue) and the trim's texture files.

namespace Quilvane {

class TrimObject;

// What a trim file holds: the trim records, in archive order, and the work
// folder the package was extracted into, where the records' texture files
// lie. The folder is the reader's to remove unless KeepFolder is called.
class TrimFileContent {
public:
    TrimFileContent() = default;
    TrimFileContent(const TrimFileContent&) = delete;
    TrimFileContent& operator=(const TrimFileContent&) = delete;
    // Removes the extraction folder unless it was kept.
    ~TrimFileContent();

    const std::vector<KqVariantMap>& GetRecords() const { return records; }
    const QString& GetFolder() const { return folder; }
    // The loaded trims' materials name their textures in the folder.
    void KeepFolder() { kept = true; }

private:
    friend bool ReadTrimFile(const QString& path, TrimFileContent& content, QString& error);

    std::vector<KqVariantMap> records;
    QString folder;
    bool kept = false;
};

// Writes the trim without its glue into a trim file at path, with its
// texture files; the record is made in a temporary folder of this call.
// False, with the reason in error, when it could not be written.
bool WriteTrimFile(TrimObject& trim, const QString& path, QString& error);

// Reads the trim records of a trim file. Only files directly in the
// extraction folder count (a package entry in a folder, or one leaving it, is
// refused), those named "*brn" are read as records. False, with the reason
// in error and nothing kept, for a file that is no trim container, does not
// unpack or holds no record that reads.
bool ReadTrimFile(const QString& path, TrimFileContent& content, QString& error);

} // namespace Quilvane
