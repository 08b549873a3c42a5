/*
 * Sets up a frameless page and gives it a grid layout only when the shared set-up has not already
 * installed one.
 */
#include "PropertyGrid/LightPropertyWidget.h"

#include <QGridLayout>

namespace Quilvane {

LightPropertyWidget::LightPropertyWidget(const PropertyPageContext& context, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(context)
{
    SetupPage(this, QStringLiteral("LightProperty"), true);
    if (layout() == nullptr)
        new QGridLayout(this);
    setWindowFlags(Qt::FramelessWindowHint);
}

} // namespace Quilvane
