#pragma once

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

// The medium page: a page frame without rows, keeping the base hand-over.
class MediumPropertyWidget : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    explicit MediumPropertyWidget(const PropertyPageContext& context, QWidget* parent = nullptr);
};

} // namespace Quilvane
