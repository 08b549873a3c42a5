#pragma once

#include <QDoubleSpinBox>

namespace Quilvane {

// The kit's decimal spin box: no context menu; style 1 is the borderless
// arrows-only form that steps by 0.01.
class KqCustomDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit KqCustomDoubleSpinBox(QWidget* parent = nullptr);
    KqCustomDoubleSpinBox(QWidget* parent, int style);

    // Style 1 steps by 0.01, draws no frame and hides the text field; other
    // styles are only stored.
    void SetStyle(int value);
    int GetStyle() const { return style; }

private:
    int style = 0;
};

} // namespace Quilvane
