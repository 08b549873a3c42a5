#pragma once

#include "AssetBrowser/FinderViewItem.h"

class QVBoxLayout;

namespace Quilvane {

class FinderInterface;
class QuilvanixInterface;

// One entry of the folder view's icon grid: a thumbnail with the name below.
class FinderViewFileIconProvider : public FinderViewItem {
    Q_OBJECT
public:
    static constexpr int kItemWidth = 84;
    static constexpr int kThumbnailLabelHeight = 87;
    static constexpr int kNameLabelHeight = 26;
    // The room a name has beside the label's margins and its frame.
    static constexpr int kNameRoomReserve = 11;

    FinderViewFileIconProvider(LibraryFileEntry entry, FinderFile* fileService, FinderInterface* finder,
                               QuilvanixInterface* mainWindow, QWidget* parent);
    ~FinderViewFileIconProvider() override;

private:
    QVBoxLayout* outerLayout = nullptr;
    QVBoxLayout* providerFrameLayout = nullptr;
    QFrame* iconFrame = nullptr;
    QVBoxLayout* iconFrameLayout = nullptr;
};

} // namespace Quilvane
