// Every gate named; nothing here may be reported.
#include <array>
#include <cstdint>

#include "Source/Reader/ReaderVersions.h"

namespace Quilvane {

// A comment may say that version < 5 read differently.
/* So may a block comment:
   if (version >= 7) */
bool ReadRecords(int version, unsigned flags)
{
    std::array<uint32_t, 4> programVersion{};
    if (version == 1 || version > 0)
        flags = flags >> 2;
    const int shifted = version >> 8;
    const bool counted = version >= kReaderCountVersion;
    const double scale = version > 2.5 ? 1.0 : 0.5;
    return counted && shifted != 0 && programVersion[0] == 0 && scale > 0.0;
}

} // namespace Quilvane
