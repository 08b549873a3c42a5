#pragma once

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

// The light page: a page frame without rows, keeping the base hand-over.
class LightPropertyWidget : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    explicit LightPropertyWidget(const PropertyPageContext& context, QWidget* parent = nullptr);
};

} // namespace Quilvane
