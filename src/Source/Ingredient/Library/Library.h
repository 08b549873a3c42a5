#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/ElementIdLess.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Transform/Transformer.h"

class QObject;

namespace Quilvane {

// The document's element classes and the garment's stores are held by
// pointer, so that this header, which most of the program includes, pulls in
// neither the pattern editor's nor the trims' headers.
class AnimationTimeline;
class Arrangement;
class AvatarDisplayState;
class AvatarManagerBase;
class AVPreset;
class Binding;
class BoundingTriangle;
class ButtonHeadStyle;
class ButtonHeadStyleLibrary;
class ButtonHole;
class ButtonHoleStyle;
class ButtonHoleStyleLibrary;
struct ButtonPieces;
class ButtonStyleBase;
class Camera;
class ClothControllerDisplayState;
class ClothItems;
class ColorWay;
class Controller;
class Coordination;
class Editing3DProperties;
class Fabric;
class FabricLibrary;
class FabricShape2D;
class FileRecord;
class FitmapProperties;
class Image;
class ImageLibrary;
struct LibraryCounters;
class LibraryFileState;
struct LibraryGraphicCard;
class LibraryInterfaceState;
struct LibraryPreferences;
class LibrarySimulationState;
class LibraryStores;
struct LibraryViewStates;
class LightProperties;
class Line;
class MainFrameBase;
class Material;
class MatShape;
class MediumProperties;
class MergedGraph;
class Mesh;
class MultiStitchProperty;
struct OnlineAssetItem;
class Pan;
class Pattern;
class PatternBlockList;
class PatternBlockManager;
class PatternEditor;
class PatternList;
class PatternWindowHost;
class PlugIn;
struct PointCacheOptions;
class ProgressManagerBase;
class PuckeringProperty;
class PuckeringPropertyLibrary;
class RenderingProperties;
class RenderProperties;
class ReportSender;
class ResGarmentData;
class SceneGraph;
class SceneProp;
class SeamAllowanceProperty;
class SeamLinePairGroup;
class Shape;
class Shape2D;
class SimulationProperties;
class SketchEditor;
class SketchEditorList;
class StitchProperty;
class Texture;
class TopStitchStyleProperty;
class TopStitchStylePropertyLibrary;
class Transformer3D;
class UndoStackHolder;
class UnReMultipleOperations;
class Zipper;
class ZipperSlider;
class ZipperSliderInfo;

// Tells whether an element is the pattern editor. The pattern editor's own
// code installs the test, so that this layer need not know its class;
// without one no element is.
using PatternEditorCast = PatternEditor* (*)(Element* element);
void SetPatternEditorCast(PatternEditorCast cast);

// The garment items that the pattern editor edits and that the cloth
// controller simulates; installed with their classes. Without them neither
// holds patterns.
using PatternEditorItemsQuery = ClothItems* (*)(PatternEditor* editor);
void SetPatternEditorItemsQuery(PatternEditorItemsQuery query);
using ClothControllerItemsQuery = ClothItems* (*)(Controller* controller);
void SetClothControllerItemsQuery(ClothControllerItemsQuery query);

// The pattern editor's current 2D edit mode, installed with the pattern
// editor; without it the mode reads as 9 (no editor).
using PatternEditorModeQuery = int (*)(PatternEditor* editor);
void SetPatternEditorModeQuery(PatternEditorModeQuery query);

// The pattern editor's update of its garment after a change of the current
// item (two codes of the change); installed with the pattern editor.
using PatternEditorUpdate = bool (*)(PatternEditor* editor, int a, int b);
void SetPatternEditorUpdate(PatternEditorUpdate update);

// The pattern editor's reset of its patterns' collision and pick tables (and
// of the 3D cut-line tool when current), before another avatar or document
// is loaded; installed with the pattern editor.
using PatternEditorSceneReset = void (*)(PatternEditor* editor);
void SetPatternEditorSceneReset(PatternEditorSceneReset reset);

// The pattern editor brings the cloth up to date with its 2D edits;
// installed with the pattern editor.
using PatternEditorClothSync = void (*)(PatternEditor* editor);
void SetPatternEditorClothSync(PatternEditorClothSync sync);
// The installed synchronisation; null when none is.
PatternEditorClothSync GetPatternEditorClothSync();

// Trim data of the pattern editor: the binding data record of a Binding or
// of one of its binding patterns (null when the element has none);
// installed with the pattern editor. Without it no element has one.
using PatternEditorBindingDataQuery = Binding* (*)(PatternEditor* editor, Element* element);
void SetPatternEditorBindingDataQuery(PatternEditorBindingDataQuery query);

// The process-wide holder of the open document and of the application state.
// Made on first use and kept until DestroyInstance; GUI thread only.
class Library {
public:
    // An element destroyed while still referenced.
    struct LeakRecord {
        int line = 0;
        std::string sourceFile;
        std::string text;
    };

    static Library* GetInstance();
    // Deletes the instance (clearing the document first); the next
    // GetInstance makes a new one.
    static void DestroyInstance();
    // Whether an instance exists now (GetInstance would not make one).
    static bool HasInstance();

    virtual ~Library();

    // --- Leak records and the clearing log. ---
    void AddLeakRecord(const std::string& sourceFile, int line, const std::string& text);
    const std::vector<LeakRecord>& GetLeakRecords() const { return leakRecords; }
    // Appends one "Element Memory Leak" line per record to the log and
    // returns the whole log.
    QString GetMemoryLeakReport();
    const QString& GetLeakLog() const { return leakLog; }
    // Tears the document state down. Logs whether leaks had occurred and
    // asserts, without a dialog, that none did.
    void Clear();

    // --- Bug reports and the report service. ---
    // Writes a new bug report naming the source and line, followed by the
    // message, and returns its path; "" when it could not be written.
    QString WriteBugReport(const char* source, int line, const QString& message = QString());
    // Null unless the interface layer installed one; reports go nowhere then.
    ReportSender* GetReportSender() const { return reportSender.get(); }
    void SetReportSender(std::unique_ptr<ReportSender> sender);

    // --- Document objects. ---
    // The top-level transformers: the pattern editor and the sketch-design
    // root hang here.
    Transformer& GetDocumentRoot() { return documentRoot; }
    SuperVector<Transformer*>& GetDocumentChildren() { return documentRoot.GetChildren(); }
    // The first top-level transformer that is the pattern editor; null when
    // there is none.
    PatternEditor* GetPatternEditor() const;
    // The pattern editor's 2D edit mode; 9 without an editor or its mode
    // query.
    int GetPatternEditorMode() const;
    // The simulated garment; null before one exists. It is also one of
    // GetControllers(), which owns it.
    Controller* GetClothController() const;
    // A new cloth controller drops the edge graph of the old one.
    void SetClothController(Controller* controller);
    // The avatar manager; null until the avatar code installs it. Not owned.
    AvatarManagerBase* GetAvatar() const { return avatarManager; }
    void SetAvatar(AvatarManagerBase* manager) { avatarManager = manager; }

    // --- Topstitch and puckering styles. ---
    // The store holds every style of its kind (the first is the default);
    // the Library owns it. May be null.
    TopStitchStylePropertyLibrary* GetTopStitchStore() const;
    void SetTopStitchStore(std::unique_ptr<TopStitchStylePropertyLibrary> store);
    PuckeringPropertyLibrary* GetPuckeringStore() const;
    void SetPuckeringStore(std::unique_ptr<PuckeringPropertyLibrary> store);
    // The listed views: the store entries whose listed flag is set, in store
    // order. They own nothing.
    TopStitchStylePropertyLibrary& GetListedTopStitchStyles();
    PuckeringPropertyLibrary& GetListedPuckeringStyles();
    void RebuildListedTopStitchStyles();
    void RebuildListedPuckeringStyles();
    // Deselects every registered element, in ascending ID order.
    void ClearSelection();

    // --- Fabrics and their undo steps. ---
    // The pattern editor's undo stack; null while there is none, and then no
    // step is recorded.
    UndoStackHolder* GetUndoStackHolder() const { return undoStackHolder; }
    void SetUndoStackHolder(UndoStackHolder* holder) { undoStackHolder = holder; }
    // Every fabric of the document in the user's order (fabric indices count
    // here), and the listed fabrics the fabric panel shows, in the same order.
    const FabricLibrary& GetFabrics() const;
    const FabricLibrary& GetListedFabrics() const;
    int GetFabricCount() const;
    // Null for an index outside the fabric list.
    std::shared_ptr<Fabric> GetFabric(int index) const;
    // The default fabric given to new patterns; may be empty.
    std::shared_ptr<Fabric> GetCurrentFabric() const;
    // The listed-fabric list out and back in, as undo steps exchange it.
    void CopyFabricList(FabricLibrary& out) const;
    void SetFabricList(const FabricLibrary& list);
    // Appends the fabric to both lists (no test for duplicates) and makes it
    // current; with record it is also selected and one step "Add Fabric"
    // ("Copy Fabric") is recorded. An empty fabric is a programming error.
    void AddFabric(const std::shared_ptr<Fabric>& fabric, bool record, bool copy);
    // Appends and selects the fabrics; the last becomes current. One step.
    void AddFabrics(const FabricLibrary& added, bool copy);
    // One fabric per usable fabric, xTex or image file, all in one step "Add
    // Fabric"; unusable files are skipped, and without any nothing changes.
    void AddFabricsFromFiles(const QStringList& paths);
    // Moves one fabric inside the fabric list and rebuilds the listed list
    // from the listed flags. Positions outside the list change nothing.
    void MoveFabric(int from, int to);
    // With record one step "Set Default Fabric" (a pattern editor must exist).
    void SetCurrentFabric(const std::shared_ptr<Fabric>& fabric, bool record);
    // A new fabric ("FABRIC n") for the selected patterns, as one step
    // "Assign to New Fabric"; nothing without a selected pattern. The
    // pattern editor must exist.
    void AssignToNewFabric();
    // The material (xTex) file as a new fabric of the list for the pattern
    // and its linked twins, one undo step of the pattern editor (which must
    // exist); false for a file that cannot be read. Its folder is
    // remembered.
    bool ApplyXTexMaterial(Shape2D* pattern, const QString& path);

    // --- Fabric, topstitch and puckering lists of garment records. ---
    // Each writer appends one map per item. The fabric writers leave the
    // written fabrics in GetFabricsBeingWritten, whose positions the fabric
    // shapes written afterwards store.
    void SaveFabricList(KqVariantArray& list);
    void SaveMarkedFabricList(KqVariantArray& list);
    // The fabrics that the patterns are cut from, in the document's order.
    void SavePatternFabricList(const PatternList& patterns, KqVariantArray& list);
    void SaveTopStitchStyleList(KqVariantArray& list);
    void SavePuckeringStyleList(KqVariantArray& list);
    const FabricLibrary& GetFabricsBeingWritten() const;
    // Off while a garment is written for the simulation only: material
    // records then leave out their textures.
    bool IsMaterialTextureListWritten() const;
    void WriteMaterialTextureList(bool on);
    // Readers: non-map items are skipped. Without merge the document's items
    // of the kind are replaced (the styles by a new default one); the loaded
    // items are also appended to loaded (styles stay owned by their store).
    // firstIndex receives the fabric index that the record's index 0 names.
    void LoadFabricList(const KqVariantArray& list, const QString& folder, int version, FabricLibrary& loaded,
                        bool merge, int& firstIndex);
    void LoadTopStitchStyleList(const KqVariantArray& list, const QString& folder, int version,
                                std::vector<TopStitchStyleProperty*>& loaded, bool merge);
    void LoadPuckeringStyleList(const KqVariantArray& list, const QString& folder, int version,
                                std::vector<PuckeringProperty*>& loaded, bool merge);
    // The same from an older garment stream of the version: a u32 count, then
    // the items in their own stream form. Every item is read before anything
    // changes, so a short or bad stream gives false with the lists as they
    // were. Fabrics exist from version 202, topstitch styles from 228 and
    // puckering styles from 277; older streams read nothing and give true.
    bool ReadFabricList(FILE* file, const QString& folder, int version, FabricLibrary& loaded, bool merge,
                        int& firstIndex);
    bool ReadTopStitchStyleList(FILE* file, const QString& folder, int version,
                                std::vector<TopStitchStyleProperty*>& loaded, bool merge);
    bool ReadPuckeringStyleList(FILE* file, const QString& folder, int version, std::vector<PuckeringProperty*>& loaded,
                                bool merge);
    // The button-head and buttonhole style sections of the older garment
    // stream: a count and the names of style packages stored beside the
    // garment, each read into loaded (and the Library as the package readers
    // add them). False on a cut or refused stream.
    bool ReadButtonStylesFromStream(FILE* file, const QString& folder, int version,
                                    std::vector<ButtonHeadStyle*>& loaded, bool add);
    bool ReadButtonHoleStylesFromStream(FILE* file, const QString& folder, int version,
                                        std::vector<ButtonHoleStyle*>& loaded, bool add);
    // The used styles of a garment record (into the third lists): as style
    // maps (their OBJ files join files), and as packages named after the
    // record ("<folder>/<name>_<i>.btn", ".bth") that join files; entry i
    // belongs to style i. The readers add the styles as the stream readers
    // do; map i takes the files of package i of the package list.
    void SaveButtonStyleMaps(KqVariantArray& list, std::set<QString>& files);
    void SaveButtonStylePackages(KqVariantArray& list, const QString& recordPath, std::set<QString>& files);
    void SaveButtonHoleStylePackages(KqVariantArray& list, const QString& recordPath, std::set<QString>& files);
    void LoadButtonStylesFromMaps(const KqVariantArray& maps, const KqVariantArray& packages, const QString& folder,
                                  int version, std::vector<ButtonHeadStyle*>& loaded, int& firstIndex, bool merge);
    void LoadButtonStylesFromPackages(const KqVariantArray& list, const QString& folder, int version,
                                      std::vector<ButtonHeadStyle*>& loaded, int& firstIndex, bool merge);
    void LoadButtonHoleStylesFromPackages(const KqVariantArray& list, const QString& folder, int version,
                                          std::vector<ButtonHoleStyle*>& loaded, int& firstIndex, bool merge);
    // The sketch layers of the older pattern-and-cloth stream: a count, the
    // editors, the current index. Unless adding, the existing editors are
    // deleted first. False on a cut or refused stream, which adds none.
    bool ReadSketchEditors(FILE* file, int version, bool add);
    bool ReadSketchEditorList(FILE* file, int version, bool add) { return ReadSketchEditors(file, version, add); }
    // What the style indices of the thick lines read after a style list add.
    int GetTopStitchIndexBase() const;
    int GetPuckeringIndexBase() const;
    // Before a garment stream is read: its sections without style lists
    // then name styles from the start of the lists.
    void ResetStyleIndexBases();

    // --- Registering items in the document's lists (no undo step; null is ignored). ---
    // A cloth controller (type code 8) also becomes the cloth controller, a
    // wind controller (11) the wind; the list then owns it.
    void AddController(Controller* controller);
    // Deselects the materials already listed, appends, then selects the new one.
    void AddMaterial(Material* material);
    void AppendTexture(Texture* texture);
    // A texture of the image file (a relative name found under folder),
    // listed; none when the image cannot be had. The file's folder becomes
    // the "Path" setting "LastLoadedTextureImageFilePath".
    Texture* AddTexture(const QString& path, const QString& folder = QString());
    // The image file as the base texture of each material, one listed
    // texture per material tiled at the image's size in millimetres; the
    // "Path" settings stay as they are. False, with nothing changed, when
    // the image cannot be had.
    bool LoadTextureToMaterials(const std::vector<Material*>& materials, const QString& path);
    // Clears the selection, appends and selects the pan.
    void AddPan(Pan* pan);
    // The pattern, sewing-group and pattern-block classes live in later
    // layers; this one keeps them as elements.
    void AddPattern(Element* pattern);
    void AddSeamLinePairGroup(Element* group);
    // The caller raises the group's use count.
    void AddPendingSeamLinePairGroup(Element* group);
    void AddPatternBlock(Element* block);
    // Appends, makes it current and hangs it under the document root.
    void AddSketchEditor(SketchEditor* editor);
    // Appends unless that very object is listed; the Library then owns it.
    void AddSeamAllowancePreset(SeamAllowanceProperty* preset);
    // Append unless an equal preset is listed; true when appended (the
    // Library then owns a puckering preset and holds a reference of a
    // topstitch preset). A refused preset stays the caller's.
    bool AddPuckeringPreset(PuckeringProperty* preset);
    bool AddTopStitchPreset(TopStitchStyleProperty* preset);
    // A style a reader made: the topstitch store (made when there is none)
    // takes it and the listed styles show it, as the garment's style lists
    // do with theirs.
    void AddReadTopStitchStyle(TopStitchStyleProperty* style);
    // A new prop under the element ID (replacing one there) and the path of
    // its file under the same ID.
    void SetSceneProp(uint32_t elementID, const QString& path);
    // The model file of every scene prop, by the prop's element ID.
    const std::map<uint32_t, QString>& GetScenePropLinks() const;
    // After a garment import: deletes the unreferenced topstitch styles,
    // materials, textures and images, then rebuilds the listed topstitch view.
    void PurgeAfterImport();

    // --- Purging and clearing the document. ---
    // Each purge deletes the unreferenced items of the named lists, in order;
    // materials before textures before images, so that what a purge frees is
    // gone in the same call. A second call right after deletes nothing.
    void PurgeUnreferencedItems();
    void PurgeButtonHeadStylesAndDependents();
    void PurgeButtonHoleStyles();
    void PurgeMaterialsAndTextures();
    void PurgeUnreferencedMaterialsAndTextures();
    void PurgePatternBlocks();
    void PurgePatternsAndMaterials();
    // The purges that releases of patterns and of seam line pair groups left
    // for later: patterns, groups, then materials, textures and images.
    void PurgeReleased(bool patterns, bool groups);
    void PurgePuckeringStyles();
    void PurgeTopStitchStyles();
    void PurgeUnreferencedTextures();
    void PurgeShapesMaterialsAndTextures();
    // Deletes every sketch editor (detached from its parent first) and
    // clears the current one.
    void DeleteAllSketchEditors();
    void ClearButtonPresets();
    void ClearButtonholePresets();
    void ClearZipperSliderPresets();
    void ClearZipperPullerPresets();
    void DeleteMergedGraph();
    // Before another avatar, garment or project is opened: the animation
    // editor drops its body and camera animations, the pattern editor its
    // collision and pick tables, the avatar its roots; arrangement points
    // and volumes are hidden and a main frame resets its 3D scene, its state
    // and its scene tree and repaints.
    void ResetAnimationsAndViews();
    // The scene animation, then the animation editor, delete their
    // detachable animations.
    void DetachAnimationControllers();

    // --- Default items and colourways. ---
    // The defaults of a new document: the first colourway, the default
    // styles, the "None" seam allowance, the default items and the sketch-
    // design root "2D Sketch Design" under the document root "Root".
    void InitializeDocument();
    // A new, empty document: the scene's avatars, garment, props, controllers
    // and animations go, the libraries and lists are cleared and the
    // defaults of InitializeDocument come back.
    void ResetDocument();
    // Asks the main frame's 2D and 3D views to redraw; nothing without one.
    void RedrawViews();
    // The main frame's topstitch style panel, and its puckering style list
    // panel, refresh; nothing without a main frame.
    void RefreshTopStitchStylePanel();
    void RefreshSecondLibraryList();
    // Default material, default topstitch and puckering styles, fabric,
    // button and buttonhole.
    void CreateDefaultItems();
    // Adds "Colorway A" (and makes it current) when there is no colourway.
    void EnsureFirstColorway();
    // Every colourway i keeps the i-th grain line of every fabric shape of
    // the document's pattern list, in list order; run after a fabric shape
    // is made so that colourway edits can restore the pieces' grain lines.
    void StoreColorwayGrainLines();
    // Read "Preset/Button/Basic_Button.btn" ("ButtonHole01.bth") of the
    // installation's data folder into the default style, held once by the
    // Library; nothing when the file is missing or does not read. The style
    // library must be empty.
    void CreateDefaultButton();
    void CreateDefaultButtonhole();
    // An unnamed fabric, added and made current.
    void CreateDefaultFabric();
    void SelectDefaultTopStitchStyle();
    void SelectDefaultPuckeringStyle();
    void AddNoneSeamAllowance();
    // Each default-marked style loses the Library's reference, then the
    // unreferenced styles (and for buttons their dependents) are purged.
    void ReleaseDefaultButtonStyles();
    void ReleaseDefaultButtonholeStyles();
    // Releases the default button and buttonhole styles and empties every
    // button and buttonhole style list (none current).
    void ClearButtonStyles();
    // Empties the fabric lists and the current fabric.
    void ClearFabricLists();
    // The first store entry loses the Library's reference; the store,
    // materials, textures and images are purged and the view rebuilt.
    void ReleaseDefaultTopStitchStyle();
    void ReleaseDefaultPuckeringStyle();
    // Back to one fresh default style, held once by the Library: the old
    // default gives back the Library's reference and every style of the store
    // is deleted. Readers that replace the document's styles start here, so
    // that the default they drop is not reported as leaked.
    void ResetTopStitchStyles();
    void ResetPuckeringStyles();
    const ColorWay& GetColorways() const;
    ColorWay& GetColorwaysRef();
    ColorWay& GetSavedColorways();
    int GetCurrentColorwayIndex() const;
    // False without a pattern editor or for an index not below the
    // colourway count; else makes that colourway current, with record as one
    // undo step "Select Colorway", with refresh rebuilding the panels.
    bool SetCurrentColorway(unsigned int index, bool record, bool refresh);
    Material* GetDefaultMaterial() const;
    Transformer3D* GetSketchDesignRoot() const;

    // --- Document lists. ---
    SceneObjectVector<Camera*>& GetCameras();
    SceneObjectVector<MatShape*>& GetMaterialShapes();
    ImageLibrary& GetImages();
    ElementVector<Shape*>& GetShapes();
    ElementVector<Material*>& GetMaterials();
    ElementVector<Texture*>& GetTextures();
    ElementVector<Element*>& GetPatterns();
    ElementVector<Element*>& GetSewingGroups();
    ElementVector<Element*>& GetPendingSewingGroups();
    ElementVector<Element*>& GetPatternBlocks();
    ElementVector<Pan*>& GetPans();
    ElementVector<Arrangement*>& GetArrangements();
    ButtonHeadStyleLibrary& GetButtonHeadStyles();
    ButtonHoleStyleLibrary& GetButtonHoleStyles();
    const ButtonHeadStyleLibrary& GetListedButtonHeadStyles() const;
    const ButtonHoleStyleLibrary& GetListedButtonHoleStyles() const;
    ButtonHeadStyle* GetCurrentButtonHeadStyle() const;
    ButtonHoleStyle* GetCurrentButtonHoleStyle() const;
    // The style new buttons (buttonholes) get; no undo step.
    void SetCurrentButtonHeadStyle(ButtonHeadStyle* style);
    void SetCurrentButtonHoleStyle(ButtonHoleStyle* style);
    // Append the style to the style library and the listed list. Without
    // record that is all; with record the selection becomes the style. A
    // null style is a programming error.
    void AddButtonHeadStyle(ButtonHeadStyle* style, bool record, bool copy);
    void AddButtonHoleStyle(ButtonHoleStyle* style, bool record, bool copy);
    std::vector<std::unique_ptr<ButtonHeadStyle>>& GetButtonPresets();
    std::vector<std::unique_ptr<ButtonHoleStyle>>& GetButtonHolePresets();
    std::vector<std::unique_ptr<ZipperSliderInfo>>& GetZipperSliderPresets();
    std::vector<std::unique_ptr<ZipperSliderInfo>>& GetZipperPullerPresets();
    std::vector<std::unique_ptr<StitchProperty>>& GetStitchPresets();
    const std::vector<SeamAllowanceProperty*>& GetSeamAllowancePresets() const;
    const std::vector<PuckeringProperty*>& GetPuckeringPresets() const;
    const std::vector<TopStitchStyleProperty*>& GetTopStitchPresets() const;
    // The multi-stitch preset files and their slots (a slot is read on
    // first request).
    void SetMultiStitchPresetFiles(const QStringList& files);
    const QStringList& GetMultiStitchPresetFiles() const;
    // The fabric preset file names and the two lists of loaded presets.
    void SetFabricPresetNames(const QStringList& names);
    const QStringList& GetFabricPresetNames() const;
    FabricLibrary& GetFabricPresets(int which);

    // --- Document queries. ---
    // The first active camera of the main frame's 3D view; null without a
    // main frame. No active camera is a programming error.
    Camera* GetActive3DCamera() const;
    // The cloth controller's centre; (0, 0, 0) without one.
    vec3 GetSceneCenter() const;
    vec3 GetSceneMidpoint() const;
    // Per material shape, in order: its element flag.
    std::vector<bool> GetMaterialShapeFlags() const;
    void RefreshPans();
    // The first pan named so, case ignored; null when none.
    Pan* FindPanByName(const QString& name) const;
    // Clears the selection, appends the arrangement and selects it.
    void AddArrangement(Arrangement* arrangement);
    // "mm", "cm", "in"; empty for the other units.
    QString GetUnitName() const;
    // 1 for millimetres, 2 for centimetres, 3 for inches; another unit is a
    // programming error and gives 0.
    int GetUnitDecimals() const;
    // The smallest value of a length field: 0.1, 0.01 and 0.001 for the
    // same units.
    float GetUnitPrecision() const;
    // "L" while button sizes are shown in lignes, else the unit name.
    QString GetButtonSizeUnitName() const;
    bool IsLigneSizeUsed() const;
    void SetLigneSizeUsed(bool on);
    // 1 when the preferences hold "Divided" under "Etc/GizmoType", else 0.
    int GetGizmoTypePreference() const;
    QStringList GetFinishConditionNames() const;
    // The seam-line palette colour of the counter (components 0..1); with
    // advance the counter moves on by one.
    vec3 NextPaletteColor(bool advance);
    // Stitch and puckering pairs whose thick-line type a reader repaired.
    void ResetInvalidThickLineCount();
    void CountInvalidThickLine();
    uint32_t GetInvalidThickLineCount() const;
    // The style mode: at 1 the legacy topstitch reader adds every style it
    // reads as a new one, also where an equal style is listed. 0 by default.
    uint32_t GetStyleMode() const;
    void SetStyleMode(uint32_t mode);
    int GetSeamLineCounter() const;
    void SetSeamLineCounter(int value);
    // The entry of the fabric list that holds that fabric; empty when absent.
    std::shared_ptr<Fabric> FindFabricReference(const Fabric* fabric) const;
    int GetFabricIndex(const std::shared_ptr<Fabric>& fabric) const;
    // The fabric's row in the main frame's fabric panel; -1 without one.
    int GetFabricPanelIndex(const std::shared_ptr<Fabric>& fabric) const;
    // Appends each listed fabric, then the fabric of every garment shape
    // (CollectAllPatternsInto), that out does not hold yet.
    void CollectAllFabrics(std::vector<std::shared_ptr<Fabric>>& out) const;
    // Outside the list: found false and the current style, else the first,
    // else null.
    ButtonHeadStyle* GetButtonHeadStyleAt(int index, bool& found) const;
    ButtonHoleStyle* GetButtonHoleStyleAt(int index, bool& found) const;
    void CopyButtonHeadStyles(ButtonHeadStyleLibrary& out) const;
    void CopyButtonHoleStyles(ButtonHoleStyleLibrary& out) const;
    void SetButtonHeadStyles(const ButtonHeadStyleLibrary& list);
    void SetButtonHoleStyles(const ButtonHoleStyleLibrary& list);
    // The first listed style of the list equal to style; null when none.
    static ButtonHeadStyle* FindEquivalentButtonHeadStyle(const ButtonHeadStyle* style,
                                                          const ButtonHeadStyleLibrary& list);
    static ButtonHoleStyle* FindEquivalentButtonHoleStyle(const ButtonHoleStyle* style,
                                                          const ButtonHoleStyleLibrary& list);
    // The slot's preset, read on first request from the multi-stitch preset
    // folder; null for an index outside the slots or a file that does not read.
    MultiStitchProperty* GetMultiStitchPreset(int index);
    void ReloadImages();
    // The surface the current 3D tool works on: 1 pattern, 2 avatar, 4 seam,
    // 0 none (the line tack on the avatar asks the view's picking tool).
    int GetCutLineToolKind() const;
    // The first of the two default garment resolution items ("Custom_n",
    // "Custom_n+1", made with the main frame on first request) or the
    // second. Null while there is no main frame to number them.
    ResGarmentData* GetDefaultResolutionItem(bool first);
    void SetResolutionItemsPending(bool pending);
    const std::vector<std::unique_ptr<ResGarmentData>>& GetGarmentResolutions() const;
    // The held Ctrl, Shift and Alt modifiers (Qt modifier flags), plus
    // Qt::Key_Space (32) while the space bar is held. The views' mouse and
    // key handlers keep it and the mouse-button word up to date. The clear
    // sets the bits to 0 and returns 0.
    int ClearHeldKeys();
    int GetHeldKeyBits() const;
    void SetHeldKeyBits(int bits);

    // --- Selection and document collectors (append to out, in list order). ---
    // The selection records of every registered element, in ID order.
    void CollectSelectedElements(std::vector<SelectedElement>& out) const;
    void CollectSelectedPans(std::vector<Pan*>& out) const;
    void CollectSelectedArrangements(std::vector<Arrangement*>& out) const;
    void SetArrangementsState(int value);
    // Listed and selected fabrics of the fabric list.
    void CollectSelectedFabrics(FabricLibrary& out) const;
    void CollectVisibleFabrics(FabricLibrary& out) const { CollectSelectedFabrics(out); }
    // Listed fabrics carrying the in-use mark.
    void CollectUsedFabrics(FabricLibrary& out) const;
    // Listed fabrics carrying their own save mark.
    void CollectFlaggedFabrics(FabricLibrary& out) const;
    // Listed and selected fabrics of the listed-fabric list.
    void CollectSelectedListedFabrics(FabricLibrary& out) const;
    void ClearListedFabrics();
    // The preset at the index (0 for one outside), read from the fabric
    // preset folder on first request; empty without preset names.
    std::shared_ptr<Fabric> GetFabricPreset(int index);
    // Position of the preset file named so (extension ignored); -1 when none.
    int FindFabricPreset(const QString& name) const;
    // Position of the second preset list's fabric named so; -1 when none.
    int FindFabricFileIndex(const QString& name) const;
    void CollectSelectedButtonStyles(std::vector<ButtonHeadStyle*>& out) const;
    void CollectSelectedButtonHoleStyles(std::vector<ButtonHoleStyle*>& out) const;
    // The selected button styles, then the selected buttonhole styles.
    void CollectSelectedTrimStyles(std::vector<ButtonStyleBase*>& out) const;
    void GetSelectedButtonHeadStyles(std::vector<ButtonHeadStyle*>& out) const;
    void GetSelectedButtonHoleStyles(std::vector<ButtonHoleStyle*>& out) const;
    // The listed styles that a button (buttonhole) of the pattern editor or
    // of the cloth uses, in list order; the in-use marks are set anew first.
    void CollectUsedButtonStyles(ButtonHeadStyleLibrary& out) const;
    void CollectUsedButtonHoleStyles(ButtonHoleStyleLibrary& out) const;
    // The prop under the ID; an unknown ID gets an empty entry and yields null.
    SceneProp* GetScenePropById(uint32_t id);
    int GetScenePropCount() const;
    // The element ID of the n-th prop in ID order; 0 past the end.
    uint32_t GetScenePropIdAt(int n) const;
    SketchEditor* GetCurrentSketchEditor() const;
    SketchEditor* GetSketchEditor(int index) const;
    int GetSketchEditorCount() const;
    // Selects the editor's node and deselects the others' items and nodes;
    // the editor that stops being current hides its comments.
    void SetCurrentSketchEditor(SketchEditor* editor);
    void HideSketchComments();
    QString GetPublicAddressText() const;
    void SetPublicAddressText(const QString& text);
    // The stored data folder, replaced by the default one when it does not
    // name an existing folder.
    QString GetDataFolder();
    void SetDataFolder(const QString& folder);
    // True while a cloth controller exists or an avatar is loaded (the
    // modular design's blocks add theirs when the pattern editor keeps them).
    bool HasDocumentContent() const;

    // --- Patterns of the garment: the pattern editor's, then the cloth
    // controller's. Results are in that order, in list order, each shape
    // once. ---
    ClothItems* GetPatternEditorItems() const;
    ClothItems* GetClothControllerItems() const;
    // The cloth controller's simulated piece for the pattern; null without a
    // cloth controller or a piece.
    Pattern* GetClothPieceOfPattern(const Pattern* pattern) const;
    // The edge graph of the current cloth, held by the Library; null without
    // a cloth controller. It is built anew when none is held or the cloth
    // says it is stale (with synchronize the pattern editor first brings the
    // cloth up to date); rebuilt tells whether that happened.
    MergedGraph* GetMergedGraph(bool& rebuilt, bool synchronize);
    void CollectAllPatterns(std::vector<Pattern*>& out) const;
    // The seam-line pair groups of the pattern editor and of the cloth
    // controller, each once, appended in list order.
    void CollectAllSeamLinePairGroups(std::vector<SeamLinePairGroup*>& out) const;
    // The pattern editor's patterns in list order; none without an editor.
    void CollectPatternEditorPatterns(std::vector<Pattern*>& out) const;
    // Each pattern followed by its prints.
    void CollectAllPatternsInto(std::vector<FabricShape2D*>& out) const;
    // The prints of every pattern that have a fabric of their own.
    void CollectAllFabricPieces(std::vector<FabricShape2D*>& out) const;
    // Element type that GetSelectedShapesOfKind takes for any kind.
    static constexpr int kAnyShapeKind = 78;
    // The selected fabric shapes of the element type (kAnyShapeKind: any),
    // each once, in ID order; with skipMarked the special kinds are left out.
    // A selected piping adds its pattern, a selected binding or binding
    // pattern the patterns of the binding's segments, when of that type (so
    // never for kAnyShapeKind).
    void GetSelectedShapesOfKind(int kind, std::vector<FabricShape2D*>& out, bool skipMarked) const;
    void GetSelectedButtonHeads(std::vector<Pattern*>& out) const;
    void GetSelectedButtonHoles(std::vector<ButtonHole*>& out) const;
    // Empties out; then, fabric by fabric, every garment shape whose fabric
    // one of the selected shapes of the given shape's type uses.
    void CollectShapesSharingFabricWithSelection(const FabricShape2D* shape, std::vector<FabricShape2D*>& out) const;
    // The fabrics of the fabric list, in its order, that some pattern of the
    // list uses.
    void CollectFabricsOfPatterns(FabricLibrary& out, const PatternList& list) const;
    // CollectUsedFabrics, keeping the fabrics that some pattern of the blocks
    // is cut from.
    void CollectUsedFabricsOfBlocks(const PatternBlockList& blocks, FabricLibrary& out) const;
    // Empties out, then the fabric of each shape that has one, each once.
    void CollectFabricsOfShapes(const std::vector<FabricShape2D*>& shapes, FabricLibrary& out) const;
    // Empties out; then, for each fabric in order, every garment shape
    // (CollectAllPatternsInto) cut from it.
    void CollectPatternsOfFabrics(const std::vector<const Fabric*>& fabricList, std::vector<FabricShape2D*>& out) const;
    void CollectPatternsOfFabricLibrary(const FabricLibrary& fabricList, std::vector<FabricShape2D*>& out) const;
    // Appends the materials of every garment shape not yet in out.
    void CollectUsedMaterials(std::vector<Material*>& out) const;

    // --- Names of new and copied library items (kinds 34, 51, 52). ---
    // "FABRIC n", "Button n" ("Default Button" first), "Buttonhole n"
    // ("Default Buttonhole" first), n one above the highest listed; empty
    // for another kind.
    QString MakeNewItemName(int kind) const;
    // The copy base of name followed by one above the highest copy number
    // among the listed items of the kind.
    QString MakeCopyItemName(int kind, const QString& name) const;
    // "Fabric" → "Fabric Copy", "Fabric Copy 2" → "Fabric Copy".
    static QString MakeCopyName(const QString& name);

    // --- Feature switches, numbered from 0. ---
    // Appends 122 switches, each on when value is not 0.
    void InitPlugIns(int value);
    // False for a number outside the table.
    bool IsPlugInEnabled(const int& number) const;
    // Ignored for a number outside the table.
    void SetPlugInEnabled(int number, bool enabled);

    // --- Simulation, render and 3D-editing properties. ---
    SimulationProperties& GetSimulationProperties();
    const SimulationProperties& GetSimulationProperties() const;
    // Applied to the document when the animation mode is entered or left.
    SimulationProperties& GetSecondSimulationProperties();
    RenderProperties& GetRenderProperties();
    // Set while the render settings apply a whole image preset.
    bool IsApplyingImageSettings() const;
    void SetApplyingImageSettings(bool on);
    Editing3DProperties& GetEditing3DProperties();
    // Sets the document's solver thread count (see
    // SimulationProperties::SetThreadCount) and returns the count granted.
    unsigned SetSimulationThreadCount(unsigned count);
    // The simulation presets, in the order the preset list shows them.
    std::vector<std::unique_ptr<SimulationProperties>>& GetSimulationPresets();
    // Index of the preset with that name; else of the last one named
    // "Custom"; else -1.
    int FindSimulationPreset(const QString& name) const;
    // Copies the preset's names and parameters into the document's
    // simulation properties, keeping the document's thread count and the
    // solver values no preset carries (frame time of the solver, seam spring,
    // surface damping, wind, post-step intersection resolution), and brings
    // the values into their ranges: time step at least 0.001 s, 1 to 50
    // sub-steps, at least one CG iteration, 1 to 5 self-collision
    // iterations. The ground plane takes the ground switch and height. True
    // when the new preset name is "Normal", "Complete" or "Nonlinear" (the
    // preset kind then follows it).
    bool ApplySimulationPreset(const SimulationProperties& preset);

    // --- Simulation presets and their kind. ---
    // Rebuilds the preset list from the "*.smp" files of the simulation
    // preset folder (suffix in any case), by name ignoring case, each read
    // into a default record named after its file (a file that does not read
    // is skipped), then one default record named "Custom"; ends the preset
    // loading.
    void LoadSimulationPresets();
    // Make the preset of that name current (a missing one falls back to the
    // last "Custom"), store the kind (0 for "Normal" and "Custom", 2 for
    // "Nonlinear") and show the document's record in the property editor.
    void ResetSimulationToNormal();
    void SelectNonlinearSimulationPreset();
    void SelectCustomSimulationPreset();
    // Applies the preset at that position of the list; none past the end.
    void ApplySimulationPresetAt(unsigned index);
    // Copies the source's parameters into every preset named "Custom" (case
    // ignored).
    void CopyToCustomSimulationPresets(const SimulationProperties& source);
    void SetCustomSimulationPresetAndApply(const SimulationProperties& source, unsigned index);
    // The preset kind is the simulation quality: 0 Normal, 1 Complete, 2
    // Nonlinear. Update sets it from the document's preset name (exact
    // names only) and tells whether one matched; other names keep it.
    bool UpdateSimulationPresetKind();
    void SetSimulationPresetKind(int kind);
    // Set from the Library's creation until the preset folder has been read:
    // meanwhile the simulation file reader names each preset after its file.
    bool IsLoadingSimulationPresets() const;
    void SetLoadingSimulationPresets(bool loading);

    // --- Solid colliders. ---
    // The collision meshes the cloth meets besides the avatars; the Library
    // owns them. The first is the ground plane, made with the Library
    // (through the origin, normal (0, 1, 0)) and kept for its whole life.
    const std::vector<std::unique_ptr<Mesh>>& GetColliders() const;
    BoundingTriangle* GetGroundPlane() const;
    // Takes ownership; null is ignored.
    void AddCollider(Mesh* collider);
    // Removes and deletes the collider; false when the list does not hold
    // it. The ground plane stays.
    bool RemoveCollisionObject(Mesh* collider);

    // --- Controllers and simulation stepping. ---
    // Every controller of the scene; the list owns them and is walked in its
    // order. Skin controllers have type code 7, cloth 8, wind 11.
    ElementVector<Controller*>& GetControllers();
    // The scene's wind, one of GetControllers(); null when there is none.
    Controller* GetWindController() const;
    void SetWindController(Controller* controller);
    // The playback controller (the animation editor's timeline) and the
    // recording controller, made with the Library, which owns them; tests may
    // put others in their place.
    AnimationTimeline* GetAnimationController() const;
    void SetAnimationController(std::unique_ptr<AnimationTimeline> timeline);
    AnimationTimeline* GetSceneAnimation() const;
    void SetSceneAnimation(std::unique_ptr<AnimationTimeline> timeline);
    // How to cut the next frame: sub-step length (s) and count, and the
    // animation time the frame ends at (0 unless the simulation follows the
    // animation). The length is at least kMinSubStepTime.
    void ComputeSubSteps(float& subStepTime, unsigned& subStepCount, float& targetTime) const;
    // Advances the scene by subStepCount sub-steps of subStepTime seconds:
    // per sub-step the colliders, the animation editor, the skins, the wind
    // and every cloth controller, in that order. reachedEnd tells whether
    // the animation editor's timeline reached its end.
    void Simulate(unsigned subStepCount, float subStepTime, bool& reachedEnd);
    // Steps every controller of the type code. Each cloth controller (8)
    // gets its own copy of the document's solver parameters carrying the
    // current wind and the step length; the other kinds get none.
    void ApplyControllerProperties(int typeCode, float time);
    // Seconds the skin phase of the last sub-step took.
    double GetLastSkinTime() const;
    static constexpr float kMinSubStepTime = 3.33333e-4f;

    // --- Application mode, tool tests and state flags. ---
    int GetCurrent3DTool() const;
    void SetCurrent3DTool(int tool);
    bool IsSelectOrPinTool() const;
    bool IsSelectionTool() const;
    bool IsPinTool() const;
    bool IsLineTackTool() const;
    bool IsLineTackOnPatternTool() const;
    bool IsLineTackOnAvatarTool() const;
    bool IsEditLineTackTool() const;
    bool IsButtonTool() const;
    bool IsCutLineTool() const;
    bool IsCutLineOnPatternTool() const;
    bool IsCutLineOnAvatarTool() const;
    bool IsFlatteningTool() const;
    bool IsPlacementOnFabricMode() const;
    bool IsPlacementSnapshot() const;
    bool IsPlacementOrUVEditorMode() const { return IsPlacementOnFabricMode() || IsUVEditorMode(); }
    bool IsUVEditorMode() const;
    // An OpenGL context is current on the calling thread. The render layer
    // installs the question; without it no context is.
    static bool HasCurrentGLContext();
    static void SetGLContextQuery(bool (*query)());
    // Some registered element is selected.
    bool HasSelection() const;
    // Some skin controller follows an animated joint.
    bool HasAnimatedSkin() const;
    // Whether a key (Qt key code) is held; keys never pressed are not.
    bool IsKeyHeld(int key) const;
    void SetKeyHeld(int key, bool held);
    // The gizmo key: 'P' with the divided gizmo (also when no gizmo type is
    // stored), else 'W'.
    bool IsGizmoKeyHeld() const;

    // Actions go by the number the main window gives each of its menu and
    // tool-bar actions (MainFrameBase::IsActionChecked); 0 is none.
    // The action that started the current command; undo records keep it.
    int GetCurrentAction() const;
    void SetCurrentAction(int action);
    void ClearCurrentAction();
    // The main window registers its actions of the 2D edit modes and 3D tools.
    void SetModeAction(short mode, int action);
    void SetToolAction(int tool, int action);
    // The action of the current command as the focused view sees it; 0
    // without a main frame or when no registered action fits.
    int GetCurrentCommandAction() const;

    // 0 normal, 1 complete, 2 complete nonlinear.
    int GetSimulationQuality() const;
    // Quality 1 and the preset "Complete", shown in the property editor.
    void SelectCompleteSimulation();

    // --- Preference values and interface state (plain values, not stored). ---
    // The preference values as one record, for readers of several.
    const LibraryPreferences& GetPreferences() const;
    // New cloth meshes are quad meshes.
    bool GetQuadMeshPreference() const;
    void SetQuadMeshPreference(bool quad);
    // The particle distance in millimetres that new patterns take.
    float GetDefaultParticleDistance() const;
    void SetDefaultParticleDistance(float millimetres);
    // The next free pin group index: pin readers raise it above every group
    // they load, pattern copies shift copied groups above it.
    unsigned int& NextPinGroupIndex();
    int GetRefreshTextureType() const;
    void SetRefreshTextureType(int type);
    // Callers save the flag, set it around a modal dialog and restore it.
    bool IsModalDialogOpen() const;
    void SetModalDialogOpen(bool open);
    bool IsScriptConsoleOpen() const;
    void SetScriptConsoleOpen(bool open);
    // Size factor of the 3D window's overlay icons and gizmo handles.
    float GetIconScale3D() const;
    void SetIconScale3D(float scale);
    // Cleared while material and texture loading adds an image to the image
    // library.
    bool GetImageLibraryFlag() const;
    void SetImageLibraryFlag(bool flag);

    // --- Progress (through the interface layer's progress manager; nothing
    // happens without one). ---
    ProgressManagerBase* GetProgressManager() const;
    // Not owned; the interface layer removes it before it goes.
    void SetProgressManager(ProgressManagerBase* manager);
    // Opens a progress level that pauses a running simulation while shown.
    void BeginProgress();
    // A level that lets the simulation run and processes no events on its
    // updates (the automatic arrangement).
    void BeginModelessProgress();
    // As BeginProgress, with the cancel button shown when asked; answers the
    // progress window (its canceled() signal), null without a manager.
    QObject* BeginProgressWithCancelOption(bool showCancel);
    // Closes the current level, or every level.
    void EndProgress(bool allLevels);
    bool IsProgressVisible() const;
    // Shows the text and the percentage (above 100 shows 100); then, when
    // the manager lets events run and a main frame exists, processes the
    // pending events once.
    void SetProgress(const QString& text, int percent);
    // The same without a text; the manager's result, or 0 when no events
    // were processed.
    int SetProgressValue(int percent);
    void SetProgressMode(int mode);

    // --- Display units. ---
    // Millimetres into the display unit and back.
    float ToDisplayUnit(float millimetres) const;
    float FromDisplayUnit(float value) const;

    // --- Gizmo type: 0 combined, 1 divided. ---
    int GetGizmoType() const;
    // Stores the type; the main frame gives it to the 3D view's gizmo tool
    // when that tool is current.
    void SetGizmoType(int type);
    // SetGizmoType with 1 when the preference says "Divided", else 0.
    void ApplyGizmoTypePreference();

    // --- Mat shapes by mask: bit i (bit i % 32 of word i / 32) names mat
    // shape i; bits past the list are ignored. ---
    void HideMatShapes(std::vector<uint32_t> mask);
    void ShowMatShapes(std::vector<uint32_t> mask);

    // --- Sketch display state. ---
    short GetSketchEditorState() const;
    // Stores the state, refreshes every sketch editor and hands the state to
    // the main frame's 2D view.
    void SetSketchEditorState(short state);
    // Deselects every sketch editor and clears the current one.
    void DeselectSketchEditors();

    // --- Document change and main-frame forwards. ---
    // The pattern editor updates its garment after a change (false without
    // one); with resetCloth the cloth controller drops its cached item state.
    bool MarkCurrentPatternModified(int a, int b, bool resetCloth);
    void ShowMainFramePanel(int panel, bool show, bool checkAction);
    // Shows the element in the property editor and, for an element, refreshes
    // the property panel.
    void ShowPropertiesAndRefresh(Element* element);

    // --- Releasing shared items: each drops one reference of the item (null
    // does nothing) and then deletes every unreferenced item of the lists
    // that may hold it or what it used. ---
    void ReleaseButtonHeadStyle(ButtonHeadStyle* style);
    void ReleaseButtonHoleStyle(ButtonHoleStyle* style);
    void ReleasePattern(Element* pattern);
    void ReleasePatternBlock(Element* block);
    void ReleaseSeamLinePairGroup(Element* group);
    void ReleaseSecondListSeamGroup(Element* group);
    void ReleasePuckeringStyle(PuckeringProperty* style);
    void ReleaseTopStitchStyle(TopStitchStyleProperty* style);
    // The texture of the webcam stream: one reference is the Library's.
    Texture* GetWebcamTexture() const;
    void SetWebcamTexture(Texture* texture);
    void ReleaseWebcamTexture();

    // The same flags as AreMessageBoxesEnabled and IsViewInteractionEnabled:
    // views draw only while view drawing is on.
    bool IsMessageBoxEnabled() const;
    void SetMessageBoxEnabled(bool enabled);
    bool IsViewDrawingEnabled() const;
    void SetViewDrawingEnabled(bool enabled);
    bool GetRenderFlag2D() const;
    void SetRenderFlag2D(bool value);
    bool IsPopupOpen() const;
    void SetPopupOpen(bool open);
    // Set while the pattern snapshot dialog is shown.
    bool GetPlacementFlag() const;
    void SetPlacementFlag(bool shown);
    bool GetMultiViewCaptureClipboardCopy() const;
    void SetMultiViewCaptureClipboardCopy(bool value);
    bool IsSmartPanningEnabled() const;
    void SetSmartPanningEnabled(bool enabled);
    // The interface scale and the screen number are the resolution ratio and
    // the last screen number above; widget resizing is the resizing flag.
    float GetInterfaceScale() const;
    int GetScreenNumber() const;
    void SetScreenNumber(int number);
    bool IsWidgetResizingEnabled() const;
    void SetWidgetResizingEnabled(bool enabled);
    // Resizing as the splash screen read it from the settings.
    bool GetWidgetResizing() const;
    void SetWidgetResizing(bool enabled);
    // Factor applied to screen and scene positions of mouse events.
    double GetScreenScale() const;
    void SetScreenScale(double scale);
    // While 1, styles read with thick lines are appended even when listed.
    int GetStyleImportMode() const;
    void SetStyleImportMode(int mode);
    void ClearStyleImportMode();
    // Minutes, kept within [0.5, 60]; a value that is not a number is refused.
    double GetAutoSaveInterval() const;
    void SetAutoSaveInterval(double minutes);
    // 1 when autosave writes garments, else 0.
    int GetAutoSaveFileType() const;
    void SetAutoSaveFileType(int type);
    // Once per process, before the first document: removes the temporary
    // folders of instances that no longer run, starts the counters and reads
    // the preferences of the group "preference" (autosave interval, smart
    // panning, capture copy, cut spreading, ligne sizes).
    void LoadStartupSettings();
    // After an edit, and on the window's timer while the document is
    // modified: when autosave is on and its interval has passed since
    // the last one, the main frame saves the document (of the file type)
    // into this instance's autosave folder, and the 2D view shows its
    // notice; true when it saved. Never in the physical property emulator.
    bool AutosaveIfDue();
    // Counters handed out and then advanced.
    int NextFolderNumber();
    int NextTextureFileNumber();
    void SetFolderCounter(int value);
    void SetTextureFileCounter(int value);
    // Seam-line stitches of the wrong kind found and reset while reading.
    void CountSeamStitchChange();
    int GetSeamStitchChanges() const;
    void ResetSeamStitchChanges();
    // Display unit of lengths: 0 metre, 1 foot, 2 inch, 3 centimetre, 4
    // millimetre.
    int& GetCurrentUnitRef();
    void SetUnitCode(int unit);
    // Smallest step of the length spin boxes in the display unit: 0.001 for
    // inches, 0.01 for centimetres, 0.1 for millimetres; any other unit is a
    // programming error and gives 0.
    float GetUnitStep() const;

    // --- Interface state. ---
    MainFrameBase* GetMainFrame() const;
    // The main frame's 2D view as the 2D editors see it; null without one.
    PatternWindowHost* GetView2D() const;
    void SetMainFrame(MainFrameBase* frame);

    // Off while the script console is open: the message helpers show nothing.
    bool AreMessageBoxesEnabled() const;
    void SetMessageBoxesEnabled(bool enabled);
    // True while the 2D and 3D views take mouse and key input.
    bool IsViewInteractionEnabled() const;
    void SetViewInteractionEnabled(bool enabled);

    bool IsResizingUIEnabled() const;
    void SetResizingUIEnabled(bool enabled);
    bool IsAutoScreenResolution() const;
    void SetAutoScreenResolution(bool enabled);
    float GetScreenResolutionRatio() const;
    void SetScreenResolutionRatio(float ratio);
    // The screen the main window was on when minimised; -1 for none.
    int GetLastScreenNumber() const;
    void SetLastScreenNumber(int number);

    PlayMode GetPlayMode() const;
    void SetPlayMode(PlayMode mode);

    // --- Scene lighting and the graphics card check. ---
    // The document's image-based lighting (environment image, intensity,
    // angle).
    LightProperties* GetLightProperties();
    // Once per Library (later calls only read the texture size limit): runs
    // the scene graph's four OpenGL probes with its context current, warns
    // about a card below the requirements and about Intel graphics (with
    // showMessages), and turns off the graphic options the card cannot do.
    // Defined with the render layer.
    void CheckGraphicCard(SceneGraph* sceneGraph, bool showMessages);
    bool IsGraphicCardChecked() const;
    bool IsShaderSupported() const;
    bool IsShadowSupported() const;
    bool IsNormalMapSupported() const;
    bool IsVBOSupported() const;
    int GetMaxTextureSize() const;

private:
    Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Purges that also drop the deleted entries from the lists borrowing them.
    void PurgeButtonHeadStyleLibrary();
    void PurgeTopStitchStore();
    void PurgePuckeringStore();
    // Makes each missing style store with one default style that the Library
    // holds once.
    void EnsureDefaultStyleStores();

    // Declared first so that they outlive every member: an element destroyed
    // with the Library may still add a record.
    std::vector<LeakRecord> leakRecords;
    QString leakLog;
    Transformer documentRoot;
    // Not owned: the pattern editor's undo stack and the avatar manager.
    UndoStackHolder* undoStackHolder = nullptr;
    AvatarManagerBase* avatarManager = nullptr;
    // Kept until the document's items are gone, so that their clearing can
    // still report.
    std::unique_ptr<ReportSender> reportSender;

    // The document's parts. The item lists come first so that they go last:
    // what the other records hold may point into them.
    // Each record is held through a pointer, so that only the files that
    // use a record include its header.
    std::unique_ptr<LibraryStores> stores;
    std::unique_ptr<LibrarySimulationState> simulationState;
    std::unique_ptr<LibraryInterfaceState> interfaceState;
    std::unique_ptr<LibraryPreferences> preferences;
    std::unique_ptr<LibraryGraphicCard> graphicCard;
    std::unique_ptr<LibraryViewStates> viewStates;
    std::unique_ptr<LibraryCounters> counters;
    std::unique_ptr<LibraryFileState> fileState;

    // Simulation files and display states
public:
    // The cloth display state the 3D drawing reads, and the avatar display
    // state kept while no avatar manager is installed. Both are read from
    // the settings when the Library is made (when an application object
    // exists) and written back by Clear.
    ClothControllerDisplayState& GetClothDisplayState();
    AvatarDisplayState& GetAvatarDisplayState();
    // Reads both from the settings again; they are then written back by
    // Clear.
    void LoadDisplayStates();
    // Writes the cloth display state and the avatar display state (the
    // avatar manager's own when one is installed). The Library's states are
    // written only once they were read, so that a run that never read them
    // (no application object) does not overwrite the user's choices.
    void SaveDisplayStates();

private:
    bool LoadDisplayStatesWithApplication();
    // Declared after the view states, which its initialiser reads.
    bool displayStatesLoaded = LoadDisplayStatesWithApplication();

    // Fabric faces and colourways
public:
    // Makes the colourway current without undo record or panel refresh;
    // without a pattern editor only the index changes. False for an index
    // outside the colourways.
    bool SwitchColorwayQuietly(int index);
    // A colourway holding a deep copy of the current row of every fabric
    // that keeps rows (listed fabrics, fabrics of prints, of button and
    // buttonhole styles, of zippers and of stitch entries), of the zippers'
    // slider and puller materials and the stitch entries' materials, and of
    // the current grain line of every garment shape; the owners' IDs go with
    // the rows. No name, no picture.
    Coordination CaptureColorway() const;
    // Puts the snapshot's rows back as row `row` of every holder: each
    // fabric and shape gets exactly one entry, the snapshot's own when it
    // holds one for that owner, else a copy of the owner's first entry (an
    // owner made after the capture). A row beyond a holder's count is a
    // programming error of that holder.
    void RestoreColorwayRow(int row, const Coordination& snapshot);
    // Removes row `index` from every holder (each fabric once) and from the
    // grain lines of every garment shape.
    void RemoveColorwayEntry(int index);
    // Points every colourway's lists at the rows the holders keep at its
    // index (with their owners), so that a colourway taken out keeps them.
    void RebuildColorways();
    // The stitch step of RebuildColorways alone: every colourway's stitch
    // rows and stitch thread rows are emptied and refilled from the stitch
    // entries that keep rows (CollectColorwayStitches).
    void ResetColorwayLists();
    // The fabric holders of colourway rows, each once: listed fabrics, then
    // the fabrics of prints, of listed button styles, of listed buttonhole
    // styles, of zippers and of stitch entries.
    void CollectColorwayFabrics(std::vector<Fabric*>& out) const;

    // For each material in order, every garment shape whose fabric shows it
    // on face 0, 1 or 2 in the current colourway.
    void CollectPatternsOfMaterials(const std::vector<Material*>& materials, std::vector<FabricShape2D*>& out) const;
    // The face materials, in every colourway, of the fabrics of the garment
    // shapes.
    void CollectPatternFabricMaterials(MaterialSet& out) const;
    // The pattern fabrics' materials, those of the fabrics of the listed
    // button and buttonhole styles, of zippers and of stitch entries, and the
    // zippers' slider and puller materials and the stitch entries' own.
    void CollectUsedMaterials(MaterialSet& out) const;
    // The first fabric of the list that shows the material on a face in any
    // colourway; empty when none.
    static std::shared_ptr<Fabric> FindFabricOfMaterial(const Material* material, const FabricLibrary& fabricList);
    // For every pattern of the pattern editor, each outline line and each
    // line of its inner shapes whose topstitch style is one of the styles,
    // once per matching style.
    void CollectLinesUsingStyles(const std::vector<const TopStitchStyleProperty*>& styles,
                                 std::vector<Line*>& out) const;

    // Colourway rows of trims and stitches
public:
    // Stitch entries of a topstitch style that keep colourway rows.
    static constexpr int kStitchEntriesPerStyle = 5;
    // The zippers of the pattern editor, each once; none without one.
    void CollectColorwayZippers(std::vector<Zipper*>& out) const;
    // The stitch entries (the first five of each multi-stitch) of the listed
    // topstitch styles, each once.
    void CollectColorwayStitches(std::vector<StitchProperty*>& out) const;

    // Render mesh materials
public:
    // A material with its defaults, appended to the material list; a given
    // texture goes into its textures (held once more). Nothing holds the
    // material yet, so a purge deletes it until someone does.
    Material* NewMaterial(Texture* texture = nullptr);
    // The colourway switch's mesh steps, for the current colourway: the
    // first trim mesh of each listed button style takes the style's front
    // material; the face meshes of the editor's patterns and of their child
    // pieces take their face materials; every pattern and child piece then
    // refreshes its material caches.
    void ApplyButtonStyleMeshMaterials();
    void ApplyPatternMeshMaterials();
    void RefreshPatternMaterialCaches();

    // Zipper sliders
public:
    // The slider of each zipper of the pattern editor whose slider or one of
    // its parts is selected, in list order. A missing pattern editor is a
    // programming error.
    void CollectSelectedZipperSliders(std::vector<ZipperSlider*>& out) const;
    // Inserts the two file texts (slider and puller image names) of each
    // zipper's slider. A missing pattern editor is a programming error.
    void CollectZipperSliderFiles(std::set<QString>& out) const;
    // Each zipper of the pattern editor gives its slider and puller meshes
    // their materials of the colourway row; none without a pattern editor.
    void ApplyZipperColorwayMaterials(unsigned int row) const;

    // File records, view controls, held buttons and plain state values
public:
    // The current file of each kind; every record starts from the path
    // "NULL". Numbers of the kinds that more than one subsystem keeps:
    static constexpr int kFileRecordCount = 18;
    static constexpr int kProjectFileRecord = 1;
    static constexpr int kAvatarSizeFileRecord = 3;
    static constexpr int kMotionFileRecord = 5;
    static constexpr int kMeasureFileRecord = 7;
    static constexpr int kAvatarTapeFileRecord = 8;
    static constexpr int kAnimationFileRecord = 6;
    static constexpr int kFabricFileRecord = 12;
    static constexpr int kButtonStyleFileRecord = 14;
    static constexpr int kButtonHoleStyleFileRecord = 15;
    // Null for an index outside [0, kFileRecordCount).
    FileRecord* GetFileRecord(int index);
    const FileRecord* GetFileRecord(int index) const;
    // ===== Project links and records of the last project read =====
    // The link flags of the last project read: a linked path names a member
    // of the package. A project leaves a flag its meta record does not carry
    // as it was.
    enum ProjectLink {
        kAvatarLink,
        kAvatarSizeLink,
        kClothLink,
        kScenePropLink,
        kAnimationLink,
        kPanLink,
        kArrangementLink,
        kProjectLinkCount
    };
    bool IsProjectLinked(int link) const { return link >= 0 && link < kProjectLinkCount && projectLinks[link]; }
    void SetProjectLinked(int link, bool linked)
    {
        if (link >= 0 && link < kProjectLinkCount)
            projectLinks[link] = linked;
    }
    // The current avatar package and pose file records.
    static constexpr int kAvatarFileRecord = 16;
    static constexpr int kPoseFileRecord = 17;
    // The garment record that the garment loaders keep.
    static constexpr int kGarmentFileRecord = 2;
    // ===== end of project links and records =====
    // The 3D view's key and mouse bindings; never null. Made with its
    // defaults; ReloadAVPreset reads it from the settings.
    AVPreset* GetAVPreset() const;
    void ReloadAVPreset();
    // Bit set of the held mouse buttons (Qt button flags).
    int GetHeldMouseButtons() const;
    void SetHeldMouseButtons(int buttons);
    // While set, a release of the pop-up binding opens no 3D context menu.
    bool IsContextMenuSuppressed() const;
    void SetContextMenuSuppressed(bool on);

    // Arrangement point and pan files: the whole lists are read or written.
    // A load reads every record before it touches the lists, so a broken,
    // cut or newer file changes nothing; it returns false (with a message
    // for a corrupted or newer file). The last file of each kind is kept in
    // its file record; Forget sets it back to "NULL".
    static constexpr int kArrangementFileRecord = 9;
    static constexpr int kPanFileRecord = 10;
    bool SaveArrangementFile(const QString& path);
    bool SavePanFile(const QString& path);
    bool LoadArrangementFile(const QString& path, bool withUndo);
    bool LoadPanFile(const QString& path, bool withUndo);
    void ForgetArrangementFile();
    void ForgetPanFile();
    // Pairs each arrangement point (pan) with the first later one that has no
    // twin yet and whose name is its mirror; a pan whose name holds "_R"
    // becomes the reversed one of its pair.
    void PairArrangementPoints();
    void PairPans();

    // Copies of the working pan and arrangement lists taken when an avatar
    // file has been read; the reader makes them owning.
    ElementVector<Pan*>& GetLoadedPans();
    ElementVector<Arrangement*>& GetLoadedArrangements();
    // The style lists the button code and the pattern editor's clipboard
    // writer read; they own nothing.
    ButtonHeadStyleLibrary& GetThirdButtonHeadStyles();
    ButtonHoleStyleLibrary& GetThirdButtonHoleStyles();
    const QStringList& GetStitchPresetFiles() const;
    void SetStitchPresetFiles(const QStringList& files);
    const QStringList& GetZipperSizeNames() const;
    void SetZipperSizeNames(const QStringList& names);
    // The sewing-length check reports a seam pair whose lengths differ by
    // more than the length tolerance (mm) or whose ratio differs by more
    // than the ratio tolerance, each only while its check is on.
    float GetSewingLengthTolerance() const;
    void SetSewingLengthTolerance(float millimetres);
    float GetSewingRatioTolerance() const;
    void SetSewingRatioTolerance(float ratio);
    bool IsSewingLengthChecked() const;
    void SetSewingLengthChecked(bool on);
    bool IsSewingRatioChecked() const;
    void SetSewingRatioChecked(bool on);
    // Set while the render properties' presets are initialised.
    bool IsRenderInitialising() const;
    void SetRenderInitialising(bool on);
    bool AreModularHiddenFunctionsOn() const;
    void SetModularHiddenFunctions(bool on);
    bool AreAutomaticDrapingFunctionsOn() const;
    void SetAutomaticDrapingFunctions(bool on);
    // Arrangement display kind and point radius (mm).
    int GetArrangementType() const;
    void SetArrangementType(int type);
    float GetArrangementPointRadius() const;
    void SetArrangementPointRadius(float millimetres);
    // Seven flags the project loader sets and tests; an index outside them
    // reads false and sets nothing.
    static constexpr int kProjectLoadFlagCount = 7;
    bool GetProjectLoadFlag(int index) const;
    void SetProjectLoadFlag(int index, bool on);
    const QString& GetClothFileInfoText() const;
    void SetClothFileInfoText(const QString& text);
    // Deformable-body animations take their number from the counter.
    int GetAnimationCounter() const;
    int IncrementAnimationCounter();
    void SetAnimationCounter(int value);
    // Sewing threads in the seam-line colour (else red).
    bool IsThreadSeamLineColour() const;
    void SetThreadSeamLineColour(bool on);
    // The library list widgets accept drops only while it is set.
    bool IsDropEnabled() const;
    void SetDropEnabled(bool enabled);
    const QString& GetBugReportPath() const;
    void SetBugReportPath(const QString& path);
    // Milliseconds of the steady clock (TickCountMilliseconds) at the last
    // auto-save, first at construction.
    double GetLastAutoSaveTime() const;
    void SetLastAutoSaveTime(double milliseconds);
    static double TickCountMilliseconds();
    // Which gizmo handles respond: 0 all, 1 select only, 2 move, 3 rotate.
    int GetGizmoHandleSet() const;
    void SetGizmoHandleSet(int handles);
    float GetGizmoScale() const;
    void SetGizmoScale(float scale);
    bool IsAutoSaveEnabled() const;
    void SetAutoSaveEnabled(bool enabled);
    // The time the Library was made.
    QDateTime GetSessionTime() const;
    bool GetMaterialRefresh() const;
    void SetMaterialRefresh(bool on);
    // Numbers given to the next registered button and buttonhole styles.
    int GetNextButtonStyleNumber() const;
    void SetNextButtonStyleNumber(int number);
    int GetNextButtonHoleStyleNumber() const;
    void SetNextButtonHoleStyleNumber(int number);
    bool IsTitleBarSettingMode() const;
    void SetTitleBarSettingMode(bool on);
    // Preference "SpreadCutPatternsAutomatically".
    bool IsSpreadCutPatternsAutomatically() const;
    void SetSpreadCutPatternsAutomatically(bool on);

    // Stitch colourways
public:
    // The colourway switch's stitch step, for the current colourway: every
    // sewing group of the pattern editor refreshes its topstitch and
    // puckering pairs and the thick lines of its two sides. Nothing without
    // a pattern editor.
    void RefreshStitchLayersForColorway();

    // Output records, asset items and current image
public:
    // Made with the Library, deleted by Clear (null afterwards).
    MediumProperties* GetMediumProperties() const;
    RenderingProperties* GetRenderingProperties() const;
    FitmapProperties& GetFitmapProperties();

    // The online asset items the asset browser downloads.
    std::vector<OnlineAssetItem>& GetAssetItems();
    // Both flags clear.
    static OnlineAssetItem MakeOnlineAssetItem(const QString& fileName, const QString& version, const QString& itemId,
                                               const QString& roomPath, const QString& fileSize);
    // The items not yet downloaded.
    int CountPendingAssetItems() const;
    // Rebuilds the item list from the asset platform's room tree (a JSON
    // object); a text that does not parse changes nothing and gives false.
    bool LoadOnlineAssetItems(const QString& text);
    // Where an item's file lives: the assets folder, the room path and "/"
    // (none for an empty room path), the file name. "" when a name would
    // lead outside the assets folder or is no plain file name.
    static QString GetOnlineAssetItemPath(const OnlineAssetItem& item);
    int GetCurrentAssetItem() const;
    void SetCurrentAssetItem(int index);
    int GetAssetItemCount() const;
    void SetAssetItemCount(int count);

    PointCacheOptions& GetPointCacheOptions();

    // The current image holds one reference of its own. Setting another (or
    // none) gives that reference back and purges the unused images.
    Image* GetCurrentImage() const;
    void SetCurrentImage(Image* image);
    void ReleaseCurrentImage();

    ButtonPieces& GetButtonPieces();

    // ===== What the last garment read left =====
public:
    // The pattern editor's number of seam-line pair groups as the last
    // garment read left it.
    int GetSeamLinePairGroupCount() const { return seamLinePairGroupCount; }
    void SetSeamLinePairGroupCount(int count) { seamLinePairGroupCount = count; }

private:
    // Project link flags (see IsProjectLinked).
    bool projectLinks[kProjectLinkCount] = {};
    int seamLinePairGroupCount = 0;

    // ===== Hidden functions and automatic draping switched from the main window =====
public:
    // The export hidden functions: off at start; the main window's hidden
    // key turns them on for the rest of the run.
    bool AreExportHiddenFunctionsOn() const { return exportHiddenFunctions; }
    void SetExportHiddenFunctions(bool on) { exportHiddenFunctions = on; }
    // The automatic-draping switch: 0 off; kAutomaticDrapingAsk while the
    // garment loads ask whether to drape automatically (the main window's
    // hidden key), kAutomaticDrapingAlways for the try-on worker.
    static constexpr int kAutomaticDrapingAsk = 1000;
    static constexpr int kAutomaticDrapingAlways = 1001;
    int GetAutomaticDrapingSwitch() const { return automaticDrapingSwitch; }
    void SetAutomaticDrapingSwitch(int value) { automaticDrapingSwitch = value; }

private:
    bool exportHiddenFunctions = false;
    int automaticDrapingSwitch = 0;
    // ===== end of hidden functions and automatic draping =====

    // ===== Deleting the scene props =====
public:
    // Deletes every scene prop (with the hierarchy it holds) and forgets
    // their files.
    void DeleteSceneProps();
    // ===== end of scene props =====

    // ===== Arrangement points and bounding volumes (LibraryArrangementLists.cpp) =====
public:
    // Clears the selection, appends the point to the arrangement-point list
    // (which does not own it), selects it and shows the arrangement points.
    void AddArrangementPoint(Arrangement* point);
    // Takes the arrangement points among the elements out of the list (they
    // stay alive: the list does not own them) and shows the remaining ones.
    // A point's symmetric link is broken and recorded in a group "Delete
    // Arrangement Point", added to the enclosing group when one is given,
    // else pushed; a group without records is dropped. Putting the points
    // back on undo is the caller's record of the list.
    void DeleteArrangementPoints(const std::vector<Element*>& elements, UnReMultipleOperations* enclosing);
    // Takes the pans among the elements out of the pan list (not deleted)
    // and shows the bounding volumes; no undo step of its own.
    void DeleteArrangementVolumes(const std::vector<Element*>& elements);
    // ===== end Arrangement points and bounding volumes =====
    // ===== The modular design =====
public:
    // The modular design's blocks enter the document's reference-counted
    // pool here (once); the pool deletes a block whose count has fallen to
    // 0 when it is purged.
    void RegisterBlock(Element* block);
    // The pattern editor's modular design; null without an editor.
    PatternBlockManager* GetModularDesign() const;
    // Appends the document's fabrics and styles, in document order, that
    // the blocks of the design use.
    void CollectDesignFabrics(const PatternBlockManager& design, FabricLibrary& out) const;
    void CollectDesignButtonStyles(const PatternBlockManager& design, ButtonHeadStyleLibrary& out);
    void CollectDesignButtonHoleStyles(const PatternBlockManager& design, ButtonHoleStyleLibrary& out);
    void CollectDesignTopStitchStyles(const PatternBlockManager& design, TopStitchStylePropertyLibrary& out) const;
    // Take the given fabrics and styles out of the document as undo records
    // under parent ("Delete Button", "Delete Buttonhole", "Delete
    // Topstitch"); an empty list does nothing.
    void DeleteFabrics(const std::vector<Fabric*>& fabrics, UnReMultipleOperations* parent);
    void DeleteButtonStyles(const std::vector<ButtonHeadStyle*>& styles, UnReMultipleOperations* parent);
    void DeleteButtonHoleStyles(const std::vector<ButtonHoleStyle*>& styles, UnReMultipleOperations* parent);
    void DeleteTopStitchStyles(const std::vector<TopStitchStyleProperty*>& styles, UnReMultipleOperations* parent);
    // ===== end of the modular design =====

    // ===== Online asset items (LibraryOnlineAssets.cpp) =====
public:
    // Records of one asset list past this many are dropped: a server's
    // answer may not grow the list without bound.
    static constexpr int kMaxOnlineAssetItems = 100000;
    // Rooms nested deeper are passed over; the parser's own nesting bound
    // already keeps a parsed tree well above it.
    static constexpr int kMaxAssetRoomDepth = 100;

private:
    // Appends the room's items to the list, its sub-rooms' first; the
    // room's path is the parent path, "/" and its name, without "/Assets/".
    // Records beyond kMaxOnlineAssetItems are counted in dropped.
    void WalkAssetRoom(const QVariantMap& room, const QString& parentPath, int depth, int& dropped);
    // ===== end of online asset items =====
};

} // namespace Quilvane
