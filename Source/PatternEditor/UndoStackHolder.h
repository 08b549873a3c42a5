#pragma once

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
};

} // namespace Quilvane
