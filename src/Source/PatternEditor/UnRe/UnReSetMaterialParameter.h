#pragma once

#include <memory>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Material;

// Material changes kept whole: a copy of every material's values and
// textures before the change, and one taken when the record is made. Undo
// and redo copy them back. The materials are named by ID, so a material the
// document lost in the meantime is skipped; the copies hold their textures.
class UnReSetMaterialParameter : public UnReFunctionCloth {
public:
    // previous[i] holds materials[i] before the change; flag must be 0.
    UnReSetMaterialParameter(Editor2D* editor, const std::vector<Material*>& materials,
                             std::vector<std::unique_ptr<Material>> previous, int flag);
    ~UnReSetMaterialParameter() override;

    size_t GetMaterialCount() const { return ids.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(bool undo);

    std::vector<unsigned int> ids;
    std::vector<std::unique_ptr<Material>> previous;
    std::vector<std::unique_ptr<Material>> next;
};

} // namespace Quilvane
