/*
 * Shows the colours of one swatch file as a grid of chips that is rebuilt whenever its size or
 * contents call for it. Construction builds the empty widgets, then loads the file and hands its
 * entries to the dialog's lists; chips appear later, when OnUpdate runs. Resizing only restarts a
 * short timer, whose event calls OnUpdate. Chips, entries and styles are matched by index alone,
 * so the chip list has to stay in step with the current tab's entry list.
 */
#include "KqWidget/KqColorPalette/KqColorSwatchPalette.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "KqWidget/KqColorPalette/KqColorSwatchChip.h"
#include "KqWidget/KqColorPalette/KqColorSwatchFileReader.h"
#include "KqWidget/KqColorPalette/KqColorSwatchPaletteFrame.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

const char* const kSource = "KqWidget/KqColorPalette/KqColorSwatchPalette";
constexpr int kRelayoutDelayMs = 15;

// The file name without its extension, removed wherever it follows a dot,
// so that "Warm.aco.aco" shows as "Warm".
QString DisplayNameOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return fileName;
    // The match is case-sensitive: "Warm.ACO.aco" loses ".aco" and shows as "Warm.ACO". A file
    // called just ".aco" ends up with an empty name, which LoadPalette treats as nothing to add.
    QString name = fileName;
    return name.remove(QLatin1Char('.') + fileName.mid(dot + 1), Qt::CaseSensitive);
}

} // namespace

KqColorSwatchPalette::KqColorSwatchPalette(KqColorSwatchPaletteFrame* frame, const QString& path)
    : PaletteInterface(nullptr)
    , frame(frame)
{
    // The widgets must exist first, because LoadPalette writes the name into nameLabel.
    BuildUi();
    LoadPalette(path);
}

KqColorSwatchPalette::~KqColorSwatchPalette() = default;

// Forgets the pointers without deleting what they point to. With frame null OnUpdate returns
// before it looks at the scroll area, and with no chips UpdateAllChipStyles returns before it uses
// the frame.
void KqColorSwatchPalette::ResetMembers()
{
    frame = nullptr;
    scrollArea = nullptr;
    columnCount = -1;
    displayName.clear();
    relayoutTimer = 0;
    chips.clear();
}

void KqColorSwatchPalette::BuildUi()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    setObjectName(QStringLiteral("ColorSwatchPalette"));
    SetScaledStyleSheet(
        this, QStringLiteral("QWidget {background: %1;}QFrame#Frame_Outter {background: %1; border: 1px solid "
                             "%2;}QLabel#paletteNameLabel {font: %3; color: %4; background: transparent;border: 1px "
                             "solid; border-top-color: %5; border-left-color: %5; border-bottom-color: %6; "
                             "border-right-color: %6;}")
                  .arg(theme->bgBase1DepthColor, theme->borderBaseNormalColor,
                       QString::number(theme->baseFontSize) + QStringLiteral("px"), theme->fontListNormalColor,
                       theme->borderTop1DepthColor, theme->borderBottom1DepthColor));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
    mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(10);
    mainLayout->setContentsMargins(10, 10, 0, 0);

    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("paletteNameLabel"));
    QSizePolicy labelPolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    labelPolicy.setHeightForWidth(nameLabel->sizePolicy().hasHeightForWidth());
    nameLabel->setSizePolicy(labelPolicy);
    // In Qt a widget's own sheet wins over its parent's where both set a property, so the border
    // from the panel's paletteNameLabel rule does not show, while font and colour still come from
    // there.
    nameLabel->setStyleSheet(QStringLiteral("background: transparent; border: none; border-image: none;"));
    nameLabel->setMinimumSize(0, 20);
    mainLayout->addWidget(nameLabel, 0, Qt::AlignLeft);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("paletteScrollArea"));
    scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always on, so the viewport keeps its width whether or not the chips overflow it.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setWidgetResizable(true);
    contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    chipGrid = new QGridLayout(contents);
    chipGrid->setObjectName(QStringLiteral("m_PaletteScrollAreaLayout"));
    chipGrid->setContentsMargins(0, 0, 0, 0);
    chipGrid->setSpacing(0);
    chipGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of contents here, which is why contents was created without
    // a parent. Qt wants the layout installed before this call; added later, the contents would
    // not become visible.
    scrollArea->setWidget(contents);
    mainLayout->addWidget(scrollArea);
}

void KqColorSwatchPalette::LoadPalette(const QString& path)
{
    KqColorSwatchFileReader reader;
    if (path.isEmpty())
        reader.OpenWithDialog(frame->GetAskPath());
    else
        reader.Read(path);
    if (reader.IsLoaded()) {
        filePath = reader.GetLoadedFilePath();
        displayName = DisplayNameOf(reader.GetLoadedFileName());
        nameLabel->setText(displayName);
        QList<PaletteColorEntryList>* lists = frame->GetColorDialog()->GetSwatchEntryLists();
        // An empty display name means the frame has no tab title to go with the colours, so the
        // list is not added.
        if (!displayName.isEmpty() && lists != nullptr) {
            // Appending copies the pointers, so both lists name the same entries for a moment.
            // Clearing the reader's list passes ownership on; without it the deletion below would
            // free entries the dialog now uses.
            lists->append(reader.GetColorList());
            reader.GetColorList().clear();
        }
    }
    // Colours the lists did not take are the reader's to free.
    DeletePaletteColorEntries(reader.GetColorList());
    if (reader.HasLabColors())
        ShowMessageBox(QCoreApplication::translate("KqColorSwatchPalette", "LAB color type is not supported."));
}

float KqColorSwatchPalette::GetZoomFactor()
{
    // The fallback of 1.0 serves the case where execution continues past the assertion.
    kqAssert(frame != nullptr, kSource, __LINE__);
    return frame != nullptr ? frame->GetZoomFactor() : 1.0f;
}

// deleteLater waits for the event loop, so a chip whose own event handler led here is not
// destroyed in the middle of that call.
void KqColorSwatchPalette::TakeChipsOut()
{
    for (KqColorSwatchChip* chip : chips) {
        chipGrid->removeWidget(chip);
        chip->deleteLater();
    }
    chips.clear();
}

void KqColorSwatchPalette::OnUpdate()
{
    // An invisible or zero-sized tab keeps the chips it has, since no usable column count can be
    // worked out from it.
    if (frame == nullptr || !frame->isVisible() || scrollArea->width() == 0 || scrollArea->height() == 0)
        return;
    // Chips find their entries in the current tab's list, so only the
    // current tab can build them; another tab builds its own when chosen.
    if (frame->GetCurrentPalette() != this)
        return;
    TakeChipsOut();
    const int available = scrollArea->width() - ScaleInt(15);
    const int chip = ScaleSize(QSize(22, 22)).width();
    const int name = ScaleSize(QSize(60, 22)).width();
    const float zoom = GetZoomFactor();
    const int mode = *frame->GetDisplayMode();
    // Stored before the loop because UpdateChipStyle reads it. It must be at least 1, as the grid
    // position is found by dividing by it.
    columnCount = ColumnCount(mode, available, chip, name, zoom);
    const int nameWidth = NameWidth(available, columnCount, chip, zoom);
    const PaletteColorEntryList* entries = frame->GetColorDialog()->GetCurrentSwatchEntries();
    // A missing list counts as empty and leaves the grid without chips.
    const int count = entries != nullptr ? static_cast<int>(entries->size()) : 0;
    for (int i = 0; i < count; ++i) {
        auto* item = new KqColorSwatchChip(frame->GetColorDialog(), this, i, zoom, nameWidth,
                                           KqColorSwatchChip::kSwatchKind, frame->GetDisplayMode());
        // The chip has to be in the list before it is styled, because UpdateChipStyle looks it up
        // by index.
        chips.append(item);
        UpdateChipStyle(i, false);
        item->CopyScaleFactor(this);
        // Fills row by row: with 4 columns, chip 9 goes to row 2, column 1, both counted from 0.
        chipGrid->addWidget(item, i / columnCount, i % columnCount);
    }
    contents->adjustSize();
}

void KqColorSwatchPalette::RestartRelayoutTimer()
{
    // Each call pushes the relayout back, so a stream of resize events leads to one rebuild after
    // the last of them instead of one per event.
    if (relayoutTimer != 0)
        killTimer(relayoutTimer);
    relayoutTimer = startTimer(kRelayoutDelayMs);
}

void KqColorSwatchPalette::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != relayoutTimer) {
        PaletteInterface::timerEvent(event);
        return;
    }
    // Qt timers repeat until killed. The id is cleared before OnUpdate, so a relayout requested
    // during the rebuild starts a fresh timer whose id is not overwritten afterwards.
    killTimer(relayoutTimer);
    relayoutTimer = 0;
    OnUpdate();
}

void KqColorSwatchPalette::resizeEvent(QResizeEvent* event)
{
    RestartRelayoutTimer();
    PaletteInterface::resizeEvent(event);
}

void KqColorSwatchPalette::UpdateChipStyle(int index, bool hovered)
{
    // The range test comes first and guards the lookup. The entry can be null even for a valid
    // chip, since it is looked up in the dialog's lists each time.
    const bool found = index >= 0 && index < chips.size() && chips[index]->GetEntry() != nullptr;
    kqAssert(found, kSource, __LINE__);
    if (!found)
        return;
    KqColorSwatchChip* chip = chips[index];
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // A scaled size of 13 at zoom 1.5 gives "19.5", and 12 gives "18": the 'g' format drops
    // trailing zeros.
    const QString font =
        QString::number(static_cast<double>(static_cast<float>(ScaleInt(theme->baseFontSize)) * GetZoomFactor()), 'g');
    chip->SetScaledStyleSheet(chip, ChipStyleSheet(index, columnCount, *frame->GetDisplayMode(),
                                                   chip->GetEntry()->IsSelected(), hovered, theme->highlightListColor,
                                                   theme->bgListHoverColor, font, QStringLiteral("px")));
}

void KqColorSwatchPalette::UpdateAllChipStyles()
{
    if (chips.isEmpty())
        return;
    const PaletteColorEntryList* entries = frame->GetColorDialog()->GetCurrentSwatchEntries();
    // Position i stands for both the i-th chip and the i-th entry, so differing sizes mean the
    // chips were built from another list.
    kqAssert(entries != nullptr && entries->size() == chips.size(), kSource, __LINE__);
    for (int i = 0; i < chips.size(); ++i)
        UpdateChipStyle(i, false);
}

// Removes the widgets but leaves the entries in the dialog's lists, so a later OnUpdate can build
// the chips again.
void KqColorSwatchPalette::ClearChips()
{
    TakeChipsOut();
}

} // namespace Quilvane
