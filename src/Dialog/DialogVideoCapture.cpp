/*
 * Records the 3D view to a video file, either as a turntable or as an animation, by steering the
 * main window that owns the view. OpenCapture locks the 3D dock, applies the chosen size and shows
 * the panel; OnStartRecording then prepares the output folder, creates the video object and
 * switches to the recording layout. A take ends by finishing, cancelling or closing, and
 * cancelling goes back to the set-up layout without closing. Two sizes are kept in step by
 * ApplyCaptureRect: the spin boxes hold the size of the view alone, while captureRect also counts
 * the bars around it. Without a main window as parent, recording does not start.
 */
#include "Dialog/DialogVideoCapture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/TitleBar.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/VideoEncoder.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/RenderProperties.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

const QString kTitleImage = QStringLiteral(":/Quilvanix/Resources/Popup/pop_icon_titlename.svg");
const QString kCancelIcon = QStringLiteral(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_cancel_none.svg");
const QString kAnimationImages = QStringLiteral(":/Quilvanix/Resources/Animation/");
const QString kLargeText = QStringLiteral("font-size: 14px;");
constexpr int kDialogButtonKind = 6;
const QSize kDigitSize(9, 13);
const QSize kRecordButtonSize(42, 43);

// An entry of the size list. A size of 0 x 0 marks an entry whose size is worked out when it is
// picked, in OnChangeAvatarWindowSize.
struct SizePreset {
    const char* text;
    int width;
    int height;
};
constexpr SizePreset kPresets[] = {{"1280 x 720 (16:9)", 1280, 720},
                                   {"800 x 450 (16:9)", 800, 450},
                                   {"1024 x 768 (4:3)", 1024, 768},
                                   {"640 x 480 (4:3)", 640, 480},
                                   {"Current", 0, 0},
                                   {"Custom", 0, 0},
                                   {"Full Screen", 0, 0}};
// These are positions in kPresets and must move with its rows. The entries before kCurrentPreset
// are the ones with a fixed size, which OnChangeAvatarWindowSize relies on when it indexes the
// table.
constexpr int kCurrentPreset = 4;
constexpr int kCustomPreset = 5;
constexpr int kFullScreenPreset = 6;

// The stem picks a family of images: "capture_01rec" uses capture_01rec_none.svg at rest,
// _over.svg under the mouse and _on.svg when checked. One arg call fills every %1 in the sheet.
QString RecordButtonSheet(const QString& stem)
{
    const QString base = kAnimationImages + stem;
    return QStringLiteral("QPushButton:hover {border-image: url(%1_over.svg);}"
                          "QPushButton {border-color: transparent; border-image: url(%1_none.svg);}"
                          "QPushButton:checked {border-color: transparent; border-image: url(%1_on.svg);}"
                          "QPushButton:checked:hover {border-color: transparent; border-image: url(%1_over.svg);}")
        .arg(base);
}

// A missing image leaves the label empty rather than warning per tick.
QPixmap DigitPixmap(const QString& path)
{
    const QPixmap image(path);
    return image.isNull() ? image : image.scaled(kDigitSize);
}

// The parent owns the label. The object name matters, since the constructor finds the header icons
// through it.
QLabel* Label(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QFrame* Panel(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

// The icon and title row of a panel.
QHBoxLayout* Header(QWidget* parent, const char* iconName, const char* labelName, const QString& text)
{
    auto* row = new QHBoxLayout;
    // The icon starts empty; the constructor looks it up by its name and gives it the picture. The
    // returned row has no parent until the caller adds it to a layout.
    row->addWidget(Label(parent, iconName, QString()));
    QLabel* title = Label(parent, labelName, text);
    QFont font = title->font();
    font.setPointSize(9);
    title->setFont(font);
    title->setMaximumHeight(20);
    row->addWidget(title);
    row->addStretch();
    return row;
}

template <class Box>
Box* SmallBox(QWidget* parent, const char* name)
{
    auto* box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(80);
    return box;
}

// Without arrow buttons the narrow box leaves its width to the number.
template <class Spin>
Spin* SmallSpin(QWidget* parent, const char* name)
{
    Spin* box = SmallBox<Spin>(parent, name);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

// Write permission is added to the existing ones first, because Windows refuses to delete a
// read-only file. An empty or missing path is ignored, and so is a failed removal.
void RemoveWritable(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteUser);
    QFile::remove(path);
}

} // namespace

// The order matters: BuildForm creates the widgets that everything else dereferences, the state is
// reset before the owner is set, and the signals are connected last so that the initial values do
// not run the slots.
DialogVideoCapture::DialogVideoCapture(const DialogContext& context, QWidget* parent) : KqDialog(context, parent)
{
    BuildForm();
    titleBar = BuildFrame(windowTitle());
    durationSpinBox->setRange(1.0, 60.0);
    for (QPushButton* button : {startBtn, pauseBtn_1, stopBtn_1})
        button->setFixedSize(kRecordButtonSize);
    frame_Button->adjustSize();
    // The time display has no hours: UpdateRecordingTime works out only minutes and seconds.
    HourLabel->hide();
    Spacer_1->hide();
    // This clears the owner, so it must run before the owner is assigned below.
    ResetCaptureState(true);
    // Null when the parent is not the main window; the slots that need the window then return
    // early.
    owner = qobject_cast<Quilvanix*>(parent);
    // The codecs are looked up once, here; one installed later is noticed only by a new dialog.
    lagarithAvailable = VideoEncoder::IsCodecAvailable(VideoEncoder::Codec::Lossless);
    xvidAvailable = VideoEncoder::IsCodecAvailable(VideoEncoder::Codec::Mpeg4);
    frameCount = 0;
    if (Library* library = GetContext().library)
        directionComboBox->setCurrentIndex(library->GetRenderProperties().GetTurnDirection());

    connect(avatarSizeWindowComboBox, &QComboBox::currentIndexChanged, this,
            qOverload<int>(&DialogVideoCapture::OnChangeAvatarWindowSize));
    // editingFinished comes on Enter or loss of focus, not for each digit, so a half-typed size
    // does not resize the capture.
    for (QSpinBox* box : {widthSpinBox, heightSpinBox})
        connect(box, &QSpinBox::editingFinished, this, qOverload<>(&DialogVideoCapture::OnChangeAvatarWindowSize));
    connect(avatarWindowOrientationComboBox, &QComboBox::currentIndexChanged, this,
            &DialogVideoCapture::OnChangeAvatarwindowOrientation);
    connect(directionComboBox, &QComboBox::currentIndexChanged, this, &DialogVideoCapture::OnChangeTurnDirection);
    connect(durationSpinBox, &QDoubleSpinBox::valueChanged, this, &DialogVideoCapture::OnChangeDurationTime);
    connect(startBtn, &QPushButton::clicked, this, &DialogVideoCapture::OnStartRecording);
    connect(cancelBtn, &QPushButton::clicked, this, &DialogVideoCapture::OnCancelRecording);
    connect(codecComboBox, &QComboBox::currentIndexChanged, this, &DialogVideoCapture::OnChangeCodec);
    connect(pauseBtn_1, &QPushButton::clicked, this, &DialogVideoCapture::OnPauseRecording);
    connect(stopBtn_1, &QPushButton::clicked, this, &DialogVideoCapture::OnFinishRecord);

    for (const char* name : {"FunctionShortcut_3", "FunctionShortcut_4", "FunctionShortcut_5", "FunctionShortcut_7"})
        if (auto* icon = findChild<QLabel*>(QLatin1String(name)))
            SetScaledPixmap(icon, QSize(3, 12), kTitleImage);
    cancelBtn->setIcon(QIcon(kCancelIcon));
    SetScaledIconSize(cancelBtn, kDialogButtonKind, QSize(20, 20));
    startBtn->setStyleSheet(RecordButtonSheet(QStringLiteral("capture_01rec")));
    pauseBtn_1->setStyleSheet(RecordButtonSheet(QStringLiteral("capture_01rec_pause")));
    stopBtn_1->setStyleSheet(RecordButtonSheet(QStringLiteral("capture_01rec_stop")));
}

// Files left by the last take do not outlive the dialog.
DialogVideoCapture::~DialogVideoCapture()
{
    RemoveCaptureOutput();
}

// Creates the widgets and their layouts without connecting a signal, so the values set here reach
// no slot. The panels are all created once; ShowSetupLayout and SetRecordingLayout later only show
// or hide them.
void DialogVideoCapture::BuildForm()
{
    setObjectName(QStringLiteral("DialogVideoCapture"));
    setWindowTitle(tr("Video Capture"));
    resize(1135, 180);
    setMaximumHeight(180);
    setModal(false);
    setSizeGripEnabled(false);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_4"));
    outer->setContentsMargins(5, 5, 5, 5);

    frame_Size = Panel(this, "frame_Size");
    auto* sizeColumn = new QVBoxLayout(frame_Size);
    sizeColumn->addLayout(Header(frame_Size, "FunctionShortcut_3", "FunctionShortcut_Label_2", tr("Video Size")));
    auto* sizeGrid = new QGridLayout;
    sizeGrid->setContentsMargins(20, 20, 20, 20);
    avatarSizeWindowComboBox = SmallBox<QComboBox>(frame_Size, "avatarSizeWindowComboBox");
    // Items are added in table order, so an index in the box is also an index in kPresets.
    for (const SizePreset& preset : kPresets)
        avatarSizeWindowComboBox->addItem(tr(preset.text));
    avatarSizeWindowComboBox->setCurrentIndex(kCurrentPreset);
    avatarWindowOrientationComboBox = SmallBox<QComboBox>(frame_Size, "avatarWindowOrientationComboBox");
    // ApplyOrientation depends on this order: 0 is portrait and 1 is landscape.
    avatarWindowOrientationComboBox->addItems({tr("Portrait"), tr("Landscape")});
    avatarWindowOrientationComboBox->setCurrentIndex(1);
    widthSpinBox = SmallSpin<QSpinBox>(frame_Size, "widthSpinBox");
    // The ranges of the two boxes are also the limits to which ApplyCaptureRect holds a requested
    // size.
    widthSpinBox->setRange(220, 5000);
    heightSpinBox = SmallSpin<QSpinBox>(frame_Size, "heightSpinBox");
    heightSpinBox->setRange(100, 5000);
    sizeGrid->addWidget(Label(frame_Size, "label", tr("Preset")), 0, 0);
    sizeGrid->addWidget(avatarSizeWindowComboBox, 0, 1);
    sizeGrid->addWidget(Label(frame_Size, "label_10", QString()), 0, 2);
    sizeGrid->addWidget(Label(frame_Size, "label_5", tr("Orientation")), 0, 3);
    sizeGrid->addWidget(avatarWindowOrientationComboBox, 0, 4);
    sizeGrid->addWidget(Label(frame_Size, "label_11", QString()), 0, 5);
    sizeGrid->addWidget(Label(frame_Size, "label_6", tr("Width")), 1, 0);
    sizeGrid->addWidget(widthSpinBox, 1, 1);
    sizeGrid->addWidget(Label(frame_Size, "label_8", tr("Pixels")), 1, 2);
    sizeGrid->addWidget(Label(frame_Size, "label_7", tr("Height")), 1, 3);
    sizeGrid->addWidget(heightSpinBox, 1, 4);
    sizeGrid->addWidget(Label(frame_Size, "label_9", tr("Pixels")), 1, 5);
    sizeColumn->addLayout(sizeGrid);
    outer->addWidget(frame_Size);

    frame_Option = Panel(this, "frame_Option");
    auto* optionColumn = new QVBoxLayout(frame_Option);
    optionColumn->addLayout(Header(frame_Option, "FunctionShortcut_4", "FunctionShortcut_Label_3", tr("Options")));
    auto* optionGrid = new QGridLayout;
    optionGrid->setContentsMargins(20, 20, 20, 20);
    directionComboBox = SmallBox<QComboBox>(frame_Option, "directionComboBox");
    // The index goes unchanged to and from the render properties as the turn direction, so the
    // order of the items is part of the stored value.
    directionComboBox->addItems({tr("Counterclockwise"), tr("Clockwise")});
    durationSpinBox = SmallSpin<QDoubleSpinBox>(frame_Option, "durationSpinBox");
    durationSpinBox->setDecimals(1);
    durationSpinBox->setRange(1.0, 60.0);
    durationSpinBox->setValue(3.0);
    optionGrid->addWidget(Label(frame_Option, "label_2", tr("Direction")), 0, 0);
    optionGrid->addWidget(directionComboBox, 0, 1);
    optionGrid->addWidget(Label(frame_Option, "label_13", QString()), 0, 2);
    optionGrid->addWidget(Label(frame_Option, "label_3", tr("Duration")), 1, 0);
    optionGrid->addWidget(durationSpinBox, 1, 1);
    optionGrid->addWidget(Label(frame_Option, "label_12", tr("sec")), 1, 2);
    optionColumn->addLayout(optionGrid);
    outer->addWidget(frame_Option);

    frame_Duration = Panel(this, "frame_Duration");
    auto* durationGrid = new QGridLayout(frame_Duration);
    durationGrid->setContentsMargins(20, 20, 20, 20);
    durationGrid->addWidget(Label(frame_Duration, "label_14", tr("Recording Time")), 0, 0);
    auto* timeFrame = Panel(frame_Duration, "timeLabel_Frame");
    timeLayout = new QHBoxLayout(timeFrame);
    timeLayout->setObjectName(QStringLiteral("horizontalLayout"));
    HourLabel = Label(timeFrame, "HourLabel", QStringLiteral("hour"));
    HourLabel->setMaximumWidth(30);
    Spacer_1 = Label(timeFrame, "Spacer_1", QStringLiteral("spacer"));
    MinLabel_1 = Label(timeFrame, "MinLabel_1", QStringLiteral("min1"));
    MinLabel_2 = Label(timeFrame, "MinLabel_2", QStringLiteral("min2"));
    Spacer_2 = Label(timeFrame, "Spacer_2", QStringLiteral("spacer2"));
    SecondLabel_1 = Label(timeFrame, "SecondLabel_1", QStringLiteral("sec1"));
    SecondLabel_2 = Label(timeFrame, "SecondLabel_2", QStringLiteral("sec2"));
    lable_slush = Label(timeFrame, "lable_slush", QStringLiteral("/"));
    label_Duration = Label(timeFrame, "label_Duration", QStringLiteral("dur"));
    label_16 = Label(timeFrame, "label_16", tr("sec"));
    // Read from left to right, the row gives minutes, colon, seconds, then a slash with the total
    // duration. The texts given above are placeholders; ResetCaptureState and UpdateRecordingTime
    // replace or hide them.
    for (QLabel* label : {HourLabel, Spacer_1, MinLabel_1, MinLabel_2, Spacer_2, SecondLabel_1, SecondLabel_2,
                          lable_slush, label_Duration, label_16})
        timeLayout->addWidget(label);
    durationGrid->addWidget(timeFrame, 1, 0);
    pauseBtn_1 = new QPushButton(frame_Duration);
    pauseBtn_1->setObjectName(QStringLiteral("pauseBtn_1"));
    // The checked state of this button is the record of whether the take is paused;
    // UpdatePauseState reads it.
    pauseBtn_1->setCheckable(true);
    stopBtn_1 = new QPushButton(frame_Duration);
    stopBtn_1->setObjectName(QStringLiteral("stopBtn_1"));
    durationGrid->addWidget(pauseBtn_1, 0, 1, 2, 1);
    durationGrid->addWidget(stopBtn_1, 0, 2, 2, 1);
    cancelBtn = new QPushButton(tr("Cancel"), frame_Duration);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    cancelBtn->setMinimumSize(73, 29);
    auto* cancelRow = new QHBoxLayout;
    cancelRow->addStretch();
    cancelRow->addWidget(cancelBtn);
    cancelRow->addStretch();
    durationGrid->addLayout(cancelRow, 2, 0, 1, 3);
    outer->addWidget(frame_Duration);

    frame_Right = Panel(this, "frame_Right");
    auto* rightColumn = new QVBoxLayout(frame_Right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    frame_Codec = Panel(frame_Right, "frame_Codec");
    auto* codecColumn = new QVBoxLayout(frame_Codec);
    codecColumn->addLayout(Header(frame_Codec, "FunctionShortcut_5", "FunctionShortcut_Label_4", tr("Video Codec")));
    auto* codecRow = new QHBoxLayout;
    codecRow->setContentsMargins(20, 10, 20, 10);
    codecComboBox = SmallBox<QComboBox>(frame_Codec, "codecComboBox");
    // The positions match the codec numbers that OpenCapture exchanges with the render properties:
    // 0 for lossless and 1 for MPEG-4.
    codecComboBox->addItems({tr("Lagarith Lossless"), tr("Xvid Mpeg-4")});
    codecRow->addWidget(Label(frame_Codec, "label_17", tr("Preset")));
    codecRow->addWidget(codecComboBox);
    codecColumn->addLayout(codecRow);
    rightColumn->addWidget(frame_Codec);
    frame_Button = Panel(frame_Right, "frame_Button");
    auto* buttonColumn = new QVBoxLayout(frame_Button);
    buttonColumn->addLayout(Header(frame_Button, "FunctionShortcut_7", "FunctionShortcut_Label_6", tr("Recording")));
    gridLayout_5 = new QGridLayout;
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    gridLayout_5->setContentsMargins(20, 10, 20, 10);
    startBtn = new QPushButton(frame_Button);
    startBtn->setObjectName(QStringLiteral("startBtn"));
    startBtn->setCheckable(true);
    startBtn->setToolTip(tr("Record"));
    // Expanding spacers above and below keep the record button in the middle of its panel.
    gridLayout_5->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    gridLayout_5->addWidget(startBtn, 1, 0);
    gridLayout_5->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    buttonColumn->addLayout(gridLayout_5);
    rightColumn->addWidget(frame_Button);
    outer->addWidget(frame_Right);
}

QString DialogVideoCapture::GetTitle() const
{
    // Before BuildFrame has run there is no title bar, and the window title stands in.
    return titleBar != nullptr ? titleBar->GetTitle() : windowTitle();
}

// The width of the 3D view itself, without the surrounding bars that captureRect includes.
int DialogVideoCapture::GetCaptureWidth() const
{
    return widthSpinBox->value();
}

int DialogVideoCapture::GetCaptureHeight() const
{
    return heightSpinBox->value();
}

int DialogVideoCapture::GetCodecIndex() const
{
    return codecComboBox->currentIndex();
}

bool DialogVideoCapture::AreCodecsInstalled() const
{
    return lagarithAvailable && xvidAvailable;
}

// Selects an entry without emitting currentIndexChanged, which would run the slot behind the box:
// a size box would apply its preset again, and the direction box would write back the value just
// read.
void DialogVideoCapture::SetComboIndexQuietly(QComboBox* box, int index)
{
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

QPoint DialogVideoCapture::OwnerScreenOrigin() const
{
    QRect screen;
    Quilvanix::GetScreenGeometryFromSettings(screen);
    return screen.topLeft();
}

// Turns a preset into a rectangle at the origin of the screen kept in the settings and hands it to
// ApplyCaptureRect. An index outside the list, such as -1, leaves the request at zero size, which
// is then raised to the smallest size allowed, 220 x 100.
void DialogVideoCapture::OnChangeAvatarWindowSize(int index)
{
    if (owner == nullptr)
        return;
    QRect area;
    Quilvanix::GetScreenGeometryFromSettings(area);
    const QPoint origin = area.topLeft();
    const auto sized = [&](int width, int height) { return QRect(origin, QSize(width, height)); };
    QRect requested(origin.x(), origin.y(), 0, 0);
    if (index >= 0 && index < kCurrentPreset) {
        requested = sized(kPresets[index].width, kPresets[index].height);
    } else if (index == kCurrentPreset) {
        requested =
            sized(savedDockRect.right() - savedDockRect.left() + 1, savedDockRect.bottom() - savedDockRect.top() + 1);
    } else if (index == kCustomPreset) {
        requested = sized(widthSpinBox->value(), heightSpinBox->value());
        SetComboIndexQuietly(avatarSizeWindowComboBox, kCustomPreset);
    } else if (index == kFullScreenPreset) {
        // Full screen takes the screen the main window is really on, with its own origin; the
        // screen from the settings is only the fallback.
        const QScreen* screen = owner->screen();
        requested = screen != nullptr ? screen->geometry() : area;
    }
    ApplyCaptureRect(requested);
}

// Runs after a size is typed, and from MakeCaptureSizeEven. A typed size no longer belongs to a
// preset, so the list moves to Custom, quietly, to keep the index overload from running as well.
void DialogVideoCapture::OnChangeAvatarWindowSize()
{
    if (captureRect.width() == widthSpinBox->value() && captureRect.height() == heightSpinBox->value())
        return;
    if (owner == nullptr)
        return;
    SetComboIndexQuietly(avatarSizeWindowComboBox, kCustomPreset);
    ApplyCaptureRect(QRect(OwnerScreenOrigin(), QSize(widthSpinBox->value(), heightSpinBox->value())));
}

void DialogVideoCapture::OnChangeAvatarwindowOrientation(int index)
{
    ApplyOrientation(index);
}

// Swaps width and height only when they contradict the choice: 1280 x 720 becomes 720 x 1280 for
// portrait but stays as it is for landscape, and a square never changes. The boxes still keep
// their ranges, so 300 x 150 turned to portrait becomes 220 x 300, since 150 is below the least
// width.
void DialogVideoCapture::ApplyOrientation(int index)
{
    const int width = widthSpinBox->value();
    const int height = heightSpinBox->value();
    const bool swap = (index == 0 && height < width) || (index == 1 && width < height);
    if (!swap)
        return;
    {
        const QSignalBlocker quietWidth(widthSpinBox);
        const QSignalBlocker quietHeight(heightSpinBox);
        widthSpinBox->setValue(height);
        heightSpinBox->setValue(width);
    }
    // Without an owner only the numbers in the boxes are swapped.
    if (owner == nullptr)
        return;
    const QScreen* screen = this->screen();
    const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    ApplyCaptureRect(QRect(origin, QSize(widthSpinBox->value(), heightSpinBox->value())));
}

// The single place where a capture size takes effect. The boxes receive the size of the view, and
// captureRect the size the dock needs for it: for 1280 x 720 in a dock 40 pixels wider and 60
// taller than its view, captureRect measures 1320 x 780.
void DialogVideoCapture::ApplyCaptureRect(const QRect& requested)
{
    // The request is held to what the spin boxes can show first, so that
    // the 3D view's size and the boxes never disagree.
    const int w = qBound(widthSpinBox->minimum(), requested.right() - requested.left() + 1, widthSpinBox->maximum());
    const int h = qBound(heightSpinBox->minimum(), requested.bottom() - requested.top() + 1, heightSpinBox->maximum());
    int dw = -1;
    int dh = -1;
    if (owner != nullptr) {
        // If the dock or the view is missing, the bars count as zero and captureRect has the size
        // of the view.
        dw = 0;
        dh = 0;
        // The view widget rather than its tool-bar host: the bars around the
        // view are chrome too, and only the view must have the capture size.
        const QWidget* dock = owner->Get3DWindowDock();
        const QWidget* view = owner->Get3DViewWidget();
        if (dock != nullptr && view != nullptr) {
            // The bars are measured from the current layout as the difference between dock and
            // view.
            dw = dock->width() - view->width();
            dh = dock->height() - view->height();
        }
        owner->Redraw3DViewForCapture(false);
    }
    captureRect = QRect(QPoint(requested.left(), requested.top()),
                        QPoint(requested.left() + w - 1 + dw, requested.top() + h - 1 + dh));
    // The blockers last to the end of the method, so filling the boxes sends no signals.
    const QSignalBlocker quietWidth(widthSpinBox);
    const QSignalBlocker quietHeight(heightSpinBox);
    widthSpinBox->setValue(w);
    heightSpinBox->setValue(h);
}

// The choice is stored at once in the render properties, from which the constructor and
// OpenCapture read it back.
void DialogVideoCapture::OnChangeTurnDirection(int index)
{
    if (Library* library = GetContext().library)
        library->GetRenderProperties().SetTurntableDirection(index);
}

void DialogVideoCapture::OnChangeDurationTime(double seconds)
{
    duration = static_cast<float>(seconds);
    // The 'g' format drops trailing zeros: 3.0 is shown as "3" and 2.5 as "2.5".
    label_Duration->setText(QString::number(seconds, 'g', 6));
}

void DialogVideoCapture::OnChangeCodec(int) {}

// Prepares the main window for capturing and shows the panel in its corner. The capture mode is
// read throughout, so it must be set before the call.
void DialogVideoCapture::OpenCapture()
{
    adjustSize();
    if (owner != nullptr) {
        owner->Lock3DDockForCapture();
        if (Library* library = GetContext().library)
            library->SetPopupOpen(true);
        owner->SetCaptureModeActionsEnabled(captureMode != AnimationMode);
        // A recorded animation steps frame by frame, whatever the speed of
        // the drawing.
        if (captureMode == AnimationMode)
            owner->ForceFrameStepping();
        owner->SetPlayTypeSelectorEnabled(captureMode != AnimationMode);
    }
    // The size goes first and the orientation second, because the presets are all landscape: 1280
    // x 720 with Portrait selected is applied and then turned to 720 x 1280.
    OnChangeAvatarWindowSize(avatarSizeWindowComboBox->currentIndex());
    ApplyOrientation(avatarWindowOrientationComboBox->currentIndex());
    if (Library* library = GetContext().library) {
        RenderProperties& render = library->GetRenderProperties();
        // With both codecs present the stored choice is used, held to 0 or 1. With only one, that
        // one is selected and also stored. With none, the list stays as it is.
        if (lagarithAvailable && xvidAvailable) {
            codecComboBox->setCurrentIndex(qBound(0, render.GetVideoCodec(), 1));
        } else if (lagarithAvailable || xvidAvailable) {
            codecComboBox->setCurrentIndex(lagarithAvailable ? 0 : 1);
            render.SetVideoCodec(lagarithAvailable ? 0 : 1);
        }
        SetComboIndexQuietly(directionComboBox, render.GetTurnDirection());
    }
    PlaceAtScreenCorner();
    show();
}

// Puts the window frame into the bottom right corner of the area left free by the task bar: a
// frame of 600 x 180 in an area of 1920 x 1040 at the origin goes to 1320, 860. The result depends
// on the current size, so size changes must come first.
void DialogVideoCapture::PlaceAtScreenCorner()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    QRect placed = frameGeometry();
    placed.moveBottomRight(area.bottomRight());
    move(placed.topLeft());
}

// Shows the panels for choosing size and options, and hides the running time. The turntable
// options appear only in turntable mode.
void DialogVideoCapture::ShowSetupLayout()
{
    frame_Button->show();
    // setChecked does not emit clicked, so releasing the button here does not resume a recording.
    pauseBtn_1->setChecked(false);
    if (titleBar != nullptr)
        titleBar->SetTitle(captureMode == AnimationMode ? tr("Animation") : tr("Turntable Video Capture"));
    frame_Size->show();
    frame_Option->setVisible(captureMode == TurntableMode);
    frame_Duration->hide();
    frame_Button->adjustSize();
    adjustSize();
}

// Starts from the set-up layout in both cases, which also releases the pause button and sets the
// title, and then swaps the panels for a recording.
void DialogVideoCapture::SetRecordingLayout(bool recording)
{
    ShowSetupLayout();
    if (recording) {
        frame_Size->hide();
        frame_Option->hide();
        frame_Button->hide();
        frame_Duration->show();
        // A turntable take has a known length, so it shows the total and offers no pause or stop.
        // An animation take shows no total and has both buttons.
        const bool turntable = captureMode == TurntableMode;
        for (QWidget* label : {static_cast<QWidget*>(lable_slush), static_cast<QWidget*>(label_Duration),
                               static_cast<QWidget*>(label_16)})
            label->setVisible(turntable);
        pauseBtn_1->setVisible(!turntable);
        stopBtn_1->setVisible(!turntable);
        timeLayout->setContentsMargins(turntable ? 33 : 0, 0, 0, 0);
    } else {
        frame_Size->show();
        frame_Option->setVisible(captureMode == TurntableMode);
        frame_Duration->hide();
        frame_Button->show();
    }
    adjustSize();
}

// The buttons are checkable and stay down after a click, so their state has to be put back by
// code.
void DialogVideoCapture::SetButtonsCheckedQuietly(bool checked)
{
    for (QPushButton* button : {startBtn, pauseBtn_1, stopBtn_1}) {
        const QSignalBlocker quiet(button);
        button->setChecked(checked);
    }
}

// Returns the fields and the time display to their starting values. The constructor also clears
// owner and mode; CloseCapture keeps both, because the callers that close the capture go on using
// them afterwards.
void DialogVideoCapture::ResetCaptureState(bool clearOwner)
{
    if (clearOwner) {
        owner = nullptr;
        captureMode = TurntableMode;
    }
    recordingRunning = false;
    dockFloating = false;
    duration = 3.0f;
    {
        // The blocked signal means OnChangeDurationTime does not run, so duration and its label
        // are set by hand beside it.
        const QSignalBlocker quiet(durationSpinBox);
        durationSpinBox->setValue(3.0);
    }
    label_Duration->setText(QStringLiteral("3"));
    const QList<QLabel*> digits = {MinLabel_1, MinLabel_2, Spacer_2, SecondLabel_1, SecondLabel_2};
    if (captureMode == AnimationMode) {
        // The colon is set only here, since UpdateRecordingTime replaces just the four digits.
        Spacer_2->setPixmap(DigitPixmap(kAnimationImages + QStringLiteral("ani_img_num_colon.svg")));
        for (QLabel* label : digits) {
            label->setVisible(true);
            label->setFixedSize(kDigitSize);
        }
    } else {
        // Undoes what animation mode did to the labels: the pictures go and the fixed size is
        // lifted, so that text fits again.
        for (QLabel* label : digits) {
            label->setPixmap(QPixmap());
            label->setMinimumSize(0, 0);
            label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        // The first four entries of the list are hidden, leaving SecondLabel_2 to show the
        // turntable seconds as plain text.
        for (int i = 0; i < 4; ++i)
            digits[i]->hide();
        label_Duration->setStyleSheet(kLargeText);
        SecondLabel_2->setStyleSheet(kLargeText);
    }
    gridLayout_5->removeWidget(startBtn);
    gridLayout_5->addWidget(startBtn, 1, 0);
    SetButtonsCheckedQuietly(false);
    frame_Codec->show();
    update();
}

// In turntable mode the elapsed time is one rounded number, so 2.6 shows as 3. In animation mode
// it is split over four digit pictures: 125.4 seconds gives 2 minutes and 5 seconds, shown as 0,
// 2, 0, 5. Hours are dropped, so 3725 seconds shows the same.
void DialogVideoCapture::UpdateRecordingTime(double seconds)
{
    SecondLabel_2->setText(QString::number(seconds, 'f', 0));
    // Rounding to two decimals comes before the fraction is cut off, so 59.996 counts as 60 and
    // shows one minute, not 59 seconds.
    const int whole = QString::number(seconds, 'f', 2).section(QLatin1Char('.'), 0, 0).toInt();
    const QString minutes = QString::number((whole % 3600) / 60);
    const QString secs = QString::number((whole % 3600) % 60);
    if (captureMode == AnimationMode) {
        // Setting a picture replaces the text that SecondLabel_2 was given above.
        MinLabel_1->setPixmap(DigitPixmap(GetDigitImagePath(minutes, true)));
        MinLabel_2->setPixmap(DigitPixmap(GetDigitImagePath(minutes, false)));
        SecondLabel_1->setPixmap(DigitPixmap(GetDigitImagePath(secs, true)));
        SecondLabel_2->setPixmap(DigitPixmap(GetDigitImagePath(secs, false)));
    }
    adjustSize();
    update();
}

// Picks one digit of a number of one or two digits and returns its image: "42" gives 4 for the
// tens and 2 for the units, and "7" gives 0 and 7.
QString DialogVideoCapture::GetDigitImagePath(const QString& number, bool tens)
{
    QString digit = number;
    if (number.size() == 2)
        digit = tens ? number.left(1) : number.right(1);
    else if (number.size() == 1)
        digit = tens ? QStringLiteral("0") : number;
    // Only 0 to 8 are matched. The digit 9 reaches its image through the fallback, as does an
    // empty or longer text.
    const bool known = digit.size() == 1 && digit[0] >= QLatin1Char('0') && digit[0] <= QLatin1Char('8');
    return kAnimationImages + QStringLiteral("ani_img_num_0%1.svg").arg(known ? digit : QStringLiteral("9"));
}

// Changes 1023 x 767 to 1024 x 768. Both upper limits are the even number 5000, so there is always
// room to grow.
void DialogVideoCapture::MakeCaptureSizeEven()
{
    // The encoder's chroma planes halve the size, so odd sizes grow by one.
    if (widthSpinBox->value() % 2 != 0) {
        widthSpinBox->setValue(widthSpinBox->value() + 1);
        // setValue does not emit editingFinished, so the new size has to be applied by a direct
        // call.
        OnChangeAvatarWindowSize();
    }
    if (heightSpinBox->value() % 2 != 0) {
        heightSpinBox->setValue(heightSpinBox->value() + 1);
        OnChangeAvatarWindowSize();
    }
}

// Prepares the output, creates the video object for the mode, begins the recording and only then
// changes the window and the panel. A failure before that point leaves the recording layout
// untouched.
void DialogVideoCapture::OnStartRecording()
{
    if (owner == nullptr)
        return;
    Library* library = GetContext().library;
    if (captureMode == AnimationMode && !owner->HasAnimationToCapture()) {
        ShowMessageBox(tr("Please record an Animation first."));
        // The click has already checked the button, so it is released when no recording starts.
        startBtn->setChecked(false);
        return;
    }
    // The last take's output is removed while workFolder and videoFilePath still point to it; both
    // are overwritten below.
    RemoveCaptureOutput();
    QString folder;
    // The folder decides the later clean-up: the work folder is removed whole, but from the
    // process data folder used as a fallback only the video file is deleted.
    if (GetWritableWorkFolder(folder)) {
        fileOnlyCleanup = false;
    } else {
        folder = GetProcessDataFolder(true);
        fileOnlyCleanup = true;
    }
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    workFolder = folder;
    videoFilePath = folder + QStringLiteral("video.avi");
    if (captureMode == AnimationMode)
        owner->CreateAnimationVideoObject(captureRect);
    else
        owner->CreateTurntableVideoObject(captureRect, static_cast<int>(duration));
    // Must come before BeginVideoRecording, which takes its size from the boxes.
    MakeCaptureSizeEven();
    frameCount = 0;
    if (!owner->BeginVideoRecording(widthSpinBox->value(), heightSpinBox->value(), videoFilePath)) {
        // A recording that cannot begin closes the whole panel and deletes the video object just
        // created.
        AbortCapture();
        return;
    }
    // The slot is off while the window changes over and is connected again below, so a click
    // handled in between does not start a second recording.
    disconnect(startBtn, &QPushButton::clicked, this, &DialogVideoCapture::OnStartRecording);
    owner->Set3DOverlayPanelsVisible(false);
    owner->SetCaptureBarControlsEnabled(false);
    if (library != nullptr)
        library->ClearSelection();
    if (captureMode == AnimationMode) {
        // The time line moves while it still takes edits.
        owner->MoveCaptureTimeLineToStart();
        SetAnimationControlsEnabled(false);
        owner->SetCaptureAnimationRunning(true);
    }
    SetRecordingLayout(true);
    // The dot-dash border comes off the view before recording is switched on.
    SetViewHighlight(false);
    owner->SetVideoRecording(true);
    connect(startBtn, &QPushButton::clicked, this, &DialogVideoCapture::OnStartRecording);
    frame_Codec->hide();
    update();
}

// Brings the window in line with the pause button and does not toggle it, so repeated calls change
// nothing more. While paused, recording and playback stand still and the animation can be edited;
// resuming reverses all of it.
void DialogVideoCapture::UpdatePauseState()
{
    if (captureMode != AnimationMode || owner == nullptr)
        return;
    const bool pausing = pauseBtn_1->isChecked();
    owner->SetVideoRecording(!pausing);
    SetAnimationControlsEnabled(pausing);
    owner->SetCaptureAnimationRunning(!pausing);
    owner->SetCaptureBarControlsEnabled(pausing);
}

// Pauses by code as if the user had pressed the button. setChecked emits no clicked signal, so the
// update is called directly. An animation that is already paused is left alone.
void DialogVideoCapture::PauseAtAnimationEnd()
{
    if (captureMode != AnimationMode || pauseBtn_1->isChecked())
        return;
    pauseBtn_1->setChecked(true);
    UpdatePauseState();
}

void DialogVideoCapture::OnPauseRecording()
{
    UpdatePauseState();
}

// Hands the take to the main window to finish, then gives back the animation controls. No file is
// removed here; RemoveCaptureOutput does that at the next start, on a cancel or close, or in the
// destructor.
void DialogVideoCapture::OnFinishRecord()
{
    if (owner == nullptr)
        return;
    owner->FinishVideoCapture();
    if (captureMode == AnimationMode) {
        SetAnimationControlsEnabled(true);
        owner->SetCaptureModeActionsEnabled(true);
        owner->SetPlayTypeSelectorEnabled(true);
        owner->SetCaptureAnimationRunning(false);
    }
}

void DialogVideoCapture::OnDeleteVideoObject()
{
    if (owner == nullptr)
        return;
    // Recording is switched off before its video object is deleted, so no frame is meant for an
    // object that is gone.
    owner->SetVideoRecording(false);
    owner->DeleteVideoObject();
}

// Drops the running take and returns to the set-up layout, with the panel still open for another
// try. The video object is deleted before the output, because Windows does not delete a file that
// is still open.
void DialogVideoCapture::OnCancelRecording()
{
    ShowSetupLayout();
    if (owner != nullptr) {
        owner->Set3DOverlayPanelsVisible(true);
        OnDeleteVideoObject();
        owner->SetCaptureBarControlsEnabled(true);
        if (captureMode == AnimationMode) {
            SetAnimationControlsEnabled(true);
            owner->SetCaptureAnimationRunning(false);
        }
    }
    RemoveCaptureOutput();
    startBtn->setChecked(false);
    SetViewHighlight(true);
    frame_Codec->show();
    adjustSize();
    // The panel has just changed size, so it is moved into the corner again.
    PlaceAtScreenCorner();
    update();
}

// Resets the panel, gives the dock and the controls back to the main window and hides the dialog,
// which can then be opened again. The video object and the output are left to the callers.
void DialogVideoCapture::CloseCapture()
{
    ResetCaptureState(false);
    if (owner != nullptr) {
        SetViewHighlight(false);
        owner->GiveBack3DDock(captureRect, dockFloating);
        owner->Set3DOverlayPanelsVisible(true);
        if (Library* library = GetContext().library)
            library->SetPopupOpen(false);
        owner->SetCaptureBarControlsEnabled(true);
        // Every way out gives the play-type choice back: after a turntable
        // take nothing else would.
        owner->SetPlayTypeSelectorEnabled(true);
    }
    hide();
}

// CloseCapture keeps the owner, which OnDeleteVideoObject still needs.
void DialogVideoCapture::AbortCapture()
{
    CloseCapture();
    OnDeleteVideoObject();
}

void DialogVideoCapture::SetAnimationControlsEnabled(bool enabled)
{
    if (owner == nullptr)
        return;
    owner->SetAnimationEditingEnabled(enabled);
    owner->SetAnimationRecordActionEnabled(enabled);
}

// While set up for capture, the view has a dot-dash border in the capture colour. Switched off, it
// has no border except a solid one on the focused widget.
void DialogVideoCapture::SetViewHighlight(bool on)
{
    if (owner == nullptr)
        return;
    QWidget* container = owner->Get3DViewWidget();
    if (container == nullptr)
        return;
    const ColorAndStyleSheet* colours = ColorAndStyleSheet::GetInstance();
    container->setStyleSheet(
        on ? QStringLiteral("QWidget {border: 2px dot-dash %1;}").arg(colours->videoCaptureHighlightColor)
           : QStringLiteral("QWidget {border: none;} :focus {border: 2px solid %1;}").arg(colours->fontDockOverColor));
}

// Removes the video file alone or the whole work folder, as OnStartRecording decided. An empty
// path removes nothing, so it can be called before a first take.
void DialogVideoCapture::RemoveCaptureOutput()
{
    if (fileOnlyCleanup)
        RemoveWritable(videoFilePath);
    else if (!workFolder.isEmpty())
        RemoveWorkFolder(workFolder);
}

// Shared by the close button and Escape. During a take it only cancels and returns false, so the
// panel stays open and a second attempt closes it. Otherwise it restores the main window, removes
// the output and returns true. The owner is not tested here; both callers do that first.
bool DialogVideoCapture::LeaveCapture()
{
    if (owner->IsVideoCaptureInProgress()) {
        OnCancelRecording();
        return false;
    }
    AbortCapture();
    owner->GiveBack3DDock(captureRect, dockFloating);
    owner->RestoreCaptureToolBars();
    owner->Set3DOverlayPanelsVisible(true);
    owner->SetCaptureBarControlsEnabled(true);
    if (captureMode == AnimationMode) {
        SetAnimationControlsEnabled(true);
        owner->SetCaptureModeActionsEnabled(true);
        owner->SetPlayTypeSelectorEnabled(true);
    }
    RemoveCaptureOutput();
    return true;
}

// An ignored close event keeps the dialog open, which is how a close during a take becomes a
// cancel.
void DialogVideoCapture::closeEvent(QCloseEvent* event)
{
    if (owner == nullptr || LeaveCapture())
        event->accept();
    else
        event->ignore();
}

// Keys other than Escape stop here, so Enter does not reach QDialog and press a default button.
// Escape goes on to the base class only once the capture has really been left.
void DialogVideoCapture::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || owner == nullptr) {
        event->accept();
        return;
    }
    if (LeaveCapture())
        KqDialog::keyPressEvent(event);
}

} // namespace Quilvane
