// Reads arbitrary bytes as a binary FBX file. Nothing may crash, hang or
// assert. Every record that reads writes back.
#include <cstddef>
#include <cstdint>

#include "Source/Fbx/Sdk/FbxBinaryFile.h"

#include "fuzz/FbxRecordFileFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return QuilvanixFuzz::FuzzFbxRecordFile<FbxBinaryFile>(data, size, true);
}
