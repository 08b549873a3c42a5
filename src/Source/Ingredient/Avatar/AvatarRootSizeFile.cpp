/*
 * Keeps the avatar's body sizes in two forms: a map inside the avatar record, and a binary stream
 * for avatar size files. WriteAvatarSizeData fixes the order of the stream; LoadAvatarSizeStream,
 * ReadAvatarSizeIdentification and ReadAvatarSizeData take it apart in that same order, so a
 * change to one side needs the other and a new version number. A stream is first checked for
 * version and matching avatar, then read into local containers, and these replace the members only
 * when all of it has proved valid.
 */
#include "Source/Ingredient/Avatar/AvatarRoot.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Avatar/AvatarSizeFileVersions.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

// Positions in a body's list of lengths, except kWaist, which counts in the fatness values; its
// being equal to kHeadLength ties nothing together.
constexpr size_t kToNeck = 2;
constexpr size_t kNeckLength = 4;
constexpr size_t kHeadLength = 5;
constexpr size_t kWaist = 5;

QString Tr(const char* text)
{
    return QCoreApplication::translate("AvatarRoot", text);
}

// Reads each map element of the list into the item at its position, after
// resizing the items to the list's length.
template <typename T, typename Load>
void LoadListRecord(const KqVariantMap& map, const char* key, std::vector<T>& items, Load load)
{
    KqVariantArray list;
    if (!KqVariantMapGetList(map, key, list))
        return;
    // resize keeps items already there, so an element that is no map leaves the old item, or a
    // default one, at its position. If the key is absent the items stay untouched.
    items.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        KqVariantMap entry;
        if (list[i].toMap(entry))
            load(items[i], entry);
    }
}

template <typename T, typename Save>
KqVariant SaveListRecord(const std::vector<T>& items, Save save)
{
    KqVariantArray list;
    for (const T& item : items) {
        KqVariantMap entry;
        save(item, entry);
        list.push_back(KqVariantFromMap(entry));
    }
    return KqVariantFromList(list);
}

} // namespace

// fHeight and fFatness are derived from currentBody and not read back by LoadBodySize, which takes
// the body from mapBody.
void AvatarRoot::SaveBodySize(KqVariantMap& map) const
{
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(currentBody.GetTotalHeight()));
    KqVariantMapInsert(map, "fFatness", KqVariantFromFloat(currentBody.GetFatness(kWaist)));
    KqVariantMap body;
    SaveBodyRecord(currentBody, body);
    KqVariantMapInsert(map, "mapBody", KqVariantFromMap(body));
    KqVariantMapInsert(map, "listBodyLength", SaveListRecord(listBodyLengthMeasure, SaveBodyLengthMeasureRecord));
    KqVariantMapInsert(map, "listBodyFatness", SaveListRecord(listBodyFatnessMeasure, SaveBodyFatnessMeasureRecord));
    const size_t columns = listBodyMatrix.empty() ? 0 : listBodyMatrix.front().size();
    KqVariantMapInsert(map, "uiRow", KqVariantFromUInt(static_cast<unsigned int>(listBodyMatrix.size())));
    KqVariantMapInsert(map, "uiCol", KqVariantFromUInt(static_cast<unsigned int>(columns)));
    KqVariantArray bodies;
    // Flattened row by row, with the first row setting the width: in a matrix of 2 x 3, row 1
    // column 2 lands at index 5. Short rows are filled with default bodies, as a gap would shift
    // all later ones.
    for (const std::vector<Body>& row : listBodyMatrix)
        for (size_t c = 0; c < columns; ++c) {
            KqVariantMap entry;
            if (c < row.size())
                SaveBodyRecord(row[c], entry);
            else
                SaveBodyRecord(Body(), entry);
            bodies.push_back(KqVariantFromMap(entry));
        }
    KqVariantMapInsert(map, "listBodyMatrix", KqVariantFromList(bodies));
    KqVariantMapInsert(map, "listBodySegment", SaveListRecord(listBodySegment, SaveBodySegmentRecord));
}

void AvatarRoot::LoadBodySize(const KqVariantMap& map)
{
    KqVariantMap body;
    if (KqVariantMapGetMap(map, "mapBody", body))
        LoadBodyRecord(currentBody, body);
    LoadListRecord(map, "listBodyLength", listBodyLengthMeasure, LoadBodyLengthMeasureRecord);
    LoadListRecord(map, "listBodyFatness", listBodyFatnessMeasure, LoadBodyFatnessMeasureRecord);
    unsigned int rows = 0;
    unsigned int columns = 0;
    KqVariantMapGetUInt(map, "uiRow", rows);
    KqVariantMapGetUInt(map, "uiCol", columns);
    KqVariantArray bodies;
    const bool hasBodies = KqVariantMapGetList(map, "listBodyMatrix", bodies);
    // The matrix cannot hold more bodies than the record lists: a huge
    // "uiRow" × "uiCol" from a damaged record must not allocate.
    const uint64_t cells = static_cast<uint64_t>(rows) * columns;
    // cells is 64 bits wide, as 65536 x 65536 would wrap to 0 in 32 bits and pass. A 2 x 3 matrix
    // with 5 bodies is emptied; with 7, the last is ignored.
    if (cells > bodies.size()) {
        qCWarning(lcModel, "AvatarRoot: the size record's matrix of %u x %u bodies lists %zu; matrix emptied", rows,
                  columns, static_cast<size_t>(bodies.size()));
        rows = columns = 0;
    }
    listBodyMatrix.resize(rows);
    for (std::vector<Body>& row : listBodyMatrix)
        row.resize(columns);
    // After the matrix was emptied columns is 0 while cells still holds the old product, so this
    // test is what keeps the loop from dividing by zero.
    if (hasBodies && columns != 0) {
        // Elements beyond rows × columns have no place in the matrix.
        for (size_t i = 0; i < bodies.size() && i < cells; ++i) {
            KqVariantMap entry;
            // Undoes the flattening of SaveBodySize: with 3 columns, index 7 goes to row 2, column
            // 1.
            if (bodies[i].toMap(entry))
                LoadBodyRecord(listBodyMatrix[i / columns][i % columns], entry);
        }
    }
    LoadListRecord(map, "listBodySegment", listBodySegment, LoadBodySegmentRecord);
}

QByteArray AvatarRoot::WriteAvatarSizeData() const
{
    SizeStreamWriter out;
    const AvatarSkinQueries& queries = GetAvatarSkinQueries();
    out.WriteUInt32(kAvatarSizeFileNewestVersion);
    out.WriteString(qsAvatarID);
    // Together with the ID these counts identify the avatar on loading. They are 0 if no query is
    // installed or there is no skin, and IsIdentifiedBy refuses in both cases, whatever the file
    // says.
    out.WriteUInt32(queries.vertexCount && mainSkinController ? queries.vertexCount(mainSkinController) : 0);
    out.WriteUInt32(queries.triangleCount && mainSkinController ? queries.triangleCount(mainSkinController) : 0);
    out.WriteString(mainSkinController ? mainSkinController->GetName() : QString());
    out.WriteFloat(currentBody.GetTotalHeight());
    out.WriteFloat(currentBody.GetFatness(kWaist));
    WriteBodyBlock(currentBody, out);
    out.WriteUInt32(static_cast<uint32_t>(listBodyLengthMeasure.size()));
    for (const BodyLengthMeasure& measure : listBodyLengthMeasure)
        WriteBodyLengthMeasureBlock(measure, out);
    out.WriteUInt32(static_cast<uint32_t>(listBodyFatnessMeasure.size()));
    for (const BodyFatnessMeasure& measure : listBodyFatnessMeasure)
        WriteBodyFatnessMeasureBlock(measure, out);
    const size_t columns = listBodyMatrix.empty() ? 0 : listBodyMatrix.front().size();
    out.WriteUInt32(static_cast<uint32_t>(listBodyMatrix.size()));
    out.WriteUInt32(static_cast<uint32_t>(columns));
    for (const std::vector<Body>& row : listBodyMatrix)
        for (size_t c = 0; c < columns; ++c)
            WriteBodyBlock(c < row.size() ? row[c] : Body(), out);
    out.WriteUInt32(static_cast<uint32_t>(listBodySegment.size()));
    for (const BodySegment& segment : listBodySegment)
        WriteBodySegmentBlock(segment, out);
    return out.bytes;
}

bool AvatarRoot::SaveAvatarSizeFile(const QString& path)
{
    // Both refusals come before the file is touched, so that an existing
    // file stays as it was.
    if (listBodyMatrix.empty() || listBodyMatrix.front().empty()) {
        ShowMessageBox(Tr("Failed to save the Avatar Size file. No Body Space data found."));
        return false;
    }
    if (!mainSkinController) {
        ShowMessageBox(Tr("Failed to save the Avatar Size file. Main Skin Controller not specified."));
        return false;
    }
    // The container writes through a save file: the target is replaced only
    // once all of it is written.
    KqFile file(path, KQFILE_USING_FILEPATH, KqFileTypeAvatarSize);
    // A failed write gives no message here, and the Library's file record keeps its former path.
    if (!file.SetContent(WriteAvatarSizeData()) || !file.SaveFile())
        return false;
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAvatarSizeFileRecord))
        record->SetFromPath(path);
    return true;
}

// The avatar matches only if ID, vertex count and triangle count all agree. The null tests stand
// before the calls, since && stops at the first false.
bool AvatarRoot::IsIdentifiedBy(const QString& avatarID, uint32_t vertexCount, uint32_t triangleCount) const
{
    const AvatarSkinQueries& queries = GetAvatarSkinQueries();
    return avatarID == qsAvatarID && mainSkinController && queries.vertexCount && queries.triangleCount &&
           queries.vertexCount(mainSkinController) == vertexCount &&
           queries.triangleCount(mainSkinController) == triangleCount;
}

bool AvatarRoot::ReadAvatarSizeIdentification(SizeStreamReader& in, QString& avatarID, uint32_t& vertexCount,
                                              uint32_t& triangleCount)
{
    return in.ReadString(avatarID) && in.ReadUInt32(vertexCount) && in.ReadUInt32(triangleCount);
}

// Reads the stream from the skin name onwards. ok carries the first failure through the rest:
// later reads are skipped, though a loop already begun runs on over default items. The outputs are
// usable only if the result is true.
bool ReadAvatarSizeData(const AvatarRoot& root, SizeStreamReader& in, uint32_t version, Body& body,
                        std::vector<BodyLengthMeasure>& lengths, std::vector<BodyFatnessMeasure>& fatness,
                        BodyMatrix& matrix, std::vector<BodySegment>& segments)
{
    const AvatarSkinQueries& queries = GetAvatarSkinQueries();
    const Controller* skin = root.GetSkinController();
    const uint32_t jointCount = queries.jointCount && skin ? queries.jointCount(skin) : 0;
    QString skinName;
    float height = 0.0f;
    float waist = 0.0f;
    uint32_t count = 0;
    // Name, height and waist are read to get past them; the values used come from the body block.
    bool ok = in.ReadString(skinName) && in.ReadFloat(height) && in.ReadFloat(waist) && ReadBodyBlock(body, in);
    // Every block is at least its 4-byte name count (and more): counts are
    // bounded by the bytes left before anything is allocated.
    ok = ok && in.ReadCount(count, 17);
    if (ok) {
        lengths.assign(count, BodyLengthMeasure());
        for (BodyLengthMeasure& measure : lengths)
            ok = ok && ReadBodyLengthMeasureBlock(measure, in, jointCount);
    }
    ok = ok && in.ReadCount(count, 12);
    if (ok) {
        fatness.assign(count, BodyFatnessMeasure());
        for (BodyFatnessMeasure& measure : fatness)
            ok = ok && ReadBodyFatnessMeasureBlock(measure, in);
    }
    uint32_t rows = 0;
    uint32_t columns = 0;
    ok = ok && in.ReadUInt32(rows) && in.ReadUInt32(columns);
    // A body block is at least 20 bytes.
    // A row of no bodies, or a matrix of no rows, still costs memory: count
    // at least one of each against the bytes left.
    ok = ok && static_cast<uint64_t>(std::max<uint32_t>(rows, 1)) * std::max<uint32_t>(columns, 1) * 20 <=
                   static_cast<uint64_t>(in.BytesLeft());
    // The bytes left have been compared by now: 3 x 5 bodies need 300, and 4 rows of 0 columns
    // still need 80 (4 x 1 x 20).
    if (ok) {
        matrix.assign(rows, std::vector<Body>(columns));
        for (std::vector<Body>& row : matrix)
            for (Body& sample : row)
                ok = ok && ReadBodyBlock(sample, in);
    }
    ok = ok && in.ReadCount(count, 24);
    if (ok) {
        segments.assign(count, BodySegment());
        for (BodySegment& segment : segments)
            ok = ok && ReadBodySegmentBlock(segment, in);
    }
    // The repair runs only for old files whose second row starts with a head length of exactly
    // 178. Float holds that whole number without rounding, so == works here. The second row is
    // tested because the values to be replaced stand in the first.
    if (ok && version < kAvatarSizeFileHeadValuesVersion && matrix.size() > 1 && !matrix[1].empty() &&
        matrix[1][0].GetLength(kHeadLength) == 178.0f) {
        // Version-0 files carry two first-row bodies whose head and neck
        // values were written wrong.
        for (size_t c = 0; c < 2 && c < matrix[0].size(); ++c) {
            std::vector<float>& values = matrix[0][c].listBodyLengthMeasurement;
            // A size above 5 also covers positions 2 and 4, so one test does for all three writes.
            if (values.size() > kHeadLength) {
                values[kToNeck] = 1309.0f;
                values[kNeckLength] = 67.0f;
                values[kHeadLength] = 178.0f;
            }
        }
        if (body.listBodyLengthMeasurement.size() > kHeadLength)
            body.listBodyLengthMeasurement[kHeadLength] = 178.0f;
    }
    // Checked after the repair, so that the validity test sees the values that will be used. Short
    // reads and inconsistent sizes give the same message.
    if (!ok || !root.IsSizingDataValid(matrix, lengths, fatness, segments)) {
        ShowMessageBox(Tr("Invalid Avatar Size data."));
        return false;
    }
    return true;
}

// The avatar's sizes stay as they were whenever false comes back; apply is only handed on to the
// last step.
bool AvatarRoot::LoadAvatarSizeStream(const QByteArray& stream, bool apply)
{
    SizeStreamReader in(stream);
    uint32_t version = 0;
    if (!in.ReadUInt32(version)) {
        ShowMessageBox(Tr("Invalid Avatar Size data."));
        return false;
    }
    if (version > kAvatarSizeFileNewestVersion) {
        ShowMessageBox(Tr("Failed to load the Avatar Size file. The file was created in a higher version."));
        return false;
    }
    // Files below this version hold no identification, so they are accepted for whichever avatar
    // is loaded; only their contents can still get them refused.
    if (version >= kAvatarSizeFileAvatarVersion) {
        QString id;
        uint32_t vertices = 0;
        uint32_t triangles = 0;
        if (!ReadAvatarSizeIdentification(in, id, vertices, triangles)) {
            ShowMessageBox(Tr("Invalid Avatar Size data."));
            return false;
        }
        if (!IsIdentifiedBy(id, vertices, triangles)) {
            ShowMessageBox(Tr("No matching Avatar."));
            return false;
        }
    }
    return LoadAvatarSizeData(in, version, apply);
}

// Gets the bytes for LoadAvatarSizeStream from either form of the file. An empty file yields false
// without a message.
bool AvatarRoot::ReadAvatarSizeFile(const QString& path, QByteArray& stream)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        ShowMessageBox(Tr("Failed to load the Avatar Size file. Invalid file path."));
        return false;
    }
    if (info.size() == 0)
        return false;
    KqFile container(path, KQFILE_USING_FILEPATH, KqFileTypeAvatarSize, QStringLiteral("r"));
    // The header decides the form: without a valid one of this type the whole file is taken as the
    // bare stream.
    if (container.IsHeaderValid() && container.GetType() == KqFileTypeAvatarSize)
        return container.GetContent(stream);
    QFile plain(path);
    if (!plain.open(QIODevice::ReadOnly)) {
        ShowMessageBox(Tr("Failed to load the Avatar Size file. Invalid file path."));
        return false;
    }
    stream = plain.readAll();
    return !stream.isEmpty();
}

bool AvatarRoot::LoadAvatarSizeData(SizeStreamReader& in, uint32_t version, bool apply)
{
    // Locals hold the data until it has been validated, so the five members change together or not
    // at all.
    Body body;
    std::vector<BodyLengthMeasure> lengths;
    std::vector<BodyFatnessMeasure> fatness;
    BodyMatrix matrix;
    std::vector<BodySegment> segments;
    if (!ReadAvatarSizeData(*this, in, version, body, lengths, fatness, matrix, segments))
        return false;
    currentBody = std::move(body);
    listBodyLengthMeasure = std::move(lengths);
    listBodyFatnessMeasure = std::move(fatness);
    listBodyMatrix = std::move(matrix);
    listBodySegment = std::move(segments);
    // Without apply the sizes are only stored, and calling ApplyBodySize is left to the caller.
    if (apply)
        ApplyBodySize();
    return true;
}

} // namespace Quilvane
