// The generated program folder: pictures, unit symbols and the text files,
// and that the generator writes the same bytes every time.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

#include "catalogue.h"
#include "map_painter.h"
#include "reference_data.h"
#include "support/temp_folder.h"
#include "unit_symbols.h"
#include "world.h"

namespace {

// The folder the build generated, as fixed by the macro.
const QString kProgram = QStringLiteral(TARVO_PROGRAM_DIR);
const QStringList kEchelons = {"Army", "Corps", "Division", "Brigade", "Regiment", "Battalion",
                               "Company", "Platoon", "Squad", "Team", "Battery"};

// A file that cannot be opened reads as empty, which records() then reports.
QByteArray read_file(const QString &relative) {
    QFile f(kProgram + "/" + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of a text file; every line must end in CR LF.
QStringList records(const QString &relative) {
    // The records are checked before they are split.
    const QByteArray bytes = read_file(relative);
    EXPECT_FALSE(bytes.isEmpty()) << qPrintable(relative);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << qPrintable(relative);
    // Each LF must follow a CR, so a bare LF fails. Each byte must be below 0x80, which lets
    // fromLatin1 read the text unchanged.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') { EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << qPrintable(relative) << " byte " << i; }
        EXPECT_TRUE(static_cast<unsigned char>(bytes[i]) < 0x80) << qPrintable(relative) << " byte " << i;
    }
    QStringList lines = QString::fromLatin1(bytes).split("\r\n");
    // Splitting "a\r\nb\r\n" gives "a", "b" and "". An empty file gives [""], which this also
    // leaves empty.
    lines.removeLast();  // after the final CR LF
    return lines;
}

// Comma-separated fields; commas inside double quotes do not split.
QStringList fields(const QString &line) {
    // Starting with one empty field means a line without commas yields one field and an empty line
    // yields [""]. Quote characters stay in the field for is_quoted: `1,"a,b",2` gives `1`,
    // `"a,b"` and `2`.
    QStringList out{QString()};
    bool quoted = false;
    for (QChar c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted)
            out.append(QString());
        else
            out.last().append(c);
    }
    return out;
}

// Exactly two quotes are allowed, one at each end, so `"a"b"` fails. `""` passes, which is why the
// catalogue test also asks for a size above 2.
bool is_quoted(const QString &f) { return f.size() >= 2 && f.startsWith('"') && f.endsWith('"') && f.count('"') == 2; }
// Strips the first and last character without checking them.
QString unquoted(const QString &f) { return f.mid(1, f.size() - 2); }

// A grid reference back to map pixels, the way the program reads it.
QPoint grid_to_pixel(const QString &east, const QString &north, int map_height = 7000) {
    // With the default height, g = 46. East "0123" gives 1 * 150 + lround(34.5) = 185. North
    // "4668" gives (47 - 46) * 150 - 102 - 48 = 0, and "4600" gives 102, as the grid test expects.
    const int g = map_height / 150;
    const int x = east.left(2).toInt() * 150 + static_cast<int>(std::lround(1.5 * east.right(2).toInt()));
    const int y = (g + 1 - north.left(2).toInt()) * 150 - static_cast<int>(std::lround(1.5 * north.right(2).toInt())) - 48;
    return {x, y};
}

// The map decodes to 176 MB, over Qt's default reading limit.
const QImage &map_picture() {
    // Decoded once and shared by every test. The raised allocation limit, given in megabytes,
    // stays in force for the rest of the run.
    static const QImage map = [] {
        QImageReader::setAllocationLimit(512);
        return QImageReader(kProgram + "/map/vosk2.jpg").read().convertToFormat(QImage::Format_RGB32);
    }();
    return map;
}

// Built once. The town test holds only if make_world reproduces the world behind the written
// files.
const refgen::World &world() {
    static const refgen::World w = refgen::make_world();
    return w;
}

QStringList symbol_files(const QString &side_folder) {
    // Only .gif files directly in the side's folder, sorted by name.
    return QDir(kProgram + "/data/forces/" + side_folder).entryList({"*.gif"}, QDir::Files, QDir::Name);
}

}  // namespace

TEST(ReferencePictures, HaveTheirSizes) {
    const std::map<QString, QSize> sizes = {
        {"map/vosk2.jpg", {6300, 7000}},       {"map/overview.jpg", {224, 250}}, {"map/overview_full.jpg", {629, 700}},
        {"map/splash.png", {250, 250}},        {"map/legend.png", {700, 500}},   {"map/about_map.png", {453, 204}},
        {"data/forces/blank.gif", {29, 31}},
    };
    // The reader takes each size from the file without the test decoding the whole 6300 x 7000
    // map.
    for (const auto &[file, size] : sizes) {
        QImageReader reader(kProgram + "/" + file);
        EXPECT_TRUE(reader.canRead()) << qPrintable(file);
        EXPECT_EQ(reader.size(), size) << qPrintable(file);
    }
}

TEST(ReferencePictures, OverviewsAreTheMapScaledDown) {
    for (const QString file : {"map/overview.jpg", "map/overview_full.jpg"}) {
        const QImage overview = QImage(kProgram + "/" + file).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(overview.isNull());
        // Checked before scaling, so a wrong map stops the comparison.
        ASSERT_EQ(map_picture().size(), QSize(6300, 7000));
        const QImage expected = map_picture().scaled(overview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double diff = 0;
        for (int y = 0; y < overview.height(); ++y)
            for (int x = 0; x < overview.width(); ++x) {
                const QRgb a = overview.pixel(x, y), b = expected.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        // This is the mean absolute difference per channel, out of 255. For the 224 x 250 overview
        // the sum is divided by 168000.
        EXPECT_LT(diff / (3.0 * overview.width() * overview.height()), 4.0) << qPrintable(file);
    }
}

// The check runs both ways: each file names some echelon (capitalised or lower case), and each
// echelon word appears, capitalised, in some file name.
TEST(UnitSymbols, EachSideHasEveryEchelonWord) {
    for (const QString side : {"allied forces", "axis forces"}) {
        const QStringList files = symbol_files(side);
        EXPECT_GE(files.size(), 20) << qPrintable(side);
        for (const QString &f : files) {
            bool named = false;
            for (const QString &e : kEchelons) named = named || f.contains(e) || f.contains(e.toLower());
            EXPECT_TRUE(named) << qPrintable(side + "/" + f) << " names no echelon";
        }
        for (const QString &e : kEchelons)
            EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const QString &f) { return f.contains(e); }))
                << qPrintable(side) << " has no " << qPrintable(e);
    }
}

// The program paints the unit colour over the pure white pixels: they must
// sit inside the frame, fenced off from the background by the frame line.
TEST(UnitSymbols, WhiteOnlyInsideAClosedFrame) {
    const QRgb white = 0xFFFFFFFF, black = 0xFF000000;
    QStringList paths{kProgram + "/data/forces/blank.gif"};
    for (const QString side : {"allied forces", "axis forces"})
        for (const QString &f : symbol_files(side)) paths << kProgram + "/data/forces/" + side + "/" + f;
    for (const QString &path : paths) {
        SCOPED_TRACE(qPrintable(path));
        const QImage img = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(29, 31));
        // The top-left pixel is taken as the background, which must not be white.
        const QRgb background = img.pixel(0, 0);
        EXPECT_NE(background, white);
        int whites = 0, blacks = 0, others = 0;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 29; ++x) {
                const QRgb c = img.pixel(x, y);
                if (c == white) {
                    ++whites;
                    // Never at the edge of the picture nor next to the background.
                    ASSERT_TRUE(x > 0 && y > 0 && x < 28 && y < 30);
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        EXPECT_NE(img.pixel(x + dx, y + dy), background) << x << "," << y;
                } else if (c == black) {
                    ++blacks;
                } else if (c != background) {
                    ++others;  // smoothing would leave in-between colours
                }
            }
        // These minimums fail a picture that is mostly background.
        EXPECT_GT(whites, 200);
        EXPECT_GT(blacks, 60);
        EXPECT_EQ(others, 0);
    }
}

TEST(UnitSymbols, SidesHaveDifferentFrames) {
    const QImage allied(kProgram + "/data/forces/allied forces/Rifle Company.gif");
    const QImage axis(kProgram + "/data/forces/axis forces/Rifle Company.gif");
    ASSERT_FALSE(allied.isNull());
    ASSERT_FALSE(axis.isNull());
    int differing = 0;
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 29; ++x) differing += allied.pixel(x, y) != axis.pixel(x, y);
    // The same type must differ between the sides in more than 20 of its 899 pixels.
    EXPECT_GT(differing, 20);
}

TEST(ForceElements, CatalogueRecords) {
    const QStringList lines = records("data/forces/elements.txt");
    EXPECT_GE(lines.size(), 40);
    EXPECT_LE(lines.size(), 60);
    // The key is side * 10 + type, which is unique while type stays below 10: side 1, type 4 gives
    // 14.
    QSet<int> kinds;  // side * 10 + force type
    int aimed_artillery = 0, all_round_artillery = 0;
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(qPrintable(lines[i]));
        const QStringList f = fields(lines[i]);
        ASSERT_EQ(f.size(), 10);
        // The first field counts the records 1, 2, 3 in order.
        EXPECT_EQ(f[0], QString::number(i + 1));
        const int side = f[1].toInt(), type = f[2].toInt();
        EXPECT_TRUE(f[1] == "0" || f[1] == "1");
        // Comparing the field with its number rejects padding such as "04".
        EXPECT_TRUE(type >= 0 && type <= 6 && f[2] == QString::number(type));
        kinds.insert(side * 10 + type);
        EXPECT_TRUE(is_quoted(f[3]) && f[3].size() > 2);
        EXPECT_TRUE(f[4] == "#TRUE#" || f[4] == "#FALSE#");
        // Type 4 records are counted by their flag, and both kinds must occur.
        if (type == 4) (f[4] == "#TRUE#" ? aimed_artillery : all_round_artillery)++;
        bool ok[4];
        const int min_range = f[5].toInt(&ok[0]), max_range = f[6].toInt(&ok[1]);
        f[7].toInt(&ok[2]);
        f[8].toInt(&ok[3]);
        EXPECT_TRUE(ok[0] && ok[1] && ok[2] && ok[3]);
        // 32767 is the largest 16-bit signed value.
        EXPECT_TRUE(0 <= min_range && min_range <= max_range && max_range <= 32767);
        EXPECT_EQ(f[9], "0");
    }
    // Every pair of side and type must occur at least once.
    for (int side = 0; side < 2; ++side)
        for (int type = 0; type <= 6; ++type) EXPECT_TRUE(kinds.contains(side * 10 + type)) << side << " " << type;
    EXPECT_GT(aimed_artillery, 0);
    EXPECT_GT(all_round_artillery, 0);
}

TEST(GridReference, RoundTripsEveryPixel) {
    EXPECT_EQ(refgen::grid_east(150), "0100");
    EXPECT_EQ(refgen::grid_east(149), "0099");
    EXPECT_EQ(refgen::grid_north(0), "4668");
    EXPECT_EQ(refgen::grid_north(102), "4600");  // 100 hundredths carry into the next km
    // Each pixel must come back within 1. Hundredths step 1.5 pixels: x = 149 gives "0099", and
    // lround(148.5) returns 149.
    for (int x = 0; x < 6300; ++x) ASSERT_LE(std::abs(grid_to_pixel(refgen::grid_east(x), "4600").x() - x), 1) << x;
    for (int y = 0; y < 7000; ++y) ASSERT_LE(std::abs(grid_to_pixel("0000", refgen::grid_north(y)).y() - y), 1) << y;
}

TEST(Towns, ListRecords) {
    const QStringList lines = records("data/towns.txt");
    EXPECT_GE(lines.size(), 15);
    EXPECT_LE(lines.size(), 25);
    const QRegularExpression digits4("^\\d{4}$");
    const QRegularExpression guid("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    QSet<QString> names, ids;
    for (const QString &line : lines) {
        SCOPED_TRACE(qPrintable(line));
        const QStringList f = fields(line);
        ASSERT_EQ(f.size(), 7);
        // Field 5 is the only unquoted one and must be a positive integer written plainly.
        for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_TRUE(is_quoted(f[i])) << i;
        EXPECT_NE(unquoted(f[0]), unquoted(f[1]));
        EXPECT_TRUE(digits4.match(unquoted(f[2])).hasMatch());
        EXPECT_TRUE(digits4.match(unquoted(f[3])).hasMatch());
        EXPECT_GT(f[5].toInt(), 0);
        EXPECT_EQ(f[5], QString::number(f[5].toInt()));
        EXPECT_TRUE(guid.match(unquoted(f[6])).hasMatch());
        names << unquoted(f[0]) << unquoted(f[1]);
        ids << unquoted(f[6]);
    }
    // All names in both name columns must be unique across the file, and so must the ids.
    EXPECT_EQ(names.size(), 2 * lines.size());
    EXPECT_EQ(ids.size(), lines.size());
}

// Each reference leads to where the generator put the town, and the map
// shows a built-up area there.
TEST(Towns, ReferencesMatchTheDrawnTowns) {
    const QStringList lines = records("data/towns.txt");
    const refgen::World &w = world();
    // Record i must describe the generator's town i, so the order is part of the rule.
    ASSERT_EQ(static_cast<int>(w.towns.size()), lines.size());
    const QImage &map = map_picture();
    ASSERT_EQ(map.size(), QSize(6300, 7000));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList f = fields(lines[i]);
        const refgen::Town &t = w.towns[static_cast<size_t>(i)];
        SCOPED_TRACE(qPrintable(t.axis_name));
        EXPECT_EQ(unquoted(f[0]), t.axis_name);
        // The written reference must land within 2 pixels of the town's centre.
        const QPoint at = grid_to_pixel(unquoted(f[2]), unquoted(f[3]));
        EXPECT_LE(std::abs(at.x() - t.centre.x()), 2);
        EXPECT_LE(std::abs(at.y() - t.centre.y()), 2);

        // Only main and minor roads count, and the centre must lie within 3 pixels of one.
        bool on_road = false;
        for (const refgen::Road &r : w.roads)
            if (r.cls == refgen::RoadClass::Main || r.cls == refgen::RoadClass::Minor)
                on_road = on_road || refgen::polyline_distance(QPointF(t.centre), r.pts) < 3;
        EXPECT_TRUE(on_road);

        // Scans a 120 x 120 square around the reference. A pixel counts when each channel lies
        // within 8 of either lot colour.
        int lot_pixels = 0;
        for (int y = at.y() - 60; y < at.y() + 60; ++y)
            for (int x = at.x() - 60; x < at.x() + 60; ++x) {
                const QRgb c = map.pixel(x, y);
                for (bool garden : {false, true}) {
                    const QRgb want = refgen::lot_colour(garden);
                    if (std::abs(qRed(c) - qRed(want)) <= 8 && std::abs(qGreen(c) - qGreen(want)) <= 8 &&
                        std::abs(qBlue(c) - qBlue(want)) <= 8)
                        ++lot_pixels;
                }
            }
        EXPECT_GT(lot_pixels, 150);
    }
}

TEST(Players, ListsOfNamesAndAddresses) {
    for (const QString file : {"data/axis players.txt", "data/allied players.txt", "data/game masters.txt"}) {
        SCOPED_TRACE(qPrintable(file));
        const QStringList lines = records(file);
        EXPECT_GE(lines.size(), 3);
        EXPECT_LE(lines.size(), 6);
        for (const QString &line : lines) {
            const QStringList f = fields(line);
            ASSERT_EQ(f.size(), 2) << qPrintable(line);
            EXPECT_TRUE(is_quoted(f[0]) && is_quoted(f[1]));
            // The second field must end with the domain this test names.
            EXPECT_TRUE(unquoted(f[1]).endsWith("@example.org")) << qPrintable(line);
        }
    }
}

// A second run writes exactly the files the build put in the program folder.
TEST(ReferenceData, GeneratorIsDeterministic) {
    TempFolder temp;
    QString error;
    // A full new folder is written and each file it holds is compared byte for byte with the
    // program folder.
    ASSERT_TRUE(refgen::write_reference_data(temp.path(), &error)) << qPrintable(error);
    int compared = 0;
    QDirIterator it(temp.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(temp.path()).relativeFilePath(path);
        EXPECT_TRUE(temp.read(relative) == read_file(relative)) << qPrintable(relative) << " differs";
        ++compared;
    }
    // At least 60 files must be compared, so a run that writes almost nothing fails.
    EXPECT_GE(compared, 60);
}

TEST(ReferenceData, ReportsAFolderItCannotWrite) {
    TempFolder temp;
    // A plain file stands where write_symbols must create a folder, so the call must fail and fill
    // in the error.
    temp.write("blocked", "a file where the folder should be");
    QString error;
    EXPECT_FALSE(refgen::write_symbols(temp.file("blocked"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Written again over a folder of the former names, the generator removes
// their pictures (the catalogue is made from every picture there) and
// nothing else of the folder.
TEST(ReferenceData, WritingAgainRemovesThePicturesOfFormerNamesOnly) {
    TempFolder temp;
    // Two pictures of former names and one of a name never retired. Only the first two may go; the
    // third must keep its bytes.
    temp.write("data/forces/allied forces/Howitzer Battery.gif", "former");
    temp.write("data/forces/axis forces/Cavalry Squadron.gif", "former");
    temp.write("data/forces/axis forces/Ski Company.gif", "the user's own");
    QString error;
    ASSERT_TRUE(refgen::write_symbols(temp.path(), &error)) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(temp.file("data/forces/allied forces/Howitzer Battery.gif")));
    EXPECT_FALSE(QFileInfo::exists(temp.file("data/forces/axis forces/Cavalry Squadron.gif")));
    EXPECT_EQ(temp.read("data/forces/axis forces/Ski Company.gif"), "the user's own");
    EXPECT_TRUE(QFileInfo::exists(temp.file("data/forces/allied forces/Howitzer Artillery Battery.gif")));
    // No retired name may be left on either side.
    for (const QString &old : refgen::retired_symbol_names())
        for (const QString side : {"allied forces", "axis forces"})
            EXPECT_FALSE(QFileInfo::exists(temp.file("data/forces/" + side + "/" + old + ".gif"))) << qPrintable(old);
}
