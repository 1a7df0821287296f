#pragma once
// The lines a text of one paragraph takes in a given width: broken between
// words where it can, inside a word where one word is wider than the width.
// Shared by the boxes that must show a text whole (message boxes, tool
// tips) and the label that cuts it short with "…".
#include <QFont>
#include <QString>
#include <QStringList>

namespace text_wrap {

// The pieces of `paragraph` (a text without line breaks), in order; joined
// they give the paragraph back. An empty paragraph is one empty piece.
QStringList pieces(const QString &paragraph, const QFont &font, int width);

}  // namespace text_wrap
