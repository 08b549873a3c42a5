#pragma once

// Shared by the fuzz targets: a failed invariant stops the run at once, and
// an assertion reached from the input counts as a crash.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"

#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace QuilvanixFuzz {

inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Writes an input the way a target hands it to a reader that takes a path.
inline void WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(bytes) == bytes.size());
}

// Writes the input into a file of that name in a folder of the target's
// own, for the readers that take a path; returns the path.
inline QString WriteInputFile(const QByteArray& input, const QString& name)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    WriteWholeFile(path, input);
    return path;
}

// Silences the readers' log lines (they would drown the fuzzer's output)
// and installs the trapping assertion handler; safe to call on every input.
inline void SetUpOnce()
{
    static const bool done = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (getenv("QV_FUZZ_LOG"))
                fprintf(stderr, "%s\n", qPrintable(m));
        });
        Quilvane::SetAssertHandler([](const char*, int, const QString&) -> bool { __builtin_trap(); });
        return true;
    }();
    (void)done;
}

// A temporary folder of this run below which the user's data folder (work
// folders, bug reports, the container log) lies and, when asked on the
// first call, the temporary folder too.
inline const QTemporaryDir& RunFolder(bool withTemporaryFolder = false)
{
    static QTemporaryDir folder;
    static const bool set = [withTemporaryFolder] {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
        if (withTemporaryFolder) {
            qputenv("TMPDIR", QFile::encodeName(folder.filePath(QStringLiteral("tmp"))));
            QDir().mkpath(folder.filePath(QStringLiteral("tmp")));
        }
        return true;
    }();
    (void)set;
    return folder;
}

// A stream of the bytes at its start; null when no temporary file is made.
inline FILE* StreamOf(const uint8_t* data, size_t size)
{
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return nullptr;
    if (size > 0)
        Check(std::fwrite(data, 1, size, file) == size);
    std::rewind(file);
    return file;
}

// The peak of the live heap over a stretch of a run, counted by the address
// sanitizer's allocation hooks: Start counts from zero, GrownKilobytes gives
// the most the heap held above its size at Start since then, or -1 without
// the sanitizer. The resident size would not do: over a long fuzzing run it
// grows with the allocator's quarantine and caches, whatever one input needs.
class HeapPeak {
public:
    void Start()
    {
        Counts& counts = Shared();
        counts.live = 0;
        counts.peak = 0;
        counts.on = InstallHooks();
    }
    long GrownKilobytes() const
    {
        const Counts& counts = Shared();
        return counts.on ? static_cast<long>(counts.peak.load() / 1024) : -1;
    }
    ~HeapPeak() { Shared().on = false; }

private:
    struct Counts {
        std::atomic<long long> live{0};
        std::atomic<long long> peak{0};
        std::atomic<bool> on{false};
    };
    static Counts& Shared()
    {
        static Counts counts;
        return counts;
    }
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_FUZZ_HEAP_HOOKS 1
#endif
#endif
#ifdef QV_FUZZ_HEAP_HOOKS
    static void OnAllocated(const volatile void* /*block*/, size_t size)
    {
        Counts& counts = Shared();
        if (!counts.on)
            return;
        const long long now = counts.live += static_cast<long long>(size);
        long long peak = counts.peak.load();
        while (now > peak && !counts.peak.compare_exchange_weak(peak, now)) {}
    }
    static void OnFreed(const volatile void* block)
    {
        Counts& counts = Shared();
        if (counts.on && block != nullptr)
            counts.live -= static_cast<long long>(__sanitizer_get_allocated_size(block));
    }
    static bool InstallHooks()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocated, OnFreed) != 0;
        return installed;
    }
#else
    static bool InstallHooks()
    {
        return false;
    }
#endif
};

// Damage to a record for the record readers' targets.

// A float a reader must refuse or survive, picked by arg.
inline float OddFloat(uint8_t arg)
{
    switch (arg % 6) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return 3.0e38f;
    case 3: return -1.0e-40f;
    case 4: return 1e6f;
    default: return static_cast<float>(arg) - 100.0f;
    }
}

// A small count, or one near the top of the range.
inline uint32_t OddCount(uint8_t arg)
{
    return arg < 128 ? arg % 40u : 0xFFFFFFFFu - (arg - 128u);
}

inline void Replace(Quilvane::KqVariantMap& map, const std::string& key, const Quilvane::KqVariant& value)
{
    Quilvane::KqVariantMapRemove(map, key);
    Quilvane::KqVariantMapInsert(map, key, value);
}

// Damages the byte array under key at a 4-byte position picked by arg: cut
// short there (op % 3 == 0), or a little-endian word written there, an odd
// count (1) or the bits of an odd float (2).
inline void EditBytes(Quilvane::KqVariantMap& map, const char* key, uint8_t arg, uint8_t op)
{
    std::vector<char> bytes;
    if (!Quilvane::KqVariantMapGetByteArray(map, key, bytes) || bytes.empty())
        return;
    const size_t at = (static_cast<size_t>(arg) * 4) % bytes.size();
    if (op % 3 == 0) {
        bytes.resize(at);
    } else {
        uint32_t word = op % 3 == 1 ? OddCount(arg) : 0;
        if (op % 3 == 2) {
            const float f = OddFloat(arg);
            std::memcpy(&word, &f, 4);
        }
        for (size_t b = 0; b < 4 && at + b < bytes.size(); ++b)
            bytes[at + b] = static_cast<char>(word >> (8 * b));
    }
    Replace(map, key, Quilvane::KqVariantFromByteArray(bytes.data(), bytes.size()));
}

} // namespace QuilvanixFuzz
