#include "PropertyGrid/BastingThreadLengthEditor.h"

#include <utility>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Every pair's length of the selected bastings; a basting without pairs
// reads 0, as its getter does. Millimetres tell values apart as well as the
// display unit does.
void CollectPairLengths(KqSubPropertyItemT& /*item*/, PropertyValueSet<float>& values,
                        const std::vector<Element*>& elements)
{
    for (Element* element : elements) {
        const auto* basting = dynamic_cast<const Basting*>(element);
        if (basting == nullptr)
            continue;
        const std::vector<float> lengths = basting->GetPairThreadLengths();
        if (lengths.empty())
            values.insert(0.0f);
        values.insert(lengths.begin(), lengths.end());
    }
}

} // namespace

BastingThreadLengthEditor::BastingThreadLengthEditor(const QString& caption, QWidget* parent)
    : KqDoubleSpinboxT<Basting, float>(&Basting::SetThreadLength, &Basting::GetThreadLength, true, caption, parent)
{
    collector = &CollectPairLengths;
}

void BastingThreadLengthEditor::OnEditingFinished()
{
    ConnectSignals(false);
    const float value = GetValue();
    Commit(value);
    RefreshDependents();
    // The selection now holds one length: the row leaves its mixed look.
    SetElements(GetSelectedElements());
    ConnectSignals(true);
    if (static_cast<double>(value) == numberField.ValueAtFocusIn())
        Q_EMIT kqEditingFinished();
    else
        Q_EMIT kqEditingFinishedWithChanges();
}

void BastingThreadLengthEditor::CommitIfDifferent()
{
    ConnectSignals(false);
    const float shown = GetValue();
    if (GetSelectedElements().size() >= 2 && AnyPairDiffers(shown)) {
        Commit(shown);
        SetElements(GetSelectedElements());
    }
    ConnectSignals(true);
}

void BastingThreadLengthEditor::Commit(float value)
{
    using namespace PropertyApplyDetail;
    const std::vector<Basting*> targets = ApplyTargets<Basting>(*this);
    if (targets.empty())
        return;
    std::vector<std::vector<float>> before = ReadValues<std::vector<float>>(targets, &Basting::GetPairThreadLengths);
    WriteValue<Basting, float>(*this, targets, setter, value, recordUndo);
    const PropertyPageContext& context = GetPageContext();
    if (recordUndo && !GetSelectedElements().empty() && CanRecord(context)) {
        PushRecord(context, MakeParameterRecord<Basting, std::vector<float>>(
                                context, GetLabel(), targets, std::move(before), &Basting::GetPairThreadLengths,
                                &Basting::SetPairThreadLengths, {}, nullptr, nullptr, updateLevel));
    }
    RedrawViews(context, true);
}

bool BastingThreadLengthEditor::AnyPairDiffers(float value) const
{
    const Library* library = GetPageContext().library;
    for (Element* element : GetSelectedElements()) {
        const auto* basting = dynamic_cast<const Basting*>(element);
        if (basting == nullptr)
            continue;
        if (basting->GetThreadLength() != value)
            return true;
        for (const float millimetres : basting->GetPairThreadLengths()) {
            const float shown = library != nullptr ? library->ToDisplayUnit(millimetres) : millimetres;
            if (shown != value)
                return true;
        }
    }
    return false;
}

} // namespace Quilvane
