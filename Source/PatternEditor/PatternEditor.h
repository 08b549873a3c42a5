#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/Editor2D.h"
#include "Source/PatternEditor/UndoStackHolder.h"

namespace Quilvane {

class Binding;
class Camera;
class Pattern;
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
    // The two patterns of a Match Up: slot 0 the selected pattern with a
    // picked line or point, slot 1 the other selected one; false for any
    // other selection, a wholly selected pattern, or twins.
    bool FindMatchUpPair(Shape2D* (&pair)[2]) const;
    // The shape's pattern, then every pattern sewn to it directly or through
    // others, each once, in breadth-first order.
    void CollectSewnPatterns(Shape2D* shape, std::vector<Shape2D*>& out) const;

    // The open internal shape of the shape's pattern that has an end at the
    // shape's first (atStart) or last point, within 0.55 mm; index is that
    // end's point index. Null when none or more than one does.
    static Shape2D* FindJoinedInternalShape(Shape2D* shape, int& index, bool atStart);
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
