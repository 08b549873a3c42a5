#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class StitchProperty;

// The record of an edit of stitch entries of multi-stitch presets: for each
// stitch (named by ID) a whole copy of its contents before the change and
// one of its contents after it. Undo and redo write the kept copy into the
// stitch and exchange the two, lay out the offsets of the topstitch styles
// that hold the stitches and, with updateLines, lay those styles' lines
// again. A stitch deleted meanwhile is skipped with its copies.
class UnReSetStitchProperty : public UnReFunctionCloth {
public:
    // before: one copy per stitch, in the same order; the record owns them.
    UnReSetStitchProperty(Editor2D* editor, const QString& text, const std::vector<StitchProperty*>& stitches,
                          std::vector<std::unique_ptr<StitchProperty>> before, int level, bool updateLines);
    ~UnReSetStitchProperty() override;

    int GetUpdateLevel() const override { return level; }
    int PostUpdate() override;

    size_t GetStitchCount() const { return stitchIds.size(); }
    bool UpdatesLines() const { return updateLines; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();
    // The stitches that still exist, with a null entry for each that is gone.
    std::vector<StitchProperty*> LiveStitches() const;

    std::vector<unsigned int> stitchIds;
    std::vector<std::unique_ptr<StitchProperty>> storedContents;
    std::vector<std::unique_ptr<StitchProperty>> otherContents;
    // The shapes whose lines use the styles, collected at construction.
    std::vector<unsigned int> shapeIds;
    int level = 0;
    bool updateLines = false;
};

} // namespace Quilvane
