/*
 * Keeps the user's own colours as two parallel lists, the dialog's custom entries and this
 * widget's chips, where chip i shows entry i. Methods that add, move or delete change both lists,
 * renumber the chips where positions shift, and place them in the grid again. Zoom, mode and size
 * changes only start a short timer, which gathers bursts into one layout. Opening and saving files
 * also wait on timers, and timerEvent runs whichever work is pending. A snapshot of names and
 * colours taken at loading decides whether SaveIfChanged has to write the custom file.
 */
#include "KqWidget/KqColorPalette/KqCustomColorPalette.h"

#include <optional>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "KqWidget/KqColorPalette/KqColorSwatchChip.h"
#include "KqWidget/KqColorPalette/KqColorSwatchFileReader.h"
#include "KqWidget/KqColorPalette/KqColorSwatchFileSave.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "KqWidget/KqColorPalette/PaletteViewControls.h"
#include "KqWidget/KqColorPalette/SwatchFileViewPause.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Short enough to look immediate, yet long enough to merge the many events of a slider drag or a
// resize into one layout.
constexpr int kRelayoutDelayMs = 15;
constexpr int kFileDialogDelayMs = 500;
// Message types passed to ShowTypedMessageBox, followed by the answers the code acts on. Answer 0
// means New for the open question and Reset for the reset question.
constexpr int kOpenQuestion = 11;
constexpr int kResetQuestion = 13;
constexpr int kAnswerNew = 0;
constexpr int kAnswerAdd = 1;
constexpr int kAnswerReset = 0;

QString Tr(const char* text)
{
    return QCoreApplication::translate("KqCustomColorPalette", text);
}

QString AssetsPaletteFolder()
{
    return EnsureTrailingSlash(GetAssetsFolderPath()) + QStringLiteral("Palette/");
}

// Reads the setting on each call, so a changed folder applies from the next load or save. Without
// a setting, the custom file sits beside the default palette in the assets folder.
QString CustomPaletteFolder()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    const QString folder = settings.value(QStringLiteral("CustomPaletteFolderPath")).toString();
    return EnsureTrailingSlash(folder.isEmpty() ? AssetsPaletteFolder() : folder);
}

QToolButton* FileButton(QWidget* parent, const char* name, const QString& stem, const char* tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setToolTip(QString::fromLatin1(tip));
    button->setIcon(PaletteButtonIcon(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_%1_none.svg").arg(stem),
                                      QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_%1_over.svg").arg(stem),
                                      true));
    return button;
}

// HasInstance is tested first so that GetInstance is not reached before a library exists; without
// one, drops are off.
bool DropsEnabled()
{
    return Library::HasInstance() && Library::GetInstance()->IsDropEnabled();
}

} // namespace

// The order matters: the controls must exist before they are connected, and the zoom and mode must
// be loaded before the palette file, because reading the file creates and lays out the chips with
// them.
KqCustomColorPalette::KqCustomColorPalette(ColorDialogServices* dialog, const AskPath& ask)
    : PaletteInterface(nullptr)
    , dialog(dialog)
    , askPath(ask)
{
    InitUi();
    ConnectControls();
    LoadSettings();
    LoadPaletteFile();
}

// Saves the view settings only. The colours go to disk through SaveIfChanged, which has to be
// called while the dialog's entries still exist.
KqCustomColorPalette::~KqCustomColorPalette()
{
    SaveSettings();
}

void KqCustomColorPalette::ResetMembers()
{
    // -1 stands for "no layout yet"; OnAddCustomColor raises it to 1 before dividing by it.
    columnCount = -1;
    displayMode = 0;
    nameWidth = 0;
    relayoutTimer = 0;
    openTimer = 0;
    saveTimer = 0;
    zoomFactor = 1.0f;
}

void KqCustomColorPalette::InitUi()
{
    mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    CreateControlRow();
    CreateScrollArea();
}

// Builds the row above the chips as a single grid row of 19 columns: 4 for the add button, 5 for a
// spacer, 6 for the zoom controls and 4 for the file and mode buttons. The spans set the share of
// each part, so changing one means moving the start column of those after it.
void KqCustomColorPalette::CreateControlRow()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    buttonLayout = new QGridLayout();
    buttonLayout->setObjectName(QStringLiteral("GridButtonLayout"));
    buttonLayout->setSpacing(0);
    mainLayout->addLayout(buttonLayout);

    auto* addBar = new QWidget(this);
    addBar->setFixedHeight(35);
    addBar->setStyleSheet(QStringLiteral("QWidget {background: %1;}").arg(theme->bgPopup3DepthColor));
    auto* addLayout = new QHBoxLayout(addBar);
    addLayout->setObjectName(QStringLiteral("HorizontalButtonLayout1"));
    addLayout->setSpacing(2);
    addLayout->setContentsMargins(10, 10, 10, 2);
    addLayout->setAlignment(Qt::AlignVCenter);
    addButton = new QPushButton(Tr("ADD"), addBar);
    addButton->setObjectName(QStringLiteral("CustomAddButton"));
    addButton->setFixedHeight(25);
    addButton->setToolTip(QStringLiteral("Add to Custom Palette"));
    SetScaledStyleSheet(
        addButton,
        QStringLiteral(
            "QPushButton {font: %1pt bold; border-image: url(:/Quilvanix/Resources/Property/btn_bg_none.svg); "
            "border-width : 3px; image-position: left; }QPushButton:hover {border-image: "
            "url(:/Quilvanix/Resources/Property/btn_bg_press.svg); }QPushButton:pressed {border-image: "
            "url(:/Quilvanix/Resources/Property/btn_bg_press.svg); }")
            .arg(8));
    QIcon addIcon;
    // The same pictures are set for both the on and off states, so only hovering changes the icon.
    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
        addIcon.addFile(QStringLiteral(":Quilvanix/Resources/Property/icon_add_none.svg"), QSize(1000, 1000),
                        QIcon::Normal, state);
        addIcon.addFile(QStringLiteral(":Quilvanix/Resources/Property/icon_add_over.png"), QSize(1000, 1000),
                        QIcon::Active, state);
    }
    addButton->setIcon(addIcon);
    SetScaledIconSize(addButton, 6, QSize(22, 22));
    addLayout->addWidget(addButton);
    buttonLayout->addWidget(addBar, 0, 0, 1, 4);

    auto* spacer = new QWidget(this);
    spacer->setFixedHeight(35);
    buttonLayout->addWidget(spacer, 0, 4, 1, 5);

    auto* zoomBar = new QWidget(this);
    zoomBar->setFixedHeight(35);
    zoomBar->setStyleSheet(QStringLiteral("border:none;"));
    auto* sliderLayout = new QHBoxLayout(zoomBar);
    sliderLayout->setObjectName(QStringLiteral("SliderLayout"));
    sliderLayout->setSpacing(0);
    sliderLayout->setContentsMargins(3, 3, 3, 3);
    sliderLayout->setAlignment(Qt::AlignVCenter);
    const auto zoomButton = [&](const char* name, const char* file) {
        auto* button = new QToolButton(zoomBar);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(17, 12);
        button->setAutoRaise(true);
        SetScaledToolButtonIcon(
            button, QIcon(QStringLiteral(":Quilvanix/Resources/Popup/%1.svg").arg(QString::fromLatin1(file))),
            QSize(12, 12), false);
        return button;
    };
    minusButton = zoomButton("MinusButton", "pop_img_colorpalette_view_zoomout");
    zoomSlider = new QSlider(Qt::Horizontal, zoomBar);
    zoomSlider->setFixedWidth(80);
    plusButton = zoomButton("PlusButton", "pop_img_colorpalette_view_zoomin");
    sliderLayout->addWidget(minusButton);
    sliderLayout->addWidget(zoomSlider);
    sliderLayout->addWidget(plusButton);
    buttonLayout->addWidget(zoomBar, 0, 9, 1, 6);

    auto* fileBar = new QWidget(this);
    fileBar->setFixedHeight(35);
    auto* fileLayout = new QHBoxLayout(fileBar);
    fileLayout->setObjectName(QStringLiteral("HorizontalButtonLayout2"));
    fileLayout->setSpacing(1);
    fileLayout->setContentsMargins(3, 3, 3, 3);
    fileLayout->setAlignment(Qt::AlignVCenter);
    openButton = FileButton(fileBar, "CustomOpenButton", QStringLiteral("open"), "Open Palette");
    saveButton = FileButton(fileBar, "CustomSaveButton", QStringLiteral("save"), "Save as Palette");
    resetButton = FileButton(fileBar, "CustomResetButton", QStringLiteral("reset"), "Reset Custom Palette");
    for (QToolButton* button : {openButton, saveButton, resetButton}) {
        SetScaledToolButtonIcon(button, button->icon(), QSize(20, 20), true);
        fileLayout->addWidget(button);
    }
    modeButton = new QToolButton(fileBar);
    modeButton->setObjectName(QStringLiteral("CustomPaletteModeButton"));
    modeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    modeButton->setFixedSize(20, 20);
    modeButton->setAutoRaise(true);
    SetScaledIconSize(modeButton, 7, QSize(20, 20));
    fileLayout->addWidget(modeButton);
    buttonLayout->addWidget(fileBar, 0, 15, 1, 4);
}

void KqCustomColorPalette::CreateScrollArea()
{
    const QString background = ColorAndStyleSheet::GetInstance()->bgPopup3DepthColor;
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("CustomPaletteScrollArea"));
    scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    scrollArea->setFixedWidth(364);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown at all times so that the width left for chips stays the same when rows come and go. A
    // bar that appeared on demand would narrow the contents and could change the column count.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea#CustomPaletteScrollArea {border-image: none; border: %1;}").arg(background));
    // Has no parent here; setWidget below hands it to the scroll area, which then owns it.
    contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setContentsMargins(10, 10, 10, 10);
    contents->setStyleSheet(QStringLiteral("QWidget#scrollAreaWidgetContents {background: %1;}").arg(background));
    contents->setAcceptDrops(true);
    // Drops on the empty space between and below the chips arrive at this widget, and the filter
    // passes them to eventFilter.
    contents->installEventFilter(this);
    chipGrid = new QGridLayout(contents);
    chipGrid->setSpacing(0);
    chipGrid->setContentsMargins(0, 0, 0, 0);
    chipGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea->setWidget(contents);
    mainLayout->addWidget(scrollArea);
}

void KqCustomColorPalette::ConnectControls()
{
    // Set before the slider is connected, because raising the minimum to 1 moves a new slider off
    // 0 and would otherwise trigger OnChangeSlider.
    zoomSlider->setRange(1, 100);
    connect(addButton, &QPushButton::clicked, this, &KqCustomColorPalette::OnAddCustomColor);
    connect(minusButton, &QToolButton::clicked, this, &KqCustomColorPalette::OnClickMinusButton);
    connect(zoomSlider, &QSlider::valueChanged, this, &KqCustomColorPalette::OnChangeSlider);
    connect(plusButton, &QToolButton::clicked, this, &KqCustomColorPalette::OnClickPlusButton);
    connect(openButton, &QToolButton::clicked, this, &KqCustomColorPalette::OnOpenPaletteFromFile);
    connect(saveButton, &QToolButton::clicked, this, &KqCustomColorPalette::OnSavePaletteToFile);
    connect(resetButton, &QToolButton::clicked, this, &KqCustomColorPalette::OnResetPalette);
    connect(modeButton, &QToolButton::clicked, this, &KqCustomColorPalette::OnChangeDisplayMode);
}

void KqCustomColorPalette::LoadSettings()
{
    // The callback gives the helper the same path for applying a zoom as a drag of the slider,
    // including the fallback to 50.
    displayMode = LoadPaletteViewSettings(QStringLiteral("Custom"), zoomSlider, [this](int i) { OnChangeSlider(i); });
    UpdateModeIcon();
}

void KqCustomColorPalette::SaveSettings() const
{
    SavePaletteViewSettings(QStringLiteral("Custom"), displayMode, zoomSlider);
}

QString KqCustomColorPalette::CustomPaletteFilePath()
{
    return CustomPaletteFolder() + QStringLiteral("Custom_Palette.aco");
}

// Tries the user's file first and the default palette second. If neither loads, the entries stay
// as they were.
void KqCustomColorPalette::LoadPaletteFile()
{
    // Lives until the method returns, so it spans both reads and the chip creation.
    const SwatchFileViewPause pause;
    if (!ReadPaletteFile(CustomPaletteFilePath()))
        ReadPaletteFile(AssetsPaletteFolder() + QStringLiteral("Default_Palette.aco"));
    // Closing writes the custom file only when the colours differ from
    // these, whichever file they came from.
    stored = TakeSnapshot();
}

// Replaces the custom entries only once the file is known to be loaded; on failure, entries read
// so far are freed and the current colours stay. CreateChips adds just the chips that are lacking,
// so this expects to run while there are none, as in the constructor.
bool KqCustomColorPalette::ReadPaletteFile(const QString& path)
{
    KqColorSwatchFileReader reader;
    reader.Read(path);
    if (!reader.IsLoaded()) {
        DeletePaletteColorEntries(reader.GetColorList());
        return false;
    }
    PaletteColorEntryList& custom = dialog->GetCustomEntries();
    DeletePaletteColorEntries(custom);
    custom = reader.GetColorList();
    // The entries now belong to the dialog's list. Emptying the reader's list leaves a single
    // owner for the pointers.
    reader.GetColorList().clear();
    CreateChips();
    RelayoutChips();
    return true;
}

// Records name and 8-bit colour in list order. Reordering or renaming therefore counts as a
// change, while selecting an entry does not.
KqCustomColorPalette::Snapshot KqCustomColorPalette::TakeSnapshot() const
{
    Snapshot snapshot;
    for (const PaletteColorEntry* entry : dialog->GetCustomEntries())
        snapshot.append({entry->GetName(), entry->GetQColor().rgba()});
    return snapshot;
}

bool KqCustomColorPalette::IsChanged() const
{
    return TakeSnapshot() != stored;
}

// False means either that nothing had changed or that writing failed. The snapshot is renewed only
// after a successful write, so after a failure the palette still counts as changed and a later
// call tries again.
bool KqCustomColorPalette::SaveIfChanged()
{
    if (!IsChanged())
        return false;
    const KqColorSwatchFileSave save(dialog->GetCustomEntries(), CustomPaletteFilePath());
    if (save.GetStatus() != KqColorSwatchFileSave::kWritten)
        return false;
    stored = TakeSnapshot();
    return true;
}

// The chip is given the address of displayMode, not its value, so this widget must outlive its
// chips. Zoom and name width are passed as they stand now, and RelayoutChips updates them later.
KqColorSwatchChip* KqCustomColorPalette::NewChip(int index)
{
    return new KqColorSwatchChip(dialog, this, index, zoomFactor, nameWidth, KqColorSwatchChip::kCustomKind,
                                 &displayMode);
}

// Catches up with the entries by starting at the first index that has no chip: with 10 chips and
// 14 entries it makes chips 10 to 13. Chips that already exist are not touched, so they must still
// match their entries.
void KqCustomColorPalette::CreateChips()
{
    for (int i = chips.size(); i < dialog->GetCustomEntries().size(); ++i) {
        chips.append(NewChip(i));
        UpdateChipStyle(i, false);
    }
}

// The entry has to be appended to the dialog's list first, since the new chip takes the next free
// index.
void KqCustomColorPalette::AppendChip()
{
    chips.append(NewChip(chips.size()));
}

// Takes the chips out of the layout only; they stay alive, visible and in the chips list until
// they are placed again.
void KqCustomColorPalette::RemoveChipsFromGrid()
{
    for (KqColorSwatchChip* chip : chips)
        chipGrid->removeWidget(chip);
}

// Must follow each insertion, move or removal before the chips are styled, because a chip's index
// has to equal its position in both lists.
void KqCustomColorPalette::RenumberChips()
{
    for (int i = 0; i < chips.size(); ++i)
        chips[i]->SetIndex(i);
}

// Works out the columns for the current width, mode and zoom, then the name width from that column
// count, and passes both on to the chips. Callers that may already have placed chips take them out
// of the grid first, so that no old cell stays occupied.
void KqCustomColorPalette::RelayoutChips()
{
    const int available = contents->width() - ScaleInt(12);
    const int chip = ScaleSize(QSize(22, 22)).width();
    const int name = ScaleSize(QSize(60, 22)).width();
    columnCount = ColumnCount(displayMode, available, chip, name, zoomFactor);
    nameWidth = NameWidth(available, columnCount, chip, zoomFactor);
    for (int i = 0; i < chips.size(); ++i) {
        KqColorSwatchChip* item = chips[i];
        item->SetDisplayMode(displayMode);
        item->SetZoom(zoomFactor);
        item->SetNameWidth(nameWidth);
        // Runs after the mode, zoom and name width are set and after columnCount is new, since the
        // style depends on the column count.
        UpdateChipStyle(i, false);
        item->CopyScaleFactor(this);
        // Fills row by row: with 5 columns, chip 7 goes to row 1, column 2. The division needs a
        // column count of at least 1.
        chipGrid->addWidget(item, i / columnCount, i % columnCount);
    }
    contents->adjustSize();
}

// Ignores an index without a chip and a chip without an entry, so it can be called while the lists
// are being changed. Selection is read from the entry, while hovering is known only to the caller.
void KqCustomColorPalette::UpdateChipStyle(int index, bool hovered)
{
    if (index < 0 || index >= chips.size())
        return;
    KqColorSwatchChip* chip = chips[index];
    const PaletteColorEntry* entry = chip->GetEntry();
    if (entry == nullptr)
        return;
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // The text grows with both the interface scale and the zoom: a scaled size of 9 at a zoom of
    // 1.5 gives 13.5pt.
    const QString font = QString::number(static_cast<double>(ScaleInt(theme->baseFontSize)) * zoomFactor, 'g');
    const QString sheet =
        ChipStyleSheet(index, columnCount, displayMode, entry->IsSelected(), hovered,
                       theme->highlightThumbnailListColor, theme->bgThumbnailHoverColor, font, QStringLiteral("pt"));
    chip->SetScaledStyleSheet(chip, sheet);
}

void KqCustomColorPalette::UpdateAllChipStyles()
{
    for (int i = 0; i < chips.size(); ++i)
        UpdateChipStyle(i, false);
}

void KqCustomColorPalette::ClearChips()
{
    contents->adjustSize();
    for (KqColorSwatchChip* chip : chips) {
        chipGrid->removeWidget(chip);
        // Deletion waits for the event loop, so a chip whose own event handler led here stays
        // valid until that handler has returned.
        chip->deleteLater();
    }
    chips.clear();
}

// The chips are dropped before their entries are freed, so the chips list does not refer to
// colours that are gone.
void KqCustomColorPalette::DeleteAllColors()
{
    RemoveChipsFromGrid();
    ClearChips();
    DeletePaletteColorEntries(dialog->GetCustomEntries());
}

// Appends a copy of the dialog's current colour and makes it the selected one. The old selection
// is cleared first, so that DeleteSelectedColor, which takes the first selected entry, finds the
// new one. Without a current colour nothing changes, not even the selection.
void KqCustomColorPalette::OnAddCustomColor()
{
    const PaletteColorEntry* current = dialog->GetCurrentEntry();
    if (current == nullptr)
        return;
    dialog->ClearSelection();
    auto* entry = new PaletteColorEntry();
    entry->Assign(*current);
    entry->Select();
    dialog->GetCustomEntries().append(entry);
    const int n = chips.size();
    AppendChip();
    // Appending moves no other chip, so the new one is placed directly without a full layout. With
    // 12 chips and 5 columns it lands in row 2, column 2.
    const int columns = std::max(columnCount, 1);
    chipGrid->addWidget(chips[n], n / columns, n % columns);
    contents->adjustSize();
    UpdateChipStyle(n, false);
}

// Removes the first selected entry and the chip at the same position. The chips behind it move up
// by one, so they are renumbered before the new layout styles them.
void KqCustomColorPalette::DeleteSelectedColor()
{
    PaletteColorEntryList& custom = dialog->GetCustomEntries();
    int found = -1;
    for (int i = 0; i < custom.size(); ++i) {
        if (custom[i]->IsSelected()) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return;
    delete custom.takeAt(found);
    RemoveChipsFromGrid();
    if (found < chips.size())
        chips.takeAt(found)->deleteLater();
    RenumberChips();
    RelayoutChips();
}

// Puts a colour in front of position target, where a target equal to the entry count means the
// end. A custom chip is moved; for a swatch chip a copy of the dialog's current entry is inserted,
// and source is not used. Other kinds, bad positions and a missing current entry return before the
// grid is touched.
void KqCustomColorPalette::MoveOrInsertChip(int target, int source, int sourceKind)
{
    PaletteColorEntryList& custom = dialog->GetCustomEntries();
    if (target < 0 || target > custom.size())
        return;
    if (sourceKind == KqColorSwatchChip::kCustomKind) {
        if (source < 0 || source >= chips.size() || source >= custom.size())
            return;
        RemoveChipsFromGrid();
        MovePaletteEntryBefore(custom, source, target);
        KqColorSwatchChip* moved = chips[source];
        chips.insert(target, moved);
        // The chip is in the list twice for a moment, and inserting it ahead of the old place
        // pushes that place up by one. Moving A from 0 to 3 in A B C D gives A B C A D, then B C A
        // D. Moving D from 3 to 1 gives A D B C D, and index 4 is removed.
        chips.removeAt(source < target ? source : source + 1);
    } else if (sourceKind == KqColorSwatchChip::kSwatchKind) {
        const PaletteColorEntry* current = dialog->GetCurrentEntry();
        if (current == nullptr)
            return;
        RemoveChipsFromGrid();
        dialog->ClearSelection();
        auto* entry = new PaletteColorEntry();
        entry->Assign(*current);
        entry->Select();
        custom.insert(target, entry);
        // Made with its final index; the chips behind it are corrected by RenumberChips below.
        chips.insert(target, NewChip(target));
    } else {
        return;
    }
    RenumberChips();
    RelayoutChips();
    if (sourceKind == KqColorSwatchChip::kSwatchKind)
        UpdateChipStyle(target, false);
}

// Handles drags over the chip container and leaves other objects and events to the base class.
// Returning true ends the event here, while false lets the container handle it as well.
bool KqCustomColorPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != contents)
        return PaletteInterface::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        if (!DropsEnabled())
            return false;
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // Only drags that carry a valid colour are let in, so files or text are turned away on
        // entry.
        if (enter->mimeData() != nullptr && enter->mimeData()->colorData().value<QColor>().isValid()) {
            // Accepting the proposed action would put back a copy the
            // drag may propose; a chip dropped here always moves.
            enter->setDropAction(Qt::MoveAction);
            enter->accept();
            return true;
        }
        enter->ignore();
        return false;
    }
    case QEvent::DragLeave:
        if (DropsEnabled())
            event->accept();
        return false;
    case QEvent::Drop: {
        if (!DropsEnabled())
            return false;
        // Cleared before the drop is examined, so the dragging state ends even when the drop is
        // not used.
        dialog->SetChipDragging(false);
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop that has already been accepted must not be applied a second time.
        if (drop->isAccepted())
            return true;
        // The source is null for a drag from another application, and the cast then fails. A drop
        // on the container names no position, so the colour goes to the end.
        if (auto* chip = qobject_cast<KqColorSwatchChip*>(drop->source())) {
            MoveOrInsertChip(chips.size(), chip->GetIndex(), chip->GetKind());
            drop->acceptProposedAction();
            return true;
        }
        return false;
    }
    default: return PaletteInterface::eventFilter(watched, event);
    }
}

// Each call pushes the layout back by the full delay, so it runs once the changes pause. Chips
// keep their old places until then.
void KqCustomColorPalette::RestartRelayoutTimer()
{
    if (relayoutTimer != 0)
        killTimer(relayoutTimer);
    relayoutTimer = startTimer(kRelayoutDelayMs);
}

void KqCustomColorPalette::timerEvent(QTimerEvent* event)
{
    if (relayoutTimer != 0) {
        RemoveChipsFromGrid();
        RelayoutChips();
        killTimer(relayoutTimer);
        relayoutTimer = 0;
    }
    if (openTimer != 0) {
        killTimer(openTimer);
        // The id is cleared before the handler runs, because its message box and file dialog
        // process events of their own. A timer event during them would otherwise start the same
        // handler again.
        openTimer = 0;
        OnOpenPaletteFromFile2();
    }
    if (saveTimer != 0) {
        killTimer(saveTimer);
        saveTimer = 0;
        OnSavePaletteToFile2();
    }
    event->accept();
}

void KqCustomColorPalette::resizeEvent(QResizeEvent* event)
{
    RestartRelayoutTimer();
    PaletteInterface::resizeEvent(event);
}

void KqCustomColorPalette::OnChangeSlider(int i)
{
    const std::optional<float> factor = PaletteZoomFactor(i);
    if (!factor) {
        // Setting 50 emits valueChanged and comes back here with a usable position; when the
        // slider is already at 50 nothing is emitted, so the call cannot repeat endlessly.
        zoomSlider->setValue(50);
        return;
    }
    zoomFactor = *factor;
    RestartRelayoutTimer();
}

void KqCustomColorPalette::OnClickMinusButton()
{
    zoomSlider->setValue(zoomSlider->value() - 10);
}

// The slider limits the value to its range, so a step up from 95 ends at 100.
void KqCustomColorPalette::OnClickPlusButton()
{
    zoomSlider->setValue(zoomSlider->value() + 10);
}

void KqCustomColorPalette::UpdateModeIcon()
{
    modeButton->setIcon(PaletteDisplayModeIcon(displayMode));
}

void KqCustomColorPalette::OnChangeDisplayMode()
{
    // Cycles 0, 1, 2 and back to 0. The chips see the new value at once through the pointer they
    // were given, but column count and styles follow with the timer.
    displayMode = (displayMode + 1) % 3;
    UpdateModeIcon();
    RestartRelayoutTimer();
}

// Turns the eyedropper off first and leaves the question and the file dialog to the timer. Another
// click during the wait starts it afresh instead of opening two dialogs.
void KqCustomColorPalette::OnOpenPaletteFromFile()
{
    dialog->SwitchOffEyedropper();
    if (openTimer != 0)
        killTimer(openTimer);
    openTimer = startTimer(kFileDialogDelayMs);
}

// Asks how to treat the existing colours before asking for the file, but deletes nothing until the
// file has loaded. A cancelled dialog or unreadable file therefore costs only the selection.
void KqCustomColorPalette::OnOpenPaletteFromFile2()
{
    const int answer = ShowTypedMessageBox(QStringLiteral("Select New to delete the exisiting color swatches.") +
                                               QStringLiteral("<br>") +
                                               QStringLiteral("Select Add to keep the existing color swatches."),
                                           kOpenQuestion);
    if (answer != kAnswerNew && answer != kAnswerAdd)
        return;
    dialog->ClearSelection();
    KqColorSwatchFileReader reader;
    reader.OpenWithDialog(askPath);
    if (!reader.IsLoaded()) {
        DeletePaletteColorEntries(reader.GetColorList());
        return;
    }
    if (answer == kAnswerNew)
        DeleteAllColors();
    else
        RemoveChipsFromGrid();
    // The dialog's list takes over the entries, and the reader's list is emptied so the pointers
    // have one owner. CreateChips then adds chips for the new entries only, or for the whole list
    // after New.
    dialog->GetCustomEntries().append(reader.GetColorList());
    reader.GetColorList().clear();
    CreateChips();
    if (reader.HasLabColors())
        ShowMessageBox(Tr("LAB color type is not supported."));
    RelayoutChips();
    UpdateAllChipStyles();
}

void KqCustomColorPalette::OnSavePaletteToFile()
{
    dialog->SwitchOffEyedropper();
    if (saveTimer != 0)
        killTimer(saveTimer);
    saveTimer = startTimer(kFileDialogDelayMs);
}

// Writes a file chosen through askPath, not the custom palette file. The snapshot stays as it is,
// so SaveIfChanged still sees changes made since loading. A status other than the two tested here
// shows no message.
void KqCustomColorPalette::OnSavePaletteToFile2()
{
    const KqColorSwatchFileSave save(dialog->GetCustomEntries(), QString(), askPath);
    if (save.GetStatus() == KqColorSwatchFileSave::kWritten)
        ShowMessageBox(Tr("ACO file successfully saved."));
    else if (save.GetStatus() == KqColorSwatchFileSave::kNotWritten)
        ShowMessageBox(Tr("Failed to save the ACO file. Please try again."));
}

// Empties the palette without loading the default one. The custom file on disk is not touched
// until SaveIfChanged runs.
void KqCustomColorPalette::OnResetPalette()
{
    dialog->SwitchOffEyedropper();
    const int answer =
        ShowTypedMessageBox(QStringLiteral("Resetting the Custom Palette will delete existing color "
                                           "swatches.") +
                                QStringLiteral("<br>") + QStringLiteral("Reset the Custom Color Palette?"),
                            kResetQuestion);
    if (answer == kAnswerReset)
        DeleteAllColors();
}

// Fills the palette from the dialog's current swatch entries, after the existing colours when bAdd
// is true and in their place when it is false.
void KqCustomColorPalette::OnCopyFromColorPalette(bool bAdd)
{
    dialog->ClearSelection();
    const PaletteColorEntryList* swatches = dialog->GetCurrentSwatchEntries();
    RemoveChipsFromGrid();
    if (!bAdd)
        DeleteAllColors();
    if (swatches != nullptr) {
        for (const PaletteColorEntry* swatch : *swatches) {
            // Each colour is copied because the swatch tab keeps and later frees its own entries.
            // The copy is deselected so that it does not carry over a selection from the library.
            auto* entry = new PaletteColorEntry();
            entry->Assign(*swatch);
            entry->Deselect();
            dialog->GetCustomEntries().append(entry);
        }
    }
    CreateChips();
    UpdateAllChipStyles();
    RelayoutChips();
}

} // namespace Quilvane
