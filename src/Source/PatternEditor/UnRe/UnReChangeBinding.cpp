/*
 * Takes an edit of binding segments back and forth. The garment state's exchange gets
 * ExchangeSegments as a callback, which moves segments between the bindings and the record and
 * then swaps the two lists, so one routine serves both directions. What lies in segmentsToAdd
 * between steps is detached and owned by the record; what lies in segmentsToRemove belongs to the
 * bindings.
 */
#include "Source/PatternEditor/UnRe/UnReChangeBinding.h"

#include <set>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

UnReChangeBinding::UnReChangeBinding(Editor2D* editor, std::unique_ptr<BindingGarmentState> state,
                                     std::vector<Binding*> bindings, SegmentLists segmentsToRemove,
                                     SegmentLists segmentsToAdd)
    : UnReFunctionCloth(editor, QStringLiteral("Edit Binding"))
    , state(std::move(state))
    , bindings(std::move(bindings))
    , segmentsToRemove(std::move(segmentsToRemove))
    , segmentsToAdd(std::move(segmentsToAdd))
{
    // The member is tested, as the parameter of the same name has been moved from and is null
    // here.
    if (this->state)
        ShowSelectionInViews(editor, this->state->GetSelectionAfter());
}

UnReChangeBinding::~UnReChangeBinding()
{
    // The detached segments, each once, before the state gives back the
    // references that keep their patterns alive.
    std::set<BindingSegment*> held;
    // A segment may stand in more than one list; the set keeps it from being deleted twice.
    for (const std::vector<BindingSegment*>& list : segmentsToAdd)
        held.insert(list.begin(), list.end());
    for (BindingSegment* segment : held)
        delete segment;
}

int UnReChangeBinding::PostUpdate()
{
    for (Binding* binding : bindings) {
        if (binding == nullptr)
            continue;
        binding->SetUsable(false);
        binding->SetDirtyLevel(5);
    }
    return GetUpdateLevel();
}

void UnReChangeBinding::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

void UnReChangeBinding::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    // Without a state the segments are not exchanged either, so lists and bindings still agree.
    if (state)
        state->Exchange(editor, true, nullptr, [this] { ExchangeSegments(); });
}

void UnReChangeBinding::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    if (state)
        state->Exchange(editor, false, nullptr, [this] { ExchangeSegments(); });
}

void UnReChangeBinding::ExchangeSegments()
{
    const size_t count = bindings.size();
    for (size_t i = 0; i < count; ++i) {
        Binding* binding = bindings[i];
        if (binding == nullptr)
            continue;
        if (segmentsToRemove.size() == count) {
            for (BindingSegment* segment : segmentsToRemove[i]) {
                if (segment == nullptr)
                    continue;
                // The shape link and the line go while the segment is still attached; releasing it
                // comes last.
                binding->UnlinkSegmentShape(segment->GetLine());
                binding->GetLines().RemoveLine(segment->GetLine());
                // Now the record's, in the other list.
                binding->RemoveSegment(segment).release();
            }
        }
        if (segmentsToAdd.size() == count) {
            for (BindingSegment* segment : segmentsToAdd[i]) {
                if (segment == nullptr)
                    continue;
                binding->GetLines().AddLine(segment->GetLine());
                // The binding takes ownership here. The raw pointer stays in the list, which the
                // swap below turns into the list of attached segments.
                binding->AddSegment(std::unique_ptr<BindingSegment>(segment));
            }
        }
    }
    // Keeps the ownership rule: the segments just released now lie in the list the destructor
    // deletes, and those just attached lie outside it.
    segmentsToRemove.swap(segmentsToAdd);
}

} // namespace Quilvane
