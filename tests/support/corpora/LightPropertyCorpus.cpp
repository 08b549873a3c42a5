// Light property files (".rlp"): the package the writer makes, the plain XML
// body that older files are, a body with only some values, and refused files
// (no header, a package inside a package, a cut package, no XML at all).

#include "support/corpora/CorpusCatalogue.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "Source/Common/XmlPropertyFile.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("LightProperty");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file with a fixed date, so that the zip entries made of it are the same
// on every run.
bool WriteDated(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Written out before the date is set, or the close would stamp it anew.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.setFileTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 6)), QFileDevice::FileModificationTime);
}

QByteArray Body(double intensity, double angle)
{
    LightProperties properties;
    properties.SetIntensity(intensity);
    properties.SetAngle(angle);
    XmlPropertyFile xml{QString()};
    properties.WriteXml(xml);
    return xml.ToBytes();
}

// The package LightProperties::Save makes of the values and a small image.
QByteArray SavedPackage(double intensity, double angle)
{
    QTemporaryDir folder;
    const QString image = folder.filePath(QStringLiteral("Sky.hdr"));
    if (!folder.isValid() || !WriteDated(image, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x80\x80\x80\x81"))
        return QByteArray();
    // The entries of LightProperties::Save, with fixed dates.
    const QString body = folder.filePath(QStringLiteral("Studio.rlp"));
    if (!WriteDated(body, Body(intensity, angle)))
        return QByteArray();
    const QString package = folder.filePath(QStringLiteral("Package.rlp"));
    if (!WritePackageAtomically(package, [&](zipFile& archive) {
            return AddFilesOncePerName(archive, QStringList{body, image}, QStringList());
        }))
        return QByteArray();
    return ReadAll(package);
}

// A package whose XML entry is itself a package.
QByteArray NestedPackage()
{
    QTemporaryDir folder;
    const QString inner = folder.filePath(QStringLiteral("Inner.rlp"));
    if (!folder.isValid() || !WriteDated(inner, SavedPackage(3.0, 45.0)))
        return QByteArray();
    const QString package = folder.filePath(QStringLiteral("Outer.rlp"));
    if (!WritePackageAtomically(package, [&](zipFile& archive) { return AddFiletoZip(archive, inner, QString()); }))
        return QByteArray();
    return ReadAll(package);
}

QByteArray WithoutHeader()
{
    XmlPropertyFile xml{QString()};
    xml.NewDocument();
    XmlPropertyFile::Node values = xml.AddChild(QStringLiteral("LightProperties"));
    xml.AddDoubleChild(values, QStringLiteral("LightIntensity"), 2.0);
    xml.AddDoubleChild(values, QStringLiteral("LightAngle"), 10.0);
    return xml.ToBytes();
}

QByteArray IntensityOnly()
{
    XmlPropertyFile xml{QString()};
    xml.NewDocument();
    XmlPropertyFile::Node header = xml.AddChild(QStringLiteral("Header"));
    xml.AddTextChild(header, QStringLiteral("LIGHT_PROPERTY_VERSION"), QStringLiteral("1.0"));
    XmlPropertyFile::Node values = xml.AddChild(QStringLiteral("LightProperties"));
    xml.AddDoubleChild(values, QStringLiteral("LightIntensity"), 0.75);
    return xml.ToBytes();
}

} // namespace

std::vector<CorpusFile> LightPropertyCorpus()
{
    return {
        {kFolder, QStringLiteral("Studio.rlp"), [] { return SavedPackage(1.5, -90.0); }},
        {kFolder, QStringLiteral("plain-body.rlp"), [] { return Body(2.5, 180.0); }},
        {kFolder, QStringLiteral("broken-intensity-only.rlp"), IntensityOnly},
        {kFolder, QStringLiteral("broken-no-header.rlp"), WithoutHeader},
        {kFolder, QStringLiteral("broken-nested.rlp"), NestedPackage},
        {kFolder, QStringLiteral("broken-cut.rlp"), [] { return SavedPackage(1.5, -90.0).left(90); }},
        {kFolder, QStringLiteral("broken-not-xml.rlp"), [] { return Body(1.0, 0.0).left(40); }},
    };
}

} // namespace QuilvanixTest
