/*
 * Writes a tree of FbxRecord as ASCII FBX text and reads such text back. Writing goes down the
 * tree with WriteRecord, which leaves each value to AppendValue; reading uses Parser, a recursive
 * descent over one position in the text, whose reading methods return false on error. Both
 * directions build their result in a local and hand it over only on success, so a failed call
 * changes nothing but the error. Numbers come back as Int64 or Double whatever their width was,
 * and a '.' or exponent in the text is what marks a real.
 */
#include "Source/Fbx/Sdk/FbxAsciiFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <QByteArray>

#include "Source/Fbx/Sdk/FbxFileVersions.h"

namespace {

using Type = FbxRecordValue::Type;

constexpr std::string_view kCommentStart = "; FBX ";
constexpr std::string_view kAsciiClassSeparator = "::";
// Bounds the recursion of writer and parser, so that very deep nesting gives an error instead of
// using up the stack.
constexpr int kMaxRecordDepth = 64;
// Values of an array on one line of the written file.
constexpr size_t kArrayValuesPerLine = 16;

// "Name\x00\x01Class" of the records is "Class::Name" in this form.
std::string ToAsciiName(const std::string& text)
{
    const size_t at = text.find(kFbxNameClassSeparator);
    if (at == std::string::npos)
        return text;
    return text.substr(at + kFbxNameClassSeparator.size()) + std::string(kAsciiClassSeparator) + text.substr(0, at);
}

// The reverse of ToAsciiName: what stands before the first "::" is the class, so "Model::a::b"
// gives the name "a::b" of class "Model". Text without "::" passes unchanged.
std::string FromAsciiName(std::string_view text)
{
    const size_t at = text.find(kAsciiClassSeparator);
    if (at == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(at + kAsciiClassSeparator.size())) + std::string(kFbxNameClassSeparator) +
           std::string(text.substr(0, at));
}

// The quote is the only character replaced, since the parser ends a text at the next one; line
// breaks go out as they are.
void AppendQuoted(std::string& out, const std::string& text)
{
    out.push_back('"');
    for (char c : text) {
        if (c == '"')
            out += "&quot;";
        else
            out.push_back(c);
    }
    out.push_back('"');
}

std::string Unquote(std::string_view text)
{
    std::string out;
    constexpr std::string_view quote = "&quot;";
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i, quote.size()) == quote) {
            out.push_back('"');
            i += quote.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

void AppendReal(std::string& out, double value)
{
    char buffer[64];
    // to_chars picks the shortest digits that read back as the same double, whatever the locale;
    // the longest of them fit well within the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    out += text;
    // So that it reads back as a real.
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void AppendInteger(std::string& out, int64_t value)
{
    out += std::to_string(value);
}

void AppendValue(std::string& out, const FbxRecordValue& value, int depth)
{
    if (value.IsInteger()) {
        AppendInteger(out, value.AsInt());
    } else if (value.IsReal()) {
        // A Float is rounded to float and then printed with the digits of a double, so 0.1 goes
        // out as 0.10000000149011612. Reading that as a double gives exactly the float's value.
        AppendReal(out, value.GetType() == Type::Float ? static_cast<double>(static_cast<float>(value.AsDouble()))
                                                       : value.AsDouble());
    } else if (value.GetType() == Type::String) {
        AppendQuoted(out, ToAsciiName(value.AsText()));
    } else if (value.GetType() == Type::Raw) {
        // Raw bytes may hold quotes and zeros, so they go out as base64 in quotes.
        const QByteArray bytes(value.AsText().data(), static_cast<qsizetype>(value.AsText().size()));
        AppendQuoted(out, bytes.toBase64().toStdString());
    } else {
        // What is left is an array; at depth 0 three integers come out as "*3 {", a tabbed "a:
        // 1,2,3" and "} ".
        const bool reals = value.GetType() == Type::FloatArray || value.GetType() == Type::DoubleArray;
        const size_t count = value.ArraySize();
        out += "*" + std::to_string(count) + " {\n" + std::string(depth + 1, '\t') + "a: ";
        const std::vector<double> r = reals ? value.AsDoubles() : std::vector<double>();
        const std::vector<int64_t> n = reals ? std::vector<int64_t>() : value.AsInts();
        for (size_t i = 0; i < count; ++i) {
            if (i > 0)
                out += (i % kArrayValuesPerLine == 0) ? ",\n" + std::string(depth + 1, '\t') : std::string(",");
            if (reals)
                AppendReal(out,
                           value.GetType() == Type::FloatArray ? static_cast<double>(static_cast<float>(r[i])) : r[i]);
            else
                AppendInteger(out, n[i]);
        }
        out += "\n" + std::string(depth, '\t') + "} ";
    }
}

bool WriteRecord(std::string& out, const FbxRecord& record, int depth, std::string& error)
{
    if (depth > kMaxRecordDepth) {
        error = "The records of the FBX file nest too deep.";
        return false;
    }
    if (record.name.empty() || record.name.find_first_of(" \t\r\n:{},\";") != std::string::npos) {
        error = "The record name \"" + record.name + "\" cannot be written to an ASCII FBX file.";
        return false;
    }
    out += std::string(depth, '\t') + record.name + ": ";
    for (size_t i = 0; i < record.values.size(); ++i) {
        if (i > 0)
            out += ",";
        AppendValue(out, record.values[i], depth);
    }
    if (!record.children.empty() || record.values.empty()) {
        out += " {\n";
        for (const FbxRecord& child : record.children) {
            if (!WriteRecord(out, child, depth + 1, error))
                return false;
        }
        out += std::string(depth, '\t') + "}";
    }
    out += "\n";
    return true;
}

// ---- reading

class Parser {
public:
    // Keeps a view and no copy, so the text has to outlive the parser.
    explicit Parser(std::string_view text) : text(text) {}

    std::string error;

    // Returns false so that callers can pass the result straight on. The innermost failure comes
    // first and its message stays, while later ones from its callers are dropped.
    bool Fail(const std::string& message)
    {
        if (error.empty())
            error = message + " (line " + std::to_string(Line()) + ").";
        return false;
    }

    // Skips blanks and comments; newlines only when asked, as a record's
    // values end with its line.
    void Skip(bool newlines)
    {
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == ' ' || c == '\t' || c == '\r' || (newlines && c == '\n')) {
                ++pos;
            } else if (c == ';') {
                // Stops in front of the newline, which must still end the record's values when
                // newlines is false.
                while (pos < text.size() && text[pos] != '\n')
                    ++pos;
            } else {
                break;
            }
        }
    }
    // Moves on to the next token as a side effect; the Peek calls after it rely on that.
    bool AtEnd()
    {
        Skip(true);
        return pos >= text.size();
    }
    bool Peek(char c) { return pos < text.size() && text[pos] == c; }

    bool ReadName(std::string& name)
    {
        const size_t start = pos;
        while (pos < text.size() && IsWordChar(text[pos]))
            ++pos;
        // The colon has to follow the name directly; a blank between them is an error.
        if (pos == start || !Peek(':'))
            return Fail("A record name is expected");
        name = std::string(text.substr(start, pos - start));
        ++pos;
        return true;
    }

    // A record and its children; the list ends at '}' (inside) or the end.
    bool ReadRecord(FbxRecord& record, int depth)
    {
        if (depth > kMaxRecordDepth)
            return Fail("The records of the FBX file nest too deep");
        if (!ReadName(record.name))
            return false;
        // Newlines are not skipped, so a first value counts only on the line of the name; a word
        // on the next line starts a new record.
        Skip(false);
        if (!Peek('{') && !Peek('\n') && pos < text.size() && !Peek('}')) {
            // A word followed by ':' is the next record, not a value.
            if (!IsNextRecordName()) {
                while (true) {
                    FbxRecordValue value;
                    if (!ReadValue(value))
                        return false;
                    record.values.push_back(std::move(value));
                    Skip(false);
                    if (!Peek(','))
                        break;
                    ++pos;
                    // A comma is the one place where the list of values may go on in the next
                    // line.
                    Skip(true);
                }
            }
        }
        Skip(false);
        if (Peek('{')) {
            ++pos;
            while (true) {
                // AtEnd has to run before the Peek, as it skips to the next '}' or child name.
                if (AtEnd())
                    return Fail("The FBX file ends inside a record");
                if (Peek('}')) {
                    ++pos;
                    break;
                }
                FbxRecord child;
                if (!ReadRecord(child, depth + 1))
                    return false;
                record.children.push_back(std::move(child));
            }
        }
        return true;
    }

private:
    // Serves names, numbers and bare words alike, hence the signs and the point among the letters.
    static bool IsWordChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '|' ||
               c == '-' || c == '+' || c == '.';
    }

    bool IsNextRecordName() const
    {
        // Looks ahead without moving pos: in "A: B: 1" the word B is followed by ':' and so begins
        // a record, leaving A without values.
        size_t at = pos;
        while (at < text.size() && IsWordChar(text[at]))
            ++at;
        return at > pos && at < text.size() && text[at] == ':';
    }

    size_t Line() const
    {
        // Counts from the start of the text; Fail asks for it only when it keeps a message.
        size_t line = 1;
        for (size_t i = 0; i < pos && i < text.size(); ++i)
            line += text[i] == '\n';
        return line;
    }

    // An integer token gives an integer, any other number a real.
    bool ReadNumber(bool& isInteger, int64_t& integer, double& real)
    {
        const size_t start = pos;
        while (pos < text.size() && IsWordChar(text[pos]))
            ++pos;
        const char* first = text.data() + start;
        const char* last = text.data() + pos;
        if (pos == start)
            return Fail("A value is expected");
        // from_chars takes no leading '+'.
        const char* from = (*first == '+') ? first + 1 : first;
        // The whole token has to be used up: "1.5" stops at the point and "9223372036854775808" is
        // out of range, so both go on as reals, while "12ab" fails both ways.
        const auto asInt = std::from_chars(from, last, integer);
        if (asInt.ec == std::errc() && asInt.ptr == last) {
            isInteger = true;
            return true;
        }
        const auto asReal = std::from_chars(from, last, real);
        if (asReal.ec != std::errc() || asReal.ptr != last)
            return Fail("\"" + std::string(first, last) + "\" is no number");
        // from_chars also takes words such as inf and nan as numbers.
        if (!std::isfinite(real))
            return Fail("A number of the FBX file is not finite");
        isInteger = false;
        return true;
    }

    bool ReadArray(FbxRecordValue& value)
    {
        ++pos; // '*'
        uint64_t count = 0;
        const auto counted = std::from_chars(text.data() + pos, text.data() + text.size(), count);
        if (counted.ec != std::errc())
            return Fail("An array count is expected");
        pos = static_cast<size_t>(counted.ptr - text.data());
        // Every element takes a byte at least.
        if (count > text.size() - pos)
            return Fail("An array of the FBX file claims more elements than the file holds");
        Skip(true);
        if (!Peek('{'))
            return Fail("An array's '{' is expected");
        ++pos;
        Skip(true);
        std::vector<int64_t> integers;
        std::vector<double> reals;
        bool anyReal = false;
        // An empty array may leave out the "a:"; it becomes an Int64Array, as no real was seen.
        if (!Peek('}')) {
            std::string name;
            if (!ReadName(name) || name != "a")
                return Fail("An array's \"a:\" is expected");
            Skip(true);
            // Text that ends early fails in ReadNumber, which finds no token, so the loop cannot
            // run on past the end.
            while (!Peek('}')) {
                bool isInteger = true;
                int64_t n = 0;
                double r = 0;
                if (!ReadNumber(isInteger, n, r))
                    return false;
                if (!isInteger && !anyReal) {
                    anyReal = true;
                    // The first real turns the list into reals, and the integers read so far move
                    // over in order: 1, 2, 2.5 becomes 1.0, 2.0, 2.5.
                    reals.assign(integers.begin(), integers.end());
                }
                if (anyReal)
                    reals.push_back(isInteger ? static_cast<double>(n) : r);
                else
                    integers.push_back(n);
                Skip(true);
                // After a comma a '}' may follow at once, so a trailing comma is accepted.
                if (Peek(',')) {
                    ++pos;
                    Skip(true);
                } else if (!Peek('}')) {
                    return Fail("An array's ',' or '}' is expected");
                }
            }
        }
        ++pos;
        const size_t got = anyReal ? reals.size() : integers.size();
        if (got != count)
            return Fail("An array of the FBX file holds " + std::to_string(got) + " values, not " +
                        std::to_string(count));
        // The ".0" that AppendReal adds is what brings a list of whole reals back as a
        // DoubleArray.
        value = anyReal ? FbxRecordValue::Reals(Type::DoubleArray, std::move(reals))
                        : FbxRecordValue::Integers(Type::Int64Array, std::move(integers));
        return true;
    }

    bool ReadValue(FbxRecordValue& value)
    {
        if (pos >= text.size())
            return Fail("The FBX file ends inside a record");
        const char c = text[pos];
        if (c == '"') {
            // The next quote ends the text, even on a later line, as quotes inside it are written
            // as &quot;.
            const size_t end = text.find('"', pos + 1);
            if (end == std::string_view::npos)
                return Fail("A text of the FBX file has no closing quote");
            // Undoes the two steps of AppendValue in reverse order: first the quotes, then the
            // swapped name.
            value = FbxRecordValue::Text(FromAsciiName(Unquote(text.substr(pos + 1, end - pos - 1))));
            pos = end + 1;
            return true;
        }
        if (c == '*')
            return ReadArray(value);
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            bool isInteger = true;
            int64_t n = 0;
            double r = 0;
            if (!ReadNumber(isInteger, n, r))
                return false;
            value = isInteger ? FbxRecordValue::Integer(Type::Int64, n) : FbxRecordValue::Real(Type::Double, r);
            return true;
        }
        // A bare word ("Y", "T" of older writers) stays text.
        const size_t start = pos;
        while (pos < text.size() && IsWordChar(text[pos]))
            ++pos;
        if (pos == start)
            return Fail("A value is expected");
        value = FbxRecordValue::Text(text.substr(start, pos - start));
        return true;
    }

    std::string_view text;
    size_t pos = 0;
};

// "; FBX 7.4.0 project file" gives 7400.
uint32_t VersionOfComment(std::string_view text)
{
    if (!FbxAsciiFile::IsAscii(text))
        return 0;
    // IsAscii has made sure the marker is there; without it find would return npos and the sum
    // would wrap.
    const size_t start = text.find(kCommentStart) + kCommentStart.size();
    uint32_t major = 0, minor = 0, patch = 0;
    const char* at = text.data() + start;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(at, end, major);
    // The end is tested before the pointer is read, as the text may stop after the digits.
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != '.')
        return 0;
    r = std::from_chars(r.ptr + 1, end, minor);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != '.')
        return 0;
    r = std::from_chars(r.ptr + 1, end, patch);
    // Each part has one decimal digit in the result; 7.10.0 would otherwise give 7000 + 1000 and
    // pass for 8.0.0.
    if (r.ec != std::errc() || major > 9 || minor > 9 || patch > 9)
        return 0;
    return major * 1000 + minor * 100 + patch * 10;
}

} // namespace

bool FbxAsciiFile::IsAscii(std::string_view text)
{
    size_t at = 0;
    // A UTF-8 byte order mark and blank lines may stand first.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    return text.substr(at, kCommentStart.size()) == kCommentStart;
}

bool FbxAsciiFile::Write(const FbxRecord& root, uint32_t version, std::string& out, std::string& error)
{
    if (!IsReadableFbxFileVersion(version)) {
        error = "The FBX file version " + std::to_string(version) + " cannot be written.";
        return false;
    }
    // The number is taken apart digit by digit: 7400 gives 7, 4 and 0, which VersionOfComment
    // reads back as 7400.
    std::string text = std::string(kCommentStart) + std::to_string(version / 1000) + "." +
                       std::to_string(version / 100 % 10) + "." + std::to_string(version / 10 % 10) +
                       " project file\n" + "; ----------------------------------------------------\n\n";
    // Only the children are written; the root is a container whose own name and values are left
    // out.
    for (const FbxRecord& record : root.children) {
        if (!WriteRecord(text, record, 0, error))
            return false;
        text += "\n";
    }
    out = std::move(text);
    return true;
}

bool FbxAsciiFile::Read(std::string_view text, FbxRecord& root, uint32_t& version, std::string& error)
{
    // The parser knows no byte order mark and would fail on it as a record name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Parser parser(text);
    FbxRecord read;
    while (!parser.AtEnd()) {
        if (parser.Peek('}')) {
            parser.Fail("A '}' closes no record");
            error = parser.error;
            return false;
        }
        FbxRecord record;
        if (!parser.ReadRecord(record, 1)) {
            error = parser.error;
            return false;
        }
        read.children.push_back(std::move(record));
    }
    // The comment's version is the fallback: an integer FBXVersion in the header record replaces
    // it, clamped so that a negative one becomes 0 and is refused below.
    uint32_t fileVersion = VersionOfComment(text);
    if (const FbxRecord* header = read.Find("FBXHeaderExtension")) {
        const FbxRecord* v = header->Find("FBXVersion");
        if (v != nullptr && !v->values.empty() && v->values[0].IsInteger())
            fileVersion = static_cast<uint32_t>(
                std::clamp<int64_t>(v->values[0].AsInt(), 0, std::numeric_limits<uint32_t>::max()));
    }
    if (fileVersion == 0) {
        error = "The file is no ASCII FBX file.";
        return false;
    }
    if (!IsReadableFbxFileVersion(fileVersion)) {
        error = "The FBX file version " + std::to_string(fileVersion) + " is not supported.";
        return false;
    }
    root = std::move(read);
    version = fileVersion;
    return true;
}
