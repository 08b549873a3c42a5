#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QGraphicsScene>
#include <QPointer>

#include "FileDialog/FileDialogUtility.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

class QAction;
class QMenu;
class QMimeData;

namespace Quilvane {

class CursorMsgLabel;
class DialogCheckSewingLength;
class DialogDistribute;
class SeamLinePairGroupList;

// The scene of the 2D pattern window, shown by one graphics view whose
// viewport is the OpenGL host View2DWidget, and at once the 2D view of the
// core. It draws no items of its own: the pattern editor draws every frame
// with OpenGL in the background pass.
class QtView2D : public QGraphicsScene, public View2DBase {
    Q_OBJECT
public:
    explicit QtView2D(QWidget* mainWindow);
    ~QtView2D() override;
    QtView2D(const QtView2D&) = delete;
    QtView2D& operator=(const QtView2D&) = delete;

    QWidget* GetMainWindow() const { return mainWindow; }
    // Device pixels per scene unit: the GL viewport and picking are in
    // device pixels, events in logical ones. 1.0 until a view shows the
    // scene.
    double GetDeviceScale() const;
    // Every input and drag handler returns at once while input is off.
    bool IsInputEnabled() const { return inputEnabled; }
    void SetInputEnabled(bool on) { inputEnabled = on; }

    // --- Scene, images and auto-pan (QtView2D.cpp) ---
    // The window that parents what the view opens, and its main-frame part.
    void SetMainWindow(QWidget* window);

    // Whether the host widget's context is current now (made so if need be).
    bool MakeCurrent() override;
    // The host widget composes its own framebuffer: nothing to swap.
    void SwapBuffers() override;
    // The Delete command of the 2D window (play modes 0, 1 and 6).
    void DeleteSelection() override;
    // Schedules a repaint of the whole scene.
    void Refresh() override;
    void SetContinuousUpdate(bool on) override { SetAutoPan(on); }
    void ShowCursorMessage(const QString& text) override { SetCursorMessage(text); }
    void SetCursorMessageValue(int shown) override { SetCursorMessageShown(shown != 0); }
    void HideCursorMessage() override;
    // Shows the editor's "Auto Saved" notice for a second.
    void NotifyAutoSaved() override;
    int GetStatus() const override { return autoSavedNotice ? 1 : 0; }
    void SetStatus(int status) override { autoSavedNotice = status != 0; }
    // A 3D tool with a 2D twin puts the editor in that mode; flag keeps the
    // 3D window in step, quiet leaves the object browser's page.
    void SetEditorMode(int mode, bool flag, bool quiet) override;

    // While on, a 15 ms timer pans toward the cursor as long as the editor
    // is drawing; the first tick without a drawing stops it.
    void SetAutoPan(bool on);
    bool IsAutoPanOn() const { return autoPanOn; }
    bool IsAutoPanTimerRunning() const { return autoPanTimerId != 0; }
    // The second cursor label: an empty text hides it, any other shows it
    // following the pointer.
    void SetCursorMessage(const QString& text);
    void SetCursorMessageShown(bool shown);
    CursorMsgLabel* GetCursorLabel() const { return cursorLabel; }
    CursorMsgLabel* GetCursorMessageLabel() const { return cursorMessageLabel; }
    bool IsAutoSavedNoticeShown() const { return autoSavedNotice; }
    void SetAutoSavedNoticeShown(bool shown) { autoSavedNotice = shown; }

    // Each answers false, with a null image, when nothing could be drawn
    // (no pattern editor, no current context, no framebuffer).
    // The window's view at its viewport size.
    bool GrabViewImage(QImage& image);
    // The window's view over width x height pixels, on a white background.
    bool RenderViewImage(QImage& image, int width, int height);
    // Every pattern with margin millimetres around, on white, kept to the
    // image's aspect; drawn in tiles of at most 1024 pixels a side.
    bool RenderGarmentImage(QImage& image, int width, int height, float margin);
    // A size x size garment image saved in the format the path's suffix
    // names; false when nothing was written.
    bool SaveSnapshotImage(int size, const QString& path);
    // The patterns' print page on the painter's device.
    void Print(QPainter* painter);

    // --- Cursors (QtView2DCursor.cpp) ---
    // Shows the cursor of the id on the main window's 2D view widget; the
    // same id again costs nothing.
    void UpdateCursor(int cursorId);
    // The widget the cursor is set on: the viewport of the one graphics
    // view that shows the scene; null before the host shows it.
    QWidget* GetCursorWidget() const;

    // --- Numeric entry and click creation (QtView2DNumericEntry.cpp) ---
    // Each answers whether it handled the event (the press handler then
    // does nothing else for it). Points are model points (millimetres).
    bool EnterPolygonSegmentLength(const vec2& modelPoint);
    bool ShowSplitLineDialog(bool rightButton);
    bool ShowNotchDistanceDialog();
    bool ShowLineLengthDialog();
    bool ShowMoveDistanceDialog();
    bool ShowNumericTransformDialog();
    bool ShowRoundCornerDialog();
    bool ShowPasteCountDialog();
    bool ShowSlashAndSpreadDialog(const vec2& modelPoint);
    // A release in the rectangle, circle and dart modes (1, 2, 4, 17, 18).
    bool CreateShapeByClick(int mode);
    // A left release in mode 15 (place a graphic).
    bool InsertGraphicAt(const vec2& modelPoint);
    // The drawing tools' typed segment: the ghost's current point moves to
    // the point and then to the typed length from the last placed point;
    // a cancel puts the ghost back.
    bool EnterGhostSegmentLength(const vec2& modelPoint);
    // The graphic file that the next release in mode 15 places.
    void SetGraphicToInsert(const QString& path) { graphicToInsert = path; }
    const QString& GetGraphicToInsert() const { return graphicToInsert; }

    // --- Context menus and choosers (QtView2DMenus.cpp) ---
    // The main window's menu of a popup-menu kind at a global position;
    // fromRelease: asked by the release handler, whose table differs a
    // little from the one of the view operation.
    void ShowPopupMenuOfKind(unsigned kind, const vec2& globalPoint, bool fromRelease);
    // The one-entry menus of the notch tool (mode 69) and the outer seam
    // allowance tool (mode 68); true when handled.
    bool ShowNotchMenu(const vec2& modelPoint, const vec2& screenPoint);
    bool ShowOuterSeamAllowanceMenu(const vec2& modelPoint, const vec2& screenPoint);
    // The view operation of the pop-up menu of a kind (the view tool asks
    // for kind 1 after a release on empty space).
    void ShowDefaultContextMenu(const vec2& screenPoint, int kind) override;
    // Stacked candidates of a click: the user picks one from a menu at the
    // point (global pixels). The row chosen (0 the first candidate), -1 for
    // none; fewer than 2 candidates ask nothing. The pattern editor makes
    // the row its current shape.
    int ChooseOverlappingShape(const PatternEditor::OverlapChoice& choice, const vec2& globalPoint);
    // Several M:N sewing groups under a click: the candidates are indices
    // into groups, those whose position in candidates is set in leaveOut are
    // not offered, nameCounts tells how many candidates bear each name. The
    // chosen group's index is written to index, which stays as it is when
    // nothing is chosen; the answer says whether something was.
    bool ChooseSeamLinePairGroup(const SeamLinePairGroupList& groups, const std::vector<int>& candidates,
                                 const std::vector<bool>& leaveOut, const std::map<QString, int>& nameCounts,
                                 const vec2& globalPoint, int& index);
    // Who runs the menus the view builds itself: the chosen action, null
    // for none. By default the menu's own modal loop; tests answer instead.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPosition)>;
    void SetMenuRunner(MenuRunner runner) { menuRunner = std::move(runner); }
    // Makes the 2D view of the main frame the pattern editor's chooser of
    // stacked candidates; the program installs it at start-up.
    static void InstallOverlapChooser();

    // --- Input (QtView2DInput.cpp) ---
    // The model point (millimetres) under a scene position: scaled to
    // device pixels, flipped to a bottom-left origin and unprojected through
    // the active 2D camera.
    vec2 SceneToModel(const QPointF& scenePos) const;
    // A scene or screen position in device pixels.
    vec2 ToDevicePixels(const QPointF& position) const;

protected:
    // --- Scene, images and auto-pan (QtView2D.cpp) ---
    // The whole frame: the pattern editor draws it with OpenGL.
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;

    // --- Input (QtView2DInput.cpp) ---
    // Each offers the event to the scene's items first and handles only
    // what no item accepted.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* mainWindow = nullptr;
    // Set on every press; while set and the left button is held, moves
    // within 2 pixels of the press are ignored.
    bool dragThresholdPending = true;
    // The button word at press and double click, compared at release.
    int buttonsAtPress = 0;
    bool inputEnabled = true;
    // Follows the cursor at (30, 2) with a tool's status text.
    CursorMsgLabel* cursorLabel = nullptr;
    // The second label (160 pixels wide) of the cursor-message operations.
    CursorMsgLabel* cursorMessageLabel = nullptr;

    // --- Scene, images and auto-pan (QtView2D.cpp) ---
    // One frame of width x height device pixels into the bound framebuffer.
    void DrawFrame(int width, int height);
    // One tile of the garment image with the camera already placed.
    bool RenderTile(QImage& tile, int width, int height);
    void AutoPanTick();
    void OnAutoSaved();
    // The main window's frame, else the Library's.
    MainFrameBase* GetFrame() const;

    bool autoPanOn = false;
    int autoPanTimerId = 0;
    bool autoSavedNotice = false;

    // --- Cursors (QtView2DCursor.cpp) ---
    // No valid id, so that the first call always applies.
    int lastCursorId = 151;

    // --- Numeric entry and click creation (QtView2DNumericEntry.cpp) ---
    // appendPoint: the polygon press adds the point to the ghost; else only
    // the ghost's current point follows.
    bool EnterSegmentLength(const vec2& modelPoint, bool appendPoint);
    // The frame whose 3D timer the modal dialogs stop.
    MainFrameBase* NumericEntryFrame() const;
    // The editor keeps no pending graphic path for mode 15 to take.
    QString graphicToInsert;

    // --- Context menus and choosers (QtView2DMenus.cpp) ---
    QAction* RunMenu(QMenu& menu, const QPoint& globalPosition) const;
    MenuRunner menuRunner;

    // --- Input (QtView2DInput.cpp) ---
    // The Library's held-key and mouse-button words from a mouse event;
    // withDKey adds the D-key bit (moves only).
    static void RebuildMouseInput(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, bool withDKey);
    // The held-key word alone (keys and the wheel).
    static void RebuildModifierWord(Qt::KeyboardModifiers modifiers);
    // The press handling that depends on the edit mode, after the editor's
    // own press.
    void HandleModePress(int mode, const vec2& modelPoint, const vec2& screenPoint);
    // The keys that the view handles itself (others stay unaccepted); false
    // when the key must leave even the cursor alone.
    bool HandleViewKey(QKeyEvent* event, int mode);
    // F1 and Meta: the keyboard's stand-in for the right button.
    void HandlePopupKey(int key, int mode);
    // Pins on the selected cloth vertices, as one undo step.
    static void PinSelectedClothVertices();
    // The editor's states that the numeric dialogs start from.
    bool IsPlacingLineEnd() const;
    bool HasMovableSelection() const;
    void Redraw3D(bool force);
    // Shows or hides the hint of the rotate-to-axis tool while it waits for
    // the line to turn.
    void UpdateRotationHint(int modeBefore);

    // ===== Display commands (QtView2DDisplayCommands.cpp) =====
public Q_SLOTS:
    // "Show 2D Grid": the grid's visibility, shared by every 2D tool.
    void OnViewGrid();
    // "Snap to Grid": grid snapping, shared by every 2D tool; then the grid
    // page.
    void OnActivateGrid();
    // "Smart Guide": smart-guide snapping, shared by every 2D tool.
    void OnActivateSmartGuideSnapping();
    // "Snap to Pattern": the editor's snapping of drags onto other shapes;
    // then the grid page.
    void OnActivateSnapping();
    // "Grid Properties": the editor alone selected, its page shown.
    void OnPatterneditorProperty();
    // Each copies its action's checked state into a bit of the editor's
    // display flag word.
    void OnShowPatternTexture();
    void OnShowMesh();
    void OnShowPickedPoint();
    void OnShowGrainLine();
    void OnShowStitchLines();
    void OnShow2dSeamline();
    void OnShowPuckering();
    void OnShowAnnotation();
    void OnShowSymmetricPan();
    void OnShowOuterSeamAllowance();
    void OnGradingView();
    // Each copies its action's checked state into a show flag of the editor.
    void OnShowLineLength();
    void OnShow2DMeasure();
    void OnShowSeamLineLength();
    void OnShowPatternName();
    void OnShowMemo();
    void OnViewDummyShape();
    void OnShowReferenceLine();
    void OnShowCutLine2D();
    void OnShowUVGuide();
    // "Show Modular Sewing" (toggled): outside the sewing modes the plain
    // sewing display is the other way round.
    void OnShowBlockSewing(bool shown);

private:
    // The sending action's checked state, else that of the named action.
    bool IsDisplayActionChecked(const char* name) const;
    // With an editor: the bit follows the named action; then a refresh.
    void ToggleDisplayBit(const char* name, uint32_t bit);
    // With an editor: the setter takes the named action's state; then a
    // refresh.
    void ToggleEditorFlag(const char* name, const std::function<void(PatternEditor&, bool)>& set);
    // ===== end Display commands =====

    // ===== Tool commands (QtView2DToolCommands.cpp) =====
public:
public Q_SLOTS:
    // Each switches the pattern editor's edit mode when its tool action is
    // checked (those without an action always) and a pattern editor exists.
    void OnPatternCreate();
    void OnCreateRectanglePattern();
    void OnCreateDart();
    void OnCreateInnerPolygon();
    void OnCreateInnerRectangle();
    void OnSegmentSewing();
    void On1toNSegmentSewing();
    void OnFreeSewing();
    void On1toNFreeSewing();
    void OnPatternEdit();
    void OnTransformPointAndLine();
    void OnPointAdd();
    void OnSeamModify();
    void OnChangeToCurve();
    void OnEditCurvePoint();
    void OnCreateCirclePattern();
    void OnCreateInnerCircle();
    void OnAddAnnotation();
    void OnDefaultPatternEditMode();
    void OnTransformShape();
    void OnTraceShape();
    void OnSegmentStitching();
    void OnFreeStitching();
    void OnEditStitch();
    void OnSeamLineStitching();
    // Puckering on the outline segment under a click (mode 54) and over the
    // seam under a click (mode 55).
    void OnSegmentPuckering();
    void OnSeamLinePuckering();
    void OnSetSubLayer();
    void OnEditGrainLine();
    void OnTransformPrintTexture();
    void OnEditSeamTaping();
    void OnRoundCorner();
    void OnEditUVGuide();
    void OnPleatsFoid();
    void OnPleatsSewing();
    void OnSteam();
    void OnSlashAndSpread();
    void OnTransformAnnotation();
    void OnEditTack();
    void OnCreateTack();
    void OnEditOuterSeamAllowance();
    void OnEditNotch();
    void OnAddSymbol();
    void OnAddInstructionLine();
    void OnGradingEdit();
    // Mode 74 only when the main frame's background panel opened.
    void On2DBackground();
    // Mode 77 only while the current shape has a picked line.
    void OnFoldDart();
    // Copies of the selection to be placed (modes 19, 59, 60, 61).
    void OnCloneAsPatternFromShapeAndPattern();
    void OnCopyAsInnerShapeFromShapeAndPattern();
    void OnLayerCloneOver();
    void OnLayerCloneUnder();
    void OnCreateTracePattern();
    // Turns the patterns of the selected lines so that a line lies along a
    // picked line (62) or an axis (63); one line turns at once to an axis.
    void OnRotateToCustomAxis();
    void OnRotateToXAxis();
    void OnRotateToYAxis();
    void OnTextureSnapshot();
    void OnEditPlacementOnFabric();

    // ===== Link commands (QtView2DLinkCommands.cpp) =====
    // Only in simulation and modular design; each one undo step.
    void OnRemoveSymmetryOnSelectedPattern();
    // With removeAllInstances the whole ring of each selected pattern.
    void OnRemoveInstanceOnSelectedPattern(bool removeAllInstances);
    void OnRemoveLinkedEditing();

private:
    QAction* FindToolAction(const char* name) const;
    bool IsToolActionChecked(const char* name) const;
    // The sending action becomes the Library's current action.
    void RecordSenderAction() const;
    void RefreshAfterTool(bool with3D);
    // The 3D window's edit mode, when there is a 3D window.
    void Set3DEditMode(int mode);
    // The gate (null for none), the editor, before, the switch with the
    // user's flag, after, then the 2D (and 3D) refresh; false when stopped.
    bool RunToolCommand(const char* gate, uint16_t mode, bool with3D, const std::function<void()>& before = {},
                        const std::function<void()>& after = {});
    void StartLayerClone(uint16_t mode);
    // target: the axis to turn onto, null for a line picked next.
    bool StartRotationToLine(uint16_t pickMode, const vec2* target, const QString& prompt);
    // ===== end Tool commands =====

    // ===== Selection and arrangement commands (QtView2DArrangeCommands.cpp) =====
public:
    // Select All of the 2D window: what the edit mode selects, as one
    // selection step when the selection changed.
    void SelectAll();
    // The selection onto an edge or centre line of its own box: 0 left,
    // 1 centre, 2 right, 3 top, 4 middle, 5 bottom; one undo step.
    void AlignSelection(int kind);

public Q_SLOTS:
    void OnLeftAlign();
    void OnCenterAlign();
    void OnRightAlign();
    void OnTopAlign();
    void OnMiddleAlign();
    void OnBottomAlign();

private:
    // The selection that the mode's Select All makes, after the selection
    // was cleared; false when the mode's tool took the command itself.
    bool SelectAllOfMode(PatternEditor& editor);
    // ===== end Selection and arrangement commands =====

    // ===== Shape editing commands (QtView2DShapeCommands.cpp) =====
public Q_SLOTS:
    // Turns the selection by a fixed angle, counterclockwise positive.
    void OnTurnLeftIn45();
    void OnTurnLeftIn90();
    void OnTurnRightIn45();
    void OnTurnRightIn90();
    // Mirrors the selection by the axis factors ((-1, 1) left to right) as
    // one step named after the sending action; a selected symmetric pair is
    // mirrored once, its twin following through the link.
    void OnReflect(const vec2& axis);
    void OnReflectLr();
    void OnReflectUd();
    // Frame every pattern, or the selection, in the 2D camera.
    void OnPatternFitScreen();
    void OnSelectedPatternFitScreen();
    void OnZoomToSelected();
    // The drawing order of the selection.
    void OnBringForward();
    void OnBringToFront();
    void OnSendBackward();
    void OnSendToBack();
    // Delete the selection (the Delete command of play modes 0, 1 and 6).
    void OnDeletePattern();
    void OnDeleteAnnotation();
    void OnDeleteBaseLine();
    void OnConvertToCurvePoint();
    void OnConvertToCubicSpline();
    // Line the selected points up on the picked point's horizontal (X) or
    // vertical (Y) line; the Library's pattern editor does it.
    void OnAlignPointToXAxis();
    void OnAlignPointToYAxis();
    // The grain line of the selected pieces along a world axis.
    void OnAlignGrainXAxis();
    void OnAlignGrainYAxis();
    void OnResetFabricAngle();
    void OnFlipTextureHorizontally();
    void OnFlipTextureVertically();
    // Closed internal shapes become holes, or holes internal shapes.
    void OnConvertToHole();
    void OnConvertToInternalShape();
    // Straightens the chosen curved lines; the action stays recorded.
    void OnDeleteCurvePoint();
    // Outline copies of the selected patterns (with their linked copies)
    // kept beside them, or all of them removed, as one step.
    void OnCreateReferenceLine();
    void OnDeleteReferenceLine();
    // Outline points closer than 0.55 mm to the next go; the action stays
    // recorded.
    void OnDeleteShotLine();

private:
    // With a pattern editor: the sending action recorded, the work, the 2D
    // refresh when asked, the action cleared unless kept.
    void RunShapeCommand(const std::function<void(PatternEditor&)>& work, bool refresh, bool keepAction = false);
    void TurnSelection(float angleDegrees);
    void ChangeOrder(int direction);
    void AlignPoints(bool alongX);
    void ChangeReferenceLines(bool create);
    // ===== end Shape editing commands =====

    // ===== Sewing, linking and selection commands (QtView2DSewingCommands.cpp) =====
public Q_SLOTS:
    // Sewing switched on or off, shown or hidden: the selected seam groups,
    // those on the current (or picked) pattern, or all of them; each one
    // undo step when something changed.
    void OnActivateSeamLine();
    void OnDeActivateSeamLine();
    void OnActivateAllConnectedSeamLine();
    void OnDeActivateAllConnectedSeamLine();
    void OnActivateAllSeamLinePairList();
    void OnShowSeamLine();
    void OnHideSeamLine();
    void OnShowSeamLineConnectedToPattern();
    void OnHideSeamLineConnectedToPattern();
    void OnShowAllSeamLines();
    // The seams of the selected groups in the 3D window.
    void OnShowSeam();
    void OnHideSeam();
    void OnReverseSeamLine();
    void OnSplitMtoNSewing();
    // The editor's symmetric-edit switch flips; no undo step.
    void OnSymmetricEdit();
    void OnSymmetricMerge();
    // The selected graphics copied onto the symmetric twins.
    void OnDuplicateToSymmetricPattern();
    // The 3D button tool's selected buttons copied onto the symmetric twins.
    void OnDuplicateButtonToSymmetricPattern(bool headToHead);
    void OnDuplicateButtonToSymmetricPattern_HeadToHead();
    void OnDuplicateButtonToSymmetricPattern_HeadToHole();
    // Every element of the current one's kind whose value matches becomes
    // the selection (one "Select" step when it changed).
    void OnSelectAllWithSameParticleDistance();
    void OnSelectAllWithSameLayer();
    void OnSelectAllWithSameFabric();
    void OnSelectAllShapeWithSameFoldStrength();
    void OnSelectAllShapeWithSameFoldAngle();
    void OnSelectAllShapeWithSameFoldRendering();
    void OnSelectAllSeamWithSameFoldStrength();
    void OnSelectAllSeamWithSameFoldAngle();

private:
    // The sender recorded, the editor's operation, the action cleared;
    // nothing without a pattern editor.
    void RunSewingCommand(const std::function<void(PatternEditor&)>& operation);
    // Walks the registry in ID order: every Element of the reference's type
    // code whose getter value equals the reference's is selected.
    template <typename Type, typename Value>
    void SelectAllWithSame(Type* reference, Value (Type::*getter)() const);
    // ===== end Sewing, linking and selection commands =====

    // ===== Dialog-driven shape commands (QtView2DShapeDialogCommands.cpp) =====
public Q_SLOTS:
    // "Add Dart" and "Edit Dart" (QtView2DDartCommands.cpp): the outline dart
    // at the current pattern's picked corner, sized in a dialog.
    void OnCreateOutlineDart();
    void OnEditOutlineDart();

private:
    // ===== end Dialog-driven shape commands =====

    // ===== Merging internal lines (QtView2DMergeCommands.cpp) =====
public Q_SLOTS:
    void OnJoinOverlappingPoints();
    void OnMergeToPoint();
    void OnMergeToAverage();
    void OnIntersectAndMerge();

    // ===== end Merging internal lines =====

    // ===== Match Up and Unfold (QtView2DMatchUpCommands.cpp) =====
public Q_SLOTS:
    // Match Up to the start, centre or end of the selected runs, or to the
    // selected points; they record no current action.
    void OnAttachStartLine();
    void OnAttachCenterLine();
    void OnAttachEndLine();
    void OnAttachPoint();
    // Unfolds the pattern about its selected outline line.
    void OnUnfold();

    // ===== end Match Up and Unfold =====

    // ===== Intersection points and line lengths (QtView2DLineLengthCommands.cpp) =====
public Q_SLOTS:
    // Points where the selected lines cross the other lines of their pattern.
    void OnAddPointAtIntersection();
    // The picked point of the selected shape becomes a segment point.
    void OnConvertToSegmentPoint();
    // The current shape's picked line (or its only line) takes the length
    // typed into the change-length dialog, previewed while the dialog runs.
    void OnChangeLength();

    // ===== end Intersection points and line lengths =====

    // ===== Dividing internal shapes and curve fit (QtView2DDivideCommands.cpp) =====
public Q_SLOTS:
    // Divides the internal shapes at the selected points when the current
    // shape has a picked point, else at the selected lines when it has a
    // picked line.
    void OnCutInternal();
    void OnOptimizeCurveFit();

    // ===== end Dividing internal shapes and curve fit =====

    // ===== Extend and trim (QtView2DExtendTrimCommands.cpp) =====
public Q_SLOTS:
    // "Extend/Trim to Pattern Outline": the selected ends of internal lines
    // move onto their pattern's outline, one undo step.
    void OnSnapToInnerPoint();

    // ===== end Extend and trim =====

    // ===== Replace as Pattern Outline (QtView2DReplaceOutlineCommands.cpp) =====
public Q_SLOTS:
    // The selected outline run of a pattern is redrawn along its selected
    // internal line, which goes; the current action stays recorded.
    void OnSelectedSwapLine();

    // ===== end Replace as Pattern Outline =====

    // ===== Tracing internal shapes (QtView2DTraceCommands.cpp) =====
public Q_SLOTS:
    // The selected lines become an internal shape of the pattern that holds
    // them; a message says so when they enclose nothing.
    void OnCreateTraceInnerShape();

    // ===== end Tracing internal shapes =====

    // ===== Distribute and sewing length check (QtView2DDistributeCommands.cpp) =====
public:
    // Lays the selected items out along the direction (0 horizontal, 1
    // vertical) with the spacing asked in the distribute dialog, which
    // starts from their mean gap; nothing for fewer than two items.
    void DistributeSelection(int direction);
    // The check's tool window, made on first use; null until then.
    DialogCheckSewingLength* GetSewingLengthDialog() const;

public Q_SLOTS:
    void OnHorizontallyDistribute();
    void OnVerticallyDistribute();
    // The sewing-length check on or off as its action is checked: the
    // editor's switch, the sewing display outside the sewing modes, and the
    // thresholds' tool window shown or hidden.
    void OnCheckSewingLength();

private:
    QPointer<DialogCheckSewingLength> sewingLengthDialog;

    // ===== end Distribute and sewing length check =====

    // ===== Cutting patterns by internal lines (QtView2DCutCommands.cpp) =====
public Q_SLOTS:
    // The selected patterns are cut along their selected internal lines
    // (traced first in the trace tool); one step "Cut", the current action
    // recorded and cleared.
    void OnCutPattern();
    // The same, the pieces meant to be sewn along the cut.
    void OnCutAndSewPattern();

private:
    void OnCutPatternSub(bool bCutAndSew);

public:
    // ===== end Cutting patterns by internal lines =====

    // ===== Merging patterns (QtView2DMergePatternCommands.cpp) =====
public Q_SLOTS:
    // Merges by the current sewing in edit mode 11, else along the pick.
    void OnMergePatterns();

    // ===== end Merging patterns =====

    // ===== Instance and symmetric clones (QtView2DCloneCommands.cpp) =====
public Q_SLOTS:
    void OnInstantiation();
    void OnSymmetrization();
    void OnSymmetrizationWithSewing();
    // The selected patterns linked as twins or instances of the current one.
    void OnInstantiationOrSymmetrization(bool symmetrize, bool withSewing);

    // ===== end Instance and symmetric clones =====

    // ===== Offsetting the pattern outline (QtView2DOffsetOutlineCommands.cpp) =====
public Q_SLOTS:
    // Offset Pattern Outline: the offset dialog previews on the selected
    // outline lines; OK offsets them as one undo step, cancel empties the
    // editor's selection lists.
    void OnExtrudeLine();

    // ===== end Offsetting the pattern outline =====

    // ===== Notches and baselines (QtView2DNotchCommands.cpp) =====
public Q_SLOTS:
    // "Add Notch" at the current pick (or on the selected points), then the
    // 2D window is drawn again; no current action is recorded.
    void OnAddNotch();
    // The selected internal shapes become baselines as one step.
    void OnConvertToBaseline();

    // ===== end Notches and baselines =====

    // ===== Angled internal lines and points at line ends (QtView2DAngledLineCommands.cpp) =====
public:
    // Kind 0 from the X axis, 1 from the Y axis, 2 from the segment; 1 when
    // the dialog ran.
    int AddAngledInternalLine(int kind);

public Q_SLOTS:
    void OnAddInternalLineAsAngleAxisX();
    void OnAddInternalLineAsAngleAxisY();
    void OnAddInternalLineAsAngleLocal();
    void OnAddPointSplitLineOnStartPoint();
    void OnAddPointSplitLineOnEndPoint();

private:
    void AddPointAtParametricLineEnd(bool start);

public Q_SLOTS:

    // ===== end Angled internal lines and points at line ends =====

    // ===== Offset as internal lines (QtView2DOffsetLineCommands.cpp) =====
public Q_SLOTS:
    // Copies of the selected segments as internal lines at a distance, the
    // values from the dialog and remembered by the pattern editor; a
    // distance below 0.5 mm is refused with a message and the dialog again.
    void OnOffsetAsInternalLine();
    // Internal lines across the two selected segments, placed along the
    // first by the dialog; one undo step.
    void OnOffsetAsInternalLineAlongCurve();

    // ===== end Offset as internal lines =====

    // ===== Fabric, style and trim commands (QtView2DStyleCommands.cpp) =====
public:
    // Who asks for the graphic's image file: the chosen path, "" for
    // cancel. By default the platform's open-file dialog; tests answer
    // instead.
    using OpenFileAsker = Quilvane::OpenFileAsker;
    void SetOpenFileAsker(OpenFileAsker asker) { openFileAsker = std::move(asker); }

public Q_SLOTS:
    // "Assign to New Fabric": the selected patterns share a new fabric, one
    // undo step.
    void OnAssignToNewFabric();
    // "Reset to Basic Fabric": the selected patterns' fabrics back to a
    // fresh fabric's values, one undo step when a fabric was reset.
    void OnResetFabric();
    // The general Delete of the selection, for the puckering menu.
    void OnDeletePuckering();
    // The UV guide tool's menu: the selection box again and the guide's
    // state on; the lock toggles that state.
    void OnActivateSelectUVGuide();
    void OnActivateLockUVGuide();
    // "Graphic (2D Pattern)": asks for an image, whose next click in a
    // pattern places it.
    void OnInsertPrintTexture();
    void OnInsertPrintTextureHandling();
    // Entries of the topstitch, puckering, hem and steam menus that change
    // nothing.
    void OnChangingTopStitchStyleSeamSide();
    void OnEditPuckering();
    void OnFreeHem();
    void OnRemoveSteam();
    // Steam off every pattern, or off the selected ones and their twins.
    void OnRemoveAllSteam();
    void OnRemoveSteamSelectedPattern();
    // The seam taping menu's Delete: each selected line's taping turned.
    void OnDeleteSeamTaping();
    // The topstitch and puckering menus: a topstitch around each selected
    // shape, the selected topstitches deleted, and every topstitch or
    // puckering line of the pattern under the cursor deleted.
    void OnCreateStitchOnSelectedShapes();
    void OnDeleteStitchLine();
    void OnDeleteStitchLines();
    void OnDeletePuckeringLines();
    // Every texture off the fabrics of the selected patterns and graphics.
    void OnDeleteTexture();

    // "Remove Graded Size": the selected patterns leave grading, one undo
    // step.
    void OnRemoveGradedSize();

private:
    OpenFileAsker openFileAsker;
    // The editor operation between recording the sender's action (with
    // recordAction) and clearing it; nothing without a pattern editor.
    void RunStyleCommand(bool (PatternEditor::*operation)(), bool recordAction);
    // ===== end Fabric, style and trim commands =====

    // ===== Drag and drop (QtView2DDrop.cpp) =====
public Q_SLOTS:

protected:
    // A local file (by its kind: a fabric or material file onto the pattern
    // under the pointer, an image as a pattern's texture, else the main
    // frame's open) or an item of the program's lists (a fabric or a button
    // style onto what lies under the pointer).
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // Each answers whether the drop goes on to its end step (after-drop
    // refresh and acceptance).
    bool DropFile(const QString& path, const QPointF& scenePos);
    bool DropImageFile(const QString& path, const QString& extension, const vec2& point);
    bool DropLibraryItem(const QGraphicsSceneDragDropEvent* event);
    // The library item under an internal format at the drop point; false
    // when the format is absent.
    bool DropFormatItem(const QMimeData* data, const QString& format, const vec2& point);
    void DropFabric(int index, const vec2& point);
    void DropButtonStyle(int index, bool heads, const vec2& point);
    // ===== end Drag and drop =====

    // ===== Splitting lines (QtView2DSplitCommands.cpp) =====
public Q_SLOTS:
    // "Extend/Trim && Add Point to Pattern Outline": as Extend/Trim, and the
    // outline gets a point where each end meets it.
    void OnSnapToInnerPointAndAddPoint();
    // ===== end Splitting lines =====

    // ===== Trace as internal lines and shapes (QtView2DTraceAreaCommands.cpp) =====
public Q_SLOTS:
    // Every closed area that a pattern's outline, internal shapes and
    // reference lines enclose becomes an internal shape of it, as one step
    // "Trace"; a message says so when no area could be traced.
    void OnCreateTraceInternalLinesAndShapes();
    // ===== end Trace as internal lines and shapes =====

    // ===== Print repeat (QtView2DRepeatCommands.cpp) =====
public Q_SLOTS:
    // The selected prints' repeat: none, along X, along Y, over the pattern.
    void OnRepeatOriginal();
    void OnRepeatXAxis();
    void OnRepeatYAxis();
    void OnRepeatPattern();
    // ===== end Print repeat =====

    // ===== Split line dialog (QtView2DSplitLineCommands.cpp) =====
public Q_SLOTS:
    // "Split": the current shape's picked line splits where the split line
    // dialog places the points, as one undo step; the edit mode is the same
    // before and after.
    void OnSplitLineByPopupMenu();
    // ===== end Split line dialog =====

    // ===== Base lines (QtView2DBaseLineCommands.cpp) =====
public Q_SLOTS:
    // "Delete All Baselines": does nothing; the base lines go with the
    // selection through Delete.
    void OnDeleteAllBaseLines();
    // ===== end Base lines =====
};

} // namespace Quilvane
