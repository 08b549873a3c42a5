/*
 * Builds and runs the docked timeline panel: a layer cell and a track cell side by side under tool
 * bars, with controls that edit the shared playback AnimationController. An edit goes from a
 * widget through its slot to the controller, and then the cells repaint; the Refresh methods carry
 * values back into the boxes. Where a change by the program must not pass for user input, the
 * editing connections are cut around it. The controller works in seconds, whatever unit the boxes
 * show. It is fetched anew in each handler and may be null, in which case playback is left alone.
 */
#include "Dialog/AnimationEditor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "KqWidget/KqCustomDoubleSpinBox.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "TimeLineCell.h"

namespace Quilvane {

namespace {

constexpr int kToolBarHeight = 55;
constexpr int kToolBarIconKind = 0;
constexpr int kLeftPaneWidth = 184;

AnimationController* Playback()
{
    return AnimationController::GetPlaybackController();
}

QWidget* FixedSpacer(int width, int height)
{
    auto* spacer = new QWidget;
    spacer->setFixedSize(width, height);
    return spacer;
}

struct SpeedRow {
    const char* action;
    float speed;
    const char* stem;
};

// Ties the main window's speed actions, by object name, to a playback factor and an icon stem.
// Index 2 is normal speed, which BuildControlToolBar uses for the first icon, so a row inserted
// above it would change that icon.
constexpr SpeedRow kSpeeds[] = {
    {"action_QuarterTime", 0.25f, "ani_btn_025x"}, {"action_harfTime", 0.5f, "ani_btn_05x"},
    {"action_normalTime", 1.0f, "ani_btn_1x"},     {"action_2Times", 2.0f, "ani_btn_2x"},
    {"action_4Times", 4.0f, "ani_btn_4x"},         {"action_8Times", 8.0f, "ani_btn_8x"},
};

const SpeedRow* FindSpeed(const QAction* action)
{
    const QString name = action != nullptr ? action->objectName() : QString();
    for (const SpeedRow& row : kSpeeds)
        if (name == QLatin1String(row.action))
            return &row;
    return nullptr;
}

QIcon SpeedIcon(const SpeedRow& row)
{
    const QString base = QStringLiteral(":Quilvanix/Resources/Animation/") + QLatin1String(row.stem);
    const QSize size(1000, 1000);
    QIcon icon;
    icon.addFile(base + QStringLiteral("_none.svg"), size, QIcon::Normal, QIcon::Off);
    icon.addFile(base + QStringLiteral("_over.svg"), size, QIcon::Normal, QIcon::On);
    icon.addFile(base + QStringLiteral("_on.svg"), size, QIcon::Active, QIcon::Off);
    return icon;
}

// Starts without decimals because the display unit starts as Frame; OnChangeDisplayMode later
// switches between 0 and 2. QDoubleSpinBox clamps what lies outside the range, so these boxes
// never yield a negative time.
KqCustomDoubleSpinBox* MakeTimeBox(QWidget* parent)
{
    auto* box = new KqCustomDoubleSpinBox(parent);
    box->setDecimals(0);
    box->setRange(0.0, 999999.0);
    return box;
}

} // namespace

// The order matters: mainWindow must be set before BuildLayout, which looks up the main window's
// actions and menu in it, and the context actions must exist before ConnectEditing connects them.
AnimationEditor::AnimationEditor(const DialogContext& dialogContext, QWidget* mainWindowWidget)
    : KqDockWidget(mainWindowWidget)
    , context(dialogContext)
{
    InitializeZoom();
    SetCloseButtonVisible(false);
    SetFloatingButtonVisible(false);
    mainWindow = mainWindowWidget;

    BuildLayout();

    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setWindowFlags(Qt::WindowStaysOnTopHint);
    const QString title = tr("Animation Editor");
    setWindowTitle(title);
    SetTitle(title);

    timeLineMenu = new QMenu(this);
    deleteAction = new QAction(QCoreApplication::translate("", "Delete"), this);
    setMainCameraAction = new QAction(QCoreApplication::translate("", "Set Main Camera"), this);
    timeLineMenu->addAction(deleteAction);
    timeLineMenu->addAction(setMainCameraAction);
    // The key actions are created only with plug-in 98, so ConnectEditing and ShowTimeLineMenu
    // test them for null.
    if (context.library != nullptr && context.library->IsPlugInEnabled(98)) {
        addKeyAction = new QAction(QCoreApplication::translate("", "Add Key"), this);
        deleteKeyAction = new QAction(QCoreApplication::translate("", "Delete Key"), this);
        timeLineMenu->addAction(deleteKeyAction);
        timeLineMenu->addAction(addKeyAction);
    }

    lastValidStart = 0;
    lastValidEnd = 0;

    // The zoom slider and the unit box stay out of editingConnections, so they keep working while
    // DisconnectEditing has cut the others. Connecting them after BuildLayout also keeps its
    // initial setValue and setCurrentIndex calls from running their slots.
    connect(zoomSlider, &QSlider::valueChanged, this, &AnimationEditor::OnSliderEvent);
    connect(displayUnitCombo, &QComboBox::currentIndexChanged, this, &AnimationEditor::OnChangeDisplayMode);
    ConnectEditing();
    ApplyStyleSheets();
}

// Cuts the connections before the base destructors delete the child widgets, as a signal from a
// dying spin box could otherwise run a slot of an object already half destroyed.
AnimationEditor::~AnimationEditor()
{
    DisconnectEditing();
}

QAction* AnimationEditor::MainWindowAction(const char* name) const
{
    return mainWindow != nullptr ? mainWindow->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

// Sets the zoom for the default slider position. With a scale factor of 1 the base is 15 pixels
// per second, exponent 1 gives 15 * 2 = 30, the largest is 15 * 32 = 480, and the slider position
// is 5 - 1 + 1 = 5, the value BuildControlToolBar gives the slider. The position runs against the
// exponent: a higher one means fewer pixels per second.
void AnimationEditor::InitializeZoom()
{
    zoomExponentMax = 5;
    zoomExponent = 1;
    basePixelsPerSecond = static_cast<int>(15.0f * GetScaleFactor());
    pixelsAtExponent = static_cast<int>(basePixelsPerSecond * std::pow(2.0, zoomExponent));
    largestPixelsPerSecond = static_cast<int>(basePixelsPerSecond * std::pow(2.0, zoomExponentMax));
    sliderPosition = zoomExponentMax - zoomExponent + 1;
    pixelsPerSecond = static_cast<float>(pixelsAtExponent);
}

void AnimationEditor::BuildLayout()
{
    auto* content = new QWidget(this);
    auto* contentLayout = new QGridLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    splitter = new QSplitter(Qt::Horizontal, content);
    contentLayout->addWidget(splitter, 0, 0);
    setWidget(content);

    // The bar arrives without a parent and is adopted by the header; the new cell goes out through
    // the reference. Both headers have the same fixed height, so the two cells start level.
    auto makePane = [this](QToolBar* toolBar, TimeLineCell*& cell, const QString& kind) {
        auto* pane = new QWidget(splitter);
        auto* layout = new QGridLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* header = new QWidget(pane);
        header->setFixedHeight(kToolBarHeight);
        auto* headerLayout = new QVBoxLayout(header);
        headerLayout->setContentsMargins(0, 0, 0, 0);
        headerLayout->setSpacing(0);
        toolBar->setParent(header);
        toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        toolBar->setFixedHeight(kToolBarHeight);
        SetScaledIconSize(toolBar, kToolBarIconKind, QSize(42, 43));
        headerLayout->addWidget(toolBar);
        layout->addWidget(header, 0, 0);
        cell = new TimeLineCell(this, kind);
        layout->addWidget(cell, 1, 0);
        splitter->addWidget(pane);
    };

    titleToolBar = new QToolBar;
    titleToolBar->setObjectName(QStringLiteral("m_pLeftTool"));
    titleLabel = new QLabel(QCoreApplication::translate("", "ANIMATION EDITOR"));
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleToolBar->addWidget(titleLabel);
    makePane(titleToolBar, layerCell, QStringLiteral("layer"));

    controlToolBar = BuildControlToolBar();
    makePane(controlToolBar, trackCell, QStringLiteral("track"));

    // Only a starting point for the splitter: 1900, or for a Quilvanix main window the width of
    // the screen saved in the settings, with the first screen standing in for a number out of
    // range. A width of 1920 gives panes of 184 and 1736, which QSplitter scales to the space it
    // really has.
    int desktopWidth = 1900;
    if (mainWindow != nullptr && mainWindow->inherits("Quilvane::Quilvanix")) {
        QSettings settings;
        const int screenNumber = settings.value(QStringLiteral("Status/screenNumber"), 0).toInt();
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screenNumber >= 0 && screenNumber < screens.size())
            desktopWidth = screens.at(screenNumber)->availableGeometry().width();
        else if (!screens.isEmpty())
            desktopWidth = screens.first()->availableGeometry().width();
    }
    splitter->setSizes({kLeftPaneWidth, desktopWidth - kLeftPaneWidth});
}

QToolBar* AnimationEditor::BuildControlToolBar()
{
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("m_pRightTool"));
    bar->addWidget(FixedSpacer(20, 20));
    if (QAction* record = MainWindowAction("action_RecordAnimation"))
        bar->addAction(record);
    bar->addSeparator();
    simulationQualityLabel = new QLabel(QCoreApplication::translate("", "Simulation Quality"));
    bar->addWidget(simulationQualityLabel);
    simulationQualityCombo = new QComboBox;
    simulationQualityCombo->addItems({QCoreApplication::translate("", "Complete"),
                                      QCoreApplication::translate("", "Normal"),
                                      QCoreApplication::translate("", "Custom")});
    simulationQualityCombo->setCurrentIndex(0);
    bar->addWidget(simulationQualityCombo);
    auto* expanding = new QWidget;
    expanding->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(expanding);
    for (const char* name : {"actionGo_to_Start", "actionAnimation_Play", "actionGo_to_End", "actionRepeat"})
        if (QAction* action = MainWindowAction(name))
            bar->addAction(action);

    speedButton = new QToolButton;
    speedButton->setPopupMode(QToolButton::InstantPopup);
    speedButton->setAutoRaise(true);
    if (mainWindow != nullptr)
        if (auto* menu = mainWindow->findChild<QMenu*>(QStringLiteral("menuPlay_Speed")))
            speedButton->setMenu(menu);
    speedButton->setIcon(SpeedIcon(kSpeeds[2]));
    bar->addWidget(speedButton);
    bar->addSeparator();

    playTypeCombo = new QComboBox;
    playTypeCombo->addItems({tr("Frame Stepping"), tr("Real Time")});
    playTypeCombo->setCurrentIndex(0);
    bar->addWidget(playTypeCombo);
    bar->addWidget(FixedSpacer(20, 20));

    currentCaption = new QLabel(QCoreApplication::translate("", "Current") + QStringLiteral(" : "));
    currentCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bar->addWidget(currentCaption);
    currentBox = MakeTimeBox(bar);
    currentBox->setObjectName(QStringLiteral("CurrentTimeBox"));
    bar->addWidget(currentBox);
    bar->addWidget(FixedSpacer(20, 20));
    startCaption = new QLabel(QCoreApplication::translate("", "Start") + QStringLiteral(" : "));
    bar->addWidget(startCaption);
    startBox = MakeTimeBox(bar);
    bar->addWidget(startBox);
    bar->addWidget(FixedSpacer(20, 20));
    endCaption = new QLabel(QCoreApplication::translate("", "End") + QStringLiteral(" : "));
    bar->addWidget(endCaption);
    endBox = MakeTimeBox(bar);
    bar->addWidget(endBox);
    bar->addWidget(FixedSpacer(20, 20));
    timeWarpCaption = new QLabel(QCoreApplication::translate("", "Scene Time Warp") + QStringLiteral("  "));
    bar->addWidget(timeWarpCaption);
    timeWarpBox = new KqCustomDoubleSpinBox(bar);
    timeWarpBox->setDecimals(2);
    timeWarpBox->setRange(0.01, 100.0);
    timeWarpBox->setValue(1.0);
    // No slot is connected yet, so the box's starting value is handed to the controller directly
    // to make the two agree. OnTimeWarpAllFrame later measures each change against the
    // controller's value.
    if (AnimationController* playback = Playback())
        playback->SetTimeWarp(1.0f);
    bar->addWidget(timeWarpBox);
    bar->addSeparator();

    displayUnitLabel = new QLabel(QCoreApplication::translate("", "Display Unit"));
    bar->addWidget(displayUnitLabel);
    displayUnitCombo = new QComboBox;
    displayUnitCombo->addItems({tr("Frame"), tr("Second")});
    displayUnitCombo->setCurrentIndex(0);
    bar->addWidget(displayUnitCombo);
    auto* zoomIn = new QLabel;
    zoomIn->setObjectName(QStringLiteral("zoomIn"));
    SetScaledPixmap(zoomIn, QSize(16, 16), QStringLiteral(":Quilvanix/Resources/Animation/ani_img_zoomin.svg"));
    bar->addWidget(zoomIn);
    bar->addWidget(FixedSpacer(10, 10));
    zoomSlider = new QSlider(Qt::Horizontal);
    zoomSlider->setRange(1, 6);
    zoomSlider->setValue(5);
    zoomSlider->setTickInterval(1);
    zoomSlider->setFixedWidth(120);
    bar->addWidget(zoomSlider);
    bar->addWidget(FixedSpacer(10, 10));
    auto* zoomOut = new QLabel;
    zoomOut->setObjectName(QStringLiteral("zoomOut"));
    SetScaledPixmap(zoomOut, QSize(16, 16), QStringLiteral(":Quilvanix/Resources/Animation/ani_img_zoomout.svg"));
    bar->addWidget(zoomOut);

    speedGroup = new QActionGroup(this);
    for (const SpeedRow& row : kSpeeds)
        if (QAction* action = MainWindowAction(row.action))
            speedGroup->addAction(action);
    playTypeGroup = new QActionGroup(this);
    for (const char* name : {"action_PlayType_Frame_Stepping", "action_PlayType_Real_Time"})
        if (QAction* action = MainWindowAction(name))
            playTypeGroup->addAction(action);
    return bar;
}

// Makes the connections that DisconnectEditing cuts. Cutting first keeps a repeated call from
// doubling them, which would run each slot twice per signal. The pair keeps no count: an inner
// ConnectEditing ends the silence of an outer DisconnectEditing, so a method that reconnects, such
// as RefreshStartEndBoxes, belongs after the outer pair.
void AnimationEditor::ConnectEditing()
{
    DisconnectEditing();
    // Start and End write to the controller on valueChanged, but their order is checked only on
    // editingFinished: typing 120 into End with Start at 50 can pass through 1 and 12, which must
    // not raise the warning. Current and time warp act only once the entry is finished.
    editingConnections = {
        connect(speedGroup, &QActionGroup::triggered, this, &AnimationEditor::OnSpeedChanged),
        connect(speedGroup, &QActionGroup::triggered, this, &AnimationEditor::OnSpeedIconChangedSlot),
        connect(playTypeGroup, &QActionGroup::triggered, this, &AnimationEditor::OnChangedPlayType),
        connect(playTypeCombo, &QComboBox::currentIndexChanged, this, &AnimationEditor::OnChangedIndexOfPlayType),
        connect(simulationQualityCombo, &QComboBox::currentIndexChanged, this,
                &AnimationEditor::OnChangeSimulationProperty),
        connect(deleteAction, &QAction::triggered, this, &AnimationEditor::OnDeleteSelectedAnimation),
        connect(setMainCameraAction, &QAction::triggered, this, &AnimationEditor::OnChangedMainCamera),
        connect(startBox, &QDoubleSpinBox::valueChanged, this, &AnimationEditor::OnSetStartTime),
        connect(endBox, &QDoubleSpinBox::valueChanged, this, &AnimationEditor::OnSetEndTime),
        connect(currentBox, &QDoubleSpinBox::editingFinished, this, &AnimationEditor::OnSetMoveTime),
        connect(timeWarpBox, &QDoubleSpinBox::editingFinished, this, &AnimationEditor::OnTimeWarpAllFrame),
        connect(startBox, &QDoubleSpinBox::editingFinished, this, &AnimationEditor::OnAdjustStartAndEndValue),
        connect(endBox, &QDoubleSpinBox::editingFinished, this, &AnimationEditor::OnAdjustStartAndEndValue),
    };
    if (addKeyAction != nullptr)
        editingConnections.append(connect(addKeyAction, &QAction::triggered, this, &AnimationEditor::OnAddKeyFrame));
    if (deleteKeyAction != nullptr)
        editingConnections.append(
            connect(deleteKeyAction, &QAction::triggered, this, &AnimationEditor::OnDeleteKeyFrame));
}

void AnimationEditor::DisconnectEditing()
{
    for (const QMetaObject::Connection& connection : editingConnections)
        disconnect(connection);
    editingConnections.clear();
}

void AnimationEditor::ApplyStyleSheets()
{
    const ColorAndStyleSheet* style = ColorAndStyleSheet::GetInstance();
    const QString base = QStringLiteral("%1px").arg(style->baseFontSize);
    SetScaledStyleSheet(
        titleToolBar,
        QStringLiteral(
            "QToolBar#m_pLeftTool {border-image: url(:Quilvanix/Resources/Animation/ani_img_titlebar_bg.svg) "
            "2; border-width: 2px;}QToolBar#m_pLeftTool QLabel {font-size: %1; color: %2; padding-top: "
            "15px; padding-left: 22px;}")
            .arg(QStringLiteral("%1px").arg(style->baseFontSize + 3), style->fontTitleNormalColor));
    SetScaledStyleSheet(
        controlToolBar,
        QStringLiteral(
            "QToolBar#m_pRightTool {border-image: url(:Quilvanix/Resources/Animation/ani_img_titlebar_bg.svg) 2; "
            "border-width: 2px;}"
            "QToolBar#m_pRightTool::separator {image: url(:Quilvanix/Resources/Animation/ani_img_separate.svg); "
            "margin-left: 20px; margin-right: 20px;}"
            "QToolBar#m_pRightTool QWidget {background: transparent;}"
            "QToolBar#m_pRightTool QToolButton {border-image: none; background-color: transparent; margin-top: 2px; "
            "margin-bottom: 2px;}"
            "QToolBar#m_pRightTool QToolButton[popupMode=\"2\"]::menu-indicator {image: none;}"
            "QToolBar#m_pRightTool QComboBox {font-size:%3; background: %1; color: %2; min-width: 65px; padding: 1px "
            "0px 0px 5px; margin-left: 10px; margin-right: 18px;}"
            "QToolBar#m_pRightTool QLabel {font-size:%3; color: %2; border: 0px;}")
            .arg(style->bgInputBoxNormalColor, style->fontListNormalColor, base));
    // The bar's sheet makes its child widgets transparent. A sheet set on the widget itself
    // outranks an inherited one in Qt, so the number boxes and the play type box get their
    // backgrounds back this way.
    const QString boxSheet =
        QStringLiteral("QDoubleSpinBox{font-size:%1; background: %2; color: %3; min-width: 60px; min-height: 18px;}")
            .arg(base, style->bgInputBoxNormalColor, style->fontListNormalColor);
    for (QWidget* box : {static_cast<QWidget*>(currentBox), static_cast<QWidget*>(startBox),
                         static_cast<QWidget*>(endBox), static_cast<QWidget*>(timeWarpBox)})
        SetScaledStyleSheet(box, boxSheet);
    SetScaledStyleSheet(playTypeCombo, QStringLiteral("background: %1; font-size: %2; color: %3; width: 100px; ")
                                           .arg(style->bgInputBoxNormalColor, base, style->fontListNormalColor));
}

// The length of one frame in seconds. A missing controller or a rate of 0 counts as 30 fps, so the
// division here is defined and callers can divide by the result.
float AnimationEditor::FrameStep() const
{
    const AnimationController* playback = Playback();
    const uint32_t fps = playback != nullptr && playback->uiFPS != 0 ? playback->uiFPS : 30u;
    return 1.0f / static_cast<float>(fps);
}

// Depends on the unit chosen at the moment: in frames, 45 at 30 fps becomes 45 / 30 = 1.5 seconds;
// in seconds, the value passes unchanged. The Refresh methods do the reverse by dividing by
// FrameStep.
float AnimationEditor::BoxToSeconds(double value) const
{
    if (displayUnitCombo->currentIndex() == 1)
        return static_cast<float>(value);
    return static_cast<float>(value * static_cast<double>(FrameStep()));
}

// --- Speed and play type. ---

void AnimationEditor::OnSpeedChanged(QAction* action)
{
    const SpeedRow* row = FindSpeed(action);
    kqAssert(row != nullptr, __FILE__, __LINE__);
    if (AnimationController* playback = Playback())
        playback->fSpeed = row != nullptr ? row->speed : 1.0f;
}

void AnimationEditor::OnSpeedIconChangedSlot(QAction* action)
{
    const SpeedRow* row = FindSpeed(action);
    speedButton->setIcon(row != nullptr ? SpeedIcon(*row) : QIcon());
    speedButton->setAutoRaise(true);
}

void AnimationEditor::OnChangedPlayType(QAction* action)
{
    AnimationController* playback = Playback();
    if (action == nullptr || playback == nullptr)
        return;
    // Changing the combo box below would otherwise run OnChangedIndexOfPlayType, which sets the
    // same state and restarts the clock again.
    DisconnectEditing();
    if (action->objectName() == QLatin1String("action_PlayType_Frame_Stepping")) {
        playback->bRealTime = false;
        playTypeCombo->setCurrentIndex(0);
    } else if (action->objectName() == QLatin1String("action_PlayType_Real_Time")) {
        playback->bRealTime = true;
        playback->RestartClock();
        playTypeCombo->setCurrentIndex(1);
    }
    ConnectEditing();
}

// The combo box side of OnChangedPlayType: it sets the same flag and then checks the matching menu
// action. Index 0 is Frame Stepping and 1 Real Time, in the order of addItems; an index of -1
// changes nothing.
void AnimationEditor::OnChangedIndexOfPlayType(int index)
{
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    DisconnectEditing();
    if (index == 0) {
        playback->bRealTime = false;
        if (QAction* action = MainWindowAction("action_PlayType_Frame_Stepping"))
            action->setChecked(true);
    } else if (index == 1) {
        playback->bRealTime = true;
        playback->RestartClock();
        if (QAction* action = MainWindowAction("action_PlayType_Real_Time"))
            action->setChecked(true);
    }
    ConnectEditing();
}

void AnimationEditor::ForceFrameSteppingForCapture()
{
    if (playTypeCombo->currentIndex() != 1)
        return;
    ShowMessageBox(QCoreApplication::translate(
        "", "Time Step has been changed to Frame Stepping for High quality Animation Video Capture."));
    // The editing connections must be live here, as it is OnChangedIndexOfPlayType, run by this
    // change, that clears bRealTime and checks the menu action.
    playTypeCombo->setCurrentIndex(0);
}

void AnimationEditor::SetPlayTypeEnabled(bool enabled)
{
    playTypeCombo->setEnabled(enabled);
}

// --- Time values. ---

void AnimationEditor::OnSetStartTime(double value)
{
    DisconnectEditing();
    if (AnimationController* playback = Playback())
        playback->SetStartTime(BoxToSeconds(value));
    ConnectEditing();
    UpdateIfVisible();
}

void AnimationEditor::OnSetEndTime(double value)
{
    DisconnectEditing();
    if (AnimationController* playback = Playback())
        playback->SetEndTime(BoxToSeconds(value));
    ConnectEditing();
    UpdateIfVisible();
}

void AnimationEditor::OnSetMoveTime()
{
    DisconnectEditing();
    if (AnimationController* playback = Playback()) {
        const float seconds = BoxToSeconds(currentBox->value());
        playback->SetCurrentTimeValue(seconds);
        trackCell->SetCurrentTime(seconds, false);
    }
    ConnectEditing();
    UpdateIfVisible();
}

// Carries the controller's range into the boxes in the current unit: 1.5 seconds at 30 fps show as
// 45. With the connections live, setValue would send the rounded numbers back through
// OnSetStartTime and OnSetEndTime and so change the controller's range.
void AnimationEditor::RefreshStartEndBoxes()
{
    const AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    DisconnectEditing();
    float start = playback->GetStartTime();
    float end = playback->GetEndTime();
    if (displayUnitCombo->currentIndex() == 0) {
        const float r = FrameStep();
        start /= r;
        end /= r;
    }
    startBox->setValue(start);
    endBox->setValue(end);
    // False suppresses the warning: a range that comes from the controller is only remembered as
    // the last valid pair, and only when End is not below Start.
    AdjustStartAndEnd(false);
    layerCell->UpdateScrollBars();
    trackCell->UpdateScrollBars();
    ConnectEditing();
    UpdateIfVisible();
}

// While recording, the time shown is the track cell's, not the controller's; the cell's also
// serves when there is no controller. Both are in seconds, so the conversion to frames comes after
// the choice.
void AnimationEditor::RefreshCurrentTimeBox()
{
    DisconnectEditing();
    float value = trackCell->displayedTime;
    if (const AnimationController* playback = Playback())
        value = playback->IsRecording() ? trackCell->displayedTime : playback->GetCurrentTime();
    if (displayUnitCombo->currentIndex() == 0)
        value /= FrameStep();
    currentBox->setValue(value);
    ConnectEditing();
}

void AnimationEditor::OnChangeDisplayMode(int index)
{
    DisconnectEditing();
    const bool seconds = index == 1;
    trackCell->SetShowSeconds(seconds ? 1 : 0);
    const char* current = seconds ? "Current Time" : "Current Frame";
    const char* start = seconds ? "Start Time" : "Start Frame";
    const char* end = seconds ? "End Time" : "End Frame";
    currentCaption->setText(QCoreApplication::translate("", current) + QStringLiteral(" : "));
    startCaption->setText(QCoreApplication::translate("", start) + QStringLiteral(" : "));
    endCaption->setText(QCoreApplication::translate("", end) + QStringLiteral(" : "));
    // The decimals are set before the values are refreshed because QDoubleSpinBox rounds to them:
    // 1.25 seconds set with 0 decimals would show as 1. setDecimals also rounds the value already
    // in the box, and the cut connections keep that from reaching the controller.
    for (KqCustomDoubleSpinBox* box : {currentBox, startBox, endBox})
        box->setDecimals(seconds ? 2 : 0);
    trackCell->update();
    ConnectEditing();
    // Fills the boxes from the controller's seconds and not from their old numbers, so switching
    // units does not add up rounding errors.
    RefreshStartEndBoxes();
    RefreshCurrentTimeBox();
}

void AnimationEditor::OnAdjustStartAndEndValue()
{
    AdjustStartAndEnd(true);
}

// Remembers the pair while End is at or above Start; equal values are valid. Otherwise, for a
// user's entry, it warns and puts the edited box back to its last valid number: with 10 and 90
// remembered, entering 5 in End warns and shows 90 again.
void AnimationEditor::AdjustStartAndEnd(bool fromBox)
{
    if (endBox->value() >= startBox->value()) {
        lastValidStart = static_cast<int>(startBox->value());
        lastValidEnd = static_cast<int>(endBox->value());
        return;
    }
    if (!fromBox)
        return;
    // Read before DisconnectEditing, because Qt does not guarantee sender() once the slot is
    // disconnected from the signal. It works through OnAdjustStartAndEndValue because that slot is
    // still running; any other sender matches neither box and ends the method.
    QObject* source = sender();
    if (source != startBox && source != endBox)
        return;
    // Opening the message box takes the focus from the spin box, which can emit editingFinished
    // again; with the connections live that would bring up a second message.
    DisconnectEditing();
    ShowMessageBox(QCoreApplication::translate("", "The end frame value should be higher than the start frame value."));
    if (source == endBox) {
        endBox->setValue(lastValidEnd);
        endBox->setFocus();
    } else {
        startBox->setValue(lastValidStart);
        startBox->setFocus();
    }
    ConnectEditing();
}

void AnimationEditor::OnTimeWarpAllFrame()
{
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    const float newWarp = static_cast<float>(timeWarpBox->value());
    const float oldWarp = playback->GetTimeWarp();
    // editingFinished also comes when the box merely loses focus, so a warp that has not changed,
    // within the tolerance, must return here.
    if (newWarp >= oldWarp - 0.00001f && newWarp <= oldWarp + 0.00001f)
        return;
    DisconnectEditing();
    playback->SetTimeWarp(newWarp);
    // Only the change is passed on, as the ratio of new to old: going from a warp of 2 to 3 scales
    // by 1.5. That is why oldWarp has to be read before SetTimeWarp replaces it.
    playback->ScaleTime(static_cast<float>(static_cast<double>(newWarp) / static_cast<double>(oldWarp)));
    ConnectEditing();
    RefreshStartEndBoxes();
    RefreshCurrentTimeBox();
    UpdateIfVisible();
}

// --- Zoom and scrolling. ---

void AnimationEditor::OnSliderEvent(int value)
{
    // Recomputes the base from the current scale factor. This also resets pixelsPerSecond and
    // sliderPosition to their defaults, which the lines below replace, so it has to come first.
    InitializeZoom();
    float pps = static_cast<float>(basePixelsPerSecond);
    // Each step below 6 doubles the scale: with a base of 15, slider 6 gives 15, 5 gives 30 and 1
    // gives 480.
    for (int i = value; i < 6; ++i)
        pps *= 2.0f;
    pixelsPerSecond = pps;
    const AnimationController* playback = Playback();
    float t = playback != nullptr ? playback->GetCurrentTime() : 0.0f;
    if (playback != nullptr && playback->IsRecording() && context.library != nullptr)
        if (const AnimationTimeline* scene = context.library->GetSceneAnimation())
            t = scene->GetCurrentTime();
    // Puts the current time in the middle of the track: 600 pixels at 30 per second show 20
    // seconds, so a time of 12 starts the view at 12 - 10 = 2. Near the beginning the offset stops
    // at 0 and the time sits left of the middle.
    trackCell->timeOffset = std::max(0.0f, t - static_cast<float>(trackCell->width()) / pixelsPerSecond * 0.5f);
    const float clamped = std::clamp(pixelsPerSecond, static_cast<float>(basePixelsPerSecond),
                                     static_cast<float>(largestPixelsPerSecond));
    if (clamped != pixelsPerSecond) {
        pixelsPerSecond = clamped;
        trackCell->UpdateScrollBars();
    }
    trackCell->UpdateScrollBars();
    sliderPosition = value;
    UpdateIfVisible();
}

void AnimationEditor::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus())
        setFocus();
    // Turning the wheel up raises the slider and so zooms out. The zoom itself happens in
    // OnSliderEvent through valueChanged, which Qt does not emit when the clamped value equals the
    // old one.
    const int step = event->angleDelta().y() > 0 ? 1 : -1;
    zoomSlider->setValue(std::clamp(zoomSlider->value() + step, zoomSlider->minimum(), zoomSlider->maximum()));
    trackCell->UpdateScrollBars();
    event->accept();
}

// Gives both cells the same scroll value, so that a layer stays level with its track.
void AnimationEditor::OnVScrollChange(int value)
{
    layerCell->SetVerticalScroll(value);
    trackCell->SetVerticalScroll(value);
}

// --- Context menu. ---

void AnimationEditor::ShowTimeLineMenu(const QPoint& globalPosition)
{
    const AnimationController* playback = Playback();
    // The entries follow the selection at the moment the menu opens: Set Main Camera needs a
    // selected camera, Delete Key a selected key. Without a controller both are hidden.
    bool cameraSelected = false;
    bool keySelected = false;
    if (playback != nullptr) {
        for (size_t i = 0; i < playback->GetInstanceCount(); ++i) {
            const Animation* animation = playback->GetInstanceAnimation(i);
            if (animation != nullptr && AnimationController::IsCamera(animation) && animation->IsSelected())
                cameraSelected = true;
        }
        for (const KeyFrame* key : playback->GetKeyFrames())
            keySelected = keySelected || key->IsSelected();
    }
    setMainCameraAction->setVisible(cameraSelected);
    if (deleteKeyAction != nullptr)
        deleteKeyAction->setVisible(keySelected);
    if (addKeyAction != nullptr && context.library != nullptr) {
        Library* library = context.library;
        const Controller* wind = library->GetWindController();
        bool pinSelected = false;
        // The cast gives null for a missing controller or one of another class, and then no pins
        // count as selected. Add Key shows for a selected wind controller or at least one selected
        // pin group.
        if (const auto* cloth = dynamic_cast<const ClothController*>(library->GetClothController())) {
            std::set<unsigned int> groups;
            cloth->CollectSelectedPinGroups(groups);
            pinSelected = !groups.empty();
        }
        addKeyAction->setVisible((wind != nullptr && wind->IsSelected()) || pinSelected);
    }
    if (KqResizingWidget* resizer = GetResizingWidget())
        resizer->Rescale();
    timeLineMenu->popup(globalPosition);
}

void AnimationEditor::OnDeleteSelectedAnimation()
{
    if (AnimationController* playback = Playback()) {
        playback->RemoveSelectedAnimations();
        playback->SetRecording(false);
    }
    layerCell->UpdateScrollBars();
    trackCell->UpdateScrollBars();
    UpdateTimeLines();
}

void AnimationEditor::OnChangedMainCamera()
{
    if (AnimationController* playback = Playback())
        playback->SetMainCameraFromSelection();
}

void AnimationEditor::OnAddKeyFrame()
{
    if (AnimationController* playback = Playback())
        playback->AddKeyFrames(playback->GetCurrentTime());
    UpdateTimeLines();
}

void AnimationEditor::OnDeleteKeyFrame()
{
    if (AnimationController* playback = Playback())
        playback->RemoveSelectedKeyFrames();
    UpdateTimeLines();
}

// --- Frames, quality, enabling. ---

void AnimationEditor::OnMoveFirstFrame()
{
    if (const AnimationController* playback = Playback())
        trackCell->SetCurrentTime(playback->GetStartTime(), true);
}

void AnimationEditor::OnMoveLastFrame()
{
    if (const AnimationController* playback = Playback())
        trackCell->SetCurrentTime(playback->GetEndTime(), true);
}

void AnimationEditor::MoveTimeLineTo(float seconds, bool refreshCurrentBox)
{
    trackCell->SetCurrentTime(seconds, refreshCurrentBox);
}

void AnimationEditor::OnChangeSimulationProperty(int index)
{
    Library* library = context.library;
    if (library == nullptr)
        return;
    switch (index) {
    case 0: library->SelectCompleteSimulation(); break;
    case 1: library->ResetSimulationToNormal(); break;
    case 2: library->SelectCustomSimulationPreset(); break;
    default: break;
    }
}

// Shows a quality without applying it: the connections are cut so that OnChangeSimulationProperty
// does not call back into the library. The name must be the item's displayed, translated text; an
// unknown one leaves the choice as it is.
void AnimationEditor::SelectSimulationQuality(const QString& name)
{
    for (int i = 0; i < simulationQualityCombo->count(); ++i) {
        if (simulationQualityCombo->itemText(i) != name)
            continue;
        DisconnectEditing();
        simulationQualityCombo->setCurrentIndex(i);
        ConnectEditing();
        return;
    }
}

// The speed button is not in the list and has its own setter. The play type box is, and
// SetPlayTypeEnabled changes it too, so the later of the two calls decides.
void AnimationEditor::SetControlsEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{currentBox, startBox, endBox, timeWarpBox, zoomSlider,
                                                           playTypeCombo, displayUnitCombo, simulationQualityCombo})
        widget->setEnabled(enabled);
}

void AnimationEditor::SetSpeedButtonEnabled(bool enabled)
{
    speedButton->setEnabled(enabled);
}

void AnimationEditor::SetTimeLineInteractive(bool interactive)
{
    trackCell->timeEditEnabled = interactive;
}

void AnimationEditor::UpdateTimeLines()
{
    layerCell->update();
    trackCell->update();
}

void AnimationEditor::UpdateIfVisible()
{
    if (isVisible())
        update();
    if (isVisible())
        UpdateTimeLines();
}

void AnimationEditor::Redraw3DView()
{
    if (context.mainFrame != nullptr)
        context.mainFrame->Repaint3DWidget();
}

// The track cell gets keys only in animation mode. In other modes, or without a library, ignore
// lets Qt pass the event on to the parent widget instead of swallowing it.
void AnimationEditor::keyPressEvent(QKeyEvent* event)
{
    if (context.library != nullptr && context.library->GetPlayMode() == PlayModeAnimation) {
        trackCell->HandleKey(event);
        return;
    }
    event->ignore();
}

void AnimationEditor::showEvent(QShowEvent* event)
{
    KqDockWidget::showEvent(event);
    // The play mode is read each time the dock is shown: simulation mode disables the whole dock,
    // and without a library it is enabled.
    setEnabled(context.library == nullptr || context.library->GetPlayMode() != PlayModeSimulation);
}

} // namespace Quilvane
