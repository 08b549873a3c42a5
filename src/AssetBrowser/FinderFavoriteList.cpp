#include "AssetBrowser/FinderFavoriteList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderListWidgetItem.h"
#include "AssetBrowser/KqFinderWidget.h"
#include "FileDialog/FileDialogUtility.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr int kTitleBarHeight = 17;
constexpr int kButtonWidth = 20;
constexpr int kButtonHeight = 19;
constexpr int kSeparatorWidth = 2;
constexpr int kSeparatorHeight = 12;
constexpr int kTitleSpace = 20;
constexpr int kSeparatorSpaceBefore = 2;
constexpr int kSeparatorSpace = 3;
// The panel keeps one height, whatever the number of favourites: the file
// view below takes the rest of the browser.
constexpr int kListHeight = 255;
// The yes/no question and its yes.
constexpr int kYesNoQuestion = 3;
constexpr int kAnswerYes = 0;
// The item request leaves the handler of the previous reply first; the
// delete timer only stands ready.
constexpr int kDownloadTimerMs = 1;
constexpr int kDeleteTimerMs = 100;

const QString kIconFolder = QStringLiteral(":/Quilvanix/Resources/Property/");

void ZeroSpacing(QBoxLayout* layout)
{
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
}

QSpacerItem* FixedSpace(int width)
{
    return new QSpacerItem(width, kButtonHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace

bool ContainsGlobalPoint(const QWidget* widget, int x, int y)
{
    if (widget == nullptr)
        return false;
    const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return x >= rect.left() && x <= rect.right() + 1 && y >= rect.top() && y <= rect.bottom() + 1;
}

FinderFavoriteList::FinderFavoriteList(const QList<FavoriteEntry>* favorites, int currentIndex,
                                       const FavoriteEntry& currentEntry, int highlightedIndex, FinderInterface* finder,
                                       QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , favorites(favorites)
    , currentIndex(currentIndex)
    , highlightedIndex(highlightedIndex)
    , currentEntry(currentEntry)
    , finder(finder)
    , parentWidget(parent)
{
    downloadTimer.setInterval(kDownloadTimerMs);
    connect(&downloadTimer, &QTimer::timeout, this, &FinderFavoriteList::OnDownloadTimer);
    deleteTimer.setInterval(kDeleteTimerMs);
    connect(&deleteTimer, &QTimer::timeout, this, &FinderFavoriteList::OnDeleteTimer);
    BuildWidgets();
    BuildEntries();
}

FinderFavoriteList::~FinderFavoriteList()
{
    // A running request would report to a list that is gone.
    CancelRequest();
    downloadTimer.stop();
    deleteTimer.stop();
    if (pendingDelete != nullptr)
        pendingDelete->deleteLater();
    for (QToolButton* button : {addButton, resetButton, updateButton, cancelButton})
        if (button != nullptr)
            QObject::disconnect(button, nullptr, this, nullptr);
    for (FinderListWidgetItem* entry : entries)
        entry->deleteLater();
    entries.clear();
}

QToolButton* FinderFavoriteList::MakeTitleButton(const char* objectName, const QString& toolTip, const char* iconName)
{
    auto* button = new QToolButton(titleBar);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setIcon(KqFinderWidget::MakeStateIcon(kIconFolder + QLatin1String(iconName)));
    return button;
}

void FinderFavoriteList::BuildWidgets()
{
    const ColorAndStyleSheet& theme = *ColorAndStyleSheet::GetInstance();
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;

    mainLayout = new QVBoxLayout(this);
    ZeroSpacing(mainLayout);
    mainLayout->setAlignment(topLeft);
    // The slot of the online update's progress panel, above the frame.
    auto* progressSlot = new QVBoxLayout();
    ZeroSpacing(progressSlot);
    mainLayout->addLayout(progressSlot);
    BuildProgressPanel(progressSlot);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FavoriteListFrame"));
    frame->setStyleSheet(
        QStringLiteral("QFrame#FavoriteListFrame {background-color: %1;}").arg(theme.bgBase1DepthColor));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mainLayout->addWidget(frame);

    frameLayout = new QVBoxLayout(frame);
    ZeroSpacing(frameLayout);
    frameLayout->setAlignment(topLeft);
    auto* content = new QWidget(frame);
    content->setContentsMargins(10, 10, 0, 5);
    frameLayout->addWidget(content);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 1, 0);
    contentLayout->setAlignment(topLeft);

    titleBar = new QWidget(content);
    titleBar->setFixedHeight(kTitleBarHeight);
    auto* titleLayout = new QHBoxLayout(titleBar);
    ZeroSpacing(titleLayout);
    titleLayout->setAlignment(topLeft);

    titleLabel = new QLabel(tr("Favorites"), titleBar);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel->setObjectName(QStringLiteral("FavoriteTitleLabel"));
    SetScaledStyleSheet(titleLabel, QStringLiteral("QLabel#FavoriteTitleLabel { font: %1; color: %2;}")
                                        .arg(theme.fontSizeNormalPx, theme.highlightPropertyColor));
    titleLayout->addWidget(titleLabel);
    titleLayout->addSpacerItem(
        new QSpacerItem(kTitleSpace, kTitleSpace, QSizePolicy::Expanding, QSizePolicy::Expanding));
    titleLayout->addSpacerItem(FixedSpace(kSeparatorSpaceBefore));
    titleLayout->addSpacerItem(FixedSpace(kSeparatorSpace));

    auto* separator = new QLabel(titleBar);
    separator->setObjectName(QStringLiteral("FavoriteSeperaterLabel"));
    separator->setFixedSize(kSeparatorWidth, kSeparatorHeight);
    // The program's one separator image, shared with the title bars.
    separator->setStyleSheet(
        QStringLiteral("QLabel#FavoriteSeperaterLabel {background-image: "
                       "url(:/Quilvanix/Resources/TitleBar/ui_separate.svg); background-repeat: none;}"));
    titleLayout->addWidget(separator);
    titleLayout->addSpacerItem(FixedSpace(kSeparatorSpace));

    addButton = MakeTitleButton("FinderButtonAdd", tr("Add"), "btn_icon_add");
    titleLayout->addWidget(addButton);
    resetButton = MakeTitleButton("FinderButtonReset", tr("Reset"), "btn_icon_reset");
    titleLayout->addWidget(resetButton);
    updateButton = MakeTitleButton("favoriteUpdateButton", tr("Update Assets"), "btn_icon_save");
    titleLayout->addWidget(updateButton);
    connect(addButton, &QToolButton::clicked, this, &FinderFavoriteList::AddClicked);
    connect(resetButton, &QToolButton::clicked, this, &FinderFavoriteList::ResetClicked);
    connect(updateButton, &QToolButton::clicked, this, &FinderFavoriteList::UpdateClicked);
    contentLayout->addWidget(titleBar);

    scrollArea = new QScrollArea(content);
    scrollArea->setObjectName(QStringLiteral("FavoriteListScrollArea"));
    scrollArea->setAlignment(topLeft);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setContentsMargins(0, 10, 0, 0);
    scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea#FavoriteListScrollArea {background-color: %1; border: none;}")
                                  .arg(theme.bgBase1DepthColor));

    scrollAreaWidget = new QWidget();
    scrollAreaWidget->setObjectName(QStringLiteral("FavoriteListScrollAreaInnerWidget"));
    scrollAreaWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scrollAreaWidget->setStyleSheet(QStringLiteral("QWidget#FavoriteListScrollAreaInnerWidget {background-color: %1;}")
                                        .arg(theme.bgBase1DepthColor));
    entriesLayout = new QVBoxLayout(scrollAreaWidget);
    ZeroSpacing(entriesLayout);
    // Top only: the entries fill the width, so that hovering and dropping
    // reach the whole row.
    entriesLayout->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(scrollAreaWidget);
    contentLayout->addWidget(scrollArea);

    SetScaledMinimumHeight(this, kListHeight);
    SetScaledMaximumHeight(this, kListHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FinderFavoriteList::BuildEntries()
{
    const int count = favorites != nullptr ? static_cast<int>(favorites->size()) : 0;
    for (int i = 0; i < count; ++i) {
        auto* entry = new FinderListWidgetItem(favorites->at(i), finder, i, this);
        entriesLayout->addWidget(entry);
        entries.push_back(entry);
    }
    // A highlight that names no entry is none.
    if (EntryAt(highlightedIndex) == nullptr)
        highlightedIndex = -1;
    FinderListWidgetItem* current = EntryAt(currentIndex);
    if (current == nullptr)
        return;
    current->SetCurrentLook();
    if (highlightedIndex < 0)
        current->ClearHighlightedLook();
    else
        entries[highlightedIndex]->SetHighlightedLook();
}

FinderListWidgetItem* FinderFavoriteList::EntryAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return nullptr;
    return entries[index];
}

void FinderFavoriteList::DeleteHighlightedFavorites()
{
    // The browser deletes from a timer, so the entries outlive the questions.
    for (FinderListWidgetItem* entry : entries)
        if (entry->IsHighlighted())
            entry->DeleteRequest();
}

void FinderFavoriteList::ClearVersionLabels()
{
    for (FinderListWidgetItem* entry : entries)
        entry->ClearVersionLabel();
}

void FinderFavoriteList::SuspendFocusLossHandling(int index)
{
    if (FinderListWidgetItem* entry = EntryAt(index))
        entry->SetFocusLossHandling(false);
}

void FinderFavoriteList::ResumeFocusLossHandling(int index)
{
    if (FinderListWidgetItem* entry = EntryAt(index))
        entry->SetFocusLossHandling(true);
}

bool FinderFavoriteList::HasFocusedEntry() const
{
    const QWidget* focused = QApplication::focusWidget();
    for (const FinderListWidgetItem* entry : entries)
        if (focused != nullptr && (focused == entry || entry->isAncestorOf(focused)))
            return true;
    return false;
}

void FinderFavoriteList::HighlightEntry(int index)
{
    FinderListWidgetItem* entry = EntryAt(index);
    if (entry == nullptr)
        return;
    highlightedIndex = index;
    entry->SetHighlightedLook();
}

void FinderFavoriteList::UnhighlightEntry(int index)
{
    if (FinderListWidgetItem* entry = EntryAt(index))
        entry->ClearHighlightedLook();
}

void FinderFavoriteList::SetCurrentEntry(int index)
{
    FinderListWidgetItem* entry = EntryAt(index);
    if (entry == nullptr)
        return;
    currentIndex = index;
    currentEntry = entry->GetEntry();
    entry->SetCurrentLook();
}

void FinderFavoriteList::ClearCurrentEntry(int index)
{
    if (FinderListWidgetItem* entry = EntryAt(index))
        entry->ClearCurrentLook();
}

int FinderFavoriteList::ShowDropIndicator(int x, int y)
{
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        FinderListWidgetItem* entry = entries[i];
        const QPoint topLeft = entry->mapToGlobal(QPoint(0, 0));
        const int top = topLeft.y();
        const int height = entry->height();
        const int half = height / 2;
        const bool inColumn = topLeft.x() <= x && x <= topLeft.x() + entry->width();
        if (i == 0 && inColumn && top < y && y <= top + half) {
            dropIndex = -1;
            entry->SetUpperLine(true);
            continue;
        }
        // From the middle of entry i to the middle of the next one the
        // favourite lands after entry i.
        const bool below = inColumn && top + half < y && y <= top + half + height;
        if (below)
            dropIndex = i;
        entry->SetLowerLine(below);
    }
    return static_cast<int>(entries.size());
}

void FinderFavoriteList::ClearDropIndicators()
{
    for (FinderListWidgetItem* entry : entries) {
        entry->SetUpperLine(false);
        entry->SetLowerLine(false);
    }
    dropIndex = -2;
}

void FinderFavoriteList::ScrollToEnd()
{
    QScrollBar* bar = scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// While the online update runs the favourites stay as they are: its end adds
// one of its own.
void FinderFavoriteList::AddClicked()
{
    if (busy)
        return;
    const QString group = QLatin1String(kAddPathGroup);
    const QString key = QLatin1String(kAddPathKey);
    QString startFolder = ReadSettingValue(group, key).toString();
    if (startFolder.isEmpty()) {
        startFolder = QDir::homePath() + QStringLiteral("/Documents/");
        SetSettingValue(group, key, startFolder);
    }

    const QString caption = tr("Select  Folder");
    QString path = folderAsker ? folderAsker(this, caption, startFolder)
                               : GetExistingDirectory(this, caption, startFolder, QFileDialog::ShowDirsOnly);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isDir()) {
        ShowMessageBox(tr("This folder is not dir."));
        return;
    }
    if (QDir(path).isRoot()) {
        ShowMessageBox(tr("This folder is root."));
        return;
    }
    // A typed trailing "/" would leave the favourite without a name.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);

    AddFolderFavorite(path);
}

void FinderFavoriteList::AddFolderFavorite(const QString& path)
{
    // Stored before the browser rebuilds the list; the next Add opens one
    // level above the folder just added.
    const QString parentFolder = GetParentPath(path);
    if (!parentFolder.isEmpty())
        SetSettingValue(QLatin1String(kAddPathGroup), QLatin1String(kAddPathKey), parentFolder);

    if (finder == nullptr)
        return;
    FavoriteEntry entry;
    entry.name = GetPathFileName(path);
    entry.type = kFavoriteEntryType;
    entry.path = path;
    finder->AddFavorite(static_cast<int>(entries.size()), entry);
    finder->ScrollFavoritesToEnd();
}

void FinderFavoriteList::ResetClicked()
{
    if (busy)
        return;
    if (ShowTypedMessageBox(tr("Do you want to reset favorites?"), kYesNoQuestion) != kAnswerYes)
        return;
    // The defaults start with the first favourite current and none
    // highlighted: an old highlight would name another folder.
    currentIndex = 0;
    highlightedIndex = -1;
    if (finder != nullptr)
        finder->ResetFavorites();
}

void FinderFavoriteList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        DeleteHighlightedFavorites();
    // Every key ends here, so that none reaches the browser's parents.
    event->accept();
}

} // namespace Quilvane
