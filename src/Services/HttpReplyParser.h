#pragma once

// Reads an HTTP/1.1 reply as it arrives, in pieces of any size: the status
// line, the header fields (names matched in any letter case) and the body,
// which is delimited by a Content-Length (64-bit), by chunked transfer
// coding (decoded here) or, with neither, by the end of the connection.
// Everything a server sends is outside data: the header and every chunk line
// are bounded, and a body beyond the limit fails the reply before it is kept.

#include <cstdint>

#include <QByteArray>
#include <QString>

namespace Quilvane {

class HttpReplyParser {
public:
    enum class State { Header, Body, Complete, Failed };

    // The most body bytes a reply may have: what the client's socket may
    // buffer.
    static constexpr int64_t kDefaultMaxBodyBytes = 900000000;
    // A header, or one chunk-size or trailer line, longer than this is not a server's.
    static constexpr int kMaxHeaderBytes = 64 * 1024;
    static constexpr int kMaxChunkLineBytes = 1024;

    explicit HttpReplyParser(int64_t maxBodyBytes = kDefaultMaxBodyBytes);

    // Takes the next bytes of the reply; bytes after a complete reply are
    // ignored. Returns the state after them.
    State Feed(const QByteArray& bytes);
    // The server closed the connection: a body read to the close is then
    // complete; any other unfinished reply fails.
    State Finish();

    State GetState() const { return state; }
    bool HeaderComplete() const { return state != State::Header && statusCode != 0; }
    const QString& Error() const { return error; }

    int StatusCode() const { return statusCode; }
    const QString& ReasonPhrase() const { return reasonPhrase; }
    // The header as received, status line included, up to its empty line.
    const QByteArray& HeaderText() const { return headerText; }
    // The value of the first field of that name, in any letter case,
    // trimmed; empty when there is none.
    QByteArray HeaderValue(const QByteArray& name) const;
    // The body length the header announced; -1 for a chunked body or one
    // read to the close.
    int64_t DeclaredLength() const { return declaredLength; }
    bool IsChunked() const { return chunked; }
    // The decoded body bytes so far.
    const QByteArray& Body() const { return body; }

private:
    State Fail(const QString& message);
    bool ParseHeader(const QByteArray& header);
    void ParseBody();
    void ParseChunks();

    int64_t maxBodyBytes;
    State state = State::Header;
    QString error;
    QByteArray pending; // received, not yet parsed
    bool firstLineChecked = false;
    QByteArray headerText;
    int statusCode = 0;
    QString reasonPhrase;
    int64_t declaredLength = -1;
    bool chunked = false;
    bool readToClose = false;
    QByteArray body;
    // Chunked coding: bytes left of the current chunk's data, -1 while a
    // size line is awaited; after the last chunk, the trailer lines.
    int64_t chunkLeft = -1;
    bool chunkDataEnd = false; // the CR LF after a chunk's data is due
    bool inTrailer = false;
};

} // namespace Quilvane
