#include "PropertyGrid/BastingPropertyWidget.h"

namespace Quilvane {

BastingPropertyWidget::BastingPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : ThreadLengthPropertyWidgetT<Basting>(pageContext, QStringLiteral("Basting Properties"), parent)
{
}

BastingPropertyWidget::~BastingPropertyWidget() = default;

} // namespace Quilvane
