#pragma once

#include <functional>
#include <vector>

#include <QLineEdit>
#include <QString>

#include "KqWidget/KqEditColor.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "Source/Ingredient/KqColor.h"

namespace Quilvane {

class KqColorPalette;

namespace KqEditColorTDetail {

// The action text of the colour editor's undo records.
QString EditColorText();
// Runs the colour dialog on the editor, modally, starting from the colour;
// every colour the user picks meanwhile reaches the editor's OnChangedColor.
// On OK with a valid colour, chosen is that colour with its name. The
// dialog is gone when this returns.
bool RunColorDialog(KqEditColor& editor, KqColorPalette*& dialog, const KqColor& initial, KqColor& chosen);
// The line edit flat, in the colour of the item's state while read-only;
// the caption in the colour of the other rows' captions in that state.
void Restyle(const KqSubPropertyItemT& item, KqEditColor& editor);

} // namespace KqEditColorTDetail

// A colour row for a KqColor property of E. A press on the swatch runs the
// colour dialog: every colour picked in it is written at once to the
// selection and its twins without a record (a live preview); OK leaves
// exactly one undo step whose old values are the colours from before the
// dialog; Cancel, or an OK without a valid colour, puts every element the
// preview reached back to its own colour and records nothing. A colour
// name typed into the line edit is committed with one undo step as well.
template <class E>
class KqEditColorT : public KqEditColor, public KqSubPropertyItemT {
public:
    KqEditColorT(PropertySetter<E, KqColor> setter, PropertyGetter<E, KqColor> getter, const QString& label,
                 QWidget* parent)
        : KqEditColor(label, parent)
        , getter(getter)
        , setter(setter)
    {
        ClearDependentItems();
    }

    virtual void SetDependentSetter(DependentSetter<E> function) { dependentSetter = function; }
    virtual void SetDependentGetter(DependentGetter<E> function) { dependentGetter = function; }
    // The page handed this editor's elements again after a colour change.
    void SetRefreshPage(PropertyEditorUtil* page) { refreshPage = page; }
    // The open colour dialog, null outside a dialog run.
    KqColorPalette* GetOpenDialog() const { return dialog; }

    void SetElements(const std::vector<Element*>& elements) override
    {
        ConnectEditingFinished(false);
        SetSelectedElements(elements);
        const bool editable = IsItemEnabled();
        lineEdit->setEnabled(editable);
        lineEdit->setReadOnly(!editable);
        KqEditColorTDetail::Restyle(*this, *this);
        if (getter != nullptr) {
            const std::vector<KqColor> colors = CollectValues<E, KqColor>(elements, getter);
            if (!colors.empty())
                SetColor(colors.front());
        }
        ConnectEditingFinished(true);
    }

    void OnDoubleClicked(KqColor color) override
    {
        accepted = false;
        if (dialog != nullptr)
            return;
        TakeSnapshot();
        KqColor chosen;
        accepted = KqEditColorTDetail::RunColorDialog(*this, dialog, color, chosen);
        if (accepted) {
            // The dialog is still the open one while the choice is committed.
            SetColor(chosen);
            committing = true;
            OnChangedColor(chosen);
            committing = false;
        } else {
            // Cancel, or an OK that gave no valid colour: the preview goes.
            RestoreSnapshot();
            SetColor(color);
            RefreshPage();
        }
        snapshotIds.clear();
        snapshotColors.clear();
    }

    void OnChangedColor(KqColor color) override
    {
        if (HasTargets()) {
            if (committing) {
                // The record's old values are the colours from before the
                // dialog, not the last preview.
                RestoreSnapshot();
                SetValueWithUndo<E, KqColor>(*this, KqEditColorTDetail::EditColorText(), getter, setter,
                                             dependentSetter, dependentGetter, color, recordUndo, 0);
            } else {
                SetValueWithUndo<E, KqColor>(*this, KqEditColorTDetail::EditColorText(), getter, setter,
                                             dependentSetter, dependentGetter, color, false, 0);
            }
        }
        SetColor(color);
        RefreshPage();
        RefreshDependents();
    }

    void OnEditingFinished() override
    {
        ConnectEditingFinished(false);
        if (setter != nullptr && GetPageContext().mainFrame != nullptr && HasTargets()) {
            KqColor named = GetColor();
            named.SetName(lineEdit->text());
            SetValueWithUndo<E, KqColor>(*this, KqEditColorTDetail::EditColorText(), getter, setter, dependentSetter,
                                         dependentGetter, named, recordUndo, 0);
            SetColor(named);
        }
        ConnectEditingFinished(true);
    }

private:
    bool HasTargets() const
    {
        std::vector<E*> typed;
        CollectElementsOfType<E>(GetSelectedElements(), typed);
        return setter != nullptr && getter != nullptr && !typed.empty();
    }

    // Every element a preview reaches, twins included, with its own colour.
    void TakeSnapshot()
    {
        snapshotIds.clear();
        snapshotColors.clear();
        if (getter == nullptr)
            return;
        for (E* target : CollectApplyTargets<E>(GetSelectedElements(), GetSymmetryFlag(), GetInstanceFlag())) {
            snapshotIds.push_back(target->GetID());
            snapshotColors.push_back(std::invoke(getter, target));
        }
    }

    // Elements deleted since the snapshot are left out.
    void RestoreSnapshot()
    {
        if (setter == nullptr)
            return;
        std::vector<E*> targets;
        std::vector<KqColor> colors = snapshotColors;
        ResolveSnapshotTargets<E, KqColor>(snapshotIds, targets, colors);
        for (size_t i = 0; i < targets.size() && i < colors.size(); ++i)
            std::invoke(setter, targets[i], colors[i]);
    }

    void RefreshPage()
    {
        if (refreshPage != nullptr)
            refreshPage->SetSelection(GetSelectedElements());
    }

    PropertyGetter<E, KqColor> getter = nullptr;
    PropertySetter<E, KqColor> setter = nullptr;
    DependentSetter<E> dependentSetter = nullptr;
    DependentGetter<E> dependentGetter = nullptr;
    bool recordUndo = true;
    PropertyEditorUtil* refreshPage = nullptr;
    KqColorPalette* dialog = nullptr;
    // OK was given in the last dialog run.
    bool accepted = false;
    // OnChangedColor is committing the dialog's choice.
    bool committing = false;
    std::vector<unsigned> snapshotIds;
    std::vector<KqColor> snapshotColors;
};

} // namespace Quilvane
