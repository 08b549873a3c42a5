#pragma once

// The FBX file versions the layer reads and writes. Every 7.x file has the
// same record layout; only the width of a record's offsets changes.

#include <cstdint>
#include <cstring>

// 7.2: the oldest version the export offers ("FBX201200").
inline constexpr uint32_t kFbxFileVersion7200 = 7200;
// 7.3: "FBX201300".
inline constexpr uint32_t kFbxFileVersion7300 = 7300;
// 7.4: "FBX201400", the default export version.
inline constexpr uint32_t kFbxFileVersion7400 = 7400;
// 7.5: "FBX201600"; record offsets, counts and lengths become 64-bit.
inline constexpr uint32_t kFbxFileVersion7500 = 7500;

// Files of 7.0 to 7.7 are read (7.6 and 7.7 keep the 7.5 layout); older
// files have another object layout, newer ones are unknown.
inline constexpr uint32_t kFbxFileVersionOldestRead = 7000;
inline constexpr uint32_t kFbxFileVersionNewestRead = 7700;
inline constexpr uint32_t kFbxFileVersionDefault = kFbxFileVersion7400;

// From this version on the binary records have 64-bit offsets.
inline constexpr uint32_t kFbxFileVersionWideRecords = kFbxFileVersion7500;

// The version of an export version name ("FBX201400" ...), 0 for a name
// that is none of them.
inline uint32_t FbxFileVersionOfName(const char* name)
{
    if (name == nullptr)
        return 0;
    if (std::strcmp(name, "FBX201600") == 0)
        return kFbxFileVersion7500;
    if (std::strcmp(name, "FBX201400") == 0)
        return kFbxFileVersion7400;
    if (std::strcmp(name, "FBX201300") == 0)
        return kFbxFileVersion7300;
    if (std::strcmp(name, "FBX201200") == 0)
        return kFbxFileVersion7200;
    return 0;
}

inline bool IsReadableFbxFileVersion(uint32_t version)
{
    return version >= kFbxFileVersionOldestRead && version <= kFbxFileVersionNewestRead;
}
