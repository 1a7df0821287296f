#include "files/seq_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/error.h"
#include "core/rounding.h"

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

void Writer::separator() {
    if (record_open_) out_.append(',');
    record_open_ = true;
}

Writer &Writer::text(const QString &s) {
    QString v = s;
    v.replace(QLatin1Char('"'), QLatin1Char('\''));
    separator();
    out_.append('"').append(encode_1252(v)).append('"');
    return *this;
}

Writer &Writer::text_escaped(const QString &s) {
    QString v = s;
    v.replace(QLatin1Char('"'), QChar(kQuoteEscape));
    separator();
    out_.append('"').append(encode_1252(v)).append('"');
    return *this;
}

Writer &Writer::integer(long long v) {
    separator();
    out_.append(QByteArray::number(v));
    return *this;
}

Writer &Writer::single(float v) {
    separator();
    out_.append(format_real(static_cast<double>(v), 7).toLatin1());
    return *this;
}

Writer &Writer::dbl(double v) {
    separator();
    out_.append(format_real(v, 15).toLatin1());
    return *this;
}

Writer &Writer::boolean(bool v) {
    separator();
    out_.append(v ? "#TRUE#" : "#FALSE#");
    return *this;
}

Writer &Writer::end_record() {
    out_.append("\r\n");
    record_open_ = false;
    return *this;
}

QString Writer::format_real(double v, int significant_digits) {
    // A value that could not be read back is never written.
    if (!std::isfinite(v)) raise_error(err::Overflow);
    if (v == 0.0) return QStringLiteral("0");  // -0 included
    const int digits = std::clamp(significant_digits, 1, 17);

    // Scientific form with the wanted number of digits does the rounding
    // (to_chars is locale-independent and correctly rounded):
    // "d.ddddde+XX" or "-d.ddddde-XX".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v),
                                   std::chars_format::scientific, digits - 1);
    const std::string sci(buf, res.ptr);
    const auto e_at = sci.find('e');
    std::string mant;
    for (size_t i = 0; i < e_at; ++i)
        if (sci[i] != '.') mant.push_back(sci[i]);
    const int exp10 = std::atoi(sci.c_str() + e_at + 1);
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    const int n = static_cast<int>(mant.size());

    std::string out = v < 0 ? "-" : "";
    if (exp10 >= 15 || exp10 < -9) {
        // Huge or tiny: "1.5E+15", "1E-10".
        out += mant[0];
        if (n > 1) out += '.' + mant.substr(1);
        out += exp10 < 0 ? "E-" : "E+";
        const int a = std::abs(exp10);
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (exp10 < 0) {
        out += "0." + std::string(-exp10 - 1, '0') + mant;
    } else if (exp10 + 1 >= n) {
        out += mant + std::string(exp10 + 1 - n, '0');
    } else {
        out += mant.substr(0, exp10 + 1) + '.' + mant.substr(exp10 + 1);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// ---------------------------------------------------------------------------
// Files

void save_atomic(const QString &path, const QByteArray &bytes) {
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir()) raise_error(err::FileNotFound, path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) raise_error(err::FileAccess, path);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        f.commit();  // discards the temporary file
        raise_error(err::FileAccess, path);
    }
    if (!f.commit()) raise_error(err::FileAccess, path);
}

Reader Reader::from_file(const QString &path) {
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        raise_error(err::FileNotFound, path);
    return Reader(f.readAll());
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

bool is_blank(QChar c) { return c == u' ' || c == u'\t'; }
bool is_line_end(QChar c) { return c == u'\r' || c == u'\n'; }

// Parses a decimal number: optional sign, digits with an optional point (at
// least one digit in all), optional exponent. Returns false for anything
// else; raises 6 when the value is beyond a double. A value too small for a
// double reads as 0.
bool parse_number(const QString &s, double *out) {
    const QByteArray b = s.toLatin1();
    const qsizetype n = b.size();
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < n && b[k] >= '0' && b[k] <= '9'; };
    if (s.size() != n) return false;
    if (i < n && (b[i] == '-' || b[i] == '+')) ++i;
    const qsizetype mantissa_at = i;
    // Position of the first non-zero digit relative to the point, giving the
    // decimal magnitude when the conversion is out of range.
    int int_digits = 0, lead_zeros = 0, mantissa_digits = 0;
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

    // from_chars is locale-independent; it takes no '+' sign.
    double v = 0.0;
    const auto res = std::from_chars(b.constData() + mantissa_at, b.constData() + n, v);
    if (res.ec == std::errc::result_out_of_range) {
        const long magnitude = int_digits > 0 ? int_digits - 1 + exponent : -lead_zeros - 1 + exponent;
        if (magnitude >= 0) raise_error(err::Overflow);
        v = 0.0;
    } else if (res.ec != std::errc() || res.ptr != b.constData() + n) {
        return false;
    }
    if (!std::isfinite(v)) raise_error(err::Overflow);
    *out = (b[0] == '-') ? -v : v;
    return true;
}

}  // namespace

Reader::Reader(QByteArray bytes) : data_(decode_1252(bytes)) {}

bool Reader::at_end() const {
    for (qsizetype i = pos_; i < data_.size(); ++i) {
        const QChar c = data_.at(i);
        if (!is_blank(c) && !is_line_end(c)) return false;
    }
    return true;
}

int Reader::line() const {
    int line = 1;
    const qsizetype end = std::min<qsizetype>(pos_, data_.size());
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = data_.at(i);
        if (c == u'\n') ++line;
        else if (c == u'\r' && (i + 1 >= data_.size() || data_.at(i + 1) != u'\n')) ++line;
    }
    return line;
}

QString Reader::next_field(Raw *kind) {
    if (at_end()) raise_error(err::PastEndOfFile);
    const qsizetype n = data_.size();
    qsizetype p = pos_;

    if (!in_record_) {
        // Skip blank lines before the record.
        for (;;) {
            qsizetype q = p;
            while (q < n && is_blank(data_.at(q))) ++q;
            if (q < n && is_line_end(data_.at(q))) {
                if (data_.at(q) == u'\r' && q + 1 < n && data_.at(q + 1) == u'\n') ++q;
                p = q + 1;
                continue;
            }
            break;
        }
        in_record_ = true;
    } else if (last_ended_line_) {
        // The record ran short: its next field would come from the next line.
        raise_error(err::TypeMismatch, QStringLiteral("line %1: field missing").arg(line()));
    }

    while (p < n && is_blank(data_.at(p))) ++p;
    QString value;
    if (p < n && data_.at(p) == u'"') {
        const qsizetype close = data_.indexOf(u'"', p + 1);
        if (close < 0) {
            pos_ = static_cast<int>(n);
            raise_error(err::PastEndOfFile);
        }
        value = data_.mid(p + 1, close - p - 1);
        p = close + 1;
        while (p < n && data_.at(p) != u',' && !is_line_end(data_.at(p))) ++p;
        *kind = Raw::Quoted;
    } else {
        const qsizetype start = p;
        while (p < n && data_.at(p) != u',' && !is_line_end(data_.at(p))) ++p;
        qsizetype stop = p;
        while (stop > start && is_blank(data_.at(stop - 1))) --stop;
        value = data_.mid(start, stop - start);
        *kind = Raw::Plain;
    }

    // Consume the separator.
    if (p < n && data_.at(p) == u',') {
        ++p;
        last_ended_line_ = false;
    } else {
        // CR LF, a bare LF or a bare CR; or nothing at the end of the data.
        if (p < n && data_.at(p) == u'\r') {
            ++p;
            if (p < n && data_.at(p) == u'\n') ++p;
        } else if (p < n && data_.at(p) == u'\n') {
            ++p;
        }
        last_ended_line_ = true;  // a line end, or the end of the data
    }
    pos_ = static_cast<int>(p);
    return value;
}

double Reader::number_field() {
    Raw kind;
    const QString raw = next_field(&kind).trimmed();
    if (raw.isEmpty()) return 0.0;
    if (raw.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) return -1.0;
    if (raw.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) return 0.0;
    double v = 0.0;
    if (!parse_number(raw, &v))
        raise_error(err::TypeMismatch, QStringLiteral("line %1: not a number").arg(line()));
    return v;
}

QString Reader::text() {
    Raw kind;
    return next_field(&kind);
}

QString Reader::text_escaped() {
    QString s = text();
    s.replace(QChar(kQuoteEscape), QLatin1Char('"'));
    return s;
}

int16_t Reader::int16() { return rounding::to_int16(number_field()); }

int32_t Reader::int32() { return rounding::to_int32(number_field()); }

float Reader::single() {
    const double v = number_field();
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) raise_error(err::Overflow);
    return static_cast<float>(v);
}

double Reader::dbl() { return number_field(); }

bool Reader::boolean() {
    Raw kind;
    const QString raw = next_field(&kind).trimmed();
    if (raw.isEmpty()) return false;
    if (raw.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0 ||
        raw.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (raw.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0 ||
        raw.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    double v = 0.0;
    if (!parse_number(raw, &v))
        raise_error(err::TypeMismatch, QStringLiteral("line %1: not a Boolean").arg(line()));
    return v != 0.0;
}

void Reader::end_record() {
    if (in_record_ && !last_ended_line_)
        raise_error(err::TypeMismatch, QStringLiteral("line %1: fields left over").arg(line()));
    in_record_ = false;
    last_ended_line_ = false;
}

}  // namespace seqtext
