/*
 * Lays out the widgets of a grid item once, in the constructor, and hands them to FinderViewItem
 * through the inherited pointers providerFrame, thumbnailLabel and nameLabel. From then on the
 * base class does the work: it loads the picture, polls for it, switches the looks and answers the
 * mouse. The order of the constructor counts, because the base methods it calls use widgets that
 * must exist by then.
 */
#include "AssetBrowser/FinderViewFileIconProvider.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace Quilvane {

namespace {

// The rule has no closing brace here: RegisterLooks appends the right border and then a background
// part that ends the block. The selectors match the outer frame and the name label, so IconFrame
// gets no border from this sheet.
const QString kIconItemSheet = QStringLiteral(
    "QFrame#IconProviderFrame, QLabel#FilenameLabel {border-top: none; border-top-width: 0px; border-left: none; "
    "border-left-width: 0px;border-bottom-width: 1px; border-bottom-color: %1; border-style: solid;font: %2; color: "
    "%3;");
const QString kIconItemRightBorder = QStringLiteral("border-right-width: 1px; border-right-color: %1;");

} // namespace

FinderViewFileIconProvider::FinderViewFileIconProvider(LibraryFileEntry entry, FinderFile* fileService,
                                                       FinderInterface* finder, QuilvanixInterface* mainWindow,
                                                       QWidget* parent)
    : FinderViewItem(std::move(entry), fileService, finder, mainWindow, parent, PictureSize::Thumbnail)
{
    setFixedWidth(kItemWidth);
    outerLayout = new QVBoxLayout(this);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    providerFrame = new QFrame(this);
    providerFrame->setObjectName(QStringLiteral("IconProviderFrame"));
    outerLayout->addWidget(providerFrame);

    providerFrameLayout = new QVBoxLayout(providerFrame);
    providerFrameLayout->setSpacing(0);
    providerFrameLayout->setContentsMargins(0, 0, 0, 0);
    providerFrameLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    iconFrame = new QFrame(providerFrame);
    iconFrame->setObjectName(QStringLiteral("IconFrame"));
    providerFrameLayout->addWidget(iconFrame);

    iconFrameLayout = new QVBoxLayout(iconFrame);
    iconFrameLayout->setSpacing(0);
    iconFrameLayout->setContentsMargins(0, 0, 0, 0);
    thumbnailLabel = new QLabel(iconFrame);
    thumbnailLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    thumbnailLabel->setFixedSize(kItemWidth, kThumbnailLabelHeight);
    // 84 - 7 - 7 by 87 - 12 - 5 leaves 70 by 70 pixels for the picture.
    thumbnailLabel->setContentsMargins(7, 12, 7, 5);
    iconFrameLayout->addWidget(thumbnailLabel);
    // Needs thumbnailLabel: it is passed to the file service, and a picture that is available at
    // once is put on it.
    LoadFirstThumbnail();

    SetTooltip();

    nameLabel = new QLabel(providerFrame);
    nameLabel->setObjectName(QStringLiteral("FilenameLabel"));
    nameLabel->setFixedSize(kItemWidth, kNameLabelHeight);
    nameLabel->setContentsMargins(2, 0, 2, 0);
    const QMargins margins = nameLabel->contentsMargins();
    // 84 - 1 - 2 - 2 - 11 = 68, so a name up to 67 pixels wide is shown whole.
    const int room = nameLabel->width() - 1 - margins.left() - margins.right() - kNameRoomReserve;
    const QString shownName = ElideName(this->entry.name, pathIsFile, room);
    nameLabel->setText(shownName);
    // The full name is tested, not shownName, since a shortened name could fit and would then be
    // centred. A name that is too wide starts at the left edge, so its beginning stays visible
    // even for a folder, which is not shortened.
    nameLabel->setAlignment(NameFits(this->entry.name, room) ? Qt::AlignHCenter | Qt::AlignTop
                                                             : Qt::AlignLeft | Qt::AlignTop);
    providerFrameLayout->addWidget(nameLabel);

    RegisterLooks(kIconItemSheet, kIconItemRightBorder, QString(), {});
    // The look must have been registered before it can be applied.
    ApplyLook(kNormalLook);
    StartTimers();
}

FinderViewFileIconProvider::~FinderViewFileIconProvider() = default;

} // namespace Quilvane
