#include <gtest/gtest.h>

#include "support/error_of.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/error.h"
#include "base/seq_text.h"
#include "support/temp_folder.h"

#include <unistd.h>

// Readable failure messages for QString comparisons.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using seqtext::Reader;
using seqtext::Writer;

namespace {
QByteArray bytes(const char *s) { return QByteArray(s); }

// Reads `data` field by field as `ops` says and lists what came out, joined
// with '|'; an error ends the list as "E<number>".
//   t text   e escaped text   i int16   l int32   s single   d double
//   b Boolean   / end of record   ? at_end()
QString run(const QByteArray &data, const char *ops) {
    Reader r(data);
    QStringList out;
    try {
        for (const char *o = ops; *o; ++o) {
            switch (*o) {
            case 't': out << "[" + r.text() + "]"; break;
            case 'e': out << "[" + r.text_escaped() + "]"; break;
            case 'i': out << QString::number(r.int16()); break;
            case 'l': out << QString::number(r.int32()); break;
            case 's': out << QString::number(r.single(), 'g', 9); break;
            case 'd': out << QString::number(r.dbl(), 'g', 17); break;
            case 'b': out << (r.boolean() ? "T" : "F"); break;
            case '/': r.end_record(); break;
            case '?': out << (r.at_end() ? "end" : "more"); break;
            default: break;  // blanks in ops for readability
            }
        }
    } catch (const AppError &e) {
        out << QString("E%1").arg(e.number());
    }
    return out.join('|');
}

// One record with every field type; the same record is read back below.
Writer sample_writer() {
    Writer w;
    w.text("a,b\r\nc").text("").text_escaped("say \"hi\"").text("it\"s").integer(-42).integer(7)
        .end_record();
    w.dbl(300).dbl(12.5).dbl(-0.25).single(0.1f).dbl(1e-10).boolean(true).boolean(false)
        .end_record();
    return w;
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing

TEST(SeqTextWriter, GoldenBytesForEveryFieldType) {
    const QByteArray expected =
        "\"a,b\r\nc\",\"\",\"say \xF7" "hi\xF7\",\"it's\",-42,7\r\n"
        "300,12.5,-0.25,0.1,1E-10,#TRUE#,#FALSE#\r\n";
    EXPECT_EQ(sample_writer().bytes(), expected);
}

TEST(SeqTextWriter, EmptyRecordIsJustTheLineEnd) {
    Writer w;
    w.integer(1).end_record().end_record().integer(2).end_record();
    EXPECT_EQ(w.bytes(), bytes("1\r\n\r\n2\r\n"));
}

TEST(SeqTextWriter, FormatRealTable) {
    struct Case {
        double v;
        int digits;
        const char *expected;
    };
    const Case cases[] = {
        {0.0, 15, "0"},
        {-0.0, 15, "0"},
        {300.0, 15, "300"},
        {12.5, 15, "12.5"},
        {-0.25, 15, "-0.25"},
        {0.1 + 0.2, 15, "0.3"},
        {1.0 / 3.0, 15, "0.333333333333333"},
        {1.0 / 3.0, 7, "0.3333333"},
        {-2.0 / 3.0, 7, "-0.6666667"},
        {static_cast<double>(0.1f), 7, "0.1"},
        {123456789.0, 7, "123456800"},
        {99999995.0, 7, "100000000"},  // rounding carries into a new digit
        {9.9999999, 7, "10"},
        {123456789012345.6, 15, "123456789012346"},
        {1e14, 15, "100000000000000"},
        {0.000123, 15, "0.000123"},
        {1e-9, 15, "0.000000001"},
        {1e15, 15, "1E+15"},
        {-2.5e20, 15, "-2.5E+20"},
        {1e-10, 15, "1E-10"},
        {-1.25e-12, 15, "-1.25E-12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Writer::format_real(c.v, c.digits), QString(c.expected))
            << c.v << " with " << c.digits << " digits";
}

TEST(SeqTextWriter, NonFiniteRealRaises6) {
    EXPECT_EQ(error_of([] { Writer::format_real(std::nan(""), 15); }), err::Overflow);
    EXPECT_EQ(error_of([] { Writer().dbl(std::numeric_limits<double>::infinity()); }),
              err::Overflow);
}

// ---------------------------------------------------------------------------
// Windows-1252

TEST(SeqText1252, CharactersMapToTheirBytesAndBack) {
    struct Case {
        char16_t ch;
        unsigned char byte;
    };
    const Case cases[] = {
        {u'A', 0x41},      {u'\u20AC', 0x80}, {u'\u201A', 0x82}, {u'\u201E', 0x84},
        {u'\u2122', 0x99}, {u'\u0178', 0x9F}, {u'\u00A0', 0xA0}, {u'\u00E4', 0xE4},
        {u'\u00DF', 0xDF}, {u'\u00F7', 0xF7}, {u'\u00FF', 0xFF},
        // Undefined in 1252: kept as the C1 control of the same value.
        {u'\u0081', 0x81}, {u'\u008D', 0x8D}, {u'\u008F', 0x8F}, {u'\u0090', 0x90},
        {u'\u009D', 0x9D},
    };
    for (const auto &c : cases) {
        const QString s(QChar(c.ch));
        EXPECT_EQ(seqtext::encode_1252(s), QByteArray(1, static_cast<char>(c.byte)))
            << "U+" << std::hex << int(c.ch);
        EXPECT_EQ(seqtext::decode_1252(QByteArray(1, static_cast<char>(c.byte))), s)
            << "byte " << std::hex << int(c.byte);
    }
}

TEST(SeqText1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString decoded = seqtext::decode_1252(all);
    EXPECT_EQ(decoded.size(), 256);
    EXPECT_EQ(seqtext::encode_1252(decoded), all);
}

TEST(SeqText1252, UnrepresentableCharactersBecomeQuestionMarks) {
    // U+0080 is a C1 control that 1252 replaces with the euro sign; the
    // emoji is one character in two UTF-16 units and gives one '?'.
    const QString s = QString::fromUtf16(u"a\u03A9b\u4E2D\u0080\U0001F600z");
    EXPECT_EQ(seqtext::encode_1252(s), bytes("a?b???z"));
}

// ---------------------------------------------------------------------------
// Reading

TEST(SeqTextReader, ReadsBackWhatTheWriterWrote) {
    Reader r(sample_writer().bytes());
    EXPECT_EQ(r.text(), "a,b\r\nc");
    EXPECT_EQ(r.text(), "");
    EXPECT_EQ(r.text_escaped(), "say \"hi\"");
    EXPECT_EQ(r.text(), "it's");
    EXPECT_EQ(r.int16(), -42);
    EXPECT_EQ(r.int32(), 7);
    r.end_record();
    EXPECT_EQ(r.dbl(), 300.0);
    EXPECT_EQ(r.dbl(), 12.5);
    EXPECT_EQ(r.dbl(), -0.25);
    EXPECT_EQ(r.single(), 0.1f);
    EXPECT_EQ(r.dbl(), 1e-10);
    EXPECT_TRUE(r.boolean());
    EXPECT_FALSE(r.boolean());
    r.end_record();
    EXPECT_TRUE(r.at_end());
    EXPECT_EQ(error_of([&] { r.text(); }), err::PastEndOfFile);
}

TEST(SeqTextReader, DoublesAndSinglesRoundTripAtTheirPrecision) {
    const double ds[] = {0.1, -1234.5678901234, 6.02214076e23, 1.0 / 3.0, -7e-12, 2147483647.0};
    const float fs[] = {0.1f, -1234.567f, 3.4e38f, 1e-20f, 16777216.0f};
    Writer w;
    for (double d : ds) w.dbl(d);
    for (float f : fs) w.single(f);
    w.end_record();
    Reader r(w.bytes());
    for (double d : ds) EXPECT_NEAR(r.dbl(), d, std::fabs(d) * 1e-14) << d;
    for (float f : fs) EXPECT_NEAR(r.single(), f, std::fabs(f) * 1e-6) << f;
    r.end_record();
    EXPECT_TRUE(r.at_end());
}

TEST(SeqTextReader, ReadingRules) {
    struct Case {
        const char *what;
        const char *data;
        const char *ops;
        const char *expected;
    };
    const Case cases[] = {
        {"leading blanks skipped", "  \t12, \t\"a,b\"\r\n", "i t /", "12|[a,b]"},
        {"junk after closing quote", "\"ab\"xy z,5\r\n", "t i /", "[ab]|5"},
        {"quoted text keeps blanks", "\" a \"\r\n", "t /", "[ a ]"},
        {"unquoted text trimmed", "  abc def \t,x\r\n", "t t /", "[abc def]|[x]"},
        {"empty fields by type", ",,,,,\r\n1\r\n", "t e i d b s / i /", "[]|[]|0|0|F|0|1"},
        {"blank field before line end", "1,   \r\n2\r\n", "i i / i /", "1|0|2"},
        {"line break inside quotes", "\"a\r\nb\nc\",1\r\n", "t i /", "[a\r\nb\nc]|1"},
        {"bare LF lines", "1,2\n3\n", "i i / i /", "1|2|3"},
        {"bare CR lines", "1,2\r3\r", "i i / i /", "1|2|3"},
        {"last line without line end", "1,2", "i i / ?", "1|2|end"},
        {"blank lines between records", "1\r\n\r\n \t \r\n\n2\r\n", "i / i / ?", "1|2|end"},
        {"empty text is not a blank line", "\"\"\r\n5\r\n", "t / i /", "[]|5"},
        {"quoted number", "\"12\",\" -7 \",\"2.5\"\r\n", "i l d /", "12|-7|2.5"},
        {"number forms", ".5,-.5,0.5,1E-10,1e-10,+3,-0,5.,1e+2\r\n", "d d d d d d d d d /",
         "0.5|-0.5|0.5|1e-10|1e-10|3|0|5|100"},
        {"too small for a double reads as 0", "1e-400,-0.0001E-320\r\n", "d d /", "0|0"},
        {"Booleans as numbers", "#TRUE#,#false#\r\n", "i l /", "-1|0"},
        {"Boolean forms", "#TRUE#,#false#,true,FALSE,0,-1,,2.5,\"True\"\r\n",
         "b b b b b b b b b /", "T|F|T|F|F|T|F|T|T"},
        {"escape only in escaped fields", "\"say \xF7" "hi\xF7\",\"\xF7\"\r\n", "e t /",
         "[say \"hi\"]|[\xC3\xB7]"},
        {"halves round to even", "2.5,3.5,-2.5,0.5,-0.5,1.4999,32767.4\r\n", "i i i i i i i /",
         "2|4|-2|0|0|1|32767"},
        {"range limits", "-32768,32767,-2147483648,2147483647,-32768.5\r\n", "i i l l i /",
         "-32768|32767|-2147483648|2147483647|-32768"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(bytes(c.data), c.ops), QString::fromUtf8(c.expected)) << c.what;
}

TEST(SeqTextReader, ErrorsCarryTheirNumbers) {
    struct Case {
        const char *what;
        const char *data;
        const char *ops;
        const char *expected;
    };
    const Case cases[] = {
        {"word in a number field", "abc\r\n", "i", "E13"},
        {"number with junk", "12abc\r\n", "l", "E13"},
        {"two points", "1.2.3\r\n", "d", "E13"},
        {"lone sign", "-\r\n", "i", "E13"},
        {"exponent without digits", "1E\r\n", "d", "E13"},
        {"True word in a number field", "True\r\n", "i", "E13"},
        {"word in a Boolean field", "yes\r\n", "b", "E13"},
        {"int16 too big", "40000\r\n", "i", "E6"},
        {"int16 half rounds out of range", "32767.5\r\n", "i", "E6"},
        {"int16 too small", "-32769\r\n", "i", "E6"},
        {"int32 too big", "2147483648\r\n", "l", "E6"},
        {"single too big", "1E39\r\n", "s", "E6"},
        {"double too big", "1E400\r\n", "d", "E6"},
        {"double too big by its digits", "999999999E300\r\n", "d", "E6"},
        {"double too big after leading zeros", "-0.00001e315\r\n", "d", "E6"},
        {"empty data", "", "t", "E62"},
        {"only blank lines", "  \r\n\r\n\t\n", "i", "E62"},
        {"record past the last one", "1,2\r\n", "i i / i", "1|2|E62"},
        {"truncated last record", "1,2\r\n3", "i i / i i", "1|2|3|E62"},
        {"truncated after a comma", "1,2\r\n3,", "i i / i i", "1|2|3|E62"},
        {"record short in the middle", "1,2\r\n3,4\r\n", "i i i", "1|2|E13"},
        {"short record not at the end", "1\r\n2,3\r\n", "i i", "1|E13"},
        {"fields left over", "1,2,3\r\n", "i i /", "1|2|E13"},
        {"trailing comma", "1,2,\r\n", "i i /", "1|2|E13"},
        {"quote never closed", "1,\"abc\r\n2\r\n", "i t", "1|E62"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(bytes(c.data), c.ops), QString(c.expected)) << c.what;
}

TEST(SeqTextReader, EndRecordAfterEndOfDataIsFine) {
    Reader r(bytes("\"x\""));
    EXPECT_EQ(r.text(), "x");
    EXPECT_EQ(error_of([&] { r.end_record(); }), 0);
    EXPECT_TRUE(r.at_end());
}

TEST(SeqTextReader, LineNumbersFollowAllLineEnds) {
    Reader r(bytes("a\r\nb\nc\rd,\"x\r\ny\"\r\ne\r\n"));
    EXPECT_EQ(r.line(), 1);
    r.text();
    r.end_record();
    EXPECT_EQ(r.line(), 2);
    r.text();
    r.end_record();
    EXPECT_EQ(r.line(), 3);
    r.text();
    r.end_record();
    EXPECT_EQ(r.line(), 4);
    r.text();
    EXPECT_EQ(r.line(), 4);
    r.text();  // spans two lines
    r.end_record();
    EXPECT_EQ(r.line(), 6);
    EXPECT_EQ(r.text(), "e");
}

// ---------------------------------------------------------------------------
// Files

TEST(SeqTextFiles, FromFileReadsBytesAndRaises53WhenMissing) {
    TempFolder t;
    t.write("a.txt", "\"\xE4\",1\r\n");
    Reader r = Reader::from_file(t.file("a.txt"));
    EXPECT_EQ(r.text(), QString(QChar(0xE4)));
    EXPECT_EQ(r.int16(), 1);
    EXPECT_EQ(error_of([&] { Reader::from_file(t.file("missing.txt")); }), err::FileNotFound);
    t.mkdir("sub");
    EXPECT_EQ(error_of([&] { Reader::from_file(t.file("sub")); }), err::FileNotFound);
}

TEST(SeqTextFiles, SaveAtomicReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder t;
    t.write("data.txt", "old contents that are longer\r\n");
    seqtext::save_atomic(t.file("data.txt"), "new\r\n");
    EXPECT_EQ(t.read("data.txt"), bytes("new\r\n"));
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"data.txt"});

    seqtext::save_atomic(t.file("fresh.txt"), "");
    EXPECT_TRUE(QFileInfo(t.file("fresh.txt")).isFile());
    EXPECT_EQ(t.read("fresh.txt"), QByteArray());
}

TEST(SeqTextFiles, SaveAtomicIntoMissingFolderRaises53AndCreatesNothing) {
    TempFolder t;
    EXPECT_EQ(error_of([&] { seqtext::save_atomic(t.file("nope/data.txt"), "x"); }),
              err::FileNotFound);
    EXPECT_FALSE(QFileInfo::exists(t.file("nope")));
    EXPECT_TRUE(QDir(t.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(SeqTextFiles, FailedSaveLeavesTheTargetAsItWas) {
    TempFolder t;
    // The target is a folder holding a file: the rename cannot replace it.
    t.write("data.txt/inner.txt", "kept");
    EXPECT_EQ(error_of([&] { seqtext::save_atomic(t.file("data.txt"), "new"); }),
              err::FileAccess);
    EXPECT_TRUE(QFileInfo(t.file("data.txt")).isDir());
    EXPECT_EQ(t.read("data.txt/inner.txt"), bytes("kept"));
    EXPECT_EQ(QDir(t.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"data.txt"});
}

// A file larger than any the program writes is refused by its size, before a
// byte is read (a sparse file: nothing is stored on disk).
TEST(SeqTextFiles, AFileTooLargeIsRefusedBeforeItIsRead) {
    TempFolder t;
    for (const qint64 size : {seqtext::kMaxFileBytes + 1, (qint64(1) << 31) + 5}) {
        QFile f(t.file("huge.cct"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
        f.close();
        try {
            Reader::from_file(t.file("huge.cct"));
            ADD_FAILURE() << "read a file of " << size << " bytes";
        } catch (const seqtext::FileError &e) {
            EXPECT_EQ(e.number(), 7);
            const QString cause = seqtext::cause_line(e);
            EXPECT_TRUE(cause.startsWith("\n" + t.file("huge.cct") + ": ")) << cause.toStdString();
            EXPECT_TRUE(cause.contains("1024 MB")) << cause.toStdString();
        }
    }
    t.write("small.cct", "1\r\n");
    EXPECT_EQ(Reader::from_file(t.file("small.cct")).int16(), 1);
}

// What the reader refuses names the file, the line of the field and why.
TEST(SeqTextFiles, ReadErrorsNameFileAndLine) {
    TempFolder t;
    struct Case {
        const char *data;
        const char *ops;
        int error;
        const char *cause;
    };
    const Case cases[] = {
        {"1,2\r\n3,x\r\n", "ii/ii", 13, ", line 2: not a number"},
        {"1\r\n\r\n40000\r\n", "i/i", 6, ", line 3: a number out of range"},
        {"1,2\r\n", "ii/i", 62, ", line 2: the file ends too early"},
        {"1,2,3\r\n", "ii/", 13, ", line 1: fields left over"},
        {"\"a\"\r\n#TRUE#,maybe\r\n", "t/bb", 13, ", line 2: not a Boolean"},
    };
    for (const Case &c : cases) {
        t.write("data.txt", c.data);
        Reader r = Reader::from_file(t.file("data.txt"));
        try {
            for (const char *o = c.ops; *o; ++o) {
                if (*o == 'i') r.int16();
                if (*o == 't') r.text();
                if (*o == 'b') r.boolean();
                if (*o == '/') r.end_record();
            }
            ADD_FAILURE() << c.data;
        } catch (const seqtext::FileError &e) {
            EXPECT_EQ(e.number(), c.error) << c.data;
            EXPECT_EQ(seqtext::cause_line(e), "\n" + t.file("data.txt") + c.cause) << c.data;
        }
    }
    // Reading bytes of no file names the line only; other failures have no cause.
    Reader r(bytes("x\r\n"));
    try {
        r.int16();
    } catch (const std::exception &e) {
        EXPECT_EQ(seqtext::cause_line(e), "\nline 1: not a number");
    }
    EXPECT_EQ(seqtext::cause_line(AppError(13, "detail")), QString());
}

// Every real the writer writes reads back: next to the largest double the
// 15 digits would round past it, so such a value keeps the digits it needs.
TEST(SeqTextWriter, ExtremeRealsReadBack) {
    const double doubles[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(), 1.7976931348623e308, 9.99999999999999e307};
    for (const double v : doubles) {
        Writer w;
        w.dbl(v).end_record();
        Reader r(w.bytes());
        double back = 0;
        ASSERT_EQ(error_of([&] { back = r.dbl(); }), 0) << w.bytes().constData();
        if (std::isnormal(v)) { EXPECT_NEAR(back / v, 1.0, 1e-14) << w.bytes().constData(); }
    }
    EXPECT_EQ(Writer::format_real(std::numeric_limits<double>::max(), 15), "1.7976931348623157E+308");
    EXPECT_EQ(Writer::format_real(1e308, 15), "1E+308");
    const float singles[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                             std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()};
    for (const float v : singles) {
        Writer w;
        w.single(v).end_record();
        Reader r(w.bytes());
        float back = 0;
        ASSERT_EQ(error_of([&] { back = r.single(); }), 0) << w.bytes().constData();
        if (std::isnormal(v)) { EXPECT_NEAR(back / v, 1.0f, 1e-6f) << w.bytes().constData(); }
    }
}

// Text fields are encoded several characters at a time while they are plain
// ASCII: a character that needs more (a quote, a byte above 0x7F, one 1252
// cannot hold, a pair of surrogates) at any place of a run, near and across
// the ends of those blocks, gives the bytes of the character-by-character
// encoding.
TEST(SeqTextWriter, TextFieldsMatchTheCharacterEncodingAtEveryPlace) {
    const QString specials[] = {"\"", QString(QChar(0xE9)), QString(QChar(0x20AC)), QString(QChar(0x4E2D)),
                                QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0x7F)), QString(QChar(0x81))};
    const QString base = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
    for (int len = 0; len <= 20; ++len) {
        for (int at = 0; at <= len; ++at) {
            for (const QString &special : specials) {
                QString s = base.left(len);
                s.insert(at, special);
                QString plain = s, escaped = s;
                plain.replace('"', '\'');
                escaped.replace('"', QChar(seqtext::kQuoteEscape));
                Writer w;
                w.text(s).text_escaped(s);
                EXPECT_EQ(w.bytes(), '"' + seqtext::encode_1252(plain) + "\",\"" + seqtext::encode_1252(escaped) + '"')
                    << len << " " << at << " " << s.toStdString();
            }
        }
    }
}

// A decimal reads as the double nearest to it, short ones (read as their
// digits over a power of ten) as much as long ones or ones with an exponent.
TEST(SeqTextReader, DecimalsReadAsTheNearestDouble) {
    QStringList texts = {"0.1", "1234.25", "-0.5", ".5", "5.", "0.3", "999999999999999.9", "99999999999999.99",
                         "123456789012345.6", "0.000000000000001", "-2.675", "1.0000000000000002", "3.14159265358979",
                         "1e0", "12.5E1", "0.1000000000000000055511151231257827"};
    unsigned seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    for (int i = 0; i < 3000; ++i) {
        const int digits = 1 + static_cast<int>(next() % 17);
        QString t;
        for (int k = 0; k < digits; ++k) t += QChar('0' + static_cast<int>(next() % 10));
        t.insert(static_cast<int>(next() % (digits + 1)), '.');
        if (next() % 2) t.prepend('-');
        texts << t;
    }
    QByteArray data;
    for (const QString &t : texts) data += t.toLatin1() + "\r\n";
    Reader r(data);
    for (const QString &t : texts) {
        const QByteArray b = t.toLatin1();
        const bool negative = b.startsWith('-');
        double expected = 0;
        std::from_chars(b.constData() + (negative ? 1 : 0), b.constData() + b.size(), expected);
        if (negative) expected = -expected;
        EXPECT_EQ(r.dbl(), expected) << b.constData();
        r.end_record();
    }
}

// Short texts that recur are decoded once and shared; many different ones
// (more than are kept), ones that follow each other with equal bytes, and
// ones at the length where keeping stops all read back as written.
TEST(SeqTextReader, RecurringAndManyDifferentTextsReadBackExactly) {
    const QString high = QString(QChar(0x152)) + "uvre " + QChar(0x20AC) + QChar(0x81);  // 1252 bytes 8C, 80, 81
    QStringList written;
    Writer w;
    for (int i = 0; i < 3000; ++i) {
        const QString fields[] = {QString::number(i), "1944", QString::number(i % 7), high, "",
                                  QString(22, QChar('a' + i % 26)), QString(23, QChar('a' + i % 26)),
                                  QString::number(i * 7919 % 1000) + "x"};
        for (const QString &f : fields) {
            w.text(f);
            written << f;
        }
        w.end_record();
    }
    Reader r(w.bytes());
    QStringList read;
    for (int i = 0; i < 3000; ++i) {
        for (int k = 0; k < 8; ++k) read << r.text();
        r.end_record();
    }
    EXPECT_EQ(read, written);
    // A text read is the caller's own: changing it changes no other.
    read[1][0] = 'X';
    EXPECT_EQ(read[9], "1944");
    EXPECT_FALSE(read[4].isNull());
}

// A streaming writer hands its bytes over in chunks; joined, they are the
// bytes the in-memory writer makes, also for a field longer than a chunk.
TEST(SeqTextWriter, StreamedChunksJoinToTheSameBytes) {
    QByteArray joined;
    int chunks = 0;
    Writer streamed([&](const char *data, qsizetype size) {
        EXPECT_GT(size, 0);
        joined.append(data, size);
        ++chunks;
    }, 4096);
    Writer memory;
    const QString long_text(10000, QLatin1Char('x'));
    auto write = [&](Writer &w) {
        for (int i = 0; i < 500; ++i)
            w.text(QStringLiteral("r\u00E4\"%1").arg(i)).integer(-i).dbl(i / 8.0).boolean(i % 2).end_record();
        w.text_escaped(long_text + QLatin1Char('"')).end_record();
        w.single(0.25f).end_record();
    };
    write(streamed);
    write(memory);
    EXPECT_TRUE(joined.size() < memory.bytes().size());  // the last chunk waits for flush()
    streamed.flush();
    streamed.flush();  // nothing left: no empty chunk
    EXPECT_EQ(joined, memory.bytes());
    EXPECT_GT(chunks, 4);
}

// bytes() hands out the writer's array; what is written after it does not
// change the copy already taken.
TEST(SeqTextWriter, WritingAfterBytesLeavesTheEarlierCopy) {
    Writer w;
    w.text("a").end_record();
    const QByteArray first = w.bytes();
    w.integer(123456).end_record();
    EXPECT_EQ(first, bytes("\"a\"\r\n"));
    EXPECT_EQ(w.bytes(), bytes("\"a\"\r\n123456\r\n"));
}

TEST(SeqTextFiles, StreamedSaveWritesEveryChunk) {
    TempFolder t;
    t.write("data.txt", "old\r\n");
    QByteArray expected;
    seqtext::save_atomic(t.file("data.txt"), [&](const seqtext::Sink &sink) {
        // More than the step at which writeback is started, in uneven chunks.
        for (int i = 0; i < 700; ++i) {
            const QByteArray chunk(7001 + i, static_cast<char>('a' + i % 26));
            sink(chunk.constData(), chunk.size());
            expected += chunk;
        }
    });
    EXPECT_EQ(t.read("data.txt"), expected);
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"data.txt"});
}

// The system may take part of a block and the rest at the next call (an
// interrupted or short write, not a failure): the file still gets every
// byte in order.
TEST(SeqTextFiles, WritesTakenInPartsAreCompleted) {
    static int calls = 0;
    calls = 0;
    struct Restore {
        seqtext::WriteCall was;
        ~Restore() { seqtext::set_write_call(was); }
    } restore{seqtext::set_write_call([](int fd, const char *data, qint64 size) -> qint64 {
        if (++calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, 5)));
    })};
    TempFolder t;
    const QByteArray bytes_written = QByteArray("\"a long record\",12345\r\n").repeated(40);
    seqtext::save_atomic(t.file("data.txt"), bytes_written);
    EXPECT_GT(calls, 100);
    EXPECT_EQ(t.read("data.txt"), bytes_written);
}

// A producer that fails half way: the old file as it was, no temporary file
// left, the producer's own error reaches the caller.
TEST(SeqTextFiles, StreamedSaveThatFailsHalfWayLeavesTheOldFile) {
    TempFolder t;
    t.write("data.txt", "old\r\n");
    EXPECT_EQ(error_of([&] {
                  seqtext::save_atomic(t.file("data.txt"), [](const seqtext::Sink &sink) {
                      sink("new part\r\n", 10);
                      raise_error(err::Overflow);
                  });
              }),
              err::Overflow);
    EXPECT_EQ(t.read("data.txt"), bytes("old\r\n"));
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"data.txt"});
}
