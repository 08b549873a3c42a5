#include "Services/HttpReplyParser.h"

#include <algorithm>

#include <QList>
#include <QRegularExpression>

namespace Quilvane {

namespace {

// A 64-bit length has at most 15 hexadecimal digits below 2^60, which keeps
// every sum of lengths below the int64 limit.
constexpr int kMaxChunkSizeDigits = 15;
// Interim replies (100 Continue and its kin) carry no body and are followed
// by the real one; 101 switches protocols, which a GET never asks for.
constexpr int kFirstStatus = 100;
constexpr int kLastStatus = 599;
constexpr int kFirstInterimStatus = 100;
constexpr int kSwitchingProtocols = 101;
constexpr int kFirstFinalStatus = 200;
constexpr int kNoContent = 204;
constexpr int kNotModified = 304;

bool IsAllDigits(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The end of the header: the offset of its empty line and the length of
// that line's terminator, CR LF CR LF or, from lax servers, LF LF.
bool FindHeaderEnd(const QByteArray& bytes, qsizetype from, qsizetype& at, qsizetype& terminator)
{
    const qsizetype crlf = bytes.indexOf("\r\n\r\n", from);
    const qsizetype lf = bytes.indexOf("\n\n", from);
    if (crlf < 0 && lf < 0)
        return false;
    if (crlf >= 0 && (lf < 0 || crlf < lf)) {
        at = crlf;
        terminator = 4;
    } else {
        at = lf;
        terminator = 2;
    }
    return true;
}

QByteArray LineWithoutCr(const QByteArray& line)
{
    return line.endsWith('\r') ? line.left(line.size() - 1) : line;
}

} // namespace

HttpReplyParser::HttpReplyParser(int64_t maxBodyBytes) : maxBodyBytes(maxBodyBytes) {}

HttpReplyParser::State HttpReplyParser::Fail(const QString& message)
{
    state = State::Failed;
    error = message;
    pending.clear();
    return state;
}

QByteArray HttpReplyParser::HeaderValue(const QByteArray& name) const
{
    const QList<QByteArray> lines = headerText.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = LineWithoutCr(lines[i]);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

bool HttpReplyParser::ParseHeader(const QByteArray& header)
{
    const QList<QByteArray> lines = header.split('\n');
    const QString statusLine = QString::fromLatin1(LineWithoutCr(lines.first())).trimmed();
    static const QRegularExpression statusPattern(QStringLiteral("^HTTP/\\d\\.\\d (\\d{3})(?: (.*))?$"));
    const QRegularExpressionMatch match = statusPattern.match(statusLine);
    if (!match.hasMatch()) {
        Fail(statusLine.contains(QStringLiteral("<!DOCTYPE"), Qt::CaseInsensitive)
                 ? QStringLiteral("Html Error")
                 : QStringLiteral("The reply does not begin with an HTTP status line."));
        return false;
    }
    const int code = match.captured(1).toInt();
    if (code < kFirstStatus || code > kLastStatus) {
        Fail(QStringLiteral("The reply's status %1 is no HTTP status.").arg(match.captured(1)));
        return false;
    }
    statusCode = code;
    reasonPhrase = match.captured(2).trimmed();
    headerText = header;

    declaredLength = -1;
    chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = LineWithoutCr(lines[i]);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const int64_t length = value.toLongLong(&ok);
            if (!IsAllDigits(value) || !ok) {
                Fail(QStringLiteral("The reply's Content-Length \"%1\" is not a length.")
                         .arg(QString::fromLatin1(value.left(kMaxChunkLineBytes))));
                return false;
            }
            // Two different lengths leave the body's end open to either.
            if (declaredLength >= 0 && declaredLength != length) {
                Fail(QStringLiteral("The reply declares two different Content-Lengths."));
                return false;
            }
            declaredLength = length;
        } else if (name == "transfer-encoding") {
            const QList<QByteArray> codings = value.toLower().split(',');
            const QByteArray last = codings.last().trimmed();
            if (last == "chunked") {
                chunked = true;
            } else if (!last.isEmpty() && last != "identity") {
                Fail(QStringLiteral("The reply's transfer coding \"%1\" is not supported.")
                         .arg(QString::fromLatin1(last.left(kMaxChunkLineBytes))));
                return false;
            }
        }
    }
    // The chunked coding delimits the body whatever length is declared.
    if (chunked)
        declaredLength = -1;
    return true;
}

HttpReplyParser::State HttpReplyParser::Feed(const QByteArray& bytes)
{
    if (state == State::Complete || state == State::Failed)
        return state;
    // Only the new bytes, and the three before them, can complete the
    // header's end: a header that arrives a byte at a time is not searched
    // again from its start each time.
    qsizetype searchFrom = std::max<qsizetype>(0, pending.size() - 3);
    pending.append(bytes);
    while (state == State::Header) {
        qsizetype at = 0;
        qsizetype terminator = 0;
        if (!FindHeaderEnd(pending, searchFrom, at, terminator)) {
            if (pending.size() > kMaxHeaderBytes)
                return Fail(QStringLiteral("The reply header is longer than %1 bytes.").arg(kMaxHeaderBytes));
            // A page in place of a reply is known by its first line already.
            if (!firstLineChecked) {
                const qsizetype firstEnd = pending.indexOf('\n');
                if (firstEnd >= 0) {
                    firstLineChecked = true;
                    if (pending.left(firstEnd).toUpper().contains("<!DOCTYPE"))
                        return Fail(QStringLiteral("Html Error"));
                }
            }
            return state;
        }
        if (at + terminator > kMaxHeaderBytes)
            return Fail(QStringLiteral("The reply header is longer than %1 bytes.").arg(kMaxHeaderBytes));
        const QByteArray header = pending.left(at + terminator);
        pending.remove(0, at + terminator);
        searchFrom = 0;
        firstLineChecked = false;
        if (!ParseHeader(header))
            return state;
        if (statusCode >= kFirstInterimStatus && statusCode < kFirstFinalStatus && statusCode != kSwitchingProtocols) {
            statusCode = 0;
            reasonPhrase.clear();
            headerText.clear();
            continue;
        }
        if (statusCode == kNoContent || statusCode == kNotModified) {
            declaredLength = 0;
            chunked = false;
        }
        if (declaredLength > maxBodyBytes)
            return Fail(QStringLiteral("The reply's body of %1 bytes is larger than the limit of %2 bytes.")
                            .arg(declaredLength)
                            .arg(maxBodyBytes));
        readToClose = !chunked && declaredLength < 0;
        state = declaredLength == 0 ? State::Complete : State::Body;
    }
    if (state == State::Body)
        ParseBody();
    return state;
}

void HttpReplyParser::ParseBody()
{
    if (chunked) {
        ParseChunks();
        return;
    }
    if (readToClose) {
        if (body.size() + pending.size() > maxBodyBytes) {
            Fail(QStringLiteral("The reply's body is larger than the limit of %1 bytes.").arg(maxBodyBytes));
            return;
        }
        body.append(pending);
        pending.clear();
        return;
    }
    const int64_t left = declaredLength - body.size();
    body.append(pending.constData(), static_cast<qsizetype>(std::min<int64_t>(left, pending.size())));
    pending.clear();
    if (body.size() == declaredLength)
        state = State::Complete;
}

void HttpReplyParser::ParseChunks()
{
    qsizetype pos = 0;
    const auto fail = [this](const QString& message) { Fail(message); };
    while (state == State::Body && pos < pending.size()) {
        if (chunkLeft > 0) {
            const qsizetype take = static_cast<qsizetype>(std::min<int64_t>(chunkLeft, pending.size() - pos));
            body.append(pending.constData() + pos, take);
            pos += take;
            chunkLeft -= take;
            if (chunkLeft == 0) {
                chunkLeft = -1;
                chunkDataEnd = true;
            }
            continue;
        }
        if (chunkDataEnd) {
            if (pending[pos] == '\n') {
                pos += 1;
            } else if (pending[pos] == '\r') {
                if (pos + 1 >= pending.size())
                    break;
                if (pending[pos + 1] != '\n') {
                    fail(QStringLiteral("A chunk of the reply does not end with a line break."));
                    return;
                }
                pos += 2;
            } else {
                fail(QStringLiteral("A chunk of the reply does not end with a line break."));
                return;
            }
            chunkDataEnd = false;
            continue;
        }
        const qsizetype lineEnd = pending.indexOf('\n', pos);
        // Trailer lines carry nothing the program uses; their bound keeps
        // a line that arrives a byte at a time cheap to look through.
        const int limit = kMaxChunkLineBytes;
        if (lineEnd < 0) {
            if (pending.size() - pos > limit) {
                fail(QStringLiteral("A chunk line of the reply is longer than %1 bytes.").arg(limit));
                return;
            }
            break;
        }
        if (lineEnd - pos > limit) {
            fail(QStringLiteral("A chunk line of the reply is longer than %1 bytes.").arg(limit));
            return;
        }
        const QByteArray line = LineWithoutCr(pending.mid(pos, lineEnd - pos));
        pos = lineEnd + 1;
        if (inTrailer) {
            if (line.isEmpty())
                state = State::Complete;
            continue;
        }
        // Chunk extensions after ";" carry nothing the program uses.
        const qsizetype semicolon = line.indexOf(';');
        const QByteArray digits = (semicolon >= 0 ? line.left(semicolon) : line).trimmed();
        bool ok = !digits.isEmpty() && digits.size() <= kMaxChunkSizeDigits;
        for (const char c : digits) {
            const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            ok = ok && hex;
        }
        const int64_t size = ok ? digits.toLongLong(&ok, 16) : 0;
        if (!ok) {
            fail(QStringLiteral("A chunk size of the reply is not a hexadecimal number."));
            return;
        }
        if (body.size() + size > maxBodyBytes) {
            fail(QStringLiteral("The reply's body is larger than the limit of %1 bytes.").arg(maxBodyBytes));
            return;
        }
        if (size == 0)
            inTrailer = true;
        else
            chunkLeft = size;
    }
    if (state == State::Body)
        pending.remove(0, pos);
    else if (state == State::Complete)
        pending.clear();
}

HttpReplyParser::State HttpReplyParser::Finish()
{
    if (state == State::Header)
        return Fail(QStringLiteral("The connection closed before the reply header was complete."));
    if (state != State::Body)
        return state;
    if (readToClose) {
        state = State::Complete;
        return state;
    }
    if (chunked)
        return Fail(QStringLiteral("The connection closed before the last chunk of the reply."));
    return Fail(
        QStringLiteral("The connection closed after %1 of %2 body bytes.").arg(body.size()).arg(declaredLength));
}

} // namespace Quilvane
