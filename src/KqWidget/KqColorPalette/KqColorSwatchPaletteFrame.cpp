/*
 * Runs a tabbed view of swatch files whose tabs, zoom and display mode outlive the frame through
 * QSettings. The constructor builds the tab widget and the bottom bar before restoring anything,
 * because the restoring code drives those widgets. Files reach a tab through AddPalette, called
 * directly while restoring and from a delayed timer after the plus tab is clicked. Zoom and mode
 * are stored in the frame first, and then the current palette is told to refresh; another tab
 * catches up when it becomes current. The swatch entry lists and the copying itself belong to the
 * dialog, reached through ColorDialogServices.
 */
#include "KqWidget/KqColorPalette/KqColorSwatchPaletteFrame.h"

#include <optional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QIcon>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTabBar>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "KqWidget/KqColorPalette/KqColorSwatchPalette.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "KqWidget/KqColorPalette/PaletteViewControls.h"
#include "KqWidget/KqTabWidget.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Wait in milliseconds between a click on the plus tab and the request for a file.
constexpr int kFileDialogDelayMs = 500;
constexpr int kCopyQuestion = 12;
// Answers expected from the copy question; any other result leaves the custom palette as it is.
constexpr int kAnswerNew = 0;
constexpr int kAnswerAdd = 1;

QString Tr(const char* text)
{
    return QCoreApplication::translate("KqColorSwatchPaletteFrame", text);
}

QToolButton* ZoomButton(QWidget* parent, const char* name, const char* file)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(12, 12);
    button->setIconSize(QSize(12, 12));
    QIcon icon;
    icon.addFile(QStringLiteral(":Quilvanix/Resources/Popup/%1.svg").arg(QString::fromLatin1(file)), QSize(1000, 1000),
                 QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
    button->setAutoRaise(true);
    return button;
}

// Cross-casts the service interface to the widget that implements it, for use as the frame's
// parent. The result is null when the object is not a QWidget, and the frame then starts without a
// parent.
QWidget* DialogWidget(ColorDialogServices* dialog)
{
    return dynamic_cast<QWidget*>(dialog);
}

} // namespace

KqColorSwatchPaletteFrame::KqColorSwatchPaletteFrame(ColorDialogServices* dialog, const AskPath& ask)
    : QFrame(DialogWidget(dialog))
    , dialog(dialog)
    , askPath(ask)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    setStyleSheet(QStringLiteral("QFrame {background: %1;}QFrame#Frame_Outter {background: %2; border-top: 1px solid "
                                 "%3; border-right: 1px solid %3; border-bottom: 1px solid %3; border-left: "
                                 "0px;}QTabBar {background: %2;}")
                      .arg(theme->bgBase1DepthColor, theme->bgPopup3DepthColor, theme->borderBaseNormalColor));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setObjectName(QStringLiteral("Frame_Outter"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(20, 20, 20, 20);

    // Created without a parent; adding it to the frame's layout below makes the frame its owner.
    tabWidget = new KqTabWidget(true);
    connect(tabWidget->GetTabWidget(), &KqQTabWidgetEdit::PlusButtonClicked, this,
            &KqColorSwatchPaletteFrame::OnOpenSwatchPalette);
    connect(tabWidget->GetTabWidget(), &QTabWidget::currentChanged, this, &KqColorSwatchPaletteFrame::OnCurrentChanged);
    connect(tabWidget, &KqTabWidget::TabClosed, this, &KqColorSwatchPaletteFrame::OnTabClosed);
    layout->addWidget(tabWidget);
    BuildBottomBar();
    layout->addWidget(bottomBar, 0, Qt::AlignRight);

    // Both calls need the finished bottom bar: the view settings move the zoom slider and set the
    // mode icon, and each restored tab enables the copy button. The view settings come first, so
    // the zoom and mode are known before a palette is created.
    LoadViewSettings();
    RestoreOpenedPalettes();
}

// Saving in the destructor body works because the child widgets still exist here; QWidget deletes
// them only later, in its own destructor. The tabs and the slider can therefore still be read.
KqColorSwatchPaletteFrame::~KqColorSwatchPaletteFrame()
{
    SaveOpenedPalettes();
    SaveViewSettings();
}

void KqColorSwatchPaletteFrame::BuildBottomBar()
{
    bottomBar = new QWidget(this);
    bottomBar->setStyleSheet(QStringLiteral("QWidget {background: %1; border: none;}")
                                 .arg(ColorAndStyleSheet::GetInstance()->bgPopup3DepthColor));
    bottomLayout = new QHBoxLayout(bottomBar);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(2);

    minusButton = ZoomButton(bottomBar, "MinusButton", "pop_img_colorpalette_view_zoomout");
    connect(minusButton, &QToolButton::clicked, this, &KqColorSwatchPaletteFrame::OnClickMinusButton);
    zoomSlider = new QSlider(Qt::Horizontal, bottomBar);
    zoomSlider->setRange(1, 100);
    zoomSlider->setFixedWidth(80);
    // Connected after the range is set. Raising the minimum to 1 moves a new slider off 0, which
    // would otherwise call OnChangeSlider while the bar is still being built.
    connect(zoomSlider, &QSlider::valueChanged, this, &KqColorSwatchPaletteFrame::OnChangeSlider);
    plusButton = ZoomButton(bottomBar, "PlusButton", "pop_img_colorpalette_view_zoomin");
    connect(plusButton, &QToolButton::clicked, this, &KqColorSwatchPaletteFrame::OnClickPlusButton);

    copyButton = new QToolButton(bottomBar);
    copyButton->setObjectName(QStringLiteral("CopyButton"));
    copyButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    copyButton->setFixedSize(19, 19);
    // Disabled until AddPalette succeeds once; OnTabClosed disables it again when the last palette
    // goes.
    copyButton->setEnabled(false);
    copyButton->setToolTip(Tr("Copy to Custom Palette"));
    copyButton->setIcon(PaletteButtonIcon(QStringLiteral(":/Quilvanix/Resources/Popup/btn_colorpalette_none.svg"),
                                          QStringLiteral(":/Quilvanix/Resources/Popup/btn_colorpalette_over.svg"),
                                          true));
    copyButton->setAutoRaise(true);
    connect(copyButton, &QToolButton::clicked, this, &KqColorSwatchPaletteFrame::OnClickedCopyButton);

    modeButton = new QToolButton(bottomBar);
    modeButton->setObjectName(QStringLiteral("PaletteModeButton"));
    modeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    modeButton->setFixedSize(19, 19);
    modeButton->setAutoRaise(true);
    connect(modeButton, &QToolButton::clicked, this, &KqColorSwatchPaletteFrame::OnChangeDisplayMode);

    for (QWidget* widget :
         {static_cast<QWidget*>(minusButton), static_cast<QWidget*>(zoomSlider), static_cast<QWidget*>(plusButton),
          static_cast<QWidget*>(copyButton), static_cast<QWidget*>(modeButton)})
        bottomLayout->addWidget(widget);
}

// QTabWidget::widget gives null for an index out of range, and qobject_cast passes null on and
// also turns down a page of another class. Callers therefore test the result instead of checking
// the index.
KqColorSwatchPalette* KqColorSwatchPaletteFrame::GetPaletteAt(int index) const
{
    return qobject_cast<KqColorSwatchPalette*>(tabWidget->GetTabWidget()->widget(index));
}

KqColorSwatchPalette* KqColorSwatchPaletteFrame::GetCurrentPalette() const
{
    return GetPaletteAt(GetCurrentIndex());
}

int KqColorSwatchPaletteFrame::GetCurrentIndex() const
{
    return tabWidget->GetTabWidget()->currentIndex();
}

void KqColorSwatchPaletteFrame::ClearAllPaletteChips()
{
    for (int i = 0; i < tabWidget->GetTabWidget()->count(); ++i) {
        if (KqColorSwatchPalette* palette = GetPaletteAt(i))
            palette->ClearChips();
    }
}

QString KqColorSwatchPaletteFrame::DefaultPalettePath()
{
    return EnsureTrailingSlash(GetAssetsFolderPath()) + QStringLiteral("Palette/Default_Palette.aco");
}

// The palette is built before it is known whether the file could be used; an empty display name is
// the sign that nothing was loaded. It is then deleted at once, before the tab widget has seen it.
bool KqColorSwatchPaletteFrame::AddPalette(const QString& path)
{
    auto* palette = new KqColorSwatchPalette(this, path);
    if (palette->GetDisplayName().isEmpty()) {
        delete palette;
        return false;
    }
    tabWidget->AddTab(palette, palette->GetDisplayName());
    // indexOf gives -1 when the palette's screen is not in the list, and the scale factor is then
    // left alone.
    const int screen = QGuiApplication::screens().indexOf(palette->screen());
    if (screen >= 0)
        palette->UpdateScaleFactorForScreen(screen);
    copyButton->setEnabled(true);
    return true;
}

void KqColorSwatchPaletteFrame::LoadViewSettings()
{
    displayMode = LoadPaletteViewSettings(QStringLiteral("Library"), zoomSlider, [this](int i) { OnChangeSlider(i); });
    UpdateModeIcon();
}

void KqColorSwatchPaletteFrame::SaveViewSettings() const
{
    SavePaletteViewSettings(QStringLiteral("Library"), displayMode, zoomSlider);
}

// Rebuilds the tabs from the numbered keys that SaveOpenedPalettes writes, then selects the saved
// tab. It expects the keys to run from 0 without gaps, since only their count is taken from the
// settings.
void KqColorSwatchPaletteFrame::RestoreOpenedPalettes()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Palette"));
    int selected = settings.value(QStringLiteral("LastPaletteIndex"), 0).toInt();
    settings.beginGroup(QStringLiteral("Opened Palette"));
    const int count = static_cast<int>(settings.childKeys().size());
    QStringList paths;
    // Read by number because childKeys need not come in numeric order; as text, "10" sorts before
    // "2".
    for (int i = 0; i < count; ++i)
        paths << settings.value(QString::number(i)).toString();
    settings.endGroup();
    bool lastAdded = false;
    for (int i = 0; i < count; ++i) {
        lastAdded = AddPalette(paths[i]);
        if (lastAdded)
            continue;
        // A file that fails to load gets no tab, which shifts the tabs after it. With tab 2 saved
        // as current and only file 0 failing, the index becomes 1.
        if (i == selected)
            selected = -1;
        else if (i < selected)
            --selected;
    }
    if (count == 0 || !lastAdded)
        AddPalette(DefaultPalettePath());
    // A negative index means the selected file itself did not load, so the first tab is shown.
    tabWidget->GetTabWidget()->setCurrentIndex(selected < 0 ? 0 : selected);
}

void KqColorSwatchPaletteFrame::SaveOpenedPalettes() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Palette"));
    settings.setValue(QStringLiteral("LastPaletteIndex"), GetCurrentIndex());
    settings.beginGroup(QStringLiteral("Opened Palette"));
    // The old numbers are removed before the new ones are written. Otherwise, going from five
    // files to two would leave keys 2, 3 and 4 behind, and their tabs would come back.
    const int stored = static_cast<int>(settings.childKeys().size());
    for (int i = 0; i < stored; ++i)
        settings.remove(QString::number(i));
    // The plus tab is counted by the tab widget but has no file, hence the minus one.
    const int files = tabWidget->GetTabWidget()->count() - 1;
    if (files <= 0) {
        settings.setValue(QStringLiteral("0"), DefaultPalettePath());
        return;
    }
    for (int i = 0; i < files; ++i) {
        if (const KqColorSwatchPalette* palette = GetPaletteAt(i))
            settings.setValue(QString::number(i), palette->GetFilePath());
    }
}

void KqColorSwatchPaletteFrame::UpdateModeIcon()
{
    modeButton->setIcon(PaletteDisplayModeIcon(displayMode));
}

// Only starts the wait; timerEvent asks for the file. A second click within the wait restarts it,
// so two clicks lead to one request.
void KqColorSwatchPaletteFrame::OnOpenSwatchPalette()
{
    dialog->SwitchOffEyedropper();
    if (openTimer != 0)
        killTimer(openTimer);
    openTimer = startTimer(kFileDialogDelayMs);
}

void KqColorSwatchPaletteFrame::timerEvent(QTimerEvent* event)
{
    if (openTimer != 0) {
        // The id is cleared before AddPalette, which may run a file dialog with its own event
        // loop. A timer event arriving during that dialog then finds nothing pending and does not
        // open a second one.
        killTimer(openTimer);
        openTimer = 0;
        AddPalette(QString());
    }
    event->accept();
}

// Zoom and mode changes are passed on to the current palette only, so a palette that was in the
// background is refreshed here. The plus tab has no palette and is skipped.
void KqColorSwatchPaletteFrame::OnCurrentChanged(int index)
{
    if (KqColorSwatchPalette* palette = GetPaletteAt(index))
        palette->OnUpdate();
}

// Relies on the closing tab still being in place, since tabIndex is used to look up its palette.
// The dialog's entry lists run parallel to the tabs, so the list at the same index is freed and
// removed to keep later tabs matched with their lists.
void KqColorSwatchPaletteFrame::OnTabClosed(int tabIndex)
{
    if (KqColorSwatchPalette* palette = GetPaletteAt(tabIndex))
        palette->ClearChips();
    if (QList<PaletteColorEntryList>* lists = dialog->GetSwatchEntryLists();
        lists != nullptr && tabIndex >= 0 && tabIndex < lists->size()) {
        DeletePaletteColorEntries((*lists)[tabIndex]);
        lists->removeAt(tabIndex);
    }
    // The count still includes the closing tab and the plus tab. A total of 2 therefore means the
    // last palette is going and nothing is left to copy.
    if (tabWidget->GetTabWidget()->tabBar()->count() - 1 <= 1)
        copyButton->setEnabled(false);
}

// QSlider clamps the value to its range, so a step down from 5 stops at 1. At the end of the range
// the value does not change and no signal follows.
void KqColorSwatchPaletteFrame::OnClickMinusButton()
{
    zoomSlider->setValue(zoomSlider->value() - 10);
}

void KqColorSwatchPaletteFrame::OnClickPlusButton()
{
    zoomSlider->setValue(zoomSlider->value() + 10);
}

void KqColorSwatchPaletteFrame::OnChangeSlider(int i)
{
    const std::optional<float> factor = PaletteZoomFactor(i);
    if (!factor) {
        // Setting 50 emits valueChanged, which enters this method again with a usable position. If
        // the slider already stands at 50, nothing is emitted and the call simply ends.
        zoomSlider->setValue(50);
        return;
    }
    zoomFactor = *factor;
    if (KqColorSwatchPalette* palette = GetCurrentPalette())
        palette->RestartRelayoutTimer();
}

void KqColorSwatchPaletteFrame::OnClickedCopyButton()
{
    dialog->SwitchOffEyedropper();
    const int answer =
        ShowTypedMessageBox(Tr("Select New to delete the existing custom color swatches.") + QStringLiteral("<br>") +
                                Tr("Select Add to keep the existing custom color swatches."),
                            kCopyQuestion);
    // New replaces the custom colours and Add keeps them; the flag passed on means "add".
    if (answer == kAnswerNew)
        dialog->CopySwatchesToCustomPalette(false);
    else if (answer == kAnswerAdd)
        dialog->CopySwatchesToCustomPalette(true);
}

void KqColorSwatchPaletteFrame::OnChangeDisplayMode()
{
    // Cycles 0, 1, 2 and back to 0.
    displayMode = (displayMode + 1) % 3;
    UpdateModeIcon();
    if (KqColorSwatchPalette* palette = GetCurrentPalette())
        palette->OnUpdate();
}

// Also runs when a parent is hidden, not just when the frame itself is closed, so the dialog
// learns of it either way.
void KqColorSwatchPaletteFrame::hideEvent(QHideEvent* event)
{
    dialog->SwitchOffLibrary();
    event->accept();
}

} // namespace Quilvane
