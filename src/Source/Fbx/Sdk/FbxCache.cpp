/*
 * Reads point positions from PC2 and Maya caches, by frame or by time. OpenFileForRead checks the
 * file at the absolute name and fills a Contents, which the channel queries and both Read methods
 * share until CloseFile drops it. A PC2 sample is fetched from disk on each read, because a fixed
 * stride gives its offset. A one-file Maya cache is parsed whole by IffReader at opening, while a
 * per-frame cache is parsed one file per read. A failed opening is explained in status; a failed
 * Read just returns false.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "Source/Fbx/Sdk/FbxCacheVersions.h"
#include "Source/Fbx/Sdk/FbxDeformer.h"

// Point cache files are read as they are, in either format: a PC2 file
// (little-endian header and float points), or a Maya cache, an ".xml"
// description beside big-endian IFF data in one file or one file per frame.
// Nothing is converted or written next to the user's files.

namespace {

constexpr char kPc2Magic[] = "POINTCACHE2"; // with its NUL, 12 bytes
constexpr qint64 kPc2MagicBytes = 12;
// The magic takes 12 bytes and five 4-byte fields follow: version at 12, point count at 16, start
// frame at 20, sample rate at 24 and sample count at 28, which ends the header at 32.
constexpr qint64 kPc2HeaderBytes = 32;
constexpr qint64 kPointBytes = 3 * sizeof(float);
// Maya cache times count 6000ths of a second.
constexpr int64_t kMayaTicksPerSecond = 6000;
// The sample rate of a PC2 file counts frames at the default rate.
constexpr double kPc2FramesPerSecond = 30.0;
// A PC2 sample lies on a frame when it is this close to one.
constexpr double kFrameTolerance = 1e-3;
// A cache is sampled once per frame over its span: longer spans than a day
// are refused rather than sampled for hours.
constexpr double kMaxSpanSeconds = 24.0 * 3600.0;

using Values = std::vector<double>;
// One time of a Maya cache: the values of each channel.
using Block = std::map<std::string, Values>;

// Times count 6000ths of a second. Opening refuses a channel whose start lies after its end.
struct Channel {
    std::string name;
    int64_t start = 0;
    int64_t end = 0;
};

bool ReadFileBytes(const QString& path, QByteArray& bytes)
{
    // A folder or a missing path is refused before anything is opened.
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // readAll cannot report a failure itself, so the error state is what tells an empty file from
    // a broken read.
    return file.error() == QFileDevice::NoError;
}

// Gathers width bytes, most significant first, so 00 00 17 70 gives 6000. The cast to uint8_t
// matters where char is signed: a byte of FA would otherwise widen to -6 and set all the higher
// bits. At most 8 bytes fit the result.
uint64_t BigEndian(const char* at, int width)
{
    uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | static_cast<uint8_t>(at[i]);
    return value;
}

double BigEndianFloat(const char* at)
{
    const auto bits = static_cast<uint32_t>(BigEndian(at, 4));
    float f = 0;
    // The bits are copied, not converted: a cast from the integer would give its numeric value
    // instead of the float stored in the file.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double BigEndianDouble(const char* at)
{
    const uint64_t bits = BigEndian(at, 8);
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Starts at the last byte, the most significant one here, so 64 00 00 00 gives 100. The value is
// built unsigned, which keeps the shifts clear of the sign bit.
int32_t LittleInt(const char* at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(at[i]);
    return static_cast<int32_t>(v);
}

float LittleFloat(const char* at)
{
    const auto bits = static_cast<uint32_t>(LittleInt(at));
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The IFF data of a Maya cache: a "CACH" group (its start time in "STIM")
// and "MYCH" groups of one time each ("TIME", else the start time), holding
// channels as "CHNM" name, "SIZE" point count and "FVCA" (floats) or
// "DVCA" (doubles) points. "FOR4" files have 4-byte sizes and 4-byte
// alignment, "FOR8" files 8 and 8. Every size is checked against the bytes
// left.
class IffReader {
public:
    // Keeps a reference to data, which must outlive the reader.
    explicit IffReader(const QByteArray& data) : bytes(data) {}

    // Walks the top-level groups and adds their channels to blocks. Each failure sets error, so a
    // caller may test that instead of the result. Groups read before a failure stay in blocks, so
    // the caller has to discard the map.
    bool Read(std::map<int64_t, Block>& blocks, std::string& error)
    {
        if (bytes.size() < 4) {
            error = "The cache data is too short.";
            return false;
        }
        // The first tag settles the size width for the whole file; Chunk then requires the same
        // tag of each later group, and so also refuses a file that starts with neither tag.
        wide = std::memcmp(bytes.constData(), "FOR8", 4) == 0;
        sizeWidth = wide ? 8 : 4;
        int64_t startTime = 0;
        qint64 at = 0;
        bool header = false;
        while (at < bytes.size()) {
            qint64 body = 0;
            qint64 length = 0;
            if (!Chunk(at, bytes.size(), wide ? "FOR8" : "FOR4", body, length, error))
                return false;
            // The four type letters count as part of the group's length, so a shorter group cannot
            // hold them.
            if (length < 4) {
                error = "A cache group has no type.";
                return false;
            }
            const std::string type(bytes.constData() + body, 4);
            const qint64 end = body + length;
            if (type == "CACH") {
                if (!Header(body + 4, end, startTime, error))
                    return false;
                header = true;
            } else if (type == "MYCH") {
                // The start time from the header is the default for groups without a "TIME", so it
                // must be known first.
                if (!header) {
                    error = "The cache data has channels before its header.";
                    return false;
                }
                if (!Channels(body + 4, end, startTime, blocks, error))
                    return false;
            }
            // Groups of other types are skipped by their length. A chunk header has at least 8
            // bytes, so the position moves forward even when the body is empty.
            at = Aligned(end);
        }
        if (!header) {
            error = "The cache data has no header.";
            return false;
        }
        return true;
    }

private:
    // Rounds up to a multiple of the size width, counted from the start of the file: with 4-byte
    // sizes 13 becomes 16 and 12 stays 12. The result may pass the end of the data, which simply
    // ends the callers' loops.
    qint64 Aligned(qint64 at) const { return (at + sizeWidth - 1) / sizeWidth * sizeWidth; }

    // The chunk at at, of the tag when one is given: its body and length.
    bool Chunk(qint64 at, qint64 limit, const char* tag, qint64& body, qint64& length, std::string& error) const
    {
        if (limit - at < 4 + sizeWidth) {
            error = "The cache data ends inside a chunk header.";
            return false;
        }
        if (tag != nullptr && std::memcmp(bytes.constData() + at, tag, 4) != 0) {
            error = "The cache data has a chunk where a group belongs.";
            return false;
        }
        const uint64_t size = BigEndian(bytes.constData() + at + 4, sizeWidth);
        body = at + 4 + sizeWidth;
        // The header check above leaves limit - body at zero or more, so the cast keeps its value.
        // Comparing before adding keeps a huge 8-byte size from overflowing the position.
        if (size > static_cast<uint64_t>(limit - body)) {
            error = "A cache chunk is longer than its data.";
            return false;
        }
        length = static_cast<qint64>(size);
        return true;
    }

    // Needs four bytes at the position; the callers ask after Chunk has accepted the header there.
    std::string Tag(qint64 at) const { return std::string(bytes.constData() + at, 4); }

    bool Integer(qint64 body, qint64 length, int64_t& value, std::string& error) const
    {
        if (length < 4) {
            error = "A cache time is cut.";
            return false;
        }
        // Passing through int32_t restores the sign, so FF FF FF FA is -6 and not 4294967290.
        // Bytes after the first four are ignored.
        value = static_cast<int32_t>(static_cast<uint32_t>(BigEndian(bytes.constData() + body, 4)));
        return true;
    }

    // Looks for "STIM" and steps over other chunks. Without one, startTime keeps the caller's
    // value, which is 0 for the first header.
    bool Header(qint64 at, qint64 end, int64_t& startTime, std::string& error) const
    {
        while (at < end) {
            qint64 body = 0;
            qint64 length = 0;
            if (!Chunk(at, end, nullptr, body, length, error))
                return false;
            if (Tag(at) == "STIM" && !Integer(body, length, startTime, error))
                return false;
            at = Aligned(body + length);
        }
        return true;
    }

    // Reads one group. The order of its chunks matters: a name and a size apply to the points that
    // follow them. time arrives as the header's start time and a "TIME" chunk replaces it.
    bool Channels(qint64 at, qint64 end, int64_t time, std::map<int64_t, Block>& blocks, std::string& error) const
    {
        std::string name;
        int64_t count = -1;
        Block block;
        while (at < end) {
            qint64 body = 0;
            qint64 length = 0;
            if (!Chunk(at, end, nullptr, body, length, error))
                return false;
            const std::string tag = Tag(at);
            if (tag == "TIME") {
                if (!Integer(body, length, time, error))
                    return false;
            } else if (tag == "CHNM") {
                name.assign(bytes.constData() + body, static_cast<size_t>(length));
                // The stored name may carry a NUL and padding, which would spoil the comparison
                // with the description's names. Without a NUL the whole text is kept.
                name = name.substr(0, name.find('\0'));
            } else if (tag == "SIZE") {
                if (!Integer(body, length, count, error))
                    return false;
            } else if (tag == "FVCA" || tag == "DVCA") {
                const int width = tag == "FVCA" ? 4 : 8;
                // A point is three values, 12 bytes as floats or 24 as doubles, so a size of 2
                // needs exactly 24 or 48 bytes. A count of -1 means no "SIZE" came before these
                // points.
                if (count < 0 || length / (3 * width) != count || length % (3 * width) != 0) {
                    error = "A cache channel's points do not match its size.";
                    return false;
                }
                Values& values = block[name];
                values.resize(static_cast<size_t>(count) * 3);
                for (size_t i = 0; i < values.size(); ++i) {
                    const char* p = bytes.constData() + body + static_cast<qint64>(i) * width;
                    values[i] = width == 4 ? BigEndianFloat(p) : BigEndianDouble(p);
                }
                // Forces the next points chunk to bring its own size instead of passing with this
                // one.
                count = -1;
            }
            at = Aligned(body + length);
        }
        // Channels are merged by time, since several groups may share one. A channel met again at
        // the same time replaces the earlier values.
        Block& into = blocks[time];
        for (auto& [channel, values] : block)
            into[channel] = std::move(values);
        return true;
    }

    const QByteArray& bytes;
    bool wide = false;
    int sizeWidth = 4;
};

// Splits text such as "0-6000" at its single dash. On false the outputs may be partly set, so the
// caller must look at the result before using them.
bool ParseRange(const QString& text, int64_t& start, int64_t& end)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return false;
    bool a = false;
    bool b = false;
    start = parts[0].trimmed().toLongLong(&a);
    end = parts[1].trimmed().toLongLong(&b);
    return a && b && start <= end;
}

} // namespace

// What one successful opening leaves behind. Just the fields of the opened format are filled; the
// others keep their defaults.
struct FbxCache::Contents {
    // PC2.
    QString pc2Path;
    int32_t pointCount = 0;
    int32_t sampleCount = 0;
    float startFrame = 0;
    float sampleRate = 1;
    // Maya cache.
    std::vector<Channel> channels;
    bool perFrame = false;
    // In 6000ths of a second: 250 means 24 frames per second. Above zero for an opened per-frame
    // cache, since Read divides by it.
    int64_t timePerFrame = 0;
    QString dataBase; // the description's path without ".xml"
    // Includes the dot, so it is appended directly to dataBase or to a frame's file name.
    QString dataExtension;
    std::map<int64_t, Block> blocks; // one file: every time
};

// Stores the names without touching an open cache. OpenFileForRead uses the absolute name; the
// relative one is just handed back.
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
    // Closing first means that a failed opening leaves the cache closed, not still showing the
    // previous file.
    CloseFile();
    status.Clear();
    const QString path = QString::fromUtf8(absoluteName.Buffer());
    QByteArray bytes;
    if (path.isEmpty() || !ReadFileBytes(path, bytes)) {
        status.SetCode(FbxStatus::eOpenFailed,
                       ("The point cache file \"" + std::string(absoluteName.Buffer()) + "\" cannot be read.").c_str());
        return false;
    }
    auto read = std::make_shared<Contents>();
    std::string error;
    if (fileFormat == eMaxPointCacheV2) {
        if (bytes.size() < kPc2HeaderBytes || std::memcmp(bytes.constData(), kPc2Magic, kPc2MagicBytes) != 0) {
            error = "The file is no PC2 point cache.";
        } else if (LittleInt(bytes.constData() + 12) != kPc2FileVersion) {
            error = "The PC2 point cache has an unknown version.";
        } else {
            read->pc2Path = path;
            read->pointCount = LittleInt(bytes.constData() + 16);
            read->startFrame = LittleFloat(bytes.constData() + 20);
            read->sampleRate = LittleFloat(bytes.constData() + 24);
            read->sampleCount = LittleInt(bytes.constData() + 28);
            const qint64 left = bytes.size() - kPc2HeaderBytes;
            // Negative counts would spoil the size check below, and Read divides by the sample
            // rate, so it must be above zero.
            if (read->pointCount < 0 || read->sampleCount < 0 || !std::isfinite(read->startFrame) ||
                !std::isfinite(read->sampleRate) || !(read->sampleRate > 0))
                error = "The PC2 point cache has a bad header.";
            else if (read->pointCount == 0 || read->sampleCount > left / kPointBytes / read->pointCount)
                error = "The PC2 point cache is shorter than its samples.";
            else if (std::abs(read->startFrame) / kPc2FramesPerSecond > kMaxSpanSeconds ||
                     double(read->sampleCount) * read->sampleRate / kPc2FramesPerSecond > kMaxSpanSeconds)
                error = "The PC2 point cache spans more time than can be sampled.";
        }
    } else if (fileFormat == eMayaCache) {
        QXmlStreamReader xml(bytes);
        // The data files share the description's path, so "a.xml" leads to "a.mc", or to "a.mcx"
        // for that format.
        read->dataBase = path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? path.chopped(4) : path;
        read->dataExtension = QStringLiteral(".mc");
        int64_t rangeStart = 0;
        int64_t rangeEnd = 0;
        bool ranged = false;
        bool inChannels = false;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("Channels"))
                inChannels = false;
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("cacheType")) {
                read->perFrame = a.value(QLatin1String("Type")) == QLatin1String("OneFilePerFrame");
                if (a.value(QLatin1String("Format")) == QLatin1String("mcx"))
                    read->dataExtension = QStringLiteral(".mcx");
            } else if (xml.name() == QLatin1String("time")) {
                // This range stands in for channels without times of their own, so it takes effect
                // for channels listed after it.
                ranged = ParseRange(a.value(QLatin1String("Range")).toString(), rangeStart, rangeEnd);
            } else if (xml.name() == QLatin1String("cacheTimePerFrame")) {
                read->timePerFrame = a.value(QLatin1String("TimePerFrame")).toLongLong();
            } else if (xml.name() == QLatin1String("Channels")) {
                inChannels = true;
            } else if (inChannels) {
                // Inside "Channels" an element counts as a channel whatever its name, because the
                // names are numbered, as in "channel0".
                Channel channel;
                channel.name = a.value(QLatin1String("ChannelName")).toString().toStdString();
                bool a1 = false;
                bool a2 = false;
                channel.start = a.value(QLatin1String("StartTime")).toLongLong(&a1);
                channel.end = a.value(QLatin1String("EndTime")).toLongLong(&a2);
                if (!a1 || !a2) {
                    channel.start = rangeStart;
                    channel.end = rangeEnd;
                    if (!ranged)
                        error = "The Maya cache channel \"" + channel.name + "\" has no time range.";
                }
                if (channel.start > channel.end)
                    error = "The Maya cache channel \"" + channel.name + "\" ends before it starts.";
                else if (std::abs(double(channel.start)) > kMaxSpanSeconds * kMayaTicksPerSecond ||
                         std::abs(double(channel.end)) > kMaxSpanSeconds * kMayaTicksPerSecond)
                    error = "The Maya cache channel \"" + channel.name + "\" spans more time than can be sampled.";
                read->channels.push_back(channel);
                // Steps over nested elements, which would otherwise be taken for further channels.
                xml.skipCurrentElement();
            }
        }
        if (error.empty() && xml.hasError())
            error = "The Maya cache description is not XML: " + xml.errorString().toStdString();
        else if (error.empty() && read->channels.empty())
            error = "The Maya cache description names no channel.";
        else if (error.empty() && read->perFrame && read->timePerFrame <= 0)
            error = "The Maya cache description has no time per frame.";
        // A single data file is loaded here in full. Per-frame files are left to Read, so a
        // missing one shows up there and not at opening.
        if (error.empty() && !read->perFrame) {
            QByteArray data;
            if (!ReadFileBytes(read->dataBase + read->dataExtension, data))
                error = "The Maya cache data file cannot be read.";
            else
                IffReader(data).Read(read->blocks, error);
        }
    } else {
        error = "The point cache file has an unknown format.";
    }
    if (!error.empty()) {
        status.SetCode(FbxStatus::eInvalidFile, error.c_str());
        return false;
    }
    // Reached with an empty error only, so contents never holds a half-read cache.
    contents = std::move(read);
    open = true;
    return true;
}

// May be called on a closed cache too, and succeeds either way.
bool FbxCache::CloseFile()
{
    open = false;
    contents.reset();
    return true;
}

// Returns 0 while closed. The other methods lean on this: their index check then fails before
// contents, which is null, is touched.
int FbxCache::GetChannelCount() const
{
    if (!open)
        return 0;
    return fileFormat == eMaxPointCacheV2 ? 1 : static_cast<int>(contents->channels.size());
}

bool FbxCache::GetChannelName(int channelIndex, FbxString& name) const
{
    if (channelIndex < 0 || channelIndex >= GetChannelCount())
        return false;
    name = fileFormat == eMaxPointCacheV2 ? FbxString("positions")
                                          : FbxString(contents->channels[static_cast<size_t>(channelIndex)].name);
    return true;
}

// The first channel of that name wins, and -1 means none. A null name is looked up as an empty
// one.
int FbxCache::GetChannelIndex(const char* name) const
{
    for (int i = 0; i < GetChannelCount(); ++i) {
        FbxString each;
        if (GetChannelName(i, each) && std::strcmp(each.Buffer(), name != nullptr ? name : "") == 0)
            return i;
    }
    return -1;
}

// For PC2 the stop is the time of the last sample, not the end of its interval: start frame 30,
// rate 0.5 and 61 samples give 30 + 60 * 0.5 = 60, so 1 to 2 seconds. Without samples the result
// is false although both times are set.
bool FbxCache::GetAnimationRange(int channelIndex, FbxTime& start, FbxTime& stop) const
{
    if (channelIndex < 0 || channelIndex >= GetChannelCount())
        return false;
    if (fileFormat == eMaxPointCacheV2) {
        const double last =
            contents->startFrame + double(std::max(contents->sampleCount - 1, 0)) * contents->sampleRate;
        start.SetSecondDouble(contents->startFrame / kPc2FramesPerSecond);
        stop.SetSecondDouble(last / kPc2FramesPerSecond);
        return contents->sampleCount > 0;
    }
    const Channel& channel = contents->channels[static_cast<size_t>(channelIndex)];
    start.Set(channel.start * (FbxTime::kTicksPerSecond / kMayaTicksPerSecond));
    stop.Set(channel.end * (FbxTime::kTicksPerSecond / kMayaTicksPerSecond));
    return true;
}

// Copies the first pointCount points of a Maya channel, so buffer needs room for three doubles per
// point. Nothing is interpolated: a time without stored values gives false.
bool FbxCache::Read(int channelIndex, FbxTime time, double* buffer, unsigned int pointCount)
{
    if (fileFormat != eMayaCache || buffer == nullptr || channelIndex < 0 || channelIndex >= GetChannelCount())
        return false;
    // Blocks are found by exact tick, so the product is rounded rather than cut: a time just below
    // 1/24 second must still give 250, not 249.
    const auto tick = static_cast<int64_t>(std::llround(time.GetSecondDouble() * kMayaTicksPerSecond));
    std::map<int64_t, Block> frameBlocks;
    const std::map<int64_t, Block>* blocks = &contents->blocks;
    if (contents->perFrame) {
        // One file per frame: "<name>Frame<n>.mc", with "Tick<t>" for a time
        // between frames.
        const int64_t frame = tick / contents->timePerFrame;
        // With 250 ticks per frame, tick 250 reads "Frame1" and tick 375 reads "Frame1Tick125".
        const int64_t rest = tick % contents->timePerFrame;
        QString path = contents->dataBase + QStringLiteral("Frame") + QString::number(frame);
        if (rest != 0)
            path += QStringLiteral("Tick") + QString::number(rest);
        QByteArray data;
        std::string error;
        if (!ReadFileBytes(path + contents->dataExtension, data) || !IffReader(data).Read(frameBlocks, error))
            return false;
        // A frame file holds the one time it is named after.
        if (frameBlocks.size() == 1)
            frameBlocks = {{tick, std::move(frameBlocks.begin()->second)}};
        // A file with several times was not renamed to the tick above, so it must contain the tick
        // itself.
        blocks = &frameBlocks;
    }
    const auto block = blocks->find(tick);
    if (block == blocks->end())
        return false;
    const auto values = block->second.find(contents->channels[static_cast<size_t>(channelIndex)].name);
    // A channel may hold more points than asked for, but not fewer.
    if (values == block->second.end() || values->second.size() < size_t(pointCount) * 3)
        return false;
    std::copy_n(values->second.begin(), size_t(pointCount) * 3, buffer);
    return true;
}

// Fills the caller's array at *buffer with the first pointCount points of a PC2 sample; it needs
// room for three floats per point. frameIndex counts frames at the default rate, not samples.
bool FbxCache::Read(float** buffer, unsigned int& pointCount, unsigned int frameIndex, unsigned int channel)
{
    if (fileFormat != eMaxPointCacheV2 || !open || buffer == nullptr || *buffer == nullptr || channel != 0)
        return false;
    if (pointCount > static_cast<unsigned int>(contents->pointCount))
        return false;
    // With start frame 10 and rate 0.5, frame 12 is sample 4. With rate 2, frame 11 falls on
    // sample 0.5 and is refused.
    const double sample = (double(frameIndex) - contents->startFrame) / contents->sampleRate;
    const double nearest = std::round(sample);
    if (std::abs(sample - nearest) > kFrameTolerance || nearest < 0 || nearest >= contents->sampleCount)
        return false;
    QFile file(contents->pc2Path);
    // The stride uses the cache's own point count, not the requested one, or later samples would
    // be read from the wrong place. Sample 4 of 100 points starts at 32 + 4 * 100 * 12 = 4832.
    const qint64 offset = kPc2HeaderBytes + static_cast<qint64>(nearest) * contents->pointCount * kPointBytes;
    const qint64 length = static_cast<qint64>(pointCount) * kPointBytes;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return false;
    const QByteArray bytes = file.read(length);
    // The file may have changed or shrunk since it was opened, so a short read is refused before
    // the buffer is touched.
    if (bytes.size() != length)
        return false;
    for (qint64 i = 0; i < qint64(pointCount) * 3; ++i)
        (*buffer)[i] = LittleFloat(bytes.constData() + i * sizeof(float));
    return true;
}

bool FbxCache::ConvertFromPC2ToMC(EMCFileCount, double, EMCBinaryFormat)
{
    // An import reads either format as it is; converted files would be
    // written into the user's folders.
    status.SetCode(FbxStatus::eNotSupported, "Converting point cache files is not supported.");
    return false;
}

// Refused like the opposite direction, with the reason left in status.
bool FbxCache::ConvertFromMCToPC2(double, unsigned int)
{
    status.SetCode(FbxStatus::eNotSupported, "Converting point cache files is not supported.");
    return false;
}
