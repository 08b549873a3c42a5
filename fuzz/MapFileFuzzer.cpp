// Reads arbitrary bytes as a value-map file through the file wrappers: by
// path, from an open stream, and as a map embedded in a larger file (the
// bytes behind a four-byte lead-in). Nothing may crash or assert; the three
// readers agree with the in-memory parser, a refused file leaves the map as
// it was, and a map that loads saves and loads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <QFile>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// What the map held before the read: a refused file must leave it so.
KqVariantMap Held()
{
    KqVariantMap map;
    KqVariantMapInsert(map, "held", KqVariantFromInt(7));
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString path = QuilvanixFuzz::RunFolder().filePath(QStringLiteral("input.map"));
    QuilvanixFuzz::WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    KqVariantMap expected = Held();
    const bool parses = size > 0 && KqVariantMapFromBytes(expected, data, size);

    KqVariantMap byPath = Held();
    Check(KqVariantMapLoadFile(byPath, path) == parses);
    Check(byPath == (parses ? expected : Held()));

    FILE* stream = QuilvanixFuzz::StreamOf(data, size);
    if (stream == nullptr)
        return 0;
    KqVariantMap byStream = Held();
    Check(KqVariantMapReadFile(byStream, stream) == parses);
    Check(byStream == (parses ? expected : Held()));
    std::fclose(stream);

    // The same bytes as the body of a larger file.
    std::vector<uint8_t> embedded(4, 0xA5);
    embedded.insert(embedded.end(), data, data + size);
    FILE* outer = QuilvanixFuzz::StreamOf(embedded.data(), embedded.size());
    if (outer == nullptr)
        return 0;
    KqVariantMap inside = Held();
    Check(std::fseek(outer, 4, SEEK_SET) == 0);
    Check(KqVariantMapReadFileBytes(inside, outer, size) == parses);
    Check(inside == (parses ? expected : Held()));
    // A length past the end of the file is refused.
    KqVariantMap beyond = Held();
    Check(std::fseek(outer, 4, SEEK_SET) == 0);
    Check(!KqVariantMapReadFileBytes(beyond, outer, uint64_t(size) + 1));
    Check(beyond == Held());
    std::fclose(outer);

    if (parses) {
        const QString saved = QuilvanixFuzz::RunFolder().filePath(QStringLiteral("saved.map"));
        Check(KqVariantMapSaveFile(byPath, saved));
        KqVariantMap again;
        Check(KqVariantMapLoadFile(again, saved));
        Check(again == byPath);
    }
    return 0;
}
