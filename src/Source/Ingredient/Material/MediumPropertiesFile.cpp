// The render medium settings as an XML settings file (".rmp"): a header with
// the version, then the groups "Medium" (with the image, turntable image and
// turntable video values nested in it), "ImageSize" and "Etc".
#include <cmath>
#include <limits>

#include <QByteArray>

#include <tinyxml2.h>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/XmlPropertyFile.h"
#include "Source/Ingredient/Material/MediumProperties.h"

namespace Quilvane {

namespace {

using Node = XmlPropertyFile::Node;

const QString kVersionKey = QStringLiteral("MEDIUM_PROPERTY_VERSION");
const QString kSaveFailed = QStringLiteral("Failed to save the User Setting file.");
const QString kReadFailed = QStringLiteral("Failed to read the User Setting file.");

// Typed values as the texts of named child elements, in the C locale.
class Writer {
public:
    // Only a reference is kept, so the XmlPropertyFile must outlive the writer.
    explicit Writer(XmlPropertyFile& xmlFile) : file(xmlFile) {}
    void Int(Node parent, const char* name, int32_t value)
    {
        file.AddTextChild(parent, QLatin1String(name), QString::number(value));
    }
    void Bool(Node parent, const char* name, bool value)
    {
        file.AddTextChild(parent, QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // Nine significant digits: every float reads back to itself.
    void Float(Node parent, const char* name, float value)
    {
        // 0.85f is written as 0.850000024, which reads back to the same float. Fewer digits could
        // land on a neighbouring value, and LoadFile compares durations exactly.
        file.AddTextChild(parent, QLatin1String(name),
                          QString::fromLatin1(QByteArray::number(static_cast<double>(value), 'g', 9)));
    }
    void Double(Node parent, const char* name, double value)
    {
        file.AddDoubleChild(parent, QLatin1String(name), value);
    }
    void String(Node parent, const char* name, const QString& value)
    {
        file.AddTextChild(parent, QLatin1String(name), value);
    }
    // A group inside a group.
    Node Group(Node parent, const char* name)
    {
        // A null parent gives a null group instead of being dereferenced.
        if (parent == nullptr)
            return nullptr;
        // In tinyxml2 a node is created by, and belongs to, its document, so it is neither deleted
        // here nor usable after the document is gone.
        Node group = parent->GetDocument()->NewElement(name);
        parent->InsertEndChild(group);
        return group;
    }

private:
    XmlPropertyFile& file;
};

// Each read changes its output only when the value is present and readable.
class Reader {
public:
    explicit Reader(const XmlPropertyFile& xmlFile) : file(xmlFile) {}
    bool Int(Node parent, const char* name, int32_t& value) const
    {
        QString text;
        // ReadText reports success with 0, as the other XmlPropertyFile calls tested here do.
        if (file.ReadText(parent, QLatin1String(name), text) != 0)
            return false;
        bool ok = false;
        // Parsed into a local first, because toInt returns 0 on failure and would overwrite the
        // caller's present value.
        const int32_t parsed = text.trimmed().toInt(&ok);
        if (ok)
            value = parsed;
        return ok;
    }
    // A number (non-zero is true) or the words "true" and "false".
    bool Bool(Node parent, const char* name, bool& value) const
    {
        QString text;
        if (file.ReadText(parent, QLatin1String(name), text) != 0)
            return false;
        text = text.trimmed();
        bool ok = false;
        const int number = text.toInt(&ok);
        // Numbers are tried before words: "2" is true and "0" false. The words match in lower case
        // only, so "True" is refused and the output stays as it was.
        if (ok) {
            value = number != 0;
        } else if (text == QLatin1String("true") || text == QLatin1String("false")) {
            value = text == QLatin1String("true");
            ok = true;
        }
        return ok;
    }
    bool Float(Node parent, const char* name, float& value) const
    {
        double parsed = 0.0;
        // A double can exceed what a float holds: 1e39 is refused here instead of being narrowed
        // out of range.
        if (!Double(parent, name, parsed) || std::fabs(parsed) > std::numeric_limits<float>::max())
            return false;
        value = static_cast<float>(parsed);
        return true;
    }
    // Finite numbers only.
    bool Double(Node parent, const char* name, double& value) const
    {
        return file.ReadDouble(parent, QLatin1String(name), value) == 0;
    }
    bool String(Node parent, const char* name, QString& value) const
    {
        return file.ReadText(parent, QLatin1String(name), value) == 0;
    }
    static Node Group(Node parent, const char* name)
    {
        // The counterpart of Writer::Group. A missing group is null, and the reads below it are
        // then made with a null parent.
        return parent != nullptr ? parent->FirstChildElement(name) : nullptr;
    }

private:
    const XmlPropertyFile& file;
};

} // namespace

bool MediumProperties::SaveFile(const QString& path)
{
    XmlPropertyFile xml(path);
    Writer write(xml);
    xml.NewDocument();
    // LoadFile refuses a file without this header entry, whatever else the file holds.
    write.String(xml.AddChild(QStringLiteral("Header")), "MEDIUM_PROPERTY_VERSION", QStringLiteral("1.0"));

    const Node medium = xml.AddChild(QStringLiteral("Medium"));
    write.Int(medium, "mediumType", mediumType);
    const Node image = write.Group(medium, "Image");
    write.Int(image, "viewPoint", GetViewPoint());
    write.Bool(image, "useRenderAllColorways", GetUseRenderAllColorways());
    const Node turntableImage = write.Group(medium, "TurntableImage");
    write.Int(turntableImage, "imageCount", GetImageCount());
    // Both turntable bases declare GetDirection, so the base must be named; an unqualified call
    // would be ambiguous.
    write.Int(turntableImage, "direction", TurntableImageProperties::GetDirection());
    const Node video = write.Group(medium, "TurntableVideo");
    write.Int(video, "frameCount", GetFrameCount());
    write.Float(video, "totalDuration", GetTotalDuration());
    write.Float(video, "frameDuration", GetFrameDuration());
    write.Int(video, "direction", TurntableVideoProperties::GetDirection());
    // LoadFile goes on to "ImageSize" only when this value was read, and in the same way to "Etc"
    // only after "ratio". Renaming or dropping either cuts off the groups behind it.
    write.Int(video, "videoCodec", GetVideoCodec());

    const Node size = xml.AddChild(QStringLiteral("ImageSize"));
    write.Int(size, "sizePreset", GetSizePreset());
    write.Int(size, "orientation", GetOrientation());
    // Width and height are in the unit saved under "Etc" below: A4 is written as 210 by 297 here,
    // with unit 2 and 300 ppi there.
    write.Float(size, "width", GetWidth());
    write.Float(size, "height", GetHeight());
    write.Bool(size, "ratio", GetRatio());

    const Node etc = xml.AddChild(QStringLiteral("Etc"));
    const BackgroundColor& color = GetBackgroundColor();
    write.Bool(etc, "transparentBG", GetTransparentBG());
    write.Int(etc, "imageUnit", GetImageUnit());
    write.Float(etc, "imagePPI", GetImagePPI());
    write.Float(etc, "backgroundColor_R", color.red);
    write.Float(etc, "backgroundColor_G", color.green);
    write.Float(etc, "backgroundColor_B", color.blue);
    write.Float(etc, "backgroundColor_A", color.alpha);
    write.String(etc, "backgroundColor_Name", color.name);
    write.Double(etc, "ColorExposure", GetColorExposure());
    write.Double(etc, "ColorContrast", GetColorContrast());

    if (xml.Save() != 0) {
        ShowMessageBox(kSaveFailed);
        return false;
    }
    return true;
}

bool MediumProperties::LoadFile(const QString& path)
{
    // Called for its effect, not its result: a missing save folder is created or replaced before
    // the file is read.
    GetSavePath();
    XmlPropertyFile xml(path);
    const Reader read(xml);
    QString version;
    // The version text is not compared: every version so far has this form.
    if (xml.Load() != 0 || xml.FindChild(QStringLiteral("Header")) != 0 ||
        !read.String(xml.GetCurrent(), "MEDIUM_PROPERTY_VERSION", version)) {
        ShowMessageBox(kReadFailed);
        return false;
    }

    // What the file lacks keeps its present value.
    int32_t type = mediumType;
    // Values are gathered in locals that start from the present settings, and the members are
    // assigned only after the whole file has been read. A failed read has returned by then.
    int32_t viewPoint = GetViewPoint();
    bool allColorways = GetUseRenderAllColorways();
    int32_t imageCount = GetImageCount();
    int32_t imageDirection = TurntableImageProperties::GetDirection();
    int32_t frameCount = GetFrameCount();
    float totalDuration = GetTotalDuration();
    float frameDuration = GetFrameDuration();
    int32_t videoDirection = TurntableVideoProperties::GetDirection();
    int32_t codec = GetVideoCodec();
    // This flag, ratioRead and ppiRead each stand for the last value of their group being
    // readable. The first two also decide whether the next group is looked at.
    bool codecRead = false;
    if (xml.FindChild(QStringLiteral("Medium")) == 0) {
        const Node medium = xml.GetCurrent();
        read.Int(medium, "mediumType", type);
        const Node image = Reader::Group(medium, "Image");
        read.Int(image, "viewPoint", viewPoint);
        read.Bool(image, "useRenderAllColorways", allColorways);
        const Node turntableImage = Reader::Group(medium, "TurntableImage");
        read.Int(turntableImage, "imageCount", imageCount);
        read.Int(turntableImage, "direction", imageDirection);
        const Node video = Reader::Group(medium, "TurntableVideo");
        read.Int(video, "frameCount", frameCount);
        read.Float(video, "totalDuration", totalDuration);
        read.Float(video, "frameDuration", frameDuration);
        read.Int(video, "direction", videoDirection);
        codecRead = read.Int(video, "videoCodec", codec);
    }

    int32_t sizePreset = GetSizePreset();
    int32_t orientation = GetOrientation();
    float width = GetWidth();
    float height = GetHeight();
    bool ratio = GetRatio();
    bool sizeFound = false;
    bool ratioRead = false;
    // Without a readable codec the size is not searched for, ratioRead stays false and "Etc" is
    // passed over too, so all of those settings keep their present values.
    if (codecRead && xml.FindChild(QStringLiteral("ImageSize")) == 0) {
        sizeFound = true;
        const Node size = xml.GetCurrent();
        read.Int(size, "sizePreset", sizePreset);
        read.Int(size, "orientation", orientation);
        read.Float(size, "width", width);
        read.Float(size, "height", height);
        ratioRead = read.Bool(size, "ratio", ratio);
    }

    int32_t unit = GetImageUnit();
    float ppi = GetImagePPI();
    bool transparent = GetTransparentBG();
    double exposure = GetColorExposure();
    double contrast = GetColorContrast();
    BackgroundColor color = GetBackgroundColor();
    bool etcFound = false;
    bool ppiRead = false;
    if (ratioRead && xml.FindChild(QStringLiteral("Etc")) == 0) {
        etcFound = true;
        const Node etc = xml.GetCurrent();
        // A value that is missing or unreadable leaves its local alone; only the colour is cleared
        // before it is read.
        read.Bool(etc, "transparentBG", transparent);
        read.Int(etc, "imageUnit", unit);
        ppiRead = read.Float(etc, "imagePPI", ppi);
        // The colour is taken whole: a component the file lacks is 0, a
        // missing name empty.
        color = BackgroundColor{0.0f, 0.0f, 0.0f, 0.0f, QString()};
        read.Float(etc, "backgroundColor_R", color.red);
        read.Float(etc, "backgroundColor_G", color.green);
        read.Float(etc, "backgroundColor_B", color.blue);
        read.Float(etc, "backgroundColor_A", color.alpha);
        read.String(etc, "backgroundColor_Name", color.name);
        read.Double(etc, "ColorExposure", exposure);
        read.Double(etc, "ColorContrast", contrast);
    }

    mediumType = type;
    // Stored as an index without a range check; GetCountValue answers 0 for one it does not know.
    SetImageCount(imageCount);
    TurntableImageProperties::SetDirection(imageDirection);
    // The total duration is kept as stored; the frame duration follows from
    // it wherever the frame count is known.
    if (frameCount != GetFrameCount() || frameDuration != GetFrameDuration() || totalDuration != GetTotalDuration()) {
        // The order matters, because SetFrameDuration recomputes the total. With 8 frames, a
        // stored total of 10 and a frame duration of 1, the total first becomes 8, then
        // SetTotalDuration restores 10 and makes the frame duration 1.25. With an unknown frame
        // count the last call divides nothing, so the stored frame duration stays.
        SetFrameCount(frameCount);
        SetFrameDuration(frameDuration);
        SetTotalDuration(totalDuration);
    }
    TurntableVideoProperties::SetDirection(videoDirection);
    SetVideoCodec(codec);
    // Unit and resolution go through here even when "Etc" was not read; they then hold their
    // present values.
    Set(viewPoint, allColorways, sizePreset, orientation, width, height, ratio, unit, ppi);
    if (etcFound)
        SetEtc(transparent, exposure, contrast, color);
    // Tells whether the file was complete up to the last value of each group. Whatever was read
    // has been applied by now, also when the result is false.
    return codecRead && sizeFound && ratioRead && etcFound && ppiRead;
}

} // namespace Quilvane
