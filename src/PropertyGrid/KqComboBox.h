#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include "PropertyGrid/KqPropertyWidgetT.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "ui_KqComboBox.h"

namespace Quilvane {

namespace KqComboBoxDetail {

// The entry that stands for "no value" (an element holding -1).
QString NotAssignedText();
// The entry a preset combo box shows once a parameter was edited by hand.
QString CustomText();
// The action text of a choice made in a combo box without a label.
QString PresetActionText();

// Builds the form on the editor: the leading check box hidden, the caption
// set, the combo box 20 high in the input-box colour, filtered by the editor.
void SetupForm(QWidget* editor, ::Ui::KqComboBox& form, const QString& caption);
// The combo box on the input-box background in the colour of the item's
// state; the label in the label colour when one is set, else the state's.
void Restyle(const KqSubPropertyItemT& item, ::Ui::KqComboBox& form, bool labelColorSet, const QString& labelColor);
// The entry whose text is exactly the given one; -1 when there is none.
int FindEntry(const QComboBox& comboBox, const QString& text);

// The combo box's input rules, on the widget named "comboBox": Escape puts
// the text of focus-in back, Return or leaving the field accepts a typed
// text only when it names an entry (and then emits the editor's
// editingFinishedWithChanges), and the mouse wheel never changes the
// choice. Answers whether the event is consumed.
bool FilterEvent(KqPropertyWidget& editor, QComboBox& comboBox, QString& focusText, QObject* watched, QEvent* event);
// Selects the entry of that text, with the editor's signals cut.
void PutBackText(KqPropertyWidget& editor, QComboBox& comboBox, const QString& text);

} // namespace KqComboBoxDetail

// A combo box row for a property of E that is the index of an entry (V int)
// or, in one member, the text of an entry (V QString). This plain form holds
// the input rules; KqComboBoxT fills the entries and writes the elements.
template <class E, class V = int>
class KqComboBox : public KqPropertyWidgetT<E, V>, public ::Ui::KqComboBox {
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, QString>, "an entry index or an entry text");

public:
    // The form's caption label; the label text is GetLabel.
    using ::Ui::KqComboBox::label;

    KqComboBox(const QString& label, QWidget* parent) : KqPropertyWidgetT<E, V>(parent, label)
    {
        KqComboBoxDetail::SetupForm(this, *this, label);
        KqComboBox::ConnectSignals(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return KqComboBoxDetail::FilterEvent(*this, *comboBox, focusText, watched, event);
    }

    void ConnectSignals(bool connect) override
    {
        QObject::disconnect(comboBox, &QComboBox::currentIndexChanged, this,
                            qOverload<int>(&KqPropertyWidget::OnCurrentIndexChanged));
        QObject::disconnect(textConnection);
        if (!connect)
            return;
        QObject::connect(comboBox, &QComboBox::currentIndexChanged, this,
                         qOverload<int>(&KqPropertyWidget::OnCurrentIndexChanged));
        // Qt 6 has no text form of currentIndexChanged: the text of the new
        // entry goes with the index change, never with typing.
        textConnection = QObject::connect(comboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
            this->OnCurrentIndexChanged(comboBox->itemText(index));
        });
    }

    V GetValue() override
    {
        if constexpr (std::is_same_v<V, int>)
            return comboBox->currentText() == KqComboBoxDetail::NotAssignedText() ? -1 : comboBox->currentIndex();
        else
            return comboBox->currentText();
    }
    bool IsValue(const V& value) override { return value == GetValue(); }

    virtual void SetEditable(bool editable) { (void)editable; }

    const QString& GetFocusText() const { return focusText; }

protected:
    QString focusText;

private:
    QMetaObject::Connection textConnection;
};

// The combo box bound to a getter and a setter of E: a refresh fills the
// entries from the first selected element and selects its value, a choice
// writes it to the selection and its twins as one undo step, then refreshes
// the dependent items (hiding them on the disabling index) and the page.
// As the dependent item of a preset's parameter editors it switches to
// "Custom" when a parameter is edited (MarkCustom).
template <class E, class V = int>
class KqComboBoxT : public KqComboBox<E, V> {
public:
    using ItemListGetter = QStringList (E::*)() const;
    using IconListGetter = QList<QIcon> (E::*)() const;

    KqComboBoxT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, ItemListGetter itemListGetter,
                const QString& label, QWidget* parent)
        : KqComboBoxT(setter, getter, itemListGetter, label, true, 0, parent)
    {
    }
    KqComboBoxT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, ItemListGetter itemListGetter,
                const QString& label, bool recordUndo, int updateLevel, QWidget* parent)
        : KqComboBox<E, V>(label, parent)
        , itemListGetter(itemListGetter)
    {
        this->Bind(setter, getter, recordUndo, updateLevel);
    }

    void SetIconListGetter(IconListGetter function) { iconListGetter = function; }
    // The page handed this editor's elements again after each choice, so
    // that rows depending on the choice are rebuilt.
    void SetRefreshPage(PropertyEditorUtil* page) { refreshPage = page; }
    // Choosing this entry hides the dependent items' rows; -1: none.
    void SetDisablingIndex(int index) { disablingIndex = index; }
    int GetDisablingIndex() const { return disablingIndex; }

    virtual void SetLabelColor(const QString& color)
    {
        labelColor = color;
        labelColorSet = true;
        KqComboBoxDetail::Restyle(*this, *this, labelColorSet, labelColor);
    }

    void SetEditable(bool editable) override
    {
        this->label->setEnabled(editable);
        this->comboBox->setEnabled(editable);
        this->SetItemEnabled(editable);
        KqComboBoxDetail::Restyle(*this, *this, labelColorSet, labelColor);
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        this->ConnectSignals(false);
        this->SetSelectedElements(elements);
        QComboBox* comboBox = this->comboBox;
        E* first = elements.empty() ? nullptr : dynamic_cast<E*>(elements.front());
        if (first != nullptr && itemListGetter != nullptr) {
            const QStringList entries = std::invoke(itemListGetter, first);
            comboBox->clear();
            comboBox->addItems(entries);
            if (iconListGetter != nullptr) {
                const QList<QIcon> icons = std::invoke(iconListGetter, first);
                if (icons.size() == entries.size()) {
                    for (int i = 0; i < icons.size(); ++i)
                        comboBox->setItemIcon(i, icons[i]);
                    comboBox->setIconSize(QSize(80, 20));
                }
            }
        }
        V value{};
        const bool found = this->ReadSelection(elements, value);
        SetEditable(this->IsItemEnabled());
        const int notAssigned = KqComboBoxDetail::FindEntry(*comboBox, KqComboBoxDetail::NotAssignedText());
        bool show = false;
        if (!found) {
            if (notAssigned >= 0) {
                comboBox->setCurrentIndex(notAssigned);
                show = true;
            }
        } else {
            comboBox->setCurrentIndex(EntryOf(value, notAssigned));
            show = true;
        }
        this->SetEnabledUnlessLocked(show && !this->IsItemHidden());
        this->ConnectSignals(true);
    }

    void OnCurrentIndexChanged(int index) override
    {
        if constexpr (std::is_same_v<V, int>)
            Commit(index);
        else
            (void)index;
    }
    void OnCurrentIndexChanged(QString text) override
    {
        if constexpr (std::is_same_v<V, QString>)
            Commit(text);
        else
            (void)text;
    }

    void MarkCustom() override
    {
        this->ConnectSignals(false);
        QComboBox* comboBox = this->comboBox;
        int custom = KqComboBoxDetail::FindEntry(*comboBox, KqComboBoxDetail::CustomText());
        if (custom < 0) {
            comboBox->addItem(QIcon(), KqComboBoxDetail::CustomText(), QVariant());
            custom = comboBox->count() - 1;
        }
        comboBox->setCurrentIndex(custom);
        const std::vector<Element*>& elements = this->GetSelectedElements();
        if constexpr (std::is_same_v<V, int>) {
            E* first = elements.empty() ? nullptr : dynamic_cast<E*>(elements.front());
            if (first != nullptr && this->setter != nullptr)
                std::invoke(this->setter, first, custom);
        }
        this->ConnectSignals(true);
    }

private:
    // The entry that shows the value: its index, or for a text its entry;
    // "not assigned" for an index below 0 or a text without entry (-1, no
    // entry, when the list has none; a text then keeps the choice).
    int EntryOf(const V& value, int notAssigned) const
    {
        if constexpr (std::is_same_v<V, int>) {
            return value < 0 ? notAssigned : value;
        } else {
            const int entry = KqComboBoxDetail::FindEntry(*this->comboBox, value);
            if (entry >= 0)
                return entry;
            return notAssigned >= 0 ? notAssigned : this->comboBox->currentIndex();
        }
    }

    void Commit(PropertySetterArg<V> value)
    {
        this->ConnectSignals(false);
        // A row shown on "not assigned" may have no element of type E to
        // write to.
        std::vector<E*> typed;
        CollectElementsOfType<E>(this->GetSelectedElements(), typed);
        if (!typed.empty() && this->setter != nullptr) {
            const QString actionText =
                this->GetLabel().isEmpty() ? KqComboBoxDetail::PresetActionText() : this->GetLabel();
            SetValueWithUndo<E, V>(*this, actionText, this->getter, this->setter, this->dependentSetter,
                                   this->dependentGetter, value, this->recordUndo, this->updateLevel);
        }
        const int current = this->comboBox->currentIndex();
        Q_EMIT this->KqCurrentIndexChanged(current);
        const std::vector<Element*> elements = this->GetSelectedElements();
        for (KqSubPropertyItemT* dependent : this->GetDependentItems()) {
            if (dependent == nullptr)
                continue;
            if (disablingIndex >= 0)
                dependent->SetItemHidden(current == disablingIndex);
            dependent->SetElements(elements);
        }
        if (refreshPage != nullptr)
            refreshPage->SetSelection(elements);
        this->ConnectSignals(true);
    }

    ItemListGetter itemListGetter = nullptr;
    IconListGetter iconListGetter = nullptr;
    PropertyEditorUtil* refreshPage = nullptr;
    bool labelColorSet = false;
    QString labelColor;
    int disablingIndex = -1;
};

} // namespace Quilvane
