#pragma once
// Every tool tip of the program goes through here, so that a tip of any
// length lies within the screen: its text is broken into lines no wider than
// half the screen (between words, or inside a word longer than a line), and
// a text too long for the screen's height ends in "...". The breaks are line
// separators (U+2028), so the text without them is the text given.
#include <QRect>
#include <QString>

class QFont;
class QPoint;
class QWidget;

namespace tool_tips {

// Installs, once, the application's filter that shows every widget's tool
// tip through show().
void install();

// `text` as the tip shows it with `font` on a screen of `screen`.
QString wrapped(const QString &text, const QFont &font, const QRect &screen);

// Shows `text` at `global` for `w` (as QToolTip::showText does) in its
// wrapped form; an empty text hides the tip.
void show(const QPoint &global, const QString &text, QWidget *w, const QRect &rect = {});

// A shown tip's text without the breaks wrapped() put in.
QString plain(const QString &shown);

}  // namespace tool_tips
