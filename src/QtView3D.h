#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QCursor>
#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>

#include "FileDialog/FileDialogUtility.h"
#include "KqGraphicsItem/BasePanel.h"
#include "Source/GuiBase/GL/View3DBase.h"

class QAction;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QGraphicsSceneWheelEvent;
class QKeyEvent;
class QMenu;
class QTimer;

namespace Quilvane {

class Camera;
class CheckIconPanel;
class ClothController;
class DialogStyleLine;
class GroupIconPanel;
class Library;
class Pattern;
class SeamLinePairGroupList;
class View3DWidget;

// The 3D garment window: a graphics scene that draws the 3D scene through
// OpenGL as its background and carries the overlay panels as items, and at
// once the 3D view of the core. Its 1 ms timer drives the simulation and
// the animation of the whole program; the frame-ready flag of the view base
// paces it to one step per painted frame. Only View3DWidget creates it.
class QtView3D : public QGraphicsScene, public View3DBase {
    Q_OBJECT
public:
    QtView3D(QWidget* mainWindow, View3DWidget* host);
    ~QtView3D() override;
    QtView3D(const QtView3D&) = delete;
    QtView3D& operator=(const QtView3D&) = delete;

    // Makes the main frame's 3D view the one that builds the simulated
    // garment anew when the pattern editor's synchronisation asks for it;
    // the program installs it at start-up.
    static void InstallClothSyncHooks();

    View3DWidget* GetHostWidget() const { return host; }
    QWidget* GetMainWindow() const { return mainWindow; }
    // Device pixels per scene unit (events are logical pixels, the GL
    // viewport device pixels); 1.0 without a host.
    double GetPixelRatio() const;

    // --- Scene, tick and frame (QtView3D.cpp) ---
    // The 3D style-line dialog has no widgets to refresh with the overlay.

    // The tick timer: 1 ms, a child of the scene, made once after the view
    // is built. Before that, starting does nothing, the interval is 0 and
    // the timer does not run.
    void CreateTimer() override;
    void SetTimerRunning(bool run) override;
    bool IsTimerRunning() const override;
    int GetTimerInterval() const;

    // Schedules a repaint of the whole scene. A request that is not forced
    // is dropped while the running tick repaints anyway (the cloth
    // simulating in the simulation or modular mode, the cloth or the
    // animation playing in the animation mode).
    void RequestRedraw(bool force) override;

    // The host's cursor follows the cursor mode the tools write; only a
    // change of the mode changes it.
    void UpdateCursor() override;
    // What a cursor mode shows: an image of the cursor resources with its
    // hot spot, or a system shape when image is empty.
    struct CursorChoice {
        QString image;
        QPoint hotSpot;
        Qt::CursorShape shape = Qt::ArrowCursor;
    };
    // simulating: the cloth runs; leftButton: the left button is held.
    static CursorChoice ChooseCursor(int mode, bool simulating, bool leftButton);
    // The cursor of a choice; a missing image gives the arrow.
    static QCursor MakeCursor(const CursorChoice& choice);
    int GetAppliedCursorMode() const { return appliedCursorMode; }

    // The scene's one view has the GL widget as its viewport: its context
    // becomes current. False, with "Failed to make current context." on
    // standard error, without exactly one view or a context.
    bool MakeCurrent() override;
    // The GL widget composes its own framebuffer: there is nothing to swap.
    void SwapBuffers() override;

    // Both background-image flags of the scene, then a redraw.
    void SetUseBackgroundImage(bool on);

    // The window size labels (the show-window-size command).
    void SetShowWindowSize(bool show) { showWindowSize = show; }
    bool IsShowWindowSize() const { return showWindowSize; }
    // The next frame reads the interface scale again (a dock moved to
    // another screen).
    void SetLabelScaleDirty(bool dirty) { labelScaleDirty = dirty; }
    bool IsLabelScaleDirty() const { return labelScaleDirty; }
    // Both size boxes at (40 s, 20 s) and the camera box at s.
    void SetLabelScale(float s);
    // One tick (the timer's slot): at most one step per painted frame, then
    // the main frame's actions and icons follow.
    Q_SLOT void OnTimer();

    // Only the two size boxes.
    void SetSizeLabelScale(float s);
    // The camera name's extent in the application font of 11 s pixels,
    // times s; nothing without a current camera.
    void UpdateCameraLabelBox(float s);
    float GetLabelScale() const { return labelScale; }
    QSize GetWidthLabelBox() const { return widthLabelBox; }
    QSize GetHeightLabelBox() const { return heightLabelBox; }
    QSize GetCameraLabelBox() const { return cameraLabelBox; }

    // The scene rendered off screen into out at the viewport size, or at
    // 700 x 900 before the view was ever painted. 1 when an image was made,
    // 0 (out untouched) without a context or a frame buffer.
    int RenderToImage(QImage& out);
    // The same at a given size; the camera's stored viewport stays.
    int RenderToImage(QImage& out, int width, int height);

    // --- Overlay icon panels (QtView3D.cpp) ---
    // The panels float over the scene as its top-level items; their icons
    // are their child items. Eight entries, panels 1 to 8 (entry 4 is
    // never filled); the view deletes them only in DeleteOverlayPanels.
    enum MainIconPanel {
        GarmentIconPanel = 0,
        AvatarIconPanel = 1,
        MapIconPanel = 2,
        GarmentStylePanel = 6,
        AvatarStylePanel = 7
    };
    static constexpr int kOverlayPanelCount = 8;
    // Entries 5 and 6 (indices 4 and 5): the one-on-one view's two buttons.
    static constexpr int kFirstOneOnOnePanel = 4;
    // A check-icon panel moved to the offset, with one icon per non-null
    // action (icons without a pixmap stay out of the panel's list), the
    // icon at headIndex as head, collapsed. Null for an empty list.
    CheckIconPanel* AddCheckIconPanel(QGraphicsScene* scene, const QList<QAction*>& actions, double offsetX,
                                      double offsetY, bool vertical, int headIndex, int kind);
    // A group-icon panel in its frame, with one icon per action of the
    // widget (a menu) and the checked one as head, collapsed. Null without
    // a widget.
    GroupIconPanel* AddGroupIconPanel(QGraphicsScene* scene, QWidget* widget, const QPointF& offset, bool vertical,
                                      int kind);
    // The entries; a panel a slot held is deleted when another takes its
    // place.
    void SetMainIconPanel(MainIconPanel slot, BasePanel* panel);
    BasePanel* GetMainIconPanel(MainIconPanel slot) const { return overlayPanels[slot]; }
    void SetOneOnOneIconPanels(BasePanel* first, BasePanel* second);
    BasePanel* GetOneOnOneIconPanel(int index) const;
    BasePanel* GetOverlayPanel(int index) const;
    // Every panel icon takes the current scale and reloads its pixmap.
    void RefreshOverlayPanels();
    void RefreshOverlays() override { RefreshOverlayPanels(); }
    // Deletes every panel (its icons go with it) and empties the entries.
    void DeleteOverlayPanels();
    // The panels that exist, by entry.
    std::vector<BasePanel*> GetOverlayPanels() const;
    // Shows or hides the five main panels: the check panels' heads and the
    // group panels with their frames.
    void SetMainOverlayPanelsVisible(bool visible);
    // The one-on-one buttons at the top right: one and two icon widths from
    // the right edge of the scene (30 pixels for an icon without a size).
    void PlaceOneOnOnePanels();

    // --- Input (QtView3DInput.cpp) ---
    // The recorders of the Library's input words (keyboard word: the
    // modifiers and 0x20 while Space is held; button word: the buttons).
    void RecordKeyInput(const QKeyEvent* event);
    void RecordKeyReleaseInput();
    void RecordMouseInput(const QGraphicsSceneMouseEvent* event);
    // Also sets the view's flags of the held buttons.
    void RecordPressInput(const QGraphicsSceneMouseEvent* event);
    // Clears the released button's bit and flag (the left button also the
    // double-click flag).
    void RecordReleaseInput(const QGraphicsSceneMouseEvent* event);
    void RecordWheelInput(const QGraphicsSceneWheelEvent* event);
    // Set by every press, cleared by the first move beyond the click
    // tolerance; the tool sees no move before that.
    bool IsClickPending() const { return clickPending; }
    // The click tolerance in logical pixels, either way from the press.
    static constexpr int kClickTolerance = 2;

    // --- Play, record and simulation commands (QtView3DCommands.cpp) ---
public Q_SLOTS:
    void OnPlaySimulationAndAnimation();
    void OnPlayAnimation();
    void OnClickedPlayButton();
    void OnToggleMotionPlay();
    void OnRecordAnimation();
    void OnMotionRepeat();
    void OnFastSimulation();
    void OnNormalSimulation();
    void OnCompleteSimulation();
    void OnCompleteNonlinearSimulation();
    void OnUndoNormalSimulation();
    void OnUndoCompleteSimulation();
    void OnUndoCompleteNonlinearSimulation();
    // The stress, strain and fit maps (0, 1, 2) on the cloth; the shown map
    // again turns the map display off.
    void OnClothPressure();
    void OnStrainMap();
    void OnFitMap();

    // --- Display and view commands (QtView3DViewCommands.cpp) ---
    // The cloth display modes, through the current tool (nothing without
    // one).
    void OnClothThick();
    void OnClothTexture();
    void OnClothFill();
    void OnClothTransparent();
    void OnClothWireframe();
    // Only a checked action changes the avatar's display mode.
    void OnAvatarFill();
    void OnAvatarOnlyFill();
    void OnAvatarWireframe();
    void OnAvatarHide();
    // The avatars' X-ray (joint) display follows "actionX_Ray": switching it
    // on keeps the gizmo mode and takes the local one, switching it off
    // gives the kept mode back.
    void OnAvatarXRay();
    // The show toggles copy their action's check state into one display
    // switch; those of the simulated garment need a cloth controller.
    void OnClothFixedpoint();
    void OnShowContactPoint();
    void OnClothSeamline();
    void OnShowInternalLine();
    void OnShowInternalPolygon();
    void OnShowSeamlineSpring();
    void OnShowMemo();
    void OnShowPatternName();
    void OnShowPuckering();
    void OnBasePolylineHide();
    void OnShowCutLine3DPattern();
    void OnShowCutLine3DAvatar();
    void OnShowGarmentMeasurements();
    void OnHideAllPiping();
    void OnClothHide();
    void OnShowLineLength();
    // Toggles the avatar measures, whatever the action says.
    void OnMeasureHide();
    // While the garment is still (or in the placement and UV modes) the
    // avatar's arrangement points follow the action; the camera then turns
    // about the scene centre.
    void OnShowArrangement();
    void OnShowPan();
    // The sewing threads drawn red, or in their seam line's colour.
    void OnSewingThreadRedColor();
    void OnSewingThreadSeamLineColor();
    void OnDoubleSidedRendering();
    // Inverts the flag on every call.
    void OnCartoonRendering();
    void OnShowWindowSize();
    void OnShowShadow();
    void OnShowLight();
    void OnLightPreset0();
    void OnLightPreset1();
    void OnLightPreset2();
    void OnLightPreset3();
    // The named views of the current camera (nothing without one).
    void OnCamFront();
    void OnCamBack();
    void OnCamLeft();
    void OnCamRight();
    void OnCamFrontLeft();
    void OnCamFrontRight();
    void OnCamTop();
    void OnCamBottom();
    // Frames what the tool's picking points at (as the pattern editor
    // widens it); without a frame the camera turns about the origin.
    void OnFocusZoom();
    void OnZoomExtentsAll();
    void OnShowCamera();
    void OnActivateCamera() {}
    void OnSetCamProperty();
    // The gizmo modes 0 to 3: the view's type, the stored preference and the
    // current gizmo tool.
    void OnSetWorldGizmoMode();
    void OnSetScreenGizmoMode();
    void OnSetLocalGizmoMode();
    void OnSetScaleGizmoMode();
    // Doubling stops at 16, halving at 0.5.
    void OnIncreaseGizmoScale();
    void OnDecreaseGizmoScale();
    void OnResetGizmoScale();
    void OnSimulationProperty();
    void OnAvatarProperty();
    // Every button and buttonhole of the document follows the action.
    void OnShowButton();
    // The button lock (3D mode 31), with the selection cleared; nothing
    // without a cloth.
    void OnButtonLock();
    // The scene's wind (nothing without one): switched on or off, shown or
    // hidden, and shown in the property editor.
    void OnActivateWind();
    void OnShowWind();
    void OnSetWindProperty();

    // --- Button tool commands (QtView3DButtonCommands.cpp) ---
    // With a garment: 3D edit mode 29 (create buttons of the current button
    // style), 30 (buttonholes of the current buttonhole style) or 32 (edit
    // buttons and buttonholes). Without a current style the creation modes
    // keep the tool.
    void OnCreateButton();
    void OnCreateButtonHole();
    void OnEditButton();

    // --- Garment commands (QtView3DGarmentCommands.cpp) ---
    // Each is one undo step of the garment's shape: the patterns (all or
    // the selected ones) go back onto their arrangement points, or stand
    // flat as laid out in 2D.
    void OnRearrangeAllPatterns();
    void OnRearrangeSelectedPatterns();
    void OnResetTo2DArrangementForAllPatterns();
    void OnResetTo2DArrangementForSelectedPatterns();
    // Over a picked pattern: the selected patterns (with their linked twins)
    // switch between the flat and the curved placement, as the last of them
    // decides; one undo step.
    void OnArrangePlane();
    // Over a picked pattern (or piping), the selected patterns take the
    // inverse of its active state; the two others also switch the user's
    // seams of the selection (on when activating; off with the sewings when
    // deactivating). One undo step when anything changed.
    void OnActivate3DPattern();
    void OnActivatePatternWithSeamLine();
    void OnDeactivatePatternWithSewings();
    // Freezing follows the picked pattern: a frozen one unfreezes the
    // selection, any other freezes it.
    void OnSetFreezePattern();
    void OnSetUnFreezePattern();
    // The selected patterns take the inverse of the picked pattern's flag.
    void OnPatternStrengthen();
    void OnSolidify();
    // The pattern editor's button commands on the selected buttons (flip,
    // back to their anchors) and on the items whose main anchor is
    // selected (the number of sewing layers); one undo step each.
    void OnFlipButtons();
    void OnReset3DButtonPosition();
    void OnSetNumberOfSewingLayers();
    // A half turn of the selection about the vertical (X) or horizontal (Y)
    // axis through the picked pattern's centre, or through its selected
    // vertices' centre when it has any.
    void OnReverseX();
    void OnReverseY();
    // With the selection or pinning tool, over a picked pattern with
    // selected cloth vertices: those vertices roll half a turn about the
    // vertical (X) or horizontal (Y) axis through their centre.
    void OnRollUpX();
    void OnRollUpY();
    // The selected patterns (with their instances) are turned over: their
    // flat layout mirrored and their cloth's normals turned round; one undo
    // step.
    void OnFlipNormal();
    // The selected patterns wrap the other way round their arrangement.
    void OnFlipWrapDirection();
    // Hiding toggles the selected patterns (hidden when any was shown);
    // showing all shows every pattern when any is hidden.
    void OnHide3DPattern();
    void OnShowAll3DPattern();
    // The selected garment patterns are meshed anew in quads, or back in
    // triangles; one undo step.
    void OnQuadrangulateSelected();
    void OnTriangulateSelected();

    // --- Pin commands (QtView3DPinCommands.cpp) ---
    // Each is one undo step of the pin lists, none when nothing changed.
    void OnCreatePin();
    void OnRemovePin();
    void OnRemoveAllPins();
    void OnRemoveAllPinsOnSelectedPatterns();
    void OnActivatePin();
    void OnDeactivatePin();
    // The free pins (all, or the selected ones) are glued to the nearest
    // point of the avatar; the glued ones let go of it again.
    void OnAttachAllPinsToAvatar();
    void OnAttachToAvatar();
    void OnDetachAllPinsFromAvatar();
    void OnDetachFromAvatar();
    // The tools that select cloth vertices or pin them inside a box or a
    // lasso; the pattern window takes its tool of the same kind. Nothing
    // without a garment.
    void OnMultipleSelection();
    void OnBoxSelection();
    void OnLassoSelection();
    void OnMultiplePinning();
    void OnBoxPinning();
    void OnLassoPinning();

    // ===== Cut, line-point and pattern-state commands (QtView3DCutCommands.cpp) =====
public Q_SLOTS:

private:
    // ===== end Cut, line-point and pattern-state commands =====

    // ===== Tool commands (QtView3DToolCommands.cpp) =====
public Q_SLOTS:
    // Each chooses the 3D tool of its edit mode. Those that work on the
    // simulated garment do nothing without one, the avatar cut-line and
    // flattening tools nothing without an avatar; a refused command leaves
    // the current tool.
    void OnMovePattern();
    void OnPress();
    void OnTack();
    void OnTackOnAvatar();
    void OnEditBasting();
    void OnEditSewingIn3D();
    void OnCreateChalkShape();
    void OnEditChalkShape();
    void OnAddLinePin();
    void OnEditGarmentMeasure();
    void OnLinearDistanceMeasure();
    void OnRoundGarmentMeasure();
    void OnEditLength3D();
    void On3DEditing();
    void OnCreatePiping();
    void OnEditPiping();
    void OnLineTack();
    void OnLineTackOnAvatar();
    void OnEditLineTack();
    void OnDrawCutLineOnPattern();
    void OnEditCutLineOnPattern();
    void OnEditCutLineOnSeam();
    void OnFold3DPattern();
    void OnCreateZipper();
    void OnCreateBinding();
    void OnEditBinding();
    void OnDrawCutLineOnAvatar();
    void OnEditCutLineOnAvatar();
    void OnFlattening();
    // The avatar measure tools; each first leaves the X-ray display. The
    // basic and the plain tape (and circumference) commands are one tool.
    void OnMeasureEdit();
    void OnCreateTapeMeasure();
    void OnCreateBasicTapeMeasure();
    void OnCreateSurfaceTapeMeasure();
    void OnCreateCircumMeasure();
    void OnCreateBasicCircumMeasure();
    void OnCreateSurfaceCircumMeasure();
    void OnCreateHeightMeasure();
    // Only while their action is enabled and checked (unchecking it sends
    // the signal too). The grain-line tool alone; the others hand the work
    // to the pattern window's tool of the same kind, which needs its
    // pattern editor. Sewing starts from an empty selection (one undo
    // step).
    void OnEditGrainline3D();
    void OnTransformGrainline3D();
    void OnEditPatternIn3D();
    void OnSegmentSewingIn3D();
    void OnFreeSewingIn3D();
    // These actions do nothing in this window.
    void OnGlue() {}
    void OnCircumAvatarTape() {}
    void OnEditAvatarTape() {}
    void OnLinearAvatarTape() {}
    void OnAvatarTapeHide() {}
    void OnCutAvatar() {}
    void OnFreePen() {}
    void OnPolyPen() {}
    void OnComment() {}
    void OnSketchEdit() {}
    void OnDeleteSketchShape() {}
    void OnDeletePiping() {}

public:
    // The main window's select-all while this window is active: the current
    // tool's; on the sketch board the garment's selection is cleared
    // instead.
    void SelectAll();
    // The gizmo mode the measure tools go back to when they end the X-ray
    // display; the X-ray command keeps it.
    int GetGizmoModeBeforeXRay() const { return gizmoModeBeforeXRay; }
    void SetGizmoModeBeforeXRay(int mode) { gizmoModeBeforeXRay = mode; }
    // With "actionX_Ray" checked: the saved gizmo mode again, the avatars'
    // X-ray display off and the tool restarted; the action stays checked.
    void LeaveXRay();

private:
    // The edit mode when the condition holds.
    void ChooseToolIf(bool condition, int mode);
    void ChooseMeasureTool(int mode);
    // The main window's action of that name is enabled and checked.
    bool IsMainWindowActionOn(const char* name) const;
    // The pattern window's mode first, then the 3D mode that leaves the
    // work to it; nothing without the pattern window's editor.
    void ChooseToolWith2DMode(int mode2D, int mode, bool clearSelection);
    int gizmoModeBeforeXRay = 0;
    // ===== end Tool commands =====

    // ===== Trim, measure and line commands (QtView3DTrimCommands.cpp) =====
public Q_SLOTS:
    // The selected fastened buttons let go of their buttonholes, one undo
    // step; nothing when no selected button of the cloth is fastened.
    void OnUnlockDanchu();
    // The zipper commands act on the first selected element: a tape line
    // (reverse, flip) or a slider mesh (flip the slider's strip, reset the
    // slider, show or hide it). Each change is one undo step.
    void OnReverseZipupDirectionSelectedZipperTeeth();
    void OnFlipNormalSelectedZipperTeeth();
    void OnResetSliderArrangement();
    void OnShowSelectedZipperSlider();
    // The selected pipings hidden when any is shown, else shown; every
    // piping shown; the selected pipings laid on the cloth again.
    void OnShowOrHideSelectedPiping();
    void OnShowAll3DPipings();
    void OnRefreshSelectedPiping();
    // The selected avatar measures shown or hidden, one undo step per avatar
    // with a change.
    void OnShowMeasure();
    void OnHideMeasure();
    // Every avatar lays its tapes on its body again.
    void OnUpdateAvatarTape();
    // An image chosen in the open-file dialog becomes the graphic the 2D
    // window places next; the dialog starts in the last image folder.
    void OnInsertPrintTexture3D();

public:
    // Who asks for the graphic's image file; the platform dialog without one.
    void SetOpenFileAsker(OpenFileAsker asker) { openFileAsker = std::move(asker); }

private:
    OpenFileAsker openFileAsker;
    void SetSelectedMeasuresShown(QObject* source, bool shown);
    // ===== end Trim, measure and line commands =====

    // ===== Drag and drop (QtView3DDrop.cpp) =====
public Q_SLOTS:

protected:
    // Drags are taken while the Library's drop switch is on.
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    // A local file (by its kind: a fabric, a button or material file onto
    // the piece under the pointer, an image onto a piece or as background,
    // else the main frame's open) or an item of the program's lists (a
    // fabric or a button style onto the piece under the pointer).
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // What lies under the drop point (device pixels), selected as the
    // tool's pick selects: the pattern, and whether the hit was a print on
    // it (a graphic or a buttonhole) rather than its cloth.
    struct DropTarget {
        Pattern* pattern = nullptr;
        bool graphic = false;
        bool buttonHole = false;
        bool IsButtonHead() const;
    };
    DropTarget PickDropTarget(int x, int y);
    // Each answers whether the drop goes on to its end step (after-drop
    // refresh and acceptance).
    bool DropFile(const QString& path, int x, int y, const DropTarget& target);
    bool DropImageFile(const QString& path, const QString& extension, int x, int y, const DropTarget& target);
    bool DropLibraryItem(const QGraphicsSceneDragDropEvent* event, const DropTarget& target);
    // ===== end Drag and drop =====

    // ===== Pattern-state queries, seam groups and focus (QtView3DPatternState.cpp) =====
public:
    // The user's inactive seam groups that sew a selected pattern to one
    // that is active or frozen, switched on and appended; nothing when
    // deactivating.
    void CollectGroupsToActivate(SeamLinePairGroupList& groups, bool activate);
    // Activating as above; deactivating, every active user's seam group that
    // touches a selected pattern, switched off and appended.
    void CollectGroupsToToggle(SeamLinePairGroupList& groups, bool activate);
    // Frames the elements with the current camera, its pivot on their
    // centre; from very close the camera keeps its distance. False without a
    // camera, a current tool or anything to frame.
    bool FocusOnElements(const std::vector<Element*>& elements, bool animate);

    // The labels of the 3D context menu; each is false or neutral when its
    // object is missing.
    bool AreAllPatternsActive() const;
    bool IsNoPatternFrozen() const;
    bool AreAllSeamGroupsActive() const;
    // Of the picked pattern, or of a picked piping's pattern.
    bool IsPickedPatternActive() const;
    bool IsPickedPatternFrozen() const;
    bool IsPickedPatternSolidified() const;
    bool IsPickedPatternStrengthened() const;
    // False when the picked pattern is arranged curved (shape type 1);
    // also true when nothing is picked.
    bool IsPickedPatternNotCurveState1() const;
    // Of the zipper that the picked element belongs to.
    bool IsPickedZipperActive() const;
    bool IsPickedZipperFrozen() const;
    // ===== end Pattern-state queries, seam groups and focus =====

    // ===== Superimpose (QtView3DSuperimposeCommands.cpp) =====
public Q_SLOTS:
    // The selected patterns laid over, under or beside the patterns they
    // are sewn to.
    void OnSuperimposeOver();
    void OnSuperimposeUnder();
    void OnSuperimposeSide();

private:
    void SuperimposeSelected(const QObject* sender, int mode);

public:
    // ===== end Superimpose =====

    // ===== Style lines (QtView3DStyleLineCommands.cpp) =====
public Q_SLOTS:
    // The style lines shown or hidden from "actionShow_Feature_Lines", with
    // their settings panel beside them.
    void OnShowFeatureLines();

public:
    // Made with the window, owned by the main window; null without one.
    DialogStyleLine* GetStyleLineDialog() const;

private:
    void CreateStyleLineDialog();
    QPointer<DialogStyleLine> styleLineDialog;

public:
    // ===== end Style lines =====

    // ===== Smart arrangement (QtView3DSmartArrangeCommands.cpp) =====
public Q_SLOTS:
    // The selected active, unfrozen patterns placed beside their sewn
    // partners as one undo step of the cloth shape.
    void OnSmartArrangement();

public:
    // ===== end Smart arrangement =====

    // ===== Line tack flip (QtView3DLineTackCommands.cpp) =====
public Q_SLOTS:
    // Reverses the selected line tacks; nothing without a cloth controller.
    void OnLineTackFlip();

public:
    // ===== end Line tack flip =====

public:
    // The main window's action of that object name; null without it.
    QAction* FindMainWindowAction(const char* name) const;
    // Its check state; false without it.
    bool IsMainWindowActionChecked(const char* name) const;

protected:
    // --- Scene, tick and frame (QtView3D.cpp) ---
    // The 3D frame under the items, then the labels.
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

    // --- Input (QtView3DInput.cpp) ---
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab goes to the 3D tools (its Tab mode), not to the items' focus chain.
    bool event(QEvent* event) override;

private:
    QWidget* mainWindow = nullptr;
    View3DWidget* host = nullptr;

    void ShowMap(int map);

    // --- Scene, tick and frame (QtView3D.cpp) ---
    void DrawLabels(QPainter* painter, float s);

    QTimer* timer = nullptr;
    bool showWindowSize = false;
    bool labelScaleDirty = false;
    float labelScale = 1.0f;
    QSize widthLabelBox{40, 20};
    QSize heightLabelBox{40, 20};
    QSize cameraLabelBox;
    // -1 until the first cursor is set, so that the first mode applies.
    int appliedCursorMode = -1;

    // --- Overlay icon panels (QtView3D.cpp) ---
    void SetOverlayPanel(int index, BasePanel* panel);
    // Null once a panel was deleted from outside (with the scene's items).
    std::array<QPointer<BasePanel>, kOverlayPanelCount> overlayPanels{};
    QMetaObject::Connection oneOnOnePlacement;

    // --- Input (QtView3DInput.cpp) ---
    // The opening of press, move, release and wheel: false when the event
    // is dropped (3D input blocked) or the scene's items took it.
    template <class Event, class Handler>
    bool OpenInputEvent(Event* event, Handler sceneHandler);
    MouseEventRecord MakeMouseRecord(const QGraphicsSceneMouseEvent* event) const;
    // The window point (device pixels, y up) in the sketch board's 2D world.
    vec2 SketchWorldPoint(const QPointF& scenePos) const;
    void PressInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record);
    void MoveInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record);
    void ReleaseInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record);
    void PlaceGraphicAt(const MouseEventRecord& record);
    // Play mode 2; true when the key was the sketch board's.
    bool KeyPressInSketchMode(QKeyEvent* event);
    // The hidden developer keys (debug builds only).
    void HandleDeveloperKeys(QKeyEvent* event);
    bool clickPending = false;
    QPointF lastScenePos{-1.0, -1.0};
    QPoint leftPressScreenPos;
    QPoint rightPressScreenPos;

    // --- Display and view commands (QtView3DViewCommands.cpp) ---
    // A named view of the current camera, then the redraw and the camera's
    // property page.
    void ShowCameraView(const std::function<void(Camera&)>& view, bool refreshPage);
    void ApplyGizmoMode(int mode);
    // The gizmo mode kept when the X-ray display came on, through its slot;
    // an unknown mode applies nothing.
    void RestoreGizmoModeBeforeXRay();
    void ApplyLightPreset(int preset);

    // --- Garment commands (QtView3DGarmentCommands.cpp) ---
public:
    // Kind 0 back onto the arrangement points, 1 flat as laid out in 2D;
    // frozen and inactive patterns stay. The simulation stops.
    enum ArrangementKind { Rearrange = 0, ResetTo2D = 1, Smart = 2 };
    void ResetArrangement(bool selectedOnly, ArrangementKind kind);
    // The selected patterns frozen or unfrozen through the cloth, one undo
    // step when any changed.
    void SetPickedPatternFrozen(bool freeze);
    // The selected patterns (or those with a selected inner shape), trims
    // left out, take quads or triangles; one undo step when any changed.
    void ConvertSelectedMeshes(bool toQuads);

private:
    // What the activation commands do with the user's seams of the
    // selection.
    enum class SeamGroupSwitch { Unchanged, OnWhenActivating, Both };
    void ActivatePickedPatterns(QObject* source, SeamGroupSwitch seams, bool relabel);
    void SwitchPickedPatternFlag(QObject* source, bool (Pattern::*get)() const, void (Pattern::*set)(bool),
                                 const QString& onText, const QString& offText);
    void ReversePatterns(QObject* source, const vec3& axis);
    void RollUpVertices(QObject* source, const vec3& axis);
    // Runs a command under the sender's label: the undo step it makes is
    // named after that action.
    static void WithSenderLabel(const QObject* sender, const std::function<void()>& command);
    // A pin command under the sender's label, then the redraw; true when it
    // changed the pins.
    bool RunPinCommand(QObject* source, const std::function<bool(ClothController&)>& command);

private:
    // --- Play, record and simulation commands (QtView3DCommands.cpp) ---
    // The simulation quality commands that the undo stack can take back.
    void ChangeSimulationQualityWithUndo(void (Library::*change)(), const QString& text);
};

} // namespace Quilvane
