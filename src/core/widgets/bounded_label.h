#pragma once
// A text of any length in a size of its own: the text wraps within the
// label's width (between words, or inside a word longer than a line) on as
// many lines as the label holds, and a text that does not fit ends in "..."
// and shows whole in the label's tool tip. The label's size never follows
// its text, so the window around it holds still whatever it shows.
//
// It is not a QLabel: it shows plain text, left-aligned and wrapped, and
// nothing else (no alignment, rich text, picture or word-wrap switch that
// it would not honour). text() is the whole text.
#include <QFrame>
#include <QStringList>

class BoundedLabel : public QFrame {
    Q_OBJECT
public:
    // Room for about `chars` average characters on each of `lines` lines.
    BoundedLabel(QWidget *parent, int chars, int lines);

    void setText(const QString &text);
    QString text() const { return text_; }
    void clear() { setText(QString()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The lines shown at the label's present width.
    QStringList shown_lines() const;
    // The text does not fit: the last line ends in "..." and the tool tip
    // gives the whole text.
    bool is_cut() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    bool event(QEvent *e) override;

private:
    struct Fitted {
        QStringList lines;
        bool cut = false;
    };
    Fitted fitted() const;
    QString text_;
    int chars_, lines_;
};
