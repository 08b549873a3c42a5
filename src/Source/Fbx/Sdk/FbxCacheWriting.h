#pragma once

// The bytes of point cache files as the cache reader takes them: a PC2
// file, and a Maya cache's IFF data and its ".xml" description. The
// exporters' tests and the fuzz seeds are made with them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>

// One sample per entry, each 3 floats per point (all of the same length).
QByteArray FbxPc2CacheBytes(const std::vector<std::vector<float>>& samples, float startFrame, float sampleRate);

// The data of one channel of a Maya cache at the times (6000ths of a
// second), each 3 values per point: one file of all times, or, with one
// time, the file of that frame. wide gives "FOR8" groups, doubles the
// double-precision points.
struct FbxMayaCacheTime {
    int32_t time = 0;
    std::vector<float> points;
};
QByteArray FbxMayaCacheDataBytes(const std::string& channel, const std::vector<FbxMayaCacheTime>& times, bool wide,
                                 bool doubles);

// The description of a one-channel cache over [start, end] (6000ths).
QByteArray FbxMayaCacheDescription(const std::string& channel, int64_t start, int64_t end, int64_t timePerFrame,
                                   bool perFrame);
