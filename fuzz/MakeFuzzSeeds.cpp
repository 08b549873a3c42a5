// Writes the seed corpora of the fuzz targets over the file wrappers, the
// environment, gzip, older material, preset and picture readers, the garment
// record and the whole garment open, the node records, the older stitch
// records, the project packages, the colour swatch files, the start
// command line and the curved pattern's own record keys and stream fields:
//
//     make_fuzz_seeds <source root>
//
// Every seed comes from the program's own writers (a value map, an
// environment file, a gzip copy, a style record, pictures from Qt's and the
// image code's writers), from the committed test corpora, or from the byte
// layout of an older form; the damaged ones are those cut or changed. Each
// target's folder under fuzz/corpus/ is written anew. A target whose input
// starts with a selector byte (or the two version bytes) gets it in front.
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <zlib.h>

#include "Services/JSONParser.h"
#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/StartCommandLine.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Fbx/Sdk/FbxCacheWriting.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

using namespace Quilvane;

namespace {

QTemporaryDir* scratch = nullptr;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes a writer leaves at a path of that name; empty when it fails.
QByteArray WrittenBy(const QString& name, const std::function<bool(const QString&)>& write)
{
    const QString path = scratch->filePath(name);
    QFile::remove(path);
    return write(path) ? ReadAll(path) : QByteArray();
}

QByteArray Cut(const QByteArray& bytes)
{
    return bytes.left(bytes.size() / 2);
}

class Corpus {
public:
    Corpus(const QString& root, const char* name) : folder(root + QStringLiteral("/fuzz/corpus/") + name)
    {
        // Inputs a fuzzer found ("found-…") stay as regressions; every seed
        // this tool writes is written anew.
        QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files | QDir::NoDotAndDotDot))
            if (!entry.startsWith(QLatin1String("found-")))
                dir.remove(entry);
        QDir().mkpath(folder);
    }
    void Add(const char* name, const QByteArray& bytes, const QByteArray& lead = QByteArray())
    {
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "%s/%s: the writer gave no bytes\n", qUtf8Printable(folder), name);
            failed = true;
            return;
        }
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(lead + bytes) != lead.size() + bytes.size()) {
            std::fprintf(stderr, "%s/%s: not written\n", qUtf8Printable(folder), name);
            failed = true;
        }
    }
    // Every file of a committed test corpus folder, under its own name.
    void AddFolder(const QString& source, const char* prefix = "", const QByteArray& lead = QByteArray())
    {
        const QFileInfoList files = QDir(source).entryInfoList(QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            std::fprintf(stderr, "%s: no files\n", qUtf8Printable(source));
            failed = true;
        }
        for (const QFileInfo& info : files)
            Add(qPrintable(QLatin1String(prefix) + info.fileName()), ReadAll(info.absoluteFilePath()), lead);
    }

    static bool failed;

private:
    QString folder;
};

bool Corpus::failed = false;

QByteArray Selector(int value)
{
    return QByteArray(1, static_cast<char>(value));
}

QByteArray Version(int version)
{
    QByteArray lead(2, '\0');
    lead[0] = static_cast<char>(version & 0xFF);
    lead[1] = static_cast<char>(version >> 8);
    return lead;
}

QByteArray Environment()
{
    SceneGraph scene;
    scene.SetLightPreset(1);
    scene.SetBackgroundColor(vec4(0.2f, 0.4f, 0.6f, 1.0f), false);
    const QString seed = scratch->filePath(QStringLiteral("wind.xml"));
    QFile file(seed);
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    file.write("<Environment Version=\"4.0\"><IsWindActivated Value=\"true\"/><WindStrength Value=\"1.5\"/>"
               "</Environment>");
    file.close();
    if (!scene.LoadEnvironmentFile(seed))
        return QByteArray();
    return WrittenBy(QStringLiteral("environment.xml"),
                     [&scene](const QString& path) { return WriteEnvironmentXml(&scene, path); });
}

QByteArray Gzipped(const QByteArray& plain)
{
    return WrittenBy(QStringLiteral("plain.gz"), [&plain](const QString& path) {
        const QString source = path + QStringLiteral(".in");
        QFile in(source);
        if (!in.open(QIODevice::WriteOnly) || in.write(plain) != plain.size())
            return false;
        in.close();
        FILE* file = std::fopen(QFile::encodeName(source).constData(), "rb");
        gzFile stream = gzopen(QFile::encodeName(path).constData(), "wb");
        const bool written = GzipFileToStream(file, stream);
        std::fclose(file);
        return gzclose(stream) == Z_OK && written;
    });
}

template <typename T>
void Put(QByteArray& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The older byte form of a material without textures: the colour block,
// shininess, blend and opacity values, (from 74) the colour extension, the
// texture count and (from 203, or in the full form) the render values.
QByteArray LegacyMaterialBytes(bool withColorExtension, bool withRenderValues)
{
    QByteArray bytes;
    for (int i = 0; i < 32; ++i)
        Put(bytes, i >= 8 && i < 12 ? 0.5f : 0.0f);
    Put(bytes, 2.0f);
    Put(bytes, 0u);
    Put(bytes, 770u);
    Put(bytes, 771u);
    for (float v : {0.0f, 0.0f, 0.0f, 1.0f})
        Put(bytes, v);
    Put(bytes, int32_t(0));
    if (withColorExtension)
        bytes.append(QByteArray(24, '\0'));
    Put(bytes, 0u);
    if (withRenderValues) {
        Put(bytes, 0.0f);
        Put(bytes, int32_t(5));
        Put(bytes, int32_t(0));
        Put(bytes, int32_t(0));
        Put(bytes, 1.0f);
    }
    return bytes;
}

template <class T>
QByteArray StyleRecord(T& style)
{
    KqVariantMap map;
    style.Save(map);
    return WrittenBy(QStringLiteral("style.map"),
                     [&map](const QString& path) { return KqVariantMapSaveFile(map, path); });
}

QByteArray QtPicture(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, format) ? bytes : QByteArray();
}

// The byte form of a value map, as the garment readers take it.
QByteArray MapBytes(const KqVariantMap& map)
{
    uint64_t length = 0;
    if (!KqVariantMapPackedSize(map, length))
        return QByteArray();
    QByteArray bytes(static_cast<qsizetype>(length), '\0');
    if (!KqVariantMapPackInto(map, reinterpret_cast<uint8_t*>(bytes.data())))
        return QByteArray();
    return bytes;
}

KqVariant MapValue(std::initializer_list<std::pair<const char*, KqVariant>> entries)
{
    KqVariantMap map;
    for (const auto& [key, value] : entries)
        KqVariantMapInsert(map, key, value);
    return KqVariantFromMap(map);
}

// Garment maps around an editor map: none, empty lists, and entries that
// name what the file does not hold or are of unknown kinds.
void AddGarmentRecordSeeds(Corpus& corpus)
{
    KqVariantMap fabricsOnly;
    KqVariantMapInsert(fabricsOnly, "listFabric", KqVariantFromList(KqVariantArray()));
    corpus.Add("no-editor-map.map", MapBytes(fabricsOnly));

    KqVariantMap empty;
    KqVariantMapInsert(empty, "mapPatternEditor",
                       MapValue({{"mapPatternList", MapValue({{"listPattern", KqVariantFromList(KqVariantArray())}})},
                                 {"listSubLayer", KqVariantFromList(KqVariantArray())},
                                 {"listBasting", KqVariantFromList(KqVariantArray())},
                                 {"list3DGarmentMeasure", KqVariantFromList(KqVariantArray())}}));
    corpus.Add("empty-lists.map", MapBytes(empty));

    KqVariantArray patterns;
    for (unsigned int kind : {0u, 1u, 2u, 9u})
        patterns.push_back(MapValue({{"uiPatternKind", KqVariantFromUInt(kind)}}));
    KqVariantArray measures;
    for (int type : {-1, 0, 3, 4, 5, 6})
        measures.push_back(
            MapValue({{"enType", KqVariantFromInt(type)},
                      {"listPoint", KqVariantFromList(KqVariantArray{
                                        MapValue({{"v3Position", KqVariantFromVec3(vec3(1.0f, 2.0f, 3.0f))}})})}}));
    KqVariantArray subLayers{
        MapValue({{"uiMainPatternIndex", KqVariantFromUInt(0)}, {"uiSubPatternIndex", KqVariantFromUInt(70000)}})};
    KqVariantArray cutShapes{MapValue(
        {{"listLine", KqVariantFromList(KqVariantArray{MapValue(
                          {{"arrPointIndex", KqVariantFromArrayOf(std::vector<uint32_t>{0, 5, 0xFFFFFFFFu})}})})}})};
    KqVariantMap odd;
    KqVariantMapInsert(
        odd, "mapPatternEditor",
        MapValue({{"mapPatternList", MapValue({{"listPattern", KqVariantFromList(patterns)},
                                               {"uiCurrentSizeIndex", KqVariantFromUInt(12)}})},
                  {"mapSeamLinePairGroup", MapValue({{"listSeamLinePairGroup", KqVariantFromList(KqVariantArray())},
                                                     {"arrSelfIndex", KqVariantFromArrayOf(std::vector<int32_t>{7})}})},
                  {"listSubLayer", KqVariantFromList(subLayers)},
                  {"list3DGarmentMeasure", KqVariantFromList(measures)},
                  {"listButtonArbiter", KqVariantFromList(KqVariantArray{KqVariantFromInt(1)})},
                  {"listTackLine", KqVariantFromList(KqVariantArray{MapValue({{"bValid", KqVariantFromBool(true)}})})},
                  {"listCutLinePoint", KqVariantFromList(KqVariantArray())},
                  {"listCutLineShape", KqVariantFromList(cutShapes)},
                  {"v2UVGuideBoxMin", KqVariantFromVec2(vec2(-1.0f, -1.0f))}}));
    KqVariantMapInsert(odd, "bSavedInHDGarmentMode", KqVariantFromBool(true));
    corpus.Add("odd-entries.map", MapBytes(odd));

    // Three thousand empty patterns in 15 KB: the load must stay linear in
    // the pattern count.
    const KqVariantArray emptyPatterns(3000, MapValue({}));
    KqVariantMap many;
    KqVariantMapInsert(many, "mapPatternEditor",
                       MapValue({{"mapPatternList", MapValue({{"listPattern", KqVariantFromList(emptyPatterns)}})}}));
    corpus.Add("many-empty-patterns.map", MapBytes(many));
}

// Found by the garment open: the map form with the fourth rest point of its
// first pattern's mesh moved onto the first, so the two weld, while its
// patterns hold fewer grain lines than the document has colourways. Empty
// when the form no longer holds that point where it did.
QByteArray RestPointMovedOntoTheFirst(const QByteArray& form)
{
    // The rest points follow the key as (x, y) floats; the fourth x is 50.
    const qsizetype at = form.indexOf("baRest");
    const qsizetype x = at + qsizetype(std::strlen("baRest")) + 6 * qsizetype(sizeof(float));
    float old = 0.0f;
    if (at < 0 || x + qsizetype(sizeof(float)) > form.size())
        return QByteArray();
    std::memcpy(&old, form.constData() + x, sizeof(float));
    if (old != 50.0f)
        return QByteArray();
    QByteArray moved = form;
    const float nearlyZero = std::numeric_limits<float>::denorm_min();
    std::memcpy(moved.data() + x, &nearlyZero, sizeof(float));
    return moved;
}

// A node record nested 255 levels deep over a leaf of 256 KiB: a reader that
// copies each level's subtree needs over a hundred times the record's size.
QByteArray DeepRecordOverALargeLeaf()
{
    const QByteArray padding(256 << 10, 'p');
    KqVariantMap record;
    KqVariantMapInsert(record, "baPadding", KqVariantFromByteArray(padding.constData(), size_t(padding.size())));
    for (int level = 0; level < 255; ++level) {
        KqVariantMap outer;
        KqVariantMapInsert(outer, "listChildrenTransformer3D", KqVariantFromList({KqVariantFromMap(record)}));
        record = std::move(outer);
    }
    return MapBytes(record);
}
// A bare zip package of the named entries, written by the program's own zip
// writer; a prefix that climbs out of the folder makes an escaping entry.
QByteArray ZipOf(const std::vector<std::pair<QString, QByteArray>>& entries, const QString& prefix = QString())
{
    QStringList files;
    for (const auto& [name, bytes] : entries) {
        const QString path = scratch->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return {};
        files << path;
    }
    return WrittenBy(QStringLiteral("package.zip"), [&](const QString& path) {
        return WritePackageAtomically(path, [&](zipFile& archive) {
            for (const QString& file : files) {
                if (!AddFiletoZip(archive, file, prefix))
                    return false;
            }
            return true;
        });
    });
}

// The archive inside a preset container: the bare form older programs wrote.
QByteArray ContentOf(const QByteArray& container, int type)
{
    const QString path = scratch->filePath(QStringLiteral("container.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(container) != container.size())
        return {};
    file.close();
    KqFile reader(path, KQFILE_USING_FILEPATH, type, QStringLiteral("r"), false);
    QByteArray content;
    return reader.IsHeaderValid() && reader.ReadContent(content) ? content : QByteArray();
}

QByteArray Word(uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

void AddStylePresetPackageSeeds(const QString& root)
{
    Corpus corpus(root, "StylePresetPackage");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    const QString picture = scratch->filePath(QStringLiteral("wrinkle.png"));
    image.save(picture);
    QByteArray png = ReadAll(picture);

    PuckeringProperty puckering(QStringLiteral("Cotton"));
    puckering.SetSourceFilePath(picture);
    const QByteArray ptp =
        WrittenBy(QStringLiteral("Cotton.ptp"), [&](const QString& path) { return puckering.SaveToFile(path); });
    corpus.Add("puckering.ptp", ptp);
    corpus.Add("old-puckering-bare.ptp", ContentOf(ptp, 25));
    corpus.Add("broken-puckering-cut.ptp", Cut(ptp));
    TopStitchStyleProperty topstitch(QStringLiteral("Double"));
    const QByteArray sst =
        WrittenBy(QStringLiteral("Double.sst"), [&](const QString& path) { return topstitch.SaveToFile(path); });
    corpus.Add("topstitch.sst", sst);
    corpus.Add("old-topstitch-bare.sew", ContentOf(sst, 17));
    SeamAllowanceProperty seamAllowance(QStringLiteral("Narrow"));
    corpus.Add("seam-allowance.sap", WrittenBy(QStringLiteral("Narrow.sap"),
                                               [&](const QString& path) { return seamAllowance.SaveToFile(path); }));
    StitchProperty stitch;
    corpus.Add("stitch.STP",
               WrittenBy(QStringLiteral("Satin.STP"), [&](const QString& path) { return stitch.SaveToFile(path); }));
    // Records at the version edges: binary styles up to 279, seam
    // allowances up to 1000; one above is refused.
    const QByteArray fill(64, '\1');
    corpus.Add("old-binary-v279.ptp", ZipOf({{QStringLiteral("a.ptp.tmp"), Word(279) + fill}, {"a.png", png}}));
    corpus.Add("broken-binary-v280.ptp", ZipOf({{QStringLiteral("b.ptp.tmp"), Word(280) + fill}, {"b.png", png}}));
    corpus.Add("old-name-v1000.sap",
               ZipOf({{QStringLiteral("c.sap.tmp"), Word(1000) + Word(4) + QByteArray("Wide")}, {"c.png", png}}));
    corpus.Add("broken-name-v1001.sap",
               ZipOf({{QStringLiteral("d.sap.tmp"), Word(1001) + Word(4) + QByteArray("Wide")}, {"d.png", png}}));
    corpus.Add("old-short-v83.STP", ZipOf({{QStringLiteral("e.ss"), QByteArray(40, '\2')}, {"e.png", png}}));
    corpus.Add("broken-escaping.ptp", ZipOf({{QStringLiteral("f.png"), png}}, QStringLiteral("../")));
}

} // namespace

// Start command lines in the joined form a second instance forwards: good
// batch, view-option and test lines, then broken ones.
void AddStartCommandLineSeeds(Corpus& corpus)
{
    const auto add = [&corpus](const char* name, const QStringList& words) {
        corpus.Add(name, JoinStartWords(words).toUtf8());
    };
    const QString q = QStringLiteral("/opt/quilvanix/quilvanix");
    const QString shadow = QStringLiteral("-View_Shadow");
    const QStringList& keys = GetStartKeys();
    // 8 and 25 size groups of "dddx" (170.0 cm, 65.5 cm, ...).
    const QString eightSizes = QStringLiteral("17006550880072009400540039001050");
    QString twentyFiveSizes;
    for (int i = 0; i < 25; ++i)
        twentyFiveSizes += QStringLiteral("%1").arg(400 + 50 * i, 4, 10, QLatin1Char('0'));

    add("batch-image.txt",
        {q, shadow, "-Load_Avatar", "a.avt", "-Load_Cloth", "coat.zpac", "-Save_Image", "a.png", "-Save_Image_Size",
         "1024 768", "-Set_Camera", "1 2", "-Save_Image_Angle", "45.5", "-Save_Images_In_8Directions", "-Hide_Avatar"});
    add("batch-morph.txt", {q, keys.at(0), "-Load_Avatar", "a.avt", "-Morph_Avatar", "b.avt", "-Morph_Frame_Count",
                            "30", "-Load_Avatar_Size", eightSizes, "-Load_Pose", "p.pos", "-Save_Image", "m.png"});
    add("batch-sizes-to-neck.txt", {q, shadow, "-Load_Avatar_Size_Height_To_Neck", twentyFiveSizes});
    add("batch-two-sizes.txt", {q, shadow, "-Load_Avatar_Size", "17006500"});
    add("view-options.txt", {q, shadow, "true", "-Use_Shader", "false", "-Anti_Aliasing", "16"});
    add("anti-aliasing-16.txt", {q, "-Anti_Aliasing", "16"});
    add("keyed-open.txt", {q, keys.at(0), "-o", "coat.vadi"});
    add("sixth-key.txt", {q, keys.at(5), "-clear"});
    add("seventh-key.txt", {q, keys.at(6), "-clear"});
    add("keyed-goz.txt", {q, keys.at(1), "-GoZ", "head"});
    add("goz-install.txt", {q, "-GoZ_Install"});
    add("document.txt", {q, "coat.zprj"});
    add("test-crashed.txt", {q, "-Open_test", "-crashed", "/bin/sh"});
    add("test-install.txt", {q, "-Test", "-Install", "a", "b", "-wait"});
    add("test-open.txt", {q, "-Test", "-Open", "a", "b", "/bin/sh"});
    add("test-ui.txt", {q, "-Test", "-UI", "a", "b", "7.1", "menu"});

    add("broken-one-word.txt", {q});
    add("broken-size-without-argument.txt", {q, shadow, "-Save_Image_Size"});
    add("broken-size-one-integer.txt", {q, shadow, "-Save_Image_Size", "1024"});
    add("broken-camera-words.txt", {q, shadow, "-Set_Camera", "one two", "-Save_Image_Size", "1024  768"});
    add("broken-numbers.txt", {q, shadow, "-Save_Image_Angle", "inf", "-Morph_Frame_Count", "nan"});
    add("broken-size-groups.txt", {q, shadow, "-Load_Avatar_Size", "1700650", "-Load_Avatar_Size", "17x06500"});
    add("broken-empty-parts.txt", {q, "", "", shadow, "", "-Anti_Aliasing", ""});
    add("broken-non-ascii.txt", {q, shadow, QStringLiteral("-Load_Avatar"), QStringLiteral("gr\u00f6\u00dfe.avt"),
                                 QStringLiteral("-Save_Image_Size"), QStringLiteral("\u0661\u0662 \u0663")});
    corpus.Add("broken-no-last-caret.txt", QByteArray("/bin/q^-View_Shadow^-Anti_Aliasing^16"));
    corpus.Add("broken-not-utf8.txt", QByteArray("/bin/q^\xff\xfe^-Load_Avatar^\xc3^"));
}

// Records of a slider made of the corpus's written packages: the current
// form, the older one-node form alone, and records its reader refuses.
// Selector 0: a curved pattern's record keys (the pattern's own keys
// absent); selector 1: its fields of the older stream, 4-byte little-endian.
void AddCurvedPatternRecordSeeds(Corpus& corpus)
{
    const auto record = [](unsigned int vertices, const std::vector<uint32_t>& corners, const bool* keep) {
        KqVariantMap map;
        KqVariantMapInsert(map, "uiVertexCount3D", KqVariantFromUInt(vertices));
        KqVariantMapInsert(map, "arrTri2Ver", KqVariantFromArrayOf(corners));
        if (keep != nullptr)
            KqVariantMapInsert(map, "bKeepRestAngle", KqVariantFromBool(*keep));
        KqVariantMapInsert(map, "arrBWRestAngle", KqVariantFromArrayOf(std::vector<float>{0.5f, 1.0f}));
        return MapBytes(map);
    };
    const bool keep = false;
    corpus.Add("record-square.map", record(4, {0, 1, 2, 0, 2, 3}, &keep), Selector(0));
    corpus.Add("record-seven-corners.map", record(4, {0, 1, 2, 0, 2, 3, 3}, nullptr), Selector(0));
    corpus.Add("broken-record-corner-past.map", record(3, {0, 1, 9}, &keep), Selector(0));
    corpus.Add("broken-record-huge-count.map", record(0xFFFFFFFFu, {0, 1, 2}, &keep), Selector(0));
    corpus.Add("broken-record-many-vertices.map", record(1u << 24, {0, 1, 2}, &keep), Selector(0));

    const auto stream = [](std::initializer_list<uint32_t> words, bool keepFlag, std::initializer_list<float> angles) {
        QByteArray bytes;
        const auto word = [&bytes](uint32_t value) {
            for (int b = 0; b < 4; ++b)
                bytes.append(static_cast<char>(value >> (8 * b)));
        };
        for (uint32_t value : words)
            word(value);
        bytes.append(static_cast<char>(keepFlag ? 1 : 0));
        word(static_cast<uint32_t>(angles.size()));
        for (float angle : angles) {
            uint32_t bits = 0;
            std::memcpy(&bits, &angle, sizeof(bits));
            word(bits);
        }
        return bytes;
    };
    const QByteArray square = stream({4, 2, 0, 1, 2, 0, 2, 3}, false, {0.5f, 1.25f});
    corpus.Add("stream-square.bin", square, Selector(1));
    corpus.Add("broken-stream-cut.bin", Cut(square), Selector(1));
    corpus.Add("broken-stream-corner-past.bin", stream({2, 1, 0, 1, 2}, true, {}), Selector(1));
    corpus.Add("broken-stream-huge-counts.bin", stream({4, 0x40000000u}, true, {}), Selector(1));
    corpus.Add("broken-stream-many-vertices.bin", stream({1u << 24, 1, 0, 1, 2}, true, {}), Selector(1));
}

// The point cache target's selector byte: 0 PC2, 1 Maya cache data, 3 a
// Maya cache description. The four points of a square moved per frame.
void AddFbxCacheFileSeeds(Corpus& corpus)
{
    constexpr int kFrames = 31;
    constexpr int32_t kTicksPerFrame = 200;
    std::vector<std::vector<float>> samples;
    std::vector<FbxMayaCacheTime> times;
    for (int i = 0; i < kFrames; ++i) {
        const float dx = 0.1f * static_cast<float>(i);
        samples.push_back({dx, 0, 0, 1 + dx, 0, 0, 1 + dx, 1, 0, dx, 1, 0});
        times.push_back({i * kTicksPerFrame, samples.back()});
    }
    const QByteArray pc2 = FbxPc2CacheBytes(samples, 0, 1);
    corpus.Add("square.pc2", pc2, Selector(0));
    corpus.Add("square-late-sparse.pc2", FbxPc2CacheBytes(samples, 5, 2), Selector(0));
    corpus.Add("square-cut.pc2", Cut(pc2), Selector(0));
    const QByteArray mc = FbxMayaCacheDataBytes("points", times, false, false);
    corpus.Add("square.mc", mc, Selector(1));
    corpus.Add("square-wide-doubles.mc", FbxMayaCacheDataBytes("points", times, true, true), Selector(1));
    corpus.Add("square-cut.mc", Cut(mc), Selector(1));
    corpus.Add("one-frame.mc", FbxMayaCacheDataBytes("points", {times[3]}, false, false), Selector(1));
    corpus.Add("per-frame.xml", FbxMayaCacheDescription("points", 0, 6000, kTicksPerFrame, true), Selector(3));
    corpus.Add("one-file.xml", FbxMayaCacheDescription("points", 0, 6000, kTicksPerFrame, false), Selector(3));
}

void AddZipperSliderRecordSeeds(Corpus& corpus, const QString& data)
{
    ZipperSlider slider;
    if (!slider.LoadPackages(data + QStringLiteral("zsd/good-written.zsd"),
                             data + QStringLiteral("zpl/good-written.zpl"))) {
        std::fprintf(stderr, "ZipperSliderRecord: the corpus packages do not load\n");
        Corpus::failed = true;
        return;
    }
    slider.SetSize(4, 130.0f);
    KqVariantMap written;
    slider.Save(written);
    corpus.Add("written.map", MapBytes(written));
    KqVariantMap older = written;
    KqVariantMapRemove(older, "mapNewTF3D");
    KqVariantMapRemove(older, "mapSliderMaterial2D");
    KqVariantMapRemove(older, "mapPullerMaterial2D");
    corpus.Add("older-one-node.map", MapBytes(older));
    KqVariantMap unsetIndex = older;
    KqVariantMapRemove(unsetIndex, "uiPullerIndex");
    corpus.Add("broken-older-puller-index.map", MapBytes(unsetIndex));
    KqVariantMap noTree = older;
    KqVariantMapRemove(noTree, "mapTF3D");
    corpus.Add("broken-no-nodes.map", MapBytes(noTree));
    corpus.Add("broken-cut.map", Cut(MapBytes(written)));
}

// The asset platform's room trees, written by the parser's own writer: a
// tree of rooms, sub-rooms and items, one whose root room is named Assets,
// then cut, wrong-kind, escaping and deeply nested ones.
void AddOnlineAssetListSeeds(Corpus& corpus)
{
    const auto item = [](const QString& fileName, const QVariant& size, const QVariant& version = 1) {
        return QVariantMap{{QStringLiteral("ItemId"), QStringLiteral("id-") + fileName},
                           {QStringLiteral("Version"), version},
                           {QStringLiteral("FileSize"), size},
                           {QStringLiteral("FileName"), fileName}};
    };
    const auto room = [](const QString& name, const QVariantList& rooms, const QVariantList& styles) {
        return QVariantMap{{QStringLiteral("RoomId"), 7},
                           {QStringLiteral("Name"), name},
                           {QStringLiteral("Rooms"), rooms},
                           {QStringLiteral("Styles"), styles}};
    };
    const auto text = [](const QVariantMap& map) { return JSONParser::ScriptStringifyMap(map).toUtf8(); };

    const QVariantMap fabric =
        room(QStringLiteral("Fabric"),
             {room(QStringLiteral("Knit"), {}, {item(QStringLiteral("Rib.zpac"), QStringLiteral("2048"))})},
             {item(QStringLiteral("Cotton.zpac"), QStringLiteral("1024")),
              item(QStringLiteral(".DS_Store"), QStringLiteral("6148"))});
    const QVariantMap avatar =
        room(QStringLiteral("Avatar"), {}, {item(QStringLiteral("Female.avt"), 30000, QStringLiteral("2"))});
    const QByteArray tree =
        text(room(QStringLiteral("Shop"), {fabric, avatar},
                  {item(QStringLiteral("Button.btn"), -1), item(QStringLiteral("SHIRT.VADI"), 1.5)}));
    corpus.Add("tree.json", tree);
    corpus.Add("assets-root.json",
               text(room(QStringLiteral("Assets"), {fabric}, {item(QStringLiteral("Walk.mtn"), QStringLiteral("9"))})));
    corpus.Add("empty-object.json", QByteArray("{}"));
    corpus.Add("broken-cut.json", Cut(tree));
    corpus.Add("broken-not-object.json", "[" + tree + "]");
    corpus.Add("broken-wrong-types.json",
               text({{QStringLiteral("Name"), QVariantList{1}},
                     {QStringLiteral("Rooms"), QStringLiteral("Fabric")},
                     {QStringLiteral("Styles"), QVariantList{3, QStringLiteral("a"), QVariantList{fabric},
                                                             QVariantMap{{QStringLiteral("FileName"), 2.5}}}}}));
    QVariantList escaping;
    for (const char* name : {"../../x", "a/b", "..\\x", "..", ".", "c:x", "/etc/passwd", "a\tb", ""})
        escaping << item(QString::fromUtf8(name), QStringLiteral("1"));
    corpus.Add("broken-traversal.json",
               text(room(QStringLiteral("Assets"),
                         {room(QStringLiteral(".."), {}, escaping), room(QStringLiteral("Fabric/../.."), {}, escaping),
                          room(QStringLiteral("a\\.."), {}, escaping)},
                         escaping)));
    // Each room nests two levels (its map and its list of rooms), and the
    // innermost room's item two more: the first tree is the deepest of its
    // shape the parser takes, the second one room deeper.
    const int deepestRoom = (JSONParser::kMaxNestingDepth - 3) / 2;
    for (const auto& [name, depth] :
         {std::pair{"deepest-rooms.json", deepestRoom}, std::pair{"broken-too-deep-rooms.json", deepestRoom + 1}}) {
        QVariantMap nested = room(QStringLiteral("Assets"), {}, {item(QStringLiteral("Deep.zpac"), 1)});
        for (int i = 0; i < depth; ++i)
            nested = room(QStringLiteral("R"), {nested}, {});
        corpus.Add(name, text(nested));
    }
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <source root>\n", argc > 0 ? argv[0] : "make_fuzz_seeds");
        return 2;
    }
    QTemporaryDir folder;
    scratch = &folder;
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    QCoreApplication app(argc, argv);
    RegisterDocumentElementKinds();
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString data = root + QStringLiteral("/tests/data/");

    {
        Corpus corpus(root, "MapFile");
        corpus.AddFolder(data + QStringLiteral("ValueMap"));
    }
    {
        Corpus corpus(root, "EnvironmentFile");
        const QByteArray written = Environment();
        corpus.Add("written.xml", written);
        QByteArray older = written;
        corpus.Add("version-2.xml", older.replace("Version=\"4.0\"", "Version=\"2.0\""));
        corpus.Add("broken-cut.xml", Cut(written));
        QByteArray renamed = written;
        corpus.Add("broken-root.xml", renamed.replace("Environment", "Scenery"));
        corpus.Add("broken-not-xml.xml", QByteArray("Environment"));
    }
    {
        Corpus corpus(root, "GzipFile");
        const QByteArray map = ReadAll(data + QStringLiteral("ValueMap/all-kinds.map"));
        const QByteArray gzip = Gzipped(map);
        corpus.Add("map.gz", gzip);
        corpus.Add("plain.map", map);
        corpus.Add("broken-cut.gz", Cut(gzip));
        QByteArray badCheck = gzip;
        if (badCheck.size() > 8)
            badCheck[badCheck.size() - 8] = static_cast<char>(badCheck[badCheck.size() - 8] ^ 0x55);
        corpus.Add("broken-check.gz", badCheck);
        corpus.Add("package.zip", ReadAll(data + QStringLiteral("zip/good/tree.zip")));
        corpus.Add("broken-package.zip", ReadAll(data + QStringLiteral("zip/broken/short.zip")));
        corpus.Add("unsupported.sa", QByteArray("sa") + map);
    }
    {
        Corpus corpus(root, "MaterialLegacyFile");
        corpus.Add("text-v42.txt", ReadAll(data + QStringLiteral("MaterialText/version-42.txt")), Version(42));
        corpus.Add("text-v45.txt", ReadAll(data + QStringLiteral("MaterialText/version-45.txt")), Version(45));
        corpus.Add("broken-text-cut.txt", ReadAll(data + QStringLiteral("MaterialText/truncated.txt")), Version(45));
        corpus.Add("bytes-v60.bin", LegacyMaterialBytes(false, false), Version(60));
        corpus.Add("bytes-v100.bin", LegacyMaterialBytes(true, false), Version(100));
        corpus.Add("bytes-v260.bin", LegacyMaterialBytes(true, true), Version(260));
        corpus.Add("full.bin", LegacyMaterialBytes(true, true), Version(480));
        corpus.Add("broken-bytes-cut.bin", Cut(LegacyMaterialBytes(true, true)), Version(260));
    }
    {
        Corpus corpus(root, "GarmentRecord");
        AddGarmentRecordSeeds(corpus);
    }
    AddStylePresetPackageSeeds(root);
    {
        // The button style packages of the test corpus: the writers'
        // containers, the older bare archives and the refused ones.
        Corpus corpus(root, "ButtonStyleFile");
        corpus.AddFolder(data + QStringLiteral("ButtonStyleFile"));
    }
    {
        // The multiview settings files of the test corpus: the writer's
        // files, older and variant forms and the refused ones.
        Corpus corpus(root, "MultiviewSettingsFile");
        corpus.AddFolder(data + QStringLiteral("mvs"));
    }
    {
        // The stitch records of the test corpus: the binary ones each behind
        // the version its name gives ("v268-cut.bin": 268).
        Corpus corpus(root, "StitchRecord");
        const QFileInfoList files = QDir(data + QStringLiteral("StitchRecord"))
                                        .entryInfoList({QStringLiteral("v*.bin")}, QDir::Files, QDir::Name);
        for (const QFileInfo& info : files) {
            const int version = info.fileName().mid(1, 3).toInt();
            corpus.Add(qPrintable(info.fileName()), ReadAll(info.absoluteFilePath()), Version(version));
        }
        // The value-map records behind FF FF.
        for (const QFileInfo& info : QDir(data + QStringLiteral("StitchRecord"))
                                         .entryInfoList({QStringLiteral("*.map")}, QDir::Files, QDir::Name))
            corpus.Add(qPrintable(info.fileName()), ReadAll(info.absoluteFilePath()), QByteArray(2, '\xff'));
    }
    {
        Corpus corpus(root, "PresetFile");
        PuckeringProperty puckering(QStringLiteral("Puckering 1"));
        corpus.Add("puckering-record.ptp", StyleRecord(puckering));
        TopStitchStyleProperty topstitch(QStringLiteral("Topstitch 1"));
        corpus.Add("topstitch-record.sst", StyleRecord(topstitch));
        corpus.Add("package.zip", ReadAll(data + QStringLiteral("zip/good/tree.zip")));
    }
    {
        // Selector bytes of the picture target (the suffix): 0 png, 1 hdr, 3 pfm.
        Corpus corpus(root, "ImageFile");
        corpus.AddFolder(data + QStringLiteral("Image"), "", Selector(0));
        corpus.AddFolder(data + QStringLiteral("FloatMap"), "", Selector(3));
        const std::vector<float> rgb{0.5f, 1.5f, 2.5f, 0.0f, 0.25f, 8.0f};
        corpus.Add("written-2x1.hdr",
                   WrittenBy(QStringLiteral("written.hdr"),
                             [&rgb](const QString& path) { return SaveFloatRGBAsHDR(rgb, 2, 1, path); }),
                   Selector(1));
        // The puckering sources are 1400 x 400.
        corpus.Add("puckering-1400x400.png", QtPicture(1400, 400, "PNG"), Selector(0));
        // Found by the target: a float map of a picture whose header asks
        // for more pixels than a float map may hold.
        corpus.Add("found-large-float-map", QByteArray::fromHex("1300000b130100a29c18000000144944540841994260"
                                                                "82"));
        corpus.Add("found-large-palette-picture",
                   QByteArray::fromHex("1300000b9301009c000000a249141844540841997e426082"));
    }
    {
        // Selector bytes of the Qt picture target: the suffix (0 png, 1 jpg,
        // 2 bmp, 4 ppm), with the high bit a slider package too.
        Corpus corpus(root, "QtImageFile");
        corpus.AddFolder(data + QStringLiteral("Image"), "", Selector(0));
        corpus.AddFolder(data + QStringLiteral("Image"), "slider-", Selector(0x80));
        corpus.Add("written.jpg", QtPicture(8, 4, "JPG"), Selector(1));
        corpus.Add("written.bmp", QtPicture(8, 4, "BMP"), Selector(2));
        corpus.Add("written.ppm", QtPicture(8, 4, "PPM"), Selector(4));
    }
    {
        Corpus corpus(root, "ReportReply");
        corpus.AddFolder(data + QStringLiteral("ReportReply"));
    }
    {
        // The services' JSON answers, written by the parser's own writers.
        Corpus corpus(root, "JSONParser");
        const QVariantMap answer = {
            {QStringLiteral("code"), 200},
            {QStringLiteral("message"), QStringLiteral("ok \u00e9")},
            {QStringLiteral("size"), 1.5},
            {QStringLiteral("items"), QVariantList{1, true, QStringLiteral("a"), QVariant(), QVariantList{2}}},
            {QStringLiteral("asset"), QVariantMap{{QStringLiteral("url"), QStringLiteral("https://a.example/x.zip")}}},
        };
        const QByteArray written = Quilvane::JSONParser::ScriptStringifyMap(answer).toUtf8();
        corpus.Add("answer.json", written);
        corpus.Add("table.json", Quilvane::JSONParser::ScriptStringifyTable(
                                     {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c")}})
                                     .toUtf8());
        corpus.Add("list.json", "[" + written + ",[1,2.5,null,false],\"x\"]");
        corpus.Add("zero-byte.json", written + QByteArray(1, '\0') + "tail");
        corpus.Add("broken-cut.json", Cut(written));
        corpus.Add("broken-braced.json", QByteArray("{not json}"));
        const int deepest = Quilvane::JSONParser::kMaxNestingDepth;
        corpus.Add("deepest.json", QByteArray(deepest, '[') + QByteArray(deepest, ']'));
        corpus.Add("broken-deep.json", "{\"a\":" + QByteArray(deepest, '[') + QByteArray(deepest, ']') + "}");
    }
    {
        // Selector byte of the scene prop target: even an OBJ, odd a zip.
        Corpus corpus(root, "SceneProp");
        const QString props = data + QStringLiteral("SceneProp/");
        for (const QFileInfo& info : QDir(props).entryInfoList(QDir::Files, QDir::Name))
            corpus.Add(qPrintable(info.fileName()), ReadAll(info.absoluteFilePath()),
                       Selector(info.suffix() == QLatin1String("zip") ? 1 : 0));
    }
    {
        Corpus corpus(root, "ProjectMeta");
        corpus.AddFolder(data + QStringLiteral("ProjectMeta"));
    }
    {
        Corpus corpus(root, "ProjectPackage");
        corpus.AddFolder(data + QStringLiteral("ProjectPackage"));
    }
    {
        Corpus corpus(root, "Transformer3DRecord");
        corpus.AddFolder(data + QStringLiteral("Transformer3DRecord"));
        corpus.Add("deep-over-a-large-leaf.rec", DeepRecordOverALargeLeaf());
    }
    {
        // Selector byte of the garment open: bit 0 a ".pac" name, bit 1 the
        // add mode, bit 2 the garment read option.
        Corpus corpus(root, "GarmentOpen");
        for (const QFileInfo& info :
             QDir(data + QStringLiteral("PatternClothFile")).entryInfoList(QDir::Files, QDir::Name))
            corpus.Add(qPrintable(info.fileName()), ReadAll(info.absoluteFilePath()),
                       Selector(info.suffix() == QLatin1String("pac") ? 1 : 0));
        const QByteArray form = ReadAll(data + QStringLiteral("PatternClothFile/map-form.vadi"));
        corpus.Add("map-form-added.vadi", form, Selector(2));
        corpus.Add("map-form-read-option.vadi", form, Selector(4));
        corpus.Add("map-form-package-added.vadi",
                   ReadAll(data + QStringLiteral("PatternClothFile/map-form-package.vadi")), Selector(2));
        corpus.Add("fewer-grain-lines-than-colourways.bin", RestPointMovedOntoTheFirst(form), Selector(0));
        // The stream garments of the corpus behind a stream header of their
        // version (no save type, no cloth IDs, no history), opened and added.
        for (const QFileInfo& info :
             QDir(data + QStringLiteral("Garment2DStream")).entryInfoList(QDir::Files, QDir::Name)) {
            const uint32_t version = info.baseName().section(QLatin1Char('-'), 1, 1).mid(1).toUInt();
            QByteArray header;
            for (uint32_t word : {version, 0u, 0u, 0u}) {
                for (int shift = 0; shift < 32; shift += 8)
                    header.append(static_cast<char>((word >> shift) & 0xFFu));
            }
            const QByteArray file = header + ReadAll(info.absoluteFilePath());
            corpus.Add(qPrintable(QStringLiteral("stream-%1.pac").arg(info.baseName())), file, Selector(1));
            corpus.Add(qPrintable(QStringLiteral("stream-%1-added.pac").arg(info.baseName())), file, Selector(3));
        }
    }
    {
        // Selector bytes: 0 stream header, 1 gzip-kind header, 2 value-map
        // form, 3 the whole file.
        Corpus corpus(root, "PatternClothFile");
        corpus.AddFolder(data + QStringLiteral("PatternClothFile"), "", Selector(3));
        corpus.Add("header-v100.bin", ReadAll(data + QStringLiteral("PatternClothFile/stream-v100.pac")), Selector(0));
        corpus.Add("header-gzip-line.txt", QByteArray("Quilvane Pattern and Cloth File Format 45\nHistory 0\n"),
                   Selector(1));
        corpus.Add("map-form.bin", ReadAll(data + QStringLiteral("PatternClothFile/map-form.vadi")), Selector(2));
    }
    {
        // Selector byte of the camera target: 0 projection, 1 transformation,
        // 2 property map.
        Corpus corpus(root, "CameraFile");
        const QString cameras = data + QStringLiteral("CameraFile/");
        for (const QFileInfo& info : QDir(cameras).entryInfoList(QDir::Files, QDir::Name)) {
            const QString suffix = info.suffix();
            corpus.Add(qPrintable(info.fileName()), ReadAll(info.absoluteFilePath()),
                       Selector(suffix == QLatin1String("cmp")   ? 0
                                : suffix == QLatin1String("cmt") ? 1
                                                                 : 2));
        }
    }
    {
        Corpus corpus(root, "MediumPropertiesFile");
        corpus.AddFolder(data + QStringLiteral("MediumPropertiesFile"));
    }
    {
        // Selector byte of the swatch target: 0 ".aco", 1 ".ase".
        Corpus corpus(root, "ColorSwatchFile");
        const QString swatches = data + QStringLiteral("ColorSwatchFile/");
        for (const QFileInfo& info : QDir(swatches).entryInfoList(QDir::Files, QDir::Name))
            corpus.Add(qPrintable(info.fileName()), ReadAll(info.absoluteFilePath()),
                       Selector(info.suffix() == QLatin1String("ase") ? 1 : 0));
    }
    {
        Corpus corpus(root, "BlockSummaryFile");
        const auto top = [](const char* key, const KqVariant& value) {
            KqVariantMap map;
            KqVariantMapInsert(map, key, value);
            return map;
        };
        KqVariantArray points;
        for (const vec2& at : {vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)})
            points.push_back(MapValue({{"v2Position", KqVariantFromVec2(at)}}));
        const KqVariant shape = MapValue({{"mapShape2D", MapValue({{"listPoint", KqVariantFromList(points)}})}});
        KqVariantMap block;
        KqVariantMapInsert(block, "enBlockType", KqVariantFromInt(2));
        KqVariantMapInsert(block, "mapPBShape", shape);
        const KqVariant blocks = KqVariantFromList({KqVariantFromMap(block), KqVariantFromMap(block)});
        const QByteArray current = MapBytes(
            top("mapPatternEditor", MapValue({{"mapPatternBlockManager", MapValue({{"listPatternBlock", blocks}})}})));
        const QByteArray early = MapBytes(top("mapPatternEditor", MapValue({{"listPatternBlock", blocks}})));
        const QByteArray component =
            MapBytes(top("mapPatternEditor", MapValue({{"mapPatternBlock", MapValue({{"listBlock", blocks}})}})));
        corpus.Add("current.zmdr", ZipOf({{QStringLiteral("Shirt.pac"), current}}));
        corpus.Add("early.zmdr", ZipOf({{QStringLiteral("Shirt.PAC"), early}}));
        corpus.Add("component.zblc", ZipOf({{QStringLiteral("Collar.blo"), component}}));
        corpus.Add("container.zblc", ZipOf({{QStringLiteral("Collar.blo"), component}}), QByteArray(64, '\x7f'));
        corpus.Add("broken-cut.zmdr", Cut(ZipOf({{QStringLiteral("Shirt.pac"), current}})));
        corpus.Add("broken-record.zmdr", ZipOf({{QStringLiteral("Shirt.pac"), Cut(current)}}));
        corpus.Add("broken-not-zip.zmdr", current);
    }
    {
        Corpus corpus(root, "StartCommandLine");
        AddStartCommandLineSeeds(corpus);
    }
    {
        // Selector byte of the zipper package target: even a slider, odd a
        // puller.
        Corpus corpus(root, "ZipperPackage");
        corpus.AddFolder(data + QStringLiteral("zsd"), "", Selector(0));
        corpus.AddFolder(data + QStringLiteral("zpl"), "", Selector(1));
    }
    {
        Corpus corpus(root, "ZipperSliderRecord");
        AddZipperSliderRecordSeeds(corpus, data);
    }
    // Both FBX readers get every file of the FBX corpus: each form is also
    // a seed of what the other must refuse.
    for (const char* target : {"FbxBinaryFile", "FbxAsciiFile"}) {
        Corpus corpus(root, target);
        corpus.AddFolder(data + QStringLiteral("Fbx"));
    }
    {
        Corpus corpus(root, "CurvedPatternRecord");
        AddCurvedPatternRecordSeeds(corpus);
    }
    {
        Corpus corpus(root, "FbxCacheFile");
        AddFbxCacheFileSeeds(corpus);
    }
    {
        Corpus corpus(root, "OnlineAssetList");
        AddOnlineAssetListSeeds(corpus);
    }
    if (Corpus::failed)
        return 1;
    std::printf("fuzz seeds written under %s/fuzz/corpus\n", qUtf8Printable(root));
    return 0;
}
