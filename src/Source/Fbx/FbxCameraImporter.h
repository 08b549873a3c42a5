#pragma once

#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Fbx/Sdk/FbxTime.h"

class FbxAnimLayer;
class FbxCamera;
class FbxNode;
class FbxScene;

namespace Quilvane {

class Camera;
class SceneGraph;

// Turns the camera nodes of a converted FBX scene into scene cameras.
class FbxCameraImporter {
public:
    void SetScale(float value) { scale = value; }
    void SetScene(FbxScene* value) { scene = value; }

    // Every camera node below the root (never the root itself), depth first.
    void ImportCameras(FbxNode* root, SceneGraph* sceneGraph);

    // The world-to-camera matrix of a camera node's pose at time zero: the
    // program's camera looks down its -Z axis, an FBX camera down its +X
    // axis, both with +Y up. Scale and shear of the node are dropped; the
    // translation is in the scene's units (not scaled).
    static mat4 EvaluateCameraMatrix(const FbxNode& node);
    // The same at time.
    static mat4 EvaluateCameraMatrix(const FbxTime& time, const FbxNode& node);
    // The vertical field of view in degrees for the camera's aperture mode.
    static float VerticalFieldOfView(const FbxCamera& camera);

    // Samples every imported camera once per frame over the take of that
    // name (its ends included) into one camera animation per camera, named
    // after the take, which the playback controller receives. A take that
    // lasts no time, a missing layer or no cameras give nothing. The number
    // of animations made.
    int ImportCameraAnimation(const QString& name, FbxAnimLayer* layer);

    const std::vector<Camera*>& GetCameras() const { return cameras; }

private:
    void ImportCamerasBelow(FbxNode* node);
    void CreateCamera(FbxCamera* attribute, const char* name);
    int SampleCameraKeys(const QString& name);

    float scale = 1.0f;
    SceneGraph* sceneGraph = nullptr;
    FbxScene* scene = nullptr;
    // One frame of the scene's time mode, and the span being sampled.
    FbxTime step;
    FbxTime start;
    FbxTime stop;
    FbxTime current;
    std::vector<FbxCamera*> fbxCameras;
    std::vector<Camera*> cameras;
};

} // namespace Quilvane
