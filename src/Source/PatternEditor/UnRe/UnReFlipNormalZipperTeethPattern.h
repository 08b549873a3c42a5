#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class ZipperTeethPattern;

// Teeth strips turned over: undo and redo toggle each strip's normal flag
// again. The strips are held by element ID; one that no longer exists is
// passed over.
class UnReFlipNormalZipperTeethPattern : public UnReFunctionCloth {
public:
    // Made after the strips were toggled.
    UnReFlipNormalZipperTeethPattern(Editor2D* editor, const std::vector<ZipperTeethPattern*>& strips);

    size_t GetStripCount() const { return stripIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Toggle() const;

    std::vector<uint32_t> stripIds;
};

} // namespace Quilvane
