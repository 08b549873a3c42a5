#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Fabric;
class FabricShape2D;

// Giving patterns another fabric of the list ("Assign Fabric"). Each shape
// is kept with its own fabric before and after, so that shapes that took
// the fabric along with another (the pieces of one binding) come back to
// what each of them had. Shapes are named by ID; one that no longer exists
// is skipped. The fabrics are held, so that a fabric the list lets go of in
// between still comes back. Level 0.
class UnReChangeFabric : public UnReFunctionCloth {
public:
    // The lists run in parallel: a shape and its fabric indices (positions
    // in the Library's fabric list) before and after. The fabrics come from
    // those positions unless given: an index of -1 stands for a fabric
    // outside the list, which only a given fabric can bring back.
    UnReChangeFabric(Editor2D* editor, const std::vector<int>& indicesBefore, const std::vector<int>& indicesAfter,
                     const std::vector<FabricShape2D*>& shapes,
                     const std::vector<std::shared_ptr<Fabric>>& fabricsBefore = {},
                     const std::vector<std::shared_ptr<Fabric>>& fabricsAfter = {});
    ~UnReChangeFabric() override;

    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const std::vector<uint32_t>& GetShapeIds() const { return shapeIds; }
    const std::vector<int>& GetIndicesBefore() const { return indicesBefore; }
    const std::vector<int>& GetIndicesAfter() const { return indicesAfter; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Assign(const std::vector<std::shared_ptr<Fabric>>& fabrics);

    std::vector<uint32_t> shapeIds;
    std::vector<int> indicesBefore;
    std::vector<int> indicesAfter;
    std::vector<std::shared_ptr<Fabric>> fabricsBefore;
    std::vector<std::shared_ptr<Fabric>> fabricsAfter;
};

} // namespace Quilvane
