/*
 * Two events can rescale the owner: a show, which goes by the remembered screen if there is one,
 * and a left-button release, which first forgets that screen. Both go through RescaleWidget, and
 * only when it returns true do the matching hook and then the label fonts of the two main docks
 * follow.
 */
#include "KqWidget/KqParentTitleBar.h"

#include <QDialog>
#include <QMouseEvent>

#include "KqWidget/KqDialog.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

KqParentTitleBar::KqParentTitleBar(QWidget* owner) : QWidget(owner), KqResizingWidgetInterface(this), owner(owner) {}

KqParentTitleBar::~KqParentTitleBar() = default;

void KqParentTitleBar::CheckScreenScale()
{
    KqResizingWidget* resizer = GetResizingWidget(this);
    if (resizer == nullptr)
        return;
    const int lastScreen = Library::GetInstance()->GetLastScreenNumber();
    // A negative number means that no screen is remembered, so 0 still counts as a remembered
    // screen.
    const bool needed = lastScreen < 0 ? resizer->NeedsRescale() : resizer->NeedsRescale(lastScreen);
    if (needed && RescaleWidget(owner, this)) {
        OnScaleChangedByShow();
        ScaleOwnerViewLabelFonts();
    }
}

void KqParentTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    OnOwnerDropped();
}

void KqParentTitleBar::OnOwnerDropped()
{
    // Cleared even when no rescale follows, so that a later CheckScreenScale goes by the bar's own
    // screen.
    Library::GetInstance()->SetLastScreenNumber(-1);
    if (RescaleWidget(owner, this)) {
        OnScaleChangedByRelease();
        ScaleOwnerViewLabelFonts();
        if (auto* dialog = qobject_cast<KqDialog*>(owner))
            dialog->OnScreenRescaled();
    }
}

void KqParentTitleBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A dialog runs the check from its own showEvent, once it is laid out.
    if (qobject_cast<QDialog*>(owner) == nullptr)
        CheckScreenScale();
}

void KqParentTitleBar::OnScaleChangedByRelease() {}

void KqParentTitleBar::OnScaleChangedByShow() {}

void KqParentTitleBar::ScaleOwnerViewLabelFonts()
{
    if (owner == nullptr)
        return;
    // The docks are told apart by exact object name; any other owner leaves the fonts alone.
    const QString name = owner->objectName();
    if (name == QLatin1String("3D Garment Window"))
        ScaleGarmentWindowLabelFonts(GetScaleFactor());
    else if (name == QLatin1String("2D Pattern Window"))
        ScalePatternWindowLabelFonts(GetScaleFactor());
}

} // namespace Quilvane
