#include "NumericEntryDialogs.h"

#include <cmath>

#include <QCoreApplication>

#include "Dialog/DialogCreateCircle.h"
#include "Dialog/DialogCreateRectangle.h"
#include "Dialog/Dialog_Create_Dart.h"
#include "ProgramContexts.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"

namespace Quilvane {

namespace NumericEntry {

namespace {

// The dialogs themselves do not exist: the user learns
// so, and the window goes on as after a cancel.
template <typename Answer, typename Request>
std::function<Answer(QWidget*, const Request&)> NotAvailable()
{
    return [](QWidget*, const Request&) {
        ShowCommandNotAvailable();
        return Answer{};
    };
}

template <typename Entry>
void FillEmpty(Entry& entry, const Entry& fallback)
{
    if (!entry)
        entry = fallback;
}

CreationAnswer RunRectangleDialog(QWidget* parent, const RectangleRequest& request)
{
    // Graphic placement keeps the image's proportions and makes no copies.
    const bool graphic = request.mode == EditModePlaceGraphic;
    DialogCreateRectangle dialog(ProgramDialogContext(), parent, request.title, request.editor, request.width,
                                 request.height, graphic, nullptr, false, graphic ? 1 : 0);
    CreationAnswer answer;
    answer.accepted = dialog.exec() == QDialog::Accepted;
    answer.width = static_cast<float>(dialog.GetWidth());
    answer.height = static_cast<float>(dialog.GetHeight());
    if (!graphic) {
        answer.copies.count = dialog.GetCopyCount();
        answer.copies.offset =
            CopyOffset(static_cast<float>(dialog.GetCopyInterval()), static_cast<float>(dialog.GetCopyDirection()));
    }
    return answer;
}

Dialogs& Installed()
{
    static Dialogs dialogs = DefaultDialogs();
    return dialogs;
}

} // namespace

vec2 CopyOffset(float intervalMillimetres, float angleDegrees)
{
    const double radians = static_cast<double>(angleDegrees) * M_PI / 180.0;
    return vec2(static_cast<float>(intervalMillimetres * std::cos(radians)),
                static_cast<float>(intervalMillimetres * std::sin(radians)));
}

Dialogs DefaultDialogs()
{
    Dialogs dialogs;
    dialogs.createPolygon = NotAvailable<LengthAnswer, PolygonSegmentRequest>();
    dialogs.setLineLength = NotAvailable<LengthAnswer, SplitLineRequest>();
    dialogs.translate = NotAvailable<TranslateAnswer, TranslateRequest>();
    dialogs.editRotation = NotAvailable<RotationAnswer, RotationRequest>();
    dialogs.editScale = NotAvailable<SizeAnswer, ScaleRequest>();
    dialogs.paste = NotAvailable<PasteAnswer, PasteRequest>();
    dialogs.slashAndSpread = NotAvailable<SlashAndSpreadAnswer, SlashAndSpreadRequest>();
    // The rectangle dialog.
    dialogs.createRectangle = RunRectangleDialog;

    // The ellipse dialog.
    dialogs.createCircle = [](QWidget* parent, const CircleRequest& request) {
        DialogCreateCircle dialog(ProgramDialogContext(), parent, request.size, request.pressPoint, request.title,
                                  request.editor, false);
        CreationAnswer answer;
        answer.accepted = dialog.exec() == QDialog::Accepted;
        answer.width = dialog.GetWidth();
        answer.height = dialog.GetHeight();
        answer.copies.count = dialog.GetReplicateCount();
        // The dialog's angle is the row's direction from +y towards +x.
        answer.copies.offset =
            CopyOffset(static_cast<float>(dialog.GetInterval()), static_cast<float>(90.0 - dialog.GetAngle()));
        return answer;
    };

    // The dart dialog.
    dialogs.createDart = [](QWidget* parent, const DartRequest& request) {
        Dialog_Create_Dart dialog(ProgramDialogContext(), parent, request.title, request.editor);
        DartAnswer answer;
        answer.accepted = dialog.exec() == QDialog::Accepted;
        answer.up = static_cast<float>(dialog.GetHeightUp());
        answer.left = static_cast<float>(dialog.GetWidthLeft());
        answer.down = static_cast<float>(dialog.GetHeightDown());
        answer.right = static_cast<float>(dialog.GetWidthRight());
        return answer;
    };

    return dialogs;
}

const Dialogs& InstalledDialogs()
{
    return Installed();
}

void InstallDialogs(const Dialogs& dialogs)
{
    const Dialogs defaults = DefaultDialogs();
    Dialogs filled = dialogs;
    FillEmpty(filled.createPolygon, defaults.createPolygon);
    FillEmpty(filled.setLineLength, defaults.setLineLength);
    FillEmpty(filled.translate, defaults.translate);
    FillEmpty(filled.editRotation, defaults.editRotation);
    FillEmpty(filled.editScale, defaults.editScale);
    FillEmpty(filled.paste, defaults.paste);
    FillEmpty(filled.slashAndSpread, defaults.slashAndSpread);
    FillEmpty(filled.createRectangle, defaults.createRectangle);
    FillEmpty(filled.createCircle, defaults.createCircle);
    FillEmpty(filled.createDart, defaults.createDart);
    Installed() = filled;
}

void RestoreDefaultDialogs()
{
    Installed() = DefaultDialogs();
}

} // namespace NumericEntry

} // namespace Quilvane
