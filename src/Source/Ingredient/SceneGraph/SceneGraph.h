#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QRect>
#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Cloth/ClothFitSource.h"
#include "Source/Ingredient/Avatar/AvatarFitSource.h"
#include "Source/Ingredient/Mesh/MatShapeContainer.h"
#include "Source/Ingredient/SceneGraph/CameraFitSource.h"

class QIODevice;
class QOpenGLFramebufferObject;

namespace Quilvane {

struct AvatarImportOptions;
class AvatarRoot;
class Element;
class Camera;
class CubeMapTexture;
class Framebuffer;
class Light;
class Texture;
class Transformer;
class Transformer3D;
class TrimObject;
class glShader;
class BoundingTriangle;
class ClothItems;
class Controller;
class ClothFileInfo;
class Animation;
class KqVariantMap;
class PatternEditor;
struct DXFImportOption;
class FBXLoader;
class Mesh;
class SelectedElement;
struct SceneGraphGLResources;
struct AnimationLoadContext;

// Frees the OpenGL resources of a scene graph. The render library makes the
// resources and supplies the function with them, so the model part of the
// scene graph is destroyed without knowing any OpenGL type.
struct SceneGraphGLResourcesDeleter {
    void (*destroy)(SceneGraphGLResources*) = nullptr;
    void operator()(SceneGraphGLResources* resources) const
    {
        if (destroy != nullptr)
            destroy(resources);
    }
};

// The root of the 3D scene: the node tree under "3D Simulation" (with its
// child "Cloth"), the cameras and the current one, the background (colour and
// image), the ground plane, the lights and the view options the drawing
// reads, and the shadow-map framebuffer. It sets OpenGL up for the 3D view,
// draws the scene, frames it with the camera, and reads and writes the
// environment file.
//
// The 3D view derives from it and from ViewBase; a plain scene graph (a
// headless holder) has no OpenGL context, and what needs one is skipped or
// reports failure. The model (tree, cameras, lights, colliders, stages,
// states) belongs to the core library; the OpenGL set-up and drawing
// members are defined in the render library and are called only from it.
// GUI thread only.
class SceneGraph {
public:
    SceneGraph();
    // Deletes the whole tree under the root (lights and cameras included).
    virtual ~SceneGraph();
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    // The floor grid, drawn inside the opaque pass; the 3D view draws one.
    virtual void DrawGrid();
    virtual bool IsGridShown() const;
    // The 3D view's screen-space ambient-occlusion result (a 2D texture
    // name of the current context, the size of the view); 0 when there is
    // none, as for a plain scene graph.
    virtual unsigned int GetAmbientOcclusionTexture() const;
    // Replaces the simulated garment: the old cloth controller goes and a
    // new one is built from the garment with the scene's colliders (those of
    // the old controller when there was one) and set up under the "Cloth"
    // node, newItems marked as new. A garment without patterns leaves the
    // scene without a cloth controller (the view reset). Built through the
    // installed cloth controller factory; refused with a log line without
    // one or without a garment.
    virtual void CreateClothController(ClothItems* garment, ClothItems* newItems, bool flag);
    // Puts a cloth controller read with a garment into the scene (the old
    // one goes), or, when adding to a scene that has one, simulates the
    // merged garment anew over all its items and drops the read one. Owns
    // controller. warnMissingAvatarSize tells the user that the garment's
    // avatar size was not found.
    void AttachClothController(PatternEditor* editor, Controller* controller, ClothItems* newItems, bool addMode,
                               bool version43OrLater, bool warnMissingAvatarSize);

    // --- Cameras. ---
    // A new camera under the root, appended to the camera list. Unless
    // imported, the stored default-view height and tilt ("Etc" of
    // "preference") replace the position's y and the angles' x. It is placed
    // at (0, 920, 3000), turned by the angles' x about the vertical axis,
    // takes the first camera's shown flag, and becomes current when active.
    Camera* CreateCamera(const vec3& position, const vec3& angles, const QString& name, bool active, bool imported);
    void GetCameras(std::vector<Camera*>& out) const;
    Camera* GetCurrentCamera() const { return currentCamera; }
    // The showcase camera is re-placed every frame around the avatars.
    void SetShowcaseCamera(bool on) { showcaseCamera = on; }

    // --- Scene contents. ---
    Transformer3D* GetSimulationRoot() const { return simulationRoot; }
    Transformer3D* GetClothNode() const { return clothNode; }
    // The scene's own group of render shapes and its child groups.
    MatShapeContainer& GetMatShapeContainer() { return matShapeContainer; }
    void AddToSimulationRoot(Transformer* child);
    // Deletes every light (type code 13) under the root.
    void RemoveLights();
    void CollectLights(std::vector<Transformer*>& out) const;
    unsigned int CountLightsOn() const;
    // The first light under the root that is on and casts shadows; null
    // when none.
    Light* FindShadowLight() const;
    // Shown flag of every light under the root.
    void SetShowLights(bool show);
    bool IsShowLights() const { return showLights; }
    QString GetSceneText() const { return sceneText; }

    // --- Current camera, imported cameras, collision objects, selection,
    // fashion-show stages and the FBX loader. ---
    // Nothing when the camera is already current; otherwise the previous
    // current camera goes inactive, this one active and current. The 3D view
    // also hands it to its camera tool and redraws.
    virtual void SetCurrentCamera(Camera* camera);
    // Makes each camera that was not imported current in turn (the last
    // ends current), then deletes the imported cameras; the others keep
    // their order.
    void RemoveImportedCameras();
    // A plane collider through the point with the normal, handed to the
    // Library's colliders and from there to the cloth.
    BoundingTriangle* AddCollisionPlane(const vec3& point, const vec3& normal);
    // Deletes the Library's collider (not the ground plane) and hands the
    // rest to the cloth again.
    void RemoveCollisionObject(Mesh* object);
    // The Library's solid colliders, the ground plane first, then the skins
    // of the avatars in the scene.
    void GetColliders(std::vector<Mesh*>& out) const;
    // With a cloth controller: it takes the colliders and the solver
    // parameters anew.
    void RefreshColliders();
    // Depth first under the simulation root, children before their parent:
    // the first selected node; null when none.
    Transformer* FindSelectedTransformer() const;
    // The cloth controller is simulating; false without one.
    bool IsClothSimulating() const;
    // The animation controller's second status flag; false without one.
    bool IsAnimationFlagSet() const;
    // Sets the animation controller's enabled (active) flag.
    void EnableAnimationController();
    // Two display bytes set together (the snapshot and tiled-render
    // commands switch them around their captures); the first is the
    // scene's display flag that the display-state capture records.
    void SetDisplayFlagPair(bool first, bool second)
    {
        displayFlagPair[0] = first;
        displayFlagPair[1] = second;
    }
    bool GetDisplayFlag() const { return displayFlagPair[0]; }
    bool GetDisplayFlagPairFirst() const { return displayFlagPair[0]; }
    bool GetDisplayFlagPairSecond() const { return displayFlagPair[1]; }
    // IsSameSelection of the two snapshots.
    static bool EqualSelections(const std::vector<SelectedElement>& a, const std::vector<SelectedElement>& b);
    // The loaded fashion-show stages (owned) and their model paths. At most
    // the first three can be shown.
    std::vector<Transformer3D*>& GetStages() { return stages; }
    std::vector<QString>& GetStageFiles() { return stageFiles; }
    Transformer3D* GetCurrentStage() const { return currentStage; }
    void SetCurrentStage(Transformer3D* stage) { currentStage = stage; }
    // Detaches every stage; for index 0 to 2 naming a loaded stage, hangs
    // that stage under the simulation root.
    void SwitchStage(unsigned index);
    // The avatar roots the fashion show switches between (owned while they
    // hang nowhere), their avatar-size files (same index) and the garment
    // project paths.
    std::vector<Transformer3D*>& GetSwitchableAvatars() { return switchableAvatars; }
    std::vector<QString>& GetAvatarSizeFiles() { return avatarSizeFiles; }
    std::vector<QString>& GetShowGarmentFiles() { return showGarmentFiles; }
    // Hangs switchable avatar index alone under the avatar container, with
    // the skins, body animations, size and cloth colliders following.
    // Nothing for an index past the list or without the avatar manager's
    // switch side.
    void SwitchAvatar(unsigned index);
    // The kept loader; else null for an empty path; else a new loader for
    // the path, kept until deleted or until the scene graph goes.
    FBXLoader* GetFbxLoader(const QString& path);
    bool HasFbxLoader() const { return fbxLoader != nullptr; }
    void DeleteFbxLoader();

    // --- Avatar files: the avatar package and loading by file type
    // (SceneGraphAvatarFiles.cpp). Each validates the new avatar before it
    // touches the scene: a failed load leaves the existing avatars, their
    // accessories and the Library's records as they were. ---
    // An avatar package (".avt"). The two maps are the caller's, passed on
    // to the avatar record's load to relink elements.
    bool LoadAvatarFile(const QString& path, bool add, bool keepView, int reserved, bool garmentResolution,
                        std::map<uint32_t, Element*>& remapA, std::map<unsigned int, Transformer3D*>& remapB,
                        const vec3& offset, bool withUndo);
    // The value-map description of a package; name is the package's base name.
    bool LoadAvatarFromValueMap(const QString& name, const QString& descriptionPath, bool add, bool keepView,
                                std::map<uint32_t, Element*>& remapA, std::map<unsigned int, Transformer3D*>& remapB,
                                const vec3& offset, bool withUndo);
    // A model file of any kind, chosen by its last four characters (any case).
    bool LoadAvatar(const QString& path, float scale, bool autoScale, int toX, int toY, int toZ, bool invertX,
                    bool invertY, bool invertZ, float skinOffset, float staticFriction, float kineticFriction,
                    bool keepView, bool garmentResolution, bool add, const vec3& offset, const QString& avatarId,
                    bool exportObj, bool useOldPose, int frameRate, int reserved, int sourceOption, bool withUndo);
    bool LoadAvatarFbx(const QString& path, float scale, int importFlag, bool addSceneItems, int reserved,
                       bool buildFlagA, bool buildFlagB, bool moveGarment, bool keepView);
    // LoadAvatar replacing the avatar with the default parameters, skin
    // offset 3.0, static friction 0.8 and kinetic friction 0.05.
    bool LoadAvatarWithDefaults(const QString& path, const AvatarImportOptions& options);

    // --- What the fits and the shadow light ask of the garment and the
    // avatars (not owned; null when that side has nothing; the Library's
    // garment and avatars by default). ---
    void SetClothFitSource(CameraFitSource* source) { clothFitSource = source; }
    void SetAvatarFitSource(CameraFitSource* source) { avatarFitSource = source; }
    // The avatars' centre; the origin without avatars.
    vec3 GetAvatarCenter() const;

    // --- Background and view options. ---
    const vec4& GetBackgroundColor() const { return backgroundColor; }
    const vec4& GetDefaultBackgroundColor() const { return defaultBackgroundColor; }
    // The background colour with undo: with recordUndo and a pattern editor
    // undo stack, one step holding the previous colour and the
    // show-background-image flag.
    void SetBackgroundColor(const vec4& color, bool recordUndo);
    // The colour and the default colour, as the environment file sets them.
    void SetBackgroundColors(const vec4& color);
    bool IsBackgroundImageShown() const { return showBackgroundImage; }
    // Sets both copies of the flag.
    void SetBackgroundImageShown(bool show);
    // The background image; null without one.
    Texture* GetBackgroundImage() const { return backgroundImage; }
    // Nothing for the current path, nor for a file that does not read as a
    // picture (the image shown so far stays). Otherwise the old image is
    // released and the new one taken from the file ("" for none); its folder
    // is remembered under "Path/LastBgTextureImageFilePath".
    // With recordUndo, a pattern editor undo stack and a previous image, one
    // step holding the previous path.
    void SetBackgroundImage(const QString& path, bool recordUndo);
    // The path of the background image; "" without one.
    QString GetBackgroundImagePath() const;
    // Releases the background image's reference and forgets it.
    void ClearBackgroundImage();
    bool IsTransparentBackground() const { return transparentBackground; }
    void SetTransparentBackground(bool on);
    void SetFrameAspect(float width, float height);
    void ToggleCartoonRendering() { cartoonRendering = !cartoonRendering; }
    bool IsCartoonRendering() const { return cartoonRendering; }
    bool IsGroundPlaneShown() const { return showGroundPlane; }
    void SetGroundPlaneShown(bool show) { showGroundPlane = show; }
    float GetGroundHeight() const { return groundHeight; }
    // The ground quad spans x −halfWidth..halfWidth and z nearZ..farZ.
    float GetGroundHalfWidth() const { return groundHalfWidth; }
    float GetGroundNearZ() const { return groundNearZ; }
    float GetGroundFarZ() const { return groundFarZ; }
    void SetDoubleSidedLighting(bool on) { doubleSidedLighting = on; }
    // A fixed render size (pixels) is fitted into the window, centred when
    // centre is set.
    void SetFixedRenderSize(bool on, float width, float height, bool center);
    // A custom rectangle (view coordinates) for the background image.
    void SetBackgroundRectangle(bool on, float left, float right, float top, float bottom);
    bool IsSurfacePassPrepared() const { return surfacePassPrepared; }

    // --- Image-based lighting: the environment cube map (diffuse) and its
    // prefiltered mip chain (specular), owned; null without them. Replacing
    // or releasing one needs the view's context current. ---
    CubeMapTexture* GetEnvironmentMap() const;
    CubeMapTexture* GetPrefilteredEnvironmentMap() const;
    void SetEnvironmentMap(std::unique_ptr<CubeMapTexture> map);
    void SetPrefilteredEnvironmentMap(std::unique_ptr<CubeMapTexture> map);
    // The default background image (its path also stored under
    // "Path/InitBgTextureImageFilePath") and, when the view's context can
    // be made current, new environment maps from the preset images under
    // the data folder.
    void ApplySceneDefaults();
    // The six face images of the environment map and, face by face, the
    // eight mip levels of the prefiltered one, under folder (with a
    // trailing slash).
    static std::vector<QString> GetEnvironmentMapPaths(const QString& folder);
    static std::vector<std::vector<QString>> GetPrefilteredEnvironmentMapPaths(const QString& folder);

    // --- Camera fits. Every fit joins the boxes of its items; a box that
    // stays empty in some axis, is not finite or has no size leaves the
    // camera alone (the scene fit frames the scene from 3000 mm instead). ---
    void FitCameraToScene(bool redraw);
    void FitCameraToGarment(bool redraw);
    void FitCameraToPatterns(bool redraw);
    void FitCameraToSelectedTrims(bool redraw);
    void FitCameraToShownTrims(bool redraw);

    // --- Garment loading (SceneGraphGarmentLoad.cpp) and the
    // pattern-and-cloth file (SceneGraphGarmentFile.cpp). ---
    // Fills the load-options record for a garment about to be read: the
    // file path (the unpack folder + the file's name when unpacked, the
    // given path for a temporary copy, else the path), the given path, the
    // offset, the load type, the garment code from the map; and collects the
    // colliders (those of the cloth controller when there is one).
    void PrepareGarmentPlacement(const KqVariantMap& map, const QString& filePath, const QString& givenPath,
                                 const QString& unpackFolder, const vec3& offset, bool isTemporaryCopy, int loadType,
                                 std::vector<Mesh*>& colliders, DXFImportOption& options, bool explicitOffset);
    // The garment's settings in its package map: the cloth controller (built
    // through the cloth controller factory over the pattern editor's garment),
    // and, unless adding, the simulation properties of "mapSMP". newItems
    // receives the items that came with the file.
    void ReadGarmentPackageSettings(const KqVariantMap& map, int version, const ClothItems* snapshot,
                                    const QString& path, bool addMode, bool controllerOption, bool withinProject,
                                    const DXFImportOption& options, const std::vector<Mesh*>& colliders,
                                    ClothItems& newItems, bool skipResolutionItems);
    // Places an added garment beside the existing one (or at the explicit
    // offset), records the garment file, and removes the work folder when
    // asked (only a folder below this process's own). Returns -1 (no fit map
    // shown) or 0 (no cloth controller).
    int FinishGarmentLoad(int version, const QString& path, bool addMode, bool applyPose, bool withinProject,
                          const QString& posePath, bool removeWorkFolder, const QString& workFolder,
                          ClothItems& newItems, const DXFImportOption& options, bool quiet, const ClothItems* snapshot);
    // The 2D offset that puts added beside existing in the direction's
    // sense, a gap of 300 mm (display unit) between; (0, 0) for no direction.
    static vec2 ComputeAddOffset(const vec2& direction, const ClothItems* existing, const ClothItems* added, float gap);
    vec2 ComputeAddOffset(const vec2& direction, const ClothItems* existing, const ClothItems* added) const;
    // The same rule over extremes and centres given directly: per axis the
    // existing garment's minimum and maximum, the added garment's, and the
    // centre difference used on an axis without direction.
    static vec2 ComputeAddOffsetFromEdges(const vec2& direction, const vec2& existingMin, const vec2& existingMax,
                                          const vec2& addedMin, const vec2& addedMax, const vec2& centreDifference,
                                          float gap);

    // The two readers of a pattern-and-cloth file (".pac" stream form,
    // ".vadi" package holding either form). The value-map reader refuses
    // ".pac" paths and anything not of its form (false: the caller then tries
    // the stream reader). Both return true only when the garment was loaded;
    // a file that cannot be read leaves the document as it was. Messages go
    // to the user outside a project and to the log inside one
    // (withinProject); the camera is fitted only outside one.
    bool LoadPatternClothFileEx(const QString& path, PatternEditor* editor, bool addMode,
                                std::vector<ClothFileInfo>* clothInfoList, QString& clothIdList, bool controllerOption,
                                int unused, bool withinProject, int garmentReadOption, const vec3& offset,
                                QString& seamPuckeringTexturePath);
    bool LoadPatternClothFile(const QString& path, PatternEditor* editor, bool addMode,
                              std::vector<ClothFileInfo>* clothInfoList, QString& clothIdList, bool controllerOption,
                              int unused, bool withinProject, int garmentReadOption, const vec3& offset);

    // --- Animation clock, garment recording and simulation states. The
    // playback controller is the Library's animation controller, the
    // recording controller its scene animation; without them the clock and
    // the recording do nothing. ---
    // Only in the animation play mode. Starting (when not recording) hides
    // the arrangement points, starts the cloth simulating and records the
    // garment as "Garment" from the playback time; without a cloth
    // controller it is refused (a log line, nothing changed). Stopping (when
    // recording) hands the recorded animations that span some time to the
    // playback controller at 0 (the others are deleted), takes over the
    // recording time and stops the cloth and the clock. The main frame's
    // playback controls and record button follow.
    void SetAnimationRecording(bool record);
    void SetAnimationPlaying(bool play);
    // Clock playing, back at its start time, skins and avatar skinning
    // updated at 1/30 s.
    void RewindAnimation();
    // byTime: the clock goes on by step seconds, the skins by step;
    // otherwise by step frames of the simulation's time step, the skins by
    // step / 30 s. False, with the skins left alone, when the clock refuses.
    bool AdvanceAnimation(bool byTime, float step);
    // Starting marks the current pattern modified and hides the
    // arrangement points; stopping a simulation under a visible progress
    // display closes every progress level. The cloth controller's result;
    // false without one.
    bool SetClothSimulating(bool start);
    // Kept when an animation replaces the current one: the cloth's
    // simulating flag and the arrangement-point display; restored (once) at
    // the next simulation step.
    void SaveSimulationState();
    void RestoreSimulationState();
    bool IsSimulationStateSaved() const { return savedSimulationState.valid; }
    float GetSavedAnimationTime() const { return savedAnimationTime; }

    // A 3D trim from a mesh file (".obj", or the first OBJ of a ".zip";
    // positions times scale, read in the reader mode), standing at the
    // point: the pattern editor adds it as the step "Add Trim" and the
    // camera frames the scene. Null, with nothing added, for another ending
    // and for ".goz" (the program has no GoZ reader); an OBJ or ZIP that
    // yields no mesh shows "Failed to load OBJ.".
    TrimObject* ImportTrim(const QString& path, float scale, int readerMode, const vec3& point);

    // ===== Motion files and scene props (SceneGraphMotion.cpp, SceneGraphProps.cpp) =====
    // The BVH reader's options: a leading switch and six integers.
    struct BvhOptions {
        bool leading = false;
        int values[6] = {0, 1, 2, 0, 0, 0};
    };
    // How an animation file joins the animation controller. loadSkeletal
    // and applyTime go to the controller's reader; discardLoaded keeps the
    // instances held before and takes the loaded ones out again after the
    // load has set the status and the time range.
    struct AnmLoadOptions {
        bool loadSkeletal = true;
        bool updateTimeRange = true;
        bool rewind = true;
        bool discardLoaded = false;
        bool applyTime = true;
    };
    // The readers of the avatar's own motion files and of BVH captures;
    // the avatar installs them. Without one a file of its kind is reported
    // as not supported.
    struct MotionFileReaders {
        // (path, avatar root, choice, number, switch 1, switch 2)
        bool (*loadMotion)(const QString&, Transformer3D*, int, int, bool, bool) = nullptr;
        bool (*loadBvh)(const QString&, float, const BvhOptions&) = nullptr;
    };
    static void SetMotionFileReaders(const MotionFileReaders& readers);
    static const MotionFileReaders& GetMotionFileReaders();
    // Reads the file by its ending (any case): ".anm" through LoadAnmFile,
    // ".mtn" onto the last avatar root (options from the main frame's
    // "Open Motion" dialog, its defaults without a main frame), ".bvh"
    // through the BVH reader; point caches (".mdd", ".pc2", ".mc") are the
    // point-cache readers' and other endings do nothing. ".abc" is
    // reported as not supported.
    void LoadAnimation(const QString& path, const AnimationLoadContext& context, float scale,
                       const BvhOptions& bvhOptions, const AnmLoadOptions& options);
    // Reads an animation file into the Library's animation controller with
    // the progress display, the controller's reset (its play status kept),
    // the time range, the rewind and the camera framing. The reader reports
    // its own errors.
    void LoadAnmFile(const QString& path, const AnimationLoadContext& context, const AnmLoadOptions& options);
    // Reads one static model (".obj", ".zip" holding an OBJ, ".dae") under
    // a new root "Scene Prop <ID>" below the scene
    // root, registers it with the Library and places it by transform. Null,
    // with nothing added, when the file yields no model or has another
    // ending. The axis of the model each of toX, toY, toZ names (0, 1, 2)
    // and the inversions map the model into the scene.
    Transformer3D* LoadSceneProp(const QString& path, float scale, bool autoScale, int toX, int toY, int toZ,
                                 bool invertX, bool invertY, bool invertZ, const mat4& transform);
    // ===== COLLADA models (SceneGraphCollada.cpp) =====
    // Reads a COLLADA document into a new avatar hierarchy, added as a child
    // of parent when one is given. Null, with nothing registered and the
    // parent unchanged, when the read fails.
    AvatarRoot* LoadColladaModel(const QString& path, float scale, Transformer3D* parent, bool makeRigidSkins,
                                 bool alignGarment);
    // A COLLADA scene prop: the document's hierarchy under a new transformer
    // "Scene Prop <ID>" that is not yet in the scene; null on failure.
    Transformer3D* LoadColladaSceneProp(const QString& path, float scale);
    // ===== end of motion files and scene props =====

    // ===== Project loading (SceneGraphProject.cpp) =====
    // Reads an unwrapped project package (a zip) into the scene: its meta
    // member in any form, then avatars, garment, animation, scene props,
    // camera, environment, simulation and render settings. Returns the
    // "3D Simulation" root after a load, null when the load was refused,
    // failed before loading anything or was cancelled. beforeChanges runs
    // once the package has been unpacked and its meta member read, just
    // before the first change to the document: a caller that replaces the
    // document does so there, so that a refused file leaves it as it was.
    Transformer3D* LoadProjectFile(const QString& packagePath, PatternEditor* patternEditor,
                                   std::vector<ClothFileInfo>* clothInfoList, QString& clothIdList,
                                   bool animationOption, bool animationRangeOption, bool prepareWorkFolder,
                                   bool garmentReadOption, bool& addMode, bool recordHistory, bool askWhenNotEmpty,
                                   QString& seamPuckeringTexturePath, const std::function<void()>& beforeChanges = {});
    // ===== end of project loading =====

    // ===== New scene (SceneGraphNewScene.cpp) =====
    // Empties the document and rebuilds the fixed scene contents (scene
    // defaults, simulation properties, wind, lights of preset 0), then opens
    // the project file when openFile is set.
    void NewScene(const QString& path, PatternEditor* editor, std::vector<ClothFileInfo>* clothInfoList,
                  QString& clothIdList, bool openFile, bool option, bool fashionShow);
    // Makes the animation the only one of the Library's animation
    // controller, which takes it over, at its start time; the user's speed
    // and frame rate stay, repeat goes off. Nothing for null; without a
    // controller the animation is deleted.
    void ReplaceAnimation(Animation* animation);
    // The fashion show from the data folder: the garment projects under
    // "FashionShowView/Model/Cloth" are listed (the show opens them when it
    // switches) and the stage models (OBJ) under "FashionShowView/Model/
    // Stage" are read, in name order, the first hung under the simulation
    // root. A model that yields no faces is left out with a log line. The
    // show's previous stages go first.
    void LoadFashionShow(PatternEditor* editor);
    // The scene defaults as a whole (ApplySceneDefaults, with the
    // environment cube maps) live in the render library, which installs
    // them here; without them a new scene gets the background image only.
    using SceneDefaultsApplier = void (*)(SceneGraph& scene);
    static void SetSceneDefaultsApplier(SceneDefaultsApplier applier);
    // The model part of the scene defaults: the default background image,
    // its path also stored under "Path/InitBgTextureImageFilePath".
    void ApplyDefaultBackgroundImage();
    // The default background image: the assets folder's copy, put there
    // from the data folder when the assets folder lacks it; the data
    // folder's copy when it cannot be put there; "" without either.
    static QString PrepareDefaultBackgroundImage();
    // ===== end of new scene =====

    // --- OpenGL set-up (a context must be current where said). ---
    // Once per context: fills the capability record, applies the fixed
    // state and runs the Library's graphics card check. False, with
    // "OpenGL unavailable" on standard error, when the scene graph is no
    // view or its context cannot be made current.
    bool InitializeGL(bool flag);
    // Loads each of the thirteen programs that is not loaded yet, from the
    // shader folder.
    void LoadShaderPrograms();
    void UnloadShaderPrograms();
    void ProbeShaderSupport(bool& ok);
    void ProbeShadowFramebuffer(bool& ok);
    void ProbeFramebufferObject(bool& ok);
    void ProbeVertexBufferObjects(bool& ok);
    bool IsIntelGraphics() const;
    bool IsNonIntelGraphics() const;
    // The largest square depth framebuffer (4096 down to 64) the driver
    // completes; none without a view.
    void CreateShadowFramebuffer();
    // Frees the OpenGL objects the scene graph made (shadow framebuffer,
    // background texture), with the view's context current; a view calls it
    // before its context goes.
    void ReleaseGLObjects();
    void DeleteShadowFramebuffer();
    Framebuffer* GetShadowFramebuffer() const;
    // The depth pass from the shadow light into the shadow map.
    void RenderShadowMap();
    bool BindShadowMap(bool stereo, bool leftEye);
    bool UnbindShadowMap();
    // Fits the fixed render size into the window (width and height in/out).
    void FitRenderSize(float& width, float& height, float windowWidth, float windowHeight) const;

    // --- Drawing one frame (the view's context current). ---
    void InitGLState();
    // frameBuffer null draws into the context's default framebuffer.
    void Render(int width, int height, bool stereo, bool quadBuffer, QOpenGLFramebufferObject* frameBuffer);
    void RenderToScreen(int width, int height, bool stereo, bool quadBuffer);
    void RenderView(int width, int height, bool stereo, bool quadBuffer, bool leftEye,
                    QOpenGLFramebufferObject* frameBuffer);
    void RenderScene(int width, int height);
    void DrawBackgroundImage();
    void DrawGroundQuad();
    void DrawFrameOverlay();
    void SetLightUniforms(glShader* program);

    // --- Environment file and light rigs. ---
    // Applies the environment file: wind, lights (replaced when the file has
    // any), ground collision and height, background. False, with the scene
    // unchanged, for an empty path, an unreadable file or XML that does not
    // parse.
    bool LoadEnvironmentFile(const QString& path);
    // Replaces every light by rig 0 to 3; any other number keeps the lights.
    // Then every light follows the show-lights flag.
    void SetLightPreset(int preset);

    // --- Rules of the drawing, open for the views and tests. ---
    // The folder the programs are read from (":/Shader/", the resources of
    // the render library, unless replaced).
    static QString GetShaderFolder();
    static void SetShaderFolder(const QString& folder);
    // The fragment file of the surface program for the GL major version.
    static const char* GetPbrFragmentShaderName(int majorVersion);
    // Whole-word match in a space-separated extension list.
    static bool HasExtension(const QByteArray& extensions, const char* name);
    static bool IsIntelVendor(const QByteArray& vendor);
    static bool IsNonIntelDriver(const QByteArray& vendor, const QByteArray& renderer);
    // The clear colour of a mono frame: the background (or transparent
    // black), premultiplied by its alpha when asked.
    static vec4 ComputeClearColor(const vec4& background, bool transparent, bool premultiply);
    // The viewport of a view with a fixed render size in a window.
    static QRect ComputeViewRect(int windowWidth, int windowHeight, bool fixedSize, float renderWidth,
                                 float renderHeight, bool center);
    // The three chunk readers of the Maya cache reader: discard length
    // bytes, read a big-endian u32, discard one u32 per list entry (the list
    // is emptied); each then discards padding bytes. False when the device
    // runs short or a length is negative.
    static bool SkipChunk(QIODevice& device, int64_t length, int padding);
    static bool ReadBigEndianU32(QIODevice& device, uint32_t& value, int padding);
    static bool SkipU32List(QIODevice& device, std::vector<uint32_t>& list, int padding);

protected:
    // Draws the subtree's scene objects in the pass (children first, then
    // each node's own objects in its frame).
    void DrawTree(Transformer* node, int pass, glShader* program);
    // While the cloth captures its fit-map images: the current avatar's
    // depth only, so the avatar hides the cloth behind it.
    void DrawFitMapAvatarDepth();

private:
    // The box of the fit; false when the camera must stay where it is.
    bool FitCamera(CameraFitSource::Items clothItems, bool withAvatars, bool sceneFit, bool markFitted, bool redraw);
    // The light's projection and view used by the shadow pass.
    void GetShadowMatrices(mat4& projection, mat4& view) const;
    bool AreShadowsOn() const;

    Camera* currentCamera = nullptr;
    bool showcaseCamera = false;
    bool displayFlagPair[2] = {};
    MatShapeContainer matShapeContainer;
    std::vector<Camera*> cameras;
    Texture* backgroundImage = nullptr;
    vec4 backgroundColor{0.4f, 0.4f, 0.4f, 1.0f};
    vec4 defaultBackgroundColor{0.4f, 0.4f, 0.4f, 1.0f};
    bool showBackgroundImage = true;
    bool showBackgroundImageCopy = true;
    bool transparentBackground = false;
    QString sceneText;
    bool cartoonRendering = false;
    bool showGroundPlane = true;
    Transformer3D* simulationRoot = nullptr;
    Transformer3D* clothNode = nullptr;
    bool doubleSidedLighting = false;
    bool fixedRenderSize = false;
    bool centerFixedSizeView = true;
    float fixedRenderWidth = 1920.0f;
    float fixedRenderHeight = 1080.0f;
    bool surfacePassPrepared = false;
    bool showLights = false;
    float groundHeight = -0.1f;
    float groundHalfWidth = 10000.0f;
    float groundNearZ = 10000.0f;
    float groundFarZ = -10000.0f;
    float frameAspect[2] = {677.33f, 381.0f};
    bool customBackgroundRectangle = false;
    float backgroundRectangle[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The playback time when the garment recording started.
    float savedAnimationTime = 0.0f;
    struct SavedSimulationState {
        bool valid = false;
        bool simulating = false;
        bool showArrangementPoint = false;
    } savedSimulationState;
    // The Library's garment and avatars answer the fits unless a caller
    // installs another source.
    ClothFitSource libraryClothFit;
    AvatarFitSource libraryAvatarFit;
    CameraFitSource* clothFitSource = &libraryClothFit;
    CameraFitSource* avatarFitSource = &libraryAvatarFit;
    // The shadow framebuffer, the environment maps and the background image
    // on the graphics card; made by the render library on first use.
    std::unique_ptr<SceneGraphGLResources, SceneGraphGLResourcesDeleter> glResources;
    // The resources, made when missing (render library).
    SceneGraphGLResources& GetGLResources();

    // The ground quad follows the Library's ground plane: 0.1 mm below it.
    void UpdateGroundFromCollider();
    // What the scene graph owns outside its tree: the FBX loader and the
    // stages and switchable avatars that hang nowhere.
    void DeleteSceneOwned();
    std::vector<Transformer3D*> stages;
    std::vector<QString> stageFiles;
    Transformer3D* currentStage = nullptr;
    std::vector<Transformer3D*> switchableAvatars;
    std::vector<QString> avatarSizeFiles;
    std::vector<QString> showGarmentFiles;
    FBXLoader* fbxLoader = nullptr;
};

// Writes the scene's environment file (UTF-8 XML, "Environment" version
// "4.0", numbers in the C locale). False for an empty path or a file that
// cannot be written; the old file stays then.
bool WriteEnvironmentXml(SceneGraph* sceneGraph, const QString& path);

} // namespace Quilvane
