// "Save" of the dialog: the size checks and the written files.
#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPainter>

#include "Dialog/DialogMultiview.h"
#include "Dialog/PreviewItemWidget.h"
#include "Dialog/PreviewListWidget.h"
#include "GuiLog.h"
#include "Source/Common/ClipboardUtility.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/MultiviewSnapshotRules.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace Rules = MultiviewSnapshotRules;

// Puts a two-digit, one-based number in place of the extension and ends the name in .png: index 0
// of "a/shot.png" gives "a/shot_01.png". Two digits is a minimum width, so index 99 gives "_100".
// The arg() call works on the literal alone, before the join, so a percent sign in the path is
// left as it is.
QString DialogMultiview::MakeNumberedPath(const QString& path, int index)
{
    return RemoveFileExtension(path) + QStringLiteral("_%1.png").arg(index + 1, 2, 10, QLatin1Char('0'));
}

// Returns an empty string when the size is acceptable, otherwise the message to show. The minimum
// is tested first, and the limit is only looked at once that passes.
QString DialogMultiview::CheckImageSize() const
{
    const QString tooSmall = Rules::CheckImageSizeMinimum(pixelSize.width(), pixelSize.height());
    if (!tooSmall.isEmpty())
        return tooSmall;
    return Rules::CheckImageSizeLimit(static_cast<float>(pixelSize.width()), static_cast<float>(pixelSize.height()),
                                      unit, Rules::PixelsPerUnit(unit, resolution));
}

// Writes the image for the colorway that is current. On failure it returns false and, where error
// is not null, a text is put there by fail() or the pointer is handed on to the Rules helper that
// failed.
bool DialogMultiview::SaveSnapshot(const QString& path, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString sizeMessage = CheckImageSize();
    if (!sizeMessage.isEmpty())
        return fail(sizeMessage);
    if (path.isEmpty())
        return fail(tr("No file was chosen for the image."));
    // The casts drop any fraction, so 1000.7 pixels would render as 1000.
    const QSize image(static_cast<int>(pixelSize.width()), static_cast<int>(pixelSize.height()));
    if (mode != MultiviewMode) {
        // Position -1: the 3D window's own camera.
        MultiviewSettings::View current;
        current.position = -1;
        QImage single = previewList->RenderCamera(current, image, transparent);
        if (single.isNull())
            return fail(tr("The 3D view could not be rendered."));
        // An inch is 0.0254 m, and adding 0.5 before floor rounds to the nearest whole number: 72
        // per inch is 2834.65 per metre, stored as 2835.
        const int dpm = static_cast<int>(std::floor(resolution / 0.0254 + 0.5));
        single.setDotsPerMeterX(dpm);
        single.setDotsPerMeterY(dpm);
        return Rules::WriteImage(single, path, "png", error);
    }
    // The count list starts at two views, so index 2 asks for four. This comes before the shown
    // items are walked, which take their row and column from the grid.
    previewList->SetGrid(viewCountBox->currentIndex() + 2, layoutCode);
    const std::optional<QSize> composite =
        Rules::CompositeSize(GetGrid(), pixelSize.width(), pixelSize.height(), error);
    if (!composite)
        return false;
    QImage result(*composite, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return fail(tr("There is not enough memory for the multiview image."));
    // A new QImage holds undefined pixels, so without the fill a grid cell that no view covers
    // would show garbage.
    result.fill(Qt::transparent);
    {
        // The block ends the painter before the resolution is set and the image is written. On an
        // early return the painter also goes first, as it was declared after the image it paints
        // on.
        QPainter painter(&result);
        for (const PreviewItemWidget* item : previewList->GetShownItems()) {
            const QImage view = previewList->RenderView(item, image, transparent);
            if (view.isNull())
                return fail(tr("View %1 could not be rendered.").arg(item->GetIndex() + 1));
            // The number comes from the item's own index, not from its place in this loop. Files
            // of earlier views stay on disk when a later view fails.
            if (saveSeparate && !Rules::WriteImage(view, MakeNumberedPath(path, item->GetIndex()), "png", error))
                return false;
            // Each view fills one cell: with 800 by 600 views, column 1 of row 2 starts at x 800,
            // y 1200.
            painter.drawImage(item->GetColumn() * image.width(), item->GetRow() * image.height(), view);
        }
    }
    const int dpm = Rules::CompositeDotsPerMetre(resolution);
    result.setDotsPerMeterX(dpm);
    result.setDotsPerMeterY(dpm);
    return Rules::WriteImage(result, path, nullptr, error);
}

void DialogMultiview::SetColorways(Colorways hooks)
{
    colorways = std::move(hooks);
    // The test reads the member because hooks has been moved from by now.
    allColorwayBox->setVisible(static_cast<bool>(colorways.names));
}

// Saves one file per colorway when the box is checked and both the names and makeCurrent hooks are
// set. Otherwise, or when the list of names is empty, it saves the current state once under
// outputPath.
bool DialogMultiview::SaveOutputs(QString* error)
{
    const QStringList names =
        allColorwayBox->isChecked() && colorways.names && colorways.makeCurrent ? colorways.names() : QStringList();
    if (names.isEmpty())
        return SaveSnapshot(outputPath, error);
    const int before = colorways.current ? colorways.current() : 0;
    bool saved = true;
    // The first failure ends the loop, and files of the colorways before it remain.
    for (int index = 0; index < names.size() && saved; ++index) {
        const QString path = Rules::ColorwayOutputPath(outputPath, names[index]);
        if (path.isEmpty()) {
            if (error)
                *error = tr("The colorway \"%1\" cannot be part of a file name.").arg(names[index]);
            saved = false;
            break;
        }
        colorways.makeCurrent(index);
        saved = SaveSnapshot(path, error);
    }
    // Reached after success and failure alike, because the loop breaks instead of returning. A
    // return inside it would leave the window on another colorway.
    colorways.makeCurrent(before);
    return saved;
}

void DialogMultiview::OnAcceptedDialog()
{
    // A size that differs from storedSize was typed over the preset, so the choice moves to entry
    // 12, the custom size, and is kept with its unit and resolution. The pixel size is then
    // updated before it is checked.
    if (widthBox->value() != storedSize.width() || heightBox->value() != storedSize.height()) {
        changingControls = true;
        sizeBox->setCurrentIndex(12);
        customSize = QSizeF(widthBox->value(), heightBox->value());
        customUnit = unit;
        customResolution = resolution;
        changingControls = false;
        UpdatePixelSize();
    }
    OnChangePPI();
    const QString sizeMessage = CheckImageSize();
    if (!sizeMessage.isEmpty()) {
        ShowMessageBox(sizeMessage);
        return;
    }
    // Stored before anything is written, so the choices are kept even when saving the images
    // fails.
    StoreSettings();
    QString error;
    if (!SaveOutputs(&error)) {
        // The dialog stays open with every choice, so the user can pick a
        // smaller size or another folder.
        qCWarning(lcGui).noquote() << error;
        ShowMessageBox(error);
        return;
    }
    OnCloseDialog();
    if (clipboardCopyOn && clipboardCopyOn())
        CopyOutputsToClipboard();
    accept();
}

void DialogMultiview::CopyOutputsToClipboard() const
{
    // The base name as text, and the per-view files of that name beside it.
    const QString base = RemoveFileExtension(outputPath);
    CopyTextToClipboard(base);
    QStringList views;
    // Eight paths, "_01" to "_08", are listed whatever the view count is.
    for (int view = 0; view < 8; ++view)
        views << MakeNumberedPath(outputPath, view);
    CopyFilesToClipboard(views);
}

} // namespace Quilvane
