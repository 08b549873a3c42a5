#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;

namespace Quilvane {

namespace Ui {

// The editor's form: caption, spacer, fixed-width line edit and the 19 × 19
// rename icon column. The event filter tells "lineEdit" and "labelNone"
// apart by these names.
class KqEditor {
public:
    void SetupUi(QWidget* editor);

    QVBoxLayout* baseLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QLineEdit* lineEdit = nullptr;
    QVBoxLayout* VerticalNotifier = nullptr;
    QLabel* labelNone = nullptr;
    QLabel* labelEdit = nullptr;
};

} // namespace Ui

// The kit's single-line text editor: an optional caption, a line edit with an
// input-box look while focused and a flat one otherwise, and a rename icon
// column. The first click selects the whole text, Escape restores the text of
// focus-in, Return finishes. The line edit's editingFinished() comes out
// through the virtual OnEditingFinished, which the typed editors override.
class KqEditor : public QWidget, public Ui::KqEditor {
    Q_OBJECT
public:
    explicit KqEditor(QWidget* parent = nullptr);
    KqEditor(const QString& caption, QWidget* parent = nullptr);

    void SetText(const QString& text);
    // As SetText, with the line edit's editingFinished() kept away from the
    // editor meanwhile.
    void SetTextSilently(const QString& text);
    QString GetText() const;
    void SetMoveCursorToStart(bool move) { moveCursorToStart = move; }
    // Connects (true) or disconnects the line edit's editingFinished() and
    // OnEditingFinished; connecting twice still sends once.
    void ConnectEditingFinished(bool connected);
    // True: the "editing" icon; false: the resting one.
    void SwitchDisplayWidget(bool editing);
    // Shows the text flat, as a value display; the look stays flat and the
    // icon column blank whatever the argument.
    void SetReadOnly(bool readOnly);

    // These hide QWidget's: the line edit gets the same size less the icon
    // column.
    void setMinimumSize(const QSize& size);
    void setMaximumSize(const QSize& size);

    void EmptyHook() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void editingFinished();

public Q_SLOTS:
    virtual void OnEditingFinished();

private:
    void Build();
    // Disconnects the line edit's editingFinished() from OnEditingFinished;
    // true when it was connected, so that the caller restores only that.
    bool PauseEditingFinished();

    QString savedText;
    bool moveCursorToStart = true;
    QString caption;
};

} // namespace Quilvane
