#pragma once

#include <utility>
#include <vector>

namespace Quilvane {

class Pattern;

// One side of a seam-line pair: the pattern it lies on and the pattern's
// mesh vertices along it, in seam order. Only what the garment welding reads.
class SeamLine {
public:
    SeamLine() = default;
    SeamLine(Pattern* pattern, std::vector<unsigned int> meshVertices)
        : pattern(pattern), arrMeshVertex(std::move(meshVertices)), bValid(pattern != nullptr)
    {
    }
    virtual ~SeamLine() = default;

    Pattern* GetPattern() const { return pattern; }
    void SetPattern(Pattern* value) { pattern = value; }
    const std::vector<unsigned int>& GetMeshVertices() const { return arrMeshVertex; }
    std::vector<unsigned int>& GetMeshVertices() { return arrMeshVertex; }
    bool IsValid() const { return bValid && pattern != nullptr; }
    void SetValid(bool value) { bValid = value; }

private:
    Pattern* pattern = nullptr;
    std::vector<unsigned int> arrMeshVertex;
    bool bValid = false;
};

} // namespace Quilvane
