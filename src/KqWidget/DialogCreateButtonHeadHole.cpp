/*
 * Asks for a number of sewing layers in a small modal dialog and hands the answer to the pattern
 * editor. The constructor builds the rows by hand, and OK or CANCEL decides how exec ends.
 * InstallSewingLayerAsker registers the function that opens the dialog; until it has run, the
 * editor has no asker from here.
 */
#include "KqWidget/DialogCreateButtonHeadHole.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "KqWidget/TitleBar.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

// The context is a fixed text, so translations must be filed under exactly this name.
QString Tr(const char* text)
{
    return QCoreApplication::translate("DialogCreateButtonHeadHole", text);
}

// The row only places the button; the parent passed in owns it.
QPushButton* AddButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(70, 25);
    row->addWidget(button);
    return button;
}

} // namespace

DialogCreateButtonHeadHole::DialogCreateButtonHeadHole(QWidget* parent, int layers) : KqDialog(parent)
{
    setObjectName(QStringLiteral("DialogCreateButtonHeadHole"));
    setWindowTitle(QStringLiteral("Form"));
    resize(253, 103);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    // The face row sits in a widget of its own so that it can be hidden as a whole, as happens at
    // the end of the constructor.
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto* faceRow = new QHBoxLayout(widget);
    faceRow->setContentsMargins(0, 0, 0, 0);
    label_2 = new QLabel(Tr("Face"), widget);
    label_2->setObjectName(QStringLiteral("label_2"));
    faceRow->addWidget(label_2);
    comboBoxFace = new QComboBox(widget);
    comboBoxFace->setObjectName(QStringLiteral("comboBoxFace"));
    comboBoxFace->addItems({Tr("Front"), Tr("Back")});
    comboBoxFace->setMinimumWidth(55);
    faceRow->addWidget(comboBoxFace);
    layout->addWidget(widget);

    auto* layerRow = new QHBoxLayout();
    label_4 = new QLabel(Tr("Number of Sewing Layers"), this);
    label_4->setObjectName(QStringLiteral("label_4"));
    layerRow->addWidget(label_4);
    spinBoxNOL = new QSpinBox(this);
    spinBoxNOL->setObjectName(QStringLiteral("spinBoxNOL"));
    // Set before the value, which is clamped to it: 0 layers becomes 1, and 120 becomes 99.
    spinBoxNOL->setRange(1, 99);
    spinBoxNOL->setMinimumWidth(55);
    spinBoxNOL->setValue(layers);
    layerRow->addWidget(spinBoxNOL);
    layout->addLayout(layerRow);

    auto* buttonRow = new QHBoxLayout();
    // The stretch takes the spare width and pushes both buttons to the right.
    buttonRow->addStretch(1);
    pushButtonOK = AddButton(this, buttonRow, "pushButtonOK", Tr("OK"));
    pushButtonCancel = AddButton(this, buttonRow, "pushButtonCancel", Tr("CANCEL"));
    layout->addLayout(buttonRow);

    titleBar = BuildFrame(Tr("Set Number of Sewing Layers"), 0, false, false);
    connect(pushButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(pushButtonCancel, &QPushButton::clicked, this, &DialogCreateButtonHeadHole::OnCancel);
    // Hidden before adjustSize, because a layout gives hidden widgets no room and the dialog then
    // shrinks to the rows that show. The face box still exists, but its choice is read nowhere
    // here.
    widget->hide();
    adjustSize();
}

int DialogCreateButtonHeadHole::GetNumberOfLayers() const
{
    return spinBoxNOL->value();
}

void DialogCreateButtonHeadHole::OnCancel()
{
    // Closes without accepting, so the asker sees a result other than Accepted.
    close();
}

void DialogCreateButtonHeadHole::showEvent(QShowEvent* event)
{
    KqDialog::showEvent(event);
    // Asks for a repaint of the title bar at each showing, after the base class has handled the
    // event.
    if (titleBar != nullptr)
        titleBar->update();
}

void InstallSewingLayerAsker()
{
    // The current number fills the box. On OK the new one goes into chosen and the answer is true;
    // otherwise chosen stays untouched, so the caller must look at the result first. With current
    // 3 and 5 entered, OK gives chosen 5 and CANCEL leaves it as it was.
    PatternEditor::SetSewingLayerAsker([](int current, int& chosen) {
        DialogCreateButtonHeadHole dialog(nullptr, current);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = dialog.GetNumberOfLayers();
        return true;
    });
}

} // namespace Quilvane
