/*
 * Draws a progress window from scaled images on top of a QProgressDialog whose own widgets are put
 * out of use. The constructor fixes the scale factor, renders the images and lays out the caption
 * and cancel button. After that SetProgress turns a percentage into the end piece's x and the
 * bar's width, and paintEvent reads those two fields to place the pieces.
 */
#include "KqWidget/KqProgressBar.h"

#include <limits>

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "Source/Common/ResizingWidget/ScaledPixmap.h"

using Quilvane::KqResizingWidgetInterface;
using Quilvane::RenderSvgToPixmap;

namespace {

const QSize kPieceSize(6, 75);
const QSize kFrameSize(350, 75);
const QSize kBackgroundSize(388, 110);
const QSize kCancelSize(25, 25);
// Pixels of the bar per percent at the factor 1: a full bar ends at 338.
constexpr float kPixelsPerPercent = 3.38f;

} // namespace

KqProgressBar::KqProgressBar(QWidget* parent) : QProgressDialog(parent), KqResizingWidgetInterface(this)
{
    // Must come first: the ScaleSize and ScaleInt calls below use the factor set here.
    UpdateScaleFactorForScreen(GetScreenNumber(parent));

    startPiece =
        RenderSvgToPixmap(ScaleSize(kPieceSize), QStringLiteral(":/Quilvanix/Resources/Common/Progress_01Start.svg"));
    barPiece =
        RenderSvgToPixmap(ScaleSize(kPieceSize), QStringLiteral(":/Quilvanix/Resources/Common/Progress_02Bar.svg"));
    endPiece =
        RenderSvgToPixmap(ScaleSize(kPieceSize), QStringLiteral(":/Quilvanix/Resources/Common/Progress_03End.svg"));
    // With pieces 6 pixels wide at the factor 1, the start piece lies at 44, the bar at 50 and the
    // end piece at 56 until SetProgress moves it.
    startX = ScaleInt(44);
    barX = startX + startPiece.width();
    endX = barX + barPiece.width();
    pieceY = ScaleInt(17);
    barWidth = barPiece.width();
    barHeight = barPiece.height();

    // Everything visible is the window's own; the dialog would show itself
    // after its minimum duration, so that waits for ever.
    if (QProgressBar* ownBar = findChild<QProgressBar*>())
        ownBar->hide();
    // The search goes by type, so it has to run before captionLabel is created; otherwise it could
    // find and hide the caption instead.
    if (QLabel* ownLabel = findChild<QLabel*>())
        ownLabel->hide();
    setCancelButton(nullptr);
    setMinimumDuration(std::numeric_limits<int>::max());

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);

    formLayout = new QVBoxLayout(this);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    captionLabel = new QLabel(this);
    captionLabel->setAlignment(Qt::AlignVCenter);
    captionLabel->setGeometry(0, 0, 350, 15);
    spacer = new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

    cancelButton = new QToolButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setMinimumSize(kCancelSize);
    cancelButton->setMaximumSize(kCancelSize);
    QIcon icon;
    icon.addFile(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_del_over.svg"), QSize(1000, 1000),
                 QIcon::Normal, QIcon::Off);
    cancelButton->setIcon(icon);
    SetScaledIconSize(cancelButton, Quilvane::ResizeKindToolButton, kCancelSize);
    cancelButton->setAutoRaise(true);

    progressLayout = new QHBoxLayout();
    progressLayout->setObjectName(QStringLiteral("progressLayout"));
    progressLayout->addWidget(captionLabel);
    progressLayout->addItem(spacer);
    progressLayout->addWidget(cancelButton);
    formLayout->addLayout(progressLayout);
    formLayout->setContentsMargins(ScaleInt(50), 0, 0, 0);

    frame = std::make_unique<QPixmap>(
        RenderSvgToPixmap(ScaleSize(kFrameSize), QStringLiteral(":/Quilvanix/Resources/Common/progress_bg.svg")));
    const QSize backgroundSize = ScaleSize(kBackgroundSize);
    background = QPixmap(QStringLiteral(":/Quilvanix/Resources/Common/progressbar_bg.png"))
                     .scaled(backgroundSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    // The background's size, also when its image is missing.
    setGeometry(0, 0, backgroundSize.width(), backgroundSize.height());
    cancelButton->hide();
}

KqProgressBar::~KqProgressBar() = default;

void KqProgressBar::SetProgress(const QString& text, int percent)
{
    SetScaledStyleSheet(captionLabel, QStringLiteral("color: #ffffff; font-size: 11px;"));
    // The arg() call applies to the suffix alone, so a "%1" inside the text stays as it is. An
    // empty text at 40 gives "... 40%".
    captionLabel->setText(text + QStringLiteral("... %1%").arg(percent));

    // At the factor 1, 50 percent gives x = 169: the end piece goes to 169 and the bar is 169 - 50
    // = 119 wide, so it ends where the end piece starts. At 10 percent x is 33.8 and the width is
    // -16, which paintEvent takes as no bar. The percentage is not limited here; KqProgressManager
    // caps it at 100.
    const float x = static_cast<float>(percent) * kPixelsPerPercent * GetScaleFactor();
    const int minimumEnd = ScaleInt(22);
    endX = static_cast<float>(minimumEnd) > x ? minimumEnd : static_cast<int>(x);
    barWidth = static_cast<int>(x - static_cast<float>(barX));

    Rescale();
    // Paints at once, because a long operation on the GUI thread may not return to the event loop
    // for a while.
    repaint();
    update();
}

void KqProgressBar::SetCancelButtonVisible(bool visible)
{
    if (visible) {
        cancelButton->show();
        // The unique connection keeps repeated calls with true from emitting canceled() more than
        // once per click.
        connect(cancelButton, &QToolButton::clicked, this, &KqProgressBar::progressCanceled, Qt::UniqueConnection);
    } else {
        cancelButton->hide();
        disconnect(cancelButton, &QToolButton::clicked, this, &KqProgressBar::progressCanceled);
    }
}

void KqProgressBar::MoveToParentCenter()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    // For a top-level parent the frame is in screen coordinates, as move() needs for this window.
    // A parent at x 100 and 800 wide puts a window 388 wide at 100 + 400 - 194 = 306.
    const QRect outer = parent->frameGeometry();
    move(outer.x() + outer.width() / 2 - width() / 2, outer.y() + outer.height() / 2 - height() / 2);
}

QString KqProgressBar::GetCaption() const
{
    return captionLabel->text();
}

void KqProgressBar::progressCanceled()
{
    // QProgressDialog connects this signal to its own cancel() by default, so emitting it also
    // marks the dialog as cancelled and hides it.
    Q_EMIT canceled();
}

void KqProgressBar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void KqProgressBar::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void KqProgressBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Only the background is translucent; the opacity goes back to 1 before the frame and the
    // pieces.
    painter.setOpacity(0.3);
    painter.drawPixmap(0, 0, background);
    painter.setOpacity(1.0);
    painter.drawPixmap(ScaleInt(19), pieceY, *frame);
    if (barWidth <= 0)
        return;
    painter.drawPixmap(startX, pieceY, startPiece);
    // The bar piece is stretched to the current width, while the start and end pieces keep their
    // size.
    painter.drawPixmap(QRect(barX, pieceY, barWidth, barHeight), barPiece);
    painter.drawPixmap(endX, pieceY, endPiece);
}
