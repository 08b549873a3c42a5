#pragma once

#include <QLabel>

namespace Quilvane {

// A label that reports presses of any mouse button as clicked().
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

public Q_SLOTS:
    void labelClicked() {}

protected:
    // The press does not reach QLabel, so it starts no text selection.
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace Quilvane
