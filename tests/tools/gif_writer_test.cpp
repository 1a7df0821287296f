// The GIF encoder, checked by reading its files back with Qt's GIF reader.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

#include "gif_writer.h"

using refgen::encode_gif;
using refgen::IndexedImage;

namespace {

// Builds a w x h picture of palette indices whose pixels come from a Mersenne Twister seeded with
// `seed`, so each seed gives the same picture on every run. `colours` must be at least 1, since
// each new index is taken modulo it.
IndexedImage make_image(int w, int h, int colours, uint32_t seed, bool runs) {
    IndexedImage img;
    img.width = w;
    img.height = h;
    // Each channel is masked to 0..255, so a formula that goes negative wraps instead: i = 2 gives
    // (74, 195, 149), and i = 5 gives blue 255 - 265 = -10, which masks to 246.
    for (int i = 0; i < colours; ++i) img.palette.push_back(qRgb((i * 37) & 0xFF, (i * 91 + 13) & 0xFF, (255 - i * 53) & 0xFF));
    std::mt19937 rng(seed);
    uint8_t current = 0;
    for (int i = 0; i < w * h; ++i) {
        // Without runs, the short-circuit draws once per pixel, so every pixel gets a fresh index.
        // With runs, a new index is drawn only when the first draw hits 1 in 23, so a run picture
        // starts with index 0 and keeps each colour for about 23 pixels.
        if (!runs || rng() % 23 == 0) current = static_cast<uint8_t>(rng() % static_cast<uint32_t>(colours));
        img.pixels.push_back(current);
    }
    return img;
}

// Naming the "gif" format stops the reader from guessing it. A failed read gives a null QImage,
// which the tests check for.
QImage decode(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    return reader.read();
}

}  // namespace

// The decode-based tests below all depend on Qt's GIF reader being available; this test fails by
// itself when it is not, which names the cause.
TEST(GifWriter, QtCanReadGif) { EXPECT_TRUE(QImageReader::supportedImageFormats().contains("gif")); }

TEST(GifWriter, RoundTripsThroughQtReader) {
    struct Case {
        const char *what;
        int w, h, colours;
        bool runs;
    };
    const Case cases[] = {
        {"single pixel, one colour", 1, 1, 1, false},
        {"symbol size, three colours", 29, 31, 3, false},
        {"two colours, odd width", 37, 5, 2, false},
        {"noise, 16 colours", 64, 48, 16, false},
        // Enough distinct strings to fill the 4096-entry table several
        // times over: code widths grow to 12 bits and the table restarts.
        {"noise, 256 colours", 300, 200, 256, false},
        {"long runs, 5 colours", 257, 90, 5, true},
        {"one long run", 400, 300, 2, true},
    };
    // Each case gets its own seed, so no two pictures are alike, yet a rerun repeats them exactly.
    uint32_t seed = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const IndexedImage img = make_image(c.w, c.h, c.colours, seed++, c.runs);
        const QByteArray bytes = encode_gif(img);
        // The GIF signature must open the file and the trailer byte 0x3B must close it.
        ASSERT_TRUE(bytes.startsWith("GIF89a"));
        ASSERT_EQ(bytes.back(), '\x3B');
        const QImage back = decode(bytes);
        ASSERT_FALSE(back.isNull());
        ASSERT_EQ(back.size(), QSize(c.w, c.h));
        // Counting mismatches gives one failure per case instead of one per pixel.
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // The reader returns opaque pixels, so the expected colour has its alpha forced to
                // 255. Pixels are stored row by row: (3, 1) in a 37-wide picture is index 40.
                const QRgb want = img.palette[img.pixels[static_cast<size_t>(y) * c.w + x]] | 0xFF000000u;
                if (back.pixel(x, y) != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Index 2 is passed as transparent. Each pixel with that index must read back with alpha 0 and
// every other pixel with 255; ARGB32 keeps the alpha for qAlpha.
TEST(GifWriter, TransparentIndexReadsBackClear) {
    IndexedImage img = make_image(10, 10, 4, 9, false);
    const QImage back = decode(encode_gif(img, 2)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(back.isNull());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const uint8_t index = img.pixels[static_cast<size_t>(y) * 10 + x];
            EXPECT_EQ(qAlpha(back.pixel(x, y)), index == 2 ? 0 : 255) << x << "," << y;
        }
}

// Each case copies a valid 4 x 4, four-colour picture and breaks one thing. The last call shows
// that 3, the top index of a four-entry palette, is accepted as transparent while 4 is not.
TEST(GifWriter, RejectsBadPictures) {
    const IndexedImage good = make_image(4, 4, 4, 3, false);
    struct Case {
        const char *what;
        IndexedImage img;
        int transparent;
    };
    std::vector<Case> cases;
    cases.push_back({"index outside the palette", good, -1});
    // Index 4 is one past the last palette entry.
    cases.back().img.pixels[5] = 4;
    cases.push_back({"no palette", good, -1});
    cases.back().img.palette.clear();
    cases.push_back({"257 colours", good, -1});
    // 257 entries is one more than a GIF colour table can hold.
    cases.back().img.palette.resize(257);
    cases.push_back({"too few pixels", good, -1});
    // This leaves 15 pixels for a 4 x 4 picture.
    cases.back().img.pixels.pop_back();
    cases.push_back({"zero width", good, -1});
    cases.back().img.width = 0;
    cases.push_back({"transparent index outside the palette", good, 4});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(encode_gif(c.img, c.transparent), std::invalid_argument);
    }
    EXPECT_NO_THROW(encode_gif(good, 3));
}
