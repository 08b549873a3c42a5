#pragma once

#include <functional>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QString>

#include "PropertyGrid/KqPropertyWidgetT.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "ui_KqCheckbox.h"

namespace Quilvane {

namespace KqCheckboxDetail {

// The check box's caption for its state: "On" or "Off".
QString StateText(bool checked);
// Builds the form on the editor: the leading check box hidden, the caption
// set.
void SetupForm(QWidget* editor, ::Ui::KqCheckbox& form, const QString& caption);
// The label and the check box in the colour of the item's state; a label
// colour, when set, wins on the label.
void Restyle(const KqSubPropertyItemT& item, ::Ui::KqCheckbox& form, bool labelColorSet, const QString& labelColor);

} // namespace KqCheckboxDetail

// A check box row for a bool property of E. This plain form only keeps the
// caption in step with the box and, with click notification, tells the row
// through CheckTriggered, so that a check box that heads sub-rows opens and
// closes them; KqCheckboxT writes the elements.
template <class E>
class KqCheckbox : public KqPropertyWidgetT<E, bool>, public ::Ui::KqCheckbox {
public:
    // The form's caption label; the label text is GetLabel.
    using ::Ui::KqCheckbox::label;

    KqCheckbox(const QString& label, bool clickNotification, QWidget* parent)
        : KqPropertyWidgetT<E, bool>(parent, label)
        , clickNotification(clickNotification)
    {
        KqCheckboxDetail::SetupForm(this, *this, label);
        // clicked stays connected for good: only the user clicks.
        QObject::connect(checkBox, &QCheckBox::clicked, this, &KqPropertyWidget::OnClick);
        KqCheckbox::ConnectSignals(true);
    }

    void ConnectSignals(bool connect) override
    {
        QObject::disconnect(checkBox, &QCheckBox::stateChanged, this, &KqPropertyWidget::OnCheckValue);
        if (connect)
            QObject::connect(checkBox, &QCheckBox::stateChanged, this, &KqPropertyWidget::OnCheckValue);
    }

    void OnCheckValue() override
    {
        ConnectSignals(false);
        const bool checked = checkBox->isChecked();
        checkBox->setText(KqCheckboxDetail::StateText(checked));
        if (clickNotification)
            Q_EMIT this->CheckTriggered(checked);
        ConnectSignals(true);
    }

    void OnClick() override
    {
        if (clickNotification)
            Q_EMIT this->CheckTriggered(checkBox->isChecked());
    }

    bool GetValue() override { return checkBox->isChecked(); }
    bool IsValue(const bool& value) override { return value == GetValue(); }
    bool IsChecked() const override { return checkBox->isChecked(); }
    bool ControlsSubItems() const override { return clickNotification; }

    virtual void SetEditable(bool editable) { (void)editable; }

protected:
    bool clickNotification = false;
};

// The check box bound to a getter and a setter of E: a refresh shows the
// first selected element's value (in the mixed colour when the selection
// disagrees; never a third state) and a click writes the new state to the
// selection and its twins as one undo step. With direct write the click
// sets the first selected element alone, without twins or record.
template <class E>
class KqCheckboxT : public KqCheckbox<E> {
public:
    KqCheckboxT(PropertySetter<E, bool> setter, PropertyGetter<E, bool> getter, const QString& label,
                bool clickNotification, QWidget* parent)
        : KqCheckboxT(setter, getter, label, true, false, clickNotification, 0, parent)
    {
    }
    KqCheckboxT(PropertySetter<E, bool> setter, PropertyGetter<E, bool> getter, const QString& label, bool recordUndo,
                bool clickNotification, int updateLevel, QWidget* parent)
        : KqCheckboxT(setter, getter, label, recordUndo, false, clickNotification, updateLevel, parent)
    {
    }
    KqCheckboxT(PropertySetter<E, bool> setter, PropertyGetter<E, bool> getter, const QString& label, bool recordUndo,
                bool directWrite, bool clickNotification, QWidget* parent)
        : KqCheckboxT(setter, getter, label, recordUndo, directWrite, clickNotification, 0, parent)
    {
    }

    virtual void SetLabelColor(const QString& color)
    {
        labelColor = color;
        labelColorSet = true;
        KqCheckboxDetail::Restyle(*this, *this, labelColorSet, labelColor);
    }

    void SetEditable(bool editable) override
    {
        this->label->setEnabled(editable);
        this->checkBox->setEnabled(editable);
        this->SetItemEnabled(editable);
        KqCheckboxDetail::Restyle(*this, *this, labelColorSet, labelColor);
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        this->ConnectSignals(false);
        this->SetSelectedElements(elements);
        SetEditable(this->IsItemEnabled());
        bool first = false;
        const bool found = this->ReadSelection(elements, first);
        KqCheckboxDetail::Restyle(*this, *this, labelColorSet, labelColor);
        this->SetModifiedPalette(this->checkBox, this->IsMixed());
        if (found) {
            this->checkBox->setChecked(first);
            this->checkBox->setText(KqCheckboxDetail::StateText(first));
        }
        this->SetEnabledUnlessLocked(found && !this->IsItemHidden());
        this->ConnectSignals(true);
    }

    void OnCheckValue() override
    {
        this->ConnectSignals(false);
        const bool checked = this->checkBox->isChecked();
        this->checkBox->setText(KqCheckboxDetail::StateText(checked));
        if (directWrite) {
            std::vector<E*> typed;
            CollectElementsOfType<E>(this->GetSelectedElements(), typed);
            if (!typed.empty() && this->setter != nullptr)
                std::invoke(this->setter, typed.front(), checked);
            this->RefreshDependents();
        } else {
            this->ApplyValue(checked);
        }
        this->ConnectSignals(true);
    }

    bool IsDirectWrite() const { return directWrite; }

private:
    KqCheckboxT(PropertySetter<E, bool> setter, PropertyGetter<E, bool> getter, const QString& label, bool recordUndo,
                bool directWrite, bool clickNotification, int updateLevel, QWidget* parent)
        : KqCheckbox<E>(label, clickNotification, parent)
        , directWrite(directWrite)
    {
        this->Bind(setter, getter, recordUndo, updateLevel);
    }

    bool directWrite = false;
    bool labelColorSet = false;
    QString labelColor;
};

} // namespace Quilvane
