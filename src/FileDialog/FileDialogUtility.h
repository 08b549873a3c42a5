#pragma once

#include <functional>

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

namespace Quilvane {

// Thin wrappers over the platform file dialogs: every caller goes through
// them so the dialogs can be replaced in one place.
QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                             QFileDialog::Options options = QFileDialog::ShowDirsOnly);
QString GetOpenFileNameWrapper(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                               QString* selectedFilter = nullptr,
                               QFileDialog::Options options = QFileDialog::Options());
QStringList GetOpenFileNamesWrapper(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter, QString* selectedFilter = nullptr,
                                    QFileDialog::Options options = QFileDialog::Options());
QString GetSaveFileNameWrapper(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                               QString* selectedFilter = nullptr,
                               QFileDialog::Options options = QFileDialog::Options());

// Who answers an open-file question in place of the platform dialog: the
// chosen path, "" for cancel.
using OpenFileAsker =
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;

// The picture file of a new graphic, asked in the folder of the last one
// ("Path"/"LastImageFilePath", else the assets folder) through asker, or
// the platform dialog without one; a choice becomes the last folder. ""
// when cancelled.
QString AskGraphicImageFile(QWidget* parent, const OpenFileAsker& asker = {});

} // namespace Quilvane
