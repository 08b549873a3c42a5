#pragma once

#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "KqWidget/KqEditor.h"
#include "PropertyGrid/KqSubPropertyItemT.h"

namespace Quilvane {

class MainFrameBase;

namespace KqEditorTDetail {

// The value line edit of the text and colour editors: flat, in the list
// text colour, and in the colour of the item's state while read-only.
QString LineEditStyle(const KqSubPropertyItemT& item);
// The label in the colour of the item's state, the line edit flat, the
// rename icon blank.
void Restyle(const KqSubPropertyItemT& item, KqEditor& editor);
// The main frame brings the views that show the element up to date: its
// scene-tree item, its fabric list entry and the other rows.
void UpdateElementViews(MainFrameBase* mainFrame, Element* element);

} // namespace KqEditorTDetail

// A text row for a QString property of E, used for names: a refresh shows
// the first selected element's text (the mixed flag is kept but never
// shown), and a finished edit writes the text to the selection and its
// twins as one undo step named by the label, then lets the main frame
// update the views of the first selected element. The display-only form has
// no setter and ignores what is typed.
template <class E>
class KqEditorT : public KqEditor, public KqSubPropertyItemT {
public:
    KqEditorT(PropertySetter<E, QString> setter, PropertyGetter<E, QString> getter, const QString& label,
              QWidget* parent)
        : KqEditor(label, parent)
        , getter(getter)
        , setter(setter)
        , labelText(label)
    {
        ClearDependentItems();
    }
    KqEditorT(PropertyGetter<E, QString> getter, const QString& label, QWidget* parent)
        : KqEditorT(nullptr, getter, label, parent)
    {
    }

    virtual void SetDependentSetter(DependentSetter<E> function) { dependentSetter = function; }
    virtual void SetDependentGetter(DependentGetter<E> function) { dependentGetter = function; }

    void SetElements(const std::vector<Element*>& elements) override
    {
        ConnectEditingFinished(false);
        SetSelectedElements(elements);
        SetMixed(getter != nullptr && HasMultipleValues<E, QString>(elements, getter));
        const bool editable = IsItemEnabled();
        label->setEnabled(editable);
        lineEdit->setEnabled(editable);
        lineEdit->setReadOnly(!editable);
        KqEditorTDetail::Restyle(*this, *this);
        const std::vector<QString> values =
            getter != nullptr ? CollectValues<E, QString>(elements, getter) : std::vector<QString>();
        if (!values.empty())
            SetText(values.front());
        SetEnabledUnlessLocked(!values.empty() && !IsItemHidden());
        ConnectEditingFinished(true);
    }

    void OnEditingFinished() override
    {
        ConnectEditingFinished(false);
        MainFrameBase* mainFrame = GetPageContext().mainFrame;
        std::vector<E*> typed;
        CollectElementsOfType<E>(GetSelectedElements(), typed);
        if (setter != nullptr && mainFrame != nullptr && !typed.empty()) {
            SetValueWithUndo<E, QString>(*this, labelText, getter, setter, dependentSetter, dependentGetter,
                                         lineEdit->text(), recordUndo, updateLevel);
            KqEditorTDetail::UpdateElementViews(mainFrame, GetSelectedElements().front());
        }
        ConnectEditingFinished(true);
    }

    bool IsDisplayOnly() const { return setter == nullptr; }
    const QString& GetLabel() const { return labelText; }

private:
    PropertyGetter<E, QString> getter = nullptr;
    PropertySetter<E, QString> setter = nullptr;
    DependentSetter<E> dependentSetter = nullptr;
    DependentGetter<E> dependentGetter = nullptr;
    bool recordUndo = true;
    int updateLevel = 0;
    // Also the action text of the undo records.
    QString labelText;
};

} // namespace Quilvane
