#pragma once

#include <functional>

#include <QString>

#include "KqWidget/KqColorPalette/PaletteColorEntry.h"

namespace Quilvane {

// Reads a colour swatch file (".aco" or ".ase", Source/Common/ColorSwatchFile.h)
// into palette entries, from a path or after asking the user. The entries
// pass to the caller, who owns them; the reader never deletes them.
class KqColorSwatchFileReader {
public:
    // Asks for a file: (caption, start folder, filter) → the chosen path, ""
    // when the user cancels.
    using AskPath = std::function<QString(const QString&, const QString&, const QString&)>;

    KqColorSwatchFileReader() = default;
    virtual ~KqColorSwatchFileReader() = default;

    // Appends the file's colours to the list, in file order. Loaded is set
    // for every regular file that could be read, also one without usable
    // colours; an empty path or a file that cannot be read leaves it clear
    // and the list as it was. A file that ends before its counts or lengths
    // keeps the colours read whole and is flagged damaged.
    void Read(const QString& path);
    // Asks for a file in the remembered palette folder ("Path" /
    // "CurrentPaletteFolderPath", else the assets' "Palette/") and reads it;
    // the folder of the choice is remembered, a cancel remembers the assets'
    // folder and clears loaded. Without an ask, the system's open dialog.
    void OpenWithDialog(const AskPath& ask = AskPath());

    bool IsLoaded() const { return loaded; }
    bool HasLabColors() const { return labFound; }
    bool IsDamaged() const { return damaged; }
    PaletteColorEntryList& GetColorList() { return colorList; }
    QString GetLoadedFilePath() const { return filePath; }
    QString GetLoadedFileName() const { return fileName; }

    // The start folder of the palette file dialogs.
    static QString RememberedPaletteFolder();

private:
    bool labFound = false;
    bool loaded = false;
    bool damaged = false;
    QString filePath;
    QString fileName;
    PaletteColorEntryList colorList;
};

} // namespace Quilvane
