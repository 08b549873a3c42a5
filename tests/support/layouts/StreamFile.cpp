#include "support/layouts/StreamFile.h"

#include <algorithm>

namespace QuilvanixTest {

StreamFile::StreamFile(const std::vector<uint8_t>& bytes, size_t length)
{
    Fill(reinterpret_cast<const char*>(bytes.data()), std::min(length, bytes.size()));
}

StreamFile::StreamFile(const QByteArray& bytes)
{
    Fill(bytes.constData(), static_cast<size_t>(bytes.size()));
}

StreamFile::~StreamFile()
{
    if (file != nullptr)
        std::fclose(file);
}

void StreamFile::Fill(const char* data, size_t length)
{
    // A temporary file rather than a memory stream: an empty memory stream
    // is not portable, and readers seek.
    file = std::tmpfile();
    if (file == nullptr)
        return;
    if (length > 0)
        std::fwrite(data, 1, length, file);
    std::rewind(file);
}

int64_t StreamFile::Position() const
{
    return file != nullptr ? static_cast<int64_t>(ftello(file)) : -1;
}

} // namespace QuilvanixTest
