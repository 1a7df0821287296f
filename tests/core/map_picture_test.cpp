/*
 * Checks map picture loading. load() returns either an image or an error that names the file path.
 * Decode::start begins a decode whose first() gives the top rows early while the rest is still
 * pending, and whose whole() gives the full picture. A HeldRest is created before each decode and
 * released only after the first answer is checked. Every failure of the plain load must show up in
 * the worker decode as well, either in first() or in whole().
 */
#include <QDir>
#include <gtest/gtest.h>

#include "core/map_picture.h"
#include "support/held_decode.h"
#include "support/temp_folder.h"

TEST(MapPicture, FailuresNameThePath) {
    TempFolder folder;
    folder.write("garbage.jpg", "not a picture at all");
    // One pixel wider than the 32767 limit the message names, this is a readable file that must
    // still be refused.
    QImage wide(32768, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    ASSERT_TRUE(wide.save(folder.file("wide.jpg"), "JPG"));
    struct Case {
        const char *file, *says;
    };
    const Case cases[] = {{"missing.jpg", "was not found"},
                          {"garbage.jpg", "could not be read"},
                          {"wide.jpg", "neither side may exceed 32767 pixels"}};
    for (const auto &c : cases) {
        const auto loaded = map_picture::load(folder.file(c.file));
        EXPECT_TRUE(loaded.image.isNull()) << c.file;
        // The error must contain the path in native separators as well as the phrase for its case.
        EXPECT_TRUE(loaded.error.contains(QDir::toNativeSeparators(folder.file(c.file)))) << loaded.error.toStdString();
        EXPECT_TRUE(loaded.error.contains(c.says)) << loaded.error.toStdString();
    }
}

TEST(MapPicture, TheFullSizeMapLoadsDespiteTheReaderLimit) {
    const auto loaded = map_picture::load(QStringLiteral(TARVO_PROGRAM_DIR) + "/map/vosk2.jpg");
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.image.size(), QSize(6300, 7000));
    // RGB32 is required so the later pixel-for-pixel comparisons against load() compare like with
    // like.
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB32);
}


TEST(MapPicture, TheTopRowsComeFirstAndTheBandsMakeThePictureDecodedWhole) {
    TempFolder folder;
    folder.write("small.jpg", noisy_jpeg({700, 1900}));
    struct Case {
        QString path;
        int first_rows;
    };
    const QString sample = QStringLiteral(TARVO_PROGRAM_DIR) + "/map/vosk2.jpg";
    // The requested row counts run from one row to most of the small picture's 1900 rows, and past
    // a thousand rows for the full map. The split therefore lands at many points; the first answer
    // may hold more rows than asked for, but never the whole picture.
    const Case cases[] = {{folder.file("small.jpg"), 1}, {folder.file("small.jpg"), 333}, {folder.file("small.jpg"), 1600},
                          {sample, 1084}, {sample, 1200}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.first_rows));
        // The plain load is the reference: the first rows must match its top rectangle, and the
        // finished decode must equal it exactly.
        const QImage plain = map_picture::load(c.path).image;
        ASSERT_FALSE(plain.isNull());
        HeldRest held;
        auto decode = map_picture::Decode::start(c.path, c.first_rows);
        const map_picture::Picture first = decode->first();
        ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
        EXPECT_EQ(first.size, plain.size());
        // A rest pointing at the decode itself shows that more is still to come. After whole() has
        // run, first() returns a null rest and the full size.
        ASSERT_EQ(first.rest, decode);  // the rest is held back
        EXPECT_FALSE(decode->finished());
        EXPECT_GE(first.image.height(), c.first_rows);
        EXPECT_LT(first.image.height(), plain.height());
        EXPECT_EQ(first.image.width(), plain.width());
        EXPECT_TRUE(first.image == plain.copy(first.image.rect()));
        // whole() is called only after the held rest is released.
        held.release();
        const map_picture::Loaded whole = decode->whole();
        EXPECT_TRUE(decode->finished());
        ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
        EXPECT_EQ(whole.image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(whole.image == plain);
        // Once whole, the first answer is the whole picture.
        const map_picture::Picture again = decode->first();
        EXPECT_EQ(again.rest, nullptr);
        EXPECT_EQ(again.image.size(), plain.size());
    }
    // A decode given up half-way ends its workers and leaves nothing behind.
    map_picture::Decode::start(sample, 1084).reset();
}

TEST(MapPicture, TheDecodeOnWorkersFailsAsTheLoadDoes) {
    TempFolder folder;
    const QByteArray good = noisy_jpeg({600, 2400});
    QByteArray broken = good;  // a marker segment of a bogus length three quarters in
    // The damage sits three quarters of the way down, so the top 300 rows still decode. This is
    // the one case where first() returns an image and a rest, and the error surfaces in whole()
    // instead.
    broken.replace(good.size() * 3 / 4, 4, QByteArray::fromHex("FFC40001"));
    folder.write("broken.jpg", broken);
    folder.write("garbage.jpg", "not a picture at all");
    QImage wide(32768, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    ASSERT_TRUE(wide.save(folder.file("wide.jpg"), "JPG"));
    struct Case {
        const char *file, *says;
        bool top_rows;  // the top rows read
    };
    const Case cases[] = {{"missing.jpg", "was not found", false},
                          {"garbage.jpg", "could not be read", false},
                          {"wide.jpg", "neither side may exceed 32767 pixels", false},
                          {"broken.jpg", "could not be read", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(map_picture::load(folder.file(c.file)).image.isNull());
        auto decode = map_picture::Decode::start(folder.file(c.file), 300);
        const map_picture::Picture first = decode->first();
        // The other files fail before any row is read, so first() carries the error with a null
        // image and a null rest, and whole() is null in every case.
        EXPECT_EQ(first.image.isNull(), !c.top_rows);
        EXPECT_EQ(first.rest != nullptr, c.top_rows);
        const map_picture::Loaded whole = decode->whole();
        EXPECT_TRUE(whole.image.isNull());
        const QString error = c.top_rows ? whole.error : first.error;
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(folder.file(c.file)))) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
    }
}
