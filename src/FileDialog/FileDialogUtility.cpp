#include "FileDialog/FileDialogUtility.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"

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

QString AskGraphicImageFile(QWidget* parent, const OpenFileAsker& asker)
{
    const QString group = QStringLiteral("Path");
    const QString key = QStringLiteral("LastImageFilePath");
    QString folder = ReadSettingValue(group, key).toString();
    if (folder.isEmpty())
        folder = GetAssetsFolderPath();
    const QString caption = QCoreApplication::translate("Quilvanix", "Open File");
    const QString filter =
        QStringLiteral("Image File (*.jpg *.jpeg *.png *.bmp *.wbmp *.psd *.ico *.tga *.tif *.tiff *.gif *.mng *.jng "
                       "*.dds *.hdr *.koa *.lbm *.iff *.pbm *.pcd *.pcx *.pgm *.ppm *.ras *.cut *.xmb *.xpm *.sgi *.g3 "
                       "*.exr *.j2k *.jp2 *.pfm *.pict *.pct)");
    const QString path =
        asker ? asker(parent, caption, folder, filter) : GetOpenFileNameWrapper(parent, caption, folder, filter);
    if (!path.isEmpty())
        SetSettingValue(group, key, QFileInfo(path).absolutePath());
    return path;
}

} // namespace Quilvane
