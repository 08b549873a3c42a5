#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace QuilvanixTest {

// Stands in for the pattern editor's undo stack while it lives: keeps the
// pushed records in order.
class RecordingUndoStack : public Quilvane::UndoStackHolder {
public:
    RecordingUndoStack() { Quilvane::Library::GetInstance()->SetUndoStackHolder(this); }
    ~RecordingUndoStack() override { Quilvane::Library::GetInstance()->SetUndoStackHolder(nullptr); }
    RecordingUndoStack(const RecordingUndoStack&) = delete;
    RecordingUndoStack& operator=(const RecordingUndoStack&) = delete;
    void AddUndo(std::unique_ptr<Quilvane::UnReFunction> record) override { records.push_back(std::move(record)); }

    std::vector<std::unique_ptr<Quilvane::UnReFunction>> records;
};

} // namespace QuilvanixTest
