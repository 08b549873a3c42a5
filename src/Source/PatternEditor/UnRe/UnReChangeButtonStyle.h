#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

class ButtonHeadStyle;
class ButtonHoleStyle;

// Replacing the content of button or buttonhole styles (a package applied,
// the preset restored). The record keeps a copy of each style's other
// content and swaps it in on every undo and redo; styles are named by ID, so
// one deleted since is skipped.
class UnReChangeButtonStyle : public UnReFunction {
public:
    // The copies before the change and the styles run in parallel.
    UnReChangeButtonStyle(Editor2D* editor, const QString& text, std::vector<std::unique_ptr<ButtonHeadStyle>> before,
                          const std::vector<ButtonHeadStyle*>& styles);
    UnReChangeButtonStyle(Editor2D* editor, const QString& text, std::vector<std::unique_ptr<ButtonHoleStyle>> before,
                          const std::vector<ButtonHoleStyle*>& styles);
    ~UnReChangeButtonStyle() override;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Swap();

    std::vector<uint32_t> styleIds;
    std::vector<std::unique_ptr<ButtonHeadStyle>> headContents;
    std::vector<std::unique_ptr<ButtonHoleStyle>> holeContents;
};

} // namespace Quilvane
