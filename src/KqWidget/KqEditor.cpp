/*
 * Runs a captioned line edit whose look, icon and selection follow the focus. An event filter on
 * the line edit and the resting icon does this work, while Build lays out the form and makes the
 * connections. The end of an edit travels from the line edit through OnEditingFinished to the
 * editor's own signal. Code that must not trigger it cuts that connection for a while and then
 * restores the state it found.
 */
#include "KqWidget/KqEditor.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Width of the rename icon column behind the line edit.
constexpr int kIconColumnWidth = 19;

// Both icons get the same fixed size, so swapping one for the other does not move the line edit.
void SetupIconLabel(QLabel* label, const char* name, const char* pixmap)
{
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setFixedSize(kIconColumnWidth, kIconColumnWidth);
    label->setAutoFillBackground(true);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(QLatin1String(pixmap)));
}

} // namespace

void Ui::KqEditor::SetupUi(QWidget* editor)
{
    if (editor->objectName().isEmpty())
        editor->setObjectName(QStringLiteral("KqEditor"));
    editor->resize(128, 47);
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    editor->setAutoFillBackground(true);
    editor->setWindowTitle(QStringLiteral("KqEditor"));

    baseLayout = new QVBoxLayout(editor);
    baseLayout->setObjectName(QStringLiteral("baseLayout"));
    baseLayout->setSpacing(0);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, -1, 0, -1);

    label = new QLabel(editor);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumSize(15, 25);
    label->setMaximumSize(QWIDGETSIZE_MAX, 25);
    horizontalLayout->addWidget(label);

    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);

    lineEdit = new QLineEdit(editor);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lineEdit->setFixedSize(83, 22);
    lineEdit->setFocusPolicy(Qt::StrongFocus);
    lineEdit->setAutoFillBackground(false);
    lineEdit->setFrame(true);
    horizontalLayout->addWidget(lineEdit);

    VerticalNotifier = new QVBoxLayout();
    VerticalNotifier->setObjectName(QStringLiteral("VerticalNotifier"));
    VerticalNotifier->setSpacing(0);
    VerticalNotifier->setContentsMargins(-1, -1, 4, -1);
    // The two icons share one column and only one is meant to be visible; with both shown the
    // column would need twice the height.
    labelNone = new QLabel(editor);
    SetupIconLabel(labelNone, "labelNone", ":/Quilvanix/Resources/Property/icon_rename_none.svg");
    VerticalNotifier->addWidget(labelNone);
    labelEdit = new QLabel(editor);
    SetupIconLabel(labelEdit, "labelEdit", ":/Quilvanix/Resources/Property/icon_rename_over.svg");
    VerticalNotifier->addWidget(labelEdit);
    horizontalLayout->addLayout(VerticalNotifier);

    baseLayout->addLayout(horizontalLayout);
}

KqEditor::KqEditor(QWidget* parent) : QWidget(parent)
{
    Build();
    label->hide();
}

KqEditor::KqEditor(const QString& caption, QWidget* parent) : QWidget(parent), caption(caption)
{
    Build();
    label->setText(caption);
}

void KqEditor::Build()
{
    SetupUi(this);
    // Matches the state without focus, which the filter otherwise sets only on a focus change.
    labelNone->show();
    labelEdit->hide();
    lineEdit->installEventFilter(this);
    // The line edit's own menu does not appear; Qt leaves the request to the parent widget.
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    labelNone->installEventFilter(this);
    moveCursorToStart = true;
    ConnectEditingFinished(true);
}

void KqEditor::SetText(const QString& text)
{
    lineEdit->setText(text);
    // A long text shows its beginning.
    if (moveCursorToStart)
        lineEdit->setCursorPosition(0);
}

// Restores only what it found: if the connection was already cut by the caller, it stays cut
// afterwards.
void KqEditor::SetTextSilently(const QString& text)
{
    const bool connected = PauseEditingFinished();
    SetText(text);
    ConnectEditingFinished(connected);
}

QString KqEditor::GetText() const
{
    return lineEdit->text();
}

// Relies on disconnect returning true only when it removed a connection, which lets pauses nest.
// If a receiver of editingFinished calls SetTextSilently, the inner pause gets false and leaves
// the line edit disconnected; the outer OnEditingFinished got true and reconnects at its end.
bool KqEditor::PauseEditingFinished()
{
    return disconnect(lineEdit, &QLineEdit::editingFinished, this, &KqEditor::OnEditingFinished);
}

void KqEditor::ConnectEditingFinished(bool connected)
{
    if (connected)
        connect(lineEdit, &QLineEdit::editingFinished, this, &KqEditor::OnEditingFinished, Qt::UniqueConnection);
    else
        disconnect(lineEdit, &QLineEdit::editingFinished, this, &KqEditor::OnEditingFinished);
}

void KqEditor::SwitchDisplayWidget(bool editing)
{
    labelEdit->setVisible(editing);
    labelNone->setVisible(!editing);
}

void KqEditor::SetReadOnly(bool readOnly)
{
    const bool connected = PauseEditingFinished();
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    lineEdit->setReadOnly(readOnly);
    lineEdit->setStyleSheet(
        QStringLiteral("QLineEdit {background-color : transparent; border-color: transparent; color: %1;}")
            .arg(theme->fontListNormalColor));
    // Blanked rather than hidden, so the column keeps its 19 pixels and the text does not shift.
    labelNone->setPixmap(QPixmap());
    labelNone->show();
    // Needed if the field has the focus now: once it is read-only the filter ignores the later
    // FocusOut and would not switch the icon back.
    labelEdit->hide();
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme->fontListNormalColor));
    ConnectEditingFinished(connected);
}

// A width of 128 leaves 128 - 19 = 109 for the line edit, so the width passed should be at least
// 19. The function is not virtual: a call through a QWidget pointer sizes the editor alone.
void KqEditor::setMinimumSize(const QSize& size)
{
    QWidget::setMinimumSize(size);
    lineEdit->setMinimumSize(size.width() - kIconColumnWidth, size.height());
}

void KqEditor::setMaximumSize(const QSize& size)
{
    QWidget::setMaximumSize(size);
    lineEdit->setMaximumSize(size.width() - kIconColumnWidth, size.height());
}

// The connection names this base slot, but the call is virtual, so an override runs in its place.
// Such an override must call this one or emit editingFinished itself if listeners are to hear of
// it.
void KqEditor::OnEditingFinished()
{
    // A receiver that moves the focus makes the line edit finish again; that
    // second finish is not sent on.
    const bool connected = PauseEditingFinished();
    Q_EMIT editingFinished();
    ConnectEditingFinished(connected);
}

// Returning true swallows the event; false lets the watched widget handle it as well. Read-only
// editors skip all of this, so they keep the flat look when focused.
bool KqEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (lineEdit->isReadOnly())
        return false;
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    switch (event->type()) {
    case QEvent::FocusIn:
        SwitchDisplayWidget(true);
        // Taken once per focus-in, so Escape goes back to this text even after several changes.
        // With "Bow" at focus-in and "Bow2" typed, Escape brings back "Bow" and the field keeps
        // the focus.
        savedText = lineEdit->text();
        lineEdit->setStyleSheet(
            QStringLiteral("QLineEdit{ background: %1;border-left-color: %2; border-top-color: %2; "
                           "border-right-color: %3; border-bottom-color: %3;}")
                .arg(theme->bgInputBoxNormalColor, theme->borderTop1DepthColor, theme->borderBottom1DepthColor));
        return false;
    case QEvent::FocusOut:
        SwitchDisplayWidget(false);
        lineEdit->setStyleSheet(QStringLiteral("QLineEdit{background-color: transparent; border-color: transparent;}"));
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            lineEdit->setText(savedText);
            return false;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Leaving the field finishes the edit, once.
            lineEdit->clearFocus();
            // Swallowed because QLineEdit would otherwise handle the key too and emit
            // editingFinished() a second time.
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        if (watched->objectName() == QLatin1String("lineEdit")) {
            // The selection decides, not a count of clicks. With nothing selected, a press selects
            // everything and is swallowed, so it does not place the cursor. With a selection
            // present, the press passes through and QLineEdit places the cursor; once the
            // selection is gone, the next press selects all again.
            if (lineEdit->hasSelectedText())
                return false;
            lineEdit->selectAll();
            return true;
        }
        if (watched->objectName() == QLatin1String("labelNone")) {
            // Gaining the focus leads to the FocusIn case above, which swaps the icons and saves
            // the text.
            lineEdit->setFocus(Qt::OtherFocusReason);
            lineEdit->selectAll();
        }
        return false;
    default: return false;
    }
}

} // namespace Quilvane
