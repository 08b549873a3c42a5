#include <cstddef>

#include "Simulation/BlockSparseMatrix.h"

namespace Quilvane {

void BlockSparseMatrix::Resize(int32_t rowCount, int32_t entryCount)
{
    iRowCount = rowCount < 0 ? 0 : rowCount;
    iEntryCount = entryCount < 0 ? 0 : entryCount;
    arrRowStart.assign(static_cast<size_t>(iRowCount) + 1, 0);
    arrColumn.assign(static_cast<size_t>(iEntryCount), 0u);
    arrSlot.assign(static_cast<size_t>(iEntryCount), kZeroSlot);
    arrBlock.assign(1, Mat3Zero());
}

double BlockSparseMatrix::ProductBytes() const
{
    const double entries = static_cast<double>(iEntryCount);
    const double rows = static_cast<double>(iRowCount);
    const double blocks = static_cast<double>(arrBlock.size());
    return entries * (2 * sizeof(uint32_t) + sizeof(vec3)) + blocks * sizeof(mat3) +
           rows * (sizeof(int32_t) + sizeof(vec3));
}

} // namespace Quilvane
