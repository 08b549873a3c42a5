// Reads arbitrary bytes as an ASCII FBX file. Nothing may crash, hang or
// assert. Writing may refuse records the text form cannot hold.
#include <cstddef>
#include <cstdint>

#include "Source/Fbx/Sdk/FbxAsciiFile.h"

#include "fuzz/FbxRecordFileFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return QuilvanixFuzz::FuzzFbxRecordFile<FbxAsciiFile>(data, size, false);
}
