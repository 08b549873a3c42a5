/*
 * Binds the shared thread length page to TackLine and supplies its title; the row handling comes
 * from the template base.
 */
#include "PropertyGrid/LineTackPropertyWidget.h"

namespace Quilvane {

LineTackPropertyWidget::LineTackPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : ThreadLengthPropertyWidgetT<TackLine>(pageContext, QStringLiteral("Line Tack Properties"), parent)
{
}

LineTackPropertyWidget::~LineTackPropertyWidget() = default;

} // namespace Quilvane
