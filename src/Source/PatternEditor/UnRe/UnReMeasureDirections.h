#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "Source/PatternEditor/Shape/MeasureTarget.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// One measure direction switched on the measures a selection designated,
// made undoable. The record names each measure by what holds it and keeps
// its flag from before, so undo and redo reach those measures whatever is
// selected then; a measure whose holder is gone is skipped.
class UnReMeasureDirections : public UnReFunctionCloth {
public:
    struct Entry {
        MeasureTarget target;
        bool before = false;
    };

    // The creator has set every entry's flag to shown already.
    UnReMeasureDirections(Editor2D* editor, const QString& text, int code, bool shown, std::vector<Entry> entries);

    int GetCode() const { return code; }
    bool GetShown() const { return shown; }
    const std::vector<Entry>& GetEntries() const { return entries; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Refresh(Editor2D* editor) const;

    int code;
    bool shown;
    std::vector<Entry> entries;
};

} // namespace Quilvane
