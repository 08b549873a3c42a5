#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

namespace Quilvane {

// Who answers a save-file question in place of the platform dialog: the
// chosen path, "" for cancel.
using SaveFileAsker =
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;

// The save-file question (through asker, or the platform dialog without
// one) whose answer carries one of the accepted extensions: a name whose
// extension is none of them, letter case ignored, gets the first appended
// after a ".". "" when cancelled, and the names unchanged without accepted
// extensions.
QString GetSaveFileNameFiltered(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                                const QStringList& extensions, const SaveFileAsker& asker = {});

} // namespace Quilvane
