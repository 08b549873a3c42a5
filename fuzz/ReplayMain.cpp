// Runs every file of the given folders (or the given files) once through the
// entry of the fuzz target named first, so that a seed corpus serves as a
// regression test in builds without libFuzzer:
//   replay_fuzzers <Name>Fuzzer <folder or file>...
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/ReplayTargets.h"

namespace {

using Entry = int (*)(const uint8_t* data, size_t size);

Entry FindTarget(const char* name)
{
    for (size_t i = 0; i < QuilvanixFuzz::kReplayTargetCount; ++i) {
        if (std::strcmp(QuilvanixFuzz::kReplayTargets[i].name, name) == 0)
            return QuilvanixFuzz::kReplayTargets[i].entry;
    }
    return nullptr;
}

int RunFile(Entry entry, const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    entry(bytes.data(), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Entry entry = argc > 1 ? FindTarget(argv[1]) : nullptr;
    if (entry == nullptr) {
        std::fprintf(stderr, "usage: %s <target> <folder or file>...\ntargets:", argv[0]);
        for (size_t i = 0; i < QuilvanixFuzz::kReplayTargetCount; ++i)
            std::fprintf(stderr, " %s", QuilvanixFuzz::kReplayTargets[i].name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    int failures = 0;
    int runs = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            for (const auto& file : std::filesystem::recursive_directory_iterator(arg)) {
                if (file.is_regular_file()) {
                    failures += RunFile(entry, file.path());
                    ++runs;
                }
            }
        } else {
            failures += RunFile(entry, arg);
            ++runs;
        }
    }
    std::printf("replayed %d inputs\n", runs);
    return (failures == 0 && runs > 0) ? 0 : 1;
}
