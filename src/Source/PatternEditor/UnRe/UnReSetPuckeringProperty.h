#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PuckeringProperty;

// A change of puckering styles kept whole: a copy of each style's look
// before the change, and one taken when the record is made. Undo and redo
// copy them back and lay the lines that use the styles again. The styles
// are named by ID, so a style the document lost is skipped.
class UnReSetPuckeringProperty : public UnReFunctionCloth {
public:
    // before[i] holds styles[i] before the change.
    UnReSetPuckeringProperty(Editor2D* editor, const QString& text, const std::vector<PuckeringProperty*>& styles,
                             std::vector<std::unique_ptr<PuckeringProperty>> before, int level);
    ~UnReSetPuckeringProperty() override;

    int GetUpdateLevel() const override { return level; }
    // The shapes whose lines use the styles are marked at the level.
    int PostUpdate() override;

    size_t GetStyleCount() const { return styleIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool undo);
    std::vector<PuckeringProperty*> LiveStyles() const;

    std::vector<unsigned int> styleIds;
    std::vector<std::unique_ptr<PuckeringProperty>> previous;
    std::vector<std::unique_ptr<PuckeringProperty>> next;
    std::vector<unsigned int> shapeIds;
    int level = 0;
};

} // namespace Quilvane
