/*
 * Unpacks a zipper part's package into a temporary folder and hands on what it holds. Extract
 * checks the container, copies its archive into a fresh folder, unzips it there and picks the
 * image and the mesh by extension. ReadMesh and KeepImage work on what it stored, so a successful
 * Extract has to come first, and the extracted files last only as long as the folder object.
 * ReadMesh passes the mesh text through TakePullerMarker before the loader sees it, and follows
 * the material libraries to a texture.
 */
#include "Source/Cloth/Trim/ZipperSliderFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Cloth/Trim/ZipperSliderFile";

// The archive's copy inside the extraction folder; an entry of this name is
// refused by the extraction, which never replaces a file.
const char* const kArchiveName = "package.zip";

void ReportUnzipError(const QString& path, const QString& log)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the path is not taken
    // for the log's place.
    WriteErrorLog(QStringLiteral("Failed to load the Zipper file. Unzip error.") +
                      QStringLiteral(" - %1, log=%2").arg(path, log),
                  QStringLiteral("E12013"), kSource, __LINE__);
}

// Holds the views' input still while a package is read.
class ViewInteractionPause {
public:
    // The earlier state is noted, not assumed to be on: a pause inside another notes false and
    // puts false back, so input stays off until the outer one ends.
    ViewInteractionPause() : wasEnabled(Library::GetInstance()->IsViewInteractionEnabled())
    {
        Library::GetInstance()->SetViewInteractionEnabled(false);
    }
    ~ViewInteractionPause() { Library::GetInstance()->SetViewInteractionEnabled(wasEnabled); }
    ViewInteractionPause(const ViewInteractionPause&) = delete;
    ViewInteractionPause& operator=(const ViewInteractionPause&) = delete;

private:
    bool wasEnabled;
};

bool HasSuffix(const QString& path, const char* suffix)
{
    // suffix() is what follows the last dot: "Slider.v2.OBJ" gives "OBJ", which matches "obj".
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

QList<QByteArray> Lines(const QByteArray& text)
{
    QByteArray unified = text;
    // Pairs go first; were lone returns replaced first, each "\r\n" would turn into two line ends.
    unified.replace("\r\n", "\n");
    unified.replace('\r', '\n');
    return unified.split('\n');
}

// The statement keyword and the rest of a line, whitespace-trimmed.
QByteArray Keyword(const QByteArray& line, QByteArray& rest)
{
    // "  map_Kd -s 1 1 1 a.png" gives the keyword "map_Kd" and the rest "-s 1 1 1 a.png"; a blank
    // line gives two empty texts.
    const QByteArray trimmed = line.trimmed();
    qsizetype space = 0;
    while (space < trimmed.size() && trimmed[space] != ' ' && trimmed[space] != '\t')
        ++space;
    rest = trimmed.mid(space).trimmed();
    return trimmed.left(space);
}

// The first base-colour map ("map_Kd") named by a material library.
QString BaseColorMapOf(const QByteArray& mtlText)
{
    for (const QByteArray& line : Lines(mtlText)) {
        QByteArray rest;
        // A statement without a file name is passed over and the search goes on.
        if (Keyword(line, rest).compare("map_Kd", Qt::CaseInsensitive) != 0 || rest.isEmpty())
            continue;
        // Options come before the file name, which is the last word.
        const QList<QByteArray> words = rest.simplified().split(' ');
        return QString::fromLocal8Bit(words.last());
    }
    return {};
}

bool ReadSmallFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    // The size is tested before reading, so an oversized file never gets into memory; bytes is
    // then left as it was.
    if (!file.open(QIODevice::ReadOnly) || file.size() > ObjLoader::kMaxFileSize)
        return false;
    bytes = file.readAll();
    return true;
}

} // namespace

ZipperSliderFile::ZipperSliderFile() = default;

ZipperSliderFile::~ZipperSliderFile() = default;

bool ZipperSliderFile::Extract(const QString& path, bool isSlider)
{
    const ViewInteractionPause pause;
    // Dropping the old folder deletes the files of an earlier extraction, so the paths and the
    // image that belong to it are cleared too. A failure further down leaves the object empty.
    folder.reset();
    imagePath.clear();
    objPath.clear();
    image = QImage();

    const int kind = isSlider ? kSliderFileKind : kPullerFileKind;
    QString contentPath;
    bool usedContentCopy = false;
    QString log;
    if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, kind, QStringLiteral("r"), contentPath, usedContentCopy,
                             log)) {
        ReportUnzipError(path, log);
        return false;
    }
    // The archive is extracted beside a copy of itself in a folder of this
    // opening alone; the content copy has then served.
    auto extraction = std::make_unique<QTemporaryDir>(GetProcessDataFolder(true) + QStringLiteral("zipper-XXXXXX"));
    const QString archive = extraction->isValid() ? extraction->filePath(QLatin1String(kArchiveName)) : QString();
    const bool copied = !archive.isEmpty() && QFile::copy(contentPath, archive);
    // The content copy goes whether or not the copying worked, hence before the failure return
    // below.
    if (usedContentCopy)
        RemoveWorkCopy(path, contentPath);
    QStringList extracted;
    QString extractedFolder;
    if (!copied) {
        ReportUnzipError(path, QStringLiteral("no extraction folder"));
        return false;
    }
    if (!UnzipToFolder(archive, extracted, extractedFolder, log, false)) {
        ReportUnzipError(path, log);
        return false;
    }
    // Only the package's own files are to stay in the folder.
    QFile::remove(archive);

    QString foundImage;
    QString foundObj;
    for (const QString& entry : extracted) {
        if (HasSuffix(entry, "png"))
            foundImage = entry;
        else if (HasSuffix(entry, "obj"))
            foundObj = entry;
    }
    // Nothing has been stored yet: on this return the local extraction folder is destroyed with
    // its files. Members are set only once both entries are there.
    if (foundImage.isEmpty() || foundObj.isEmpty())
        return false;
    folder = std::move(extraction);
    imagePath = foundImage;
    objPath = foundObj;
    // Loaded into a local first, so image stays null when the file cannot be decoded; the package
    // still counts as extracted.
    QImage loaded;
    if (loaded.load(foundImage))
        image = loaded;
    return true;
}

bool ZipperSliderFile::Open(ZipperSlider& slider, const QString& path, QString& objPathOut, bool isSlider)
{
    ZipperSliderFile file;
    if (!file.Extract(path, isSlider))
        return false;
    objPathOut = file.GetObjPath();
    const QString kept = file.KeepImage();
    // Without a kept image the slider's present thumbnail and image name both stay, so the two go
    // on matching.
    if (!kept.isEmpty()) {
        if (isSlider) {
            slider.SetSliderThumbnail(file.GetImage());
            slider.SetSliderImageName(kept);
        } else {
            slider.SetPullerThumbnail(file.GetImage());
            slider.SetPullerImageName(kept);
        }
    }
    return true;
}

QString ZipperSliderFile::KeepImage() const
{
    if (image.isNull() || imagePath.isEmpty())
        return {};
    return KeepFile(imagePath);
}

QString ZipperSliderFile::KeepFile(const QString& path)
{
    QString workFolder;
    if (path.isEmpty() || !GetWritableWorkFolder(workFolder))
        return {};
    const QString kept = QDir(workFolder).filePath(QFileInfo(path).fileName());
    // The file keeps its own name, as the work folder is its alone. When copying fails the folder
    // is removed again, so no empty one is left behind.
    if (!QFile::copy(path, kept)) {
        RemoveWorkFolder(workFolder);
        return {};
    }
    return kept;
}

bool ZipperSliderFile::ReadMesh(float scale, ObjLoader& loader, vec3& pivot, QString& texturePath) const
{
    texturePath.clear();
    QByteArray text;
    if (objPath.isEmpty() || !ReadSmallFile(objPath, text))
        return false;
    bool found = false;
    const QByteArray meshText = TakePullerMarker(text, scale, pivot, found);

    // Material libraries and the maps they name are looked for in the
    // extraction folder by file name alone.
    const QString extracted = QFileInfo(objPath).absolutePath();
    for (const QByteArray& line : Lines(text)) {
        QByteArray rest;
        // The first library that leads to an existing map settles the texture. One that is
        // missing, or names no map found in the folder, lets the next "mtllib" line have its turn.
        if (Keyword(line, rest) != "mtllib" || !texturePath.isEmpty())
            continue;
        QByteArray mtl;
        const QString mtlPath = FileInFolder(extracted, QString::fromLocal8Bit(rest));
        if (!mtlPath.isEmpty() && ReadSmallFile(mtlPath, mtl)) {
            const QString map = BaseColorMapOf(mtl);
            if (!map.isEmpty())
                texturePath = FileInFolder(extracted, map);
        }
    }
    // The loader gets the same scale as the marker did, so pivot and mesh share one unit. By now
    // pivot and texturePath may be set even if this gives false.
    return loader.ReadText(meshText, scale, ObjLoader::GeneralMode) && !loader.GetMeshes().empty();
}

QByteArray ZipperSliderFile::TakePullerMarker(const QByteArray& text, float scale, vec3& pivot, bool& found)
{
    found = false;
    QByteArray kept;
    kept.reserve(text.size());
    int64_t positionCount = 0;
    std::vector<vec3> positions;
    bool inMarker = false;
    for (const QByteArray& line : Lines(text)) {
        QByteArray rest;
        const QByteArray keyword = Keyword(line, rest);
        // Positions are noted as they come, since a face may only refer to those above it. Their
        // lines stay in the text, the marker's too: dropping them would shift the numbers that
        // later faces use.
        if (keyword == "v") {
            const QList<QByteArray> words = rest.simplified().split(' ');
            vec3 p(0.0f, 0.0f, 0.0f);
            if (words.size() > 0)
                p.x = words[0].toFloat();
            if (words.size() > 1)
                p.y = words[1].toFloat();
            if (words.size() > 2)
                p.z = words[2].toFloat();
            positions.push_back(p);
            ++positionCount;
        } else if (keyword == "g") {
            inMarker = rest.simplified().split(' ').contains(QByteArray(kPullerMarkerGroup));
        } else if (keyword == "f" && inMarker) {
            if (!found) {
                vec3 sum(0.0f, 0.0f, 0.0f);
                int corners = 0;
                for (const QByteArray& corner : rest.simplified().split(' ')) {
                    bool ok = false;
                    const int64_t number = corner.split('/').first().toLongLong(&ok);
                    // OBJ numbers start at 1, and negative ones count back from the latest
                    // position: with 8 positions read, both 8 and -1 give index 7. Corners outside
                    // the list are skipped and not averaged.
                    const int64_t index = number > 0 ? number - 1 : positionCount + number;
                    if (!ok || number == 0 || index < 0 || index >= positionCount)
                        continue;
                    const vec3& p = positions[static_cast<size_t>(index)];
                    sum = vec3(sum.x + p.x, sum.y + p.y, sum.z + p.z);
                    ++corners;
                }
                if (corners != 4)
                    qCWarning(lcModel, "Zipper slider mesh: the puller marker face has %d corners, not 4", corners);
                if (corners > 0) {
                    // Averages and scales in one factor: corners summing to (4, 4, 0) over 4
                    // corners at scale 9 give the factor 2.25 and the pivot (9, 9, 0).
                    const float f = scale / static_cast<float>(corners);
                    pivot = vec3(sum.x * f, sum.y * f, sum.z * f);
                    found = true;
                }
            }
            // Every face of the marker group is left out of the text, also those after the one
            // that gave the pivot.
            continue;
        }
        kept += line;
        kept += '\n';
    }
    return kept;
}

QString ZipperSliderFile::FileInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    QString clean = name.trimmed();
    // Turns Windows separators round so that fileName() cuts at them on each platform:
    // "maps\denim.png" gives "denim.png".
    clean.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString fileName = QFileInfo(clean).fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return {};
    const QString path = QDir(folder).filePath(fileName);
    const QFileInfo info(path);
    // isFile() follows a link to its target, so links are ruled out by a test of their own.
    return info.isFile() && !info.isSymLink() ? path : QString();
}

} // namespace Quilvane
