/*
 * Runs the asset browser's panel: a list of favourites above a bottom panel that holds a tool bar
 * and a scrolled file view. The favourites, the current and highlighted index, the open entry and
 * the view mode live here, and a change sets these first and then replaces the panels built from
 * them. Opening an entry goes through ShowEntry, which renews the bottom panels, while RebuildAll
 * renews the favourites list as well. Removing the file view sets busy and creating the next one
 * clears it, so slots that test the flag do nothing in between. Replaced panels live on until the
 * event loop deletes them, which is why the pointers to them are cleared at once and tested for
 * null before use.
 */
#include "AssetBrowser/Finder.h"

#include <algorithm>
#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "AssetBrowser/FinderFavoriteList.h"
#include "AssetBrowser/FinderLineEdit.h"
#include "AssetBrowser/FinderView.h"
#include "AssetBrowser/KqFinderWidget.h"
#include "GuiLog.h"
#include "QuilvanixInterface.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;

// Takes a panel out of its layout and out of sight, deleted by the event
// loop: the widget whose event started the rebuild may lie inside it.
template <class Panel>
void RetirePanel(QLayout* layout, Panel*& panel)
{
    if (panel == nullptr)
        return;
    layout->removeWidget(panel);
    // Leaving the layout does not hide a widget: it stays a child of its parent and would be
    // painted at its old place until the deletion.
    panel->hide();
    panel->deleteLater();
    // The panel comes by reference, so this clears the owner's own pointer and nothing that runs
    // before the deletion can reach the retired widget.
    panel = nullptr;
}

// The new layout installs itself on the owner and belongs to it, so the owner must not have a
// layout yet.
template <typename Layout>
Layout* MakeFlatLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(kLeftTop);
    return layout;
}

} // namespace

Finder::Finder(QuilvanixInterface* mainWindow, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , mainWindow(mainWindow)
{
    // The timer repeats by default, so OnDeleteTimer stops it to get a single shot.
    deleteTimer = new QTimer(this);
    deleteTimer->setInterval(kDeleteDelayMilliseconds);
    connect(deleteTimer, SIGNAL(timeout()), this, SLOT(OnDeleteTimer()));

    // Comes before the panels are built, since they are constructed from the favourites, the
    // current entry and the view mode.
    LoadFavorites();

    ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    QHBoxLayout* outerLayout = MakeFlatLayout<QHBoxLayout>(this);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FinderFrame"));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outerLayout->addWidget(frame);

    fileService = std::make_unique<FinderFile>(&thumbnailCache);

    frameLayout = MakeFlatLayout<QVBoxLayout>(frame);
    bottomPanel = new QWidget(frame);
    bottomPanel->setObjectName(QStringLiteral("FinderBottomWidget"));
    bottomPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bottomLayout = MakeFlatLayout<QVBoxLayout>(bottomPanel);
    SetScaledStyleSheet(bottomPanel, QStringLiteral("QWidget#FinderBottomWidget {background-color: %1; border: 1px; "
                                                    "border-style: solid; border-color: %2;}")
                                         .arg(colors->bgPopup3DepthColor, colors->fontListNormalColor));

    // The bottom panel is not in the frame's layout yet, so the list simply goes in first. The
    // tool bar must likewise enter the bottom layout before the file view to sit above it.
    CreateFavoritesList();
    CreateToolBar();
    AddScaledWidget(toolBar, bottomLayout, 0);
    CreateFileView();
    frameLayout->addWidget(bottomPanel);

    SetScaledMinimumWidth(this, kMinimumWidth, false);
    SetScaledMinimumHeight(this, kMinimumHeight, false);
    setBaseSize(kMinimumWidth, kMinimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SetScaledStyleSheet(frame, QStringLiteral("QFrame#FinderFrame {border: 1px; border-style: solid; "
                                              "border-color: %1; }")
                                   .arg(colors->borderTopPopupColor));
}

Finder::~Finder()
{
    deleteTimer->stop();
    // A delete still waiting for the timer is dropped here, and its favourite is written back with
    // the others.
    deleteTimer->disconnect();
    // The view first: a list view reports its column widths before it goes,
    // and the store is to keep them.
    const bool hadView = fileView != nullptr;
    if (fileView != nullptr) {
        fileView->SaveColumnWidths();
        fileView->ClosePreviews();
        delete fileView;
        fileView = nullptr;
    }
    // SaveFavorites would find the view gone and leave the widths out, hence the direct call with
    // the flag noted before the view was deleted.
    WriteStore(hadView);
    // Every panel, the ones waiting for their deletion too, goes while the
    // state and the picture service they point to still exist.
    delete frame;
    // Adding a panel to a layout made it a child of the frame or of the bottom panel, and retiring
    // it kept that parent, so the one delete above took them all and the pointers below are stale.
    frame = nullptr;
    favoriteList = nullptr;
    toolBar = nullptr;
    scrollArea = nullptr;
}

void Finder::LoadFavorites()
{
    FavoritesState state;
    QString error;
    FavoritesStore::Load(*FavoritesStore::OpenStore(), GetAssetsFolderPath(), FavoritesStore::CurrentVersionText(),
                         state, &error);
    // A load error is logged and nothing more: the state is taken over as Load left it.
    if (!error.isEmpty())
        qCWarning(lcGui).noquote() << error;
    favorites = state.favorites;
    viewMode = state.viewMode;
    headerSectionWidths = state.headerSectionWidths;
    currentEntry = state.current;
    currentIndex = state.currentIndex;
    // No favourite is current in an empty list, as after the last delete.
    if (favorites.isEmpty())
        ShowNoFavorite();
}

// Stands for "nothing is current": index -1 fails IsFavoriteIndex, and the entry keeps the
// favourite type with an empty path.
void Finder::ShowNoFavorite()
{
    currentIndex = -1;
    currentEntry = FavoriteEntry{QString(), kFavoriteEntryType, QString()};
}

void Finder::SaveFavorites()
{
    // Widths the user dragged in the list are stored with the rest.
    if (fileView != nullptr)
        fileView->SaveColumnWidths();
    // Without a file view the widths were never shown: the stored ones stay.
    WriteStore(fileView != nullptr);
}

// Copies the members into a state and saves it. The flag tells the store whether the widths in
// that state count. A failed save is logged, and the browser goes on with what it holds in memory.
void Finder::WriteStore(bool withWidths)
{
    FavoritesState state;
    state.favorites = favorites;
    state.viewMode = viewMode;
    state.headerSectionWidths = headerSectionWidths;
    state.current = currentEntry;
    state.currentIndex = currentIndex;
    if (!FavoritesStore::Save(*FavoritesStore::OpenStore(), state, withWidths))
        qCWarning(lcGui) << "The asset browser's favourites could not be saved.";
}

bool Finder::IsFavoriteIndex(int index) const
{
    return index >= 0 && index < favorites.size();
}

// Takes the panel out of the layout without hiding or deleting it. It is reused for the browser's
// whole life, and PutBackBottomPanel appends it again.
void Finder::TakeOutBottomPanel()
{
    frameLayout->removeWidget(bottomPanel);
}

void Finder::PutBackBottomPanel()
{
    frameLayout->addWidget(bottomPanel);
}

// New widgets are appended to the layout, so a bottom panel already there is taken out and put
// back to keep the list on top: [bottom] becomes [], then [list], then [list, bottom]. During
// RebuildAll the panel is out already, and CreateBottomPanels returns it later.
void Finder::CreateFavoritesList()
{
    const bool panelInLayout = frameLayout->indexOf(bottomPanel) >= 0;
    if (panelInLayout)
        TakeOutBottomPanel();
    favoriteList = new FinderFavoriteList(&favorites, currentIndex, currentEntry, highlightedIndex, this, this);
    frameLayout->addWidget(favoriteList);
    favoriteList->setMinimumHeight(ScaleInt(kFavoriteListHeight));
    favoriteList->setMaximumHeight(ScaleInt(kFavoriteListHeight));
    if (panelInLayout)
        PutBackBottomPanel();
}

void Finder::RemoveFavoritesList()
{
    // Later: the list may be the one whose click started the change.
    RetirePanel(frameLayout, favoriteList);
}

// Leaves the bar without a place in the bottom layout: the caller adds it, and does so before
// CreateFileView.
void Finder::CreateToolBar()
{
    toolBar = new KqFinderWidget(this);
    toolBar->setContentsMargins(0, 5, 0, 0);
    toolBar->setObjectName(QStringLiteral("FavoriteViewStatusWidget"));
    SetScaledStyleSheet(toolBar, QStringLiteral("QWidget#FavoriteViewStatusWidget {background-color: %1;}")
                                     .arg(ColorAndStyleSheet::GetInstance()->bgPopup3DepthColor));
    toolBar->BuildToolBar(viewMode);
}

void Finder::RemoveToolBar()
{
    // Later: its own buttons call the slots that rebuild it.
    RetirePanel(bottomLayout, toolBar);
}

void Finder::CreateFileView()
{
    ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    scrollArea = new QScrollArea(bottomPanel);
    scrollArea->setObjectName(QStringLiteral("FinderScrollArea"));
    scrollArea->setAlignment(kLeftTop);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SetScaledStyleSheet(scrollArea,
                        QStringLiteral("QScrollArea#FinderScrollArea {background-color: %1; font-size: "
                                       "%2; color: %3; border:none;}")
                            .arg(colors->bgPopup3DepthColor, colors->fontSizePx, colors->fontTitleNormalColor));

    // Begin and end of the progress hang on the same flag, taken once, so they stay paired even if
    // the window's visibility changes in between.
    Library* library = Library::GetInstance();
    // The progress lets pending events run; in a window still being built
    // they would run the start-up's next steps inside its construction.
    const bool reportProgress = window()->isVisible();
    if (reportProgress) {
        library->BeginProgress();
        library->SetProgress(tr("Refreshing Library"), 0);
    }

    // The view is given the address of currentEntry and the raw picture service, so both must
    // outlive it. The destructor deletes the frame for that reason.
    fileView = new FinderView(&currentEntry, fileService.get(), this, mainWindow, viewMode, this);
    scrollArea->setWidget(fileView);
    fileView->CopyScaleFactor(this);
    fileView->Rescale();
    AddScaledWidget(scrollArea, bottomLayout);

    // Ends the span opened by RemoveFileView. Until here, a click handled while the progress lets
    // events run cannot start a second rebuild in the slots that test the flag.
    busy = false;
    if (reportProgress)
        library->EndProgress(false);
}

void Finder::RemoveFileView()
{
    // Set even when there is no view to remove, so a call to this method must be followed by
    // CreateFileView, or the browser goes on refusing input.
    busy = true;
    if (scrollArea == nullptr)
        return;
    if (fileView != nullptr) {
        fileView->SaveColumnWidths();
        fileView->ClosePreviews();
    }
    // The view goes with its scroll area, later: one of its items may be
    // the one whose double click opened the next folder. The scaling state
    // forgets both as they are destroyed.
    RetirePanel(bottomLayout, scrollArea);
    // The view is still alive inside its retired scroll area, but from now on calls such as
    // FitView must skip it.
    fileView = nullptr;
}

// First half of a rebuild: it leaves busy set and the bottom panel outside the layout, and
// CreateBottomPanels undoes both.
void Finder::RemoveBottomPanels()
{
    TakeOutBottomPanel();
    RemoveFileView();
    RemoveToolBar();
}

// Second half of a rebuild. The new panels read viewMode and currentEntry as they are built, so
// callers set both beforehand.
void Finder::CreateBottomPanels()
{
    CreateToolBar();
    AddScaledWidget(toolBar, bottomLayout, 0);
    CreateFileView();
    PutBackBottomPanel();
    if (mainWindow != nullptr)
        mainWindow->RefreshViewPanels(0, 0);
    update();
}

// The entry comes by value, so a caller may pass currentEntry itself or one held by the view being
// retired. The favourites list and its index are left alone, and busy is not tested here.
bool Finder::ShowEntry(FavoriteEntry entry)
{
    RemoveBottomPanels();
    currentEntry = entry;
    CreateBottomPanels();
    return true;
}

// The order sets the layout: with the bottom panel out and the old list retired, the new list goes
// in first and the bottom panel after it. While busy nothing is rebuilt, which is why callers save
// their changes before calling.
void Finder::RebuildAll()
{
    if (busy)
        return;
    RemoveBottomPanels();
    RemoveFavoritesList();
    CreateFavoritesList();
    CreateBottomPanels();
}

// Brings back the icon mode that StartSearch exchanged for the list. It rebuilds nothing itself,
// so it has to run before the ShowEntry that shows the result.
void Finder::ReturnFromSearchMode()
{
    if (viewModeBeforeSearch != kViewModeIcon)
        return;
    viewMode = kViewModeIcon;
    SaveFavorites();
}

void Finder::Refresh()
{
    OpenEntry(FavoriteEntry(currentEntry));
}

bool Finder::SelectFavorite(int index, const FavoriteEntry& entry)
{
    if (busy || !IsFavoriteIndex(index))
        return false;
    // The entry may be the browser's own current entry, which changes below.
    const FavoriteEntry wanted = entry;
    // Needs the old index, so it comes before currentIndex changes. The same holds for the old
    // highlight below.
    if (favoriteList != nullptr)
        favoriteList->ClearCurrentEntry(currentIndex);
    currentIndex = index;
    currentEntry = favorites[index];
    if (favoriteList != nullptr)
        favoriteList->UnhighlightEntry(highlightedIndex);
    highlightedIndex = index;
    if (favoriteList != nullptr)
        favoriteList->SetCurrentEntry(index);
    // The entry may differ from the favourite it was chosen under, such as a folder further down:
    // the list then marks the favourite while the view opens the entry.
    if (wanted != currentEntry)
        currentEntry = wanted;
    ReturnFromSearchMode();
    // The entry keeps its look while the view rebuild takes the focus.
    const int suspended = highlightedIndex;
    // The index is copied because focus events during the rebuild may change highlightedIndex, and
    // the resume below must name the same item. ShowEntry leaves the favourites list in place, so
    // both calls reach the same one.
    if (favoriteList != nullptr)
        favoriteList->SuspendFocusLossHandling(suspended);
    ShowEntry(currentEntry);
    if (favoriteList != nullptr)
        favoriteList->ResumeFocusLossHandling(suspended);
    return true;
}

// Opens an entry without changing which favourite is current. The copy is taken first because the
// reference may point at currentEntry or into the view about to be retired.
void Finder::OpenEntry(const FavoriteEntry& entry)
{
    if (busy)
        return;
    const FavoriteEntry wanted = entry;
    ReturnFromSearchMode();
    ShowEntry(wanted);
    repaint();
}

void Finder::ScrollFavoritesToEnd()
{
    if (favoriteList != nullptr)
        favoriteList->ScrollToEnd();
}

// Stores the new entry in place and saves it. No panel is rebuilt, and currentEntry keeps its
// value even when the index is the current one.
void Finder::ReplaceFavorite(int index, const FavoriteEntry& entry)
{
    if (!IsFavoriteIndex(index))
        return;
    highlightedIndex = index;
    favorites[index] = entry;
    SaveFavorites();
}

void Finder::DeleteFavoriteLater(int index)
{
    highlightedIndex = index;
    // The favourite itself is kept: a click or a move before the timer
    // changes the highlighted index, and the delete must not take another.
    pendingDelete = IsFavoriteIndex(index) ? std::optional<FavoriteEntry>(favorites[index]) : std::nullopt;
    pendingDeleteIndex = index;
    // Starting a running timer restarts its wait, so a second call before it fires replaces the
    // first one's favourite. With an index out of range nothing is pending, and the timer then has
    // no effect.
    deleteTimer->start();
}

void Finder::ResetFavorites()
{
    currentIndex = 0;
    // The marked entry was one of the old list: the new list marks none.
    highlightedIndex = -1;
    favorites = FavoritesStore::MakeDefaultFavorites(GetAssetsFolderPath());
    if (!favorites.isEmpty())
        currentEntry = favorites.first();
    else
        ShowNoFavorite();
    // Saved before the rebuild, because RebuildAll returns at once while busy and the new list
    // must reach the store regardless.
    SaveFavorites();
    RebuildAll();
}

void Finder::ClearViewHighlights()
{
    if (fileView != nullptr)
        fileView->ClearSelection();
}

// Appends the favourite and opens it, renewing just the bottom panels: the favourites list is not
// rebuilt and nothing is saved here. The index becomes the current one unchecked, so it should be
// the place the entry gets at the end, 3 for a list of three.
bool Finder::AddFavoriteAndOpen(int index, const FavoriteEntry& entry)
{
    // The reference may name an element of favorites, which the append can move in memory.
    const FavoriteEntry added = entry;
    favorites.append(added);
    currentIndex = index;
    currentEntry = added;
    return ShowEntry(added);
}

// Like AddFavoriteAndOpen, but saves and rebuilds the favourites list too.
void Finder::AddFavorite(int index, const FavoriteEntry& entry)
{
    const FavoriteEntry added = entry;
    favorites.append(added);
    currentIndex = index;
    currentEntry = added;
    SaveFavorites();
    RebuildAll();
}

void Finder::OnViewItemEntered() {}

std::vector<LibraryFileEntry>* Finder::GetSpareEntryList()
{
    return spareEntryList.get();
}

void Finder::FitView(int floor)
{
    if (fileView == nullptr)
        return;
    const float factor = GetScaleFactor();
    const int budget =
        static_cast<int>(static_cast<float>(height()) / (factor > 0.0f ? factor : 1.0f)) - kViewHeightReserve;
    fileView->Resize(width(), std::max(budget, floor));
}

void Finder::FitViewToPanel()
{
    FitView(kViewMinimumHeight);
}

// Resizes can arrive while no view exists. The floor here is the view's item height instead of the
// fixed minimum used by FitViewToPanel.
void Finder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (fileView != nullptr)
        FitView(fileView->GetItemHeight());
}

ThumbnailCache* Finder::GetThumbnailCache()
{
    return &thumbnailCache;
}

QRect Finder::GetPreviewAnchorRect()
{
    if (toolBar == nullptr)
        return QRect();
    const QWidget* field = toolBar->GetSearchLineEdit();
    const QPoint topLeft = field != nullptr ? field->mapToGlobal(QPoint(0, -kPreviewAnchorRaise)) : QPoint(0, 0);
    // A QRect made from two points includes both corners, hence the subtracted ones: a browser of
    // 400 by 600 gives a rectangle 600 high and 400 plus the widening across, in global
    // coordinates.
    return QRect(topLeft, QPoint(topLeft.x() + (width() - 1) + kPreviewAnchorWidening, topLeft.y() + (height() - 1)));
}

void Finder::ClearFavoriteVersionLabels()
{
    if (favoriteList != nullptr)
        favoriteList->ClearVersionLabels();
}

bool Finder::HighlightFavorite(int index)
{
    if (busy)
        return false;
    if (favoriteList != nullptr)
        favoriteList->UnhighlightEntry(highlightedIndex);
    // Changed after the old mark is removed, since highlightedIndex is the sole record here of
    // which item carries it.
    highlightedIndex = index;
    if (favoriteList != nullptr)
        favoriteList->HighlightEntry(index);
    return true;
}

void Finder::CloseViewPopups()
{
    if (fileView != nullptr)
        fileView->ClosePreviews();
}

// Forgets the highlight whichever index was given, even if another item was the highlighted one.
void Finder::UnhighlightFavorite(int index)
{
    if (favoriteList != nullptr)
        favoriteList->UnhighlightEntry(index);
    highlightedIndex = -1;
}

int Finder::HoverFavoritesAt(int x, int y)
{
    return favoriteList != nullptr ? favoriteList->ShowDropIndicator(x, y) : 0;
}

bool Finder::DropFavoriteAt(int x, int y)
{
    if (favoriteList == nullptr)
        return false;
    // A move that succeeds has already replaced the list, so there are no indicators left to
    // clear. A point outside the list skips the move altogether.
    if (ContainsGlobalPoint(favoriteList, x, y) &&
        MoveFavorite(favoriteList->GetDraggedIndex(), favoriteList->GetDropIndex()))
        return true;
    // A refused move keeps the list that was dragged over.
    favoriteList->ClearDropIndicators();
    return false;
}

void Finder::SetDraggedFavorite(int index)
{
    if (favoriteList != nullptr)
        favoriteList->SetDraggedIndex(index);
}

int Finder::GetViewModeBeforeSearch()
{
    return viewModeBeforeSearch;
}

void Finder::ShowIconView(int)
{
    if (busy)
        return;
    viewMode = kViewModeIcon;
    SaveFavorites();
    ShowEntry(currentEntry);
}

std::array<int, FinderInterface::kColumnCount> Finder::GetHeaderSectionWidths()
{
    return headerSectionWidths;
}

// Changes the widths in memory. They reach the store with the next WriteStore that is told to
// include them.
void Finder::SetHeaderSectionWidths(int name, int date, int size, int type)
{
    headerSectionWidths = {name, date, size, type};
}

// Leaving the field by losing focus does not start a search.
void Finder::OnEditFinished(bool focusLost)
{
    if (!focusLost)
        StartSearch();
}

QString Finder::GetCurrentFolderPath() const
{
    return currentEntry.path;
}

bool Finder::FavoritesHaveFocus() const
{
    return favoriteList != nullptr && favoriteList->HasFocusedEntry();
}

void Finder::DeleteSelectedFavorites()
{
    if (favoriteList != nullptr)
        favoriteList->DeleteHighlightedFavorites();
}

// Moves a favourite behind the one at index after, where -1 means the front. Both indices count in
// the list before the move, and a favourite cannot go behind itself.
bool Finder::MoveFavorite(int from, int after)
{
    const int count = static_cast<int>(favorites.size());
    if (from < 0 || after < -1 || from == after || after >= count || from >= count)
        return false;
    UnhighlightFavorite(from);
    const FavoriteEntry moved = favorites[from];
    favorites.removeAt(from);
    // Removing the entry shifts those behind it down by one. In A B C D, moving 0 behind 2 inserts
    // at 2 and gives B C A D, so a current B goes from 1 to 0. Moving 3 behind 0 inserts at 1 and
    // gives A D B C, so a current C goes from 2 to 3.
    const int insertion = after < from ? after + 1 : after;
    favorites.insert(insertion, moved);
    // The current favourite keeps its folder: its index follows the move.
    if (currentIndex == from)
        currentIndex = insertion;
    else if (currentIndex > from && currentIndex <= insertion)
        --currentIndex;
    else if (currentIndex >= insertion && currentIndex < from)
        ++currentIndex;
    SaveFavorites();
    highlightedIndex = -1;
    // The open folder has not changed, so the list alone is renewed and the file view keeps its
    // state.
    RemoveFavoritesList();
    CreateFavoritesList();
    if (mainWindow != nullptr)
        mainWindow->RefreshViewPanels(0, 0);
    repaint();
    return true;
}

void Finder::StartSearch()
{
    if (toolBar == nullptr)
        return;
    // Read before anything else because the switch to the list view replaces the tool bar and its
    // text.
    const QString text = toolBar->GetSearchText();
    if (text.isEmpty())
        return;
    viewModeBeforeSearch = viewMode;
    // Only the list view searches.
    if (viewMode == kViewModeIcon) {
        // The list mode is saved as well, and ReturnFromSearchMode later saves the icon mode
        // again.
        viewMode = kViewModeList;
        SaveFavorites();
        ShowEntry(currentEntry);
    }
    // A view already searching keeps its search, and the field and buttons stay as they are.
    if (fileView != nullptr && fileView->IsSearching())
        return;
    // The rebuilt tool bar's field is empty.
    if (toolBar->GetSearchText().isEmpty())
        toolBar->SetSearchText(text);
    if (QToolButton* search = toolBar->GetSearchButton())
        search->hide();
    if (QToolButton* cancel = toolBar->GetSearchCancelButton())
        cancel->show();
    if (fileView != nullptr)
        fileView->Search(text);
}

void Finder::OnSearchClicked()
{
    StartSearch();
}

// Undoes the field, the buttons and the search itself, but not the view mode: after a search begun
// from icons the list stays until another entry is opened or the current one refreshed.
void Finder::OnSearchCancelClicked()
{
    if (toolBar == nullptr)
        return;
    toolBar->SetSearchText(QString());
    if (QToolButton* search = toolBar->GetSearchButton())
        search->show();
    if (QToolButton* cancel = toolBar->GetSearchCancelButton())
        cancel->hide();
    if (fileView != nullptr)
        fileView->ClearSearch();
}

void Finder::OnRefreshClicked()
{
    Refresh();
}

void Finder::OnViewListClicked()
{
    if (busy || viewMode != kViewModeIcon)
        return;
    viewMode = kViewModeList;
    // Saving comes before ShowEntry so that the widths are still taken from the view on screen.
    // The mode is set earlier still because the new panels are built from it.
    SaveFavorites();
    ShowEntry(currentEntry);
}

void Finder::OnViewIconClicked()
{
    if (busy || viewMode != kViewModeList)
        return;
    viewMode = kViewModeIcon;
    SaveFavorites();
    ShowEntry(currentEntry);
}

void Finder::OnDeleteTimer()
{
    deleteTimer->stop();
    // Taking the value clears the pending delete, so it is carried out once at most. The favourite
    // must still stand at its noted index: if a move or a reset put another there, nothing is
    // deleted.
    const std::optional<FavoriteEntry> marked = std::exchange(pendingDelete, std::nullopt);
    if (!marked || !IsFavoriteIndex(pendingDeleteIndex) || favorites[pendingDeleteIndex] != *marked)
        return;
    const int deleted = pendingDeleteIndex;
    favorites.removeAt(deleted);
    // With A B C and C current at 2, deleting A makes the index 1, still C. Deleting C itself
    // falls back to the first favourite.
    if (deleted < currentIndex)
        --currentIndex;
    else if (deleted == currentIndex)
        currentIndex = 0;
    highlightedIndex = -1;
    if (!favorites.isEmpty()) {
        // The view returns to the current favourite's own folder, even if a folder below it was
        // open.
        currentEntry = favorites[currentIndex];
    } else {
        ShowNoFavorite();
    }
    SaveFavorites();
    RebuildAll();
}

void Finder::OnSearchLineEditKeyPressed(QString) {}

void Finder::OnSearchLineEditMousePressed() {}

} // namespace Quilvane
