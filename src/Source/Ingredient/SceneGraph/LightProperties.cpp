#include "Source/Ingredient/SceneGraph/LightProperties.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/XmlPropertyFile.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

LightProperties::LightProperties()
{
    SetDefaults();
}

LightProperties::~LightProperties() = default;

void LightProperties::SetDefaults()
{
    SetName(QStringLiteral("Light Property"));
    intensity = 1.0;
    angle = 0.0;
    hdriPath = GetDefaultHdriPath();
}

QString LightProperties::GetDefaultHdriPath()
{
    return GetAssetsFolderPath() + QStringLiteral("Render/HDRI/Studio.hdr");
}

QString LightProperties::GetHdriPath()
{
    if (!QFileInfo::exists(hdriPath))
        SetHdriPath(GetDefaultHdriPath());
    return hdriPath;
}

void LightProperties::SetHdriPath(const QString& path)
{
    if (path == hdriPath || path.isEmpty() || !QFileInfo(path).isFile())
        return;
    hdriPath = path;
}

namespace {

const QString kSaveFailed = QStringLiteral("Failed to save the User Setting file.");
const QString kReadFailed = QStringLiteral("Failed to read the User Setting file.");

// The file name up to its first dot: the package's folder name in the
// temporary render folder.
QString PackageBaseName(const QString& path)
{
    const QString name = GetFileName(path);
    return name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
}

// A fresh, empty folder for the package below the temporary render folder.
// What an earlier load of the same base name left there is removed first,
// but only a real folder directly inside the render folder.
QString MakePackageFolder(const QString& base)
{
    const QString renderFolder = GetRenderTempFolder();
    if (renderFolder.isEmpty() || base.isEmpty())
        return QString();
    const QString target = renderFolder + base + QLatin1Char('/');
    const QFileInfo info(target);
    if (info.exists() || info.isSymLink()) {
        const bool inside = info.isDir() && !info.isSymLink() &&
                            QFileInfo(info.canonicalFilePath()).path() == QFileInfo(renderFolder).canonicalFilePath();
        if (!inside || !QDir(target).removeRecursively())
            return QString();
    }
    return QDir().mkpath(target) ? target : QString();
}

} // namespace

bool LightProperties::WriteXml(XmlPropertyFile& file) const
{
    file.NewDocument();
    XmlPropertyFile::Node header = file.AddChild(QStringLiteral("Header"));
    file.AddTextChild(header, QStringLiteral("LIGHT_PROPERTY_VERSION"), QStringLiteral("1.0"));
    XmlPropertyFile::Node values = file.AddChild(QStringLiteral("LightProperties"));
    file.AddDoubleChild(values, QStringLiteral("LightIntensity"), intensity);
    file.AddDoubleChild(values, QStringLiteral("LightAngle"), angle);
    return header != nullptr && values != nullptr;
}

bool LightProperties::ReadXml(XmlPropertyFile& file)
{
    double newIntensity = intensity;
    double newAngle = angle;
    QString version;
    if (file.FindChild(QStringLiteral("Header")) != 0 ||
        file.ReadText(file.GetCurrent(), QStringLiteral("LIGHT_PROPERTY_VERSION"), version) != 0) {
        ShowMessageBox(kReadFailed);
        return false;
    }
    if (file.FindChild(QStringLiteral("LightProperties")) != 0)
        return false;
    file.ReadDouble(file.GetCurrent(), QStringLiteral("LightIntensity"), newIntensity);
    const bool angleRead = file.ReadDouble(file.GetCurrent(), QStringLiteral("LightAngle"), newAngle) == 0;
    intensity = newIntensity;
    angle = newAngle;
    return angleRead;
}

bool LightProperties::Save(const QString& path)
{
    const QString fileName = GetFileName(path);
    const QString base = RemoveFileExtension(fileName);
    // A name that Load could not unpack (nothing before its first dot) is
    // refused here already.
    if (fileName.isEmpty() || PackageBaseName(path).isEmpty()) {
        ShowMessageBox(kSaveFailed);
        return false;
    }
    // The XML body is made in a private folder: nothing but the finished
    // package ever appears beside the target.
    QTemporaryDir work;
    XmlPropertyFile xml(work.isValid() ? work.filePath(fileName) : QString());
    if (!work.isValid() || !WriteXml(xml) || xml.Save() != 0) {
        ShowMessageBox(kSaveFailed);
        return false;
    }
    const QString image = GetHdriPath();
    if (!QFileInfo(image).isFile()) {
        qCWarning(lcModel).noquote()
            << QStringLiteral("Light properties not saved to %1: no environment image %2").arg(path, image);
        return false;
    }
    const QString package = GetFileDirectory(path) + base + QStringLiteral(".rlp");
    return WritePackageAtomically(package, [&](zipFile& archive) {
        return AddFilesOncePerName(archive, QStringList{xml.GetPath(), image}, QStringList());
    });
}

bool LightProperties::Load(const QString& path)
{
    XmlPropertyFile plain(path);
    if (plain.Load() == 0)
        return ReadXml(plain);
    if (!QFileInfo(path).isFile())
        return false;

    // A package. A file without a base name would unpack into the render
    // folder itself and clear it.
    const QString base = PackageBaseName(path);
    if (base.isEmpty()) {
        qCWarning(lcModel).noquote()
            << QStringLiteral("Light property file %1 not read: it has no base name").arg(path);
        return false;
    }
    const QString target = MakePackageFolder(base);
    if (target.isEmpty()) {
        qCWarning(lcModel).noquote()
            << QStringLiteral("Light property file %1 not read: no folder for its package").arg(path);
        return false;
    }
    QStringList extracted;
    QString folder;
    QString log;
    UnzipLimits limits;
    limits.maxEntries = kMaxPackageEntries;
    limits.maxTotalBytes = kMaxPackageBytes;
    if (!UnzipToFolder(path, extracted, folder, log, true, limits)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Light property file %1 not read: %2").arg(path, log);
        return false;
    }
    // Every file lands in the package folder under its own file name; of two
    // entries with one file name the first wins.
    QStringList moved;
    for (const QString& file : extracted) {
        const QString name = GetFileName(file);
        const QString destination = target + name;
        if (!name.isEmpty() && QFileInfo(file).isFile() && !QFileInfo::exists(destination) &&
            QFile::rename(file, destination))
            moved << destination;
    }
    RemoveWorkFolder(folder);

    // The XML entry is read as XML only: a package inside a package is not
    // opened.
    bool haveXml = false;
    bool result = false;
    QString image;
    for (const QString& file : moved) {
        const QString extension = GetFileExtensionIfAny(file).toLower();
        if (extension == QLatin1String("rlp") && !haveXml) {
            haveXml = true;
            XmlPropertyFile body(file);
            result = body.Load() == 0 && ReadXml(body);
        } else if ((extension == QLatin1String("hdr") || extension == QLatin1String("exr")) && image.isEmpty()) {
            image = file;
        }
    }
    if (!image.isEmpty())
        SetHdriPath(image);
    return result;
}

} // namespace Quilvane
