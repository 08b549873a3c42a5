#pragma once

#include <QFrame>
#include <QString>

class QCheckBox;

namespace Quilvane {

// A collapsible section of an option dialog whose title is a check box. The
// form puts the content into the box's vertical layout; SetTitle then adds
// the title row (check box, arrow) above it and collapses the section. The
// arrow label opens and closes it.
class KqGroupBox : public QFrame {
    Q_OBJECT
public:
    explicit KqGroupBox(QWidget* parent = nullptr);
    ~KqGroupBox() override;

    // The box keeps its name "KqGroupBox" against form code; SetTitle renames
    // it through QObject.
    void setObjectName(const QString&) {}

    // Builds the title row and names the box after the title. Nothing at all
    // when the box has no box layout. Each call adds another row.
    void SetTitle(const QString& title);
    bool IsChecked() const;
    void SetChecked(bool checked);
    // Shows or hides the frame children (content frames, list widgets; plain
    // widgets stay), turns the arrow and remembers the state.
    void SetSubMenuVisible(bool visible);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // The title check box's Qt check state (0 unchecked, 2 checked).
    void ChangeCheckStatus(int state);
    // The user opened (true) or closed the section with the arrow.
    void ChangeVisibleStatus(bool expanded);
    void ChangeSubMenuVisibleStatus(bool visible);

public Q_SLOTS:
    void OnChangeCheckStatus(int state);

private:
    bool expanded = false;
    QCheckBox* titleCheckBox = nullptr;
};

} // namespace Quilvane
