#pragma once

#include <QFrame>
#include <QString>

class QCheckBox;

namespace Quilvane {

// A collapsible section of an option dialog whose title is an icon and a bold
// label, with an optional check box. SetTitle adds the title row above the
// content the form put into the frame's layout and leaves the section open.
class KqGroupFrame : public QFrame {
    Q_OBJECT
public:
    explicit KqGroupFrame(QWidget* parent = nullptr);
    ~KqGroupFrame() override;

    // The frame keeps its name "KqGroupFrame" against form code.
    void setObjectName(const QString&) {}

    // Builds the title row and expands the section; nothing without a box
    // layout. Each call adds another row.
    void SetTitle(const QString& title);
    // Shows or hides the frame children that are not labels, without
    // changing the stored state or the arrow.
    void SetSubItemsVisible(bool visible);
    bool IsCheckBoxVisible() const;
    // Sets the title check box without the frame repeating its toggled().
    void SetChecked(bool checked);
    // While shown, the title check box's toggled(bool) is the frame's.
    void SetCheckBoxVisible(bool visible);
    void SetImageVisible(bool visible);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void toggled(bool checked);

private:
    QCheckBox* FindCheckBox() const;

    bool expanded = false;
};

} // namespace Quilvane
