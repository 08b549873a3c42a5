#include "Source/Common/MeshExchange/MtlMaterial.h"

#include <QDir>
#include <QFileInfo>

#include "Source/Common/FileUtility.h"

namespace Quilvane {

MtlMaterial::MtlMaterial(const MtlMaterial& other)
    : name(other.name)
    , material(other.material)
    , ambientMap(other.ambientMap)
    , diffuseMap(other.diffuseMap)
    , specularMap(other.specularMap)
    , opacityMap(other.opacityMap)
    , folder(other.folder)
{
}

MtlMaterial& MtlMaterial::operator=(const MtlMaterial& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    // Material has no assignment; CopyFrom takes values, name and textures.
    material.CopyFrom(other.material);
    material.SetName(other.material.GetName());
    ambientMap = other.ambientMap;
    diffuseMap = other.diffuseMap;
    specularMap = other.specularMap;
    opacityMap = other.opacityMap;
    folder = other.folder;
    return *this;
}

QString MtlMaterial::ResolveMapPath(const QString& mapPath) const
{
    QString path = mapPath.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || folder.isEmpty())
        return QString();
    // A relative path below the folder is taken as written when it stays
    // inside the folder and is a regular file there; anything else (an
    // absolute path from another machine, "..") is looked up by its file
    // name alone in the folder.
    if (QDir::isRelativePath(path) && !path.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        const QString candidate = QDir::cleanPath(folder + path);
        const QFileInfo info(candidate);
        if (info.exists() && info.isFile() && !info.isSymLink() && IsSameOrInside(candidate, folder))
            return candidate;
    }
    return FindFileInFolder(folder, path);
}

} // namespace Quilvane
