#pragma once

#include <functional>

#include <QString>

#include "KqWidget/KqColorPalette/PaletteColorEntry.h"

namespace Quilvane {

// Writes palette entries as an ".aco" swatch file with a version-1 and a
// version-2 section, to a given path or after asking the user; all of it
// happens in the constructor, the caller reads GetStatus afterwards. The
// entries are only looked at, never owned.
class KqColorSwatchFileSave {
public:
    // Asks for a file: (caption, start folder, filter) → the chosen path, ""
    // when the user cancels.
    using AskPath = std::function<QString(const QString&, const QString&, const QString&)>;

    // The user cancelled the save dialog.
    static constexpr int kCancelled = 0;
    static constexpr int kWritten = 1;
    // Nothing was written: more colours than the file holds, a folder that
    // is missing or refuses the file, or a failed write (the old file, if
    // any, is then as it was).
    static constexpr int kNotWritten = 2;

    // An empty path asks the user (without an ask, the system's save
    // dialog), starting in the remembered palette folder, and remembers the
    // chosen folder.
    KqColorSwatchFileSave(const PaletteColorEntryList& list, const QString& path, const AskPath& ask = AskPath());
    virtual ~KqColorSwatchFileSave() = default;

    void Write();
    int GetStatus() const { return status; }
    QString GetFilePath() const { return filePath; }

private:
    QString filePath;
    PaletteColorEntryList colorList;
    AskPath askPath;
    int status = kNotWritten;
};

} // namespace Quilvane
