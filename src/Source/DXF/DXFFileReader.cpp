#include "Source/DXF/DXFFileReader.h"

namespace Quilvane {

DXFFileReader::DXFFileReader() = default;

DXFFileReader::~DXFFileReader() = default;

DXFFileReader* DXFFileReader::Open(const QString& /*path*/)
{
    return nullptr;
}

bool DXFFileReader::Close(DXFFileReader* reader)
{
    delete reader;
    return false;
}

bool DXFFileReader::ReadLine(DXFFileReader* /*reader*/, QByteArray& /*line*/)
{
    return false;
}

bool DXFFileReader::ReadPair(DXFFileReader* /*reader*/, int& /*code*/, QByteArray& /*value*/)
{
    return false;
}

void DXFFileReader::Mark(DXFFileReader* /*reader*/) {}

void DXFFileReader::Rewind(DXFFileReader* /*reader*/) {}

bool DXFFileReader::FindPair(DXFFileReader* /*reader*/, int /*code*/, const char* /*value*/)
{
    return false;
}

int DXFFileReader::NextSection(DXFFileReader* /*reader*/)
{
    return kDXFSectionNone;
}

int DXFFileReader::NextTable(DXFFileReader* /*reader*/)
{
    return kDXFTableNone;
}

int DXFFileReader::ReadTableEntry(DXFFileReader* /*reader*/, DXFTableEntry& /*entry*/)
{
    return kDXFTableNone;
}

bool DXFFileReader::NextBlock(DXFFileReader* /*reader*/, DXFBlockRecord& /*block*/)
{
    return false;
}

bool DXFFileReader::ReadEntity(DXFFileReader* /*reader*/, DXFEntityHeader& /*header*/, DXFEntityData& /*data*/)
{
    return false;
}

bool DXFFileReader::WritePairReal(DXFFileReader* /*reader*/, int /*code*/, double /*value*/)
{
    return false;
}

bool DXFFileReader::WritePairInt(DXFFileReader* /*reader*/, int /*code*/, int /*value*/)
{
    return false;
}

bool DXFFileReader::WritePairString(DXFFileReader* /*reader*/, int /*code*/, const char* /*text*/)
{
    return false;
}

int DXFFileReader::NextByte()
{
    return -1;
}

} // namespace Quilvane
