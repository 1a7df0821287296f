#include "base/seq_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#endif
#if defined(__unix__)
#include <unistd.h>
#endif

#include "base/error.h"
#include "base/rounding.h"

namespace seqtext {

// ---------------------------------------------------------------------------
// Windows-1252

namespace {

// Bytes 0x80..0x9F. The five bytes 1252 leaves undefined map to the C1
// control of the same value, so they survive a read and a write unchanged.
constexpr char16_t kHigh[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

char encode_char(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

char32_t next_char(const QString &s, qsizetype &i) {
    const QChar c = s.at(i++);
    if (c.isHighSurrogate() && i < s.size() && s.at(i).isLowSurrogate()) return QChar::surrogateToUcs4(c, s.at(i++));
    return c.unicode();
}

int code_1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

QByteArray encode_1252(const QString &s) {
    QByteArray out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(encode_char(c.unicode()));
    }
    return out;
}

QString decode_1252(const QByteArray &b) {
    // Most texts have no byte of 0x80..0x9F: they are Latin-1 as they stand.
    bool latin1 = true;
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u <= 0x9F) {
            latin1 = false;
            break;
        }
    }
    if (latin1) return QString::fromLatin1(b);
    QString out;
    out.resize(b.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < b.size(); ++i) {
        const auto u = static_cast<unsigned char>(b.at(i));
        d[i] = (u >= 0x80 && u <= 0x9F) ? QChar(kHigh[u - 0x80]) : QChar(u);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Writer
//
// Fields are encoded straight into the output buffer: no temporary text per
// field.

namespace {

// The longest real real_chars() writes: "-d.dddddddddddddddddE+308".
constexpr qsizetype kRealMax = 32;

// Writes the textual form of a real (see Writer::format_real) to `out`, at
// least kRealMax bytes; returns its length.
qsizetype real_chars(char *out, double v, int significant_digits) {
    // A value that could not be read back is never written.
    if (!std::isfinite(v)) raise_error(err::Overflow);
    if (v == 0.0) {  // -0 included
        out[0] = '0';
        return 1;
    }
    const int digits = std::clamp(significant_digits, 1, 17);

    // Scientific form with the wanted number of digits does the rounding
    // (to_chars is locale-independent and correctly rounded):
    // "d.ddddde+XX" or "d.ddddde-XXX".
    char sci[64];
    const double a = std::fabs(v);
    auto res = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, digits - 1);
    auto exponent_of = [&sci](const char *end) {
        const char *e = static_cast<const char *>(std::memchr(sci, 'e', static_cast<size_t>(end - sci)));
        int x = 0;
        for (const char *p = e + 2; p < end; ++p) x = x * 10 + (*p - '0');
        return e[1] == '-' ? -x : x;
    };
    int exp10 = exponent_of(res.ptr);
    if (exp10 >= 300 || exp10 <= -300) {
        // Rounding next to the largest double can carry past it
        // ("1.79769313486232E+308"), and next to the smallest it can leave
        // the normal range: such a value is written with the digits that
        // read back as itself.
        double back = 0.0;
        if (std::from_chars(sci, res.ptr, back).ec == std::errc::result_out_of_range || std::isinf(back)) {
            res = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific);
            exp10 = exponent_of(res.ptr);
        }
    }

    // The significant digits, trailing zeros dropped.
    char mant[24];
    int n = 0;
    for (const char *p = sci; *p != 'e' && p < res.ptr; ++p)
        if (*p != '.') mant[n++] = *p;
    while (n > 1 && mant[n - 1] == '0') --n;

    char *d = out;
    if (v < 0) *d++ = '-';
    if (exp10 >= 15 || exp10 < -9) {
        // Huge or tiny: "1.5E+15", "1E-10".
        *d++ = mant[0];
        if (n > 1) {
            *d++ = '.';
            std::memcpy(d, mant + 1, static_cast<size_t>(n - 1));
            d += n - 1;
        }
        *d++ = 'E';
        *d++ = exp10 < 0 ? '-' : '+';
        const int x = std::abs(exp10);
        if (x < 10) *d++ = '0';
        d = std::to_chars(d, d + 4, x).ptr;
    } else if (exp10 < 0) {
        *d++ = '0';
        *d++ = '.';
        for (int i = 0; i < -exp10 - 1; ++i) *d++ = '0';
        std::memcpy(d, mant, static_cast<size_t>(n));
        d += n;
    } else if (exp10 + 1 >= n) {
        std::memcpy(d, mant, static_cast<size_t>(n));
        d += n;
        for (int i = 0; i < exp10 + 1 - n; ++i) *d++ = '0';
    } else {
        std::memcpy(d, mant, static_cast<size_t>(exp10 + 1));
        d += exp10 + 1;
        *d++ = '.';
        std::memcpy(d, mant + exp10 + 1, static_cast<size_t>(n - exp10 - 1));
        d += n - exp10 - 1;
    }
    return d - out;
}

// Puts the field's characters in Windows-1252 at `d`, with `quote` for '"';
// returns how many bytes (at most one per character).
qsizetype put_1252(char *d, const QString &s, char quote) {
    const QChar *c = s.constData();
    const qsizetype n = s.size();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
#if defined(__SSE2__)
        // Eight characters at a time while they are plain ASCII without '"'.
        while (i + 8 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i));
            const __m128i high = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
            const int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128()));
            const int quotes = _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16('"')));
            if (ascii != 0xFFFF || quotes != 0) break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(d + k), _mm_packus_epi16(v, v));
            i += 8;
            k += 8;
        }
        if (i >= n) break;
#endif
        const char16_t u = c[i].unicode();
        if (u == u'"') {
            d[k++] = quote;
        } else if (u < 0x80) {
            d[k++] = static_cast<char>(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && c[i + 1].isLowSurrogate()) {
            d[k++] = '?';  // a character outside the basic plane is one '?'
            ++i;
        } else {
            d[k++] = encode_char(u);
        }
    }
    return k;
}

}  // namespace

Writer::Writer(Sink sink, qsizetype chunk) : sink_(std::move(sink)) {
    out_.resize(std::max(chunk, qsizetype(4096)));
    buf_ = out_.data();
    cap_ = out_.size();
}

void Writer::make_room(qsizetype n) {
    if (sink_ && len_ > 0) {
        sink_(buf_, len_);
        len_ = 0;
        if (n <= cap_) return;
    }
    out_.resize(std::max({len_ + n, 2 * cap_, qsizetype(4096)}));
    buf_ = out_.data();
    cap_ = out_.size();
}

void Writer::reserve(qsizetype n) {
    if (sink_ || len_ + n <= cap_) return;  // a streaming writer keeps its chunk
    out_.resize(len_ + n);
    buf_ = out_.data();
    cap_ = out_.size();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A buffer of many megabytes is touched page by page as it fills: in
    // large pages that is a few dozen faults instead of thousands. Only a
    // hint; the whole large pages inside the buffer.
    constexpr quintptr kLarge = quintptr(2) << 20;
    if (cap_ >= qsizetype(4 * kLarge)) {
        const quintptr from = (reinterpret_cast<quintptr>(buf_) + kLarge - 1) & ~(kLarge - 1);
        const quintptr to = (reinterpret_cast<quintptr>(buf_) + quintptr(cap_)) & ~(kLarge - 1);
        if (to > from) ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    }
#endif
}

const QByteArray &Writer::bytes() const {
    out_.resize(len_);
    // The caller may share the array from here on: the next byte written
    // makes the writer's own copy first.
    buf_ = out_.data();
    cap_ = len_;
    return out_;
}

void Writer::flush() {
    if (!sink_ || len_ == 0) return;
    sink_(buf_, len_);
    len_ = 0;
}

char *Writer::field(qsizetype n) {
    char *d = room(n + 1);
    if (record_open_) {
        *d++ = ',';
        ++len_;
    }
    record_open_ = true;
    return d;
}

Writer &Writer::text(const QString &s) {
    char *d = field(s.size() + 2);
    d[0] = '"';
    const qsizetype k = put_1252(d + 1, s, '\'');
    d[k + 1] = '"';
    advance(k + 2);
    return *this;
}

Writer &Writer::text_escaped(const QString &s) {
    char *d = field(s.size() + 2);
    d[0] = '"';
    const qsizetype k = put_1252(d + 1, s, static_cast<char>(0xF7));
    d[k + 1] = '"';
    advance(k + 2);
    return *this;
}

Writer &Writer::integer(long long v) {
    char *d = field(24);
    if (v >= 0 && v < 10) {  // most counts, flags and small values
        *d = static_cast<char>('0' + v);
        advance(1);
    } else {
        advance(std::to_chars(d, d + 24, v).ptr - d);
    }
    return *this;
}

void Writer::real(double v, int significant_digits) {
    char *d = field(kRealMax);
    advance(real_chars(d, v, significant_digits));
}

Writer &Writer::single(float v) {
    real(static_cast<double>(v), 7);
    return *this;
}

Writer &Writer::dbl(double v) {
    real(v, 15);
    return *this;
}

Writer &Writer::boolean(bool v) {
    char *d = field(7);
    std::memcpy(d, v ? "#TRUE#" : "#FALSE#", 7);  // the terminator is never taken
    advance(v ? 6 : 7);
    return *this;
}

Writer &Writer::end_record() {
    char *d = room(2);
    d[0] = '\r';
    d[1] = '\n';
    advance(2);
    record_open_ = false;
    return *this;
}

QString Writer::format_real(double v, int significant_digits) {
    char buf[kRealMax];
    const qsizetype n = real_chars(buf, v, significant_digits);
    return QString::fromLatin1(buf, n);
}

// ---------------------------------------------------------------------------
// Files

namespace {
// How much a streamed save writes between two hints to start writing back.
constexpr qint64 kWritebackStep = qint64(4) << 20;
}  // namespace

QString cause_line(const std::exception &e) {
    const auto *f = dynamic_cast<const FileError *>(&e);
    if (!f || f->detail().isEmpty()) return {};
    return QLatin1Char('\n') + f->detail();
}

namespace {
qint64 system_write(int fd, const char *data, qint64 size) { return ::write(fd, data, static_cast<size_t>(size)); }
WriteCall g_write = system_write;
}  // namespace

WriteCall set_write_call(WriteCall call) {
    const WriteCall was = g_write;
    g_write = call ? call : system_write;
    return was;
}

void save_atomic(const QString &path, const QByteArray &bytes) {
    save_atomic(path, [&bytes](const Sink &sink) { sink(bytes.constData(), bytes.size()); });
}

void save_atomic(const QString &path, const std::function<void(const Sink &)> &produce) {
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir())
        throw FileError(err::FileNotFound, QStringLiteral("%1: the folder does not exist").arg(path));
    // Not committed, the temporary file is removed when `f` goes: the old
    // file stays as it was whatever fails below.
    QSaveFile f(path);
    auto failed = [&] { return FileError(err::FileAccess, QStringLiteral("%1: %2").arg(path, f.errorString())); };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw failed();
    qint64 written = 0;
    [[maybe_unused]] qint64 started = 0;  // bytes handed to the disk ahead of the commit's sync
    // Written on the descriptor (the file is unbuffered), so that a write
    // that stops part way reports the system's reason for stopping rather
    // than taking the short count for the failure.
    const int fd = f.handle();
    auto failed_with = [&](int error) {
        return FileError(err::FileAccess,
                         QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    };
    produce([&](const char *data, qsizetype size) {
        for (qsizetype done = 0; done < size;) {
            const qint64 n = g_write(fd, data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw failed_with(errno);
            if (n == 0) throw failed_with(ENOSPC);  // the system takes nothing more
            done += n;
        }
        written += size;
#if defined(__linux__)
        // Start putting what is written on disk while the rest is made, so
        // that the sync at the commit has little left to wait for. Only a
        // hint: the commit still syncs the whole file.
        if (written - started >= kWritebackStep) {
            ::sync_file_range(f.handle(), started, written - started, SYNC_FILE_RANGE_WRITE);
            started = written;
        }
#endif
    });
    if (!f.commit()) throw failed();
}

Reader Reader::from_file(const QString &path) {
    QFile f(path);
    const QFileInfo info(path);
    if (!info.isFile()) throw FileError(err::FileNotFound, QStringLiteral("%1: no such file").arg(path));
    // The size is known before anything is read: a file too large for memory
    // is refused here rather than failing half way through.
    if (info.size() > kMaxFileBytes)
        throw FileError(7, QStringLiteral("%1: the file has %2 MB; no file of the program is larger than %3 MB")
                               .arg(path)
                               .arg(info.size() >> 20)
                               .arg(kMaxFileBytes >> 20));
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(err::FileNotFound, QStringLiteral("%1: %2").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw FileError(err::FileAccess, QStringLiteral("%1: %2").arg(path, f.errorString()));
    return Reader(std::move(bytes), path);
}

// ---------------------------------------------------------------------------
// Reader
//
// Choices the format leaves open:
// - #TRUE# and #FALSE# in a number field read as -1 and 0; the words True
//   and False are accepted only in Boolean fields.
// - A field requested when only blanks and line ends are left raises 62,
//   also right after a comma: "1,2," as the last line of a file runs past
//   its end rather than reading an empty third field.
// - A negative zero reads as 0; a value too small for a double reads as 0.

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
// What trimming a number field removes: white space, the no-break space too.
bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || static_cast<unsigned char>(c) == 0xA0;
}

bool equals_word(const char *at, qsizetype n, const char *word) {
    const qsizetype len = static_cast<qsizetype>(std::strlen(word));
    if (n != len) return false;
    for (qsizetype i = 0; i < n; ++i) {
        char c = at[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != word[i]) return false;
    }
    return true;
}

// Parses a decimal number: optional sign, digits with an optional point (at
// least one digit in all), optional exponent. Returns false for anything
// else; raises 6 when the value is beyond a double. A value too small for a
// double reads as 0.
bool parse_number(const char *b, qsizetype n, double *out) {
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < n && b[k] >= '0' && b[k] <= '9'; };
    if (i < n && (b[i] == '-' || b[i] == '+')) ++i;
    const qsizetype mantissa_at = i;
    // Position of the first non-zero digit relative to the point, giving the
    // decimal magnitude when the conversion is out of range.
    long int_digits = 0, lead_zeros = 0, mantissa_digits = 0;
    bool nonzero = false;
    while (digit(i)) {
        if (b[i] != '0') nonzero = true;
        if (nonzero) ++int_digits;
        ++i, ++mantissa_digits;
    }
    if (i < n && b[i] == '.') {
        ++i;
        while (digit(i)) {
            if (!nonzero && b[i] == '0') ++lead_zeros;
            else nonzero = true;
            ++i, ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) return false;
    long exponent = 0;
    if (i < n && (b[i] == 'e' || b[i] == 'E')) {
        ++i;
        const bool neg = i < n && b[i] == '-';
        if (i < n && (b[i] == '-' || b[i] == '+')) ++i;
        if (!digit(i)) return false;
        while (digit(i)) {
            if (exponent < 100000) exponent = exponent * 10 + (b[i] - '0');
            ++i;
        }
        if (neg) exponent = -exponent;
    }
    if (i != n) return false;

    // A plain integer of up to 18 digits needs no floating-point parser.
    if (n - mantissa_at == mantissa_digits && mantissa_digits <= 18) {
        long long v = 0;
        for (qsizetype k = mantissa_at; k < n; ++k) v = v * 10 + (b[k] - '0');
        const double d = static_cast<double>(v);
        *out = b[0] == '-' ? -d : d;
        return true;
    }

    // A short decimal without exponent ("1234.25"): its digits as an integer
    // over a power of ten, both exact in a double, is correctly rounded.
    if (exponent == 0 && mantissa_digits <= 15 && n - mantissa_at == mantissa_digits + 1) {
        static constexpr double kTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        long long m = 0;
        qsizetype frac = 0;
        for (qsizetype k = mantissa_at; k < n; ++k) {
            if (b[k] == '.') {
                frac = n - k - 1;
                continue;
            }
            m = m * 10 + (b[k] - '0');
        }
        const double d = static_cast<double>(m) / kTen[frac];
        *out = b[0] == '-' ? -d : d;
        return true;
    }

    // from_chars is locale-independent; it takes no '+' sign.
    double v = 0.0;
    const auto res = std::from_chars(b + mantissa_at, b + n, v);
    if (res.ec == std::errc::result_out_of_range) {
        const long magnitude = int_digits > 0 ? int_digits - 1 + exponent : -lead_zeros - 1 + exponent;
        if (magnitude >= 0) raise_error(err::Overflow);
        v = 0.0;
    } else if (res.ec != std::errc() || res.ptr != b + n) {
        return false;
    }
    if (!std::isfinite(v)) raise_error(err::Overflow);
    *out = (b[0] == '-') ? -v : v;
    return true;
}

}  // namespace

Reader::Reader(QByteArray bytes, QString source) : data_(std::move(bytes)), source_(std::move(source)) {}

bool Reader::at_end() const {
    const char *d = data_.constData();
    for (qsizetype i = pos_, n = data_.size(); i < n; ++i)
        if (!is_blank(d[i]) && !is_line_end(d[i])) return false;
    return true;
}

namespace {

// The 1-based line of position `end`: CR LF, LF and a lone CR each end a line.
qsizetype line_at(const char *d, qsizetype n, qsizetype end) {
    qsizetype line = 1;
    end = std::min(end, n);
    for (qsizetype i = 0; i < end; ++i) {
        if (d[i] == '\n') ++line;
        else if (d[i] == '\r' && (i + 1 >= n || d[i + 1] != '\n')) ++line;
    }
    return line;
}

}  // namespace

qsizetype Reader::line() const { return line_at(data_.constData(), data_.size(), pos_); }

QString Reader::where(qsizetype pos) const {
    const qsizetype line = line_at(data_.constData(), data_.size(), pos);
    return source_.isEmpty() ? QStringLiteral("line %1").arg(line)
                             : QStringLiteral("%1, line %2").arg(source_).arg(line);
}

void Reader::fail(int number, const char *what) const {
    throw FileError(number, QStringLiteral("%1: %2").arg(where(pos_), QLatin1String(what)));
}

void Reader::refuse(int number, const QString &what) const {
    throw FileError(number, QStringLiteral("%1: %2").arg(where(field_at_), what));
}

template <typename F>
auto Reader::located(F convert) -> decltype(convert()) {
    try {
        return convert();
    } catch (const FileError &) {
        throw;
    } catch (const AppError &e) {
        refuse(e.number(), e.number() == err::Overflow ? QStringLiteral("a number out of range")
                                                       : QStringLiteral("a value of the wrong type"));
    }
}

Reader::Field Reader::next_field(Raw *kind) {
    if (at_end()) fail(err::PastEndOfFile, "the file ends too early");
    const char *d = data_.constData();
    const qsizetype n = data_.size();
    qsizetype p = pos_;

    if (!in_record_) {
        // Skip blank lines before the record.
        for (;;) {
            qsizetype q = p;
            while (q < n && is_blank(d[q])) ++q;
            if (q < n && is_line_end(d[q])) {
                if (d[q] == '\r' && q + 1 < n && d[q + 1] == '\n') ++q;
                p = q + 1;
                continue;
            }
            break;
        }
        in_record_ = true;
    } else if (last_ended_line_) {
        // The record ran short: its next field would come from the next line.
        refuse(err::TypeMismatch, QStringLiteral("field missing"));  // on the line that ran short
    }

    while (p < n && is_blank(d[p])) ++p;
    field_at_ = p;
    Field value{d + p, 0};
    if (p < n && d[p] == '"') {
        const void *close = std::memchr(d + p + 1, '"', static_cast<size_t>(n - p - 1));
        if (!close) {
            pos_ = n;
            fail(err::PastEndOfFile, "a text never ends");
        }
        const qsizetype c = static_cast<const char *>(close) - d;
        value = Field{d + p + 1, c - p - 1};
        p = c + 1;
        while (p < n && d[p] != ',' && !is_line_end(d[p])) ++p;
        *kind = Raw::Quoted;
    } else {
        const qsizetype start = p;
        while (p < n && d[p] != ',' && !is_line_end(d[p])) ++p;
        qsizetype stop = p;
        while (stop > start && is_blank(d[stop - 1])) --stop;
        value = Field{d + start, stop - start};
        *kind = Raw::Plain;
    }

    // Consume the separator.
    if (p < n && d[p] == ',') {
        ++p;
        last_ended_line_ = false;
    } else {
        // CR LF, a bare LF or a bare CR; or nothing at the end of the data.
        if (p < n && d[p] == '\r') {
            ++p;
            if (p < n && d[p] == '\n') ++p;
        } else if (p < n && d[p] == '\n') {
            ++p;
        }
        last_ended_line_ = true;  // a line end, or the end of the data
    }
    pos_ = p;
    return value;
}

double Reader::number_field() {
    Raw kind;
    Field f = next_field(&kind);
    while (f.size > 0 && is_space(f.at[0])) ++f.at, --f.size;
    while (f.size > 0 && is_space(f.at[f.size - 1])) --f.size;
    if (f.size == 0) return 0.0;
    if (equals_word(f.at, f.size, "#TRUE#")) return -1.0;
    if (equals_word(f.at, f.size, "#FALSE#")) return 0.0;
    double v = 0.0;
    if (!located([&] { return parse_number(f.at, f.size, &v); }))
        refuse(err::TypeMismatch, QStringLiteral("not a number"));
    return v;
}

Reader::Recent &Reader::recent(const char *at, qsizetype n) {
    // One slot per hash of the bytes; a text that comes back finds its slot
    // holding it, a new one takes the slot over.
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(at[i])) * 16777619u;
    if (recent_.empty()) recent_.resize(kRecentSlots);
    Recent &slot = recent_[(h ^ (h >> 16)) & (kRecentSlots - 1)];
    if (slot.size != n || std::memcmp(slot.bytes, at, static_cast<size_t>(n)) != 0) {
        slot.text = decode_1252(QByteArray::fromRawData(at, n));
        slot.shared = SharedText();
        std::memcpy(slot.bytes, at, static_cast<size_t>(n));
        slot.size = n;
    }
    return slot;
}

QString Reader::decode(const char *at, qsizetype n) {
    if (n == 0) return QString(QLatin1String(""));  // empty, not null, as before
    if (n > kRecentMax) return decode_1252(QByteArray::fromRawData(at, n));
    return recent(at, n).text;
}

SharedText Reader::text_shared() {
    Raw kind;
    const Field f = next_field(&kind);
    if (f.size == 0) {
        if (empty_shared_.isNull()) empty_shared_ = SharedText(QString(QLatin1String("")));
        return empty_shared_;
    }
    if (f.size > kRecentMax) return SharedText(decode_1252(QByteArray::fromRawData(f.at, f.size)));
    Recent &slot = recent(f.at, f.size);
    if (slot.shared.isNull()) slot.shared = SharedText(slot.text);
    return slot.shared;
}

QString Reader::text() {
    Raw kind;
    const Field f = next_field(&kind);
    return decode(f.at, f.size);
}

QString Reader::text_escaped() {
    QString s = text();
    s.replace(QChar(kQuoteEscape), QLatin1Char('"'));
    return s;
}

int16_t Reader::int16() {
    const double v = number_field();
    return located([v] { return rounding::to_int16(v); });
}

int32_t Reader::int32() {
    const double v = number_field();
    return located([v] { return rounding::to_int32(v); });
}

float Reader::single() {
    const double v = number_field();
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) refuse(err::Overflow, QStringLiteral("a number out of range"));
    return static_cast<float>(v);
}

double Reader::dbl() { return number_field(); }

bool Reader::boolean() {
    Raw kind;
    Field f = next_field(&kind);
    while (f.size > 0 && is_space(f.at[0])) ++f.at, --f.size;
    while (f.size > 0 && is_space(f.at[f.size - 1])) --f.size;
    if (f.size == 0) return false;
    if (equals_word(f.at, f.size, "#TRUE#") || equals_word(f.at, f.size, "TRUE")) return true;
    if (equals_word(f.at, f.size, "#FALSE#") || equals_word(f.at, f.size, "FALSE")) return false;
    double v = 0.0;
    if (!located([&] { return parse_number(f.at, f.size, &v); }))
        refuse(err::TypeMismatch, QStringLiteral("not a Boolean"));
    return v != 0.0;
}

void Reader::end_record() {
    if (in_record_ && !last_ended_line_) fail(err::TypeMismatch, "fields left over");
    in_record_ = false;
    last_ended_line_ = false;
}

}  // namespace seqtext
