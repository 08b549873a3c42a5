#pragma once

#include <QSpinBox>

namespace Quilvane {

// The kit's integer spin box: no context menu.
class KqCustomSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit KqCustomSpinBox(QWidget* parent = nullptr);
};

} // namespace Quilvane
