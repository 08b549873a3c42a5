#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Source/PatternEditor/Editor2D.h"
#include "Source/PatternEditor/ShapePointLine.h"
#include "Source/PatternEditor/UndoStackHolder.h"

namespace Quilvane {

class Binding;
class Camera;
class Fabric;
class FabricLibrary;
class PuckeringPropertyLibrary;
class SymmetryPairVector;
class TopStitchStylePropertyLibrary;
class TrimObject;
class Line;
class Pattern;
class SeamLinePair;
class SeamLinePairGroup;
class SeamLineStitchPair;
class TackLinePair;
class ThickParametricLine;
class UnReMultipleOperations;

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
    // Wraps the record in a new composite named with its text, lets
    // MaintainBindings add its repairs, pushes the composite and brings the
    // cloth up to date. Null is ignored.
    void AddUndo(UnReFunction* record) override;
    void AddUndo(std::unique_ptr<UnReFunction> record) override;
    // Discards the records above the current position, appends the record
    // and adds a history row.
    void PushUndo(UnReFunction* record);
    // Nothing while a press, a pan or a pop-up press runs.
    void Undo() override;
    void Redo() override;
    void DiscardRedoRecords() override;
    size_t GetUndoRecordCount() const override { return undoStack.size(); }
    size_t GetUndoPosition() const override { return static_cast<size_t>(curStackPos + 1); }
    const UnReFunction* GetUndoRecord(size_t index) const override;
    // The undo position at which the garment was last written.
    int GetSavedUndoPosition() const { return savedUndoPosition; }
    void SetSavedUndoPosition(int position) { savedUndoPosition = position; }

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

    // --- Refresh queries (PatternEditorRefresh.cpp). ---
    void RefreshShapesAndClearHighlights();
    void ClearPatternMeshCaches();
    void RebuildPatternMeshIndices();
    void CollectSelectedTackLinePairs(std::vector<TackLinePair*>& out) const;
    void CollectTackLinePairSelection(std::map<TackLinePair*, bool>& selection) const;
    void PurgeAvatarUndoRecords();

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
    void AddPatterns(const PatternList& patterns, bool select, UnReMultipleOperations* outer);
    void AddPattern(Pattern* pattern, bool select, UnReMultipleOperations* outer);
    // Nothing for an empty list; the pairs gain a use and are selected.
    void AddTackLinePairs(const std::vector<TackLinePair*>& pairs, UnReMultipleOperations* outer);
    void AddTackLinePair(TackLinePair* pair, UnReMultipleOperations* outer);
    // Nothing for an empty list; one step "Add Trim".
    void AddTrims(const std::vector<TrimObject*>& trims, UnReMultipleOperations* outer);
    void AddTrim(TrimObject* trim, UnReMultipleOperations* outer);
    // The selection box around the selected shapes (no button pieces), its
    // points A and B at its centre.
    void RefreshSelectionBox();

    // --- Adding seam-line pair groups (PatternEditorSeamGroups.cpp). ---
    // Drops the groups that sew nothing, adds the rest with their symmetric
    // twins as one step "Add SeamLines" (into outer when given) and makes
    // the last input group current. Sewing that would overlap adds nothing,
    // leaves no step and gives false.
    bool AddSeamLines(SeamLinePairGroupList& groups, bool message, UnReMultipleOperations* outer);
    // The same for the garment readers: no step, no selection change;
    // overlapping sewing is silently left out.
    void AddSeamLinePairGroupsDirect(SeamLinePairGroupList& groups, bool message);
    // True when the candidate groups would sew a piece of outline twice:
    // two side lines of different groups, or of the two sides of one group,
    // overlapping on one shape. With message the user is told and the
    // group remembered as the faulty one; otherwise that is cleared.
    bool CheckSewingOverlap(const std::vector<SeamLinePairGroup*>& candidates, bool message);
    SeamLinePairGroup* GetFaultySeamGroup() const { return faultySeamGroup; }
    SeamLinePairGroup* GetCurrentSeamLinePairGroup() const { return currentSeamLinePairGroup; }

private:
    // The common preparation of both adders: false when the sewing would
    // be invalid; otherwise the groups to add (twins included).
    bool PrepareSeamGroups(SeamLinePairGroupList& groups, bool message, std::vector<SeamLinePairGroup*>& toAdd);

    SeamLinePairGroup* faultySeamGroup = nullptr;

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

    // --- For the undo records (PatternEditorUndoServices.cpp). ---
    // The main frame's 3D view redraws; nothing without a main frame.
    void Refresh3DView() override;
    // When the outline bounds of the new selection's shapes differ from the
    // old ones' by more than the pick tolerance at either corner, the
    // selection box is fitted around the new shapes and its reference point
    // and pivot go to its centre; otherwise nothing.
    void ResetSelectionPivot(const std::vector<Shape2D*>& before, const std::vector<Shape2D*>& after);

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
};

// Installs the hooks by which the document, the undo records and the seam
// groups reach the pattern editor.
void InstallPatternEditorServices();

} // namespace Quilvane
