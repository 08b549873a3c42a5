/*
 * Converts the multiview dialog's record to and from two forms: a text file with one value per
 * line, and keys in a QSettings store. In the file, position alone identifies a value, so Read and
 * ToBytes must keep the same line order. File reading is strict: LineReader stops at the first
 * fault and the record is dropped. Loading from the store is lenient: each value is judged alone,
 * and an unusable number leaves a default. Both forms share the range constants and the matrix
 * texts.
 */
#include "Source/Common/MultiviewSettingsFile.h"

#include <climits>
#include <cmath>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

#include "Source/Common/BaseLog.h"

namespace Quilvane {

namespace {

const char* const kSizeGroup = "garment_window_size";
const char* const kSaveGroup = "save_as";
const char* const kLayoutGroup = "layout";
const char* const kItemsGroup = "items";
const char* const kViewGroup = "VIEW3D";
const char* const kCameraGroup = "camera_status";
const char* const kDistanceKey = "camera_distance";

constexpr double kMinSize = 1.0;
constexpr double kMaxSize = 1000000000.0;
constexpr int kPresetCount = 13;
constexpr int kUnitCount = 4;
constexpr int kMaxResolution = 1000;
// Indexes 0 to 6 stand for 2 to 8 views, so this must move together with kMaxViews.
constexpr int kViewCountIndexes = 7;
constexpr int kLayoutIndexes = 4;

QString Tr(const char* text)
{
    return QCoreApplication::translate("DialogMultiview", text);
}

// Six significant digits, so large or fine values are rounded: 1234567 becomes "1.23457e+06",
// which LineReader::Double reads back as 1234570.
QByteArray Number(double value)
{
    return QByteArray::number(value, 'g', 6);
}

// View 0 gives "items/VIEW3D/item_0". The slashes nest groups, yet one beginGroup with this path
// needs just one endGroup.
QString ViewGroup(int index)
{
    return QStringLiteral("%1/%2/item_%3").arg(QLatin1String(kItemsGroup), QLatin1String(kViewGroup)).arg(index);
}

// Reads the lines in order; the first fault names its line.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes)
    {
        lines = bytes.split('\n');
        for (QByteArray& line : lines)
            if (line.endsWith('\r'))
                line.chop(1);
        // A final line feed, and blank lines after the last value, end the
        // file without a value.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
    }

    // Both bounds are inclusive. On failure the target keeps its old value and error holds the
    // reason, so calls can be chained with && and the first fault is the one reported.
    bool Int(int low, int high, int& value)
    {
        if (!Next())
            return false;
        bool ok = false;
        const int read = current.toInt(&ok);
        if (!ok || read < low || read > high)
            return Fail(Tr("line %1 holds \"%2\" where a whole number from %3 to %4 belongs")
                            .arg(number)
                            .arg(QString::fromLatin1(current.left(40)))
                            .arg(low)
                            .arg(high));
        value = read;
        return true;
    }

    bool Double(double low, double high, double& value)
    {
        if (!Next())
            return false;
        bool ok = false;
        const double read = current.toDouble(&ok);
        if (!ok || !std::isfinite(read) || read < low || read > high)
            return Fail(Tr("line %1 holds \"%2\" where a number from %3 to %4 belongs")
                            .arg(number)
                            .arg(QString::fromLatin1(current.left(40)))
                            .arg(low)
                            .arg(high));
        value = read;
        return true;
    }

    bool Matrix(std::array<float, 16>& matrix)
    {
        if (!Next())
            return false;
        const QStringList parts = QString::fromLatin1(current).split(QLatin1Char('|'));
        const std::optional<std::array<float, 16>> read = MultiviewSettingsFile::MatrixFromTexts(parts);
        if (!read)
            return Fail(Tr("line %1 does not hold 16 numbers separated by \"|\"").arg(number));
        matrix = *read;
        return true;
    }

    bool AtEnd() const { return number >= lines.size(); }
    int LineNumber() const { return number; }
    QString error;

private:
    // Steps to the next line. Because number is raised after the line is taken, it then equals the
    // 1-based number of the current line, which is what the messages print; before the first call
    // it is 0.
    bool Next()
    {
        if (number >= lines.size())
            return Fail(Tr("the file ends before line %1").arg(number + 1));
        current = lines.at(number++).trimmed();
        return true;
    }

    bool Fail(const QString& text)
    {
        error = text;
        return false;
    }

    QList<QByteArray> lines;
    QByteArray current;
    int number = 0;
};

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

// Text k comes from element 4 * (k % 4) + k / 4, which swaps rows and columns of the memory order:
// text 1 is element 4 and text 4 is element 1. MatrixFromTexts uses the same index formula and so
// undoes the swap; change both or neither.
QStringList MultiviewSettingsFile::MatrixToTexts(const std::array<float, 16>& matrix)
{
    QStringList texts;
    for (int k = 0; k < 16; ++k)
        texts << QString::number(matrix[4 * (k % 4) + k / 4], 'g', 6);
    return texts;
}

std::optional<std::array<float, 16>> MultiviewSettingsFile::MatrixFromTexts(const QStringList& texts)
{
    if (texts.size() != 16)
        return std::nullopt;
    std::array<float, 16> matrix{};
    for (int k = 0; k < 16; ++k) {
        bool ok = false;
        const float value = texts.at(k).trimmed().toFloat(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        matrix[4 * (k % 4) + k / 4] = value;
    }
    return matrix;
}

// Parses in two parts: eleven fixed lines, the last being the number of views, then one line per
// view plus a matrix line for each captured one. Three views with one captured therefore make 11 +
// 3 + 1 = 15 lines.
std::optional<MultiviewSettings> MultiviewSettingsFile::Read(const QByteArray& bytes, QString* error)
{
    if (bytes.size() > kMaxFileBytes) {
        SetError(error, Tr("the file is larger than a settings file can be"));
        return std::nullopt;
    }
    LineReader reader(bytes);
    MultiviewSettings settings;
    int transparent = 0;
    int separate = 0;
    int count = 0;
    // The && chain consumes the lines in file order and stops at the first fault, which keeps the
    // error text of that line. The two flags accept any int, and any value but 0 means true.
    bool ok = reader.Int(0, kPresetCount - 1, settings.preset) && reader.Int(0, 1, settings.orientation) &&
              reader.Double(kMinSize, kMaxSize, settings.width) && reader.Double(kMinSize, kMaxSize, settings.height) &&
              reader.Int(0, kUnitCount - 1, settings.unit) && reader.Int(0, kMaxResolution, settings.resolution) &&
              reader.Int(0, kViewCountIndexes - 1, settings.viewCountIndex) &&
              reader.Int(0, kLayoutIndexes - 1, settings.layoutIndex) && reader.Int(INT_MIN, INT_MAX, transparent) &&
              reader.Int(INT_MIN, INT_MAX, separate) && reader.Int(0, kMaxViews, count);
    settings.transparent = transparent != 0;
    settings.saveSeparate = separate != 0;
    for (int i = 0; ok && i < count; ++i) {
        MultiviewSettings::View view;
        // The matrix line exists only after position 8, so it must not be consumed for other
        // positions; those views keep the identity matrix.
        ok = reader.Int(0, kPositionCount - 1, view.position) &&
             (view.position != kCapturedPosition || reader.Matrix(view.matrix));
        settings.views << view;
    }
    // Leftover lines reject the file too, so a view count lower than the views written is noticed.
    if (ok && !reader.AtEnd()) {
        reader.error = Tr("line %1 follows the last view").arg(reader.LineNumber() + 1);
        ok = false;
    }
    if (!ok) {
        SetError(error, reader.error);
        return std::nullopt;
    }
    return settings;
}

std::optional<MultiviewSettings> MultiviewSettingsFile::ReadFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, Tr("\"%1\" cannot be opened: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // One byte beyond the limit is enough for Read to see that the file is too large, without
    // loading all of a huge file.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // A failed read can also return bytes that look like a short file, so the device error is
    // checked before parsing.
    if (file.error() != QFileDevice::NoError) {
        SetError(error, Tr("\"%1\" cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QString reason;
    std::optional<MultiviewSettings> settings = Read(bytes, &reason);
    if (!settings)
        SetError(error, Tr("\"%1\" is not a multiview settings file: %2").arg(path, reason));
    return settings;
}

// Writes the lines in exactly the order Read expects. Values are not range-checked here, so a
// record outside Read's limits produces a file that Read rejects.
QByteArray MultiviewSettingsFile::ToBytes(const MultiviewSettings& settings)
{
    QByteArray bytes;
    const auto line = [&bytes](const QByteArray& value) { bytes += value + '\n'; };
    line(QByteArray::number(settings.preset));
    line(QByteArray::number(settings.orientation));
    line(Number(settings.width));
    line(Number(settings.height));
    line(QByteArray::number(settings.unit));
    line(QByteArray::number(settings.resolution));
    line(QByteArray::number(settings.viewCountIndex));
    line(QByteArray::number(settings.layoutIndex));
    line(settings.transparent ? "1" : "0");
    line(settings.saveSeparate ? "1" : "0");
    line(QByteArray::number(settings.views.size()));
    for (const MultiviewSettings::View& view : settings.views) {
        line(QByteArray::number(view.position));
        // Only captured views write their matrix; the matrix of a view at a preset position is
        // lost and reads back as the identity.
        if (view.position == kCapturedPosition)
            line(MatrixToTexts(view.matrix).join(QLatin1Char('|')).toLatin1());
    }
    return bytes;
}

bool MultiviewSettingsFile::Write(const QString& path, const MultiviewSettings& settings, QString* error)
{
    QSaveFile file(path);
    const QByteArray bytes = ToBytes(settings);
    // The order matters: commit puts the new content in place of the old file and is reached only
    // after every byte was accepted. When an earlier step fails, the temporary file is discarded
    // with the QSaveFile object.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString text = Tr("\"%1\" cannot be written: %2").arg(path, file.errorString());
        qCWarning(lcBase).noquote() << text;
        SetError(error, text);
        return false;
    }
    return true;
}

// Group names are relative to the store's current group, so callers must pass the store with no
// group open. Each beginGroup is closed before the next one for the same reason.
void MultiviewSettingsStore::Store(QSettings& store, const MultiviewSettings& settings, const Extra& extra,
                                   bool multiview)
{
    store.beginGroup(QLatin1String(kSizeGroup));
    store.setValue(QStringLiteral("size_preset"), settings.preset);
    store.setValue(QStringLiteral("size_direction"), settings.orientation);
    store.setValue(QStringLiteral("size_width"), settings.width);
    store.setValue(QStringLiteral("size_height"), settings.height);
    store.setValue(QStringLiteral("size_unit"), settings.unit);
    store.setValue(QStringLiteral("size_resolution"), settings.resolution);
    store.setValue(QStringLiteral("size_custom_width"), extra.customWidth);
    store.setValue(QStringLiteral("size_custom_height"), extra.customHeight);
    store.setValue(QStringLiteral("size_custom_unit"), extra.customUnit);
    store.setValue(QStringLiteral("size_custom_ppi"), extra.customResolution);
    store.endGroup();
    store.beginGroup(QLatin1String(kSaveGroup));
    store.setValue(QStringLiteral("save_transparent"), settings.transparent);
    store.setValue(QStringLiteral("save_all_colorway"), extra.allColorways);
    if (multiview)
        store.setValue(QStringLiteral("save_separated"), settings.saveSeparate);
    store.endGroup();
    // Outside multiview mode, the layout, the views and "save_separated" keep what an earlier
    // multiview run stored.
    if (!multiview)
        return;
    store.beginGroup(QLatin1String(kLayoutGroup));
    store.setValue(QStringLiteral("layout"), extra.layoutCode);
    // Stored as the real count, not the box index: index 2 is stored as 4. Load subtracts the 2
    // again.
    store.setValue(QStringLiteral("preview_count"), settings.viewCountIndex + 2);
    store.endGroup();
    for (int i = 0; i < settings.views.size(); ++i)
        StoreView(store, i, settings.views.at(i));
}

// Settings and extra come in holding the defaults and are overwritten value by value. A number
// that is missing, unreadable or out of range is skipped without affecting its neighbours, and
// nothing is reported to the caller.
void MultiviewSettingsStore::Load(QSettings& store, MultiviewSettings& settings, Extra& extra)
{
    // A stored value of the wrong kind is no value: the default stays.
    const auto readInt = [&store](const char* key, int low, int high, int& value) {
        bool ok = false;
        const int read = store.value(QLatin1String(key)).toInt(&ok);
        if (store.contains(QLatin1String(key)) && ok && read >= low && read <= high)
            value = read;
    };
    const auto readDouble = [&store](const char* key, double low, double high, double& value) {
        bool ok = false;
        const double read = store.value(QLatin1String(key)).toDouble(&ok);
        if (store.contains(QLatin1String(key)) && ok && std::isfinite(read) && read >= low && read <= high)
            value = read;
    };
    // toBool has no failure flag, so any value that is present is taken as QVariant converts it.
    const auto readBool = [&store](const char* key, bool& value) {
        if (store.contains(QLatin1String(key)))
            value = store.value(QLatin1String(key)).toBool();
    };
    store.beginGroup(QLatin1String(kSizeGroup));
    readInt("size_preset", 0, kPresetCount - 1, settings.preset);
    readInt("size_direction", 0, 1, settings.orientation);
    readDouble("size_width", kMinSize, kMaxSize, settings.width);
    readDouble("size_height", kMinSize, kMaxSize, settings.height);
    readInt("size_unit", 0, kUnitCount - 1, settings.unit);
    readInt("size_resolution", 0, kMaxResolution, settings.resolution);
    // An unset custom size is stored as -1, which lies below kMinSize and is skipped here, so a
    // fresh Extra still ends up with -1.
    readDouble("size_custom_width", kMinSize, kMaxSize, extra.customWidth);
    readDouble("size_custom_height", kMinSize, kMaxSize, extra.customHeight);
    readInt("size_custom_unit", 0, kUnitCount - 1, extra.customUnit);
    readInt("size_custom_ppi", 0, kMaxResolution, extra.customResolution);
    store.endGroup();
    store.beginGroup(QLatin1String(kSaveGroup));
    readBool("save_transparent", settings.transparent);
    readBool("save_all_colorway", extra.allColorways);
    readBool("save_separated", settings.saveSeparate);
    store.endGroup();
    store.beginGroup(QLatin1String(kLayoutGroup));
    readInt("layout", 0, 4, extra.layoutCode);
    // Starts from the caller's count, so a missing or out-of-range "preview_count" leaves
    // viewCountIndex as it was.
    int count = settings.viewCountIndex + 2;
    readInt("preview_count", 2, MultiviewSettingsFile::kMaxViews, count);
    settings.viewCountIndex = count - 2;
    store.endGroup();
    // The new list is built apart because the old views still supply the fallback matrices. The
    // result has exactly count views: with 4 wanted and 2 in the record, views 2 and 3 fall back
    // to the identity.
    QList<MultiviewSettings::View> views;
    for (int i = 0; i < count; ++i)
        views << LoadView(store, i,
                          i < settings.views.size() ? settings.views.at(i).matrix : MultiviewSettings::View().matrix);
    settings.views = views;
}

void MultiviewSettingsStore::StoreView(QSettings& store, int index, const MultiviewSettings::View& view)
{
    store.beginGroup(ViewGroup(index));
    store.setValue(QStringLiteral("camera_position"), view.position);
    store.setValue(QStringLiteral("matrix"), MultiviewSettingsFile::MatrixToTexts(view.matrix));
    store.endGroup();
}

// Position and matrix are judged separately. The fallback matrix serves only when the key is
// absent; a present but unreadable one gives the identity instead.
MultiviewSettings::View MultiviewSettingsStore::LoadView(QSettings& store, int index,
                                                         const std::array<float, 16>& fallback)
{
    MultiviewSettings::View view;
    view.position = DefaultPosition(index);
    view.matrix = fallback;
    store.beginGroup(ViewGroup(index));
    bool ok = false;
    const int position = store.value(QStringLiteral("camera_position")).toInt(&ok);
    if (ok && position >= 0 && position < MultiviewSettingsFile::kPositionCount)
        view.position = position;
    if (store.contains(QStringLiteral("matrix"))) {
        // A list of any other length reads as the identity.
        view.matrix = MultiviewSettingsFile::MatrixFromTexts(store.value(QStringLiteral("matrix")).toStringList())
                          .value_or(MultiviewSettings::View().matrix);
    }
    store.endGroup();
    return view;
}

// The first four views get positions 0, 2, 3 and 4, skipping 1; every later index gets 0.
int MultiviewSettingsStore::DefaultPosition(int index)
{
    switch (index) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    default: return 0;
    }
}

// A missing, unreadable, non-finite, zero or negative distance gives kDefaultCameraDistance, so
// callers always receive a finite positive number.
float MultiviewSettingsStore::LoadCameraDistance(QSettings& store)
{
    store.beginGroup(QLatin1String(kCameraGroup));
    bool ok = false;
    const float distance = store.value(QLatin1String(kDistanceKey)).toFloat(&ok);
    store.endGroup();
    return ok && std::isfinite(distance) && distance > 0.0f ? distance : kDefaultCameraDistance;
}

// Stores the distance unchecked; LoadCameraDistance does the filtering.
void MultiviewSettingsStore::SaveCameraDistance(QSettings& store, float distance)
{
    store.beginGroup(QLatin1String(kCameraGroup));
    store.setValue(QLatin1String(kDistanceKey), distance);
    store.endGroup();
}

void MultiviewSettingsStore::RemoveCameraDistance(QSettings& store)
{
    store.beginGroup(QLatin1String(kCameraGroup));
    store.remove(QLatin1String(kDistanceKey));
    store.endGroup();
}

// Removing a group takes all keys below it, so "items" also drops views with an index above the
// current count. The camera group is left out on purpose of the separate RemoveCameraDistance.
void MultiviewSettingsStore::Clear(QSettings& store)
{
    for (const char* group : {kSizeGroup, kItemsGroup, kSaveGroup, kLayoutGroup})
        store.remove(QLatin1String(group));
}

} // namespace Quilvane
