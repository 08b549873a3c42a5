#include "PropertyGrid/ArrangementPropertyWidget.h"

namespace Quilvane {

ArrangementPropertyWidget::ArrangementPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , parentWidget(parent)
{
    SetupPage(this, QStringLiteral("Arrangement Property"), false);
    setWindowFlags(Qt::FramelessWindowHint);
}

ArrangementPropertyWidget::~ArrangementPropertyWidget() = default;

void ArrangementPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    PropertyEditorUtil::SetSelection(elements);
    setVisible(!elements.empty());
}

} // namespace Quilvane
