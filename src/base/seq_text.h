#pragma once
// The sequential comma-separated text format that every file of the program
// uses: single-byte Windows-1252, one record a line ended by CR LF, fields
// separated by commas, texts in double quotes, integers plain, reals with a
// point, Booleans #TRUE# / #FALSE#.
//
// Reading follows the format's rules (leading blanks skipped, a quoted field
// runs to the next quote and may hold commas and line breaks, what follows
// the closing quote up to the separator is skipped, an empty field reads as
// 0 / False / ""), and raises the program's error numbers: 13 type mismatch,
// 6 overflow, 62 input past end of file. A record must end at a line end: a
// record with fields left over, or one that runs short into the next line,
// is an error, never a silent shift of the fields that follow.
//
// Writing builds the bytes in memory; save_atomic() puts them on disk through
// a temporary file and a rename, so a failed write leaves the old file as it
// was.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "base/error.h"
#include "base/shared_text.h"

namespace seqtext {

// Windows-1252 <-> Unicode. Characters 1252 cannot hold become '?'. The five
// bytes 1252 leaves undefined map to U+0081, U+008D, U+008F, U+0090, U+009D.
QByteArray encode_1252(const QString &s);
QString decode_1252(const QByteArray &b);
// The Windows-1252 code (0 to 255) of one character, or -1 when 1252 cannot
// hold it.
int code_1252(char32_t c);
// The character of `s` at `i` (a surrogate pair is one character), moving
// `i` past it.
char32_t next_char(const QString &s, qsizetype &i);

// The character that stands for a double quote in escaped fields: byte 247.
inline constexpr char16_t kQuoteEscape = u'\u00F7';

// Where a streaming writer hands its bytes, a chunk at a time.
using Sink = std::function<void(const char *data, qsizetype size)>;

class Writer {
public:
    // A writer that keeps every byte in memory (bytes()).
    Writer() = default;
    // A streaming writer: its bytes go to `sink` whenever about `chunk` of
    // them are waiting, and at flush(). One small buffer is reused from
    // chunk to chunk, so a file of any size is built without a buffer of its
    // size.
    explicit Writer(Sink sink, qsizetype chunk = qsizetype(256) << 10);

    // A text field. A double quote cannot be stored in a plain text field:
    // it is written as an apostrophe, so the file always reads back.
    Writer &text(const QString &s);
    // A text field with the quote escape: '"' is written as byte 247.
    Writer &text_escaped(const QString &s);
    Writer &integer(long long v);
    Writer &single(float v);   // at most 7 significant digits
    Writer &dbl(double v);     // at most 15 significant digits
    Writer &boolean(bool v);   // #TRUE# / #FALSE#
    // Ends the current record with CR LF.
    Writer &end_record();

    // Room for about `n` bytes more, so that a writer that knows the size of
    // what it writes grows its buffer once.
    void reserve(qsizetype n);

    const QByteArray &bytes() const;
    // Hands what is waiting to the sink (streaming writer only).
    void flush();

    // The textual form of a real as written: point, no trailing zeros, no
    // point when whole ("12.5", "300", "-0.25").
    static QString format_real(double v, int significant_digits);

private:
    // Space for a field of at most `n` bytes, after the separator that
    // comes before it (written here).
    char *field(qsizetype n);
    // Space for `n` more bytes at the end of what is written; advance()
    // takes what was put there.
    char *room(qsizetype n) {
        if (len_ + n > cap_) make_room(n);
        return buf_ + len_;
    }
    void make_room(qsizetype n);
    void advance(qsizetype n) { len_ += n; }
    void real(double v, int significant_digits);

    // The buffer is grown ahead of the bytes written (len_ of them): fields
    // are put straight into it, with no text made per field. buf_ and cap_
    // are out_'s bytes and size while the writer owns them alone.
    mutable QByteArray out_;
    mutable char *buf_ = nullptr;
    mutable qsizetype cap_ = 0;
    qsizetype len_ = 0;
    bool record_open_ = false;
    Sink sink_;
};

// A failure of the file layer that knows its cause: a file that cannot be
// opened, read or written (the detail is the path and the system's reason),
// or a value the reader refuses (the detail is the file, when known, the line
// and what is wrong). The number is the one the messages show.
class FileError : public AppError {
public:
    using AppError::AppError;
};

// The second line of a failure's message, "\n" and the cause, when the file
// layer knows one; empty for every other failure.
QString cause_line(const std::exception &e);

// The system call save_atomic() writes with: writes at most `size` bytes to
// the open file `fd`, answers how many, or -1 with errno set. Tests put one
// that fails in its place; set_write_call answers the one it replaces.
using WriteCall = qint64 (*)(int fd, const char *data, qint64 size);
WriteCall set_write_call(WriteCall call);

// Writes bytes to path through a temporary file and rename. On failure the
// old file is untouched and FileError is raised (53 when the folder does not
// exist, 75 for any other input/output failure) with the path and the
// system's reason.
void save_atomic(const QString &path, const QByteArray &bytes);
// The same, for bytes made while they are written: `produce` hands them to
// the sink it is given. When it raises, the old file is left as it was and
// its exception goes on to the caller. The file is on disk (synced) when
// this returns.
void save_atomic(const QString &path, const std::function<void(const Sink &)> &produce);

// The largest file the reader takes: more than any file of the program can
// hold, and small enough to read in memory (the reader holds the bytes and
// the texts it makes of them).
inline constexpr qint64 kMaxFileBytes = qint64(1) << 30;

class Reader {
public:
    // `source` names the data in messages (a path); it may be empty.
    explicit Reader(QByteArray bytes, QString source = {});
    // Reads the whole file; raises 53 when it does not exist or cannot be
    // opened, and 7 (out of memory) for a file larger than kMaxFileBytes,
    // before reading it.
    static Reader from_file(const QString &path);

    // True when nothing but blanks and line ends is left.
    bool at_end() const;

    // Fields of the current record, in order. The first field read after
    // construction or end_record() starts a new record (blank lines between
    // records are skipped).
    QString text();
    QString text_escaped();  // byte 247 reads back as '"'
    // A text field as a SharedText: a short text that recurs shares one.
    SharedText text_shared();
    int16_t int16();         // rounded half to even; 6 outside the range
    int32_t int32();
    float single();
    double dbl();
    bool boolean();

    // Checks that the record ended at a line end (or the end of the file):
    // raises 13 when fields are left on the line.
    void end_record();

    // 1-based line number of the reading position (for messages).
    qsizetype line() const;

    // Raises FileError `number` for a value read that its record cannot hold,
    // naming the file and the line of the field read last.
    [[noreturn]] void refuse(int number, const QString &what) const;

private:
    enum class Raw { Quoted, Plain };
    struct Field {
        const char *at;
        qsizetype size;
    };
    // Reads the next field's bytes; raises 62 past the end of the file and 13
    // when a record runs short into the next line.
    Field next_field(Raw *kind);
    double number_field();
    [[noreturn]] void fail(int number, const char *what) const;
    QString where(qsizetype pos) const;
    // Converts with `convert`; an error it raises gets the position.
    template <typename F>
    auto located(F convert) -> decltype(convert());

    // The text of a field's bytes. Short texts recur from record to record
    // (dates, sides, echelons, experience): each is decoded once and its
    // QString shared by every record that holds it.
    QString decode(const char *at, qsizetype n);
    static constexpr qsizetype kRecentMax = 22;  // longer texts are not kept
    static constexpr size_t kRecentSlots = 512;
    struct Recent {
        qsizetype size = -1;
        char bytes[kRecentMax];
        QString text;
        SharedText shared;  // the text, once asked for as a SharedText
    };
    std::vector<Recent> recent_;
    SharedText empty_shared_;
    // The slot holding a short text's bytes, decoded.
    Recent &recent(const char *at, qsizetype n);

    QByteArray data_;  // Windows-1252, decoded field by field
    QString source_;
    qsizetype pos_ = 0;
    qsizetype field_at_ = 0;  // where the field read last starts
    bool in_record_ = false;
    bool last_ended_line_ = false;  // the previous field ended at a line end
};

}  // namespace seqtext
