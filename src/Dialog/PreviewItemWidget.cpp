#include "Dialog/PreviewItemWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include "Dialog/PreviewListWidget.h"

namespace Quilvane {

QStringList PreviewItemWidget::PositionTexts()
{
    return {tr("Front "),   tr("1/4 View"), tr("Right"),  tr("Left"),  tr("Back "),
            tr("3/4 View"), tr("Top"),      tr("Bottom"), tr("Custom")};
}

PreviewItemWidget::PreviewItemWidget(PreviewListWidget* owner, int itemRow, int itemColumn, int itemIndex, QSize size,
                                     bool itemShown, int cameraPosition)
    : QWidget(owner)
    , list(owner)
    , row(itemRow)
    , column(itemColumn)
    , index(itemIndex)
    , imageSize(size)
    , shown(itemShown)
{
    view.position = cameraPosition;
    setObjectName(QStringLiteral("item_%1").arg(index));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(5, 2, 5, 2);
    grid->setAlignment(Qt::AlignTop);
    picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    grid->addWidget(picture, 0, 0, 3, 1);
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("cameraPositionComboBox"));
    comboBox->addItems(PositionTexts());
    comboBox->setCurrentIndex(cameraPosition);
    comboBox->hide();
    grid->addWidget(comboBox, 0, 0);
    grid->addItem(new QSpacerItem(20, 10), 1, 0);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    captureButton = new QPushButton(this);
    captureButton->setObjectName(QStringLiteral("cameraBtn"));
    captureButton->setIcon(QIcon(QStringLiteral(":/Quilvanix/Resources/Popup/btn_icon_snap_none.svg")));
    captureButton->setIconSize(QSize(20, 20));
    captureButton->setToolTip(tr("Click to switch to viewpoint of the 3D window."));
    captureButton->hide();
    buttons->addWidget(captureButton);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    grid->addLayout(buttons, 2, 0);
    connect(comboBox, &QComboBox::currentIndexChanged, list, [this](int position) {
        view.position = position;
        list->OnSetupCameraPosition(this, position);
    });
    connect(captureButton, &QPushButton::clicked, list, [this] { list->OnCaptureScreen(this); });
}

void PreviewItemWidget::SetCell(int newRow, int newColumn)
{
    row = newRow;
    column = newColumn;
}

void PreviewItemWidget::SetView(const MultiviewSettings::View& newView)
{
    view = newView;
    const QSignalBlocker blocker(comboBox);
    comboBox->setCurrentIndex(view.position);
}

void PreviewItemWidget::SetCapturedMatrix(const std::array<float, 16>& matrix)
{
    view.matrix = matrix;
    view.position = MultiviewSettingsFile::kCapturedPosition;
    const QSignalBlocker blocker(comboBox);
    comboBox->setCurrentIndex(view.position);
}

void PreviewItemWidget::SetThumbnail(const QImage& image)
{
    thumbnail = image;
    picture->setPixmap(image.isNull()
                           ? QPixmap()
                           : QPixmap::fromImage(image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PreviewItemWidget::enterEvent(QEnterEvent* event)
{
    comboBox->show();
    captureButton->show();
    QWidget::enterEvent(event);
}

void PreviewItemWidget::leaveEvent(QEvent* event)
{
    comboBox->hide();
    captureButton->hide();
    QWidget::leaveEvent(event);
}

} // namespace Quilvane
