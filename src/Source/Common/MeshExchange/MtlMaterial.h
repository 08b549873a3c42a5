#pragma once

// One material of an MTL library: its render material and the texture-map
// paths as written, with the folder they are relative to.

#include <QString>

#include "Source/Ingredient/Material/Material.h"

namespace Quilvane {

class MtlMaterial {
public:
    MtlMaterial() = default;
    MtlMaterial(const MtlMaterial& other);
    // Values and names of the other (the render material's textures are
    // shared, as Material::CopyFrom does).
    MtlMaterial& operator=(const MtlMaterial& other);
    virtual ~MtlMaterial() = default;

    // A map path resolved against the folder ("\\" taken as "/"; a name
    // that differs in letter case from the file on disk is looked up), when
    // it names a regular file there; empty otherwise (no path, a missing
    // file, a folder, a device such as "/dev/zero", a pipe).
    QString ResolveMapPath(const QString& mapPath) const;

    QString name;
    Material material;
    QString ambientMap;
    QString diffuseMap;
    QString specularMap;
    QString opacityMap;
    // Folder of the MTL file, ending in "/".
    QString folder;
};

} // namespace Quilvane
