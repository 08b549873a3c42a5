#pragma once

#include <QWidget>

#include "ui_ColorwayLayoutWidget.h"

class QLabel;

namespace Quilvane {

// A frameless holder of fixed width around the inner grid gLayout: the
// colourway editor's viewer puts one colourway's snapshot picture in it, a
// colourway row stacks the swatch cells of one column in it. Its height
// follows its contents.
class ColorwayLayoutWidget : public QWidget, public ::Ui::ColorwayLayoutWidget {
    Q_OBJECT
public:
    // The width replaces the form's 200 and stays whatever the parent layout
    // does.
    ColorwayLayoutWidget(QWidget* parent, int width);

    // The label its user placed in gLayout (the editor's snapshot picture);
    // null until set. The widget owns it as its Qt parent.
    QLabel* GetContentLabel() const { return contentLabel; }
    void SetContentLabel(QLabel* label) { contentLabel = label; }

private:
    QLabel* contentLabel = nullptr;
};

} // namespace Quilvane
