/*
 * Paints the progress bar by hand out of three pictures: a left cap, a middle part stretched to
 * the percentage and a right cap. Each SetProgress call draws the whole bar anew into a
 * transparent pixmap, hands it to labelProgress and lets Qt process events so that it appears.
 * ResetPage takes the same path with values that mean "cleared".
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Progress.h"

#include <algorithm>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

} // namespace

QPixmap PPEWizardPage_Progress::ScaledCap(const QImage& image) const
{
    if (image.isNull())
        return {};
    // Width and height are scaled separately, without smoothing.
    return QPixmap::fromImage(
        image.scaled(ScaleInt(image.width()), ScaleInt(image.height()), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

PPEWizardPage_Progress::PPEWizardPage_Progress(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    setStyleSheet(QStringLiteral("QWidget {background: %1;}").arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));
    pushButtonCancel->hide();
    InitStyle();
}

PPEWizardPage_Progress::~PPEWizardPage_Progress() = default;

void PPEWizardPage_Progress::InitStyle()
{
    SetScaledStyleSheet(labelText, QStringLiteral("font: 12px; color: #ffffff;"));
    labelProgress->setAttribute(Qt::WA_TranslucentBackground);
    widgetBackground->SetBackgroundImagePath(EmulatorPictureFolder() +
                                             QStringLiteral("FabricEmulator_bg_progressbar.png"));
}

void PPEWizardPage_Progress::ResetPage()
{
    // Empty text together with a negative percentage selects the clearing branch.
    SetProgress(QString(), -1);
}

QString PPEWizardPage_Progress::GetProgressText() const
{
    return labelText->text();
}

void PPEWizardPage_Progress::SetProgress(const QString& text, int percent)
{
    QPixmap bar(labelProgress->size());
    bar.fill(Qt::transparent);
    // Both conditions are needed: a text with -1 shows 0%, and an empty text with 40 moves the bar
    // but leaves the old text standing.
    if (text.isEmpty() && percent < 0) {
        labelText->clear();
        shownPercent = -1;
    } else {
        // Keeps the bar within its ends: 130 is shown as 100.
        const int shown = std::clamp(percent, 0, 100);
        shownPercent = shown;
        if (!text.isEmpty())
            labelText->setText(text + QStringLiteral("...") + QString::number(shown) + QStringLiteral("%"));
        // A missing picture draws nothing: the text still tells the progress.
        const QPixmap left =
            ScaledCap(QImage(EmulatorPictureFolder() + QStringLiteral("FabricEmulator_progressbar_left.png")));
        const QPixmap middlePicture(EmulatorPictureFolder() + QStringLiteral("FabricEmulator_progressbar_middle.png"));
        const QPixmap middle = middlePicture.isNull() ? QPixmap() : ScalePixmap(middlePicture);
        const QPixmap right =
            ScaledCap(QImage(EmulatorPictureFolder() + QStringLiteral("FabricEmulator_progressbar_right.png")));
        const int x = ScaleInt(4), y = ScaleInt(3);
        // The step is scaled before it is multiplied, so each percent adds the same whole number
        // of pixels. With a step of 3, 40 percent gives 120 and 100 percent gives 300.
        const int middleWidth = ScaleInt(3) * shown;
        // Lives only inside this block, so painting has ended before the label receives the
        // pixmap.
        QPainter painter(&bar);
        if (!left.isNull())
            painter.drawPixmap(x, y, left);
        if (!middle.isNull() && middleWidth > 0)
            painter.drawPixmap(QRect(x + left.width(), y, middleWidth, middle.height()), middle);
        // Placed behind the stretched part, so it moves right as the percentage grows. A null left
        // cap has width 0 and shifts the rest left.
        if (!right.isNull())
            painter.drawPixmap(x + left.width() + middleWidth, y, right);
    }
    labelProgress->setPixmap(bar);
    // The computation holds the GUI thread: the page repaints, the user
    // cannot act.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace Quilvane
