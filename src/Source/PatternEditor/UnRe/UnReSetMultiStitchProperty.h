#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class MultiStitchProperty;

// A change of whole multi-stitch presets (the stitch lines of topstitch
// styles, their puckering entries and offsets), made by the caller before
// the record. The record keeps a copy of each preset before and reads one
// after; undo and redo give every preset the copy of that side and lay the
// lines of the styles that use the presets again. Presets are named by ID:
// one that no longer exists is skipped. The two lists run in parallel;
// entries past the shorter one are dropped.
class UnReSetMultiStitchProperty : public UnReFunctionCloth {
public:
    UnReSetMultiStitchProperty(Editor2D* editor, const QString& text, const std::vector<MultiStitchProperty*>& presets,
                               std::vector<std::unique_ptr<MultiStitchProperty>> oldValues, int updateLevel);
    ~UnReSetMultiStitchProperty() override;

    int GetUpdateLevel() const override { return updateLevel; }
    int PostUpdate() override;

    const std::vector<uint32_t>& GetPresetIds() const { return presetIds; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Assign(const std::vector<std::unique_ptr<MultiStitchProperty>>& values);
    std::vector<MultiStitchProperty*> LivePresets() const;

    std::vector<uint32_t> presetIds;
    std::vector<std::unique_ptr<MultiStitchProperty>> before;
    std::vector<std::unique_ptr<MultiStitchProperty>> after;
    int updateLevel = 0;
};

} // namespace Quilvane
