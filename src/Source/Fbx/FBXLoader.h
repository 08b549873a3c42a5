#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class FbxImporter;
class FbxManager;
class FbxScene;

namespace Quilvane {

class AvatarRoot;
class FbxCameraImporter;
class SceneGraph;
class TzFbxSkeletonMesh;

// One FBX import: opens the file, brings the scene into the program's axes
// and units and builds the avatar from it. The scene graph keeps the loader
// after a successful load, so that the FBX export can work in its manager
// and scene.
class FBXLoader {
public:
    explicit FBXLoader(const QString& path);
    virtual ~FBXLoader();
    FBXLoader(const FBXLoader&) = delete;
    FBXLoader& operator=(const FBXLoader&) = delete;

    // Opens and imports the file and converts the scene; unitScale is the
    // length of one file unit in millimetres as the user chose it.
    bool Open(QStringList& messages, bool autoScale, float unitScale);
    // Takes a scene already made on the loader's manager (the imported one,
    // or one built in memory) and prepares it as Open does after reading.
    bool OpenScene(FbxScene* prepared, bool autoScale, float unitScale);
    bool CheckRootNode(QStringList& messages) const;
    void ImportCameras(SceneGraph* sceneGraph);
    // The avatar the file gives; null when the file holds no mesh. The
    // caller takes the result.
    AvatarRoot* Read(bool importAnimation, bool importCacheAnimation);
    // The camera animation of every take, for cameras imported after the
    // read (the scene graph makes them only once the avatar is good).
    void ImportCameraAnimations();
    void Release();

    const QString& GetFilePath() const { return filePath; }
    FbxScene* GetScene() const { return scene; }
    FbxManager* GetManager() const { return manager; }
    TzFbxSkeletonMesh* GetSkeletonMeshReader() const { return skeletonMesh.get(); }
    FbxCameraImporter* GetCameraImporter() const { return cameraImporter.get(); }
    float GetScale() const { return scale; }
    const QStringList& GetAnimationStackNames() const { return stackNames; }

    // The factor from the converted scene's centimetres to millimetres:
    // with autoScale always ten; otherwise the file unit's size in
    // centimetres (before conversion) against the user's unit.
    static float ScaleFor(bool autoScale, double fileUnitCentimetres, double convertedUnitCentimetres, float unitScale);

private:
    bool CreateImporter(QStringList& messages);
    bool ImportScene(QStringList& messages);
    void CreateReaders();
    void ConvertAxesAndUnits(bool autoScale, float unitScale);
    static void Progress(const char* text, int percent);

    QString filePath;
    FbxManager* manager = nullptr;
    FbxImporter* importer = nullptr;
    FbxScene* scene = nullptr;
    std::unique_ptr<TzFbxSkeletonMesh> skeletonMesh;
    std::unique_ptr<FbxCameraImporter> cameraImporter;
    QStringList stackNames;
    AvatarRoot* result = nullptr;
    float scale = 1.0f;
};

} // namespace Quilvane
