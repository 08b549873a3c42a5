#pragma once

// One FBX export: the scene the avatar and the garment are written into,
// the file settings, units and axes, and the texture image files written
// beside the FBX file. Lives for one export on the stack of
// MainFrameBase::ExportFbx.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"

class FbxExporter;
class FbxIOSettings;
class FbxManager;
class FbxMesh;
class FbxNode;
class FbxScene;
class FbxSurfaceMaterial;

namespace Quilvane {

class Controller;
class Material;
class Pattern;
class FBXLoader;
class MainFrameBase;
class MatShape;
class MeshIndexMaps;
class Shape;
class Texture;
class TzFbxStream;
struct MeshExchangeOption;

// The texture path modes of the export options.
enum FbxTexturePathMode : int {
    kFbxTextureRelative = 0,
    kFbxTextureAbsolute = 1,
    kFbxTextureZip = 2,
};

class FBXWriter {
public:
    FBXWriter(const QString& path, const MeshExchangeOption& options, bool reuseImport, bool ascii);
    ~FBXWriter();
    FBXWriter(const FBXWriter&) = delete;
    FBXWriter& operator=(const FBXWriter&) = delete;

    bool IsOk() const { return ok; }
    bool IsAscii() const { return ascii; }
    bool IsReusingImport() const { return reuseImport; }
    float GetScale() const { return scale; }
    const QString& GetPath() const { return path; }

    // The import whose scene a reusing export writes into.
    void SetFbxLoader(FBXLoader* loader) { fbxLoader = loader; }
    // Own scene: the SDK manager, the I/O settings ("IOSRoot", material,
    // texture, shape, animation and global settings on) and the scene "fbx
    // Scene" with its root "Scene_Root"; then the SDK exporter of the file
    // version, writing through the stream in binary or ASCII. False (and
    // not ok) when the manager, settings or scene cannot be made: the export
    // stops then. An exporter that cannot be made clears ok only.
    bool PrepareScene();
    // The meshes of the options' objects in centimetres, one node each, or
    // with the single-object option one merged garment node (named after
    // the file) beside a node per avatar object; the options' scale becomes
    // 0.1. frame lays out the garment's welded numbering. Texture files
    // written for the ZIP mode join fileList.
    void WriteMeshes(MeshExchangeOption& options, QStringList& fileList, bool avatarOnly, MainFrameBase* frame);

    // The scene in the OpenGL axes (Y up, right-handed) and in the unit the
    // writer's scale names (m, foot, inch, cm or mm; any other scale keeps
    // the default unit), converted from the centimetres it was written in.
    void ApplyUnitsAndAxes();
    // ApplyUnitsAndAxes, then the file written through the SDK exporter;
    // a failure clears ok.
    void ExportScene();
    void DestroyExporter();

    FbxScene* GetScene() const { return scene; }
    FbxManager* GetManager() const { return manager; }
    FbxNode* FindNode(const MatShape* object) const;
    FbxMesh* FindMesh(const Shape* shape) const;
    FbxNode* FindControllerNode(const Controller* controller) const;

    // The file version the SDK exporter is asked for, by the options' FBX
    // version index (0 "2016" … 3 "2012"); empty for any other index.
    static QString FileVersionName(int versionIndex);

    // The file a texture is exported as. Absolute mode: the image's own
    // file, nothing written. Relative and ZIP modes: a file beside the FBX
    // file named after the image, ".jpg" for JPEG images and a real PNG for
    // every other kind (another format is converted, never renamed); a
    // normal map with an intensity below 1 or a generated one is written as
    // its pixels. A second image of the same name gets a name of its own
    // ("name_1.png") instead of sharing the first one's file; the same image
    // again shares its file. With the ZIP mode the file joins fileList.
    // Empty when the texture has no image or the file cannot be made.
    QString ExportTextureFile(const Texture* texture, int textureMode, int normalIntensityPercent,
                              QStringList& fileList);

private:
    // A base name, made unique among the files this export wrote, with its
    // suffix, for the source key.
    QString UniqueTextureFileName(const QString& key, const QString& base, const QString& suffix);

public:
    // One mesh as it is written: positions in centimetres with a normal
    // each, UVs, and the faces one after another as corner lists (control
    // point and UV per corner, the corner count and material slot per face).
    struct MeshArrays {
        std::vector<vec3> positions;
        std::vector<vec3> normals;
        std::vector<vec2> uvs;
        std::vector<int> corners;
        std::vector<int> uvCorners;
        std::vector<int> faceSizes;
        std::vector<int> faceMaterials;
    };

private:
    // A node and mesh named name from the arrays, below the root node; the
    // material element maps per polygon when perPolygonMaterials, else the
    // whole mesh takes slot 0.
    FbxNode* AddMeshNode(const QString& name, const MeshArrays& arrays, const char* uvSetName,
                         bool perPolygonMaterials);
    void WriteAvatarObject(const MatShape* object, const MeshExchangeOption& options, QStringList& fileList);
    // The material of the object's mesh; the slot it got on the node.
    int AddObjectMaterial(FbxNode* node, Material* material, const MatShape* object, const char* uvSetName,
                          int textureMode, QStringList& fileList);

public:
    // A Phong material of the material's colours, opacity and glossiness,
    // with file textures of its base colour (diffuse and ambient), specular
    // and normal maps; null when it cannot be made.
    FbxSurfaceMaterial* CreatePhongMaterial(Material* material, const MatShape* object, const char* uvSetName,
                                            int textureMode, QStringList& fileList);
    // The ratio of the pattern's base-colour texture size to its size of
    // the texture's kind, per axis; (1, 1) without pattern or texture.
    static vec2 GetTextureScale(const Pattern* pattern, const Texture* texture);

private:
    bool reuseImport = false;
    bool ok = true;
    bool autoScale = false;
    bool ascii = false;
    float scale = 1.0f;
    QString path;
    int fbxVersionIndex = 0;
    FbxManager* manager = nullptr;
    FbxIOSettings* ioSettings = nullptr;
    FbxScene* scene = nullptr;
    FbxExporter* exporter = nullptr;
    FBXLoader* fbxLoader = nullptr;
    std::unique_ptr<TzFbxStream> stream;
    std::map<const Controller*, FbxNode*> controllerToNode;
    std::map<const Shape*, FbxMesh*> shapeToGeometry;
    std::map<const MatShape*, FbxNode*> renderShapeToNode;
    // Source key (image file and how it is written) to the file written for
    // it, and the file names taken, compared without case as a file system
    // beside the export may be.
    std::map<QString, QString> exportedTextureFiles;
    std::set<QString> usedTextureFileNames;
};

} // namespace Quilvane
