#pragma once

#include <cstddef>
#include <memory>

namespace Quilvane {

class UnReFunction;

// The pattern editor's undo stack as the document layer sees it. The pattern
// editor implements it and hands itself to the Library; without one (tests,
// batch runs) the Library records no undo step.
class UndoStackHolder {
public:
    virtual ~UndoStackHolder() = default;

    // Wraps the record in a group under the record's text and pushes the
    // group; the stack owns it from then on.
    virtual void AddUndo(std::unique_ptr<UnReFunction> record) = 0;

    // The stack as bug reports list it: its records from the bottom, and the
    // current position (the number of records that are done). A stack that
    // does not tell reads as empty.
    virtual size_t GetUndoRecordCount() const { return 0; }
    virtual size_t GetUndoPosition() const { return 0; }
    // index < GetUndoRecordCount(); null when the stack cannot show it.
    virtual const UnReFunction* GetUndoRecord(size_t /*index*/) const { return nullptr; }
};

} // namespace Quilvane
