/*
 * Builds the bytes of point cache files in memory, in the layouts that FbxCache reads; saving them
 * is left to the caller. PC2 needs one call. A Maya cache needs two that must agree on channel
 * name and times: one for the IFF data, assembled from IffWriter chunks, and one for the XML
 * description. Times in both count 6000ths of a second.
 */
#include "Source/Fbx/Sdk/FbxCacheWriting.h"

#include <cstring>

#include <QString>
#include <QXmlStreamWriter>

#include "Source/Fbx/Sdk/FbxCacheVersions.h"

namespace {

constexpr char kPc2Magic[] = "POINTCACHE2";
constexpr int kPc2MagicBytes = 12;

// Works on the unsigned form, lowest byte first, so 100 is written as 64 00 00 00 and negative
// values keep their bit pattern.
void LittleInt(QByteArray& out, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

void LittleFloat(QByteArray& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    LittleInt(out, static_cast<int32_t>(bits));
}

void BigEndian(QByteArray& out, uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// IFF chunks: a tag, a big-endian size of the width, the body, padding to
// the width.
class IffWriter {
public:
    explicit IffWriter(bool wideSizes) : width(wideSizes ? 8 : 4) {}

    // The size field holds the body's length without padding, while the padding counts the header
    // too. With 4-byte sizes, a 5-byte body gives 4 + 4 + 5 = 13 bytes, filled up to 16, and the
    // size still says 5.
    QByteArray Chunk(const char* tag, const QByteArray& body) const
    {
        QByteArray out(tag, 4);
        BigEndian(out, static_cast<uint64_t>(body.size()), width);
        out.append(body);
        while (out.size() % width != 0)
            out.append('\0');
        return out;
    }
    QByteArray Integer(const char* tag, int32_t value) const
    {
        QByteArray body;
        BigEndian(body, static_cast<uint32_t>(value), 4);
        return Chunk(tag, body);
    }
    // The type is part of the body. Header and type take 12 or 16 bytes, a multiple of the width,
    // so the chunks inside stay aligned from the start of the file, as a reader expects.
    QByteArray Group(const char* type, const QByteArray& chunks) const
    {
        return Chunk(width == 8 ? "FOR8" : "FOR4", QByteArray(type, 4) + chunks);
    }

private:
    int width;
};

} // namespace

// Each sample must have as many values as the first, three per point, because a reader finds
// samples by a fixed stride. Two samples of 4 points make 32 + 2 * 48 = 128 bytes. Without samples
// the point count is 0, which OpenFileForRead refuses.
QByteArray FbxPc2CacheBytes(const std::vector<std::vector<float>>& samples, float startFrame, float sampleRate)
{
    QByteArray out(kPc2Magic, kPc2MagicBytes);
    LittleInt(out, kPc2FileVersion);
    LittleInt(out, samples.empty() ? 0 : static_cast<int32_t>(samples.front().size() / 3));
    LittleFloat(out, startFrame);
    LittleFloat(out, sampleRate);
    LittleInt(out, static_cast<int32_t>(samples.size()));
    for (const std::vector<float>& sample : samples)
        for (float value : sample)
            LittleFloat(out, value);
    return out;
}

// Expects times in ascending order, since the first and last become the header's start and end.
// Each time becomes a "MYCH" group holding the one channel.
QByteArray FbxMayaCacheDataBytes(const std::string& channel, const std::vector<FbxMayaCacheTime>& times, bool wide,
                                 bool doubles)
{
    const IffWriter iff(wide);
    const int32_t start = times.empty() ? 0 : times.front().time;
    const int32_t end = times.empty() ? 0 : times.back().time;
    // Four bytes take the three characters of the version text and its NUL.
    QByteArray out = iff.Group("CACH", iff.Chunk("VRSN", QByteArray(kMayaCacheVersionText, 4)) +
                                           iff.Integer("STIM", start) + iff.Integer("ETIM", end));
    for (const FbxMayaCacheTime& each : times) {
        QByteArray points;
        for (float value : each.points) {
            if (doubles) {
                // Widening keeps the float's value exactly; the file gains size, not precision.
                const double d = value;
                uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                BigEndian(points, bits, 8);
            } else {
                uint32_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                BigEndian(points, bits, 4);
            }
        }
        // The added byte is the NUL that c_str guarantees after the text.
        QByteArray name(channel.c_str(), static_cast<int>(channel.size()) + 1);
        // A lone time needs no "TIME" chunk, because the header's start time already gives it. The
        // size goes before the points, as IffReader checks them against it.
        const QByteArray chunks = (times.size() > 1 ? iff.Integer("TIME", each.time) : QByteArray()) +
                                  iff.Chunk("CHNM", name) +
                                  iff.Integer("SIZE", static_cast<int32_t>(each.points.size() / 3)) +
                                  iff.Chunk(doubles ? "DVCA" : "FVCA", points);
        out += iff.Group("MYCH", chunks);
    }
    return out;
}

// Writes the elements and attributes that OpenFileForRead looks for. timePerFrame must be above
// zero for a per-frame cache, or opening it fails.
QByteArray FbxMayaCacheDescription(const std::string& channel, int64_t start, int64_t end, int64_t timePerFrame,
                                   bool perFrame)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("CacheFile"));
    xml.writeEmptyElement(QStringLiteral("cacheType"));
    xml.writeAttribute(QStringLiteral("Type"),
                       perFrame ? QStringLiteral("OneFilePerFrame") : QStringLiteral("OneFile"));
    // With "mcc" the reader keeps the ".mc" extension for the data files.
    xml.writeAttribute(QStringLiteral("Format"), QStringLiteral("mcc"));
    // Comes before the channels, because a reader going through in order can then fall back on
    // this range.
    xml.writeEmptyElement(QStringLiteral("time"));
    xml.writeAttribute(QStringLiteral("Range"), QString::number(start) + QLatin1Char('-') + QString::number(end));
    xml.writeEmptyElement(QStringLiteral("cacheTimePerFrame"));
    xml.writeAttribute(QStringLiteral("TimePerFrame"), QString::number(timePerFrame));
    xml.writeStartElement(QStringLiteral("Channels"));
    xml.writeEmptyElement(QStringLiteral("channel0"));
    xml.writeAttribute(QStringLiteral("ChannelName"), QString::fromStdString(channel));
    xml.writeAttribute(QStringLiteral("ChannelType"), QStringLiteral("FloatVectorArray"));
    xml.writeAttribute(QStringLiteral("ChannelInterpretation"), QStringLiteral("positions"));
    xml.writeAttribute(QStringLiteral("StartTime"), QString::number(start));
    xml.writeAttribute(QStringLiteral("EndTime"), QString::number(end));
    // Closes "Channels", then the root; the empty elements need no end of their own.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
