#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QDeadlineTimer>
#include <QString>

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Editor/PatternWindowPicker.h"
#include "Source/PatternEditor/Editor/SubLayer.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Line/LineChain.h"
#include "Source/PatternEditor/Line/LineEdge.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Mesh/EdgeVoxel.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Stitch/SteamStroke.h"
#include "Source/PatternEditor/UnRe/UnReTransformTexture.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

class QOpenGLFramebufferObject;
class QPainter;
class QTextStream;

namespace Quilvane {

class Binding;
class BusyGuard;
class Camera;
class Controller;
class CutLineShape;
class Fabric;
class FabricLibrary;
class GarmentInfoData;
class GradingRuleTable;
struct DXFExportOption;
class GarmentInfoTexts;
class HierarchyDeposit;
class ObjLoader;
class ParametricPoint;
class Line;
struct LineChainRecord;
class ParametricLine;
class Pattern;
class Piping;
class Point;
class PuckeringProperty;
class PuckeringPropertyLibrary;
class SeamLine;
class SeamLinePair;
class SeamLinePairGroup;
class SeamLineList;
class SelectedElement;
class StretchCurve;
struct GarmentReadState;
class SeamLineStitchPair;
class SegmentSet;
class Shape2DServices;
class SymmetryPairVector;
class TackLinePair;
class ThickParametricLine;
class ThickRegion;
class TopStitchStyleProperty;
class TopStitchStylePropertyLibrary;
class Transformer3D;
class TrimObject;
class Zipper;
class UnReFunction;
class UnReMultipleOperations;
class UndoPatternAndShape;
class UndoShapePointLine;

// The 2D garment editor: the garment's flat patterns, their sewing and
// trims, edited in the 2D window. It joins the document root when it is
// made, so that the Library finds it, and is the document's undo stack: a
// pushed record runs the editor's upkeep (the bindings) inside the same
// history entry, and undo and redo exchange the selection box's reference
// point of the records of the 2D side.
class PatternEditor : public Editor2D, public UndoStackHolder {
public:
    PatternEditor();
    ~PatternEditor() override;

    // Editor2D's, then the pattern editor's own members.
    void Initialize();

    // --- The undo stack. ---
    // Wraps the record in a new composite named with its text, lets the
    // zipper and binding upkeep add its repairs, pushes the composite and
    // brings the cloth up to date; when the cloth cannot follow, the step is
    // undone and dropped. Null is ignored.
    void AddUndo(UnReFunction* record) override;
    void AddUndo(std::unique_ptr<UnReFunction> record) override;
    // Discards the records above the current position, appends the record
    // and adds a history row; no synchronisation.
    void PushUndo(UnReFunction* record);
    // The same push, as the undo stack's own steps and the garment load call
    // it.
    void PushUndoRecord(UnReFunction* record) { PushUndo(record); }
    // Nothing while a press, a pan or a pop-up press runs, nor while the
    // program is busy.
    void Undo() override;
    void Redo() override;
    // Deletes the records above the current position, the last first, and
    // their history rows.
    void DiscardRedoRecords() override;
    size_t GetUndoRecordCount() const override { return undoStack.size(); }
    size_t GetUndoPosition() const override { return static_cast<size_t>(curStackPos + 1); }
    const UnReFunction* GetUndoRecord(size_t index) const override;
    // The undo position at which the garment was last written.
    int GetSavedUndoPosition() const { return savedUndoPosition; }
    void SetSavedUndoPosition(int position) { savedUndoPosition = position; }

    // --- Running undo records and the cloth synchronisation (PatternEditor.cpp, PatternEditorClothSync.cpp). ---
    // Runs one record and refreshes what it touched: the print layout grid,
    // the property editor when the record asks for it, the cloth, and the
    // editor's interaction state. Undoing synchronises with the
    // whole-garment flag of the record below (set at the bottom), redoing
    // with the record's own.
    void UndoRecord(UnReFunction* record);
    void RedoRecord(UnReFunction* record);
    // Takes the record's change back at once and deletes it; it is not on
    // the stack, whose position and history stay as they are.
    void UndoAndDiscard(UnReFunction* record);
    // The record's post-update at index (none for a negative index), then
    // its level as GetUndoRecordLevel gives it.
    int PostUpdateRecordLevel(bool withPending, int index);

    // Brings the simulated cloth up to the largest pending change level
    // (with force as if it were 5): buttons only below 3, the sub-layers at
    // 3, the changed patterns' lines and cloth data at 4, from 5 the
    // changed patterns, their sewing and the cloth rebuilt. wholeGarment
    // takes every pattern and group and the pending level of earlier
    // synchronisations. Commands and editor input are refused while it runs
    // (its progress reports let events through). False, with the change
    // levels left, when a pattern cannot be rebuilt or when it is entered
    // again from inside itself.
    bool SynchronizeCloth(bool wholeGarment, bool force);
    // After a re-mesh every glued 3D object (the parent node of each shape
    // of the document) finds its glue point on its pattern's new mesh, or
    // stops counting as glued where the point left the flat pattern.
    void RefindGlueAfterRemesh();
    // The outlines of the patterns re-meshed for their sewing, their 2D
    // meshes rebuilt (keepShape, forcePlacement) and the usable seam pairs
    // of the groups bound to the new meshes, with the taped lines' bands
    // standing in the patterns meanwhile. False, bands removed, when an
    // outline is invalid (the pattern tells the user) or the sewing cannot
    // be meshed.
    bool RebuildCloth(bool wholeGarment, const std::vector<Pattern*>& patterns, SeamLinePairGroupList& groups,
                      bool keepShape, bool forcePlacement);
    // Every pattern's, child shape's and print's level back to 0; with
    // pending the pending level too.
    void ResetChangeLevels(bool pending);
    // A binding pattern of the garment has a level above 4.
    bool HasChangedBindingPattern();
    // Renumbers the garment's children; true at the first pattern that is
    // not a piping pattern and whose outline is invalid (it reports why).
    bool HasInvalidOutline(const std::vector<Pattern*>& patterns);

    // What the synchronisation asks of the 3D window, which only the window
    // layer can do; an empty member does nothing (headless runs).
    struct ClothSyncWindowHooks {
        // The simulated cloth anew from the editor's items for the patterns.
        std::function<void(PatternEditor* editor, const std::vector<Pattern*>& patterns, bool flag)> recreateCloth;
        std::function<void()> refreshRenderers;
    };
    static void SetClothSyncWindowHooks(ClothSyncWindowHooks hooks);
    static const ClothSyncWindowHooks& GetClothSyncWindowHooks();

    // The undo position at which the garment was last in step with a file;
    // -1 before any.
    int32_t GetSynchronizedPosition() const { return synchronizedPosition; }
    void SetSynchronizedPosition(int32_t position) { synchronizedPosition = position; }

private:
    // The print layout grid and the property editor after a record ran.
    void RefreshAfterRecord(const UnReFunction* record);

    int32_t synchronizedPosition = -1;
    // Set while SynchronizeCloth runs, so that it is not entered again.
    bool synchronizingCloth = false;

public:
    // --- Member defaults, the edit-mode switch and the display flag word
    // (PatternEditorMembers.cpp, PatternEditorEditMode.cpp, PatternEditorDisplayFlags.cpp). ---
    // The starting values of the editor's members; ends in mode 21.
    void InitMembers();
    // Empties the garment (its items, the copy buffer, the pending change
    // level, the cloth simulating it, the pattern blocks and the grading
    // sizes and tables) and takes the 2D side's records off the undo stack,
    // the avatar side's staying; the current and synchronized positions move
    // down with the records removed below them. Ends in mode 21.
    void ClearGarment();
    // A copy being placed no longer shows as a preview; the placement tool
    // drops its own preview.
    void ClearPlacementPreview();

    // The handles of a texture-transform edit in the 2D window: what they
    // move (0 position, 1 rotation, 2 scale, 3 corner) and whether they
    // start active.
    struct TextureEditHandle {
        int kind = 0;
        bool active = false;
    };
    static constexpr int kTextureEditHandleCount = 6;
    const std::array<TextureEditHandle, kTextureEditHandleCount>& GetTextureEditHandles() const
    {
        return textureEditHandles;
    }

    // What the mode switch asks of the windows, which only the window layer
    // can do; an empty member does nothing (headless runs).
    struct EditModeWindowHooks {
        // The 3D window's edit mode; -1 without a 3D window.
        std::function<int()> get3DEditMode;
        std::function<void(int mode, bool keepPanel)> set3DEditMode;
        std::function<void(bool show)> showBrushPanel;
        // 0 default, 1 stitch, 2 puckering, 3 grading page of the object browser.
        std::function<void(int page)> showBrowserPage;
        // The mode's own tool beside the view's; null for a mode without one.
        std::function<std::unique_ptr<PatternWindowAction>(uint16_t mode, PatternEditor* editor)> makeCompanionTool;
        // The tool's reset on Escape or Delete.
        std::function<void(PatternWindowAction* tool)> resetCompanionTool;
        std::function<void()> redraw2D;
        std::function<void()> hideCursorMessage;
    };
    static void SetEditModeWindowHooks(EditModeWindowHooks hooks);
    static const EditModeWindowHooks& GetEditModeWindowHooks();

    // The one place where the edit mode changes: ends the old mode, makes the
    // new one's tool, sets the display bits the mode shows and keeps the 3D
    // window in step (with mirror). keepPanel leaves the object browser page
    // as it is. Nothing without a 2D view.
    void SetEditMode(uint16_t mode, bool mirror, bool keepPanel);
    // Escape and Delete: the tool drops what it holds, placing and axis
    // picking return to the mode they came from.
    void CancelCurrentTool();
    // Undo and Redo stop at the Escape while the mode tool of a mode that
    // cancels through it has a gesture under way.
    bool HasPendingToolEdit() const;
    // The 2D window's keys, offered to the mode tool first: in the box,
    // lasso, pinning and button modes the tool and then the window's own key
    // handling take the key; in modes 20, 71, 72 and 77 the tool alone. A
    // release reaches the tool in the box, lasso, pinning and button modes
    // and in 71 and 72, the tool alone taking it in 72. True: the window's
    // own handling is left out (never without a tool).
    bool ModeToolKeyPress(QKeyEvent* event, int& cursorId);
    bool ModeToolKeyRelease(QKeyEvent* event, int& cursorId);
    // Select All of the main window in the button, tack, outer seam
    // allowance, notch, sub-layer and annotation modes: the mode tool selects
    // its own items. False leaves Select All to the editor.
    bool ModeToolSelectAll();
    void ClearModeTemporaries();
    void ClearAxisMarks();
    // Edit Sewing keeps a copy of the seam line it starts to modify, so that
    // Escape puts the line back; null forgets it. The sewing's side lines
    // are plain parametric lines, so any parametric line is kept.
    void SetModifiedSeamLine(ParametricLine* line);
    ParametricLine* GetModifiedSeamLine() const;
    // The patterns' steam strokes again, before the brush modes draw them.
    void PrepareBrushModes();
    PatternWindowAction* GetCompanionTool() const { return companionTool.get(); }
    uint16_t GetReturnModeAfterPlacing() const { return returnModeAfterPlacing; }
    uint16_t GetReturnModeAfterAxis() const { return returnModeAfterAxis; }
    // The display bits the mode switch turned on itself and may turn off.
    uint32_t GetAutoDisplayFlags() const { return autoDisplayFlags; }
    bool IsTransformBoxResetPending() const { return transformBoxReset; }
    void SetTransformBoxResetPending(bool on) { transformBoxReset = on; }
    bool IsPointAndLineMode() const { return pointAndLineMode; }
    void SetPointAndLineMode(bool on) { pointAndLineMode = on; }
    bool IsDisplayBit800Enabled() const { return displayBit800Enabled; }
    void SetDisplayBit800Enabled(bool on) { displayBit800Enabled = on; }
    int32_t GetAxisState() const { return axisState; }
    std::vector<Line*>& GetAxisLines() { return axisLines; }
    void SetPickedAxisLine(Line* line) { pickedAxisLine = line; }
    Line* GetPickedAxisLine() const { return pickedAxisLine; }
    // Per-mode temporaries, emptied on every mode switch.
    std::vector<std::unique_ptr<Element>>& GetModeTemporaries(int list) { return modeTemporaries[list ? 1 : 0]; }
    bool GetModeFlag() const { return modeFlag; }
    void SetModeFlag(bool on) { modeFlag = on; }
    // While a copy is being placed, it follows the cursor as a preview.
    void SetPlacingPreview(bool on) { placingPreview = on; }
    bool IsPlacingPreviewOn() const { return placingPreview; }

    // The display flag word, bit by bit.
    void SetDisplayFlagBits(uint32_t mask) { displayFlags |= mask; }
    void ClearDisplayFlags(uint32_t mask) { displayFlags &= ~mask; }
    void ShowCutLines2D(bool on);
    void ShowDummyShapes(bool on);
    void ShowReferenceLines(bool on);
    void ShowOuterSeamAllowance(bool on);
    void SetLockUVGuide(bool flag) { uvGuideLock = flag; }
    void SetShowUVGuide(bool flag) { uvGuideState[0] = flag; }
    void SetPleatsFoldCount(int32_t value) { pleatsFoldCount = value; }
    int32_t GetPleatsFoldCount() const { return pleatsFoldCount; }
    const vec2& GetRotationAxis() const { return rotationAxis; }
    void SetRotationAxis(const vec2& axis) { rotationAxis = axis; }
    // Flags the shape's picked line as the axis line; the axis runs from its
    // world start to its world end. Nothing without a picked line.
    void SetRotationAxisFromPickedLine(Shape2D* shape);
    void SetRotationSnapshots(const std::vector<ShapePointLine>& snapshots) { rotationSnapshots = snapshots; }
    void SetSymmetricEditStatus(int32_t status, const std::vector<ShapePointLine>& listA,
                                const std::vector<ShapePointLine>& listB);
    int32_t GetSymmetricEditStatus() const { return symmetricEditStatus; }
    // Runs fn with the word cleared but for bits, then puts the word back
    // as it was (image export, snapshot dialogs).
    void WithDisplayFlagsOnly(uint32_t bits, const std::function<void()>& fn);
    void SymmetricMerge() {}

    // Orders by the shapes' top-left corners: with byY by y descending, then
    // x ascending; else by x ascending, then y descending. Equal keys keep
    // their order.
    static void SortShapesByKey(std::vector<Shape2D*>& shapes, bool byY);
    static void SortSnapshotsByKey(std::vector<ShapePointLine>& snapshots, bool byY);
    // out becomes the patterns, largest first by the whole millimetres of
    // width + height of their boxes (the seam allowance counted while it is
    // shown); equal sizes keep their order. An empty input leaves out alone.
    void SortPatternsBySize(const std::vector<Pattern*>& patterns, std::vector<Pattern*>& out);
    // The piping patterns sewn along the shape's pattern and the zipper
    // teeth whose tape runs on it are rebuilt with it (level 5); the shapes
    // call it whenever their level goes above 4.
    void MarkTrimPatternsForUpdate(Shape2D* shape);
    // A copy being placed shows as a preview only while the cursor is more
    // than 20 pixels inside the 2D view.
    void UpdatePlacingPreviewByCursor();
    // A texture edit begins: the transforms of the textures it may change
    // are kept (those RecordTextureTransform records).
    void SaveTextureTransforms(Shape2D* shape);
    // One undo step for the texture transforms of the faces with a base
    // texture of the fabrics that the selected shapes of the shape's kind
    // use: from those kept when the edit began to the current ones.
    void RecordTextureTransform(Shape2D* shape);
    void SetPlacementOnFabricOption(int value);
    // Forwarded to the main frame, which does nothing with it by default.
    virtual void NotifyMainFrame(int value);

    // What the view settings ask of parts the program lacks; an empty member
    // does nothing (the placement-on-fabric tool).
    struct ViewSettingHooks {
        std::function<void(bool on)> setViewPlacingPreview;
        // The placement tool takes the option and refreshes; false without
        // a placement tool.
        std::function<bool(int value)> setPlacementOption;
        // The placement tool drops its preview (its grid and records).
        std::function<void()> dropPlacementPreview;
    };
    static void SetViewSettingHooks(ViewSettingHooks hooks);
    static const ViewSettingHooks& GetViewSettingHooks();

private:
    std::array<TextureEditHandle, kTextureEditHandleCount> textureEditHandles;
    // By ID: the line may be deleted while it is held.
    uint32_t modifiedSeamLineId = 0;
    std::unique_ptr<ParametricLine> modifiedSeamLineCopy;
    std::unique_ptr<PatternWindowAction> companionTool;
    uint16_t returnModeAfterPlacing = EditModeEditPattern;
    uint16_t returnModeAfterAxis = EditModeEditPattern;
    uint32_t autoDisplayFlags = 0;
    bool transformBoxReset = false;
    bool pointAndLineMode = false;
    bool displayBit800Enabled = true;
    bool modeFlag = false;
    std::array<std::vector<std::unique_ptr<Element>>, 2> modeTemporaries;
    int32_t axisState = 256;
    std::vector<Line*> axisLines;
    Line* pickedAxisLine = nullptr;
    bool placingPreview = false;
    int32_t pleatsFoldCount = 2;
    vec2 rotationAxis{0.0f, 0.0f};
    int32_t symmetricEditStatus = 0;
    std::vector<ShapePointLine> symmetricEditSnapshots[2];
    // Kept by SaveTextureTransforms: before holds the transform at the start.
    std::vector<TextureTransformChange> savedTextureTransforms;

public:
    // --- The editor's own state: lookups, services and release
    // (PatternEditorLookups.cpp, PatternEditorServices.cpp, PatternEditorRelease.cpp). ---
    // One entry of the copy buffer's trims: its copy, owned.
    struct CopiedTrim {
        int32_t kind = 0;
        std::unique_ptr<TrimObject> trim;
    };
    // A mark that a tool dialog shows while it previews: a position and a
    // length.
    struct PreviewMark {
        vec2 position{0.0f, 0.0f};
        float length = 0.0f;
    };
    // The view switches of the 2D window, in order: dummy shapes, reference
    // lines, 2D cut lines, line lengths, measuring feedback, seam-line
    // lengths, sewing-length check, two topstitch-tool bytes around the
    // texture-snapshot byte, the frame-drawn flag, the screen-capture flag.
    enum ViewSwitch {
        kShowDummyShapes,
        kShowReferenceLines,
        kShowCutLines2D,
        kShowLineLengths,
        kMeasureFeedback,
        kShowSeamLineLengths,
        kCheckSewingLength,
        kTopstitchToolByte,
        kTextureSnapshotByte,
        kTopstitchToolByte2,
        kFrameDrawn,
        kScreenCapture,
        kViewSwitchCount
    };

    // Finds an element of the garment: the editor itself, then its seam-line
    // pair groups, then its child transformers.
    Element* FindByID(unsigned int id) override;
    // The current shape when it is a pattern of the garment, the owning
    // pattern of a current internal shape, a current print of a pattern;
    // null once it has left the garment.
    Shape2D* GetCurrentPatternIfValid() const;
    Shape2D* GetCurrentInternalShapeIfValid() const;
    // The first piping whose piping pattern is the element.
    Piping* FindPipingByPattern(const Element* pattern);
    // Without the flag the update level of the record at the index (0 for a
    // negative or past-the-end index); with it the larger of that and the
    // pending level, the pending level alone for a negative index.
    int GetUndoRecordLevel(bool withPending, int index) const;
    int GetPendingUpdateLevel() const { return pendingUpdateLevel; }
    void SetPendingUpdateLevel(int level) { pendingUpdateLevel = level; }
    BoundingRectangle* GetUVGuideBox() { return &uvGuideBox; }
    bool GetUVGuideFlag() const { return uvGuideState[0]; }
    bool IsUVGuideLocked() const { return uvGuideLock; }
    // True when every pattern's bounds lie inside the UV guide box; a
    // pattern across its edge would lose texels at the boundary.
    bool PatternsInsideUVGuide(const std::vector<Pattern*>& patterns) const;
    // The texture-seam fill (millimetres) that exports of a unified texture
    // bleed the patterns' textures by; shown as a preview until removed.
    // Negative values count as 0.
    void ApplyTextureSeamFill(float millimetres);
    void RemoveTextureSeamFill();
    bool IsTextureSeamFillApplied() const { return textureSeamFillApplied; }
    float GetTextureSeamFill() const { return textureSeamFillApplied ? textureSeamFill : 0.0f; }
    // The copy buffer's patterns, then its shapes, appended.
    void GetCopiedShapes(std::vector<Shape2D*>& out) const;
    std::vector<CopiedTrim>* GetCopiedTrims() { return &copiedTrims; }
    PatternList& GetCopiedPatternList() { return copiedPatterns; }
    Shape2DList& GetCopiedShapeList() { return copiedShapes; }
    SeamLinePairGroupList& GetCopiedSeamLinePairGroups() { return copiedSeamLinePairGroups; }
    PrintTextureList& GetCopiedPrintTextures() { return copiedPrintTextures; }
    std::vector<SubLayer>& GetCopiedSubLayers() { return copiedSubLayers; }
    std::vector<std::unique_ptr<Element>>& GetCopiedButtonItems() { return copiedButtonItems; }
    std::vector<vec2>& GetCopiedButtonPositions() { return copiedButtonPositions; }
    std::vector<mat3>& GetCopiedButtonMatrices() { return copiedButtonMatrices; }
    std::vector<std::pair<int32_t, int32_t>>& GetCopiedButtonPairs() { return copiedButtonPairs; }
    bool IsCopyFromOtherInstance() const { return copyFromOtherInstance; }
    void SetCopyFromOtherInstance(bool on) { copyFromOtherInstance = on; }
    const vec2& GetPasteOffset() const { return pasteOffset; }
    void SetPasteOffset(const vec2& offset) { pasteOffset = offset; }
    int32_t GetPleatsSize() const { return pleatsSize; }
    void SetPleatsSize(int32_t size) { pleatsSize = size; }
    // The seam-line pair group the sewing tools edit; null for none.
    SeamLinePairGroup* GetEditedSeamGroup() const { return editedSeamGroup; }
    void SetEditedSeamGroup(SeamLinePairGroup* group) { editedSeamGroup = group; }
    // The length of side 0 (with firstSide) or side 1 of the edited group;
    // 0 without one.
    float GetPleatsSewingLength(bool firstSide) const;
    bool GetViewSwitch(ViewSwitch which) const { return viewSwitches[which] != 0; }
    void SetViewSwitch(ViewSwitch which, bool on) { viewSwitches[which] = on ? 1 : 0; }
    bool IsShowPatternNames() const { return showPatternNames; }
    void SetShowPatternNames(bool on) { showPatternNames = on; }
    // 1 while the sewing of pattern blocks is hidden, else 0.
    int32_t GetHideModularSewing() const { return hideModularSewing; }
    void SetHideModularSewing(int32_t value) { hideModularSewing = value != 0 ? 1 : 0; }
    bool IsMeasureFeedbackOn() const { return GetViewSwitch(kMeasureFeedback); }
    bool GetEditorFlag4() const { return GetViewSwitch(kShowLineLengths); }
    uint32_t GetDisplayFlags() const { return displayFlags; }
    void SetDisplayFlags(uint32_t flags) { displayFlags = flags; }
    bool IsAnnotationShown() const { return (displayFlags >> 26) & 1u; }
    bool IsOuterSeamAllowanceShown() const { return (displayFlags >> 29) & 1u; }
    bool IsGradingViewOn() const { return (displayFlags >> 30) & 1u; }
    // No pattern is selected and a selected internal shape has a closed
    // outline.
    bool HasSelectedClosedInternalShapeOnly() const;
    // The edited seam-line pair group while it is one of the garment's and
    // every line of both its sides is sound on a shape of the garment;
    // otherwise the group is forgotten and null returned.
    SeamLinePairGroup* GetCurrentSeamGroupIfValid();
    // The group and the index of its seam-line pair of which a side on the
    // current shape has an end at the point (seam pick distance), or whose
    // span holds the current shape's picked point; null and -1 otherwise.
    SeamLinePairGroup* FindSeamPairAtCurrentShape(const vec2& point, int& pairIndex);
    // Renumbers the garment's children; true when a listed pattern (no
    // piping) has an outline or inner line whose ends meet within 0.1 mm.
    bool AnyPatternHasDegenerateLine(const std::vector<Pattern*>& patterns);
    // How far a hanging test swatch stretched: the mean y of the mesh
    // points of its outline line 0 against that of line 2, absolute.
    float MeasureSwatchElongation(int patternIndex) const;
    // The lines a length tool walks along, in order.
    void SetLinePath(std::vector<Line*> lines) { linePath = std::move(lines); }
    const std::vector<Line*>& GetLinePath() const { return linePath; }
    // total: the path's length under the shape's world matrix; line and
    // parameter where fraction · total falls (no line at fraction 1). False
    // without a shape or a path.
    bool LocateFractionOnLinePath(Shape2D* shape, float fraction, Line*& line, float& parameter, float& total) const;
    // The parameters of two tools, set back by the garment clearing.
    struct ToolParameterRecord {
        float size = 5.0f;
        int32_t count = 1;
        bool first = false;
        bool second = true;
        int32_t extra = 0;
    };
    const ToolParameterRecord& GetToolParameterRecord(int index) const { return toolParameterRecords[index ? 1 : 0]; }
    ToolParameterRecord& ToolParameters(int index) { return toolParameterRecords[index ? 1 : 0]; }
    void ResetToolParameterRecord1();
    void ResetToolParameterRecord2();
    // The stored avatar pose: "NULL", −1, no floats and no transformers.
    void ResetNamedTransformers();
    const QString& GetStoredAvatarId() const { return storedAvatarId; }
    int32_t GetStoredPelvisId() const { return storedPelvisId; }
    SegmentSetList& GetSegmentSets() { return segmentSets; }
    // The items that the editor keeps until its release.
    std::vector<std::unique_ptr<Element>>& GetOwnedItems() { return ownedItems; }
    std::map<int32_t, std::unique_ptr<Element>>& GetObjectMap() { return objectMap; }
    std::array<std::vector<PreviewMark>, 2>& GetTemporaryListPair() { return temporaryListPair; }
    // Which of the two temporary lists the connect dialog uses.
    void SetConnectListInUse(int index) { connectListInUse = index == 0 ? 0 : 1; }
    // The document's grading rule tables, owned by the editor.
    std::vector<GradingRuleTable*>& GetGradingRuleTables() { return gradingRuleTables; }
    const std::vector<GradingRuleTable*>& GetGradingRuleTables() const { return gradingRuleTables; }
    // The first table of that name (ignoring case), or null
    // (PatternEditorGradingTables.cpp).
    GradingRuleTable* FindGradingRuleTable(const QString& name) const;
    // The default size index of the pattern's table (by its grading table
    // name, ignoring case); 0 without one.
    int GetPatternBaseSizeIndex(const Shape2D* pattern) const;
    // Every pattern whose grading table name is oldName (ignoring case)
    // takes newName.
    void RenameGradingRuleTableReferences(const QString& oldName, const QString& newName);
    // Takes the patterns out of grading: an empty grading rule name and one
    // graded position (the current one) per point of the pattern and of its
    // graded inner shapes. One "Assign Grading Rule" record, added to outer
    // when given, else pushed; none when no pattern was graded.
    void UnassignGradingRule(const PatternList& patterns, UnReMultipleOperations* outer);
    // "Remove Graded Size": the selected patterns out of grading.
    void RemoveGradingFromSelection();

    // Undoes the record at the current position and steps back; nothing at
    // position −1.
    void UndoCurrent();
    // Fit the active 2D camera (keeping its z) around the shapes' bounds
    // with margin 10; an empty list centres it on the origin.
    void FitCameraToShapes(const std::vector<Shape2D*>& shapes);

    // --- Turning, mirroring, stacking and framing the selection
    // (PatternEditorSelectionTransforms.cpp). ---
    // Turns the selected shapes by the angle about the transform box's pivot
    // as one step "Rotate"; nothing unless the deepest selected node is a
    // shape. An outline made invalid takes the turn back unrecorded.
    void RotateSelectionBy(float angleDegrees);
    // Scales the selected shapes by the factors about the box's reference
    // pivot (kind: a scale kind of the box handles; mirroring passes 10 and
    // (-1, 1) or (1, -1)) into a group "Scale", added to parentGroup when
    // given, else pushed. An outline made invalid takes it back unrecorded.
    void ScaleSelection(int kind, const vec2& scale, UnReMultipleOperations* parentGroup);
    // Every pattern but curved ones, else the selected shapes, framed by the
    // active 2D camera; nothing to frame centres it on the origin.
    void FitViewToPatterns();
    void FitViewToSelection();
    // Moves the selected shapes, their symmetric twins with them, in the
    // drawing order: 0 one step forward, 1 to the front, 2 one step back,
    // 3 to the back; one step "Edit Order" into outer when given, else
    // pushed.
    void ChangeLayerOrder(int direction, UnReMultipleOperations* outer);

    // --- Axis alignment, texture and shape-kind commands
    // (PatternEditorAxisAndKindCommands.cpp). ---
    // The selected points move onto the horizontal (alongX) or vertical
    // line through the last picked point (the world origin without one), as
    // one step; outlines made invalid put every point back unrecorded.
    void AlignPointsToAxis(bool alongX);
    // The grain of the selected pieces of the current piece's kind lies
    // along the world axis, as one step; nothing without a current piece.
    void AlignGrainToXAxis();
    void AlignGrainToYAxis();
    // The angle the 2D grain handle shows after a grain alignment.
    float GetGrainHandleAngle() const { return grainHandleAngle; }
    // The front textures' angle of the fabrics that the selected pieces of
    // the current piece's kind wear goes back to 0, as one step.
    void ResetFabricAngle();
    // The textures of the fabrics of the selected pieces mirror left to
    // right (or top to bottom), each fabric once, as one step.
    void FlipSelectedTextures(bool horizontal);
    // Wholly selected closed internal shapes, with their linked copies,
    // become holes (or holes internal shapes) as one step "Convert to
    // Hole"; a pattern that would turn invalid keeps its shapes as they were.
    void ConvertToHole(bool toHole);

    // --- Reference lines and curve straightening
    // (PatternEditorReferenceLinesAndCurves.cpp). ---
    // Records reference lines the caller has already made or removed on the
    // patterns; listsBefore[i] is patterns[i]'s list before. Into outer when
    // given, else pushed.
    void RecordReferenceLines(const std::vector<Pattern*>& patterns, std::vector<DummyShape2DList> listsBefore,
                              UnReMultipleOperations* outer);
    // Every selected curved line (in the curve-point mode: every curve with a
    // selected curve point) of the patterns and their internal shapes loses
    // its curve points as one step "Delete All Curve Points", the lines
    // staying selected; a refused deletion leaves the garment as it was.
    void DeleteAllCurvePoints();
    // Every outline line of the patterns and their internal shapes shorter
    // than 0.55 mm loses its start point, the lines meeting there merged, as
    // one step "Delete All Overlapping Points"; nothing shorter, or a merge
    // refused, leaves the garment and the selection as they were.
    void DeleteOverlappingPoints();

private:
    // The shape's short lines merged away, pass after pass, into group;
    // false when a merge was refused.
    bool MergeShortOutlineLines(Shape2D* shape, UnReMultipleOperations* group);

private:
    void AlignGrainToAxis(bool xAxis);
    float grainHandleAngle = 0.0f;

public:
    // The pattern drawn last whose outline holds every point and the
    // centre of their bounds; null for none.
    Shape2D* PickTopmostPatternAt(std::vector<vec2> points) const;
    // The "Steam Brush" settings: read at construction with a view, written
    // back (and the brush let go) by the release.
    void LoadSteamBrushSettings();
    void SaveSteamBrushSettings();
    const SteamBrush* GetSteamBrush() const { return steamBrush.get(); }
    float GetSteamBrushValue() const { return steamBrushValue; }
    // The centre of the copied patterns' bounds, else the point halfway
    // along the first copied shape's outline (world), else the centre of
    // the copied prints; the origin for an empty buffer.
    vec2 GetPasteCentre() const;
    // From the ghost tool's current point to the paste centre; zero for an
    // empty copy buffer. The current tool must keep a ghost.
    vec2 GetPasteOffsetToCursor() const;
    // The page grid of the print layout: cell size, column and row counts
    // and its origin.
    struct PrintLayoutGrid {
        float cellWidth = 0.0f;
        float cellHeight = 0.0f;
        int32_t columns = 0;
        int32_t rows = 0;
        float originX = 0.0f;
        float originY = 0.0f;
    };
    PrintLayoutGrid& GetPrintLayoutGrid() { return printLayoutGrid; }
    // Centres the active 2D camera (keeping its z) on the print layout and
    // fits it to the layout with margin 70; the camera, null without one.
    Camera* FitCameraToPrintLayout();
    // The lengths of the marks of the temporary list in use, summed.
    float GetConnectTotalLength() const;
    // Seam taping on (or off) for the selected outline lines of the
    // patterns and their twins' lines, as one undo step; false, with no
    // step, when no selected line changes.
    bool SetSeamTapingOnSelection(bool on);
    // The 2D window's key for taping off.
    bool ClearSeamTapingOnSelection();
    // Each selected outline line of the selected patterns and holes (and
    // its twin's line) turned to the opposite taping, as one undo step;
    // false, with no step, when no line was selected.
    bool ToggleSeamTaping();

    // Steam strokes off the listed patterns as one undo step; a pattern
    // without strokes is left alone, and with none cleared nothing is
    // recorded. The 2D view is redrawn either way. Answers whether any
    // pattern was cleared.
    bool RemoveSteam(const std::vector<Pattern*>& patterns);
    bool RemoveAllSteam();
    // The selected patterns and the symmetric twin of each.
    bool RemoveSteamOfSelected();

    // "Add Topstitch": one topstitch along the whole outline of each
    // selected shape, the new lines selected, as one undo step.
    bool AddTopStitchOnSelectedShapes();
    // Every topstitch (or puckering) line of the picked shape's pattern,
    // its inner shapes and graphics and of its symmetric twin, as one undo
    // step; false, with no step, when there was none.
    bool DeleteTopStitchLinesOfPattern();
    bool DeletePuckeringLinesOfPattern();
    // "Delete Stitch": the selected topstitch lines and topstitch pairs (of
    // the picked shape and its twin when one is picked) as one undo step.
    bool DeleteStitch();
    // Every texture off the faces of the selected patterns' fabrics and off
    // the selected graphics' fabrics (buttonholes aside), as one undo step;
    // false, with no step, when none had a texture.
    bool DeleteSelectedTextures();

    // What the shapes ask of the document's pattern editor (installed at
    // start-up); it forwards to the Library's pattern editor.
    static Shape2DServices* GetShapeServices();

    // Every pattern of the garment is simulated by the controller, which
    // must be given.
    void AttachPatternsToClothController(Controller* controller);
    // Empties the copy buffer (it alone empties it).
    void ClearCopyBuffer();
    // Frees what the editor owns, in the order its users need; run once by
    // the destructor. It hides ClothItems::ReleaseAll, which gives back the
    // garment's references: call that one by its qualified name.
    void ReleaseAll();
    void ClearObjectMap();
    void ClearTemporaryListPair();
    // Forgets the cached snap edges and their grid.
    void ClearEdgeGrid();
    bool HasEdgeGrid() const { return edgeGrid != nullptr; }
    // Grows the box (never shrinks it) to hold every shape.
    static void ExtendPrintLayoutBounds(const PatternEditor& editor, const std::vector<Shape2D*>& shapes, vec2& minimum,
                                        vec2& maximum);
    // The zippers that an edit left invalid (Zipper::IsIntact) leave the
    // garment with their teeth patterns, recorded into the group of that
    // edit's undo step.
    void RemoveInvalidZippers(UnReMultipleOperations* group);
    // The listed zippers leave the garment with their teeth patterns and
    // what depended on those, as one garment-change record into the group,
    // or pushed as a step of its own without one.
    void RemoveZippers(const std::vector<Zipper*>& zippers, UnReMultipleOperations* group);
    // The first zipper of the garment that holds the element (a tape line, a
    // teeth strip, the slider or one of its parts); null when none.
    Zipper* FindZipper(const Element* element) const;
    // Builds the zipper (teeth, slider, sewing) into the garment as one step
    // "Add Zipper" and selects it. False, with nothing added and the zipper
    // deleted, when it cannot be built.
    bool AddZipper(std::unique_ptr<Zipper> zipper);

private:
    SegmentSetList segmentSets;
    uint8_t viewSwitches[kViewSwitchCount] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    bool showPatternNames = false;
    int32_t hideModularSewing = 0;
    std::unique_ptr<SeamLinePairGroup> sewingInProgress;
    SeamLine* editedSeamLine = nullptr;
    SeamLinePairGroup* editedSeamGroup = nullptr;
    vec2 pasteOffset{0.0f, 0.0f};
    PatternList copiedPatterns{true};
    Shape2DList copiedShapes{true};
    SeamLinePairGroupList copiedSeamLinePairGroups{true};
    std::vector<SubLayer> copiedSubLayers;
    std::vector<std::unique_ptr<Element>> copiedButtonItems;
    std::vector<vec2> copiedButtonPositions;
    std::vector<mat3> copiedButtonMatrices;
    std::vector<std::pair<int32_t, int32_t>> copiedButtonPairs;
    PrintTextureList copiedPrintTextures{true};
    bool copyFromOtherInstance = false;
    // The cached snap edges.
    const void* edgeGridOwner = nullptr;
    std::unique_ptr<EdgeVoxel> edgeGrid;
    std::vector<LineEdge> edgeGridEdges;
    std::vector<LineEdge> edgeGridEdges2;
    int32_t edgeGridCount = 0;
    std::unique_ptr<Transformer3D> storedDefaultPose;
    std::unique_ptr<Transformer3D> storedPose;
    QString storedAvatarId = QStringLiteral("NULL");
    int32_t storedPelvisId = -1;
    std::vector<float> storedPoseValues;
    Shape2DList secondShapeList{false};
    bool uvGuideState[2] = {false, false};
    bool uvGuideLock = false;
    BoundingRectangle uvGuideBox;
    bool textureSeamFillApplied = false;
    float textureSeamFill = 0.0f;
    uint32_t displayFlags = 0xBF07FED5u;
    std::map<int32_t, std::unique_ptr<Element>> objectMap;
    std::unique_ptr<SteamBrush> steamBrush;
    bool DeleteThickLinesOfPickedPattern(int type);
    float steamBrushValue = 0.0f;
    // Owned; ClearGarment and the release delete them.
    std::vector<GradingRuleTable*> gradingRuleTables;
    std::vector<std::unique_ptr<Element>> ownedItems;
    uint8_t connectListInUse = 0;
    std::array<std::vector<PreviewMark>, 2> temporaryListPair;
    int32_t pleatsSize = 2;
    std::vector<CopiedTrim> copiedTrims;
    int pendingUpdateLevel = 0;
    PrintLayoutGrid printLayoutGrid;
    ToolParameterRecord toolParameterRecords[2] = {{5.0f, 1, false, true, 0}, {5.0f, 1, false, false, 0}};
    // Not owned: lines of the garment's shapes.
    std::vector<Line*> linePath;

public:
    // --- The copy buffer and line and point type conversions
    // (PatternEditorCopyBuffer.cpp, PatternEditorTypeConversions.cpp). ---
    // Empties the buffer and fills it from the selection: the wholly
    // selected copyable patterns with the sewing and sub-layers among them,
    // the selected prints (with their world matrices), and the selected
    // inner shapes of patterns not wholly selected (in world coordinates,
    // with the sewing among them), and the selected buttons and buttonholes
    // (CopyButtonsToBuffer). 3D trims and the clipboard record are not
    // copied: the editor has no copies of them to make.
    void CopySelection(bool writeClipboard);
    // Appends a full copy of each source to patterns (copy i of source i),
    // the sewing among the sources rewired onto the copies to groups, and
    // replaces subLayers by the sources' sub-layers between the copies.
    void CopyPatternsInto(const std::vector<Pattern*>& sources, PatternList& patterns, SeamLinePairGroupList& groups,
                          std::vector<SubLayer>& subLayers);
    // Empties the buffer and fills its shapes: a wholly selected pattern
    // (no button) as one shape, else each wholly selected child shape.
    void CopyAsInnerShapes();
    // Empties the buffer and fills its patterns: a copy of a wholly
    // selected pattern (no button), else a new pattern from each wholly
    // selected closed child shape.
    void CloneAsPatterns();
    // Appends the mirrored twin of each listed group that can be mirrored
    // and has none yet; groups appended are not visited.
    void AddSymmetricTwinGroups(SeamLinePairGroupList& groups);
    // Each source group rewired from the sources onto the copies at the
    // same positions; kept only when both sides are placed. With the
    // symmetric-paste flag a copy with as many pairs as its source is
    // linked to the source's twin.
    void CopyGroupsOntoPatternCopies(const std::vector<Pattern*>& sources,
                                     const std::vector<SeamLinePairGroup*>& sourceGroups, const PatternList& copies,
                                     SeamLinePairGroupList& target);
    void CopyGroupsOntoShapeCopies(const std::vector<Shape2D*>& sources,
                                   const std::vector<SeamLinePairGroup*>& sourceGroups,
                                   const std::vector<Shape2D*>& copies, SeamLinePairGroupList& target);
    // Empties target, then one sub-layer between the copies at the
    // positions of each entry's patterns among the sources.
    static void CopySubLayersOntoCopies(const PatternList& copies, const std::vector<SubLayer>& entries,
                                        const std::vector<Pattern*>& sources, std::vector<SubLayer>& target);
    // Neither a button, a piping, a zipper-teeth nor a binding pattern.
    static bool IsCopyablePattern(const Shape2D* pattern);
    // How the next paste places the buffer: mirrored, as linked instances,
    // as symmetric twins. Symmetric paste sets them before it copies.
    void SetPasteFlags(bool mirrored, bool instances, bool symmetric);
    bool IsPasteMirrored() const { return pasteFlags[0] != 0; }
    bool IsPasteAsInstances() const { return pasteFlags[1] != 0; }
    bool IsPasteSymmetric() const { return pasteFlags[2] != 0; }

public:
    // The selected Bezier lines (with a selected control point) of the
    // editor's patterns become free curves, one undo step.
    void ConvertToCubicSpline();
    // Each line of type 3 becomes a free curve through its shaping points
    // (straight when it has none), on its linked lines too; one
    // UnReChangeLineType into group, else pushed. shapes[i] owns lines[i].
    void ConvertBezierLinesToCurves(const std::vector<Line*>& lines, const std::vector<Shape2D*>& shapes,
                                    UnReMultipleOperations* group);
    // The line becomes a Bezier whose two handles sit on its ends, made the
    // selection; the selection and type records go into group. False for
    // no line or a line already of type 3.
    bool ConvertLineToBezier(Line* line, UnReMultipleOperations* group);
    // Every selected outline point of the patterns and their inner shapes
    // becomes a curve point of the line merged over it, as one undo step;
    // a shape that refuses undoes the shapes done before it.
    void ConvertToCurvePoints();
    // The lines meeting at the shape's selected outline points merge
    // (mergeMode: the shape's type override); the seam lines, stitches and
    // trims ending on them move onto the merged lines. With checkValidity a
    // pattern whose outline turns invalid is restored. One UnReMergeLine
    // into group, else pushed; false when the shape did not change.
    bool MergeLinesAtSelectedPoints(Shape2D* shape, int mergeMode, UnReMultipleOperations* group, bool checkValidity);

private:
    uint8_t pasteFlags[3] = {0, 0, 0};

public:
    // --- Loading a garment into the editor (PatternEditorGarmentLoading.cpp). ---
    // Reads a garment map into the editor. Open: the file's garment with its
    // fabrics and styles becomes the editor's, without an undo step, every
    // change level 0 and the garment in step with the file. Add ("Add
    // Garment", options.add): the file's items are appended after the
    // editor's (the positions stored in the file shifted by the editor's
    // pattern and seam group counts), the new patterns but trims selected,
    // and the addition is one undo step, added to parent when given, else
    // pushed without a synchronisation. The folder of the options' path is
    // where the readers find files stored beside the garment. Only load kind
    // 0 is read.
    void LoadGarmentRecord(const KqVariantMap& garment, const QString& path, int version,
                           const DXFImportOption& options, UnReMultipleOperations* parent);
    // The same read, as the scene graph's garment files call it; the read
    // option changes nothing.
    void ReadGarmentMap(const KqVariantMap& garment, const QString& path, int version, const DXFImportOption& options,
                        bool /*readOption*/, UnReMultipleOperations* parent = nullptr)
    {
        LoadGarmentRecord(garment, path, version, options, parent);
    }
    // Brings a whole 2D garment into the editor from the older
    // pattern-and-cloth stream (file positioned after the file header), a
    // DXF or an AMX file, as one undo step when adding. False when nothing
    // could be read.
    bool ImportGarment(FILE* file, int version, DXFImportOption& options, bool showMessages);
    // The DXF source of ImportGarment (PatternEditorDXFImport.cpp): reads the
    // options' file, builds its patterns and grading rule table, as one
    // "Import DXF" step. False when nothing was imported.
    bool ImportDXFGarment(DXFImportOption& options, bool showMessages);
    // Writes the patterns as a DXF file into the open stream
    // (PatternEditorDXFExport.cpp); false at once without a pattern.
    bool ExportDXF(QTextStream& stream, const QString& path, const DXFExportOption& options);
    // The stream form of the garment, as the scene graph's pattern-and-cloth
    // reader calls it; the read option changes nothing.
    bool ReadGarmentStream(FILE* file, int version, DXFImportOption& options, bool /*readOption*/)
    {
        options.loadKind = 0;
        return ImportGarment(file, version, options, true);
    }
    // The save type of the garment file last opened (not added); 0 for a
    // stream that stores none.
    unsigned GetSaveType() const { return garmentSaveType; }
    void SetSaveType(unsigned type) { garmentSaveType = type; }
    // The steps both garment readers share (PatternEditorGarmentLoading.cpp):
    // the selection and snapshots before; the current fabric (a default one
    // when there is none); the self indices, meshes and line points of the
    // patterns read; re-anchoring the buttons and taking out the heads left
    // on no line with their arbiters; the "Add Garment" record (to parent
    // when given, else pushed; with pairTwins it pairs the new symmetric
    // patterns) or, when opening, the opened items and styles; and the
    // colourway, fabric and button refreshes at the end.
    void PrepareGarmentRead(GarmentReadState& state);
    void EnsureCurrentFabric();
    void RefreshReadPatterns(const GarmentReadState& state);
    void DropUnanchoredButtonHeads(int version, const GarmentReadState& state);
    void RecordGarmentRead(GarmentReadState& state, bool pairTwins, UnReMultipleOperations* parent);
    void FinishGarmentRead(const GarmentReadState& state);
    // The older stream's garment (PatternEditorGarmentStream.cpp); false
    // when a section is cut or refused, with the editor's lists taken back.
    bool ImportGarmentStream(FILE* file, int version, const DXFImportOption& options);
    // The editor's lists become the snapshot's again; the items the read
    // made are freed and the fabric list is restored.
    void TakeBackGarmentRead(GarmentReadState& state);
    // Each button head of the list finds its anchors on the mesh again.
    void ReanchorButtonHeads(int version, const std::vector<Shape2D*>& patterns);
    // The same for the button holes of the listed patterns, whose lines then
    // follow their meshes again.
    void ReanchorButtonHoles(int version, const std::vector<Shape2D*>& patterns);
    // Takes the arbiters of the listed button heads out of the garment's
    // list (they are not deleted here).
    void RemoveArbitersOfButtonHeads(const std::vector<Shape2D*>& heads);
    // Every pair of every seam group has as many mesh points on its first
    // seam line as on its second; true without groups.
    bool AreSeamLinePairGroupsConsistent() const;
    // The items the last opened file brought (open mode).
    const ClothItems& GetLoadedItems() const { return loadedItems; }
    // The topstitch and puckering styles opened garments brought, in load
    // order; each holds one reference, so that no purge of unused styles
    // takes them while the editor keeps them.
    const std::vector<TopStitchStyleProperty*>& GetOpenedTopStitchStyles() const { return openedTopStitchStyles; }
    const std::vector<PuckeringProperty*>& GetOpenedPuckeringStyles() const { return openedPuckeringStyles; }
    // Lets go of the opened styles and their references (the garment goes).
    void ReleaseOpenedStyles();
    // The avatar pose saved with the garment ("mapPose"), replacing the
    // stored one; a key that is absent leaves that part reset.
    void LoadPose(const KqVariantMap& map);
    const Transformer3D* GetStoredPose() const { return storedPose.get(); }
    const Transformer3D* GetStoredDefaultPose() const { return storedDefaultPose.get(); }
    // The garment information an opened garment brings ("mapGarmentInformation")
    // and its earlier form ("mapGarmentDescriptionInfo").
    GarmentInfoData& GetGarmentInfoData() { return *garmentInfoData; }
    const GarmentInfoData& GetGarmentInfoData() const { return *garmentInfoData; }
    GarmentInfoTexts& GetGarmentInfoTexts() { return *garmentInfoTexts; }
    const GarmentInfoTexts& GetGarmentInfoTexts() const { return *garmentInfoTexts; }

private:
    ClothItems loadedItems;
    std::vector<TopStitchStyleProperty*> openedTopStitchStyles;
    std::vector<PuckeringProperty*> openedPuckeringStyles;
    // The references of the two lists; a style deleted elsewhere (a cleared
    // document) is let go of without being touched.
    std::list<HeldElement> openedStyleHolds;
    // Held through pointers, so that only the files that use the garment
    // information include its headers.
    std::unique_ptr<GarmentInfoData> garmentInfoData;
    std::unique_ptr<GarmentInfoTexts> garmentInfoTexts;

public:
    // --- Drawing the pattern window, its labels and prompts (GL/PatternEditorDrawing.cpp,
    // render library; PatternEditorPainting.cpp, PatternEditorLabels.cpp). ---
    // The 2D window's OpenGL state, once per context: clear colour, depth,
    // blending, smoothing and the one light.
    void InitGLState2D();
    // One frame of the 2D window, into the framebuffer object when given,
    // else into the bound one. width and height are the viewport's pixels.
    using Transformer2D::Draw2D;
    void Draw2D(int width, int height, QOpenGLFramebufferObject* frame);
    // The patterns with a painter (printing), in the active 2D camera's
    // view over width x height pixels.
    void PaintPatterns(QPainter* painter, int width, int height);
    // The colour InitGLState2D clears with: the editor colour, white while
    // the 2D view captures (its context menu suppressed), grey in the UV
    // editor.
    static vec4 GetClearColour2D();
    // The style the pattern list is drawn in for an edit mode.
    static int GetPatternListStyle(int mode);
    // The draw flags and style of the shapes being transformed or placed,
    // for an edit mode.
    uint32_t GetTransformSelectionFlags(int mode, int& style) const;

    // Clears to transparent black instead of the window colour (image
    // capture with a transparent background).
    void SetTransparentCapture(bool on) { transparentCapture = on; }
    bool IsTransparentCapture() const { return transparentCapture; }

    // A text beside the cursor: where its lower left corner goes (model
    // coordinates), its colour and whether it takes the prompt font.
    struct CursorLabel {
        QString text;
        vec2 position{0.0f, 0.0f};
        vec3 colour{0.0f, 0.0f, 0.0f};
        bool promptFont = false;
    };
    static constexpr vec3 kLabelBlack{0.0f, 0.0f, 0.0f};
    static constexpr vec3 kSewingBlue{10.0f / 255.0f, 22.0f / 255.0f, 190.0f / 255.0f};
    static constexpr vec3 kLabelRed{1.0f, 0.0f, 0.0f};
    // Sides of a seam that differ by at least this much (mm) read red.
    static constexpr float kSeamLengthWarning = 25.4f;
    // A length in millimetres in the display unit, fixed-point with the
    // unit's decimals.
    static QString FormatDisplayLength(float millimetres);
    // The point a pixels right and b pixels down of the cursor on the active
    // 2D camera.
    static vec2 CursorOffset(const vec2& cursor, float right, float down);
    // "%1 (%2 / %3)": the difference of the seam's side lengths, then both;
    // red when they differ by 25.4 mm or more, sewing blue otherwise.
    static CursorLabel MakeSeamLengthLabel(const SeamLinePairGroup& group, const vec2& cursor);
    // The labels of a line-length change: half the change at both ends
    // (direction 1), the whole at the end (2) or at the start (0); none when
    // the length changed by 0.00001 mm or less.
    static std::vector<CursorLabel> MakeChangeLengthLabels(const vec2& oldStart, const vec2& oldEnd,
                                                           const vec2& newStart, const vec2& newEnd, int direction);
    // The sizes of an outline dart being placed (points 0 and 2 the width,
    // 1 the tip, 3 the centre), in the shape's frame.
    static std::vector<CursorLabel> MakeOutlineDartLabels(const vec2 (&points)[4]);
    // The M:N sewing prompt of modes 6 and 8 for the group under
    // construction, whose active side (0 M, 1 N) is side; false when none
    // is due.
    static bool MakeSewingPrompt(int mode, const SeamLinePairGroup& group, unsigned int side, const vec2& cursor,
                                 CursorLabel& out);
    // Every label and prompt of the frame at the cursor, in drawing order;
    // captureMode leaves out those the capture does not show.
    std::vector<CursorLabel> CollectCursorLabels(const vec2& cursor, bool captureMode);

    // The notice "Auto Saved" beside the cursor: on with the main window's
    // action, shown for a while after each automatic save.
    void SetAutoSaveNoticeEnabled(bool on) { autoSaveNoticeEnabled = on; }
    bool IsAutoSaveNoticeEnabled() const { return autoSaveNoticeEnabled; }
    void NotifyAutoSaved(int milliseconds = kAutoSaveNoticeMs);
    bool IsAutoSaveNoticeShowing() const;
    static constexpr int kAutoSaveNoticeMs = 3000;

    // The copies a placing mode previews: how many (at least 1), each one
    // the paste offset further on, and whether the lines between them show.
    void SetPasteRepeatCount(int count) { pasteRepeatCount = std::max(1, count); }
    int GetPasteRepeatCount() const { return pasteRepeatCount; }
    void SetPasteRepeatLinesHidden(bool hidden) { pasteRepeatLinesHidden = hidden; }
    bool ArePasteRepeatLinesHidden() const { return pasteRepeatLinesHidden; }
    // The offset label of the first copy: the offset's length halfway along
    // it; false while no copies repeat.
    bool MakePasteOffsetLabel(CursorLabel& out) const;
    // The items being pasted, repeated along the paste offset (OpenGL).
    void DrawCopyPreview();
    // The page edges of the print layout, dashed, from its origin (OpenGL).
    void DrawPrintLayoutGrid() const;

private:
    int pasteRepeatCount = 1;
    bool pasteRepeatLinesHidden = false;
    bool transparentCapture = false;
    bool autoSaveNoticeEnabled = false;
    QDeadlineTimer autoSaveNoticeTimer{QDeadlineTimer::Forever};
    bool autoSaveNoticeRunning = false;

public:
    // --- Keys: the arrow-key release ends a nudge as one "Translate" step. ---
    void KeyPress(int key, int flag, QKeyEvent* event) override;
    void KeyRelease(int key) override;
    void CollectSelectedTransformers(std::vector<Transformer*>& out) override;
    void CollectSelectedPatterns(std::vector<Shape2D*>& out, int flags) override;
    void RebuildTransformSelection() override;
    Shape2D* PickShapeAt(Shape2D* candidate, const vec2& point, vec2& adjusted, bool snap) override;
    void SetSnapClickToShape(bool on) { snapClickToShape = on; }
    // The camera of the main frame's 2D view.
    Camera* GetCamera2D() const;

private:
    // Records the nudge's offset as one "Translate" step of the shapes it
    // moved.
    void RecordNudge(const vec2& offset);

public:
    // --- The overlapping sewing check and the sewing tool steps (PatternEditorOverlapCheck.cpp,
    // PatternEditorSewingTool.cpp). ---
    // True when a seam line of the groups sews a stretch of outline onto
    // itself or, once the segment sets of every pair are matched, the two
    // sides of a pair run through different sets ("Overlapping Sewing Line"
    // when showMessage). The faulty group is the editor's group of the first
    // such pair, null when the pair is not in one of the editor's groups.
    // The garment's patterns are cut, and those the groups sew besides.
    // Seam-line ends within 0.55 mm of a line end are snapped onto it; the
    // segments and segment sets are emptied again, nothing is recorded.
    bool HasOverlappingSewingLines(SeamLinePairGroupList& groups, bool showMessage);
    // The ends of every seam line of the groups become break parameters of
    // their shapes' outlines, and so do the junctions of the patterns' lines
    // (their virtual seam point pairs are built anew). After the shapes'
    // own break parameters are collected.
    static void RegisterSeamBreakPoints(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& groups);
    // The common start of both sewing checks: lines measured in the world,
    // every outline cut at its line ends, seam ends and junctions with one
    // segment set per segment, and the temporary groups of the patterns'
    // virtual seams appended to secondary.
    void CutOutlinesForSewing(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& groups,
                              SeamLinePairGroupList& secondary);

    // The step after each click, typed length or key of the sewing tools:
    // the line just drawn is checked, the tool goes on to the other side or
    // (addLine, or Shift on side 1) to another line of the same side, and a
    // finished group joins the garment as "Add SeamLines". False, with the
    // message shown and the tool reset, when a line or the group is invalid.
    bool AdvanceSewingTool(bool addLine, bool pleats);
    // The group the sewing tools build (made with an empty line on side 0 on
    // first use); its last side line is the one the tool draws.
    SeamLinePairGroup& GetSewingGroup();
    // 0 side 0 being drawn, 1 side 1, 2 both done.
    unsigned int GetSewingStage() const { return sewingStage; }
    ThickParametricLine* GetPendingSewingLine() const { return pendingSewingLine; }
    void SetPendingSewingLine(ThickParametricLine* line) { pendingSewingLine = line; }
    SeamLinePairGroupList& GetPleatGroups() { return pleatGroups; }
    // The pleat form of the sewing group: side 0 holds the lines sewn to
    // the pleats, side 1 one line per pleat on the pleated pattern. Each
    // pleat gets three groups in the pleat list: its two folds (the three
    // outline lines from the pleat's start, seams on the boundary) and the
    // seam from its side-0 stretch onto the first fold line; then their
    // mirrored twins. False, with the list empty, when the tool does not
    // hold four ghost points, a side is empty, the pairs do not match side
    // 1 line for line, or a pleat lacks three outline lines after it.
    bool BuildPleatSewingGroups();

    // Edit Sewing: the drag of one end (1 start, 2 end) of a side line of
    // the group begins; the line as it is now is kept to put it back, and
    // its shape is the picked one.
    void BeginEditSewing(SeamLinePairGroup* group, ThickParametricLine* line, int end);
    // Ends the drag: one "Edit Sewing" step with the line's old and new
    // state (and its twin's) when the sewing stays sound; otherwise the line
    // goes back (false, tool reset, when the line itself became invalid).
    // False without a drag, an edited line or a saved shape.
    bool FinishEditSewing(const vec2& drag);
    // The typed length for the dragged end: the line's length becomes it
    // (at most the outline's) before the drag ends as FinishEditSewing.
    bool SetEditedSeamLineLength(const vec2& point, float length);
    ThickParametricLine* GetEditedSewingLine() const { return editedSewingLine; }

private:
    // The editor's tool state and the sewing under construction reset.
    void ResetSewingTool();
    // The checks of a finished side line: its mark from the press, then its
    // validity; false with the tools' message and the tool reset.
    bool CheckSewingLine(ThickParametricLine* line);
    void RestoreEditedSewingLine();

    unsigned int sewingStage = 0;
    ThickParametricLine* pendingSewingLine = nullptr;
    SeamLinePairGroupList pleatGroups{false};
    ThickParametricLine* editedSewingLine = nullptr;
    int draggedEnd = 0;
    std::unique_ptr<ParametricLine> savedSewingLine;

public:
    // --- Picking under a point of the 2D window, numeric translate and wheel zoom
    // (PatternEditorPicking.cpp, PatternEditorNumericTranslate.cpp). ---
    // The transformer pick of the garment's tree. With flags holding
    // kPickTransformBox while the transform box is shown, a press on one of
    // its handles answers the first selected shape, wherever the point lies
    // (the handle stays the box's active one). A binding shape counts as
    // nothing. Point in model coordinates, tolerance in millimetres.
    static constexpr unsigned int kPickTransformBox = 8;
    Shape2D* Pick(const vec2& point, float tolerance, bool clearFlag, unsigned int flags, Camera* camera,
                  bool printFlag) override;
    // Any editable item under the point, 6 pixels around it: the editor's
    // dummy shapes by their outline, then the garment (which becomes the
    // picked shape), then the patterns' reference lines, then their prints.
    Shape2D* PickAt(const vec2& point, bool clearFlag);
    Shape2D* GetPickedShape() const { return pickedShape; }
    // Dummy shapes the editor itself shows (not owned), picked before
    // everything else.
    DummyShape2DList& GetEditorDummyShapes() { return editorDummyShapes; }

    // The thick lines drawn in the 24 x 24 pixel window around the viewport
    // point (x, y), by the display flags: stitches (0x100000), sewing
    // (0x200000), puckering (0x400000), outer seam allowances (0x20000000 or
    // mode 68), annotation lines (0x4000000). The hits stay for the caller;
    // their count is returned.
    int PickThickLines(int x, int y);
    const std::vector<PatternWindowPicker::Hit>& GetPickHits() const { return pickHits; }
    // The instruction line of a pattern or internal shape drawn under the
    // model point; null without a 2D camera or while a drag runs.
    ThickParametricLine* PickInstructionLine(const vec2& point);

    // The 1:1 seam pair of the groups whose line on the pattern passes near
    // the point (within tolerance), as chosen for the screen point among
    // several; it becomes the picked group, pair, side and position. Without
    // one: false, and unless keep is set the earlier pick is cleared.
    bool PickSeamPair(SeamLinePairGroupList& groups, Shape2D* pattern, const vec2& point, float tolerance,
                      const vec2& screenPoint, bool keep);
    SeamLinePairGroup* GetPickedSeamGroup() const { return pickedSeamLinePairGroup; }
    SeamLinePair* GetPickedSeamPair() const { return pickedSeamPair; }
    int GetPickedSeamSide() const { return pickedSeamSide; }
    float GetPickedSeamPosition() const { return pickedSeamPosition; }

    // Live preview of the translate dialog: the movable selection moved by
    // distance along direction (applyToShapes: the shapes themselves, else
    // through the selection box's live transform). True when nothing was
    // done or the outlines stay valid; an invalid result puts the shapes
    // back and gives false.
    bool PreviewTranslate(const float direction[2], float distance, bool applyToShapes);
    // The typed move as one step "Translate". An outline made invalid takes
    // the move back: nothing changes and nothing is recorded.
    bool TranslateByDistance(const float direction[2], float distance);
    // Each point moves onto target's x (or with alongY its y) in the world
    // frame; the offset in the shape's frame is stored at offsetsOut[*countInOut],
    // the count then grows by one. Linked copies and twins' copies follow.
    void AlignPointsToAxis(bool alongY, const mat3& worldMatrix, const PointList& points, const float target[2],
                           vec2* offsetsOut, unsigned* countInOut);
    // The active 2D camera zooms about point (window pixels, bottom-left
    // origin) by the preset's increment times the wheel delta, the other
    // way while the preset's zoom direction is off.
    void ZoomByWheel(short wheelDelta, const float point[2]);
    void SetExtrudeDialogOpen(bool open) { extrudeDialogOpen = open; }
    bool IsExtrudeDialogOpen() const { return extrudeDialogOpen; }

private:
    // Whether the editor's selection can be moved by a typed translate, and
    // the shapes it moves.
    bool CollectTranslateShapes(std::vector<Shape2D*>& shapes);

    DummyShape2DList editorDummyShapes;
    std::vector<PatternWindowPicker::Hit> pickHits;
    SeamLinePair* pickedSeamPair = nullptr;
    int pickedSeamSide = 0;
    float pickedSeamPosition = 0.0f;
    bool extrudeDialogOpen = false;

public:
    // --- Reset and hover feedback (PatternEditorHover.cpp). ---
    void Reset() override;
    void RefreshSelectedPoints() override;
    void UpdateHover(const vec2& point, int& cursor, bool keepSelection) override;
    void HoverSeamSegment(const vec2& point, double tolerance);
    // The editor's 2D root takes no part in hierarchical selection: a
    // pattern selected with its ancestors leaves the editor unselected.
    void SelectInTree(bool /*selectAncestors*/, bool /*deselectSiblings*/, bool /*deselectDescendants*/) override {}
    void DeselectOthers() override {}
    ThickParametricLine* GetGhostThickLine() const { return ghostThickLine.get(); }
    SeamLineStitchPair* GetGhostStitchPair() const { return ghostStitchPair.get(); }
    bool GetTextureSnapshot() const { return textureSnapshot; }
    void SetTextureSnapshot(bool on) { textureSnapshot = on; }
    // The shapes the current command works on (the shape records).
    std::vector<Shape2D*>& GetCurrentShapeRecords() { return currentShapeRecords; }
    // The element is one of the current shape records' shapes, a child
    // shape of one, or an item or print of such a pattern.
    bool IsInShapeRecords(const Element* element) const;
    // The extra shapes, the 2D tree with pick code 4, then each pattern's
    // dummy shapes and prints.
    Shape2D* PickGraphic(const vec2& point, bool flag);

    // --- Click, box and lasso selection and the symmetric-edit state (PatternEditorClickSelection.cpp,
    // PatternEditorBoxSelection.cpp, PatternEditorSymmetricEdit.cpp). ---
    // A press in the selecting modes: picks under position (only in
    // restrictShape when given), settles stacked candidates, changes the
    // selection (additive: Shift), starts a box or, on a double click, a
    // lasso on empty space, prepares the transform box for a handle drag and
    // writes the cursor code; one "Selection" step when anything changed.
    void SelectAt(uint16_t mode, const vec2& position, const vec2& menuPosition, Shape2D* restrictShape, int& cursor,
                  bool additive, bool doubleClick);
    // The cursor code of a pick: 11 on a point or line, by the box handle
    // otherwise (12 without one); nothing for null.
    virtual void GetPickCursor(Shape2D* shape, int& cursor);
    // Modes 9 and 16: coincident points or collinear lines under the pick;
    // a selected one wins, else the user chooses.
    void ResolveOverlappingPointsAndLines(const vec2& menuPosition);
    // Mode 21: stacked inner shapes of the picked shape's pattern.
    void ResolveOverlappingShapes(const vec2& position, const vec2& menuPosition);
    // Without Shift, when a part of the current side is selected, both sides
    // of the symmetric edit become selected.
    void RestoreSymmetricEditSelection(bool additive);
    // What the user picks among stacked candidates, asked of the window
    // layer: the row chosen (0 the first candidate), −1 for none. Without a
    // chooser no candidate is chosen.
    struct OverlapChoice {
        std::vector<Shape2D*> shapes;
        // Parallel to shapes for points or lines; empty for shapes.
        std::vector<Point*> points;
        std::vector<Line*> lines;
        Shape2D* owner = nullptr;
        vec2 menuPosition{0.0f, 0.0f};
    };
    using OverlapChooser = std::function<int(const OverlapChoice& choice)>;
    static void SetOverlapChooser(OverlapChooser chooser);
    // The texture-snapshot tool: patterns marked as snapshot targets.
    bool IsSnapshotTarget(const Shape2D* shape) const;
    void SetSnapshotTarget(const Shape2D* shape, bool on);
    bool IsCustomPivotOn() const { return customPivotOn; }
    bool IsPivotGrabbed() const { return pivotGrabbed; }
    const vec2& GetSavedPivot() const { return savedPivot; }
    const vec2& GetDragOrigin() const { return dragOrigin; }

    // The rubber band and the lasso; the press and move handlers drive them.
    void StartRubberBand(const vec2& point);
    void SetRubberBandEnd(const vec2& point);
    bool IsRubberBandActive() const { return IsBoxSelecting(); }
    const vec2& GetRubberBandStart() const { return rubberBandStart; }
    const vec2& GetRubberBandEnd() const { return rubberBandEnd; }
    // The first vertex of a lasso goes into the current tool's ghost list.
    void StartLasso(const vec2& point);
    bool IsLassoActive() const { return lassoActive; }
    // A lasso closes on the release of a double click.
    void SetPressWasDoubleClick(bool doubleClick);
    // The lasso and its polygon go; Reset calls it.
    void EndLasso();
    // Box selection on release: by the edit mode, the patterns' points and
    // lines, seam groups, notches or whole patterns in the rubber band; one
    // "Select" step when recordUndo and the selection changed. Nothing
    // without a rubber band; the caller resets afterwards.
    void SelectByRubberBand(bool toggle, bool recordUndo);
    // One lasso click: adds a vertex, or closes the lasso (at its first
    // vertex or on a double click, from three vertices), selects as the box
    // does and resets.
    void SelectByLasso(const vec2& releasePosition, bool toggle, bool recordUndo);
    // Whole patterns inside the band (byBox) or the lasso; always recorded.
    void SelectWholePatterns(bool byBox, bool toggle);
    // Prints and buttonholes inside the band; always recorded.
    void SelectGraphicsInBox(bool toggle);
    void SelectNotchesInBox(bool toggle);
    void SelectNotchesInLasso(bool toggle);
    // The tacks with an end inside: by end without toggle; with it a caught
    // end that is selected leaves the selection.
    void SelectTacksInBox(bool toggle);
    void SelectTacksInLasso(bool toggle);
    // Mode 47: each button instance (sewing area) and each buttonhole whose
    // anchor lies inside is selected, or with toggle a selected one leaves
    // the selection. A button is selected while any of its instances is.
    void SelectButtonsInBox(bool toggle);
    void SelectButtonsInLasso(bool toggle);
    // Mode 22's double click: the shape's picked line and every line that
    // continues it end to end (ends closer than 1 mm).
    void SelectConnectedLines(Shape2D* shape);
    // The lasso polygon from the ghost points; null for fewer than three.
    std::unique_ptr<Shape2D> BuildLassoShape() const;

    // After a plain selection in symmetric-edit mode: the pairing of the two
    // sides follows the new selection (value goes to the snapshot capture).
    void UpdateSymmetricEditState(int value, bool additive);
    // Moves what the snapshots moved back by their offsets, with the twins.
    void RevertSnapshotMoves(std::vector<ShapePointLine>& snapshots, bool form);
    bool IsSameSymmetricEditState(int32_t status, const std::vector<ShapePointLine>& first,
                                  const std::vector<ShapePointLine>& second) const;
    const std::vector<ShapePointLine>& GetSymmetricEditSnapshots(int side) const
    {
        return symmetricEditSnapshots[side ? 1 : 0];
    }
    // The symmetric-edit switch of the 2D view.
    bool IsSymmetricEditOn() const { return symmetricEditOn; }
    void SetSymmetricEditOn(bool on) { symmetricEditOn = on; }

private:
    // The mode's pass over the band (lasso null) or the lasso; false only
    // when mode 71 caught no instruction line.
    bool SelectInRegion(uint16_t mode, const Shape2D* lasso, bool toggle);
    // Capture after, the symmetry check and the "Select" record.
    void RecordRegionSelection(std::vector<SelectedElement>& before, bool recordUndo);
    // Collects the selection after a gesture into after. When the symmetry
    // check takes a broken symmetry apart, the selection before is put back
    // and false returned.
    bool CollectCheckedSelection(const std::vector<SelectedElement>& before, std::vector<SelectedElement>& after);
    // The chooser's row becomes the picked shape with its point or line;
    // false, with nothing picked, when none was chosen.
    bool ChooseOverlapped(OverlapChoice& choice);
    // The texture-snapshot tool's press on a pattern: the patterns of its
    // fabric become targets, or, when they are already, the fabric takes
    // the snapshot and they stop being targets.
    void TakeSnapshotAtPick(int& cursor);
    // The symmetric-edit state is updated (or cleared) and its change goes
    // into group.
    void RecordSymmetricEditChange(UnReMultipleOperations& group, bool update, bool additive);

    bool symmetricEditOn = false;
    bool customPivotOn = false;
    bool pivotGrabbed = false;
    vec2 savedPivot{0.0f, 0.0f};
    vec2 dragOrigin{0.0f, 0.0f};
    vec2 rubberBandStart{0.0f, 0.0f};
    vec2 rubberBandEnd{0.0f, 0.0f};
    bool lassoActive = false;
    std::unique_ptr<Shape2D> lassoShape;
    bool pressWasDoubleClick = false;
    // By ID, so that a deleted pattern is never named.
    std::set<uint32_t> snapshotTargets;

public:
    // --- The mouse press in the 2D window, rotating to an axis and the snap gesture
    // (PatternEditorMousePress.cpp, PatternEditorRotateSelection.cpp). ---
    // A press or double click in the 2D window: view position in pixels,
    // model position in millimetres (the base press may snap it), the
    // cursor code out, screen position in pixels.
    void OnMousePress(const vec2& viewPoint, vec2& modelPoint, int& cursor, bool doubleClick, const vec2& screenPoint);
    // The line within 6 pixels: the editor's dummy shapes, the garment (the
    // hit becomes the picked shape), then the patterns' internal lines and
    // shapes.
    Shape2D* PickLineAt(const vec2& position, bool include);
    // Marks the shape's picked line; its world direction becomes the axis.
    void SetCustomAxis(Shape2D* shape);
    // Rotates the transform entries about centre as one step "Rotate" and
    // returns to the rotation return mode; interactive only stores them.
    void RotateSelection(float angleDegrees, const vec2& centre, bool interactive);
    // The left button with exactly the snap modifier (a setting, Alt by
    // default), and that gesture ready in modes 9 and 16 on a shape.
    bool IsSnapInput() const;
    bool IsSnapReady() const;

    // Held by every pointer handler of the editor (press, move, release,
    // auto-pan) for as long as it runs; it marks the program busy meanwhile.
    // A handler re-entered meanwhile (a nested event loop, a re-posted
    // event) or reached while the program is busy (a cloth synchronisation,
    // a file operation) finds the guard false and must do nothing:
    //     const PointerHandlerGuard busy(*this); if (!busy) return;
    class PointerHandlerGuard {
    public:
        explicit PointerHandlerGuard(PatternEditor& editor);
        ~PointerHandlerGuard();
        PointerHandlerGuard(const PointerHandlerGuard&) = delete;
        PointerHandlerGuard& operator=(const PointerHandlerGuard&) = delete;
        // False when another handler already runs.
        explicit operator bool() const { return owner != nullptr; }

    private:
        PatternEditor* owner;
        std::unique_ptr<BusyGuard> programBusy;
    };
    bool IsPointerHandlerBusy() const { return pointerHandlerBusy; }
    // A double click turns the rubber band off for its gesture; the release
    // then selects at the point instead. The next single press lifts it.
    bool IsRubberBandSuppressed() const { return rubberBandSuppressed; }
    void SetRubberBandSuppressed(bool on) { rubberBandSuppressed = on; }
    // The pick and the rotation of a line laid onto an axis in modes 62
    // and 63; the last interactive rotation stays for the preview.
    bool IsInTransformEntries(const Shape2D* shape) const;
    const vec2& GetPreviewRotationCentre() const { return previewRotationCentre; }
    float GetPreviewRotationAngle() const { return previewRotationAngle; }
    // The symmetric-edit pairs follow the selection (kind goes to the
    // snapshot capture) or are dropped; a change goes into group.
    void RecordSymmetricEditChange(UnReMultipleOperations& group, int kind, bool update, bool additive);

private:
    // What the press handed to the mode tool gets: the held keys and buttons.
    static uint32_t GetPressInputFlags();
    void HandPressToModeTool(const vec2& point, bool doubleClick, int& cursor);
    // After a press changed the selection: the symmetry check, then an
    // UnReSelection into group (pushed alone without one) or, unchanged, the
    // main frame follows the first selected element. True when recorded.
    bool RecordPressSelection(std::vector<SelectedElement>& before, UnReMultipleOperations* group, bool followFirst);
    // Nothing was hit: a box starts (a double click suppresses it).
    void StartPressRubberBand(const vec2& point, bool doubleClick);
    void PressCurvePointEdit(const vec2& point, int& cursor);
    void PressCurveConversion(const vec2& point, bool doubleClick, int& cursor);
    void PressTraceLinePick(const vec2& point, bool doubleClick, int& cursor);
    void PressRotateToAxis(const vec2& point, bool chooseAxis);
    void PressTextureGizmo(int16_t mode, const vec2& point, bool doubleClick, int& cursor);
    void PressSeamTaping(const vec2& point, bool doubleClick, int& cursor);
    void PressInstructionLine(const vec2& point, const vec2& screenPoint, bool doubleClick, int& cursor);
    // A curve point put on the shape's picked line at its picked position,
    // with a position in every size on a graded pattern; null for a line
    // that takes none (cubic handles).
    Point* InsertCurvePointOnPickedLine(Shape2D* shape);

    bool pointerHandlerBusy = false;
    bool pressAdditive = false;
    bool rubberBandSuppressed = false;
    vec2 previewRotationCentre{0.0f, 0.0f};
    float previewRotationAngle = 0.0f;

public:
    // --- The press branches of the drawing and sewing modes (PatternEditorPressDrawing.cpp,
    // PatternEditorPressSewing.cpp). ---
    // Modes 0, 3, 1, 4, 17, 18, 14 and 2.
    void PressDrawShape(int16_t mode, const vec2& position, int& cursor);
    // Mode 10.
    void PressAddPoint(const vec2& position, int& cursor);
    // Modes 5 and 6; 7 and 8; 11.
    void PressSegmentSewing(int16_t mode, int& cursor);
    void PressFreeSewing(int16_t mode, const vec2& position, int& cursor);
    void PressEditSewing(const vec2& position, const vec2& screenPoint, int& cursor);
    // A point at the picked position of the picked line; false without one
    // or within 0.55 mm of a point of that line.
    bool AddPointOnPickedSegment();
    // The outline dart of the current pattern's picked corner from the four
    // ghost points (0 and 2 the legs, 1 the tip, 3 the base midpoint). Unless
    // editing, a leg closer than 0.55 mm to the far end of its line fails
    // with checkOnly or strict. checkOnly changes nothing; otherwise the
    // legs split the corner's lines and the corner becomes the tip, as one
    // undo group (editing: the dart's three points move onto the ghost).
    bool InsertOutlineDart(bool checkOnly, bool strict, bool editing);
    // Where a drawing press at the pressed position snaps to: the nearest
    // outline point of a pattern within the snapping distance. Left as it
    // is (the caller starts it at FLT_MAX) when there is none.
    void FindDrawingSnapPoint(vec2& point) const;
    // The group the sewing presses build; null between sewings.
    SeamLinePairGroup* GetSewingInProgress() const { return sewingInProgress.get(); }
    // The current side's line of the sewing in progress follows the hovered
    // segment: the hovered position (snapped within tolerance mm to the
    // ends of seam lines on that shape and, on side 1, to where it would be
    // as long as side 0) becomes its start, or its end once a free seam has
    // been started. Nothing unless an editable shape with a picked line is
    // hovered and a side is still open.
    void SnapToHoveredSegment(float tolerance, bool flag);
    // One free-sewing step after a press (see AdvanceSewingTool).
    bool FreeSewingStep(bool oneToMany, bool flag);

private:
    // The reset that ends a drawing or sewing press: the sewing in
    // progress, the ghost and the drawing flag go with it.
    void ResetPressTool();
    void PressPolygonPattern(const vec2& position, int& cursor);
    void ClosePolygonPattern();
    void PressCornerShape(int16_t mode, const vec2& position, int& cursor);
    // The finished segment sewing joins the garment as "Add SeamLines".
    void CompleteSegmentSewing();
    // A copy of the finished group and its symmetric twin join the garment
    // as one step "Add SeamLines"; refused, both are dropped
    // (PatternEditorSewingTool.cpp).
    void AddFinishedSewing(const SeamLinePairGroup& group);
    // PatternEditorSewingTool.cpp, shared with the sewing tool steps.
    static void ShowDisproportionMessage();
    // No seam line marked, every side line valid, no line of side 0 over
    // one of side 1 (the length ratio is not tested).
    static bool IsSewingGroupConsistent(SeamLinePairGroup& group);
    // The end of the line on side 1 moves to where side 1 is as long as
    // side 0, when that lies within tolerance mm.
    static void MatchFirstSideLength(SeamLinePairGroup& group, ThickParametricLine& line, float tolerance);

public:
    // --- The mouse release and auto-pan (PatternEditorMouseRelease.cpp). ---
    // The context-menu code of a popup release, else 0 (1 after some tool
    // releases).
    int OnMouseRelease(const vec2& modelPoint, Shape2D* restrictShape, bool flag, const vec2& viewPoint, int& cursor,
                       bool rightButton);
    // One tick of the 2D view's auto-pan timer: the 2D camera moves from the
    // reference point (screen pixels) towards the cursor, along +x when the
    // cursor is on it.
    void AutoPan(const vec2& referencePoint);
    // The selection step of a release whose rubber band a double click
    // suppressed (and of a gizmo-mode click): the element under the
    // position is selected (the connected lines in mode 22), or the
    // selection cleared on empty space unless additive; one "Selection"
    // step when it changed.
    void SelectAtDoubleClick(const vec2& position, bool additive, bool flag);
    // Places copies of the copy buffer's patterns with the paste centre at
    // position, one per repeat of the placing preview, each repeatOffset
    // further on, as one step "Paste" that selects them; false with an
    // empty buffer. The buffer keeps its patterns.
    bool PasteAt(const vec2& position, const vec2& repeatOffset, Shape2D* shape);
    // The auto-pan speed factor of the 2D view's settings; the camera moves
    // speed x half view height x 0.0001 mm per tick.
    int GetAutoPanSpeed() const { return autoPanSpeed; }
    void SetAutoPanSpeed(int speed) { autoPanSpeed = speed; }
    // Set by the print layout: the next selection release rebuilds its grid.
    void SetPrintGridRebuildPending(bool on) { printGridRebuildPending = on; }
    bool IsPrintGridRebuildPending() const { return printGridRebuildPending; }

private:
    int PopupRelease(int16_t mode, const vec2& modelPoint, const vec2& viewPoint, const vec2& delta, bool rightButton);
    // Steps 10 to 12 of the popup path: the pick by mode and the menu code
    // of what it hit; recordSelection is false where no recording follows.
    int PopupPickCode(int16_t mode, const vec2& modelPoint, const vec2& viewPoint, bool& recordSelection);
    int PopupSewingCode(Shape2D* shape, const vec2& modelPoint, const vec2& viewPoint);
    void NormalRelease(int16_t mode, const vec2& modelPoint, const vec2& viewPoint, vec2 delta, int dragPointMode,
                       int& cursor, bool flag);
    void ReleaseTextureRectangle(const vec2& delta);
    void ReleaseGizmo(int16_t mode, const vec2& modelPoint, const vec2& delta, bool shift);
    // Band selection where one is active, else the double-click selection
    // of a suppressed band (modes 22, 44, 11).
    void ReleaseLineSelection(const vec2& modelPoint, bool shift, bool flag);
    void ReleaseToModeTool(const vec2& modelPoint, const vec2& delta);

    int autoPanSpeed = 100;
    bool printGridRebuildPending = false;

public:
    // --- Layer clone (PatternEditorLayerClone.cpp). ---
    // Instance copies of the wholly selected patterns over (or under) their
    // sources, sewn to them along the outline; one step "Layer clone". The
    // copy buffer is emptied and the mode returns to where placing began.
    void LayerClone(bool over);
    // 3D trims sit on the outer layer: over, the trims placed on sources[i]
    // move to clones[i]; under, they stay. The moves go into group. The
    // buttons and buttonholes follow through MoveButtonItemsToLayerClones.
    void MoveTrimsToLayerClones(const std::vector<Pattern*>& sources, const std::vector<Pattern*>& clones, bool over,
                                UnReMultipleOperations& group);

    // --- Dragging in the pattern edit modes and the snap targets (PatternEditorDragEdit.cpp,
    // PatternEditorSnapTargets.cpp). ---
    // Every move while modes 9, 12, 16, 21 or 71 are active; dragStart on
    // the first move of a drag.
    void DragEdit(int16_t mode, const vec2& point, int& cursor, int reserved, bool shift, bool ctrl, bool externalFlag,
                  bool dragStart);
    // The live transform of the dragged shapes by the picked handle's kind.
    void DragSelection(int16_t mode, bool axisFlag, bool shift, bool ctrl);
    // The move of a drag with its Shift and Ctrl constraints (mode 12
    // takes none) and, while snapping or smart guides are on, the snapped
    // correction; the rotation angle in degrees, 45-degree snapped with
    // shift. The drag and its release both compute them so.
    vec2 ComputeDragMoveDelta(int16_t mode, bool shift, bool ctrl);
    float ComputeDragRotation(bool shift) const;
    void BuildSnapTargets(Shape2D* shape);
    void BuildSnapTargetsOfOthers();
    void CollectOwnSnapPoints(Shape2D* shape);
    // What a drag leaves for its release.
    const vec2& GetSnappedDelta() const { return snappedDelta; }
    void SetSnappedDelta(const vec2& delta) { snappedDelta = delta; }
    bool IsPivotAtCentre() const { return pivotAtCentre; }
    void SetPivotAtCentre(bool on) { pivotAtCentre = on; }
    bool IsShiftHeld() const { return shiftHeld; }
    void SetShiftHeld(bool on) { shiftHeld = on; }
    // A dragged curve point that snapped onto its anchor point.
    bool IsHandleSnappedToAnchor() const { return handleSnappedToAnchor; }
    void SetHandleSnappedToAnchor(bool on) { handleSnappedToAnchor = on; }

    // The nearest multiple of 45 degrees when closer than 8, else the
    // angle itself.
    static float SnapAngleTo45(float degrees);
    // Snapping a drag onto nearby shapes (the 2D view's snapping switch).
    bool IsShapeSnappingOn() const { return shapeSnappingOn; }
    void SetShapeSnappingOn(bool on) { shapeSnappingOn = on; }
    // The dragged shapes: copies of the selected shapes (each linked to its
    // source) in the transform selection, the picked one active.
    void PrepareGhostCopiesOfSelection();
    // The shape whose snap targets are loaded; null when none.
    Shape2D* GetCurrentSnapShape() const { return static_cast<Shape2D*>(const_cast<void*>(edgeGridOwner)); }
    void SetCurrentSnapShape(Shape2D* shape) { edgeGridOwner = shape; }
    // The nearest target point (a line end or an own snap point) within
    // max(0.55 mm, 10 px), else the nearest point of a snap segment within
    // max(0.55 mm, 6 px), else the point itself.
    vec2 SnapPointToTargets(const vec2& point) const;
    size_t GetSnapSegmentCount() const { return edgeGridEdges.size(); }
    const std::vector<vec2>& GetOwnSnapPoints() const { return ownSnapPoints; }

private:
    // The scale factors of a scale handle's drag about point B.
    vec3 ComputeDragScale(int kind) const;
    // The hover of the drag modes: the box's pivot, the editor's hover and
    // in mode 16 a line pick near one of the line's points dropped.
    void HoverInDragModes(int16_t mode, const vec2& point, int& cursor);
    void DragPivot();
    // The Alt pull on the picked point: a handle leaves its partner; a
    // corner's lines become curves whose handles come out along the drag.
    void PullHandlesAtPickedPoint(UnReMultipleOperations& group);
    void UnlinkPickedCornerHandles(UnReMultipleOperations& group);
    // The segments of the shape and of a pattern's internal shapes.
    void AddSnapSegments(Shape2D* shape);
    void ClearSnapTargets();
    void FillSnapGrid();
    // False, target unchanged, when nothing lies within reach; onLines
    // also looks at the segments when no point is in reach.
    bool FindSnapTarget(const vec2& point, bool onLines, vec2& target) const;
    // What moves the dragged points onto their nearest target.
    vec2 ComputeSnapCorrection() const;
    vec2 ComputeSnapCorrection(bool onLines) const;

    bool handlePullPending = false;
    std::vector<vec2> ownSnapPoints;
    // Shape snapping or smart-guide snapping is on.
    bool IsDragSnappingOn() const;
    // The move from the drag origin with the Shift and Ctrl constraints,
    // before any snapping.
    vec2 ComputeConstrainedDragDelta(int16_t mode, bool shift, bool ctrl);

    bool shapeSnappingOn = true;
    vec2 snappedDelta{0.0f, 0.0f};
    bool pivotAtCentre = false;
    bool shiftHeld = false;
    bool handleSnappedToAnchor = false;

public:
    // --- Releasing in the pattern edit modes (PatternEditorReleaseEdit.cpp). ---
    // delta is the drag's accumulated move (zero for a click), written back
    // with its final value.
    void ReleaseEdit(int16_t mode, const vec2& point, vec2& delta, bool axisFlag, int& cursor, bool pressKept,
                     bool shift, bool ctrl);
    // Moves each point onto its target with undo records into group
    // (silent: no records); false when a pattern turns invalid.
    bool MovePointsWithUndo(Pattern* pattern, const std::vector<Point*>& points, const std::vector<vec2>& targets,
                            UnReMultipleOperations* group, bool silent);
    // In symmetric edit, the move mirrored onto the other side, appended
    // to snapshots.
    void MirrorSymmetricEditDrag(const vec2& delta, int kind, std::vector<ShapePointLine>& snapshots);
    // The factors of a drag of a resize handle of the selection box by
    // move: the handle follows the move while the box's reference point
    // (the opposite side, or the custom pivot) stays; an edge handle scales
    // one axis. A factor never falls below 0.01, so a drag across the
    // reference point does not mirror or collapse the selection.
    vec2 ComputeDragScale(int kind, const vec2& move) const;

private:
    // The release of a drag that moved a picked shape: the transform becomes
    // records in group; false when the garment turned invalid (the drag is
    // then taken back and nothing is recorded).
    bool CommitDrag(int16_t mode, vec2& delta, bool shift, bool ctrl, UnReMultipleOperations& group);
    // A click on a picked shape: the selection becomes its picked point or
    // line (Shift and double clicks only capture it).
    void ReleaseClick(const vec2& point, int& cursor, bool shift, UnReMultipleOperations& group);
    // Alt on a corner point: its pulled handles go back onto it, or a curve
    // whose far handle is bound turns straight again.
    void RetractHandlesAt(Shape2D* shape, Point* point, UnReMultipleOperations& group);

public:
    // --- The mouse move in the 2D window (PatternEditorMouseMove.cpp). ---
    // What the 2D view reads after a move.
    struct MouseMoveViewState {
        // A tool changed what the 3D view shows.
        bool refresh3D = false;
    };
    // Every move over the 2D window: view position in pixels, model position
    // in millimetres (the base may snap it), the model move since the last
    // event, whether a button is held, the cursor code out. hoverSource is a
    // second pick source (the 2D view passes none); externalFlag goes to the
    // drag. True when the 2D view must redraw.
    bool MouseMove(const vec2& viewPoint, vec2& modelPoint, const vec2& modelDelta, bool buttonDown, int& cursor,
                   Shape2D* hoverSource, bool externalFlag, MouseMoveViewState& viewState);
    // The pattern the polygon drawing snaps onto; null for none.
    Shape2D* GetPolygonSnapShape();

private:
    // The move of the mode's own tool; false without one or when it declines.
    bool MoveModeTool(const vec2& point, bool buttonDown, int& cursor, MouseMoveViewState& viewState);
    void MovePolygonGhost(int16_t mode, const vec2& point, bool shift);
    void MoveRectangleGhost(const vec2& point, bool square);
    void MoveDartGhost(const vec2& point);
    void MovePlacedCopy(const vec2& point, bool shift, bool ctrl);
    void HoverSplitLine(const vec2& point);
    void HoverSegmentSewing(const vec2& point);
    void HoverFreeSewing(const vec2& point);
    void MoveEditedSeamEnd(const vec2& point);

    // By ID, so that a deleted pattern is never named.
    uint32_t polygonSnapShapeId = 0;

public:
    // --- Refresh queries (PatternEditorRefresh.cpp). ---
    void RefreshShapesAndClearHighlights();
    void ClearPatternMeshCaches();
    void RebuildPatternMeshIndices();
    void CollectSelectedTackLinePairs(std::vector<TackLinePair*>& out) const;
    void CollectTackLinePairSelection(std::map<TackLinePair*, bool>& selection) const;
    void PurgeAvatarUndoRecords();

    // --- What the cloth synchronisation rebuilds, the selection box upkeep and line dependents,
    // and the adders of single item kinds (PatternEditorSyncCollectors.cpp,
    // PatternEditorSelectionBox.cpp, PatternEditorAddingMarks.cpp). ---
    // Builds the missing pairs of every seam group (level at least 5 when
    // that made some), marks the bindings sewn to a pattern with a taped
    // outline line for recreation, then appends the patterns at level 5 or
    // more (every pattern with all), raising level to the highest appended.
    void CollectPatternsToRecreate(PatternList& patterns, int& level, bool all);
    // After the bindings' own whole-loop seams are pruned: every seam group
    // with all, else those with a side line on a pattern at level 5 or
    // more; each once.
    void CollectSeamGroupsToRebuild(SeamLinePairGroupList& groups, bool all);
    // The patterns at level 4 or more.
    void CollectChangedPatterns(PatternList& patterns) const;

    // The selection box around the selected shapes (no button pieces), its
    // points A and B at its centre.
    void RefreshSelectionBox();
    // A recorded change of the selection: when the box of the shapes after
    // lies more than 2 pixels from that of the shapes before at either
    // corner, the selection box is fitted around the shapes after, its
    // points A and B at its centre, and a nudge no longer keeps B on A.
    void RefitSelectionBoxAfterReselect(const std::vector<Shape2D*>& before, const std::vector<Shape2D*>& after);
    // What hangs on outline lines: kind 0 the seam lines of a group, 1 and
    // 2 its topstitch and puckering lines, 3 and 4 the shape's topstitch
    // and puckering lines (of its instance copies and their twins too), 5
    // binding lines, 8 a whole group whose seam runs over a line without an
    // end on it (line fields empty). A record per end that lies on a given
    // line or a copy linked to it, the start first.
    using LineDependent = LineEndRecord;
    void CollectLineDependents(std::vector<LineDependent>& out, Shape2D* shape, const std::vector<Line*>& lines);
    // The same for the shape's outline lines that start or end at a
    // selected point.
    void CollectSelectedEndLineDependents(std::vector<LineDependent>& out, Shape2D* shape);

    // Each adds the items selected, as one step (into outer when given);
    // nothing for an empty list. Tacks are bastings.
    void AddBastings(const std::vector<Basting*>& bastings, UnReMultipleOperations* outer);
    void AddBasting(Basting* basting, UnReMultipleOperations* outer);
    void Add3DGarmentMeasures(const std::vector<GarmentMeasure*>& measures, UnReMultipleOperations* outer);
    void Add3DGarmentMeasure(GarmentMeasure* measure, UnReMultipleOperations* outer);
    // With outer its group goes there even when it holds nothing.
    void AddButtonArbiters(const std::vector<class ButtonArbiter*>& arbiters, UnReMultipleOperations* outer);

    // --- Button items (PatternEditorButtonItems.cpp, PatternEditorButtonLayers.cpp). ---
    // Filter codes are those of ButtonBase::MatchesState. Appends, in the
    // pattern order; buttonholes in each pattern's print order.
    void CollectButtons(std::vector<class ButtonHead*>& out, unsigned int filter) const;
    void CollectButtonHoles(std::vector<class ButtonHole*>& out, unsigned int filter) const;
    // Every button's part, then every buttonhole's.
    void CollectButtonItems(std::vector<class ButtonBase*>& out, unsigned int filter) const;
    // The anchor nearest to the 2D point within 5 mm; false (and an empty
    // item) when none is that near.
    bool PickButtonItem(const vec2& point, class ButtonItem& out) const;

    // --- Fabrics, styles and files dropped on the windows (PatternEditorDrops.cpp). ---
    // The fabric for the pattern and its linked (symmetric and instanced)
    // twins, as one undo step "Assign Fabric"; false when none changed.
    bool AssignFabric(Shape2D* pattern, const std::shared_ptr<Fabric>& fabric);
    // The fabric file (or material file, ".xtex") read into a new fabric of
    // the list and assigned as above, both in one undo step; false (nothing
    // changed) for a file that cannot be read.
    bool LoadFabricOntoPattern(Shape2D* pattern, const QString& path);
    // The same on the topmost pattern under the 2D point; without one
    // "Please apply to a Pattern." and false.
    bool AssignFabricAt(const std::shared_ptr<Fabric>& fabric, const vec2& point);
    bool ApplyFabricFileAt(const QString& path, const vec2& point);
    bool ApplyMaterialFileAt(const QString& path, const vec2& point);
    // The style package onto the styles of the selected buttons or
    // buttonholes ("Load Button", "Load Buttonhole").
    void LoadButtonFile(const QString& path);
    void LoadButtonholeFile(const QString& path);
    // The style for the items that have another, as one undo step "Assign
    // Button" ("Assign Buttonhole"); false when none changed.
    bool AssignButtonStyle(const std::vector<class ButtonHead*>& buttons, class ButtonHeadStyle* style);
    bool AssignButtonholeStyle(const std::vector<class ButtonHole*>& holes, class ButtonHoleStyle* style);
    // The buttons and buttonholes that pass the filter, with the state an
    // undo record of their change keeps.
    void CaptureButtonItems(unsigned int filter, struct ButtonItemCapture& out) const;
    // The items anchored on the sources (by shape: inside the test shapes),
    // captured; marked sources join the capture's patterns.
    void CollectButtonItemsOnPatterns(const std::vector<class Pattern*>& sources,
                                      const std::vector<class Shape2D*>& testShapes, struct ButtonItemCapture& out,
                                      bool markPatterns, bool byShape, unsigned int filter) const;
    void FlipButtons(UnReMultipleOperations* outer);
    void ResetButton3DPositions(std::vector<class ButtonHead*>& buttons, bool collectSelected,
                                UnReMultipleOperations* outer);
    void MoveButtonItemsToLayerClones(const std::vector<class Pattern*>& sources,
                                      const std::vector<class Pattern*>& clones, bool over,
                                      UnReMultipleOperations* outer);
    // The cloth layers under a point along its normal (against it for side
    // 0), at most cap of them, the first the point itself with side. Hits
    // less than 50 mm apart form one stack; a later layer facing along the
    // ray is side 1. Empty without a cloth controller or for a start off its
    // mesh.
    void FindButtonLayers(const ParametricPoint& start, unsigned int cap, int side,
                          std::vector<ParametricPoint>& layers, std::vector<int>& sides) const;
    // Asks the new number of sewing layers, starting from current; false when
    // the user cancelled. The interface layer installs the dialog.
    using SewingLayerAsker = std::function<bool(int current, int& chosen)>;
    static void SetSewingLayerAsker(SewingLayerAsker asker);
    // The items whose main anchor is selected take the number of layers the
    // asker gives; one "Edit Button" step when any changed.
    void SetNumberOfSewingLayers(UnReMultipleOperations* outer);

private:
    // One hit of the layer ray: the point on a pattern's 3D mesh and its
    // distance (mm) along the ray.
    struct LayerHit;
    // Adds the hits on the simulated garment patterns (buttons and trims
    // skipped) to a list holding the start alone, kept in ascending
    // distance; a hit on a pattern within 0.001 mm of one kept there is
    // dropped.
    void CastRayThroughPatterns(const vec3& origin, const vec3& direction, std::vector<LayerHit>& hits) const;
    static void StackButtonLayers(const std::vector<LayerHit>& hits, const vec3& direction, unsigned int cap, int side,
                                  std::vector<ParametricPoint>& layers, std::vector<int>& sides);
    // Takes the after-snapshot (and the before one when none is given) and
    // adds the record to the composite, or pushes it.
    void RecordButtonItemChange(const QString& text, struct ButtonItemCapture capture,
                                std::unique_ptr<class HierarchyDeposit> before, UnReMultipleOperations* outer);

public:
    // --- Fastened buttons (PatternEditorButtonArbiters.cpp). ---
    // The partner of a button (buttonhole) by the first arbiter of the list
    // that holds it; null when none does.
    class ButtonHole* FindButtonHoleOfHead(const class ButtonHead* head) const;
    class ButtonHead* FindButtonHeadOfHole(const class ButtonHole* hole) const;
    // Every arbiter finds its tack points again and is fastened anew.
    void RefastenButtonArbiters();
    // Takes out the arbiters whose button or buttonhole is selected, as one
    // record into group (pushed when group is null), and opens the buttons
    // and buttonholes they held; nothing without such an arbiter.
    void RemoveSelectedButtonArbiters(UnReMultipleOperations* group);
    // The closed flags of every button and buttonhole become what the
    // arbiter list says; their tacks, the bind points and every arbiter's
    // tacks are rebuilt, and the simulation starts afresh.
    void RefreshButtons();
    // The same without touching the simulation: what an undo step of
    // buttons runs after it changed them.
    void RefreshButtonPairs();
    // The copy buffer's buttons: a copy of every selected button, then of
    // every selected buttonhole, with its 2D position and matrix, and the
    // pairs among the copies of the buttons fastened to copied buttonholes.
    void CopyButtonsToBuffer();
    // A shape drawn on an avatar goes onto that avatar ("Line (Avatar)"),
    // one on the cloth into the garment; a list of both kinds is one step.
    void AddCutLineShapes(const std::vector<CutLineShape*>& shapes, UnReMultipleOperations* outer);
    void AddCutLineShape(CutLineShape* shape, UnReMultipleOperations* outer);
    // Appends a new group sewing the whole of first to the whole of second,
    // in the next palette colour, with its seam shown; nothing is recorded.
    void SewLinePair(Shape2D* first, Shape2D* second, SeamLinePairGroupList& out);
    // Copies, kept aside, of the shape's pattern with its symmetric partner
    // and instances (made once), the copy of the shape and its twins listed
    // among the working shapes; a shape listed already only takes the
    // shape's selection. A shape without a pattern is copied alone. No undo.
    void CopyShapeToWorkingPattern(Shape2D* shape);
    const std::vector<std::unique_ptr<Pattern>>& GetWorkingPatterns() const { return workingPatterns; }
    std::vector<Shape2D*>& GetWorkingShapes() { return workingShapes; }

private:
    // Fits the selection box around the shapes (in point-and-line mode
    // around their selected parts) and puts points A and B at its centre.
    void FitSelectionBox(const std::vector<Shape2D*>& shapes);
    // The shapes onto their avatars, selected, as one "Line (Avatar)" group.
    void AddCutLineShapesOnAvatar(const std::vector<CutLineShape*>& shapes, UnReMultipleOperations* outer);
    std::vector<std::unique_ptr<Pattern>> workingPatterns;
    std::vector<Shape2D*> workingShapes;

public:
    // --- Segment graph checks, virtual seam points and line geometry
    // (PatternEditorSegmentCheck.cpp, PatternEditorVirtualSeamPoints.cpp,
    // PatternEditorGeometry.cpp, PatternEditorLineChains.cpp). ---
    // Over the segment graphs the patterns have built: refuses a boundary
    // point lying on another boundary piece and boundary pieces that cross
    // (false, message set), joins internal line ends that lie within 0.5 mm
    // of another piece to it and gives crossing internal pieces a shared
    // vertex. Curved trim pieces are skipped.
    static bool CheckPatternSegments(const std::vector<Pattern*>& patterns, QString& message);
    // Anew for the patterns: the break parameters of their lines (the
    // groups' seam ends first, then where lines of one pattern touch, cross
    // or come close at curve samples) and the pairs tying the two line
    // positions of each such place together.
    static void BuildVirtualSeamPoints(const std::vector<Pattern*>& patterns,
                                       const std::vector<SeamLinePairGroup*>& groups);
    // Every segment's mesh point count from its length and its pattern's
    // particle distance, then one count for the segments of each of the
    // editor's sewn segment sets.
    void DistributeSegmentPoints(const std::vector<Pattern*>& patterns);
    // The two patterns of a Match Up: slot 0 the selected pattern with a
    // picked line or point, slot 1 the other selected one; false for any
    // other selection, a wholly selected pattern, or twins.
    bool FindMatchUpPair(Shape2D* (&pair)[2]) const;
    // The shape's pattern, then every pattern sewn to it directly or through
    // others, each once, in breadth-first order.
    void CollectSewnPatterns(Shape2D* shape, std::vector<Shape2D*>& out) const;
    // While a Bezier handle of the current pattern is dragged: the offset
    // that puts the working copy's handle onto the point it steers, when
    // that point lies within 10 pixels (at least 0.55 mm).
    bool SnapPickedPointToNeighbour(vec2& offset) const;
    // Appends start and the outline lines that follow it (forward: from its
    // end point, else from its start point) along the garment's free edge:
    // an unsewn line is taken as it is; at a sewn line the walk crosses the
    // seam and goes on from the seam's matching end on the other pattern.
    // Stops before the walked length (lineLength for start, world lengths
    // after it) would pass limit, at an open end, or on coming back.
    void WalkLinesAcrossSeams(Shape2D* shape, Line* start, bool forward, float lineLength, float limit,
                              std::vector<Line*>& out) const;
    // The free-edge chain through the shape's outline line both ways, within
    // the diagonal of the sewn patterns' 3D bounds, in outline order of the
    // backward walk; false when empty or the index is out of range.
    bool CollectChainAcrossSeams(Shape2D* shape, int lineIndex, std::vector<Line*>& out) const;
    // The cut-line shapes the cut-line tools of the kind work on: 1 the
    // garment's, 2 those drawn on the current avatar; none for another kind
    // while no 3D seam cut-line tool keeps shapes of its own.
    void CollectCutLineShapesOfKind(std::vector<CutLineShape*>& out, int kind);

    // The open internal shape of the shape's pattern that has an end at the
    // shape's first (atStart) or last point, within 0.55 mm; index is that
    // end's point index. Null when none or more than one does.
    static Shape2D* FindJoinedInternalShape(Shape2D* shape, int& index, bool atStart);
    // The internal lines joined to start end to end through joints of which
    // at least one point is selected, in order along the chain (start
    // included); closed when the chain comes back to start. The joints'
    // points are deselected and the change goes into group as a selection
    // record. The chain's first point, or null when nothing was joined.
    Point* CollectJoinedChain(Shape2D* start, std::vector<Shape2D*>& chain, bool& closed,
                              UnReMultipleOperations* group);
    // 0 when only the first point is selected, the last index when only the
    // last is; −1 otherwise (both set when both ends are).
    static int GetSelectedEndIndex(const std::vector<Point*>& points, bool& both);
    // Where the outward directions of the two line ends meet, unless within
    // 0.55 mm of either end.
    static bool IntersectLineEnds(Point* endA, Point* endB, Shape2D* shapeA, Shape2D* shapeB, vec2& out);
    // from at t = 0 and to at t = 1 exactly, else from + t · (to − from).
    static vec2 PointAlongSegment(const vec2& from, const vec2& to, float t);
    // The segment's angle (radians); with mirror set every point is
    // reflected across the vertical through its first point.
    static float MirrorPointsAcrossVertical(std::vector<vec2>& points, const vec2& first, const vec2& second,
                                            bool mirror);

    // --- Collectors of the selection and the garment's items (PatternEditorCollectors.cpp). ---
    // Each appends to the caller's list and never empties it unless said.
    void GetSelectedPatterns(std::vector<Pattern*>& out) const;
    // The selected patterns, leaving out one whose family (its instances
    // and those of its symmetric twin) already has a member in out.
    void GetSelectedPatternsOnePerFamily(std::vector<Pattern*>& out) const;
    // Unlocked selected patterns (with withLinked also those whose linked
    // copy or twin is selected) and, of a pattern not wholly selected, its
    // selected inner shapes, prints and annotations; then the selected
    // block patterns. Button pieces never.
    void CollectSelectedShapes(std::vector<Shape2D*>& out, bool withLinked) const;
    // The selected patterns, the selected inner shapes of those not wholly
    // selected, then the selected block patterns.
    void CollectGarmentTransformers(std::vector<Transformer*>& out) const;
    // Each selected pattern, unless wholly selected its selected inner
    // shapes, then its selected dummy shapes.
    void CollectSelectedShapesWithDummies(std::vector<Shape2D*>& out);
    // Empties out first; true when a print was found.
    bool CollectSelectedPrintTextures(std::vector<Shape2D*>& out) const;
    bool CollectSelectedPrintTexturesOf(const std::vector<Pattern*>& patterns, std::vector<Shape2D*>& out) const;
    // The one selected pattern with selected outline lines and its one
    // selected inner shape with selected lines, when that shape is open or
    // not wholly selected; both null and false otherwise.
    bool FindShapesWithSelectedLines(Pattern*& pattern, Shape2D*& inner) const;
    // Empties out; the garment patterns (no trims) cut from the fabric.
    void GetPatternsWithFabric(const std::shared_ptr<Fabric>& fabric, std::vector<Pattern*>& out) const;
    void CollectAllLinesWithMatrices(std::vector<Line*>& lines, std::vector<mat3>& matrices) const;
    void CollectSelectedLinesWithShapes(const std::vector<Pattern*>& patterns, std::vector<Shape2D*>& shapes,
                                        std::vector<Line*>& lines) const;
    void CollectCurvesWithSelectedControlPoints(const std::vector<Shape2D*>& shapes,
                                                const std::vector<Pattern*>& patterns, std::vector<Line*>& lines,
                                                std::vector<Shape2D*>& owners) const;
    // The connected line runs of each pattern, then of its inner shapes,
    // then of its dummy shapes, as the trace tool offers them.
    void CollectLineChainsForTrace(const std::vector<Pattern*>& patterns, std::vector<LineChainRecord>& out) const;
    // Both empty out first.
    void CollectGroupsAmongPatterns(const std::vector<Pattern*>& patterns, std::vector<SeamLinePairGroup*>& out) const;
    void CollectGroupsOnShapes(const std::vector<Shape2D*>& shapes, std::vector<SeamLinePairGroup*>& out) const;
    // For each seam line pair, its first side on that line of the shape
    // (touching the line's start and end parameters as asked).
    void CollectSeamPairsOnLine(const Shape2D* shape, const Line* line, bool atStart, bool atEnd,
                                std::vector<SeamLinePair*>& pairs, std::vector<int>& sides) const;
    // Replaces out by the garment's groups (with its owns flag), then adds
    // each pattern block's own groups.
    void CollectAllSeamGroups(SeamLinePairGroupList& out) const;
    // Replaces out by the sub-layers whose two patterns are both listed.
    void CollectSubLayersAmong(const std::vector<Pattern*>& patterns, std::vector<SubLayer>& out) const;
    // What each pattern and each pattern's dummy shapes collect of their
    // selection, then the selected seam-line pair groups, pipings and
    // bindings. The editor's own collect-selected forwards to it.
    void CollectSelectedElements(std::vector<Element*>& out);
    void CollectSelected(std::vector<Element*>& out) override { CollectSelectedElements(out); }
    // The items that are not selected but whose symmetric twin is.
    static void CollectItemsWithSelectedPartner(const std::vector<Element*>& items, std::vector<Element*>& out);
    // What the 3D window's focus command frames: the element when selected
    // and, for a piping, the piping pattern of every selected piping; with
    // no element every selected element of the document.
    void CollectFocusTargets(Element* element, std::vector<Element*>& out);

    // --- Alignment of the selection (PatternEditorAlign.cpp). ---
    // Moves the selection onto one edge or centre line of its own bounding
    // box (kind 0 left, 1 centre, 2 right, 3 top, 4 middle, 5 bottom) as one
    // step "Translate"; nothing, and no step, when nothing would move.
    void AlignItems(int kind);

    // --- Move snapshots of the selection and rotation helpers (PatternEditorMoveSnapshots.cpp). ---
    // One snapshot per selected shape that takes part in a move of the
    // given kind, appended: the selected patterns, and of those not wholly
    // selected their selected inner shapes and prints. While the 3D button
    // tool is current only button heads and button holes take part, else
    // never; a selected pattern left out is deselected.
    void TransformSelectedPatterns(unsigned int kind, std::vector<ShapePointLine>& out, const vec2& offset, int mode,
                                   void* slot);
    // The turn in degrees, between −90 and 90, that lays direction a onto
    // the line of b; both are normalised in place.
    static float SignedAxisAngle(vec2& a, vec2& b);
    vec2 GetRotationReference() const { return rotationReference; }
    void SetRotationReference(const vec2& point) { rotationReference = point; }
    std::vector<ShapePointLine>& CopyRotationSnapshots(std::vector<ShapePointLine>& out) const;
    std::vector<ShapePointLine>& GetRotationSnapshots() { return rotationSnapshots; }
    // Whether the 3D window's edit-button tool is current; the window layer
    // installs the query (none: never).
    using EditButtonToolQuery = bool (*)();
    static void SetEditButtonToolQuery(EditButtonToolQuery query);
    static bool IsEditButtonToolCurrent();
    // What the editor asks of that tool while it is current: to drop its
    // preview copies, whether a copy is left to place, or to copy its
    // selected buttons onto the symmetric twins (head to head, head to
    // hole). The window layer installs it with the query; without it (or
    // another tool current) the answer is false.
    enum class EditButtonToolCall { ReleaseCopies, HasCopies, DuplicateHeadToHead, DuplicateHeadToHole };
    using EditButtonToolRequest = bool (*)(EditButtonToolCall call);
    static void SetEditButtonToolRequest(EditButtonToolRequest request);
    static bool AskEditButtonTool(EditButtonToolCall call);
    // One snapshot per shape a transform of the selection moves, in list
    // order: a wholly selected pattern as one, else each selected child
    // shape of it; each carries the pivot, extra and mode. With skipTwins a
    // pattern selected with its symmetric twin stands for both.
    void CollectTransformRecords(int mode, std::vector<ShapePointLine>& out, const vec2& pivot, int option, void* extra,
                                 bool skipTwins);
    // The selected outline lines of the two shapes; of one shape given
    // twice, its selected lines split into the (at most two) runs they form
    // along the outline. True when both lists are filled.
    bool GetSelectedLineRuns(Shape2D* first, Shape2D* second, std::vector<Line*>& firstLines,
                             std::vector<Line*>& secondLines) const;

private:
    vec2 rotationReference{0.0f, 0.0f};
    std::vector<ShapePointLine> rotationSnapshots;

public:
    // --- Adding cloth items to the garment (PatternEditorAdding.cpp). ---
    // Appends the set's items to the garment, registers them, makes them
    // the selection (with select) and records the change as one undo step:
    // added to outer when given (which then takes a non-empty name), else
    // pushed. The set's seam group list becomes the groups actually added
    // (a group may be split); the set owns nothing and is otherwise left.
    void AddClothItemsNamed(ClothItems& items, const FabricLibrary& fabrics,
                            const TopStitchStylePropertyLibrary& styles, const PuckeringPropertyLibrary& puckering,
                            const SymmetryPairVector& pairs, bool select, UnReMultipleOperations* outer,
                            const QString& name);
    void AddClothItems(ClothItems& items, const FabricLibrary& fabrics, const TopStitchStylePropertyLibrary& styles,
                       const PuckeringPropertyLibrary& puckering, const SymmetryPairVector& pairs, bool select,
                       UnReMultipleOperations* outer);
    // The meshes of a read OBJ file become curved patterns with fabrics made
    // from their MTL materials, added as one undo step: one pattern of all
    // meshes, or with perMesh one per mesh (meshes of one material share a
    // fabric; patterns record the vertices they share). False, with nothing
    // changed, when the meshes cannot be triangulated
    // (PatternEditorObjConversion.cpp).
    bool ConvertObjToGarment(ObjLoader* loader, bool perMesh);
    void AddPatterns(const PatternList& patterns, bool select, UnReMultipleOperations* outer);
    void AddPattern(Pattern* pattern, bool select, UnReMultipleOperations* outer);
    // Nothing for an empty list; the pairs gain a use and are selected.
    void AddTackLinePairs(const std::vector<TackLinePair*>& pairs, UnReMultipleOperations* outer);
    void AddTackLinePair(TackLinePair* pair, UnReMultipleOperations* outer);
    // Nothing for an empty list; one step "Add Trim".
    void AddTrims(const std::vector<TrimObject*>& trims, UnReMultipleOperations* outer);
    // Each list of prints (buttonholes) joins the print list and the children
    // of its pattern, selected with select, as one step (into outer when
    // given); nothing for empty lists (PatternEditorAddingPrints.cpp).
    void AddPrintTextures(const std::vector<Pattern*>& patterns, const std::vector<std::vector<PrintTexture*>>& prints,
                          bool select, UnReMultipleOperations* outer);
    void AddTrim(TrimObject* trim, UnReMultipleOperations* outer);

    // --- Placing a graphic on a pattern (PatternEditorGraphics.cpp). ---
    // The image (page of a vector graphic) as a width by height print
    // centred at position when usePosition is set, else at the press point;
    // one step through AddPrintTextures, the print selected. Null, and no
    // step, for a shape that is not a pattern or a size that is not positive.
    PrintTexture* AddGraphic(Shape2D* pattern, const QString& imagePath, int page, float width, float height,
                             const vec2* position, bool usePosition, const ElementOrigin& origin);

    // ===== Adding internal shapes (PatternEditorInternalShapes.cpp) =====
    // Shape list i joins pattern i (same order) as its internal shapes, and
    // a linked copy of each joins every pattern linked to it (instances,
    // symmetric twin and the twin's instances). The shapes become the
    // patterns'. The sewing goes with the first pattern only. One step "Add
    // Shapes", into outer when given; nothing recorded adds no step.
    void AddShapes(PatternList patterns, const std::vector<Shape2DList>& shapeLists,
                   const SeamLinePairGroupList& groups, bool select, UnReMultipleOperations* outer);
    // The per-pattern core of AddShapes: its own undo record, into group
    // when given, else pushed. Leaves the new shapes selected with select.
    void AddShapesToPattern(Pattern* pattern, const Shape2DList& shapes, const SeamLinePairGroupList& groups,
                            bool select, UnReMultipleOperations* group);
    void AddShapesWithoutSewing(PatternList patterns, const std::vector<Shape2DList>& shapeLists, bool select,
                                UnReMultipleOperations* outer);
    void AddInternalShapes(Pattern* pattern, const Shape2DList& shapes, bool select, UnReMultipleOperations* outer);
    void AddInternalShape(Pattern* pattern, Shape2D* shape, bool select, UnReMultipleOperations* outer);
    // The outline drawn in the 2D window becomes an internal shape (a hole
    // with hole) of the pattern under the click; kinds may be empty (every
    // point a corner). A click beside every pattern and an outline that
    // would make the pattern invalid add nothing, with a message. True when
    // the shape was added.
    bool AddInternalShapeAtClick(const vec2& click, const std::vector<vec2>& points, const std::vector<int32_t>& kinds,
                                 bool hole, UnReMultipleOperations* outer);
    // The patterns linked to the pattern, in order: its instances, its
    // symmetric twin and the twin's instances; the pattern itself left out.
    static std::vector<Pattern*> CollectLinkedPatterns(Pattern* pattern);

    // --- Adding seam-line pair groups (PatternEditorSeamGroups.cpp). ---
    // Drops the groups that sew nothing, adds the rest with their symmetric
    // twins as one step "Add SeamLines" (into outer when given) and makes
    // the last input group current. Sewing that would overlap adds nothing,
    // leaves no step and gives false.
    bool AddSeamLines(SeamLinePairGroupList& groups, bool message, UnReMultipleOperations* outer);
    // The same for the garment readers: no step, no selection change;
    // overlapping sewing is silently left out.
    void AddSeamLinePairGroupsDirect(SeamLinePairGroupList& groups, bool message);
    SeamLinePairGroup* GetFaultySeamGroup() const { return faultySeamGroup; }
    SeamLinePairGroup* GetCurrentSeamLinePairGroup() const { return currentSeamLinePairGroup; }

private:
    // The common preparation of both adders: false when the sewing would
    // be invalid; otherwise the groups to add (twins included).
    bool PrepareSeamGroups(SeamLinePairGroupList& groups, bool message, std::vector<SeamLinePairGroup*>& toAdd);

    SeamLinePairGroup* faultySeamGroup = nullptr;

public:
    // --- Deleting cloth items, sewing, buttons, measures and trims, and the
    // Delete command (PatternEditorDeleting.cpp, PatternEditorDeleteButtons.cpp,
    // PatternEditorDeleteTrims.cpp, PatternEditorDeleteCommand.cpp). ---
    // Every outline point and line of the shape selected, or some selected
    // and at most two outline points (one of an open outline) left that are
    // neither selected nor an end of a selected line.
    static bool IsSelectedForDeletion(Shape2D& shape);
    // Takes what is selected for deletion out of the garment with what hangs
    // on it, breaks the removed patterns' twin links and records it all as
    // one step "Delete", into parent when given. snapshot is the garment as
    // the caller found it, before its own removals, selectionBefore the
    // selection then (gathered again when the buttons' removal changed it).
    // Locked patterns stay, links and all. Nothing removed: no step.
    void DeleteClothItems(const ClothItems& snapshot, std::vector<SelectedElement>& selectionBefore,
                          UnReMultipleOperations* parent);

    // What a deletion took out of the insides of patterns that stay: the
    // hierarchy before it and the snapshots taken before each change, which
    // bring it back.
    struct InnerItemRemoval {
        InnerItemRemoval();
        ~InnerItemRemoval();
        InnerItemRemoval(const InnerItemRemoval&) = delete;
        InnerItemRemoval& operator=(const InnerItemRemoval&) = delete;
        bool IsEmpty() const { return patternSnapshots.empty() && shapeSnapshots.empty(); }

        std::unique_ptr<HierarchyDeposit> hierarchyBefore;
        std::vector<std::unique_ptr<UndoPatternAndShape>> patternSnapshots;
        std::vector<std::unique_ptr<UndoShapePointLine>> shapeSnapshots;
        // The blocks whose own sewing lost groups on the removed patterns.
        std::vector<PatternBlockConnectionSnapshot> blockSnapshots;
    };
    // DeleteClothItems after the caller took items out of the patterns
    // itself: its snapshots (and its hierarchy, when it took one) go into
    // the step, so that undo brings those items back as well.
    void DeleteClothItems(const ClothItems& snapshot, std::vector<SelectedElement>& selectionBefore,
                          UnReMultipleOperations* parent, InnerItemRemoval& inner);
    // The removal behind DeleteClothItems: the unlocked patterns selected for
    // deletion leave the garment and its blocks, then the selected items
    // inside the patterns that stay (snapshots into inner), then what hung
    // on the removed patterns; everything taken out whole is appended to
    // removed.
    void RemoveSelectedItems(ClothItems& removed, InnerItemRemoval& inner);
    // Inside the patterns: the selected internal shapes (with their linked
    // twins), prints, dummy shapes and annotations leave, and the selected
    // outline points of the shapes that stay, each change after its
    // snapshot (appended to inner). Whether a shape stays is decided for
    // all shapes before the first point goes.
    static void RemoveSelectedInnerItems(const std::vector<Pattern*>& patterns, InnerItemRemoval& inner);
    // Puts back what RemoveSelectedInnerItems took out (the hierarchy too,
    // when inner holds it) and empties inner.
    static void RestoreInnerItems(InnerItemRemoval& inner);
    // Moves into removed what lies on a pattern of removed: the sewing,
    // pipings, sub-layers, bastings, tack lines, button arbiters, garment
    // measures, cut lines and trims; bindings are repaired when the step is
    // pushed.
    void PruneDanglingItems(ClothItems& removed);
    // The selected seam groups (with includeTwins also those whose twin or
    // instance is selected) leave the garment under one record, into parent
    // when given; nothing without a selected group.
    void DeleteSeamLinePairGroups(UnReMultipleOperations* parent, bool includeTwins);
    // The group is about to be replaced: the current and the picked sewing
    // group stop naming it.
    void ForgetSewingGroup(const SeamLinePairGroup* group);
    // Empties the editor's lists of selected shapes, which would otherwise
    // keep naming shapes a deletion took out.
    void ClearSelectionLists();
    // After a deletion: the selection lists are emptied.
    void ResetSelectionView();
    // Every button and button hole of the garment as one step "Delete
    // Button" (into parent when given); false when there is none.
    bool DeleteAllButtons(UnReMultipleOperations* parent);
    // The buttons and button holes of the garment: without alreadySelected
    // those lying on the shapes are selected first (one selection record);
    // without keep the selected ones go whole through DeleteClothItems. Into
    // parent when given, else pushed when anything was recorded.
    void DeleteButtons(const std::vector<Shape2D*>& shapes, bool alreadySelected, bool keep,
                       UnReMultipleOperations* parent);
    // The selected garment measures, one step "Delete"; nothing selected:
    // no step.
    void DeleteSelectedGarmentMeasures();
    // The given trims leave the garment as one step "Delete Trim", into
    // parent when given; an empty list does nothing.
    void DeleteTrims(std::vector<TrimObject*> trims, UnReMultipleOperations* parent);
    void DeleteSelectedTrims();
    bool HasSelectedTrim() const;
    // Every trim with a selected part lets go of its pattern, as one step
    // "Unglue" that keeps each trim's former glue; no trim: no step.
    void Unglue();
    // A zipper counts as selected when it or its slider is.
    bool HasSelectedZipper() const;
    // The selected zippers, with what DeleteClothItems finds selected, as
    // one step.
    void DeleteSelectedZippers();
    // The Delete command: by edit mode and selection, the deletion that
    // applies, as one step.
    void DeletePatterns();
    // Deletes the selected curve point (both handles of a cubic Bezier
    // line) of the shape's one such line as a step "Delete", into parent
    // when given. False when nothing was deleted; shapeMustGo tells that the
    // shape would collapse without the point, which then stays.
    bool DeleteSelectedCurvePoint(Shape2D& shape, bool& shapeMustGo, UnReMultipleOperations* parent);
    // Set by the drawing tools while a drawing is in progress, and while
    // the points drawn end in curve points.
    void SetDrawingInProgress(bool on) { drawingInProgress = on; }
    bool IsDrawingInProgress() const { return drawingInProgress; }
    void SetCurveDrawing(bool on) { curveDrawing = on; }
    bool IsCurveDrawing() const { return curveDrawing; }

private:
    // Whether the Delete command must ask before the modular template goes.
    bool DeletionTakesModularTemplate();
    // The before half of a removal's record: the hierarchy deposit, and the
    // Library's fabric list copied into fabrics.
    std::unique_ptr<HierarchyDeposit> TakeRemovalSnapshots(FabricLibrary& fabrics);
    // The garment-change record of a removal: the garment before (held with
    // references), what was removed, the twin links it broke, the snapshots
    // of inner when given (moved into the record); the selection after is
    // gathered here, after clearing it when asked.
    std::unique_ptr<UnReFunction> MakeRemovalRecord(const QString& text, const ClothItems& before,
                                                    std::vector<SelectedElement> selectionBefore,
                                                    std::unique_ptr<HierarchyDeposit> hierarchyBefore,
                                                    FabricLibrary& fabrics, const ClothItems& removed,
                                                    const SymmetryPairVector& brokenPairs, bool clearSelection,
                                                    InnerItemRemoval* inner = nullptr);
    // A removal of whole items as one record: the selection, the garment
    // and the hierarchy before it and the fabric list are taken, then
    // remove takes the items out of the garment into the set it is given.
    std::unique_ptr<UnReFunction> RecordRemoval(const QString& text, bool clearSelection,
                                                const std::function<void(ClothItems& removed)>& remove);
    // The garment's patterns that a deletion leaves in it: the locked ones
    // and those not selected for deletion.
    std::vector<Pattern*> CollectStayingPatterns();
    // Takes back the last drawn point; with the curve-drawing flag, the
    // curve points before it go too.
    void PopDrawnPoint();
    // In the point-editing modes: true when the one shape with a single
    // selected curve point lost it, or went whole because it would have
    // collapsed.
    bool DeleteCurvePointOfOneShape();

    bool drawingInProgress = false;
    bool curveDrawing = false;

public:
    // --- Bindings (PatternEditorBindings.cpp). ---
    std::vector<Binding*>& GetBindings();
    void DeleteBindings(const std::vector<Binding*>& bindings, UnReMultipleOperations* outer);
    void RemoveBindingsOnPatterns(const std::vector<Pattern*>& patterns, UnReMultipleOperations* outer);
    void RemoveBindingsOnPattern(Pattern* pattern, UnReMultipleOperations* outer);
    void DeleteSelectedBindings();
    bool MaintainBindings(UnReMultipleOperations* composite);
    void UpdateBindingSegments(const std::vector<Binding*>& bindings, const std::vector<Pattern*>& patterns,
                               UnReMultipleOperations* outer);
    void RemoveWholeLoopBindingSeams();
    void RefreshBindings(bool all);
    // The editor's binding of an element: the element itself when it is one
    // of the editor's bindings, else the binding one of whose segments it is
    // the binding pattern; null otherwise.
    Binding* FindBindingOf(const Element* element);
    // Installs FindBindingOf as the Library's binding data query.
    static void InstallBindingDataQuery();

    // --- Seam segment matching, re-meshing for sewing, taped-line bands and the print layout grid
    // (PatternEditorSeamMatching.cpp, PatternEditorRemeshing.cpp, PatternEditorTapedBands.cpp,
    // PatternEditorPrintLayout.cpp). ---
    // Makes the segment-set boundaries of the two sides of every usable pair
    // of allGroups coincide, splitting a side's set where only the other side
    // has a boundary and joining the two sets where both have one. The first
    // groups of allGroups are primaryGroups; an overlapping pair of theirs
    // fails the matching when reportOverlaps is 1 (the faulty group is then
    // remembered), every other overlapping pair is switched off. With
    // storedPositions the boundaries come from the positions stored on the
    // points by an earlier run. False on a failure; nothing is recorded.
    bool MatchSeamSegments(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& allGroups,
                           SeamLinePairGroupList& primaryGroups, SeamLinePairGroupList& secondaryGroups,
                           int reportOverlaps, bool showMessage, bool storedPositions);
    // Each outline segment's point count from its length and the pattern's
    // particle distance, then one count per segment set.
    void UnifySegmentPointCounts(const std::vector<Pattern*>& patterns);
    // The pair's first side has its boundary positions stored on its points.
    bool HasStoredSeamPositions(const SeamLinePair* pair) const;
    void SetStoredSeamPositions(const SeamLinePair* pair, bool on);

    // Cuts the outlines at the seam ends, matches the segment sets of the
    // groups' pairs, lays the points and checks the outlines, matches again
    // on the laid points and fits the seam lines to the final segments, each
    // segment then counting its inner points. With all every seam line is
    // refitted and the groups are primary; without it only the lines on
    // patterns whose update level is above 4. False (its message shown when
    // the outlines are at fault) when the sewing cannot be meshed.
    bool RemeshPatternsForSewing(bool all, const std::vector<Pattern*>& patterns, SeamLinePairGroupList& groups);
    // The first half: segments cut at the seam ends and matched; work
    // receives the groups matched (the groups with all, then the temporary
    // secondary ones, which the caller deletes).
    bool PrepareAndMatchSeamSegments(bool all, const std::vector<Pattern*>& patterns, SeamLinePairGroupList& groups,
                                     SeamLinePairGroupList& secondary, SeamLinePairGroupList& work);
    // One new set per segment of each pattern's outline and inner shapes.
    void RebuildSegmentSets(const std::vector<Pattern*>& patterns);
    // Moves the ends of both lines of every usable pair (positions read as
    // checkFlag says) onto their covered segments' outer ends; without all
    // only the lines on patterns whose update level is above 4.
    void FitSeamLinesToSegments(bool all, const std::vector<Pattern*>& patterns, SeamLinePairGroupList& groups,
                                bool checkFlag);

    // The temporary band shapes of seam-taped lines. childRecords holds, per
    // pattern, one (kind, data) entry per inner shape: 1 a band, 2 a shape
    // with a partial fabric, 3 any other.
    struct ChildShapeRecord {
        int kind = 3;
        std::shared_ptr<Fabric> fabric;
    };
    using ChildShapeRecordMap = std::map<Pattern*, std::vector<ChildShapeRecord>>;
    using BandRegionMap = std::map<Shape2D*, ThickRegion*>;
    using BandLineMap = std::map<Shape2D*, Line*>;
    // Each region of the thick line of a taped line (outline lines first,
    // then the inner shapes' lines) becomes a band shape of the tape's width
    // appended to the pattern's inner shapes, with its region, its line and
    // a kind 1 record of the tape's fabric.
    void CollectTapedLineBands(const std::vector<Pattern*>& patterns, ChildShapeRecordMap& childRecords,
                               BandRegionMap& regions, BandLineMap& lines);
    // Records every pattern's inner shapes (2 with a partial fabric, 3
    // otherwise), makes a thick line of one region along each seam-taped
    // line and collects the bands.
    void PrepareTapedLineBands(const std::vector<Pattern*>& patterns, ChildShapeRecordMap& childRecords,
                               BandRegionMap& regions, BandLineMap& lines);
    // The triangle sets of the bands and of the partial-fabric shapes on
    // the patterns' new meshes.
    void RebuildChildShapeMeshes(const std::vector<Pattern*>& patterns, ChildShapeRecordMap& childRecords,
                                 BandRegionMap& regions, BandLineMap& lines);
    // The bands leave their patterns (the patterns' inner shapes are again
    // what they were before the prepare step) and the thick lines made for
    // the taped lines go with their regions.
    void RemoveTapedLineBands(const std::vector<Pattern*>& patterns, ChildShapeRecordMap& childRecords,
                              BandRegionMap& regions, BandLineMap& lines);
    // Taped line → the thick line made for it while the bands exist.
    std::map<Line*, ThickParametricLine*>& GetTapedThickLines() { return tapedThickLines; }

    // The page grid over the patterns' bounds while the grid is shown (or
    // over the placement in the placement-on-fabric mode); nothing
    // otherwise.
    void UpdatePrintLayoutGrid();
    // The grid again after a translation, scaling or rotation record.
    void RefreshPrintLayoutAfterTransform(const UnReFunction* record);
    bool IsPrintLayoutGridShown() const { return printGridShown; }
    void SetPrintLayoutGridShown(bool on) { printGridShown = on; }
    bool IsPrintLayoutSinglePage() const { return printSinglePage; }
    void SetPrintLayoutSinglePage(bool on) { printSinglePage = on; }
    float GetPrintLayoutWidth() const { return printLayoutWidth; }
    float GetPrintLayoutHeight() const { return printLayoutHeight; }
    float GetPrintLayoutMargin() const { return printLayoutMargin; }

private:
    // Only membership is asked of it, so the address order never shows.
    std::set<const SeamLinePair*> storedSeamPositions;
    std::map<Line*, ThickParametricLine*> tapedThickLines;
    // The one-stitch style that gives a taped line's thick line its region.
    std::shared_ptr<TopStitchStyleProperty> tapeBandStyle;
    // The thick lines that the prepare step made, until the finish step.
    std::vector<std::unique_ptr<ThickParametricLine>> preparedTapeLines;
    bool printGridShown = false;
    bool printSinglePage = false;
    float printLayoutWidth = 0.0f;
    float printLayoutHeight = 0.0f;
    float printLayoutMargin = 2.0f;

public:
    // --- Stages of the re-mesh for sewing: outline groups, inner-shape segments and pruned seam segments
    // (PatternEditorRemeshStages.cpp). ---
    // The temporary groups of the coincident segments of every pattern (and
    // of its inner shapes) that is not a curved pattern, appended to out,
    // which then owns them.
    void CollectOutlineSeamGroups(const std::vector<Pattern*>& patterns, SeamLinePairGroupList& out);
    // Each pattern's inner-shape segments after the points are laid.
    void UpdateInternalShapeSegments(const std::vector<Pattern*>& patterns);
    // Both lines of every pair that is not usable (positions read as stored
    // says) cover nothing.
    void ClearUnusableSeamSegments(SeamLinePairGroupList& groups, bool stored);
    // Drops from both lines of every usable pair (stored positions) the
    // segment positions marked on either side; the other pairs cover
    // nothing. A pair whose lines cover unequal numbers of segments is left
    // unsewn with a log line; with all (where every pair was matched) the
    // sewing then cannot be meshed: false.
    bool PruneSeamSegments(bool all, SeamLinePairGroupList& groups);

    // --- Removing symmetry and instance links, inverting the selection and the symmetry check
    // (PatternEditorUnlinking.cpp, PatternEditorInvertSelection.cpp, PatternEditorSymmetryCheck.cpp). ---
    // Takes each linked pattern out of its instance ring (with removeAll the
    // whole ring is dissolved, once per ring) as the step "Remove Instance",
    // added to outer when given, else pushed even when nothing was linked.
    void RemoveInstance(const std::vector<Pattern*>& patterns, bool removeAll, UnReMultipleOperations* outer);
    void RemoveInstanceOfSelected(bool removeAll, UnReMultipleOperations* outer);
    // Unpairs the patterns that have a symmetric partner pattern, with their
    // inner shapes and seam-group twins, after unlinking the M:N sewing on
    // them, as the step "Remove Symmetry" (into outer when given; nothing
    // recorded when no pattern was paired). False, with a message and the
    // garment as it was, when the M:N sewing cannot be unlinked.
    bool RemoveSymmetry(const std::vector<Pattern*>& patterns, UnReMultipleOperations* outer);
    bool RemoveSymmetryOfSelected(UnReMultipleOperations* outer);
    // On the selected patterns: their symmetry when any is paired, else
    // their instance links, as the step "Remove Linked Editing".
    void RemoveLinkedEditing(UnReMultipleOperations* outer);
    // Unpairs every seam group with a twin that has a line on a or b,
    // appending the old pairs.
    void UnlinkSeamGroupTwins(const Pattern* a, const Pattern* b, SymmetryPairVector& pairs);
    // In the default pattern mode (21): selects what was not selected and
    // deselects what was, pattern by pattern, inside partly selected
    // patterns inner shape by inner shape; trims never end selected. One
    // "Select" step when the selection changed. Returns the edit mode when
    // it is not 21 (nothing done), else 0.
    int InvertSelection();
    // Unpairs every symmetric pair whose inner shape, outline point or line
    // counts differ, telling the user. True when symmetry was removed;
    // false when every pair corresponds or the removal failed (its message
    // shown and a log line written).
    bool CheckSymmetryConsistency();

public:
    // --- The garment record and its copy and simulation forms (PatternEditorGarmentRecord.cpp). ---
    // The editor map of a garment file ("mapPatternEditor"): the whole
    // garment, written after the attached items were brought up to date;
    // the undo position is then in step with the file. Always true.
    bool SaveGarmentRecord(KqVariantMap& map);
    // The clipboard form: the wholly selected copyable patterns, the seam
    // groups among them and the sub-layers between them.
    void SaveCopyRecord(KqVariantMap& map);
    // A whole garment map ("uiVersion", "listFabric", "mapPatternEditor")
    // of the source editor with what the simulation needs. Always true.
    bool SaveSimulationRecord(KqVariantMap& map, PatternEditor* source);
    // Tacks, buttons and buttonholes follow the patterns again. A negative
    // version means before a write; after a read, the file's version.
    void UpdateAttachedItems(int version, const PatternList& patterns, bool buttonMeshes);
    // The buttons on the patterns follow them; their style meshes are laid
    // again when asked or for files of version 254 and older, which placed
    // buttons another way. Laying them again takes the editor's own list.
    void UpdateButtons(int version, const PatternList& patterns, bool buttonMeshes);
    // The pattern list map: "listPattern" (one pattern record each, its
    // "uiPatternKind" first), "listSizeName", "uiCurrentSizeIndex". The
    // button heads and buttonholes written are appended to the save-time
    // registries, whose positions the button arbiters store.
    void SavePatternList(const PatternList& patterns, KqVariantMap& map, bool copy);
    const std::vector<Pattern*>& GetSavedButtonHeads() const { return savedButtonHeads; }
    const std::vector<PrintTexture*>& GetSavedButtonHoles() const { return savedButtonHoles; }
    // Empties both registries before a write that is not a whole garment.
    void ClearSavedButtonRegistries()
    {
        savedButtonHeads.clear();
        savedButtonHoles.clear();
    }

private:
    // The entries after "mapPatternList" that the garment and simulation
    // forms share.
    void SaveSharedGarmentEntries(KqVariantMap& map, bool garmentForm);
    // The twin check, the synchronised position and the attached items
    // before a garment or simulation write.
    void PrepareGarmentWrite();

    std::vector<Pattern*> savedButtonHeads;
    std::vector<PrintTexture*> savedButtonHoles;

public:
    // --- Switching, showing and reversing sewing, and copies onto symmetric twins
    // (PatternEditorSewingSwitches.cpp). ---
    // Each changes the flag of the seam groups it names (in list order) and
    // pushes one undo step when at least one group changed.
    // The groups with a seam line on the current pattern.
    void SetSeamLinePairGroupsActiveAtCurrentPattern(bool active);
    void ActivateAllSeamLinePairGroups();
    void SetSelectedSeamLinePairGroupsActive(bool active);
    void ShowAllSeamLines();
    void SetSelectedSeamLinesVisible(bool visible);
    // The seams of the groups drawn in 3D.
    void SetSelectedSeamsVisible(bool visible);
    // The groups with a seam line on the picked pattern.
    void SetSeamLinesOfPickedPatternVisible(bool visible);
    // The first side of every selected group (of the garment, then of the
    // pattern blocks) and of its twin: "Reverse Sewing".
    void ReverseSeamLines();
    // Every selected M:N group becomes 1:1 groups; a null parent makes it a
    // step of its own, with the message of a refusal.
    void SplitMtoNSewing(UnReMultipleOperations* parent);
    // With the 3D button tool current: its selected buttons are copied onto
    // the symmetric twins, head to head or head to hole.
    void DuplicateButtonsToSymmetricPattern(bool headToHead);
    // The selected graphics of every pattern with a symmetric partner
    // pattern are copied onto the partner, in order, as one step.
    void DuplicateGraphicsToSymmetricPattern();

public:
    // ===== Joining and merging internal lines (PatternEditorMergeInternalLines.cpp) =====
public:
    // Turns open internal lines into one, as one undo step named by the
    // kind: 0 joins the chains of lines whose selected ends overlap; 1, 2
    // and 3 first bring the two selected ends of one pattern together (onto
    // the picked one, onto their midpoint, onto where the lines'
    // continuations meet) and join the lines there, in the first pattern
    // that has such ends. What cannot be merged leaves nothing behind.
    void MergeInternalLines(int kind);
    // The end point beside every selected first or last line of an open
    // internal line is selected too; the change goes into group.
    void SelectEndPointsOfSelectedSegments(UnReMultipleOperations* group);
    // Moves the two end points onto the kind's target (see
    // MergeInternalLines), their symmetric twins along, with records into
    // group; false when there is no target or a pattern turns invalid.
    bool MoveEndPointsTogether(Point* const points[2], Shape2D* const shapes[2], UnReMultipleOperations* group,
                               int kind);
    // A new internal shape (the caller's) that follows the chain from the
    // start point, each shape walked in the direction its joint gives;
    // closed drops the repeated first point. Null for an empty chain.
    static Shape2D* BuildMergedInternalShape(Point* start, const std::vector<Shape2D*>& chain, bool closed);
    // The undo text of a merge kind.
    static QString MergeKindText(int kind);
    // ===== end Joining and merging internal lines =====

    // ===== Match Up (PatternEditorMatchUp.cpp) =====
public:
    // Lays the selected pattern without the pick against the one holding it
    // (mode 0 start, 1 centre, 2 end of the selected outline runs, 3 the
    // selected points) as one step "Match Up"; nothing, and no step, when
    // the selection does not allow the mode. Afterwards nothing is selected.
    void MatchUp(int mode);
    // Whether the modes 0 to 2 can run: a Match Up pair, each with one
    // unbroken run of selected outline lines.
    bool CanMatchUpLines() const;
    // Whether mode 3 can run: a Match Up pair, each with exactly one
    // selected outline point.
    bool CanMatchUpPoints() const;
    // The world segments (start, end of shape 0's, then of shape 1's) and
    // reference points the run of each shape gives for the mode (0 to 2).
    // A run drawn leftwards or downwards swaps the start and end modes.
    static void GetMatchUpReferences(int mode, const Shape2D* shape0, const Shape2D* shape1,
                                     const std::vector<Line*>& run0, const std::vector<Line*>& run1,
                                     vec2 (&segments)[4], vec2 (&references)[2]);
    // ===== end Match Up =====

    // ===== Unfolding about a segment (PatternEditorUnfold.cpp) =====
public:
    // Unfolds the pattern with the one selected outline line about that
    // line into its full symmetric piece, as one step "Unfold". Any other
    // selection, or an open outline, changes nothing and tells the user.
    void Unfold();
    // ===== end Unfolding about a segment =====

    // ===== Points at intersections, line lengths and segment points (PatternEditorLineLength.cpp) =====
public:
    // A point wherever a selected line crosses another line of its pattern:
    // selected outline lines take the crossings with the internal shapes,
    // selected internal lines those with the outline and the other internal
    // shapes. Crossings within 0.55 mm of a line end or of each other give
    // no further point. One undo step; none when no point was added.
    void AddPointsAtIntersections();
    // The buffered points (shape coordinates) split the shape's picked line,
    // each as a record of the group, or of a step of their own without one.
    // Only straight lines take points. False when none was inserted.
    bool InsertBufferedPoints(Shape2D* shape, UnReMultipleOperations* group);
    std::vector<vec2>& GetPointBuffer() { return pointBuffer; }
    // Splits the line (and the same line of the shape's linked copies) at t
    // as one record of the group.
    void SplitLineAt(Shape2D* shape, Line* line, float t, UnReMultipleOperations& group);

    // Gives the line the length in world millimetres: location 0 moves its
    // start point, 2 its end point, 1 each by half of the change. With
    // record the move is the undo step "Change Length". A missing shape or
    // line, or a length that is not positive, changes nothing.
    void ChangeLength(Shape2D* shape, Line* line, float length, int location, bool record);
    // The picked point of the deepest selected shape becomes a segment
    // point: an outline corner joins its two lines.
    void ConvertToSegmentPoint();

    // The change-length dialog previews on the pattern itself: the preview
    // starts from the line's ends as they were when it began, and ending it
    // puts them back, so nothing of a preview is ever recorded.
    void BeginLengthPreview(Shape2D* shape, Line* line);
    void PreviewLineLength(float length, int location);
    void EndLengthPreview();
    bool IsLengthPreviewOn() const { return lengthPreview.has_value(); }
    void SetChangeLengthLocation(int location) { changeLengthLocation = location; }
    int GetChangeLengthLocation() const { return changeLengthLocation; }

private:
    void RestoreLengthPreview();

    std::vector<vec2> pointBuffer;
    std::optional<ShapePointLine> lengthPreview;
    Shape2D* lengthPreviewShape = nullptr;
    Line* lengthPreviewLine = nullptr;
    int changeLengthLocation = 0;

public:
    // ===== end Points at intersections, line lengths and segment points =====

    // ===== Dividing internal shapes (PatternEditorDivideInternal.cpp) =====
public:
    // Divides the non-hole, unsewn internal shapes of the unlocked patterns
    // into open pieces: type 0 at their selected outline points (with a picked
    // point on the current shape), type 1 at the ends of their selected
    // lines (with a picked line; the pieces of those lines become the
    // selection). An open outline is not divided at its ends; a closed one
    // opens at its first division point. One pattern of each linked ring is
    // divided, its copies follow. One step "Divide Internal Point" / "Divide
    // Internal Line" into group (left to the caller), else pushed unless an
    // outline turns invalid. Types 2 and 3 (cutting by shapes) divide
    // nothing. False when nothing was divided.
    bool DivideInternalShapes(int type, UnReMultipleOperations* group);
    bool DivideInternal(int type) { return DivideInternalShapes(type, nullptr); }
    // Deletes every shape of every list and empties the lists.
    static void DestroyShapeLists(std::vector<Shape2DList>& lists);
    // ===== end Dividing internal shapes =====

    // ===== Optimize All Curve Points (PatternEditorOptimizeCurves.cpp) =====
public:
    // Every curved line (type 2, at least two control points) of the
    // garment, only the selected ones with selectedOnly, is refitted within
    // 1 mm and takes the fitted control points when they are fewer, on its
    // linked lines too; one pattern of each instance ring is walked. One
    // UnReChangeLineType "Optimize All Curve Points" into group, else
    // pushed; nothing changed records nothing.
    void OptimizeAllCurvePoints(bool selectedOnly, UnReMultipleOperations* group);
    // ===== end Optimize All Curve Points =====

    // ===== Extend and trim of internal lines to the outline (PatternEditorExtendTrim.cpp) =====
public:
    // "Extend/Trim to Pattern Outline": every selected end of an open
    // internal line (its end point or end line selected) moves onto its
    // pattern's outline: an end inside grows along its last segment to the
    // first crossing, an end outside is cut back to the crossing nearest to
    // it. A meeting place within 0.55 mm of an outline corner takes the
    // corner. One undo step; when no end moves, or an end would spoil its
    // pattern, "Pattern segments or points are intersecting." and nothing
    // changes. Ends on curved lines keep their place. With addPoint
    // ("Extend/Trim && Add Point to Pattern Outline") the outline also gets
    // a point wherever an end meets it away from its points, ends already
    // on the outline included; ends meeting within 0.55 mm of each other on
    // one line share one point.
    void SnapToInnerPoint(bool addPoint = false);
    // ===== end Extend and trim of internal lines to the outline =====

    // ===== Merging shapes along lines and Replace as Pattern Outline (PatternEditorReplaceOutline.cpp) =====
    // The target's outline lines targetLines give way to copies of the
    // second shape's lines secondLines (walked backwards without forward,
    // Shape2D::ReplaceLinesFromShape). A pattern whose outline the change
    // would make invalid is left as it was. One UnReMergeLine into group,
    // else pushed as the step "Swap Line"; false when nothing changed.
    bool MergeShapesAlongLines(Shape2D* target, Shape2D* second, const std::vector<Line*>& targetLines,
                               const std::vector<Line*>& secondLines, UnReMultipleOperations* group, bool forward);
    // The one selected pattern whose selected outline lines form one run and
    // not the whole outline, with its one selected internal shape holding a
    // run of selected lines (open, or closed with a line left unselected).
    // False, with both null, when there is not exactly one such pair.
    bool GetSelectedPatternAndInternalShape(Shape2D*& pattern, Shape2D*& internalShape) const;
    // The pattern's selected outline run is redrawn along the internal
    // shape's selected run (reversed when its far end lies nearer the run's
    // start), and the internal shape goes; one step "Replace as Pattern
    // Outline". Nothing happens without a pair; a refused change is undone.
    void ReplaceAsPatternOutline();

public:
    // ===== end Merging shapes along lines and Replace as Pattern Outline =====

    // ===== Tracing internal shapes from lines (PatternEditorTraceShapes.cpp) =====
public:
    // The selected lines (asPattern: into patterns) become internal shapes
    // of the patterns holding them, as one step "Trace" into outer when
    // given. select is handed to the adders. The all-areas form (fromAreas)
    // traces every closed area of the patterns' lines instead. True when
    // something was created.
    bool TraceInternalShape(int asPattern, int fromAreas, unsigned select, UnReFunction* outer) override;
    // The loop (consecutive lines sharing ends) as one shape or pattern.
    bool TraceClosedLoop(const std::vector<Line*>& loop, const std::vector<Shape2D*>& owners, bool asPattern,
                         bool select, UnReMultipleOperations* outer, std::vector<Shape2D*>& out);
    // Each chain closed from its last point back to its first.
    bool TraceOpenChains(const std::vector<std::vector<Line*>>& chains,
                         const std::vector<std::vector<Shape2D*>>& owners, bool select, UnReMultipleOperations* outer,
                         std::vector<Shape2D*>& out);
    // All or nothing: a polygon that would spoil its pattern undoes the
    // others. Polygons inside no pattern are skipped.
    bool AddLoopsAsInternalShapes(std::vector<TracedPolygon>& polygons, bool checkLoops, bool select,
                                  UnReMultipleOperations* outer, std::vector<Shape2D*>& out);
    bool AddLoopAsPattern(TracedPolygon& polygon, bool select, UnReMultipleOperations* outer,
                          std::vector<Pattern*>& out);
    // The garment pattern whose outline holds every point (model
    // coordinates); null when there is none.
    Pattern* FindPatternContaining(const std::vector<vec2>& points) const;
    // Closes the polygon when its ends lie less than 0.1 apart, dropping
    // the repeated last point unless it is a control point (kind 1 or 3).
    static bool ClosePointLoop(TracedPolygon& polygon);
    // ===== end Tracing internal shapes from lines =====

    // ===== Distributing the selection (PatternEditorDistribute.cpp) =====
public:
    // One item per selected shape that a move takes part in (the snapshots
    // of TransformSelectedPatterns with a zero offset), before any move.
    void CollectDistributeItems(std::vector<ShapePointLine>& out);
    // The box an item takes along a distribution: a whole shape's outline,
    // else its selected points; an empty box for neither.
    static BoundingRectangle DistributeItemBox(const ShapePointLine& item);
    // Orders the items from left to right (direction 0) or from top to
    // bottom (direction 1, y grows upwards) by their boxes.
    static void SortItemsAlongDirection(std::vector<ShapePointLine>& items, int direction);
    // The mean gap between neighbouring sorted items along the direction; 0
    // for fewer than two.
    static float MeanDistributeGap(const std::vector<ShapePointLine>& items, int direction);
    // Lays the items out one after another from the left (or the top) edge of
    // their common box, the gap apart. Each item keeps the offset it is moved
    // by, so that a new call first takes the last one back: the dialog
    // previews with preview on. Without preview the move becomes one step
    // "Translate" when every pattern outline stays valid, else it is taken
    // back; either way the offsets are spent, and the selection lists are
    // emptied. Button heads are items like other shapes.
    void DistributeItems(std::vector<ShapePointLine>& items, float gap, int direction, bool buttonMode, bool preview);
    // Takes a preview back: every item returns by its offset.
    static void ClearDistributePreview(std::vector<ShapePointLine>& items);
    // ===== end Distributing the selection =====

    // ===== Cutting patterns by internal lines (PatternEditorCutPatterns.cpp) =====
public:
    // Cuts every pattern holding selected internal lines in two along them,
    // as one step "Cut" (into outer when given, else pushed): the pieces
    // take the pattern's fabric and the cut patterns go. Returns 0 (also
    // when nothing is selected), 2 when nothing was cut or the user kept a
    // modular template, or the first failure code (12 when several
    // patterns failed). With showMessages a failure is reported.
    int CutPatternsByInternalLines(bool bCutAndSew, bool showMessages, UnReMultipleOperations* outer);
    // The selected lines are traced into internal shapes first (the trace
    // tool's cut); one step.
    void CutPatternsByTracedLines(bool bCutAndSew);
    // "Failed to Cut some Patterns. " with the code's detail; 0 shows
    // nothing.
    static void ShowCutFailureMessage(int code);
    static QString CutFailureText(int code);
    // The two pieces of pattern cut along its one selected run of internal
    // lines, not yet in the garment; 0 or the cut code (4 when the selected
    // lines are not one run of one internal shape, 3 when a piece's outline
    // is not valid). cutLines takes, per piece, the index of the outline
    // line where its run along the cut begins; the run ends with the last
    // line.
    static int CutPatternInTwo(Pattern& pattern, std::vector<std::unique_ptr<Pattern>>& pieces, size_t (&cutLines)[2]);
    // The source's internal shapes that were not cut along and lie wholly
    // inside one of its pieces are copied onto that piece, into record.
    void CarryInternalShapesToPieces(Pattern& source, Pattern* const (&pieces)[2], UnReMultipleOperations* record);
    // Sews the two pieces of one cut to each other along the cut, into
    // record; false when the sewing is refused.
    bool SewPiecesAlongCut(Pattern& first, Pattern& second, const size_t (&cutLines)[2],
                           UnReMultipleOperations* record);
    // ===== end Cutting patterns by internal lines =====

    // ===== Merging patterns (PatternEditorMergePatterns.cpp) =====
public:
    // The merge check: 0 mergeable, 1 the command applies but the selection
    // is invalid, 2 the command does not apply (its action is hidden).
    enum MergeSelectionState : int { kMergeable = 0, kMergeInvalid = 1, kMergeNotApplicable = 2 };

    // Joins two patterns into one along their merge ranges as one undo step
    // "Merge": by the selected outline runs of pattern (and a second
    // selected pattern or pattern's own symmetric partner) ...
    void MergePatterns(Shape2D* pattern);
    // ... along the editor's own pick ...
    void MergeAlongPick();
    // ... or by the selected 1:1 sewing between two patterns, the pattern
    // holding seamLine first.
    void MergePatternsBySeamLine(SeamLinePairGroup* group, ParametricLine* seamLine);
    void DoMergePatterns(bool& bySeamLine);
    // Clears every output first. ranges: start and end of pattern 0's
    // range, then of pattern 1's, as outline parameters with start < end.
    MergeSelectionState CheckMergeSelection(Shape2D*& first, Shape2D*& second, float ranges[4], SeamLineList& seams0,
                                            SeamLineList& seams1, bool bySeamLine);
    MergeSelectionState GetMergeSelectionState(bool bySeamLine);
    // Outline points where a sewn range ends inside an outline line (edit
    // mode 11 only); the ranges follow. False when a point cannot be put.
    bool SplitOutlineAtSewnRangeEnds(Shape2D* first, Shape2D* second, float ranges[4], SeamLineList& seams0,
                                     SeamLineList& seams1, UnReMultipleOperations* record);
    void UnlinkSymmetryAndInstances(Shape2D* first, Shape2D* second, UnReMultipleOperations* record);
    // The merged pattern, added to the garment in place of both sources,
    // or null after a message.
    Pattern* BuildMergedPattern(Shape2D* first, Shape2D* second, const float ranges[4], UnReMultipleOperations* record);
    // The world transform that lays the edge A1-B1 onto A0-B0 midpoint on
    // midpoint: against its direction when both outlines wind alike.
    static mat3 ComputeMergeTransform(const vec2& a0, const vec2& b0, const vec2& a1, const vec2& b1,
                                      bool sameOrientation);
    // Pairs the merged results of two symmetric pairs point by point and
    // line by line, into record; false when their outlines differ.
    bool LinkMergedTwins(Pattern* merged, Pattern* twin, UnReMultipleOperations* record);
    // The seam line the sewing tools picked last: the one given to the
    // seam-line merge, else the picked side of the picked seam pair.
    ParametricLine* GetPickedSeamLine() const;

private:
    ParametricLine* pickedSeamLine = nullptr;

public:
    // ===== end Merging patterns =====

    // ===== Instance and symmetric clones (PatternEditorClones.cpp) =====
public:
    // Links the selected patterns as symmetric twins (symmetrize) or as
    // instances, as one undo step. Twins are found first for the pattern of
    // current, then among the rest, the source of each pair on current's
    // side; a pattern left unlinked is reported once. Nothing without a
    // current shape.
    void InstantiateOrSymmetrize(Shape2D* current, bool symmetrize, bool withSewing);

    // ===== end Instance and symmetric clones =====

    // ===== Offsetting the pattern outline (PatternEditorOffsetOutline.cpp) =====
public:
    // The values of Offset Pattern Outline, remembered between runs.
    struct OutlineOffsetSettings {
        // Millimetres per step; the whole offset is distance * count.
        float distance = 5.0f;
        int count = 1;
        bool createInternalLine = false;
        bool extendSideSegments = false;
        // 0 default (mitred) corner, 1 right angled (squared off), 2 unfilled:
        // every selected line is offset on its own.
        int cornerKind = 0;
    };
    static constexpr float kSmallestOutlineOffset = 0.55f;

    const OutlineOffsetSettings& GetOutlineOffsetSettings() const { return outlineOffsetSettings; }
    void SetOutlineOffsetSettings(const OutlineOffsetSettings& settings) { outlineOffsetSettings = settings; }
    // Whether the selected outline lines can be offset with the settings:
    // the grown outlines are worked out without touching the patterns and
    // must not cross themselves.
    bool PreviewOutlineOffset(const OutlineOffsetSettings& settings);
    // Offsets the selected outline lines as one undo step; refused with a
    // message when the last preview failed or the offset itself fails, and
    // then the garment stays as it was. The settings are remembered only
    // after a success.
    void OffsetPatternOutline(const OutlineOffsetSettings& settings, bool lastPreviewSucceeded);
    // The offset into group (the edit has no undo step of its own); false,
    // with the group holding what was done so far, on any failure.
    bool BuildOutlineOffset(const OutlineOffsetSettings& settings, std::vector<SelectedElement>& selectionBefore,
                            std::vector<SelectedElement>& selectionAfter, UnReMultipleOperations* group);

private:
    OutlineOffsetSettings outlineOffsetSettings;

public:
    // ===== end Offsetting the pattern outline =====

    // ===== Notches and baselines (PatternEditorNotches.cpp) =====
public:
    // Notches on lines of the shape and, at the same line indices, on its
    // instances, its symmetric twin and the twin's instances: positions[i]
    // holds the positions (0 start, 1 end) for lines[i]. Positions outside
    // 0..1 are skipped; one within 0.55 mm of a line end goes onto that end.
    // One record "Notch" into group when given, else pushed; false when no
    // notch was added.
    bool AddNotches(Shape2D* shape, const std::vector<Line*>& lines, const std::vector<std::vector<float>>& positions,
                    UnReMultipleOperations* group = nullptr);
    bool AddNotch(Shape2D* shape, Line* line, float position, UnReMultipleOperations* group = nullptr);
    // The 2D window's "Add Notch": on the selected points of the garment
    // when the pointer is on a point, else at the clicked notch points on
    // the current shape's outline, else at the picked position of the
    // picked line. False on a trim pattern, or when points were pointed at
    // and none got a notch.
    bool AddNotchCommand();
    // Window positions (world coordinates) the notch tool clicked; the
    // command puts one notch at each, on the nearest outline line.
    std::vector<vec2>& GetNotchClickPoints() { return notchClickPoints; }

    // The internal shapes whose lines are all selected (with those of the
    // linked patterns whose linked shapes are selected) become baselines at
    // the same place, and the internal shapes go, as one step "Convert to
    // Baseline". Nothing selected: no step.
    void ConvertToBaseline();

private:
    std::vector<vec2> notchClickPoints;

    // ===== end Notches and baselines =====

    // ===== Angled internal lines and points at line ends (PatternEditorAngledLines.cpp) =====
public:
    // The values of an internal line at an angle to a segment of the
    // current shape. Length, distance and segment length are written back
    // by AddPerpendicularInternalLine; lengths in mm, angle in degrees.
    struct PerpendicularLineParameters {
        bool oppositeSegment = false;
        bool reverse = false;
        bool extend = true;
        float angle = 90.0f;
        float length = 0.55f;
        float positionRatio = 0.5f;
        float distance = 0.0f;
        float segmentLength = 0.55f;
    };
    // Kind 0 measures the angle from the X axis, 1 from the Y axis, 2 from
    // the segment. The line starts at the current shape's picked point, else
    // at the position ratio along its picked line; with extend it runs to the
    // first outline it meets (extend is switched off when there is none).
    // Preview only fills in the values and the preview points; otherwise
    // the line becomes an internal line of the pattern as one undo step
    // "Add Perpendicular Internal Line" and the remembered values go back to
    // their defaults. False when no line can be built.
    bool AddPerpendicularInternalLine(int kind, PerpendicularLineParameters& parameters, bool internalShape,
                                      bool preview);
    PerpendicularLineParameters& GetPerpendicularLineParameters() { return perpendicularLineParameters; }
    // The two world ends of the line the last preview built.
    std::vector<vec2>& GetPerpendicularPreviewPoints() { return perpendicularPreviewPoints; }
    // The thick line whose end lines the seam-line commands split: the one
    // set, else the picked side of the picked seam-line pair.
    void SetCurrentParametricLine(ParametricLine* line) { currentParametricLine = line; }
    ParametricLine* GetCurrentParametricLine() const;
    void SetPickedShape(Shape2D* shape) { pickedShape = shape; }
    // A point on the picked line of the picked shape at its picked
    // parameter, as one undo step; false without one or too near an end.
    virtual bool AddPointAtPick();

private:
    PerpendicularLineParameters perpendicularLineParameters;
    std::vector<vec2> perpendicularPreviewPoints;
    ParametricLine* currentParametricLine = nullptr;

public:
    // ===== end Angled internal lines and points at line ends =====

    // ===== Offset as internal lines (PatternEditorOffsetLines.cpp) =====
public:
    // The remembered values of "Offset as Internal Line": the distance (mm)
    // between the segment and the first copy and between copies, the number
    // of copies, the side and whether the copies are lengthened at both ends
    // by their own offset (so the copies of neighbouring segments meet).
    struct OffsetLineSettings {
        float distance = 5.0f;
        int count = 1;
        bool reverse = false;
        bool extend = true;
    };
    // One previewed line: points in the pattern's own coordinates.
    struct OffsetLinePreview {
        Pattern* pattern = nullptr;
        std::vector<vec2> points;
    };
    OffsetLineSettings& GetOffsetLineSettings() { return offsetLineSettings; }
    const OffsetLineSettings& GetOffsetLineSettings() const { return offsetLineSettings; }
    // Any selected line of an outline or of an internal shape.
    bool HasSelectedSegments() const;
    // True when there are selected segments and every shape holding one has
    // all its lines selected (its copies then close on themselves: nothing
    // to extend).
    bool IsWholeShapeSelection() const;
    // Rebuilds the previewed copies of the selected segments; a distance
    // below 0.5 mm or a count below 1 previews nothing.
    void PreviewOffsetLines(const OffsetLineSettings& settings);
    const std::vector<OffsetLinePreview>& GetOffsetLinePreview() const { return offsetLinePreview; }
    // The previewed copies join their patterns as internal lines, one step
    // "Offset as Internal Line"; the preview is emptied. False when nothing
    // was previewed.
    bool CommitOffsetLines();
    // Empties the preview lists; with deletion the previewed lines are
    // dropped for good (they are never part of the garment before commit).
    void ClearOffsetLinePreview(bool deletion);
    // Redraws the 2D window after a preview changed.
    void RedrawView2D();

    // "Offset as Internal Line along Curve": exactly two selected segments
    // of one pattern, the first found the picked one, the other opposite.
    bool PrepareCurveOffsetSegments();
    Line* GetPickedSegment() const { return pickedSegment; }
    Line* GetOppositeSegment() const { return oppositeSegment; }
    // Length (mm, world) of the picked segment, or of the opposite one while
    // the opposite flag is on; 0 without picked segments.
    float GetPickedSegmentLength() const;
    void SetUseOppositeSegment(bool on) { useOppositeSegment = on; }
    bool GetUseOppositeSegment() const { return useOppositeSegment; }
    // One line across the pair for each position (fraction along the
    // measured segment): straight two-point lines, or lines leaving both
    // segments square to them. Perpendicular ends a line at the point of
    // the other segment nearest to its start, else at the same fraction of
    // the other segment. preview keeps the lines in the preview list;
    // otherwise they join the pattern as one step "Offset as Internal Line
    // along Curve" (false when nothing was made).
    bool OffsetInternalLinesAlongCurve(const std::vector<float>& positions, bool straight, bool perpendicular,
                                       bool preview);
    const std::vector<OffsetLinePreview>& GetCurveLinePreview() const { return curveLinePreview; }
    // Forgets the picked lines, the picked pair and its preview.
    void ClearPickedSegments();

    // The offset outline values: distance (mm, nothing below 0.55), offsets
    // per line, whether the command makes internal lines, whether the side
    // segments are extended, and the corner kind (0 default, 1 right-angled,
    // 2 unfilled: one line per segment).
    struct OffsetOutlineParameters {
        float distance = 0.0f;
        int count = 0;
        bool createInternalLine = false;
        bool extendSideSegments = false;
        int cornerType = 0;
    };
    // One thick line per run of selected outline lines (per selected line
    // for corner kind 2) of one shape of each linked group, with one region
    // per offset outside the outline. onGhosts works on outline-only copies
    // of the selection. True when a line was made.
    bool BuildOffsetLines(const OffsetOutlineParameters& parameters,
                          std::vector<std::unique_ptr<ThickParametricLine>>& lines, bool onGhosts);
    // One run of consecutive selected lines of an outline, by line index,
    // first to last going forward (a run may wrap past the end of a closed
    // outline). A whole loop covers a closed outline all selected.
    struct OutlineRunSpan {
        size_t first = 0;
        size_t last = 0;
        bool wholeLoop = false;
    };
    // The runs that both outline offsets build on: with corner kind 2 one
    // per selected line; otherwise the whole outline when every line is
    // selected, else every maximal run, the one holding the first selected
    // line first. Nothing selected: none.
    static std::vector<OutlineRunSpan> FindSelectedOutlineRuns(const LineList& outline, bool closed, int cornerType);

private:
    bool AddPreviewedLines(std::vector<OffsetLinePreview>& lines, const QString& text);

    OffsetLineSettings offsetLineSettings;
    std::vector<OffsetLinePreview> offsetLinePreview;
    std::vector<OffsetLinePreview> curveLinePreview;
    Line* pickedSegment = nullptr;
    Shape2D* pickedSegmentShape = nullptr;
    Line* oppositeSegment = nullptr;
    Shape2D* oppositeSegmentShape = nullptr;
    bool useOppositeSegment = false;

public:
    // ===== end Offset as internal lines =====

    // ===== Splitting lines at positions (PatternEditorSplitLines.cpp) =====
public:
    // Splits lines of the shape at the split positions (shape coordinates):
    // with picked lines each position goes to the shape's nearest line,
    // otherwise all go to the shape's picked line; an empty list takes the
    // picked place. Positions within 0.55 world millimetres of a point of
    // their line give no point. Seam ends on a split line move onto the
    // piece they lie on, so a seam keeps its stretch of outline. With
    // validate a split that leaves the pattern invalid is taken back and
    // gives false; with validate and not keepNear, a position next to the
    // picked line's ends refuses the whole split. The steps go into the
    // composite, or become one undo step of their own without one. The
    // positions are emptied after a split.
    bool SplitLinesAtPositions(Shape2D* shape, UnReMultipleOperations* composite, bool validate, bool keepNear);
    // The line-split dialog's commit: the picked shape's picked line splits
    // at the split positions (or the picked place). False, and nothing
    // changed, for a place next to a point of the line or shape.
    virtual bool SplitPickedLine();
    std::vector<vec2>& GetSplitPositions() { return splitPositions; }
    std::vector<Line*>& GetPickedLines() { return pickedLines; }

private:
    // Splits one line at the positions as records of the group; false when
    // no position was far enough from the line's points.
    bool SplitLineAtPositions(Shape2D* shape, Line* line, const std::vector<vec2>& positions,
                              UnReMultipleOperations& group);

    std::vector<vec2> splitPositions;
    std::vector<Line*> pickedLines;

public:
    // ===== end Splitting lines at positions =====

    // ===== Trace areas of outlines, internal shapes and reference lines (PatternEditorTraceAreas.cpp) =====
public:
    // The closed areas that each pattern's outline, internal shapes and
    // reference lines enclose together (world points, counter-clockwise,
    // curves flattened), with the pattern of each (parallel lists). Areas
    // outside the outline, and areas that one shape already encloses on its
    // own, are left out.
    void CollectTraceAreas(std::vector<std::vector<vec2>>& candidates, std::vector<Pattern*>& records) const;
    // Each collected area that its pattern accepts becomes an internal shape
    // of it (areas refused are skipped), as one step "Trace" into outer when
    // given; select is handed to the adder. False, with the interaction
    // state reset, when nothing was added.
    bool TraceAreasAsInternalShapes(bool select, UnReMultipleOperations* outer, std::vector<Shape2D*>& out);
    // ===== end Trace areas of outlines, internal shapes and reference lines =====

    // ===== Print repeat (PatternEditorPrintRepeat.cpp) =====
public:
    // The selected prints take repeat kind 0 (none), 1 (along X), 2 (along
    // Y) or 3 (over the pattern), as one undo step; true when one changed.
    bool SetGraphicRepeat(int kind);
    // ===== end Print repeat =====

    // ===== Split-line dialog state (PatternEditorSplitPreview.cpp) =====
public:
    // Starts a split of the shape's picked line: the shape becomes the
    // picked shape and the split line list holds the picked line, or, when
    // it is selected, all selected lines of the shape in order. False, and
    // nothing changed, without a picked line with both ends.
    bool BeginLineSplit(Shape2D* shape);
    // Empties the split line list and the split positions.
    void EndLineSplit();
    // The world lengths of the split lines before and after the picked
    // place; false without split lines.
    bool GetSplitLengths(float& first, float& second) const;
    // The line and its length parameter at the length ratio along the split
    // lines, with their total world length; false past the chain or without
    // split lines.
    bool LocateOnPickedLines(float ratio, Line*& line, float& t, float& total) const;
    // One split point at the length ratio: it becomes the picked place and
    // the split positions are emptied. False when no line lies there.
    bool SetSplitRatio(float ratio);
    // Split points every step ratio of the chain, placed from the start
    // (kind 0), from the end (1) or centred (2). The count asks for that
    // many segments and answers how many the points make. False for a
    // ratio outside (0, 1).
    bool SetSplitByLength(float stepRatio, int& count, int kind);
    // Split points dividing the chain into equal parts; none nearer the
    // chain's end than 0.55 mm or a fifth of a part. False below two parts.
    bool SetUniformSplit(unsigned int count);
    // 0 two lines, 1 by length, 2 uniform: as the dialog last chose.
    int GetSplitMode() const { return splitMode; }
    void SetSplitMode(int mode) { splitMode = mode; }
    int GetSplitDirection() const { return splitDirection; }
    void SetSplitDirection(int direction) { splitDirection = direction; }

private:
    // The position (picked shape coordinates) at the length ratio; false
    // when no line lies there.
    bool SplitPositionAt(float ratio, vec2& position) const;

    int splitMode = 0;
    int splitDirection = 0;

public:
    // ===== end Split-line dialog state =====

    // ===== Reversing line tacks (PatternEditorLineTacks.cpp) =====
    // "Reverse Line Tack": reverses the selected lines of the garment's line
    // tacks (a line or one of its pick points selected) and records one
    // undo step; nothing and no step without such a line.
    void ReverseLineTacks();
    // ===== end Reversing line tacks =====

    // ===== Context-menu queries: points and lines (PatternEditorPointLineQueries.cpp) =====
    // Queries on the current 2D selection that the 2D window's context menus
    // ask before they show an entry; none changes the garment.
    bool CanSnapToInnerPoint();
    bool CanDeleteAllCurvePoints();
    bool CanConvertToCurvePoint();
    bool CanConvertToSegmentPoint();
    bool CanAlignPoints();
    bool CanConvertToCubicSpline();
    bool CanCreateOutlineDart();
    bool CanEditOutlineDart();
    bool CanFoldDart();
    // True when the selection has points the merges of internal lines
    // apply to (an end of an open internal line, or its end segment); each
    // flag then says whether that merge can run.
    bool GetOverlappingPointActions(bool& mergeToAverage, bool& mergeToPoint, bool& intersectAndMerge, bool& join);
    bool CanAttachPoint();
    bool CanCutInternalPoint();
    bool CanCutInternalLine();
    // fromPoint: 1 at the selected point, 0 along the selected line.
    bool CanAddPerpendicularInternalLine(int fromPoint);
    bool CanAddPointAtIntersection();

    // What the commands behind these entries find on the selection; each
    // command starts from the same finding, so entry and command agree.
    // The corner an outline dart is cut at (create) or the dart's two legs
    // (edit), with the shorter line's length and the largest distance the
    // dart may take.
    struct OutlineDartCorner {
        Pattern* pattern = nullptr;
        Line* first = nullptr;
        Line* second = nullptr;
        float shorter = 0.0f;
        float farthest = 0.0f;
    };
    // The dart's pattern is the last pick's, else the current shape, else
    // the one pattern with a single selected outline point. With adopt the
    // pattern becomes the current shape and that point its picked point
    // (the command's preparation); without, nothing changes.
    bool FindOutlineDartCorner(bool editing, bool adopt, OutlineDartCorner& corner);
    // The inner lines whose selected ends the snap to the outline moves.
    bool HasInnerPointSnapCandidates();
    // The lines "Delete All Curve Points" straightens.
    bool HasCurvesToStraighten();
    // The shapes holding a selected point, for the curve-point conversion.
    void CollectShapesWithSelectedPoints(std::vector<Shape2D*>& shapes);
    // The deepest selected shape when its picked point can become a segment
    // point, else null.
    Shape2D* FindSegmentPointConversionShape();
    // The selected points to align, one snapshot a shape, with the selected
    // patterns.
    void CollectPointsToAlign(std::vector<ShapePointLine>& snapshots, PatternList& patterns);
    // The curves with selected control points and their owners, for the
    // cubic spline conversion.
    void CollectCubicSplineCurves(std::vector<Line*>& lines, std::vector<Shape2D*>& shapes);
    // Whether the merge of internal lines of the kind (0 join, 1 to point,
    // 2 to average, 3 intersect) finds ends to merge.
    bool CanMergeInternalLines(int kind);
    // Where two selected ends meet for the merge kind (1 to 3), and the end
    // that stays (-1: both move); false when they cannot meet.
    static bool FindMergeTarget(Point* const points[2], Shape2D* const shapes[2], int kind, vec2& target, int& keep);
    // Whether the selection holds an end point, or an end line, of an open
    // internal line: the merges of internal lines apply.
    bool HasSelectedInternalLineEnd();
    // Whether dividing internal shapes of the type (0 at points, 1 at
    // lines) finds a shape to divide.
    bool CanDivideInternal(int type);
    // The current shape has the pick the type divides at.
    bool HasDivisionPick(int type);
    // An internal shape that may be divided: no hole, lines, no sewing.
    bool IsDivisible(const Shape2D* shape) const;
    // Where a perpendicular internal line would start: 1 at the current
    // shape's picked point, 0 along its picked line, -1 nowhere.
    int FindPerpendicularLineStart();
    // Whether a selected line crosses another line of its pattern away from
    // its ends.
    bool HasIntersectionPoints();
    // ===== end Context-menu queries: points and lines =====

    // ===== Context-menu queries: shapes and patterns (PatternEditorShapeQueries.cpp) =====
    bool CanExtrudeLine();
    // More than one selected item that can be distributed (true) or
    // aligned (false).
    bool CanAlignOrDistribute(bool distribute);
    bool CanCloneAsPattern();
    bool CanSwapSelectedLines();
    bool CanOffsetAsInternalLine();
    bool CanCutPattern();
    // 0: the selected patterns can be merged; 1: merging applies but cannot
    // run; 2: merging does not apply.
    int GetMergeState();
    bool CanDuplicateToSymmetricPattern();
    bool CanAttachPattern();
    // What the commands behind those entries run on, so that an entry and
    // its command agree on the selection.
    // The snapshots of the selected shapes that an align moves.
    void CollectAlignItems(std::vector<ShapePointLine>& out);
    // The selected two segments of one pattern that lines along a curve
    // join, null when the selection holds no such pair.
    bool FindCurveOffsetSegments(Line*& picked, Shape2D*& pickedOn, Line*& opposite, Shape2D*& oppositeOn) const;
    // The patterns with a selected internal line that a cut works on, one
    // of each symmetric pair.
    std::vector<Pattern*> CollectCutCandidates();
    // The selected graphics of patterns with a symmetric twin that a
    // duplicate copies, with the twin each copy goes to.
    std::vector<std::pair<Pattern*, std::vector<PrintTexture*>>> CollectGraphicsForSymmetricTwins();
    // ===== end Context-menu queries: shapes and patterns =====

    // ===== 3D context-menu collections (PatternEditorMenuCollections.cpp) =====
    // Clears the list, then the garment's line tacks with a selected line or
    // pick point, in the garment's order.
    void CollectSelectedLineTacks(std::vector<class TackLinePair*>& out) const;
    // ===== end 3D context-menu collections =====

    // ===== Fabric emulation (PatternEditorFabricEmulation.cpp) =====
    // The property computations of the fabric emulator, run in this order
    // on the emulator fabric (MainFrameBase::GetEmulatorFabric) with their
    // progress reported through MainFrameBase::SetEmulatorProgress. Each
    // answers false, with the fabric unchanged, when it writes nothing.
    //
    // Simulated stretch tests of a strip swatchLength mm long: forceToLength
    // holds one map per direction (weft, warp, bias) from force (kgf) x 1000
    // to length (mm); fills the three curves and writes the stretch and
    // shear stiffness with their curves into the fabric.
    bool ComputeStretchCurves(StretchCurve& weft, StretchCurve& warp, StretchCurve& bias,
                              const std::vector<std::map<float, float>>& forceToLength, float swatchLength);
    // Evaluates the curves at the test's working point and rewrites the
    // stretch and shear stiffness with their curves.
    bool RefineStretchProperty(StretchCurve& weft, StretchCurve& warp, StretchCurve& bias);
    // Simulated bending tests of the weft and then the warp strip against
    // the measured bending lengths and contact distances (mm); writes the
    // weft and warp bending stiffness. The two angles of the fabric kind
    // take no part.
    bool ComputeBendingProperty(float swatchLength, float weftLength, float warpLength, float weftContact,
                                float warpContact, float angle1, float angle2);
    // ===== end Fabric emulation =====

public:
    // --- For the undo records (PatternEditorUndoServices.cpp). ---
    // The main frame's 3D view redraws; nothing without a main frame.
    void Refresh3DView() override;

private:
    int savedUndoPosition = -1;
    std::unique_ptr<ThickParametricLine> ghostThickLine;
    std::unique_ptr<SeamLineStitchPair> ghostStitchPair;
    bool textureSnapshot = false;
    std::vector<Shape2D*> currentShapeRecords;
    // The command temporaries that Reset clears.
    Shape2D* pickedShape = nullptr;
    SeamLinePairGroup* pickedSeamLinePairGroup = nullptr;
    SeamLinePairGroup* currentSeamLinePairGroup = nullptr;
    SeamLineStitchPair* currentStitchPair = nullptr;
    // Two editor state integers, 1 after construction and reset.
    int editState[2] = {1, 1};
    unsigned garmentSaveType = 0;

public:
    // The line's shape lies in this editor's hierarchy (or is a block of its
    // modular design) and its start and end lines are still lines of it.
    bool IsValidParametricLine(const ParametricLine* line) const;

public:
    // Every block of the design triangulates its display area anew and
    // every pattern drops its render buffers, so that both are drawn from
    // their current outlines and meshes.
    void RefreshBlockAndPatternMeshes();
    // Deletes the patterns (with what hangs on them) as one step "Delete
    // Pattern", into parent when given; the selection is theirs afterwards.
    void DeletePatternsOf(const std::vector<Pattern*>& patterns, UnReMultipleOperations* parent);
};

// Installs the hooks by which the document, the undo records and the seam
// groups reach the pattern editor.
void InstallPatternEditorServices();

} // namespace Quilvane
