/*
 * Feeds raw reply bytes to the parser and checks the state, status, body and error text it ends
 * with. One table covers the ways a body can be delimited, each fed in pieces of several sizes,
 * since a socket may split a reply anywhere. The end of the connection is passed on separately
 * through Finish, which completes a body read to close and fails one that is cut short. Further
 * tests cover header lookup, lengths beyond 32 bits and the body limit.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "Services/HttpReplyParser.h"

using namespace Quilvane;
using State = HttpReplyParser::State;

namespace {

struct ReplyCase {
    const char* name;
    QByteArray reply;
    bool closeAfter; // the server closes the connection after the bytes
    State state;
    int status;
    QByteArray body;
};

// Feeds the reply in pieces of the given size, as a socket may deliver it.
HttpReplyParser FeedInPieces(const QByteArray& reply, qsizetype piece, bool closeAfter, int64_t limit)
{
    // The piece size must be above 0 or the loop would not advance. The last piece may be shorter,
    // as mid stops at the end of the reply.
    HttpReplyParser parser(limit);
    for (qsizetype at = 0; at < reply.size(); at += piece)
        parser.Feed(reply.mid(at, piece));
    if (closeAfter)
        parser.Finish();
    return parser;
}

} // namespace

TEST(HttpReplyParser, RepliesOfEveryFramingAreReadWholeInAnyPieces)
{
    // Chunk sizes are hexadecimal, so "a" announces 10 bytes, and text after a semicolon is
    // ignored. Chunked coding overrides a Content-Length of 99. Bytes past the declared length are
    // dropped: "abcEXTRA" with length 3 gives "abc". A status of 0 means that no valid status line
    // was accepted, while a later failure keeps the status and the body bytes read so far.
    const ReplyCase cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, State::Complete, 200, "hello"},
        {"lower-case name", "HTTP/1.1 200 OK\r\ncontent-length: 3\r\n\r\nabcEXTRA", false, State::Complete, 200, "abc"},
        {"mixed-case name, no blank", "HTTP/1.1 200 OK\r\nCONTENT-length:3\r\n\r\nabc", false, State::Complete, 200,
         "abc"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\n\r\n",
         false, State::Complete, 200, "hello world"},
        {"chunked, lower case, trailer",
         "HTTP/1.1 200 OK\r\ntransfer-encoding: CHUNKED\r\ncontent-length: 99\r\n\r\na\r\n0123456789\r\n0\r\nX: "
         "y\r\n\r\n",
         false, State::Complete, 200, "0123456789"},
        {"read to close", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\nall of it", true, State::Complete, 200, "all of it"},
        {"read to close, still open", "HTTP/1.1 200 OK\r\n\r\nsome", false, State::Body, 200, "some"},
        {"LF only", "HTTP/1.0 200 OK\nContent-Length: 2\n\nok", false, State::Complete, 200, "ok"},
        {"interim reply skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 206 Partial\r\nContent-Length: 1\r\n\r\nz",
         false, State::Complete, 206, "z"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, 204, ""},
        {"no reason phrase", "HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", false, State::Complete, 200, ""},
        {"closed short of the length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, State::Failed, 200,
         "abc"},
        {"closed before the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", true,
         State::Failed, 200, "abc"},
        {"closed in the header", "HTTP/1.1 200 OK\r\nContent-Le", true, State::Failed, 0, ""},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::Failed, 200,
         ""},
        {"chunk without its line break", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n",
         false, State::Failed, 200, "a"},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::Failed, 200, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, State::Failed,
         200, ""},
        {"unknown coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n", false, State::Failed, 200, ""},
        {"page in place of a reply", "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html>", false,
         State::Failed, 0, ""},
        {"no status line", "hello\r\n\r\n", false, State::Failed, 0, ""},
        {"status below 100", "HTTP/1.1 014 OK\r\n\r\nabc", true, State::Failed, 0, ""},
        {"status above 599", "HTTP/1.1 700 Odd\r\nContent-Length: 0\r\n\r\n", false, State::Failed, 0, ""},
    };
    for (const ReplyCase& c : cases) {
        // Single bytes split each line break and number, 7 cuts at changing places, and the full
        // size delivers the reply in one call. The outcome must be the same.
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), c.reply.size()}) {
            SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << piece);
            const HttpReplyParser parser =
                FeedInPieces(c.reply, piece, c.closeAfter, HttpReplyParser::kDefaultMaxBodyBytes);
            EXPECT_EQ(parser.GetState(), c.state) << parser.Error().toStdString();
            EXPECT_EQ(parser.StatusCode(), c.status);
            // The body is not compared when the reply failed before a status was accepted.
            if (c.state != State::Failed || c.status != 0) {
                EXPECT_EQ(parser.Body(), c.body);
            }
            EXPECT_EQ(parser.Error().isEmpty(), c.state != State::Failed);
        }
    }
}

TEST(HttpReplyParser, HeaderFieldsAreFoundInAnyLetterCaseAndLengthsAre64Bit)
{
    // The limit of 20 GiB lies above the declared 6442450944 bytes, which is 6 GiB and does not
    // fit in 32 bits. No body byte is fed, so the parser stays in the body state.
    HttpReplyParser parser(int64_t(20) << 30);
    parser.Feed("HTTP/1.1 404 Not Found\r\nlocation: https://elsewhere/x\r\nContent-Length: 6442450944\r\n\r\n");
    EXPECT_EQ(parser.GetState(), State::Body);
    EXPECT_EQ(parser.StatusCode(), 404);
    EXPECT_EQ(parser.ReasonPhrase(), QStringLiteral("Not Found"));
    EXPECT_EQ(parser.HeaderValue("Location"), QByteArray("https://elsewhere/x"));
    EXPECT_EQ(parser.DeclaredLength(), int64_t(6442450944));
}

TEST(HttpReplyParser, BodiesBeyondTheLimitFailBeforeTheyAreKept)
{
    // In the fourth reply the chunk sizes are hex 50 and 20, that is 80 and 32 bytes: the first
    // fits, and the second fails on its size line because 112 is over 100. The 2000 zeros never
    // end their size line, the 23-digit length exceeds 64 bits, and the last header outgrows the
    // header limit.
    const int64_t limit = 100;
    // A declared 10 GB body fails at the header, however the length is
    // written; chunked and read-to-close bodies fail when they pass it.
    const QByteArray replies[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 10737418240\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 101\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n80000000000\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n50\r\n" + QByteArray(80, 'a') + "\r\n20\r\n",
        "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(101, 'b'),
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray(2000, '0'),
        "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n",
        "HTTP/1.1 200 OK\r\nX: " + QByteArray(HttpReplyParser::kMaxHeaderBytes, 'x'),
    };
    for (const QByteArray& reply : replies) {
        SCOPED_TRACE(reply.left(80).toStdString());
        HttpReplyParser parser(limit);
        EXPECT_EQ(parser.Feed(reply), State::Failed);
        // Part of a body may have been kept before the failure, such as the 80 bytes of the first
        // chunk, but never more than the limit.
        EXPECT_LE(parser.Body().size(), limit);
        EXPECT_FALSE(parser.Error().isEmpty());
        // A failed reply stays failed.
        EXPECT_EQ(parser.Feed("more"), State::Failed);
        EXPECT_EQ(parser.Finish(), State::Failed);
    }
}
