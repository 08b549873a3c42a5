#pragma once

// The JSON texts of an asset platform's room tree, as the test servers of the
// online asset update answer its tree request.

#include <QByteArray>

namespace QuilvanixTest {

// One published file of a room, at version 1.
inline QByteArray AssetStyle(const QByteArray& id, const QByteArray& size, const QByteArray& name)
{
    return "{\"ItemId\": \"" + id + "\", \"Version\": \"1\", \"FileSize\": \"" + size + "\", \"FileName\": \"" + name +
           "\"}";
}

// A room with its sub-rooms and its files, each list already joined by ", ".
inline QByteArray AssetRoom(const QByteArray& name, const QByteArray& rooms, const QByteArray& styles)
{
    return "{\"RoomId\": 1, \"Name\": \"" + name + "\", \"Rooms\": [" + rooms + "], \"Styles\": [" + styles + "]}";
}

} // namespace QuilvanixTest
