#pragma once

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

} // namespace Quilvane
