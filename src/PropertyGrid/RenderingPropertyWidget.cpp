/*
 * Builds a page without rows on the shared scrolling frame, adding a grid layout only when the
 * frame setup left the widget without one.
 */
#include "PropertyGrid/RenderingPropertyWidget.h"

#include <QGridLayout>

namespace Quilvane {

RenderingPropertyWidget::RenderingPropertyWidget(const PropertyPageContext& context, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(context)
{
    SetupPage(this, QStringLiteral("RenderProperty"), true);
    if (layout() == nullptr)
        new QGridLayout(this);
    setWindowFlags(Qt::FramelessWindowHint);
}

} // namespace Quilvane
