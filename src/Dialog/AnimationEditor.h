/*
 * Declares the dock that shows the playback time line and takes the user's edits to it. Other code
 * pushes changes in through the public methods, while the slots receive what the widgets, menus
 * and actions report. Two TimeLineCell widgets, one for the layers and one for the track, share
 * the scale in pixelsPerSecond, so a zoom step has to reach both to keep them aligned. The zoom
 * fields, the last valid range and the list of editing connections are the state the editor keeps
 * for itself between calls.
 */
#pragma once

#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QString>

#include "Dialog/DialogContext.h"
#include "KqWidget/KqDocking/KqDockWidget.h"

// This header uses these classes only through pointers, so forward declarations are enough. A
// source file that calls their members has to include their headers itself.
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QSlider;
class QSplitter;
class QToolBar;
class QToolButton;

namespace Quilvane {

class AnimationController;
class KqCustomDoubleSpinBox;
class TimeLineCell;

// The "Animation Editor" dock: the layer list and the time track of the
// playback controller, with the tool bar that drives playback, recording,
// speed, play type, simulation quality and the time range. It owns no
// animation data: every value it shows lives in the playback controller.
// The play, record, repeat, go-to and speed commands are the main window's
// actions, found by their object names, so the editor stays in step with
// the menus that share them.
class AnimationEditor : public KqDockWidget {
    Q_OBJECT
public:
    // The document and main frame come from the context.
    AnimationEditor(const DialogContext& context, QWidget* mainWindow);
    ~AnimationEditor() override;

    void RefreshStartEndBoxes();
    void RefreshCurrentTimeBox();
    void SetControlsEnabled(bool enabled);
    void SetSpeedButtonEnabled(bool enabled);
    void SetTimeLineInteractive(bool interactive);
    void SetPlayTypeEnabled(bool enabled);
    void ForceFrameSteppingForCapture();
    void SelectSimulationQuality(const QString& name);
    // The flag has no default, so each caller must decide whether the current-time box follows the
    // move.
    void MoveTimeLineTo(float seconds, bool refreshCurrentBox);
    // Expects screen coordinates, so a caller holding a widget-local point has to convert it with
    // mapToGlobal first.
    void ShowTimeLineMenu(const QPoint& globalPosition);
    void UpdateTimeLines();
    void UpdateIfVisible();
    void Redraw3DView();

    // The getters hand out the editor's own widgets and actions as writable pointers. Setting a
    // value through one of them emits the usual Qt change signals, just as a user's edit does,
    // unless the caller blocks signals first.
    TimeLineCell* GetLayerCell() const { return layerCell; }
    TimeLineCell* GetTrackCell() const { return trackCell; }
    QMenu* GetTimeLineMenu() const { return timeLineMenu; }
    QAction* GetDeleteAction() const { return deleteAction; }
    QAction* GetSetMainCameraAction() const { return setMainCameraAction; }
    QAction* GetAddKeyAction() const { return addKeyAction; }
    QAction* GetDeleteKeyAction() const { return deleteKeyAction; }
    QComboBox* GetDisplayUnitCombo() const { return displayUnitCombo; }
    QComboBox* GetSimulationQualityCombo() const { return simulationQualityCombo; }
    QComboBox* GetPlayTypeCombo() const { return playTypeCombo; }
    QToolButton* GetSpeedButton() const { return speedButton; }
    QSlider* GetZoomSlider() const { return zoomSlider; }
    KqCustomDoubleSpinBox* GetCurrentBox() const { return currentBox; }
    KqCustomDoubleSpinBox* GetStartBox() const { return startBox; }
    KqCustomDoubleSpinBox* GetEndBox() const { return endBox; }
    KqCustomDoubleSpinBox* GetTimeWarpBox() const { return timeWarpBox; }
    QLabel* GetCurrentCaption() const { return currentCaption; }
    QLabel* GetStartCaption() const { return startCaption; }
    QLabel* GetEndCaption() const { return endCaption; }
    int GetLastValidStart() const { return lastValidStart; }
    int GetLastValidEnd() const { return lastValidEnd; }

    // The value both time-line cells read to map seconds to pixels.
    float pixelsPerSecond = 30.0f;

public Q_SLOTS:
    void OnSpeedChanged(QAction* action);
    void OnChangeDisplayMode(int index);
    void OnSliderEvent(int value);
    void OnSpeedIconChangedSlot(QAction* action);
    void OnDeleteSelectedAnimation();
    void OnChangedMainCamera();
    void OnAddKeyFrame();
    void OnDeleteKeyFrame();
    void OnTimeWarpAllFrame();
    void OnSetStartTime(double value);
    void OnSetEndTime(double value);
    void OnSetMoveTime();
    void OnAdjustStartAndEndValue();
    void OnVScrollChange(int value);
    // The play type can arrive in two forms, as a triggered action or as a combo box index, so a
    // change to its handling has to cover both slots.
    void OnChangedPlayType(QAction* action);
    void OnChangedIndexOfPlayType(int index);
    void OnMoveFirstFrame();
    void OnMoveLastFrame();
    void OnChangeSimulationProperty(int index);

protected:
    // Qt passes wheel and key events that a child widget ignores up to its parent, so these
    // handlers can also run for input aimed at a child.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitializeZoom();
    void BuildLayout();
    QToolBar* BuildControlToolBar();
    void ConnectEditing();
    void DisconnectEditing();
    void ApplyStyleSheets();
    // The lookup is by text, so renaming an action's object name in the main window is not caught
    // when compiling.
    QAction* MainWindowAction(const char* name) const;
    // Seconds per frame, in single precision.
    float FrameStep() const;
    float BoxToSeconds(double value) const;
    void AdjustStartAndEnd(bool fromBox);

    DialogContext context;
    QWidget* mainWindow = nullptr;
    QSplitter* splitter = nullptr;
    QToolBar* titleToolBar = nullptr;
    QToolBar* controlToolBar = nullptr;
    TimeLineCell* layerCell = nullptr;
    TimeLineCell* trackCell = nullptr;
    QMenu* timeLineMenu = nullptr;
    QAction* deleteAction = nullptr;
    QAction* setMainCameraAction = nullptr;
    QAction* addKeyAction = nullptr;
    QAction* deleteKeyAction = nullptr;
    QComboBox* displayUnitCombo = nullptr;
    QComboBox* simulationQualityCombo = nullptr;
    QComboBox* playTypeCombo = nullptr;
    QToolButton* speedButton = nullptr;
    QActionGroup* speedGroup = nullptr;
    QActionGroup* playTypeGroup = nullptr;
    QSlider* zoomSlider = nullptr;
    KqCustomDoubleSpinBox* currentBox = nullptr;
    KqCustomDoubleSpinBox* startBox = nullptr;
    KqCustomDoubleSpinBox* endBox = nullptr;
    KqCustomDoubleSpinBox* timeWarpBox = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* displayUnitLabel = nullptr;
    QLabel* simulationQualityLabel = nullptr;
    QLabel* currentCaption = nullptr;
    QLabel* startCaption = nullptr;
    QLabel* endCaption = nullptr;
    QLabel* timeWarpCaption = nullptr;
    // The starting values fit together as base times two to the exponent: 15 pixels doubled once
    // gives the 30 in pixelsAtExponent and pixelsPerSecond, and doubled five times gives the
    // largest scale, 480. Changing the base or the maximum exponent means changing the derived
    // numbers too.
    int zoomExponentMax = 5;
    int zoomExponent = 1;
    int basePixelsPerSecond = 15;
    int pixelsAtExponent = 30;
    int largestPixelsPerSecond = 480;
    int sliderPosition = 5;
    // Whole numbers, although the start and end slots receive doubles.
    int lastValidStart = 0;
    int lastValidEnd = 0;
    // A stored connection handle is enough to disconnect later, without naming the sender, signal
    // and slot again.
    QList<QMetaObject::Connection> editingConnections;
};

} // namespace Quilvane
