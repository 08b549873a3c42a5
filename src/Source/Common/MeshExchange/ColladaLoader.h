#pragma once

// One read of a COLLADA 1.4 document (.dae) into a new avatar hierarchy:
// transformers and joints for the nodes of the instantiated visual scene,
// shapes for the geometries, materials, textures and skin controllers, all
// registered with the Library. The document is navigated through the
// COLLADA DOM; only the .cpp files of the loader include its headers, so
// this header names its classes by forward declaration.
//
// A read that fails leaves nothing behind: every item it registered with
// the Library is unregistered and deleted again (ColladaImportJournal).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>

class DAE;
class daeElement;
template <class T>
class daeSmartRef;
template <class T>
class daeTArray;

namespace ColladaDOM141 {
class domBind_material;
class domCommon_color_or_texture_type;
class domCommon_float_or_param_type;
class domCommon_transparent_type;
class domController;
class domEffect;
class domGeometry;
class domInputLocal;
class domInputLocalOffset;
class domInstance_controller;
class domInstance_effect;
class domInstance_geometry;
class domLines;
class domLinestrips;
class domMaterial;
class domNode;
class domPolygons;
class domPolylist;
class domProfile_COMMON;
class domSkin;
class domSource;
class domTriangles;
class domTrifans;
class domTristrips;
class domVisual_scene;
} // namespace ColladaDOM141

namespace Quilvane {

class AvatarRoot;
class Controller;
class IndexedMesh;
class MatShape;
class Material;
class Shape;
class SkinController;
class Source;
class Texture;
class Transformer3D;

class ColladaImportJournal;

// printf-style diagnostics of the COLLADA reader (the user sees progress and
// one failure message). Without a recorder they are discarded; the program
// installs WriteColladaLogLine (ColladaLog.h) at start-up, and a test may
// install its own to see which lines a read wrote.
class Logger {
public:
    using Recorder = void (*)(const char* line);
    static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Null restores the discarding sink.
    static void SetRecorder(Recorder recorder);
};

class ColladaLoader {
public:
    using InputLocalArray = daeTArray<daeSmartRef<ColladaDOM141::domInputLocal>>;
    using InputLocalOffsetArray = daeTArray<daeSmartRef<ColladaDOM141::domInputLocalOffset>>;
    using DomUintArray = daeTArray<unsigned long long>;

    // Up axes of a document.
    enum UpAxis : int32_t { XUp = 0, YUp = 1, ZUp = 2 };
    // Channels of an effect that ReadColorChannel reads.
    enum ColorChannel : int { EmissionChannel = 0, AmbientChannel = 1, DiffuseChannel = 2, SpecularChannel = 3 };

    ColladaLoader();
    virtual ~ColladaLoader();
    ColladaLoader(const ColladaLoader&) = delete;
    ColladaLoader& operator=(const ColladaLoader&) = delete;

    // Reads the file; true when a root was made. On false nothing the read
    // made stays registered.
    bool Load(const QString& path, bool bMakeRigidSkins, float fScale, bool bSkipOptimize, bool bAlignGarment);
    // Load, then the root (the caller owns it), or null on failure.
    AvatarRoot* LoadAvatarRoot(const QString& path, bool bMakeRigidSkins, float fScale, bool bSkipOptimize,
                               bool bAlignGarment);
    void Reset();
    void ClearMaps();

    // Deletes a hierarchy a read made after unregistering its material
    // shapes and controllers from the Library (all but keep, which stays
    // listed and attached to nothing), so that no list is left pointing at
    // freed objects. Shapes and materials stay listed, unreferenced, for the
    // next purge.
    static void DiscardHierarchy(AvatarRoot* root, Controller* keep = nullptr);

    // --- State of the current read (tests and callers read it). ---
    const std::map<daeElement*, Shape*>& GetGeometryShapes() const { return mapGeometryShape; }
    const QString& GetFolder() const { return strFolder; }
    float GetUnitMeter() const { return fUnitMeter; }
    int32_t GetUpAxis() const { return enUpAxis; }
    bool IsSketchUp() const { return bSketchUp; }
    AvatarRoot* GetRoot() const { return pRoot; }
    // Metres per unit × 1000: every length read from the document is
    // multiplied by it so that the hierarchy is in millimetres.
    float GetLengthFactor() const { return fUnitMeter * 1000.0f; }

    // --- Materials (ColladaLoader.cpp). ---
    Material* CreateMaterial(ColladaDOM141::domMaterial* material);
    // The n-th input (from 0) of the semantic whose source URI resolves to
    // an element; source and input are set on true. The element found may
    // be a source or a vertices element; the caller checks its kind.
    static bool FindInputSource(const InputLocalArray& inputs, const char* semantic, int n, daeElement*& source,
                                ColladaDOM141::domInputLocal*& input);
    static bool FindInputSource(const InputLocalOffsetArray& inputs, const char* semantic, int n, daeElement*& source,
                                ColladaDOM141::domInputLocalOffset*& input);

    // --- Geometry (ColladaGeometry.cpp). ---
    // The shape of one geometry, registered and in mapGeometryShape, or null.
    Shape* CreateShape(ColladaDOM141::domGeometry* geometry);
    void CreateTrianglesMesh(ColladaDOM141::domTriangles* element, Shape* shape, uint32_t type);
    void CreateLinesMesh(ColladaDOM141::domLines* element, Shape* shape, uint32_t type);
    void CreateTristripsMesh(ColladaDOM141::domTristrips* element, Shape* shape, uint32_t type);
    void CreateTrifansMesh(ColladaDOM141::domTrifans* element, Shape* shape, uint32_t type);
    void CreateLinestripsMesh(ColladaDOM141::domLinestrips* element, Shape* shape, uint32_t type);
    void CreatePolygonsMesh(ColladaDOM141::domPolygons* element, Shape* shape, uint32_t type);
    void CreatePolylistMesh(ColladaDOM141::domPolylist* element, Shape* shape, uint32_t type);
    static QString DomText(const char* text);

    // --- Sources (DomSourceReader.cpp). ---
    Source* CreateSource(ColladaDOM141::domSource* source);

    // --- Nodes and the transformer hierarchy (ColladaNodes.cpp). ---
    AvatarRoot* CreateTransformerHierarchy(ColladaDOM141::domVisual_scene* scene);
    Transformer3D* CreateTransformer(ColladaDOM141::domNode* node);
    void CreateVisualScene(ColladaDOM141::domVisual_scene* scene);
    void CreateNodeContent(ColladaDOM141::domNode* node);
    Shape* FindGeometryShape(ColladaDOM141::domInstance_geometry* instance);
    SkinController* FindInstanceController(ColladaDOM141::domInstance_controller* instance,
                                           const std::map<daeElement*, SkinController*>& controllers);

    // --- Skin controllers (ColladaSkins.cpp). ---
    SkinController* CreateController(ColladaDOM141::domController* controller);
    SkinController* CreateSkinController(ColladaDOM141::domSkin* skin, Shape* shape);
    // Binds the skin's joint names through the instance's skeletons.
    void BindSkinJoints(ColladaDOM141::domInstance_controller* instance, SkinController* skin);
    // The shape of the skin's source geometry (also for a skin that is not
    // valid), or null for a controller this read did not make.
    Shape* GetSkinSourceShape(SkinController* skin) const;

    // Nesting of instance_node and child nodes that a walk follows at most,
    // and node expansions of one walk at most: a document that nests or
    // instances deeper is cut there (with a log line) instead of exhausting
    // the stack or the memory.
    static constexpr size_t kMaxNodeDepth = 256;
    static constexpr size_t kMaxNodeExpansions = 100000;

    // --- Effects and textures (ColladaEffects.cpp, ColladaTextures.cpp). ---
    void ReadProfileCommon(ColladaDOM141::domProfile_COMMON* profile, Material* material);
    void ReadColorChannel(ColladaDOM141::domCommon_color_or_texture_type* channel, int code, Material* material);
    void ReadTransparency(ColladaDOM141::domCommon_transparent_type* transparent,
                          ColladaDOM141::domCommon_float_or_param_type* transparency, Material* material);
    // texture: the `texture` child of a colour-or-texture channel.
    Texture* CreateTexture(daeElement* texture, int kind);
    bool ResolveFloat4Param(const char* name, float values[4]);
    bool ResolveFloatParam(const char* name, float& value);
    void BindMaterial(ColladaDOM141::domBind_material* bindMaterial, MatShape* matShape);

protected:
    // Step of Load: a rigid skin for every material shape whose shape has
    // no skin controller yet.
    void MakeRigidSkins();

    // One primitive element while it is read: its index lists by offset
    // (ColladaGeometry.cpp).
    struct PrimitiveBuild;
    bool ResolveVertexInputs(const InputLocalOffsetArray& inputs, Shape* shape, PrimitiveBuild& build);
    bool FillIndexLists(PrimitiveBuild& build, const DomUintArray& values, size_t first, size_t count,
                        uint32_t firstVertex);
    // The common steps of the seven readers: build from p value runs.
    void BuildPrimitive(daeElement* element, const char* material, const InputLocalOffsetArray& inputs,
                        const std::vector<const DomUintArray*>& pLists, const DomUintArray* vcount, Shape* shape,
                        uint32_t type);

    std::unique_ptr<DAE> dae;
    QString strFolder;
    QString strUnitName;
    float fUnitMeter = 1.0f;
    int32_t enUpAxis = YUp;
    bool bSketchUp = false;
    std::map<daeElement*, Source*> mapSourceData;
    std::map<daeElement*, int32_t> mapSourceIndex;
    std::map<daeElement*, Shape*> mapGeometryShape;
    std::map<daeElement*, Transformer3D*> TransforerMap;
    std::map<daeElement*, SkinController*> mapController;
    std::map<daeElement*, Material*> mapMaterial;
    AvatarRoot* pRoot = nullptr;
    ColladaDOM141::domInstance_effect* pCurrentInstanceEffect = nullptr;
    ColladaDOM141::domEffect* pCurrentEffect = nullptr;
    // The node elements a walk is inside (cycle guard) and how many nodes
    // it expanded (ColladaNodes.cpp).
    std::vector<daeElement*> nodeChain;
    size_t nodeExpansions = 0;
    // Per skin the joint names, whether they are SIDs, and the shape of its
    // source geometry (ColladaSkins.cpp).
    struct SkinJointNames {
        std::vector<std::string> names;
        bool bJointNamesAreSID = false;
        Shape* shape = nullptr;
    };
    std::map<SkinController*, SkinJointNames> mapSkinJoints;
    // What this read registered, taken back when it fails.
    std::unique_ptr<ColladaImportJournal> journal;
};

} // namespace Quilvane
