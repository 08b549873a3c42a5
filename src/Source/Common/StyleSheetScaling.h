#pragma once

#include <QString>

// Rewriting of the size numbers inside style sheets and HTML by the interface
// scale factor. There is no parser: the text is cut into blocks at the
// separators, and inside a block each property "name: value;" has the numbers
// of its value multiplied when the name is size-like ("font", "width",
// "height", "min-width", "min-height", "margin-left", "margin-right",
// "margin-top", "margin-bottom", each found as a part of the name). Everything
// else is copied as it stands. A number is rewritten only when a character
// other than a blank follows it ("12px", "12;", "12%"), so "10 px" keeps its
// 10. The left padding of a block whose selector is exactly "QMenu" or
// "QMenuBar" is set by the factor: 23 at 1.3, 30 at 2.0, 20 otherwise.

namespace Quilvane {

// A Qt style sheet: blocks between "{" and "}". An empty text comes back empty.
QString ScaleStyleSheet(float factor, const QString& text);

// Rich text: the insides of the tags between "<" and ">" are the blocks, so
// numbers in visible text are never touched, those of style attributes are.
QString ScaleHtml(float factor, const QString& text);

// The common rewriting with the given separators. The text is split at every
// closing separator; a text without one is rewritten whole as one block body.
// Otherwise each non-empty piece gives the text before its first opening
// separator (the selector), the separator, its rewritten body (up to a second
// opening separator, if any) and the closing separator.
QString ScaleBlocks(float factor, const QString& text, const QString& open, const QString& close);

} // namespace Quilvane
