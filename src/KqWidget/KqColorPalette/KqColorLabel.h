#pragma once

#include <QColor>
#include <QLabel>

namespace Quilvane {

// A plain framed swatch in one colour.
class KqColorLabel : public QLabel {
public:
    KqColorLabel();
    ~KqColorLabel() override;

    void SetColor(const QColor& color);
    QColor GetColor() const { return color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color = QColor(0, 0, 0, 255);
};

} // namespace Quilvane
