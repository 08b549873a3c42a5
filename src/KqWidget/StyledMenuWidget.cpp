/*
 * Builds a menu from a list of texts, scales its font once at construction and reports the user's
 * choice as an index into that list. The caller passes the scale in; GetSourceScale finds the one
 * that fits a style source.
 */
#include "KqWidget/StyledMenuWidget.h"

#include <cmath>

#include <QAction>
#include <QPoint>

#include "KqWidget/ChromeHost.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Sources such as -1 or 9 become 0.
int NormalizedSource(int styleSource)
{
    return styleSource >= 0 && styleSource <= 8 ? styleSource : 0;
}

} // namespace

StyledMenuWidget::StyledMenuWidget(const QStringList& texts, int styleSource, float scale, QWidget* parent)
    : QMenu(parent)
    , styleSource(NormalizedSource(styleSource))
{
    for (const QString& text : texts)
        addAction(text);
    // A scale that is not a usable number keeps the font as it is.
    if (std::isfinite(scale) && scale > 0.0f && scale != 1.0f) {
        // A font has either a point size or a pixel size, and the unset one reads as -1. At scale
        // 1.5, 10 points become 15, while 11 pixels give 16.5 and round to 17.
        QFont scaled = font();
        if (scaled.pointSizeF() > 0.0)
            scaled.setPointSizeF(scaled.pointSizeF() * scale);
        else if (scaled.pixelSize() > 0)
            scaled.setPixelSize(static_cast<int>(std::lround(scaled.pixelSize() * scale)));
        setFont(scaled);
    }
}

float StyledMenuWidget::GetSourceScale(int styleSource)
{
    const int source = NormalizedSource(styleSource);
    ChromeHost* host = ChromeHost::GetInstalled();
    QWidget* dock = source != 0 && host != nullptr ? host->GetStyleSourceDock(source) : nullptr;
    if (KqResizingWidget* scaling = KqResizingWidgetInterface::GetResizingWidget(dock))
        return scaling->GetScaleFactor();
    return Library::GetInstance()->GetInterfaceScale();
}

int StyledMenuWidget::Run(int x, int y)
{
    QAction* chosen = exec(QPoint(x, y));
    // Actions were added in text order, so the index matches the text; a dismissed menu gives -1.
    return chosen != nullptr ? static_cast<int>(actions().indexOf(chosen)) : -1;
}

} // namespace Quilvane
