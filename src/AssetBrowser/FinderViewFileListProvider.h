#pragma once

#include <array>

#include <QList>

#include "AssetBrowser/FinderViewItem.h"

class QHBoxLayout;
class QMouseEvent;

namespace Quilvane {

class FinderInterface;
class FinderWidget;
class QuilvanixInterface;

// One row of the folder view's list: icon and name, then date, size and type cells.
class FinderViewFileListProvider : public FinderViewItem {
    Q_OBJECT
public:
    static constexpr int kIconLabelSide = 24;
    static constexpr int kIconLabelMargin = 2;
    static constexpr int kNameLabelHeight = 27;
    // The room a name has beside the label's margins, as in the icon item.
    static constexpr int kNameRoomReserve = 11;

    FinderViewFileListProvider(LibraryFileEntry entry, FinderFile* fileService, FinderInterface* finder,
                               QuilvanixInterface* mainWindow, QWidget* parent);
    ~FinderViewFileListProvider() override;

    // The date, size, type and blank cells the view places in the tree
    // columns 1 to 4; the row owns them.
    FinderWidget* GetDateCell() const { return dateCell; }
    FinderWidget* GetSizeCell() const { return sizeCell; }
    FinderWidget* GetTypeCell() const { return typeCell; }
    FinderWidget* GetBlankCell() const { return blankCell; }
    std::array<FinderWidget*, 4> GetCells() const { return {dateCell, sizeCell, typeCell, blankCell}; }

public Q_SLOTS:
    // A release on the date, size or type cell is the row's own.
    void OnFinderWidgetClicked(QMouseEvent* event);

private:
    FinderWidget* MakeCell(const QString& objectName, int minimumWidth);

    FinderWidget* dateCell = nullptr;
    FinderWidget* sizeCell = nullptr;
    FinderWidget* typeCell = nullptr;
    FinderWidget* blankCell = nullptr;
    QHBoxLayout* outerLayout = nullptr;
    QHBoxLayout* providerFrameLayout = nullptr;
};

} // namespace Quilvane
