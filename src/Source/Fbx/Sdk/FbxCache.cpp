#include "Source/Fbx/Sdk/FbxDeformer.h"

// The cache file names; reading point cache files is not part of this layer
// yet, so opening one reports that plainly instead of giving no frames
// silently.

void FbxCache::SetCacheFileName(const char* relativeFileName, const char* absoluteFileName)
{
    relativeName = FbxString(relativeFileName);
    absoluteName = FbxString(absoluteFileName);
}

void FbxCache::GetCacheFileName(FbxString& relativeFileName, FbxString& absoluteFileName) const
{
    relativeFileName = relativeName;
    absoluteFileName = absoluteName;
}

bool FbxCache::OpenFileForRead()
{
    open = false;
    status.SetCode(FbxStatus::eNotSupported, "Reading point cache files is not supported.");
    return false;
}

bool FbxCache::CloseFile()
{
    open = false;
    return true;
}

int FbxCache::GetChannelCount() const
{
    return 0;
}

bool FbxCache::GetChannelName(int, FbxString&) const
{
    return false;
}

int FbxCache::GetChannelIndex(const char*) const
{
    return -1;
}

bool FbxCache::GetAnimationRange(int, FbxTime&, FbxTime&) const
{
    return false;
}

bool FbxCache::Read(int, FbxTime, double*, unsigned int)
{
    return false;
}

bool FbxCache::Read(float**, unsigned int&, unsigned int, unsigned int)
{
    return false;
}

bool FbxCache::ConvertFromPC2ToMC(EMCFileCount, double, EMCBinaryFormat)
{
    status.SetCode(FbxStatus::eNotSupported, "Converting point cache files is not supported.");
    return false;
}

bool FbxCache::ConvertFromMCToPC2(double, unsigned int)
{
    status.SetCode(FbxStatus::eNotSupported, "Converting point cache files is not supported.");
    return false;
}
