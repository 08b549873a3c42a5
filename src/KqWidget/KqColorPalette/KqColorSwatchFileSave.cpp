/*
 * Converts palette entries to 8-bit RGB colours with names, encodes them as one block of bytes and
 * replaces the target file in a single step. The constructor copies the list and runs Write at
 * once; status then tells a cancel, a failure and a success apart. Without a path, Write first
 * asks for one and shares the remembered folder with the swatch reader.
 */
#include "KqWidget/KqColorPalette/KqColorSwatchFileSave.h"

#include <vector>

#include <QCoreApplication>
#include <QSaveFile>
#include <QSettings>

#include "FileDialog/FileDialogUtility.h"
#include "GuiLog.h"
#include "KqWidget/KqColorPalette/KqColorSwatchFileReader.h"
#include "KqWidget/KqColorPalette/SwatchFileViewPause.h"
#include "Source/Common/ColorSwatchFile.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

KqColorSwatchFileSave::KqColorSwatchFileSave(const PaletteColorEntryList& list, const QString& path, const AskPath& ask)
    : filePath(path)
    , colorList(list)
    , askPath(ask)
{
    Write();
}

void KqColorSwatchFileSave::Write()
{
    // A named local, so it lasts through the dialog and the writing until Write returns.
    const SwatchFileViewPause pause;
    // Set first, so that the early returns below report a failure unless they set another status.
    status = kNotWritten;
    if (filePath.isEmpty()) {
        const QString caption = QCoreApplication::translate("KqColorSwatchFileSave", "Save Palette");
        const QString filter = QCoreApplication::translate("KqColorSwatchFileSave", "Palette Files (*.aco)");
        const QString start = KqColorSwatchFileReader::RememberedPaletteFolder();
        QString chosen =
            askPath ? askPath(caption, start, filter) : GetSaveFileNameWrapper(nullptr, caption, start, filter);
        if (chosen.isEmpty()) {
            status = kCancelled;
            return;
        }
        // "Warm" becomes "Warm.aco" and "Warm.ase" becomes "Warm.ase.aco", while "Warm.ACO" stays.
        // A path passed to the constructor is used as it is.
        if (!chosen.endsWith(QLatin1String(".aco"), Qt::CaseInsensitive))
            chosen += QStringLiteral(".aco");
        // Kept in the member, so a further call of Write goes to the same file without asking.
        filePath = chosen;
        QSettings settings;
        settings.beginGroup(QStringLiteral("Path"));
        settings.setValue(QStringLiteral("CurrentPaletteFolderPath"), GetFileDirectory(filePath));
    }

    std::vector<SwatchColor> colors;
    colors.reserve(static_cast<size_t>(colorList.size()));
    // The copied list holds the caller's pointers, so the entries must still exist whenever Write
    // runs.
    for (const PaletteColorEntry* entry : colorList) {
        const QColor color = entry->GetQColor();
        colors.push_back({color.red(), color.green(), color.blue(), entry->GetName()});
    }
    const std::optional<QByteArray> bytes = AcoBytes(colors);
    if (!bytes) {
        qCWarning(lcGui, "Swatch file %s not written: %lld colours are more than it holds.", qPrintable(filePath),
                  static_cast<long long>(colors.size()));
        return;
    }
    // Asked of the system: a probe file would replace one of the user's.
    const QString problem = GetWriteAccessProblem(filePath);
    if (!problem.isEmpty()) {
        qCWarning(lcGui, "Swatch file not written: %s", qPrintable(problem));
        return;
    }
    // QSaveFile collects the bytes in a temporary file that commit puts in place of the target;
    // leaving without a successful commit discards it. The condition below stops at the first step
    // that fails, so errorString describes that step.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        qCWarning(lcGui, "Swatch file %s not written: %s", qPrintable(filePath), qPrintable(file.errorString()));
        return;
    }
    status = kWritten;
}

} // namespace Quilvane
