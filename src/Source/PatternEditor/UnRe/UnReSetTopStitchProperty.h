#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class TopStitchStyleProperty;

// A change of whole topstitch styles (their name, multi-stitch and flags),
// made by the caller before the record. The record keeps a copy of each
// style before and reads one after; undo and redo give every style the
// copy of that side and lay the lines that use the styles again. Styles are
// named by ID: one that no longer exists is skipped. The two lists run in
// parallel; entries past the shorter one are dropped.
class UnReSetTopStitchProperty : public UnReFunctionCloth {
public:
    UnReSetTopStitchProperty(Editor2D* editor, const QString& text, const std::vector<TopStitchStyleProperty*>& styles,
                             std::vector<std::unique_ptr<TopStitchStyleProperty>> oldValues, int updateLevel);
    ~UnReSetTopStitchProperty() override;

    int GetUpdateLevel() const override { return updateLevel; }
    int PostUpdate() override;

    const std::vector<uint32_t>& GetStyleIds() const { return styleIds; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Assign(const std::vector<std::unique_ptr<TopStitchStyleProperty>>& values);
    std::vector<TopStitchStyleProperty*> LiveStyles() const;

    std::vector<uint32_t> styleIds;
    std::vector<std::unique_ptr<TopStitchStyleProperty>> before;
    std::vector<std::unique_ptr<TopStitchStyleProperty>> after;
    int updateLevel = 0;
};

} // namespace Quilvane
