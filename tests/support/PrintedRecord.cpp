/*
 * Lets a record print into a memory stream over a zeroed buffer, whose spare last byte keeps the
 * text terminated.
 */
#include "support/PrintedRecord.h"

#include <cstdio>

#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace QuilvanixTest {

std::string PrintedRecord(const Quilvane::UnReFunction& record)
{
    char buffer[256] = {};
    FILE* stream = fmemopen(buffer, sizeof buffer - 1, "w");
    record.Print(stream);
    std::fclose(stream);
    return buffer;
}

} // namespace QuilvanixTest
