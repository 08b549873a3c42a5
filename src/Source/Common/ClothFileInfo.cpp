/*
 * Turns garment save-history entries into scrambled text with an MD5 check and back, and keeps the
 * list of entries. SaveList passes each entry through SaveToMap and ScrambleWide; LoadList goes
 * back through LoadFromMap, UnscrambleWide and ParseRecordText. ReadFromFile takes older entries
 * from a stream and joins ParseRecordText from version 200 on, with branches of its own below
 * that. Where an entry is checked, the digest is taken over text rebuilt from the parsed parts, so
 * number formatting and each space, the trailing one included, belong to the format.
 */
#include "Source/Common/ClothFileInfo.h"

#include <cstring>
#include <utility>

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringList>

#include "Source/Common/ClothFileInfoVersions.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/ValueMapText.h"

namespace Quilvane {

namespace {

// The substitution of the sixteen digit characters: kDigits[i] becomes
// kSubstitute[i]. Stored entries read only with the tables they were
// written with.
constexpr char kDigits[] = "0123456789abcdef";
// Each digit occurs exactly once here, so the inverse search in Substitute finds one match for
// every digit.
constexpr char kSubstitute[] = "7c2e94fa0d35b186";
// Offsets of the swap pass.
constexpr int kOffsets[20] = {7, 3, 11, 5, 13, 2, 17, 19, 1, 23, 29, 6, 31, 4, 37, 9, 41, 8, 43, 12};

constexpr const char kRecordKey[] = "qsEncKey";
constexpr const char kListKey[] = "listClothFileInfo";
// Longest word the older forms may hold.
constexpr int kMaxWordBytes = 1023;

// A character outside the table comes back unchanged, which is how stray input reaches DigitValue.
QChar Substitute(QChar c, bool inverse)
{
    const char* from = inverse ? kSubstitute : kDigits;
    const char* to = inverse ? kDigits : kSubstitute;
    for (int i = 0; i < 16; ++i)
        if (c == QLatin1Char(from[i]))
            return QLatin1Char(to[i]);
    return c;
}

// Each swap undoes itself, so the inverse makes the same swaps from the last index to the first.
// With four characters the partners of 0, 1, 2, 3 are 3, 0, 1, 0, and "abcd" becomes "acdb".
void SwapPass(QString& s, bool inverse)
{
    const qsizetype n = s.size();
    if (n == 0)
        return;
    for (qsizetype step = 0; step < n; ++step) {
        const qsizetype i = inverse ? n - 1 - step : step;
        // The partner depends on the length as well as the index, so a text that lost characters
        // does not unscramble to the start of the original.
        const qsizetype j = (i + kOffsets[i % 20]) % n;
        const QChar held = s[i];
        s[i] = s[j];
        s[j] = held;
    }
}

// The value of one unscrambled digit as the stored form reads it.
int DigitValue(QChar c)
{
    // Only lowercase letters read as hexadecimal: 'A' gives 17, and characters below '0' give
    // negative values. The unscramblers mask their results for this reason.
    const int code = c.unicode();
    return code < 'a' ? code - '0' : code - 'a' + 10;
}

// Unscrambled digits before they are grouped into code units.
QString UnscrambledDigits(const QString& in)
{
    QString s = in;
    SwapPass(s, true);
    for (QChar& c : s)
        c = Substitute(c, true);
    return s;
}

// Filled in one pass, so that a field holding "%n" is never filled again.
QString CheckText(int first, const QString& second, int third, const QString& fourth)
{
    // The trailing space is part of the digested text and also separates the record from the
    // digest that SaveToMap appends.
    return QStringLiteral("%1 %2 %3 %4 ").arg(QString::number(first), second, QString::number(third), fourth);
}

QStringList Parts(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// One whitespace-delimited word of at most kMaxWordBytes bytes; false when
// none can be read or it is longer.
bool ReadWord(FILE* file, QByteArray& word)
{
    char buffer[kMaxWordBytes + 2] = {};
    // The width is one more than the limit, so an overlong word shows up as 1024 bytes and is
    // refused instead of being cut silently. The buffer holds those 1024 bytes and the terminator.
    if (std::fscanf(file, "%1024s", buffer) != 1)
        return false;
    if (std::strlen(buffer) > static_cast<size_t>(kMaxWordBytes))
        return false;
    word = QByteArray(buffer);
    // The "\n" of the pattern: any white space after the word.
    int c = 0;
    while ((c = std::fgetc(file)) != EOF && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {}
    // The loop has read one character too many; putting it back lets the next read start on it.
    if (c != EOF)
        std::ungetc(c, file);
    return true;
}

bool ToInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

} // namespace

QString Md5Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

namespace {

// digits hexadecimal digits per code unit (its low 4 × digits bits).
void Scramble(const QString& in, QString& out, int digits)
{
    // Clearing out first means in and out must be different strings; the unscramblers have the
    // same rule.
    out.clear();
    out.reserve(in.size() * digits);
    // Without the mask, a unit above 0xff would print more than two digits in the narrow form and
    // shift the pairs after it. In the wide form 'A' prints as "0041", is substituted to "779c"
    // and swapped to "79c7".
    const int mask = digits == 4 ? 0xffff : 0xff;
    for (QChar unit : in)
        out += QStringLiteral("%1").arg(unit.unicode() & mask, digits, 16, QLatin1Char('0'));
    for (QChar& c : out)
        c = Substitute(c, false);
    SwapPass(out, false);
}

} // namespace

void ScrambleWide(const QString& in, QString& out)
{
    Scramble(in, out, 4);
}

void ScrambleNarrow(const QString& in, QString& out)
{
    Scramble(in, out, 2);
}

void UnscrambleWide(const QString& in, QString& out)
{
    out.clear();
    const QString s = UnscrambledDigits(in);
    // One to three digits left over at the end are dropped.
    for (qsizetype i = 0; i + 4 <= s.size(); i += 4) {
        const int value =
            DigitValue(s[i]) * 4096 + DigitValue(s[i + 1]) * 256 + DigitValue(s[i + 2]) * 16 + DigitValue(s[i + 3]);
        out += QChar(static_cast<char16_t>(value & 0xffff));
    }
}

void UnscrambleNarrow(const QString& in, QString& out)
{
    out.clear();
    const QString s = UnscrambledDigits(in);
    for (qsizetype i = 0; i + 2 <= s.size(); i += 2)
        out += QChar(static_cast<char16_t>((DigitValue(s[i]) * 16 + DigitValue(s[i + 1])) & 0xff));
}

void ClothFileInfo::SetID(const QString& id)
{
    ID = id.isEmpty() ? QStringLiteral("test") : id;
}

void ClothFileInfo::SaveToMap(KqVariantMap& map)
{
    // The entry itself changes, not just its stored form: after a save, AddSave compares the next
    // user name with "test".
    ID = QStringLiteral("test");
    if (ClientVersion.isEmpty())
        ClientVersion = QStringLiteral("0.0.0.0");
    const QString record = CheckText(ModifCount, QString::fromLatin1(ID.toLatin1()), FileVersion, ClientVersion);
    QString stored;
    // The digest becomes the fifth word of the text. A client version holding a space would push
    // it further back, and the entry would fail its check on loading.
    ScrambleWide(record + Md5Hex(record), stored);
    SetValueMapString(map, kRecordKey, stored);
}

bool ClothFileInfo::LoadFromMap(const KqVariantMap& map)
{
    QString stored;
    GetValueMapString(map, kRecordKey, stored);
    QString text;
    UnscrambleWide(stored, text);
    // An empty stored text yields no parts and is refused there.
    return ParseRecordText(text);
}

// The single & below is deliberate in effect: it runs both conversions, so both numbers are set
// even when the first fails.
bool ClothFileInfo::ParseRecordText(const QString& text)
{
    const QStringList parts = Parts(text);
    if (parts.size() < 5)
        return false;
    // A number that does not read counts as 0 and fails the entry: its
    // check would otherwise pass with the 0 in place of the damaged text.
    const bool numbers = ToInt(parts[0], ModifCount) & ToInt(parts[2], FileVersion);
    ID = parts[1];
    ClientVersion = parts[3];
    // The numbers are formatted anew, so only their plain spelling passes: "007" reads as 7 and is
    // checked as "7".
    const QString check = CheckText(ModifCount, QString::fromLatin1(ID.toLatin1()), FileVersion,
                                    QString::fromLatin1(ClientVersion.toLatin1()));
    return numbers && Md5Hex(check) == parts[4];
}

// The version decides three things in turn: how the text is taken from the stream (one word below
// 50), how it is unscrambled (narrow below 57) and how its parts are laid out.
bool ClothFileInfo::ReadFromFile(FILE* file, unsigned fileVersion)
{
    if (file == nullptr)
        return false;
    QString stored;
    if (fileVersion < kGarmentBinaryVersion) {
        QByteArray word;
        if (!ReadWord(file, word))
            return false;
        stored = FromLocal8Bit(word);
    } else if (!ReadLengthPrefixedString(file, stored)) {
        return false;
    }
    QString text;
    if (fileVersion < kGarmentHistoryWideScrambleVersion)
        UnscrambleNarrow(stored, text);
    else
        UnscrambleWide(stored, text);

    if (fileVersion >= kGarmentHistoryRecordTextVersion)
        return ParseRecordText(text);
    // The entry has been consumed from the stream, but the fields keep the values they had.
    if (fileVersion == kGarmentHistoryUncheckedVersion)
        return true;
    const QStringList parts = Parts(text);
    for (const QString& part : parts)
        if (part.toLocal8Bit().size() > kMaxWordBytes)
            return false;
    if (fileVersion < kGarmentHistoryUncheckedVersion) {
        // Three counters, four words kept only for the check, the check.
        if (parts.size() < 8)
            return false;
        int counters[3] = {};
        for (int i = 0; i < 3; ++i)
            if (!ToInt(parts[i], counters[i]))
                return false;
        // The fields are set before the check, so they stay changed when it fails.
        oldCounter1 = counters[0];
        oldCounter2 = counters[1];
        ModifCount = counters[2];
        const QString check = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 ")
                                  .arg(QString::number(counters[0]), QString::number(counters[1]),
                                       QString::number(counters[2]), parts[3], parts[4], parts[5], parts[6]);
        return Md5Hex(check) == parts[7];
    }
    // Versions 56 and 57: edit count, ID and digest.
    if (fileVersion < kGarmentHistorySaveVersionsVersion) {
        if (parts.size() < 3 || !ToInt(parts[0], ModifCount))
            return false;
        ID = parts[1];
        return Md5Hex(QStringLiteral("%1 %2 ").arg(QString::number(ModifCount), ID)) == parts[2];
    }
    // Up to the record text: with or without the ID.
    if (parts.size() < 4)
        return false;
    // Without the ID the stored text has two spaces after the edit count. Parts drops the empty
    // part between them, leaving four parts instead of five, and the check text below has to put
    // the double space back.
    const bool withId = parts.size() > 4;
    bool numbers = ToInt(parts[0], ModifCount);
    if (withId)
        ID = parts[1];
    numbers &= ToInt(parts[withId ? 2 : 1], FileVersion);
    bool clientRead = false;
    // In these versions the program version is a single unsigned number, and it is stored in
    // ClientVersion only once the check has passed.
    const uint client = parts[withId ? 3 : 2].toUInt(&clientRead);
    if (!numbers || !clientRead)
        return false;
    const QString check =
        withId ? CheckText(ModifCount, ID, FileVersion, QString::number(client))
               : QStringLiteral("%1  %2 %3 ")
                     .arg(QString::number(ModifCount), QString::number(FileVersion), QString::number(client));
    if (Md5Hex(check) != parts[withId ? 4 : 3])
        return false;
    ClientVersion = QString::number(client);
    return true;
}

void ClothFileInfo::AddSave(std::vector<ClothFileInfo>& entries, const QString& userName, int undoCount,
                            const QString& clientVersion)
{
    // The empty test comes first because back() needs an element.
    if (entries.empty() || entries.back().GetID() != userName) {
        ClothFileInfo entry;
        entry.SetID(userName);
        // A count of 0 is kept as 0; only a negative one becomes 1.
        entry.ModifCount = undoCount < 0 ? 1 : undoCount;
        entry.FileVersion = kGarmentRecordVersion;
        entry.ClientVersion = clientVersion;
        entries.push_back(entry);
    } else if (undoCount > 0) {
        // Only the count grows; the entry keeps the format and client versions it was created
        // with.
        entries.back().ModifCount += undoCount;
    }
}

void ClothFileInfo::SaveList(std::vector<ClothFileInfo>& entries, KqVariantMap& meta)
{
    KqVariantArray list;
    // By reference, because SaveToMap changes the entry.
    for (ClothFileInfo& entry : entries) {
        KqVariantMap map;
        entry.SaveToMap(map);
        list.push_back(KqVariantFromMap(map));
    }
    KqVariantMapRemove(meta, kListKey);
    KqVariantMapInsert(meta, kListKey, KqVariantFromList(list));
}

bool ClothFileInfo::LoadList(const KqVariantMap& meta, std::vector<ClothFileInfo>& entries)
{
    entries.clear();
    KqVariantArray list;
    if (!KqVariantMapGetList(meta, kListKey, list))
        return true;
    // Entries gather here first, so a failure halfway leaves the caller's list empty rather than
    // partly filled.
    std::vector<ClothFileInfo> read;
    for (const KqVariant& element : list) {
        KqVariantMap map;
        ClothFileInfo entry;
        if (!element.toMap(map) || !entry.LoadFromMap(map))
            return false;
        if (!entry.GetID().isEmpty())
            read.push_back(std::move(entry));
    }
    entries = std::move(read);
    return true;
}

} // namespace Quilvane
