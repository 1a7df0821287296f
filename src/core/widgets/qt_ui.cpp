/*
 * Carries out the program's ui calls with Qt's standard dialogs, each over the active window. It
 * maps the program's button and icon codes onto QMessageBox and the answer back, wraps long
 * message lines to a width taken from the screen, and turns a pipe-separated file filter into Qt's
 * form. A cancelled input, file, colour or font dialog gives nullopt. A count of wait-cursor
 * requests lets a message box shown under the hourglass use the arrow pointer.
 */
#include "core/widgets/qt_ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include "base/color.h"
#include "core/widgets/text_wrap.h"

QString QtUi::broken_lines(const QString &text, const QFont &font, int width) {
    QStringList out;
    // Turns CRLF into LF and splits the text into lines; text_wrap::pieces then breaks each line
    // to the width.
    for (const QString &line : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')))
        out << text_wrap::pieces(line, font, width);
    return out.join(QLatin1Char('\n'));
}

ui::Answer QtUi::message(const QString &text, int buttons, int icon, const QString &title) {
    QWidget *owner = QApplication::activeWindow();
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);  // a message is text, whatever characters it holds
    // A line too long for the box (a long path) is broken, between words or
    // inside one, so that the box stays well inside the screen and shows
    // every character of the message.
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // 1024 is used when no screen is known.
    const int room = screen ? screen->availableGeometry().width() : 1024;
    box.setText(text);
    // The label is found by its Qt object name; when it is not found, the box's own font is
    // measured.
    const QLabel *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    // The text width is half the screen, at most 500, less 140, and never under 200. For example,
    // a 1920 screen gives min(960, 500) − 140 = 360, and an 800 screen gives 400 − 140 = 260.
    box.setText(broken_lines(text, label ? label->font() : box.font(), qMax(200, qMin(room / 2, 500) - 140)));
    switch (icon) {
    case ui::Critical: box.setIcon(QMessageBox::Critical); break;
    case ui::Question: box.setIcon(QMessageBox::Question); break;
    case ui::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case ui::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case ui::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case ui::AbortRetryIgnore: set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    case ui::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case ui::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case ui::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
    default: set = QMessageBox::Ok; break;
    }
    box.setStandardButtons(set);
    // A box may be shown while the hourglass is up; show the normal pointer.
    const bool waiting = wait_depth_ > 0;
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = box.exec();
    if (waiting) QApplication::restoreOverrideCursor();
    switch (r) {
    case QMessageBox::Yes: return ui::Yes;
    case QMessageBox::No: return ui::No;
    case QMessageBox::Cancel: return ui::Cancel;
    case QMessageBox::Abort: return ui::Abort;
    case QMessageBox::Retry: return ui::Retry;
    case QMessageBox::Ignore: return ui::Ignore;
    default: break;
    }
    // Closing by the frame: the cancel answer where there is one.
    if (buttons == ui::YesNo) return ui::No;
    if (buttons == ui::OkOnly) return ui::Ok;
    return ui::Cancel;
}

std::optional<QString> QtUi::input(const QString &prompt, const QString &title, const QString &initial) {
    bool ok = false;
    QString s = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return s;
}

QString QtUi::qt_filter(const QString &filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    // Pairs of description and pattern become "description (pattern)", joined by ";;", and a last
    // unpaired part is dropped. For example, "Text|*.txt|All|*.*" gives "Text (*.txt);;All (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) out << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return out.join(";;");
}

static QString initial_path(const ui::FileRequest &req) {
    if (req.initial_dir.isEmpty()) return req.file_name;
    return req.initial_dir + '/' + req.file_name;
}

std::optional<QString> QtUi::open_file(const ui::FileRequest &req) {
    const QStringList filters = qt_filter(req.filter).split(";;");
    // filter_index counts from 1. An index out of range gives an empty string, which selects no
    // filter of its own.
    QString selected = filters.value(req.filter_index - 1);
    QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), req.title, initial_path(req),
                                             qt_filter(req.filter), &selected);
    // An empty name means the dialog was cancelled.
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QString> QtUi::save_file(const ui::FileRequest &req) {
    const QStringList filters = qt_filter(req.filter).split(";;");
    QString selected = filters.value(req.filter_index - 1);
    QFileDialog::Options opts;
    // Without this flag Qt asks before an existing file is replaced.
    if (!req.overwrite_prompt) opts |= QFileDialog::DontConfirmOverwrite;
    QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), req.title, initial_path(req),
                                             qt_filter(req.filter), &selected, opts);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<int32_t> QtUi::choose_color(int32_t initial) {
    QColor c = QColorDialog::getColor(color::to_qcolor(initial), QApplication::activeWindow());
    if (!c.isValid()) return std::nullopt;
    return color::from_qcolor(c);
}

std::optional<ui::FontChoice> QtUi::choose_font(const ui::FontChoice &initial) {
    // A size of zero or less starts the dialog at 10 points.
    QFont f(initial.name, initial.size > 0 ? initial.size : 10);
    f.setBold(initial.bold);
    f.setItalic(initial.italic);
    f.setUnderline(initial.underline);
    f.setStrikeOut(initial.strikethru);
    bool ok = false;
    QFont r = QFontDialog::getFont(&ok, f, QApplication::activeWindow());
    if (!ok) return std::nullopt;
    return ui::FontChoice{r.family(), r.pointSize(), r.bold(), r.italic(), r.underline(), r.strikeOut()};
}

int QtUi::run_modal(QWidget *dialog) {
    auto *d = qobject_cast<QDialog *>(dialog);
    // A widget that is not a QDialog is not shown, and the call gives 0.
    if (!d) return 0;
    return d->exec();
}

void QtUi::set_wait_cursor(bool on) {
    if (on) {
        // Each on request pushes one override cursor and is counted, so nested waits need as many
        // off requests.
        ++wait_depth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (wait_depth_ > 0) {
        --wait_depth_;
        QApplication::restoreOverrideCursor();
    }
}
