/*
 * Turns a swatch file into heap-allocated palette entries and keeps track of the folder the user
 * last picked from. OpenWithDialog gets a path and hands it to Read, which loads the bytes, has
 * them parsed by extension and appends one entry per record. The folder lives in QSettings, so
 * other code that calls RememberedPaletteFolder starts its dialog in the same place.
 */
#include "KqWidget/KqColorPalette/KqColorSwatchFileReader.h"

#include <QCoreApplication>
#include <QSettings>

#include "FileDialog/FileDialogUtility.h"
#include "GuiLog.h"
#include "KqWidget/KqColorPalette/SwatchFileViewPause.h"
#include "Source/Common/ColorSwatchFile.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"

namespace Quilvane {

namespace {

// Far above any palette: a count of 65,535 named colours of a few hundred
// characters each.
constexpr qint64 kMaxSwatchFileBytes = qint64(64) << 20;

QString AssetsPaletteFolder()
{
    return GetAssetsFolderPath() + QStringLiteral("Palette/");
}

} // namespace

QString KqColorSwatchFileReader::RememberedPaletteFolder()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    // A missing key and a stored empty text both read as an empty string, so either one falls back
    // to the assets' folder.
    const QString folder = settings.value(QStringLiteral("CurrentPaletteFolderPath")).toString();
    return folder.isEmpty() ? AssetsPaletteFolder() : folder;
}

void KqColorSwatchFileReader::Read(const QString& path)
{
    // These two flags describe the latest call. The path, the name and the list carry over, so
    // after a failed read they still belong to earlier files.
    loaded = false;
    damaged = false;
    if (path.isEmpty())
        return;
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxSwatchFileBytes, bytes))
        return;
    filePath = path;
    fileName = GetFileName(path);
    // "Warm.v2.aco" gives "aco"; a path without a dot gives an empty extension.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : path.mid(dot + 1);
    const SwatchFileContent content = ReadSwatchBytes(bytes, extension);
    for (const SwatchRecord& record : content.records)
        colorList.append(new PaletteColorEntry(record.space, record.values[0], record.values[1], record.values[2],
                                               record.values[3], record.name));
    // Once an earlier read has found LAB colours, a later file without them does not clear the
    // flag.
    labFound = labFound || content.labFound;
    damaged = content.damaged;
    if (damaged)
        qCWarning(lcGui, "Swatch file %s ends before its counts; %lld colours kept.", qPrintable(path),
                  static_cast<long long>(content.records.size()));
    loaded = true;
}

void KqColorSwatchFileReader::OpenWithDialog(const AskPath& ask)
{
    const SwatchFileViewPause pause;
    const QString caption = QCoreApplication::translate("KqColorSwatchFileReader", "Open File");
    const QString filter = QStringLiteral("Palette Files (*.aco *.ase *.ACO *.ASE)");
    const QString start = RememberedPaletteFolder();
    const QString chosen = ask ? ask(caption, start, filter) : GetOpenFileNameWrapper(nullptr, caption, start, filter);
    QString remembered;
    if (chosen.isEmpty()) {
        loaded = false;
        remembered = AssetsPaletteFolder();
    } else {
        Read(chosen);
        // Stored even when the read failed, so the next dialog opens where the user was looking.
        remembered = GetFileDirectory(chosen);
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    settings.setValue(QStringLiteral("CurrentPaletteFolderPath"), remembered);
}

} // namespace Quilvane
