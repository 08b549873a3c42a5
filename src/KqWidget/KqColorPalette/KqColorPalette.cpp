/*
 * Builds the modal colour dialog, keeps one current colour in step with its views and the caller,
 * and stores the layout and custom palette. Colour changes go through SetCurrentColor, which
 * writes the current entry, then updates the views and emits ColorChanged. Two checkable buttons
 * hold the library and eyedropper states; their toggled signals do the switching, so other code
 * only changes the check. exec() stops the simulation timer and the hide event restores it. The
 * closed flag makes the closing steps run once per run, whether done(), the end of exec() or the
 * destructor starts them.
 */
#include "KqWidget/KqColorPalette/KqColorPalette.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QVBoxLayout>

#include "GuiLog.h"
#include "KqWidget/KqColorPalette/KqColorLuminancePicker.h"
#include "KqWidget/KqColorPalette/KqColorPaletteColorView.h"
#include "KqWidget/KqColorPalette/KqColorPicker.h"
#include "KqWidget/KqColorPalette/KqColorSwatchFileSave.h"
#include "KqWidget/KqColorPalette/KqColorSwatchPalette.h"
#include "KqWidget/KqColorPalette/KqColorSwatchPaletteFrame.h"
#include "KqWidget/KqColorPalette/KqCustomColorPalette.h"
#include "KqWidget/KqColorPalette/KqSpoidColorPicker.h"
#include "KqWidget/KqEditor.h"
#include "KqWidget/KqPushButton.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/ColorSwatchFileVersions.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/ModalDialogRecord.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr int kIconKind = 6;
constexpr int kCloseModeSignal = 2;
// Unscaled minimum widths of the dialog with the swatch library open and collapsed. The panel
// inside keeps its own fixed width in both states.
constexpr int kLibraryShownWidth = 700;
constexpr int kLibraryHiddenWidth = 440;
// Qt's largest widget size, which amounts to no maximum width.
constexpr int kUnlimitedWidth = 16777215;
constexpr int kPanelWidth = 406;
constexpr int kFieldHeight = 95;
constexpr int kStripHeight = 30;
// The first is the box type passed to ShowTypedMessageBox, the second the result that means OK;
// SaveCustomPalette treats every other result as a refusal.
constexpr int kWarningOkCancel = 14;
constexpr int kWarningOk = 0;
const QSize kDefaultLibrarySize(764, 500);

// Free functions have no tr() of their own, so the translation context is named here.
QString Tr(const char* text)
{
    return QCoreApplication::translate("KqColorPalette", text);
}

QString PaletteGroup()
{
    return QStringLiteral("Palette");
}

// A fraction of the document's colour as a channel of 0 … 255, truncated
// toward zero; NaN gives 0.
int Channel(float fraction)
{
    // The saturating cast comes before the clamp because converting an out-of-range float straight
    // to int is undefined. 0.5 gives 127.5 and so 127, 1.2 gives 306 and so 255, and -0.1 gives
    // -25 and so 0.
    return std::clamp(SaturatingCast<int>(fraction * 255.0f), 0, 255);
}

QIcon SpoidIcon()
{
    QIcon icon;
    const struct {
        const char* path;
        QIcon::Mode mode;
    } files[] = {{":Quilvanix/Resources/Popup/icon_spoid_none.svg", QIcon::Normal},
                 {":Quilvanix/Resources/Popup/icon_spoid_over.svg", QIcon::Active},
                 {":Quilvanix/Resources/Popup/icon_spoid_on.svg", QIcon::Selected}};
    // Each image is registered for both the On and the Off state, so checking the button does not
    // by itself select another file; only the mode does.
    for (const auto& file : files) {
        for (const QIcon::State state : {QIcon::On, QIcon::Off})
            icon.addFile(QString::fromLatin1(file.path), QSize(1000, 1000), file.mode, state);
    }
    return icon;
}

QIcon ButtonIcon(const char* path)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(path), QSize(1000, 1000), QIcon::Normal, QIcon::On);
    return icon;
}

// Null when no Library instance exists or it has no frame. Callers test the result, so the dialog
// also runs without a main window and then leaves the timer alone.
MainFrameBase* MainFrame()
{
    return Library::HasInstance() ? Library::GetInstance()->GetMainFrame() : nullptr;
}

} // namespace

// The order matters: the current entry exists before any view is made, since views may ask the
// dialog for its colour, and the swatch frame exists before BuildButtons, whose first setChecked
// already shows it.
KqColorPalette::KqColorPalette(QWidget* parent, const KqColor& initial, bool withNameEditor) : KqDialog(parent)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QString fontSize = QString::number(theme->baseFontSize) + QStringLiteral("px");
    setObjectName(QStringLiteral("KqColorPalette"));
    setWindowOpacity(1.0);
    setFocusPolicy(Qt::StrongFocus);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setSizeGripEnabled(true);
    SetScaledStyleSheet(
        this,
        QStringLiteral("QFrame#Frame_Outter {background: %1; border: 1px solid %2;}QWidget#ColorPaletteDummyWidget "
                       "{background: transparent;}QLabel {font: %3; color: %4; background: transparent;}QSpinBox, "
                       "QDoubleSpinBox, QLineEdit {font: %3; color: %5; background: %6;border: 1px solid; "
                       "border-top-color: %7; border-left-color: %7; border-bottom-color: %8; border-right-color: "
                       "%8;}QRadioButton {font: %3; color: %4; background: transparent;}QToolButton {background: "
                       "transparent;}QDialog {background: %9; border: 1px solid %2;}QSizeGrip {background: "
                       "transparent;}QToolTip {background-color: #FFFFDC;}")
            .arg(theme->bgBase1DepthColor, theme->borderBaseNormalColor, fontSize, theme->fontListNormalColor,
                 theme->fontListNormalColor, theme->bgInputBoxNormalColor, theme->borderTop1DepthColor,
                 theme->borderBottom1DepthColor, theme->bgBase2DepthColor));

    // The document's alpha is not edited here: the dialog's colours are
    // opaque.
    currentEntry = new PaletteColorEntry(kSwatchSpaceRgb, Channel(initial.GetRed()), Channel(initial.GetGreen()),
                                         Channel(initial.GetBlue()), 0, initial.GetName());
    // LoadLibrarySize returns unscaled units, the form kept in the settings, so the size is
    // written back without unscaling.
    SaveLibrarySize(LoadLibrarySize(), false);

    mainColumn = new QVBoxLayout(this);
    mainColumn->setSpacing(10);
    mainColumn->setContentsMargins(4, 4, 4, 10);
    bodyRow = new QHBoxLayout();
    bodyRow->setSpacing(0);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setAlignment(Qt::AlignLeft);
    // This layout and the strip row have no parent yet. Assemble attaches them, and their widgets
    // then become children of the outer frame.
    panelColumn = new QVBoxLayout();
    panelColumn->setSpacing(13);
    panelColumn->setContentsMargins(20, 20, 20, 20);
    stripRow = new QHBoxLayout();
    stripRow->setSpacing(25);
    stripRow->setContentsMargins(0, 0, 0, 0);

    titleBar = new TitleBar(this, windowTitle(), kCloseModeSignal, false, false, false);
    titleBar->SetTitle(Tr("Color"));
    SetTitleBar(titleBar);
    // The X button takes the same path as Cancel and so ends in done() with a rejected result.
    connect(titleBar, &TitleBar::XButtonClicked, this, &KqColorPalette::OnCancelButtonClicked);

    outerFrame = new QFrame(this);
    outerFrame->setObjectName(QStringLiteral("Frame_Outter"));
    outerFrame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    outerFrame->setFixedWidth(kPanelWidth);
    if (withNameEditor) {
        nameEditor = new KqEditor(Tr("Color Name"), this);
        nameEditor->SwitchDisplayWidget(false);
        nameEditor->lineEdit->setStyleSheet(
            QStringLiteral("QLineEdit{background-color: transparent; border-color: transparent;}"));
        // The editor starts with the entry's name, so the entry has to be made first.
        nameEditor->SetTextSilently(currentEntry->GetName());
        connect(nameEditor, &KqEditor::editingFinished, this, &KqColorPalette::OnEditingFinished);
    }
    colorField = new KqColorPicker(this);
    colorField->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    colorField->setFixedHeight(kFieldHeight);
    channelStrip = new KqColorLuminancePicker(this);
    channelStrip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    channelStrip->setFixedHeight(kStripHeight);
    valueView = new KqColorPaletteColorView(this);
    valueView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Both palettes fall back to the assets folder's default palette, which
    // a fresh profile has only once the shipped one is put there.
    PrepareAssetsCopy(QStringLiteral("Palette/Default_Palette.aco"));
    customPalette = new KqCustomColorPalette(this);
    customPalette->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    swatchFrame = new KqColorSwatchPaletteFrame(this);
    eyedropper = new KqSpoidColorPicker(this);
    eyedropper->SetActive(false);
    // Key events sent to the eyedropper pass through eventFilter first, which lets Escape stop
    // picking without closing the dialog.
    eyedropper->installEventFilter(this);

    BuildButtons();
    Assemble();
}

// Also covers a dialog that was never run or is destroyed while open: the closing steps then run
// without questions, and a timer still held is given back its earlier state.
KqColorPalette::~KqColorPalette()
{
    if (!closed)
        RunClosingSteps(false);
    ForgetModalRecord();
    if (timerStopped) {
        timerStopped = false;
        if (MainFrameBase* frame = MainFrame())
            frame->SetSimulationTimerRunning(savedTimerState);
    }
    // The parts call back into the dialog while they go: they leave before
    // the dialog's own members do.
    delete swatchFrame;
    delete customPalette;
    // Direct children only: nested widgets are deleted by their own parents, so listing them as
    // well would delete them twice. The colour field, for example, belongs to the outer frame by
    // now.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    // The entries go after the widgets, which may still refer to them while they are destroyed.
    DeleteAllEntries();
    delete currentEntry;
    delete eyedropper;
}

// Needs the swatch frame to exist, because checking the library button below calls
// OnSwatchButtonClick at once.
void KqColorPalette::BuildButtons()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    libraryButton = new KqPushButton(QStringLiteral("palette  library").toUpper(), this);
    QIcon libraryIcon;
    libraryIcon.addFile(QStringLiteral(":Quilvanix/Resources/HideBar/hidebar_btn_colorpalette_Close.png"),
                        QSize(1000, 1000), QIcon::Normal, QIcon::On);
    // On carries the Close image and Off the Open one, as the library is open while the button is
    // checked: the image tells what the next click does.
    libraryIcon.addFile(QStringLiteral(":Quilvanix/Resources/HideBar/hidebar_btn_colorpalette_Open.png"),
                        QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    libraryButton->setIcon(libraryIcon);
    SetScaledIconSize(libraryButton, kIconKind, QSize(11, 9));
    libraryButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    libraryButton->setFixedWidth(25);
    libraryButton->SetOrientation(KqPushButton::Vertical);
    libraryButton->SetMirrored(false);
    libraryButton->setCheckable(true);
    connect(libraryButton, &QPushButton::toggled, this, &KqColorPalette::OnSwatchButtonClick);
    // The signal is already connected, so this opens the library. Assemble then collapses it again
    // unless the stored setting says it was shown.
    libraryButton->setChecked(true);

    spoidButton = new QPushButton(this);
    spoidButton->setObjectName(QStringLiteral("SpoidButton"));
    spoidButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    spoidButton->setFixedSize(45, 30);
    spoidButton->setCheckable(true);
    spoidButton->setChecked(false);
    spoidButton->setToolTip(Tr("Eyedropper"));
    spoidButton->setStyleSheet(QStringLiteral(
        "QPushButton#SpoidButton {border-image: url(:/Quilvanix/Resources/Property/btn_bg_none.svg); border-width : "
        "3px;}QPushButton#SpoidButton:hover {border-image: "
        "url(:/Quilvanix/Resources/Property/btn_bg_press.svg);}QPushButton#SpoidButton:pressed {border-image: "
        "url(:/Quilvanix/Resources/Property/btn_bg_press.svg);}QPushButton#SpoidButton:checked {border-image: "
        "url(:/Quilvanix/Resources/Property/btn_bg_press.svg);}"));
    spoidButton->setIcon(SpoidIcon());
    SetScaledIconSize(spoidButton, kIconKind, QSize(25, 25));
    connect(spoidButton, &QPushButton::toggled, this, &KqColorPalette::OnSpoidButtonClick);

    buttonBox = new QDialogButtonBox(this);
    okButton = buttonBox->addButton(QDialogButtonBox::Ok);
    okButton->setObjectName(QStringLiteral("OkButton"));
    okButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    okButton->setMinimumSize(73, 29);
    okButton->setText(QStringLiteral("OK"));
    okButton->setIcon(ButtonIcon(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_ok_none.svg"));
    SetScaledIconSize(okButton, kIconKind, QSize(12, 11));
    okButton->setDefault(true);
    cancelButton = buttonBox->addButton(QDialogButtonBox::Cancel);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    cancelButton->setMinimumSize(73, 29);
    cancelButton->setText(Tr("CANCEL"));
    cancelButton->setIcon(ButtonIcon(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_cancel_none.svg"));
    SetScaledIconSize(cancelButton, kIconKind, QSize(10, 10));
    // The box's own accepted and rejected signals stay unconnected: the
    // buttons go through the closing steps.
    connect(okButton, &QPushButton::clicked, this, &KqColorPalette::OnOKButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this, &KqColorPalette::OnCancelButtonClicked);

    SetAdjustSizeOnRescale(false);
    SetScaledStyleSheet(
        libraryButton,
        QStringLiteral("QPushButton#KqPushButton {border-image: none; border-width: 0px; background: %1; font: %2; "
                       "color: %3; border-style: none; margin: 2px 0px -2px 0px; padding: -1px 0px 0px 0px;border-top: "
                       "1px solid %4; border-left: 1px solid %4; border-bottom: 0px solid %4; border-right: 1px solid "
                       "%4;}QPushButton#KqPushButton:hover {color: %5;}")
            .arg(theme->bgPopup3DepthColor, QString::number(theme->baseFontSize) + QStringLiteral("px"),
                 theme->fontTabNormalColor, theme->borderBaseNormalColor, theme->fontDockOverColor));
}

// Places the finished widgets and restores the library's stored state. It runs last in the
// constructor because it needs the buttons as well as the views.
void KqColorPalette::Assemble()
{
    // A layout's menu bar sits above its contents, outside the margins and spacing, so the title
    // bar spans the full width of the dialog.
    mainColumn->setMenuBar(titleBar);
    outerFrame->setLayout(panelColumn);
    if (nameEditor != nullptr)
        panelColumn->addWidget(nameEditor);
    panelColumn->addWidget(colorField);
    stripRow->addWidget(spoidButton);
    stripRow->addWidget(channelStrip);
    // The panel column is already set on the outer frame, so adding the row here also moves the
    // eyedropper button and the strip into that frame.
    panelColumn->addLayout(stripRow);
    panelColumn->addWidget(valueView);
    panelColumn->addWidget(customPalette);
    bodyRow->addWidget(outerFrame);
    bodyRow->addWidget(libraryButton);
    bodyRow->addWidget(swatchFrame);
    mainColumn->addLayout(bodyRow);
    mainColumn->addWidget(buttonBox, 0, Qt::AlignCenter);

    QSettings settings;
    settings.beginGroup(PaletteGroup());
    const bool shown = settings.value(QStringLiteral("ColorLibraryShow"), false).toBool();
    // BuildButtons left the button checked. A stored true therefore changes nothing and emits no
    // signal, while a stored false emits toggled and collapses the library.
    libraryButton->setChecked(shown);
    if (!shown)
        OnSwatchButtonClick(false);

    SetScaleMinMaxSize(false);
    // Sets the minimum for the state just restored: 700 with the library, 440 without, before
    // scaling.
    SetScaledMinimumWidth(this, libraryButton->isChecked() ? kLibraryShownWidth : kLibraryHiddenWidth, false);
}

QString KqColorPalette::GetCurrentColorName() const
{
    return currentEntry != nullptr ? currentEntry->GetName() : QString();
}

KqColor KqColorPalette::GetCurrentKqColor() const
{
    return currentEntry != nullptr ? currentEntry->ToKqColor() : KqColor();
}

// Does not compare with the old colour, so setting the same colour again still updates the views
// and emits the signal. A listener that calls back in here has to guard against recursion itself.
void KqColorPalette::SetCurrentColor(const QColor& color, const QString& name)
{
    // The entry changes before the views, so a view that asks the dialog for its colour while
    // updating gets the new one.
    currentEntry->SetColor(color);
    currentEntry->SetName(name);
    if (nameEditor != nullptr)
        nameEditor->SetTextSilently(name);
    colorField->OnColorChanged(color);
    channelStrip->OnColorChanged(color);
    valueView->SetColor(color);
    KqColor announced(static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
                      static_cast<float>(color.blueF()), static_cast<float>(color.alphaF()));
    announced.SetName(name);
    // Emitted last, when the entry and all views already agree, so a listener may read either.
    Q_EMIT ColorChanged(announced);
}

void KqColorPalette::SetCurrentColor(const KqColor& color)
{
    QColor value;
    // setRgbF does not clamp: a component above 1 would give an extended-range colour, and an
    // alpha outside 0 to 1 is refused. Here a red of 1.3 becomes 1.0 and -0.2 becomes 0.
    value.setRgbF(std::clamp(color.GetRed(), 0.0f, 1.0f), std::clamp(color.GetGreen(), 0.0f, 1.0f),
                  std::clamp(color.GetBlue(), 0.0f, 1.0f), std::clamp(color.GetAlpha(), 0.0f, 1.0f));
    SetCurrentColor(value, color.GetName());
}

void KqColorPalette::SetCurrentColorKeepingName(const QColor& color)
{
    SetCurrentColor(color, GetCurrentColorName());
}

int KqColorPalette::GetCurrentHue() const
{
    // Qt reports a hue of -1 for greys, which have none. The views get 0 instead, so a marker
    // position worked out from it stays in range.
    return currentEntry != nullptr ? std::max(currentEntry->GetQColor().hsvHue(), 0) : 0;
}

int KqColorPalette::GetCurrentSaturation() const
{
    return currentEntry != nullptr ? currentEntry->GetQColor().hsvSaturation() : 0;
}

int KqColorPalette::GetCurrentValue() const
{
    return currentEntry != nullptr ? currentEntry->GetQColor().value() : 0;
}

int KqColorPalette::GetCurrentRed() const
{
    return currentEntry != nullptr ? currentEntry->GetQColor().red() : 0;
}

int KqColorPalette::GetCurrentGreen() const
{
    return currentEntry != nullptr ? currentEntry->GetQColor().green() : 0;
}

int KqColorPalette::GetCurrentBlue() const
{
    return currentEntry != nullptr ? currentEntry->GetQColor().blue() : 0;
}

QColor KqColorPalette::GetCurrentEntryColor() const
{
    // Without an entry this is an invalid QColor, unlike the channel getters above, which give 0.
    return currentEntry != nullptr ? currentEntry->GetQColor() : QColor();
}

void KqColorPalette::SetChannelMode(int mode)
{
    // Clamps to the six channels, so 7 becomes 5 and -1 becomes 0. Nothing is redrawn here: the
    // field and strip change through the four update methods that follow.
    channelMode = std::clamp(mode, 0, 5);
}

// The views are made one after another, so a call that arrives during construction can find this
// one or the strip still null; the update methods then do nothing.
void KqColorPalette::UpdateFieldMarker()
{
    if (colorField != nullptr)
        colorField->UpdateMarker();
}

void KqColorPalette::UpdateFieldImage()
{
    if (colorField != nullptr)
        colorField->RebuildImage();
}

void KqColorPalette::UpdateStripMarker()
{
    if (channelStrip != nullptr)
        channelStrip->UpdateMarker();
}

void KqColorPalette::UpdateStripImage()
{
    if (channelStrip != nullptr)
        channelStrip->RebuildImage();
}

// Deselects the entries of every list, including libraries not on display, but restyles only the
// custom chips and those of the palette now shown.
void KqColorPalette::ClearSelection()
{
    for (PaletteColorEntry* entry : customEntries)
        entry->Deselect();
    if (customPalette != nullptr)
        customPalette->UpdateAllChipStyles();
    for (PaletteColorEntryList& list : swatchEntries) {
        for (PaletteColorEntry* entry : list)
            entry->Deselect();
    }
    if (swatchFrame != nullptr) {
        if (KqColorSwatchPalette* palette = swatchFrame->GetCurrentPalette())
            palette->UpdateAllChipStyles();
    }
}

PaletteColorEntryList* KqColorPalette::GetCurrentSwatchEntries()
{
    const int index = swatchFrame != nullptr ? swatchFrame->GetCurrentIndex() : -1;
    // The pointer leads into the dialog's own list and does not outlast a change to it, such as
    // DeleteAllEntries. With two lists, index 2 or -1 gives null.
    return index >= 0 && index < swatchEntries.size() ? &swatchEntries[index] : nullptr;
}

void KqColorPalette::CopySwatchesToCustomPalette(bool add)
{
    if (customPalette != nullptr)
        customPalette->OnCopyFromColorPalette(add);
}

void KqColorPalette::SwitchOffLibrary()
{
    // Unchecking the button emits toggled, and OnSwatchButtonClick does the hiding. With the
    // library already closed nothing happens.
    if (libraryButton != nullptr)
        libraryButton->setChecked(false);
}

QSize KqColorPalette::GetScaledChipSize() const
{
    return ScaleSize(QSize(22, 22));
}

QSize KqColorPalette::GetScaledNameSize() const
{
    return ScaleSize(QSize(60, 22));
}

float KqColorPalette::GetScaledFontSize() const
{
    return static_cast<float>(ScaleInt(ColorAndStyleSheet::GetInstance()->baseFontSize));
}

// Goes through the button, so its check mark, the cursor and the picker change together in
// OnSpoidButtonClick. Repeated calls have no further effect.
void KqColorPalette::StopEyedropper()
{
    if (spoidButton != nullptr && spoidButton->isChecked())
        spoidButton->setChecked(false);
}

void KqColorPalette::DeleteSelectedColor()
{
    if (customPalette != nullptr)
        customPalette->DeleteSelectedColor();
}

void KqColorPalette::MoveOrInsertChip(int target, int source, int sourceKind)
{
    if (customPalette != nullptr)
        customPalette->MoveOrInsertChip(target, source, sourceKind);
}

// Clears the closed flag so that a dialog used again gets its closing steps again. The current
// entry survives the run, so the caller can read the chosen colour afterwards.
int KqColorPalette::exec()
{
    closed = false;
    RecordModalDialog(this);
    if (MainFrameBase* frame = MainFrame()) {
        // The earlier state is kept, not assumed to be running, so a simulation that was paused
        // before the dialog stays paused after it. With no frame, timerStopped stays false and
        // nothing is restored.
        savedTimerState = frame->IsSimulationTimerRunning();
        frame->SetSimulationTimerRunning(false);
        timerStopped = true;
    }
    const int result = QDialog::exec();
    // A hide from outside ends the run without a button: the palette is
    // still saved and emptied, without asking.
    if (!closed)
        RunClosingSteps(false);
    ForgetModalRecord();
    return result;
}

// Runs the closing steps before the base class hides the window, so any question about saving
// appears while the dialog is still open.
void KqColorPalette::done(int result)
{
    if (!closed)
        RunClosingSteps(true);
    KqDialog::done(result);
}

void KqColorPalette::OnOKButtonClicked()
{
    // QDialog::accept() calls done(), which is overridden here; the same holds for reject() below.
    accept();
}

void KqColorPalette::OnCancelButtonClicked()
{
    reject();
}

// Only the entry's name changes. ColorChanged is not emitted, so a listener learns the new name
// with the next colour or by reading the entry.
void KqColorPalette::OnEditingFinished()
{
    if (nameEditor != nullptr && currentEntry != nullptr)
        currentEntry->SetName(nameEditor->GetText());
}

void KqColorPalette::RunClosingSteps(bool interactive)
{
    // Set before anything that can open a message box, so a second close arriving meanwhile does
    // not start the steps again.
    closed = true;
    StopEyedropper();
    // Saving needs the entries, so it comes before they are deleted; the chips that show them are
    // cleared in between.
    SaveCustomPalette(interactive);
    if (customPalette != nullptr)
        customPalette->ClearChips();
    if (swatchFrame != nullptr)
        swatchFrame->ClearAllPaletteChips();
    DeleteAllEntries();
    ForgetModalRecord();
}

void KqColorPalette::SaveCustomPalette(bool interactive)
{
    // Stops here with no palette, no change or a successful write to the usual file. What follows
    // handles a failed write only.
    if (customPalette == nullptr || !customPalette->IsChanged() || customPalette->SaveIfChanged())
        return;
    const QString assetsFolder = EnsureTrailingSlash(GetAssetsFolderPath()) + QStringLiteral("Palette/");
    // The destructor and a hide from outside come this way: nobody can be asked then, so the
    // failure is logged and the changes are dropped.
    if (!interactive) {
        qCWarning(lcGui, "The custom palette could not be written to %s",
                  qPrintable(KqCustomColorPalette::CustomPaletteFilePath()));
        return;
    }
    // Drops the file name from the path: D:/Art/Mine.aco gives D:/Art, then D:/Art/ with the
    // slash. The folder picker opens there.
    QString folder =
        EnsureTrailingSlash(KqCustomColorPalette::CustomPaletteFilePath().section(QLatin1Char('/'), 0, -2));
    const QString text = Tr("Custom Palette cannot be saved.") + QStringLiteral("<br><br>") +
                         Tr("Press OK to select a folder to save the Custom Palette.") + QStringLiteral("<br>") +
                         Tr("Press Cancel to close the Color Dialog.");
    // Cancel in the warning, and a box nobody answers, close without the
    // palette.
    while (ShowTypedMessageBox(text, kWarningOkCancel) == kWarningOk) {
        const QString chosen =
            QFileDialog::getExistingDirectory(nullptr, Tr("Save Custom Palette"), folder, QFileDialog::ShowDirsOnly);
        // Cancelling the picker does not close the dialog. The warning comes back, and the next
        // picker starts in the assets palette folder.
        if (chosen.isEmpty()) {
            folder = assetsFolder;
            continue;
        }
        folder = EnsureTrailingSlash(chosen);
        // Constructing the object writes the file, and its status tells the outcome. On failure
        // the loop shows the warning again and the picker reopens at the folder just tried.
        const KqColorSwatchFileSave save(customEntries, folder + QStringLiteral("Custom_Palette.aco"));
        if (save.GetStatus() == KqColorSwatchFileSave::kWritten) {
            QSettings settings;
            settings.beginGroup(QStringLiteral("Path"));
            // Stored only after a successful write, so a folder that refused the file is not
            // remembered.
            settings.setValue(QStringLiteral("CustomPaletteFolderPath"), folder);
            return;
        }
    }
}

// Runs at closing and again in the destructor. Clearing the outer list keeps the second pass from
// meeting swatch lists already deleted.
void KqColorPalette::DeleteAllEntries()
{
    DeletePaletteColorEntries(customEntries);
    for (PaletteColorEntryList& list : swatchEntries)
        DeletePaletteColorEntries(list);
    swatchEntries.clear();
}

void KqColorPalette::ForgetModalRecord()
{
    // Clears the record only while it names this dialog, so another dialog recorded since then
    // keeps its entry.
    if (GetModalDialog() == this)
        RecordModalDialog(nullptr);
}

void KqColorPalette::OnSwatchButtonClick(bool checked)
{
    if (swatchFrame == nullptr)
        return;
    if (checked) {
        // The minimum is raised while the frame is still hidden: resizeEvent does not store a
        // resize this causes, so the remembered width is still there to be loaded below.
        SetScaledMinimumWidth(this, kLibraryShownWidth, true);
        // The collapsed state caps the width at 440. Without lifting that first, the resize below
        // would be cut to it.
        setMaximumWidth(kUnlimitedWidth);
        swatchFrame->show();
        QSize size = ScaleSize(LoadLibrarySize());
        // Only the width is restored. The height stays as it is, so opening the library does not
        // make the window jump vertically.
        size.setHeight(height());
        resize(size);
        SaveLibrarySize(size, true);
    } else {
        // Hidden before the width shrinks, so that resizeEvent does not store the narrow width as
        // the library size.
        swatchFrame->hide();
        SetScaledMinimumWidth(this, kLibraryHiddenWidth, true);
        setMaximumWidth(kLibraryHiddenWidth);
    }
}

// Suspends or resumes picking without touching the button. It stays checked, which is how
// leaveEvent knows to switch picking on again.
void KqColorPalette::SetEyedropperOn(bool on)
{
    if (on) {
        eyedropper->SetActive(true);
        SetEyedropperCursor(eyedropper, true);
    } else {
        SetEyedropperCursor(eyedropper, false);
        eyedropper->SetActive(false);
    }
}

void KqColorPalette::OnSpoidButtonClick(bool checked)
{
    SetEyedropperCursor(eyedropper, checked);
    eyedropper->SetActive(checked);
}

QSize KqColorPalette::LoadLibrarySize() const
{
    // Without a usable base size the 764 by 500 default is returned and the settings are not read.
    if (baseSize().isEmpty())
        return kDefaultLibrarySize;
    QSettings settings;
    settings.beginGroup(PaletteGroup());
    return settings.value(QStringLiteral("ColorPaletteSize"), kDefaultLibrarySize).toSize();
}

void KqColorPalette::SaveLibrarySize(const QSize& size, bool unscale) const
{
    QSettings settings;
    settings.beginGroup(PaletteGroup());
    // Sizes are kept unscaled so they hold when the display scale changes: at a scale of 1.5, a
    // window of 1146 by 750 is stored as 764 by 500.
    settings.setValue(QStringLiteral("ColorPaletteSize"), unscale ? UnscaleSize(size) : size);
}

bool KqColorPalette::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // One press of Escape arrives as a shortcut override, a key press and a release. All three are
    // swallowed, so none goes on to close the dialog. The type is tested before the cast, which is
    // valid for key events only.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
        watched->objectName() == QLatin1String("KqSpoidColorPicker") &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        StopEyedropper();
        return true;
    }
    return false;
}

void KqColorPalette::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Escape works in two steps: the first press stops an active eyedropper, the next one cancels
    // the dialog.
    case Qt::Key_Escape:
        event->accept();
        if (spoidButton->isChecked())
            spoidButton->setChecked(false);
        else
            OnCancelButtonClicked();
        return;
    case Qt::Key_Delete:
        event->accept();
        customPalette->DeleteSelectedColor();
        return;
    default:
        // Return and Enter do not press the default button: a typed value
        // is confirmed in its field, not by closing the dialog.
        event->ignore();
        return;
    }
}

void KqColorPalette::enterEvent(QEnterEvent* event)
{
    // Over the dialog its own controls work; the eyedropper picks outside.
    if (spoidButton->isChecked() && !chipDragging)
        SetEyedropperOn(false);
    event->accept();
}

// The counterpart of enterEvent. While a chip is dragged both leave the eyedropper alone, so a
// drag across the border does not start picking.
void KqColorPalette::leaveEvent(QEvent* event)
{
    if (spoidButton->isChecked() && !chipDragging)
        SetEyedropperOn(true);
    event->accept();
}

void KqColorPalette::resizeEvent(QResizeEvent* event)
{
    // A collapsed dialog's size is not stored, so the width used with the library open is kept for
    // the next time it opens.
    if (swatchFrame != nullptr && swatchFrame->isVisible())
        SaveLibrarySize(event->size(), true);
    KqDialog::resizeEvent(event);
}

void KqColorPalette::hideEvent(QHideEvent* event)
{
    {
        QSettings settings;
        settings.beginGroup(PaletteGroup());
        // The dialog gets its hide event before its children are hidden, so the frame's visibility
        // still tells whether the library was open.
        const bool libraryShown = swatchFrame != nullptr && swatchFrame->isVisible();
        settings.setValue(QStringLiteral("ColorLibraryShow"), libraryShown);
        if (libraryShown)
            SaveLibrarySize(size(), true);
    }
    if (timerStopped) {
        // Cleared first, so the destructor does not set the timer a second time, by when something
        // else may have changed it.
        timerStopped = false;
        if (MainFrameBase* frame = MainFrame())
            frame->SetSimulationTimerRunning(savedTimerState);
    }
    ForgetModalRecord();
    event->accept();
}

} // namespace Quilvane
