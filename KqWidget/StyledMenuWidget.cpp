/*
 * Builds a menu from a list of texts, with a scaled font, and answers with the index of the chosen
 * one.
 */
#include "KqWidget/StyledMenuWidget.h"

#include <cmath>

#include <QAction>
#include <QPoint>

namespace Quilvane {

StyledMenuWidget::StyledMenuWidget(const QStringList& texts, int styleSource, float scale, QWidget* parent)
    : QMenu(parent)
    , styleSource(styleSource >= 0 && styleSource <= 8 ? styleSource : 0)
{
    for (const QString& text : texts)
        addAction(text);
    // A scale that is not a usable number keeps the font as it is.
    if (std::isfinite(scale) && scale > 0.0f && scale != 1.0f) {
        // A font set in pixels has no point size, so its pixel size is scaled instead: 13 at scale
        // 1.5 rounds to 20.
        QFont scaled = font();
        if (scaled.pointSizeF() > 0.0)
            scaled.setPointSizeF(scaled.pointSizeF() * scale);
        else if (scaled.pixelSize() > 0)
            scaled.setPixelSize(static_cast<int>(std::lround(scaled.pixelSize() * scale)));
        setFont(scaled);
    }
}

int StyledMenuWidget::Run(int x, int y)
{
    QAction* chosen = exec(QPoint(x, y));
    // Actions stand in the order of the texts; a dismissed menu gives -1.
    return chosen != nullptr ? static_cast<int>(actions().indexOf(chosen)) : -1;
}

} // namespace Quilvane
