#include "FileDialog/FileDialogUtility.h"

namespace Quilvane {

QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                             QFileDialog::Options options)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder, options);
}

QString GetOpenFileNameWrapper(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                               QString* selectedFilter, QFileDialog::Options options)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, selectedFilter, options);
}

QStringList GetOpenFileNamesWrapper(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter, selectedFilter, options);
}

QString GetSaveFileNameWrapper(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                               QString* selectedFilter, QFileDialog::Options options)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, selectedFilter, options);
}

} // namespace Quilvane
