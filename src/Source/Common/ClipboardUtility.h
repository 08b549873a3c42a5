#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// Putting texts and file lists on the system clipboard. Only a graphical
// application has a clipboard; elsewhere (batch runs, tests) these do
// nothing and return false.

namespace Quilvane {

// Replaces the clipboard's contents with the text.
bool CopyTextToClipboard(const QString& text);

// Adds the paths at which a file or folder exists to the clipboard as a file
// list, keeping what the clipboard holds already (such as a text put there
// just before). Nothing happens when none of the paths exists.
bool CopyFilesToClipboard(const QStringList& paths);

// The clipboard data CopyFilesToClipboard sets: every format of the existing
// data (may be null) plus the file list of the existing paths; null when
// none of them exists. The caller owns the result.
QMimeData* MakeFileListMimeData(const QMimeData* existing, const QStringList& paths);

} // namespace Quilvane
