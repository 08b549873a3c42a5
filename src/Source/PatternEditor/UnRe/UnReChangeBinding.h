#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "Source/PatternEditor/Garment/BindingGarmentState.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Binding;
class BindingSegment;

// Undo of segment changes of bindings ("Edit Binding"): the garment's lists
// and what hangs on the patterns are exchanged as for a binding deletion,
// and each binding takes back the segments it lost and gives up those it
// gained. Both segment lists hold one entry per binding, in the order of the
// bindings (a list with another count is left alone: a cut adds nothing).
//
// segmentsToRemove are attached to their bindings; segmentsToAdd are not
// and belong to the record, which deletes them with itself.
class UnReChangeBinding : public UnReFunctionCloth {
public:
    using SegmentLists = std::vector<std::vector<BindingSegment*>>;

    // segmentsToRemove: the segments the edit added; segmentsToAdd: those it
    // removed (now the record's).
    UnReChangeBinding(Editor2D* editor, std::unique_ptr<BindingGarmentState> state, std::vector<Binding*> bindings,
                      SegmentLists segmentsToRemove, SegmentLists segmentsToAdd);
    ~UnReChangeBinding() override;

    int GetUpdateLevel() const override { return 5; }
    // Every binding of the record is rebuilt on the cloth.
    int PostUpdate() override;
    void Print(FILE* stream) const override;

    const std::vector<Binding*>& GetBindings() const { return bindings; }
    const SegmentLists& GetSegmentsToRemove() const { return segmentsToRemove; }
    const SegmentLists& GetSegmentsToAdd() const { return segmentsToAdd; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void ExchangeSegments();

    std::unique_ptr<BindingGarmentState> state;
    std::vector<Binding*> bindings;
    SegmentLists segmentsToRemove;
    SegmentLists segmentsToAdd;
};

} // namespace Quilvane
