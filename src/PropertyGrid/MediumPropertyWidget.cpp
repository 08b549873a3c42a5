/*
 * Prepares a frameless page with the shared set-up, adding a grid layout only if that set-up left
 * the widget without one.
 */
#include "PropertyGrid/MediumPropertyWidget.h"

#include <QGridLayout>

namespace Quilvane {

MediumPropertyWidget::MediumPropertyWidget(const PropertyPageContext& context, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(context)
{
    SetupPage(this, QStringLiteral("MediumProperty"), true);
    if (layout() == nullptr)
        new QGridLayout(this);
    setWindowFlags(Qt::FramelessWindowHint);
}

} // namespace Quilvane
