// Planted: every comparison of a version with a bare number of the forms
// the check knows.
#include "Source/Reader/ReaderVersions.h"

namespace Quilvane {

struct Header {
    int version = 0;
    int GetVersion() const { return version; }
};

bool ReadHeader(const Header& header, int fileVersion)
{
    if (header.version >= 3)
        return true;
    if (fileVersion < 12 && fileVersion != 1)
        return false;
    if (7 <= header.GetVersion())
        return true;
    const bool hd = header.version == 10; // the HD form
    return hd || FILE_VERSION_MAX > 2 || header.GetVersion() != 64u;
}

} // namespace Quilvane
