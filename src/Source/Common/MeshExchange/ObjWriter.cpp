#include "Source/Common/MeshExchange/ObjWriter.h"

#include <QByteArray>
#include <QSaveFile>

#include "Source/Common/MeshExchange/ExportedMesh.h"

namespace Quilvane {

namespace {

// Enough digits that a millimetre coordinate keeps far below 0.1 mm.
constexpr int kSignificantDigits = 9;
// The shininess and illumination model every exported fabric gets: a matte
// diffuse surface with a weak highlight.
constexpr double kFabricShininess = 10.0;
constexpr int kDiffuseSpecularIllumination = 2;

// QByteArray::number does not follow the locale.
QByteArray Number(double value)
{
    return QByteArray::number(value, 'g', kSignificantDigits);
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool Commit(QSaveFile& file, const QByteArray& text, QString* error)
{
    if (file.write(text) != text.size() || !file.commit()) {
        SetError(error, QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

// v, v/t, v//n or v/t/n; a zero texture or normal index means none.
QByteArray Corner(uint32_t position, uint32_t texCoord, uint32_t normal)
{
    QByteArray corner = QByteArray::number(position);
    if (texCoord == 0 && normal == 0)
        return corner;
    corner += '/';
    if (texCoord != 0)
        corner += QByteArray::number(texCoord);
    if (normal != 0)
        corner += '/' + QByteArray::number(normal);
    return corner;
}

} // namespace

bool WriteObjFile(const QString& path, const ExportedMesh& mesh, const QString& mtlFileName, QString* error)
{
    QSaveFile file(path);
    if (!OpenMeshExportFile(file, mesh, error))
        return false;
    QByteArray text;
    text += "# Exported mesh: " + QByteArray::number(static_cast<qulonglong>(mesh.PositionCount())) + " vertices, " +
            QByteArray::number(static_cast<qulonglong>(mesh.TriangleCount())) + " triangles\n";
    if (!mtlFileName.isEmpty())
        text += "mtllib " + mtlFileName.toUtf8() + '\n';
    // OBJ indices are global and count from 1; each part's arrays follow
    // the ones before it.
    uint32_t positionBase = 1;
    uint32_t texBase = 1;
    uint32_t normalBase = 1;
    for (const ExportedPart& part : mesh.parts) {
        // A blank would end the group name for readers that take one token.
        text += "g " + ExportName(part.name, QStringLiteral("shape")).toUtf8() + '\n';
        for (const vec3& p : part.positions)
            text += "v " + Number(p.x) + ' ' + Number(p.y) + ' ' + Number(p.z) + '\n';
        for (const vec2& t : part.texCoords)
            text += "vt " + Number(t.x) + ' ' + Number(t.y) + '\n';
        for (const vec3& n : part.normals)
            text += "vn " + Number(n.x) + ' ' + Number(n.y) + ' ' + Number(n.z) + '\n';
        const bool texCoords = !part.texCoords.empty();
        const bool normals = !part.normals.empty();
        for (const ExportedFaceGroup& group : part.groups) {
            if (group.material >= 0)
                text += "usemtl " + mesh.materials[group.material].name.toUtf8() + '\n';
            for (size_t i = 0; i + 2 < group.triangles.size(); i += 3) {
                text += 'f';
                for (size_t c = 0; c < 3; ++c) {
                    // A part's lists are parallel: one local index serves
                    // all three, each from its own file-wide base.
                    const uint32_t v = group.triangles[i + c];
                    text += ' ';
                    text += Corner(positionBase + v, texCoords ? texBase + v : 0, normals ? normalBase + v : 0);
                }
                text += '\n';
            }
        }
        positionBase += static_cast<uint32_t>(part.positions.size());
        texBase += static_cast<uint32_t>(part.texCoords.size());
        normalBase += static_cast<uint32_t>(part.normals.size());
    }
    return Commit(file, text, error);
}

bool WriteMtlFiles(const QString& path, const ExportedMesh& mesh, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
        return false;
    }
    QByteArray text;
    for (const ExportedMaterial& material : mesh.materials) {
        const QByteArray kd =
            Number(material.diffuse.x) + ' ' + Number(material.diffuse.y) + ' ' + Number(material.diffuse.z);
        text += "newmtl " + material.name.toUtf8() + '\n';
        text += "Ka 0 0 0\n";
        text += "Kd " + kd + '\n';
        text += "Ks 0 0 0\n";
        text += "Ns " + Number(kFabricShininess) + '\n';
        text += "illum " + QByteArray::number(kDiffuseSpecularIllumination) + '\n';
        text += "d " + Number(material.opacity) + "\n\n";
    }
    return Commit(file, text, error);
}

} // namespace Quilvane
