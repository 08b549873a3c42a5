/*
 * A spin box row that edits the thread length of basting and tack line elements, each of which may
 * hold a separate length for every pair. The constructor sets caption, range and decimals from the
 * library's display unit and swaps in a collector that looks at every pair. OnEditingFinished and
 * CommitIfDifferent both cut the field's signals, pass the shown value to Commit and hand the
 * selection back to the row. Commit saves the old pair lengths, writes the new value, pushes the
 * undo record and redraws the views.
 */
#include "PropertyGrid/ThreadLengthEditorT.h"

#include <utility>

#include <QCoreApplication>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

constexpr int kCentimetre = 3;
constexpr int kMillimetre = 4;
constexpr float kLongestThreadMillimetres = 1000.0f;

// Every pair's length of the selected E; one without pairs reads 0, as its
// getter does. Millimetres tell values apart as well as the display unit.
template <class E>
void CollectPairLengths(KqSubPropertyItemT& /*item*/, PropertyValueSet<float>& values,
                        const std::vector<Element*>& elements)
{
    for (Element* element : elements) {
        const auto* typed = dynamic_cast<const E*>(element);
        if (typed == nullptr)
            continue;
        const std::vector<float> lengths = typed->GetPairThreadLengths();
        if (lengths.empty())
            values.insert(0.0f);
        // For an empty list this adds nothing, so the 0 above stays the element's only entry.
        values.insert(lengths.begin(), lengths.end());
    }
}

} // namespace

template <class E>
QString ThreadLengthEditorT<E>::Caption(int unitCode)
{
    if (unitCode == kMillimetre)
        return QCoreApplication::translate("ThreadLengthEditorT", "Thread Length (mm)");
    if (unitCode == kCentimetre)
        return QCoreApplication::translate("ThreadLengthEditorT", "Thread Length (cm)");
    // Any code other than the two above reads as inches.
    return QCoreApplication::translate("ThreadLengthEditorT", "Thread Length (inch)");
}

template <class E>
ThreadLengthEditorT<E>::ThreadLengthEditorT(Library* library, QWidget* parent)
    : KqDoubleSpinboxT<E, float>(&E::SetThreadLength, &E::GetThreadLength, true,
                                 Caption(library != nullptr ? library->GetCurrentUnitRef() : kMillimetre), parent)
{
    // The getter yields a single number per element and would hide pairs that differ within it.
    this->collector = &CollectPairLengths<E>;
    const double shortest = library != nullptr ? library->ToDisplayUnit(0.0f) : 0.0;
    const double longest =
        library != nullptr ? library->ToDisplayUnit(kLongestThreadMillimetres) : kLongestThreadMillimetres;
    // The limits are given in the display unit: 0 to 1000 in millimetres, 0 to 100 in centimetres.
    this->SetRange(shortest, longest);
    // After the range, so that the maximum shows rounded to the unit's
    // decimals (39.370 inch).
    this->ConnectSignals(false);
    this->doubleSpinBox->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    this->ConnectSignals(true);
}

template <class E>
void ThreadLengthEditorT<E>::OnEditingFinished()
{
    this->ConnectSignals(false);
    // Read before the commit, because SetElements below may set the field anew.
    const float value = this->GetValue();
    Commit(value);
    this->RefreshDependents();
    // The selection now holds one length: the row leaves its mixed look.
    this->SetElements(this->GetSelectedElements());
    this->ConnectSignals(true);
    // The value is committed either way; the comparison with the number at focus-in only chooses
    // which signal goes out.
    if (static_cast<double>(value) == this->numberField.ValueAtFocusIn())
        Q_EMIT this->kqEditingFinished();
    else
        Q_EMIT this->kqEditingFinishedWithChanges();
}

template <class E>
void ThreadLengthEditorT<E>::CommitIfDifferent()
{
    this->ConnectSignals(false);
    const float shown = this->GetValue();
    // A single selected element is left alone even if its own pairs differ. With two elements
    // holding 10, 10 and 10, 12 and 10 shown, the 12 is found and 10 is written to both.
    if (this->GetSelectedElements().size() >= 2 && AnyPairDiffers(shown)) {
        Commit(shown);
        this->SetElements(this->GetSelectedElements());
    }
    this->ConnectSignals(true);
}

template <class E>
void ThreadLengthEditorT<E>::Commit(float value)
{
    using namespace PropertyApplyDetail;
    const std::vector<E*> targets = ApplyTargets<E>(*this);
    if (targets.empty())
        return;
    // The setter takes one length for the whole element, so the full lists must be read before it
    // runs. Undo can then give pairs of 10 and 20 their separate lengths back.
    std::vector<std::vector<float>> before = ReadValues<std::vector<float>>(targets, &E::GetPairThreadLengths);
    WriteValue<E, float>(*this, targets, this->setter, value, this->recordUndo);
    const PropertyPageContext& context = this->GetPageContext();
    if (this->recordUndo && !this->GetSelectedElements().empty() && CanRecord(context)) {
        PushRecord(context, MakeParameterRecord<E, std::vector<float>>(
                                context, this->GetLabel(), targets, std::move(before), &E::GetPairThreadLengths,
                                &E::SetPairThreadLengths, {}, nullptr, nullptr, this->updateLevel));
    }
    RedrawViews(context, true);
}

template <class E>
bool ThreadLengthEditorT<E>::AnyPairDiffers(float value) const
{
    const Library* library = this->GetPageContext().library;
    for (Element* element : this->GetSelectedElements()) {
        const auto* typed = dynamic_cast<const E*>(element);
        if (typed == nullptr)
            continue;
        // GetThreadLength is compared as it comes, while the pair lengths below are in millimetres
        // and need converting to the display unit first.
        if (typed->GetThreadLength() != value)
            return true;
        for (const float millimetres : typed->GetPairThreadLengths()) {
            const float shown = library != nullptr ? library->ToDisplayUnit(millimetres) : millimetres;
            if (shown != value)
                return true;
        }
    }
    return false;
}

// The member bodies exist only in this source file, so each element class needs its own
// instantiation here to link. It must offer the getter and setter for both the single length and
// the pair lengths.
template class ThreadLengthEditorT<Basting>;
template class ThreadLengthEditorT<TackLine>;

} // namespace Quilvane
