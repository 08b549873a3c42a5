#pragma once

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

// The rendering page: a page frame without rows, keeping the base hand-over.
class RenderingPropertyWidget : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    explicit RenderingPropertyWidget(const PropertyPageContext& context, QWidget* parent = nullptr);
};

} // namespace Quilvane
