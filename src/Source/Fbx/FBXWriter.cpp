/*
 * Writes garment and avatar meshes, with their materials and texture files, into an FBX scene and
 * saves it through a stream that takes the target's place only on success. PrepareScene must come
 * first, then WriteMeshes, then ExportScene; the destructor frees what is left. Failures in
 * preparation and export clear the shared ok flag, and ExportScene commits the file only while it
 * is still set. The maps from shapes and controllers to nodes are filled while meshes are written,
 * so that the Find methods can answer afterwards. Texture files are written while materials are
 * made, and one image used several times shares a file.
 */
#include "Source/Fbx/FBXWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicClothExport.h"
#include "SceneExchange/AlembicExport.h"
#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Fbx/FBXLoader.h"
#include "Source/Fbx/Sdk/FbxAxisSystem.h"
#include "Source/Fbx/Sdk/FbxExporter.h"
#include "Source/Fbx/Sdk/FbxImporter.h"
#include "Source/Fbx/Sdk/FbxManager.h"
#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxSurfaceMaterial.h"
#include "Source/Fbx/Sdk/FbxSystemUnit.h"
#include "Source/Fbx/Sdk/FbxTexture.h"
#include "Source/Fbx/TzFbxStream.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Mesh/MeshExportOptions.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// The export versions offered by the option dialog's "Fbx SDK Version:"
// box, in its order.
constexpr std::array<const char*, 4> kFbxFileVersionNames{"FBX201600", "FBX201400", "FBX201300", "FBX201200"};

// The texture kind of a normal map.
constexpr int kNormalMapTextureType = 4;

// A generated normal map's strength is the material's percentage scaled
// to the generator's range.
constexpr double kNormalStrengthPerPercent = 0.1;

// Decided by the name alone, without opening the file; the result also picks the suffix of the
// exported texture.
bool IsJpegFile(const QString& file)
{
    return file.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           file.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

// Whether the file's bytes are a PNG whatever its name says.
bool IsPngFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // A file shorter than the signature gives fewer bytes and so compares unequal; one that cannot
    // be opened counts as no PNG.
    return in.read(signature.size()) == signature;
}

// 24-bit rows, bottom row first, blue first in each pixel (as the image's
// own pixel loaders give them), as a picture.
QImage PictureFromBottomUpBgr(const std::vector<uint8_t>& pixels, int width, int height)
{
    // Rows are packed without padding, so a 2 by 2 picture needs 2 * 2 * 3 = 12 bytes. The product
    // is taken in size_t so that large sizes do not overflow int.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return QImage();
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        // The last source row is the top of the picture: with height 4, y = 0 reads row 3.
        const uint8_t* row = pixels.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 3;
        // QImage pads its rows to four bytes (a width of 3 takes 12 bytes, not 9), so the output
        // row is asked for afresh instead of being computed.
        uchar* out = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    return picture;
}

// The picture of a file in a format Qt has no reader for (TIFF and the
// like), through FreeImage, as 32-bit pixels.
QImage ReadPictureThroughFreeImage(const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    // The file's content decides the format; its name is asked only when the content is not
    // recognised.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return QImage();
    FIBITMAP* loaded = FreeImage_Load(format, name.constData(), 0);
    if (loaded == nullptr)
        return QImage();
    FIBITMAP* bits32 = FreeImage_ConvertTo32Bits(loaded);
    // The conversion returned a bitmap of its own, so the loaded one can go now, whether or not
    // the conversion worked.
    FreeImage_Unload(loaded);
    if (bits32 == nullptr)
        return QImage();
    const int width = static_cast<int>(FreeImage_GetWidth(bits32));
    const int height = static_cast<int>(FreeImage_GetHeight(bits32));
    QImage picture(width, height, QImage::Format_ARGB32);
    // If the picture could not be allocated it is null; the loop is then skipped and the bitmap is
    // still unloaded.
    for (int y = 0; y < height && !picture.isNull(); ++y) {
        // FreeImage keeps the bottom row first, in the byte order of ARGB32.
        const BYTE* row = FreeImage_GetScanLine(bits32, height - 1 - y);
        // At four bytes a pixel neither side pads its rows, so one copy of width * 4 bytes moves a
        // whole row.
        memcpy(picture.scanLine(y), row, static_cast<size_t>(width) * 4);
    }
    FreeImage_Unload(bits32);
    return picture;
}

QImage ReadPicture(const QString& file)
{
    QImageReader reader(file);
    QImage picture = reader.read();
    // FreeImage is the second choice, for files that Qt's reader cannot read.
    return picture.isNull() ? ReadPictureThroughFreeImage(file) : picture;
}

// The geometry is written in centimetres from the millimetre model; the
// scene is converted to the chosen unit just before the file is written.
constexpr float kCentimetresPerMillimetre = 0.1f;

// The switches of the export's I/O settings, all on.
constexpr std::array<const char*, 5> kExportSwitches{"Export|AdvOptGrp|Fbx|Material", "Export|AdvOptGrp|Fbx|Texture",
                                                     "Export|AdvOptGrp|Fbx|Shape", "Export|AdvOptGrp|Fbx|Animation",
                                                     "Export|AdvOptGrp|Fbx|Global_Settings"};

// A mesh's UV set and the textures on it must carry the same name, or a reader cannot match them;
// the single object layout uses this one for both.
constexpr const char* kMergedUVSetName = "UV_Map";

// Materials the model keeps as stand-ins, exported fully transparent.
bool IsDummyMaterialName(const QString& name)
{
    return name == QLatin1String("dum") || name == QLatin1String("dummy") || name == QLatin1String("dummy_ncl1_1");
}

// The Phong exponent of a glossiness of 0 to 1, at most the usual 128.
constexpr double kMaximumShininess = 128.0;
double ShininessOfGlossiness(double glossiness)
{
    // A glossiness of 0 gives 2^1 = 2 and 0.78 gives 2^(6 + 1) = 128; higher values stay at 128.
    return std::min(std::pow(2.0, glossiness * 10.0 / 1.3 + 1.0), kMaximumShininess);
}

FbxDouble3 Triple(const vec3& v)
{
    return FbxDouble3(v.x, v.y, v.z);
}

Material* MaterialOfMesh(const MatShape* object, unsigned int index)
{
    // The result is null when the object, its mesh at that index or the mesh's material is
    // missing, so callers need no checks of their own.
    const MatMesh* mesh = object != nullptr ? object->GetMatMeshOrNull(index) : nullptr;
    return mesh != nullptr ? mesh->GetMaterial() : nullptr;
}

// Node and mesh names are local 8-bit text, which is UTF-8 here.
QByteArray FbxName(const QString& name)
{
    return name.toUtf8();
}

// The key the index maps gave the shape's place in the options' object
// list, or its pattern's own number for a shape given without a list.
int GarmentShapeKey(const MatShape* shape, const MeshExchangeOption& options, const MeshIndexMaps& maps)
{
    // The list holds Element pointers, so the shape is cast to the same type before the addresses
    // are compared.
    const auto at = std::find(options.objects.begin(), options.objects.end(), static_cast<const Element*>(shape));
    if (at != options.objects.end())
        return maps.KeyOfShape(static_cast<int>(at - options.objects.begin()));
    const Pattern* pattern = shape->GetPattern();
    // A result of -1 means that the shape has no numbering, and WriteMeshes leaves such a shape
    // out.
    return pattern ? static_cast<int>(pattern->GetSelfIndex()) : -1;
}

// The garment collected once over the welded numbering: every position,
// normal and UV, and each shape's faces (a range of the face lists).
struct GarmentFaces {
    const MatShape* shape = nullptr;
    // The faces are [firstFace, faceEnd), and firstCorner is the sum of the sizes of the faces
    // before them. Faces vary in size, so the corner cannot be worked out from the face number.
    size_t firstFace = 0;
    size_t faceEnd = 0;
    size_t firstCorner = 0;
};

// Appends faces [first, end) of the collected lists to arrays, corners put
// back into the model's counter-clockwise order (the collector reverses
// them), control points and UVs through the two maps (identity when null).
void AppendGarmentFaces(FBXWriter::MeshArrays& arrays, const std::vector<int32_t>& faceIndices,
                        const std::vector<uint32_t>& texcoordIndices, const std::vector<int32_t>& faceSizes,
                        const GarmentFaces& range, int material, std::map<int, int>* points, std::map<int, int>* uvs)
{
    size_t corner = range.firstCorner;
    const auto mapped = [](std::map<int, int>* map, int index) {
        if (map == nullptr)
            return index;
        // The map's size is taken before the insertion, so a new index gets the next free number
        // and a known one keeps its own: 7, 3, 7 become 0, 1, 0.
        const auto [at, added] = map->emplace(index, static_cast<int>(map->size()));
        return at->second;
    };
    for (size_t f = range.firstFace; f < range.faceEnd; ++f) {
        const int size = faceSizes[f];
        // Running from the last corner to the first turns 5, 6, 7 into 7, 6, 5. Point and UV are
        // taken at the same corner, so the pairs stay together.
        for (int c = size - 1; c >= 0; --c) {
            arrays.corners.push_back(mapped(points, faceIndices[corner + static_cast<size_t>(c)]));
            arrays.uvCorners.push_back(mapped(uvs, static_cast<int>(texcoordIndices[corner + static_cast<size_t>(c)])));
        }
        arrays.faceSizes.push_back(size);
        arrays.faceMaterials.push_back(material);
        // Moves to the next face's first corner; it has to advance by this face's own size.
        corner += static_cast<size_t>(size);
    }
}

} // namespace

// The scale is copied here because WriteMeshes later overwrites the one in the options; this copy
// is the user's unit, and ApplyUnitsAndAxes needs it. The manager and the scene are not made until
// PrepareScene.
FBXWriter::FBXWriter(const QString& path, const MeshExchangeOption& options, bool reuseImport, bool ascii)
    : reuseImport(reuseImport)
    , autoScale(options.autoScale)
    , ascii(ascii)
    , scale(options.scale)
    , path(path)
    , fbxVersionIndex(options.fbxSdkVersion)

{
}

FBXWriter::~FBXWriter()
{
    // The exporter goes before the stream it writes to, and both go before the manager they were
    // created with.
    DestroyExporter();
    // A file the export did not finish is dropped: the target stays as it was.
    stream.reset();
    if (manager != nullptr) {
        // The manager owns the scene (an own one, or the copy of a kept
        // import), the settings and every object made.
        manager->Destroy();
        manager = nullptr;
    }
}

bool FBXWriter::PrepareScene()
{
    // Reusing an import needs the loader that holds it; without one nothing is created.
    if (reuseImport && fbxLoader == nullptr) {
        ok = false;
        return false;
    }
    manager = FbxManager::Create();
    if (manager == nullptr) {
        ok = false;
        return false;
    }
    // The same settings serve both the import of the copy and the export.
    ioSettings = FbxIOSettings::Create(manager, IOSROOT);
    if (ioSettings != nullptr) {
        manager->SetIOSettings(ioSettings);
        for (const char* name : kExportSwitches)
            ioSettings->SetBoolProp(name, true);
    }
    scene = FbxScene::Create(manager, "fbx Scene");
    if (ioSettings == nullptr || scene == nullptr) {
        ok = false;
        return false;
    }
    if (reuseImport) {
        // The export writes into a copy of the kept import, read again from
        // its file: the import the scene graph keeps is never changed, and
        // two exports of it write the same file.
        FbxImporter* importer = FbxImporter::Create(manager, "");
        const QByteArray source = fbxLoader->GetFilePath().toLocal8Bit();
        const bool copied =
            importer != nullptr && importer->Initialize(source.constData(), -1, ioSettings) && importer->Import(scene);
        // The importer is done with either way; what it read now lives in the scene.
        if (importer != nullptr)
            importer->Destroy();
        if (!copied) {
            qCWarning(lcModel).noquote() << "FBX export: the kept import" << fbxLoader->GetFilePath()
                                         << "could not be read again";
            ok = false;
            return false;
        }
    }
    exporter = FbxExporter::Create(manager, "");
    if (exporter == nullptr) {
        // From here on a failure clears ok but still returns true, so the return value alone does
        // not tell whether the export can succeed.
        ok = false;
        return true;
    }
    // An index the dialog does not offer keeps the exporter's own version.
    const QString version = FileVersionName(fbxVersionIndex);
    if (!version.isEmpty())
        exporter->SetFileExportVersion(FbxString(version.toStdString()));
    const QByteArray localPath = path.toLocal8Bit();
    // The stream is kept in a member because the exporter goes on using it until the export is
    // over.
    stream = std::make_unique<TzFbxStream>(manager, "wb", localPath.constData(), ascii);
    // Format -1: the stream's writer decides between binary and ASCII.
    if (!exporter->Initialize(stream.get(), nullptr, -1, ioSettings)) {
        ok = false;
        return true;
    }
    if (scene->GetRootNode() == nullptr) {
        ok = false;
        return true;
    }
    // A copied import keeps the root name it was read with.
    if (!reuseImport)
        scene->GetRootNode()->SetName("Scene_Root");
    return true;
}

void FBXWriter::ApplyUnitsAndAxes()
{
    if (scene == nullptr)
        return;
    scene->GetGlobalSettings().SetAxisSystem(FbxAxisSystem(FbxAxisSystem::eOpenGL));
    // The option dialog's unit factors, compared exactly as they are stored.
    FbxSystemUnit unit;
    // The factor counts chosen units in one millimetre: 0.001 for metres, 0.1 for centimetres and
    // 1 for millimetres.
    if (scale == 0.001f)
        unit = FbxSystemUnit::m;
    else if (scale == 0.00328084f)
        unit = FbxSystemUnit::Foot;
    else if (scale == 0.03937f)
        unit = FbxSystemUnit::Inch;
    else if (scale == 0.1f)
        unit = FbxSystemUnit::cm;
    else if (scale == 1.0f)
        unit = FbxSystemUnit::mm;
    // The geometry was written in centimetres, so this conversion has to come after the meshes and
    // before the export.
    unit.ConvertScene(scene);
}

void FBXWriter::ExportScene()
{
    ApplyUnitsAndAxes();
    if (exporter == nullptr || stream == nullptr || scene == nullptr) {
        ok = false;
        return;
    }
    // Export writes into the stream, not onto the target. An ok flag cleared earlier therefore
    // still keeps the target as it was, even when this call succeeds.
    if (!exporter->Export(scene)) {
        qCWarning(lcModel).noquote() << "FBX export:" << path
                                     << "not written:" << exporter->GetStatus().GetErrorString();
        ok = false;
    }
    // The file replaces the target only when all of the export succeeded.
    if (ok && !stream->Commit()) {
        qCWarning(lcModel).noquote() << "FBX export: the file" << path << "could not be put in place";
        ok = false;
    }
    if (!ok)
        stream->Discard();
}

void FBXWriter::DestroyExporter()
{
    if (exporter != nullptr) {
        exporter->Destroy();
        // Nulled so that the destructor can call this again after an earlier call.
        exporter = nullptr;
    }
}

FbxNode* FBXWriter::FindNode(const MatShape* object) const
{
    // In the single object layout the garment's shapes lead to the same merged node; a shape that
    // was not written gives null.
    const auto at = renderShapeToNode.find(object);
    return at != renderShapeToNode.end() ? at->second : nullptr;
}

FbxMesh* FBXWriter::FindMesh(const Shape* shape) const
{
    const auto at = shapeToGeometry.find(shape);
    return at != shapeToGeometry.end() ? at->second : nullptr;
}

FbxNode* FBXWriter::FindControllerNode(const Controller* controller) const
{
    // WriteMeshes enters the cloth controller only in the single object layout, where one node
    // stands for the whole garment.
    const auto at = controllerToNode.find(controller);
    return at != controllerToNode.end() ? at->second : nullptr;
}

// Builds a node with one mesh from flat lists and hangs it under the scene's root. corners and
// uvCorners need one entry for each corner, in face order, so their length is the sum of
// faceSizes; faceMaterials is read only with perPolygonMaterials. Materials are not added here:
// the caller adds them to the returned node.
FbxNode* FBXWriter::AddMeshNode(const QString& name, const MeshArrays& arrays, const char* uvSetName,
                                bool perPolygonMaterials)
{
    const QByteArray fbxName = FbxName(name);
    FbxNode* node = FbxNode::Create(scene, fbxName.constData());
    FbxMesh* mesh = FbxMesh::Create(scene, fbxName.constData());
    if (node == nullptr || mesh == nullptr)
        return nullptr;
    // The control points are in world space already: the node keeps an
    // identity transform.
    node->SetNodeAttribute(mesh);
    mesh->InitControlPoints(static_cast<int>(arrays.positions.size()));
    for (size_t i = 0; i < arrays.positions.size(); ++i) {
        const vec3& p = arrays.positions[i];
        mesh->SetControlPointAt(FbxVector4(p.x, p.y, p.z, 1.0), static_cast<int>(i));
    }
    FbxLayerElementNormal* normals = mesh->CreateElementNormal();
    // Each corner has its own entry, which points into a list holding one normal for each control
    // point, so shared normals are stored once.
    normals->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    normals->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    for (const vec3& n : arrays.normals)
        normals->GetDirectArray().Add(FbxVector4(n.x, n.y, n.z, 1.0));
    FbxLayerElementUV* uvs = nullptr;
    // Without coordinates no UV element is made, and the corners below then get -1 as their UV
    // index.
    if (!arrays.uvs.empty()) {
        uvs = mesh->CreateElementUV(uvSetName);
        uvs->SetMappingMode(FbxLayerElement::eByPolygonVertex);
        uvs->SetReferenceMode(FbxLayerElement::eIndexToDirect);
        for (const vec2& uv : arrays.uvs)
            uvs->GetDirectArray().Add(FbxVector2(uv.x, uv.y));
    }
    FbxLayerElementMaterial* materials = mesh->CreateElementMaterial();
    materials->SetMappingMode(perPolygonMaterials ? FbxLayerElement::eByPolygon : FbxLayerElement::eAllSame);
    materials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    // With one material for the whole mesh, this single index 0 refers to the first material on
    // the node.
    if (!perPolygonMaterials)
        materials->GetIndexArray().Add(0);
    const int normalCount = static_cast<int>(arrays.normals.size());
    const int uvCount = static_cast<int>(arrays.uvs.size());
    size_t corner = 0;
    for (size_t f = 0; f < arrays.faceSizes.size(); ++f) {
        // The face's material index goes into the material element, which must therefore exist
        // before the first polygon. -1 names none, as the single index above already covers the
        // mesh.
        mesh->BeginPolygon(perPolygonMaterials ? arrays.faceMaterials[f] : -1);
        // corner runs on across faces: with sizes 3 and 4 the second face starts at corner 3 and
        // ends at 6.
        for (int c = 0; c < arrays.faceSizes[f]; ++c, ++corner) {
            const int point = arrays.corners[corner];
            const int uv = arrays.uvCorners[corner];
            // A UV index outside the list becomes -1, meaning none, so the mesh never refers to a
            // coordinate that is not there.
            mesh->AddPolygon(point, uvs != nullptr && uv >= 0 && uv < uvCount ? uv : -1);
            // Normals are numbered like the control points, so the point's index serves for both.
            // The entry is added even for a point without a normal, to keep the indices in step
            // with the corners.
            normals->GetIndexArray().Add(point < normalCount ? point : 0);
        }
        mesh->EndPolygon();
    }
    // The node joins the tree only once its mesh is complete.
    scene->GetRootNode()->AddChild(node);
    return node;
}

vec2 FBXWriter::GetTextureScale(const Pattern* pattern, const Texture* texture)
{
    // Avatar objects without a pattern, and calls without a texture, keep the neutral scale.
    if (pattern == nullptr || texture == nullptr)
        return vec2(1.0f, 1.0f);
    // The scale is the base colour's size over the texture's own: 100 against 50 gives 2, so the
    // smaller texture repeats twice where the base colour appears once. The base colour itself
    // comes out as 1.
    const vec2 base = pattern->GetFaceTextureSizeOfKind(0, kTextureBaseColor);
    const vec2 own = pattern->GetFaceTextureSizeOfKind(0, texture->GetTextureType());
    // A size of 0 would give no texture at all: such an axis keeps 1.
    return vec2(own.x != 0.0f ? base.x / own.x : 1.0f, own.y != 0.0f ? base.y / own.y : 1.0f);
}

// Makes the material in the scene and writes the texture files it needs, but does not attach it to
// a node; AddObjectMaterial does that. uvSetName must be the name given to the mesh, as the
// textures refer to it.
FbxSurfaceMaterial* FBXWriter::CreatePhongMaterial(Material* material, const MatShape* object, const char* uvSetName,
                                                   int textureMode, QStringList& fileList)
{
    if (material == nullptr || scene == nullptr)
        return nullptr;
    const QByteArray name = FbxName(material->GetName());
    FbxSurfacePhong* phong = FbxSurfacePhong::Create(scene, name.constData());
    if (phong == nullptr)
        return nullptr;
    const double t = IsDummyMaterialName(material->GetName()) ? 0.0 : material->GetOpacity();
    // One grey value serves the three channels: glossiness 0.5 with reflection intensity 0.4 gives
    // 0.2.
    const double specular = material->GetGlossiness() * material->GetReflectionIntensity();
    phong->ShadingModel.Set(FbxString("Phong"));
    phong->Emissive.Set(FbxDouble3(0, 0, 0));
    phong->Ambient.Set(Triple(material->GetAmbientColor()));
    phong->AmbientFactor.Set(1.0);
    phong->Diffuse.Set(Triple(material->GetColorRGB()));
    phong->DiffuseFactor.Set(1.0);
    phong->Specular.Set(FbxDouble3(specular, specular, specular));
    phong->TransparencyFactor.Set(t);
    phong->TransparentColor.Set(FbxDouble3(1.0 - t, 1.0 - t, 1.0 - t));
    phong->Reflection.Set(FbxDouble3(1, 1, 1));
    phong->ReflectionFactor.Set(0.0);
    phong->Shininess.Set(ShininessOfGlossiness(material->GetGlossiness()));

    const Pattern* pattern = object != nullptr ? object->GetPattern() : nullptr;
    const int intensity = material->GetNormalIntensityPercent();
    // Writes or finds the texture's file, makes a file texture for it and connects that to the
    // given property. With no usable file the property keeps its plain value.
    const auto connect = [&](const Texture* texture, FbxProperty property) {
        const QString file = ExportTextureFile(texture, textureMode, intensity, fileList);
        if (file.isEmpty())
            return;
        const QByteArray fileName = file.toUtf8();
        FbxFileTexture* fileTexture = FbxFileTexture::Create(scene, fileName.constData());
        if (fileTexture == nullptr)
            return;
        fileTexture->SetFileName(fileName.constData());
        // Readers that resolve a texture against the FBX file's folder take
        // this name, not the absolute one.
        const QByteArray relativeName = QDir(QFileInfo(path).absolutePath()).relativeFilePath(file).toUtf8();
        fileTexture->SetRelativeFileName(relativeName.constData());
        fileTexture->SetTextureUse(FbxTexture::eStandard);
        fileTexture->SetMappingType(FbxTexture::eUV);
        fileTexture->SetSwapUV(false);
        // This local scale hides the writer's member of the same name, which is the unit factor.
        const vec2 scale = GetTextureScale(pattern, texture);
        fileTexture->SetScale(scale.x, scale.y);
        fileTexture->SetBlendMode(FbxTexture::eTranslucent);
        fileTexture->UVSet.Set(FbxString(uvSetName));
        fileTexture->SetDefaultAlpha(t);
        property.ConnectSrcObject(fileTexture);
    };
    // The base colour drives both diffuse and ambient. The two calls make two file textures but
    // one file, as the second finds the image's key already known.
    if (const Texture* base = material->FindTextureByType(kTextureBaseColor)) {
        connect(base, phong->Diffuse);
        connect(base, phong->Ambient);
    }
    if (const Texture* specularMap = material->FindTextureByType(kTextureSpecular))
        connect(specularMap, phong->Specular);
    if (const Texture* normalMap = material->FindTextureByType(kTextureNormalMap))
        connect(normalMap, phong->NormalMap);
    return phong;
}

int FBXWriter::AddObjectMaterial(FbxNode* node, Material* material, const MatShape* object, const char* uvSetName,
                                 int textureMode, QStringList& fileList)
{
    FbxSurfaceMaterial* phong = CreatePhongMaterial(material, object, uvSetName, textureMode, fileList);
    // The node numbers its materials in the order they are added, and polygons refer to them by
    // that number. Without a material nothing is added and the result is -1.
    return phong != nullptr ? node->AddMaterial(phong) : -1;
}

void FBXWriter::WriteAvatarObject(const MatShape* object, const MeshExchangeOption& options, QStringList& fileList)
{
    // WriteMeshes has put the centimetre scale into these options before this call.
    const MeshExportOptions shapeOptions = MakeAlembicShapeOptions(options);
    MeshArrays arrays;
    uint32_t count = 0;
    if (vec3* positions = object->GetTransformedPositions(shapeOptions, count)) {
        arrays.positions.assign(positions, positions + count);
        // The object returns a new array that the caller owns; it is freed once its content is
        // copied.
        delete[] positions;
    }
    // Reset because the variable is shared by the three calls, so no count is carried over from
    // the one before.
    count = 0;
    if (vec3* normals = object->GetNormals(shapeOptions, count)) {
        arrays.normals.assign(normals, normals + count);
        delete[] normals;
    }
    count = 0;
    if (vec2* uvs = object->GetExportTexCoords(shapeOptions, count)) {
        arrays.uvs.assign(uvs, uvs + count);
        delete[] uvs;
    }
    const int pointCount = static_cast<int>(arrays.positions.size());
    // Texture coordinates per vertex only when there is one per vertex.
    const bool uvPerVertex = arrays.uvs.size() == arrays.positions.size();
    for (unsigned int m = 0; m < object->GetMatMeshCount(); ++m) {
        std::vector<uint32_t> triangles;
        object->CollectMeshTriangleIndices(triangles, m);
        // An incomplete group at the end is ignored: 7 indices give two triangles.
        for (size_t t = 0; t + 3 <= triangles.size(); t += 3) {
            // A triangle that names a vertex beyond the positions is dropped as a whole, so
            // corners, sizes and materials stay in step.
            if (static_cast<int>(std::max({triangles[t], triangles[t + 1], triangles[t + 2]})) >= pointCount)
                continue;
            for (size_t c = 0; c < 3; ++c) {
                arrays.corners.push_back(static_cast<int>(triangles[t + c]));
                arrays.uvCorners.push_back(uvPerVertex ? static_cast<int>(triangles[t + c]) : -1);
            }
            arrays.faceSizes.push_back(3);
            arrays.faceMaterials.push_back(static_cast<int>(m));
        }
    }
    const QByteArray ownUVSet = FbxName(object->GetName());
    // uvSet may point into ownUVSet's buffer, so that array has to live until the materials are
    // made.
    const char* uvSet = options.singleObject ? kMergedUVSetName : ownUVSet.constData();
    // Every mesh of the avatar keeps its own material slot, in both layouts.
    FbxNode* node = AddMeshNode(object->GetName(), arrays, uvSet, true);
    if (node == nullptr)
        return;
    for (unsigned int m = 0; m < object->GetMatMeshCount(); ++m)
        AddObjectMaterial(node, MaterialOfMesh(object, m), object, uvSet, options.textureSavingMethod, fileList);
    // Entered once the node exists, so FindNode and FindMesh know this object from here on.
    renderShapeToNode[object] = node;
    shapeToGeometry[object->GetShape()] = node->GetMesh();
}

// Writes the garment, unless avatarOnly is set, and then the avatar. Garment shapes are first
// collected into common lists with a single vertex numbering. The lists then become either one
// merged mesh or one mesh for each shape, cut out by its range of faces. The caller's options are
// changed: their scale stays at the centimetre factor afterwards.
void FBXWriter::WriteMeshes(MeshExchangeOption& options, QStringList& fileList, bool avatarOnly, MainFrameBase* frame)
{
    if (scene == nullptr)
        return;
    // The scene is in centimetres before geometry is added, so content of a copied import and new
    // meshes share one unit.
    FbxSystemUnit::cm.ConvertScene(scene);
    options.scale = kCentimetresPerMillimetre;

    MeshIndexMaps maps;
    std::vector<MatShape*> garment;
    std::vector<MatShape*> avatar;
    // Fills the two lists and the index maps; without a frame they stay empty and no mesh is
    // written.
    if (frame != nullptr)
        frame->PrepareMeshExport(garment, avatar, maps, options);
    Library* library = Library::GetInstance();
    Controller* cloth = library->GetClothController();

    // The garment also needs the cloth controller, which is entered for the merged node below.
    if (!avatarOnly && cloth != nullptr && !garment.empty()) {
        AlembicArchiveContext context(path, options.scale);
        MeshExportOptions shapeOptions = MakeAlembicShapeOptions(options);
        shapeOptions.patterns = maps.patterns;
        uint32_t vertexCount = 0;
        for (const auto& [key, kept] : maps.writtenMap)
            vertexCount += kept ? 1u : 0u;
        std::vector<vec3> positions(vertexCount, vec3(0.0f, 0.0f, 0.0f));
        std::vector<vec3> normals(vertexCount, vec3(0.0f, 0.0f, 0.0f));
        std::vector<vec2> texcoords;
        std::vector<int32_t> faceIndices;
        std::vector<uint32_t> texcoordIndices;
        std::vector<int32_t> faceSizes;
        // These offsets are declared outside the loop because they run on from one shape to the
        // next.
        uint32_t positionOffset = 0;
        uint32_t normalOffset = 0;
        uint32_t texcoordOffset = 0;
        std::vector<MatShape*> written;
        std::vector<int> keys;
        for (MatShape* shape : garment) {
            // A null shape gets -1 as well, so both cases leave through the same warning.
            const int key = shape != nullptr ? GarmentShapeKey(shape, options, maps) : -1;
            if (key < 0) {
                qCWarning(lcModel).noquote() << "FBX export: the shape" << (shape ? shape->GetName() : QString())
                                             << "has no vertex numbering and is not written";
                continue;
            }
            // written and keys grow together, so index i means the same shape in both.
            written.push_back(shape);
            keys.push_back(key);
        }
        // Set after the filtering, so the options name exactly the shapes that are collected
        // below.
        shapeOptions.matShapes = written;
        std::vector<GarmentFaces> ranges;
        for (size_t i = 0; i < written.size(); ++i) {
            // Recorded before this shape's coordinates are added; the face collection below
            // receives the start through maps.
            maps.texCoordStartBefore[keys[i]] = static_cast<int>(texcoordOffset);
            CollectClothShapeVertices(context, positions, normals, texcoords, written[i], shapeOptions, maps,
                                      positionOffset, normalOffset, texcoordOffset);
            GarmentFaces range;
            range.shape = written[i];
            range.firstFace = faceSizes.size();
            // Sums the faces collected so far, before this shape adds its own: sizes 3, 3 and 4
            // put its first corner at 10.
            for (int32_t size : faceSizes)
                range.firstCorner += static_cast<size_t>(size);
            CollectClothShapeFaces(context, faceIndices, texcoordIndices, faceSizes, written[i], keys[i], shapeOptions,
                                   maps);
            // A shape that adds no faces gets an empty range, as faceEnd then equals firstFace.
            range.faceEnd = faceSizes.size();
            ranges.push_back(range);
            // The cast to float comes before the division, as whole numbers would give 0 until the
            // last shape: 2 of 4 gives 50.
            library->SetProgress(QStringLiteral("Export Cloth Vertex"),
                                 static_cast<int>(static_cast<float>(i + 1) / written.size() * 100.0f));
        }
        if (options.singleObject) {
            MeshArrays arrays;
            arrays.positions = positions;
            arrays.normals = normals;
            arrays.uvs = texcoords;
            // The merged node is named after the file, up to its first dot.
            const QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
            // Each material once, in the order of first use; a face refers
            // to its slot on the merged node.
            std::map<const Material*, int> slots;
            std::vector<Material*> used;
            for (const GarmentFaces& range : ranges) {
                Material* material = MaterialOfMesh(range.shape, 0);
                int slot = 0;
                if (material != nullptr) {
                    // The slot is the number of materials found so far, so shapes with materials
                    // A, B, A get slots 0, 1, 0 while used holds A and B.
                    const auto [at, added] = slots.emplace(material, static_cast<int>(used.size()));
                    if (added)
                        used.push_back(material);
                    slot = at->second;
                }
                // Null maps keep the common numbering, which matches the complete lists copied
                // above.
                AppendGarmentFaces(arrays, faceIndices, texcoordIndices, faceSizes, range, slot, nullptr, nullptr);
            }
            if (FbxNode* node = AddMeshNode(name, arrays, kMergedUVSetName, true)) {
                // used is in slot order, so adding the materials in this order gives the node the
                // numbering the faces refer to.
                for (Material* material : used) {
                    const MatShape* owner = nullptr;
                    for (const GarmentFaces& range : ranges)
                        if (owner == nullptr && MaterialOfMesh(range.shape, 0) == material)
                            owner = range.shape;
                    AddObjectMaterial(node, material, owner, kMergedUVSetName, options.textureSavingMethod, fileList);
                }
                controllerToNode[cloth] = node;
                // Each written shape is mapped to the merged node, so a lookup by shape works in
                // both layouts.
                for (const MatShape* shape : written) {
                    renderShapeToNode[shape] = node;
                    shapeToGeometry[shape->GetShape()] = node->GetMesh();
                }
            }
        } else {
            // Each object its own mesh: the corners it uses, numbered from 0
            // in the order of first use.
            for (const GarmentFaces& range : ranges) {
                // Fresh maps for each shape make its numbering start at 0 again.
                std::map<int, int> points;
                std::map<int, int> uvs;
                MeshArrays arrays;
                AppendGarmentFaces(arrays, faceIndices, texcoordIndices, faceSizes, range, 0, &points, &uvs);
                // The sizes are known only now, since the call above fills the maps while it
                // copies the faces.
                arrays.positions.resize(points.size());
                arrays.normals.resize(points.size());
                for (const auto& [global, local] : points) {
                    if (global >= 0 && static_cast<size_t>(global) < positions.size()) {
                        // Moves a vertex from its common number to its own: if point 12 was met
                        // first and 40 second, they land at 0 and 1.
                        arrays.positions[static_cast<size_t>(local)] = positions[static_cast<size_t>(global)];
                        arrays.normals[static_cast<size_t>(local)] = normals[static_cast<size_t>(global)];
                    }
                }
                // A coordinate whose common number lies outside the list stays at (0, 0).
                arrays.uvs.resize(uvs.size(), vec2(0.0f, 0.0f));
                for (const auto& [global, local] : uvs) {
                    if (global >= 0 && static_cast<size_t>(global) < texcoords.size())
                        arrays.uvs[static_cast<size_t>(local)] = texcoords[static_cast<size_t>(global)];
                }
                const QByteArray uvSet = FbxName(range.shape->GetName());
                if (FbxNode* node = AddMeshNode(range.shape->GetName(), arrays, uvSet.constData(), false)) {
                    // Each object its own material, even where two share one.
                    AddObjectMaterial(node, MaterialOfMesh(range.shape, 0), range.shape, uvSet.constData(),
                                      options.textureSavingMethod, fileList);
                    renderShapeToNode[range.shape] = node;
                    shapeToGeometry[range.shape->GetShape()] = node->GetMesh();
                }
            }
        }
    }
    // The avatar comes last and does not depend on the cloth controller. Its textures share the
    // file names already given to the garment.
    for (const MatShape* object : avatar) {
        if (object != nullptr)
            WriteAvatarObject(object, options, fileList);
    }
}

QString FBXWriter::FileVersionName(int versionIndex)
{
    // Index 1 gives "FBX201400". Any index outside the list gives an empty string, on which
    // PrepareScene sets no version.
    if (versionIndex < 0 || versionIndex >= static_cast<int>(kFbxFileVersionNames.size()))
        return QString();
    return QString::fromLatin1(kFbxFileVersionNames[static_cast<size_t>(versionIndex)]);
}

QString FBXWriter::UniqueTextureFileName(const QString& key, const QString& base, const QString& suffix)
{
    // A known key returns the name it got before, so the same image written the same way keeps one
    // file.
    const auto known = exportedTextureFiles.find(key);
    if (known != exportedTextureFiles.end())
        return known->second;
    QString name = base + suffix;
    // Another image with the same base name gets a number: once "cotton.png" is taken the next is
    // "cotton_1.png". Names are compared in lower case because some file systems treat
    // "Cotton.png" and "cotton.png" as one file.
    for (int n = 1; usedTextureFileNames.count(name.toLower()) != 0; ++n)
        name = base + QLatin1Char('_') + QString::number(n) + suffix;
    usedTextureFileNames.insert(name.toLower());
    exportedTextureFiles[key] = name;
    return name;
}

// Returns the path the material should refer to and writes the file there on first use. An empty
// result means that there is no usable file, and the caller then connects no texture.
QString FBXWriter::ExportTextureFile(const Texture* texture, int textureMode, int normalIntensityPercent,
                                     QStringList& fileList)
{
    Image* image = texture != nullptr ? texture->GetImage() : nullptr;
    if (image == nullptr)
        return QString();
    const QString source = image->GetFilePath();
    // In this mode the material refers to the image where it lies; nothing is written and fileList
    // is not touched.
    if (textureMode == kFbxTextureAbsolute)
        return source;

    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    // Cuts the last suffix only, so "denim.v2.tif" gives "denim.v2".
    const QString base = QFileInfo(source).completeBaseName();
    const bool normalMap = texture->GetTextureType() == kNormalMapTextureType;
    const int imageIntensity = image->GetNormalIntensity();
    // For a normal map, 0 means flat and a negative intensity means inverted. This is tested
    // before the generated kind, so it wins when both apply.
    const bool flatOrInverted = normalMap && imageIntensity < 1;
    const bool generated = normalMap && image->GetSourceKind() == Image::kNormalMap;

    // The same image written the same way shares one file; how it is
    // written is part of the key, so a normal map made from a base texture
    // does not take the base texture's file.
    QString how = QStringLiteral("copy");
    // Whatever is not named as a JPEG is written as PNG, so a ".tif" source gets ".png" here.
    QString suffix = IsJpegFile(source) ? QStringLiteral(".jpg") : QStringLiteral(".png");
    if (flatOrInverted) {
        how = imageIntensity == 0 ? QStringLiteral("flat") : QStringLiteral("inverted");
        suffix = QStringLiteral(".png");
    } else if (generated) {
        // The percentage is part of the key, so two materials using one image at 50 and 80 get
        // files of their own.
        how = QStringLiteral("normal") + QString::number(normalIntensityPercent);
        suffix = QStringLiteral(".png");
    }
    // The path is cleaned so that "a/./b.png" and "a/b.png" give the same key.
    const QString key = how + QLatin1Char('|') + QDir::cleanPath(source);
    // Has to be asked before the next line, which enters the key and would make every use look
    // like a later one.
    const bool firstUse = exportedTextureFiles.count(key) == 0;
    const QString target = folder + UniqueTextureFileName(key, base, suffix);

    bool made = true;
    if (firstUse) {
        if (flatOrInverted) {
            int width = 0;
            int height = 0;
            const std::vector<uint8_t> pixels = imageIntensity == 0
                                                    ? image->MakeFlatNormalMapPixels(source, width, height)
                                                    : image->MakeInvertedNormalMapPixels(source, width, height);
            const QImage picture = PictureFromBottomUpBgr(pixels, width, height);
            // The pixel makers signal failure through sizes or data that do not fit, which comes
            // out as a null picture.
            made = !picture.isNull() && picture.save(target, "PNG");
        } else if (generated) {
            // Adding 0.5 rounds to the nearest whole number: 57 percent gives 5.7 + 0.5 = 6.2, so
            // 6.
            const int strength = static_cast<int>(normalIntensityPercent * kNormalStrengthPerPercent + 0.5);
            made = image->SaveGeneratedNormalMap(target, strength);
        } else if (QFileInfo(target) == QFileInfo(source) || QFileInfo::exists(target)) {
            // A file already there (the image itself, or one an earlier
            // export wrote) is kept.
        } else if (IsJpegFile(source) || IsPngFile(source)) {
            // The bytes are copied unchanged. A PNG is known by its content, so one with another
            // suffix is copied under the ".png" name chosen above.
            made = QFile::copy(source, target);
        } else {
            // Any other format would be a file whose name lies about its
            // bytes: it is converted.
            const QImage picture = ReadPicture(source);
            made = !picture.isNull() && picture.save(target, "PNG");
        }
        if (!made)
            qCWarning(lcModel).noquote() << "FBX export: the texture file" << target << "could not be written from"
                                         << source;
    }
    // On later uses made is still true, so the check on disk is what catches a file that failed to
    // be written the first time.
    if (!made || !QFileInfo(target).isFile())
        return QString();
    // Only the zip mode lists its files, and a file shared by several materials is listed once.
    if (textureMode == kFbxTextureZip && !fileList.contains(target))
        fileList << target;
    return target;
}

} // namespace Quilvane
