// Scene props: static models placed beside the avatars, each under a root of
// its own below the scene root and registered with the Library.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

#include <minizip/unzip.h>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReAddDeleteSceneProp.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

bool EndsWith(const QString& path, const char* ending)
{
    return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

bool IsLinkOrFolder(const unz_file_info64& info, const QByteArray& name)
{
    const unsigned host = static_cast<unsigned>(info.version >> 8) & 0xFF;
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & 0xFFFF;
    const bool link = (host == 3 || host == 19) && (mode & 0170000) == 0120000;
    return link || (info.external_fa & 0x10) != 0 || name.endsWith('/') || name.endsWith('\\');
}

// The text of the first OBJ entry of the archive, read in memory (nothing
// is extracted, so no stored name reaches the disk). The stored size is not
// trusted: reading stops past the loader's largest file.
bool ReadZippedObj(const QString& path, QByteArray& text)
{
    unzFile archive = unzOpen64(QFile::encodeName(path).constData());
    if (archive == nullptr)
        return false;
    bool found = false;
    for (int at = unzGoToFirstFile(archive); at == UNZ_OK && !found; at = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        const QByteArray entry(name);
        if (IsLinkOrFolder(info, entry) || !entry.toLower().endsWith(".obj"))
            continue;
        if (unzOpenCurrentFile(archive) != UNZ_OK)
            break;
        QByteArray bytes;
        char buffer[1 << 16];
        int read = 0;
        while ((read = unzReadCurrentFile(archive, buffer, sizeof(buffer))) > 0) {
            bytes.append(buffer, read);
            if (bytes.size() > ObjLoader::kMaxFileSize) {
                read = -1;
                break;
            }
        }
        // A bad checksum shows at the close.
        const bool whole = unzCloseCurrentFile(archive) == UNZ_OK && read == 0;
        if (whole)
            text = std::move(bytes);
        found = true;
        if (!whole) {
            unzClose(archive);
            return false;
        }
    }
    unzClose(archive);
    return found;
}

// Model axis j goes to scene axis to[j], negated when inverted; column-major.
mat3 AxisMapping(int toX, int toY, int toZ, bool invertX, bool invertY, bool invertZ)
{
    mat3 m{};
    const int to[3] = {toX, toY, toZ};
    const bool invert[3] = {invertX, invertY, invertZ};
    for (int j = 0; j < 3; ++j) {
        const int axis = to[j] >= 0 && to[j] <= 2 ? to[j] : j;
        m[3 * j + axis] = invert[j] ? -1.0f : 1.0f;
    }
    return m;
}

float Determinant(const mat3& m)
{
    return m[0] * (m[4] * m[8] - m[7] * m[5]) - m[3] * (m[1] * m[8] - m[7] * m[2]) + m[6] * (m[1] * m[5] - m[4] * m[2]);
}

bool IsIdentity(const mat3& m)
{
    for (int i = 0; i < 9; ++i) {
        if (m[i] != (i % 4 == 0 ? 1.0f : 0.0f))
            return false;
    }
    return true;
}

} // namespace

Transformer3D* SceneGraph::LoadSceneProp(const QString& path, float scale, bool autoScale, int toX, int toY, int toZ,
                                         bool invertX, bool invertY, bool invertZ, const mat4& transform)
{
    const bool collada = EndsWith(path, ".dae");
    if (!collada && !EndsWith(path, ".obj") && !EndsWith(path, ".zip"))
        return nullptr;
    // The settings come from project files too: a scale or placement that
    // is no number would leave the prop without any position.
    if (!std::isfinite(scale) || scale == 0.0f || !IsFinite(transform)) {
        ShowTypedMessageBox(QStringLiteral("Failed to load the Avatar."), 2);
        return nullptr;
    }

    // The whole model is read before anything joins the scene, so a file
    // that yields nothing leaves the scene and the Library as they were.
    Library* library = Library::GetInstance();
    Transformer3D* root = nullptr;
    std::unique_ptr<ObjLoader> loader;
    bool loaded = false;
    if (collada) {
        root = LoadColladaSceneProp(path, scale);
        loaded = root != nullptr;
    } else if (EndsWith(path, ".zip")) {
        QByteArray text;
        loader = std::make_unique<ObjLoader>();
        loaded = ReadZippedObj(path, text) && loader->ReadText(text, scale);
    } else {
        loader = std::make_unique<ObjLoader>(path, scale);
        loaded = loader->IsLoaded();
    }
    if (!loaded || (!collada && (loader->GetMeshes().empty() || loader->CountFaces(false) == 0))) {
        ShowTypedMessageBox(QStringLiteral("Failed to load the Avatar."), 2);
        return nullptr;
    }

    if (!collada) {
        root = new Transformer3D();
        root->SetName(QStringLiteral("Scene Prop %1").arg(root->GetID()));
        auto* shape = new MatShape(*loader, false, false);
        root->AddSceneObject(shape);
        library->GetMaterialShapes().push_back(shape);
    }
    AddToSimulationRoot(root);

    // The model's axes into the scene's; a mirroring mapping turns the
    // faces' winding so that their fronts stay outside.
    const mat3 mapping = AxisMapping(toX, toY, toZ, invertX, invertY, invertZ);
    std::vector<MatShape*> shapes;
    root->CollectRenderShapes(shapes);
    for (MatShape* each : shapes) {
        Shape* geometry = each->GetShape();
        if (geometry == nullptr)
            continue;
        if (!IsIdentity(mapping)) {
            geometry->TransformPositions(mapping);
            if (Determinant(mapping) < 0.0f)
                geometry->FlipWinding();
        }
        geometry->ComputeNormals(true, true);
        geometry->CreateVertexBuffers();
    }

    library->SetSceneProp(root->GetID(), path);
    SceneProp* prop = library->GetScenePropById(root->GetID());
    prop->SetTransformer(root);
    root->SetLocalMatrix(transform);
    root->UpdateWorldTransform();
    prop->SetScale(scale);
    prop->SetAutoScale(autoScale);
    prop->SetToX(toX);
    prop->SetToY(toY);
    prop->SetToZ(toZ);
    prop->SetInvertX(invertX);
    prop->SetInvertY(invertY);
    prop->SetInvertZ(invertZ);

    if (UndoStackHolder* stack = library->GetUndoStackHolder())
        stack->AddUndo(std::make_unique<UnReAddDeleteSceneProp>(
            library->GetPatternEditor(), QStringLiteral("Add Scenes & Props"), std::vector<SceneProp*>{prop}, 1));
    return root;
}

TrimObject* SceneGraph::ImportTrim(const QString& path, float scale, int readerMode, const vec3& point)
{
    if (EndsWith(path, ".goz")) {
        qCInfo(lcModel) << "Trim import: no GoZ reader for" << path;
        return nullptr;
    }
    const bool zipped = EndsWith(path, ".zip");
    if (!zipped && !EndsWith(path, ".obj"))
        return nullptr;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr || !std::isfinite(scale) || scale == 0.0f || !std::isfinite(point.x) ||
        !std::isfinite(point.y) || !std::isfinite(point.z))
        return nullptr;

    std::unique_ptr<ObjLoader> loader;
    bool loaded = false;
    if (zipped) {
        QByteArray text;
        loader = std::make_unique<ObjLoader>();
        loaded = ReadZippedObj(path, text) && loader->ReadText(text, scale, readerMode);
    } else {
        loader = std::make_unique<ObjLoader>(path, scale, readerMode);
        loaded = loader->IsLoaded();
    }
    if (!loaded || loader->GetMeshes().empty() || loader->CountFaces(false) == 0) {
        ShowMessageBox(QStringLiteral("Failed to load OBJ."));
        return nullptr;
    }

    auto* trim = new TrimObject(*loader);
    // An archive's text carries no file name: the trim takes the archive's.
    if (trim->GetTrimName().isEmpty())
        trim->SetTrimName(QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0));
    if (Transformer3D* node = trim->GetTransformer3D()) {
        mat4 placed = node->GetLocalMatrix();
        placed[12] = point.x;
        placed[13] = point.y;
        placed[14] = point.z;
        node->SetLocalMatrix(placed);
        node->UpdateWorldTransform();
    }
    editor->AddTrim(trim, nullptr);
    FitCameraToScene(true);
    return trim;
}

} // namespace Quilvane
