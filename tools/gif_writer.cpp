#include "gif_writer.h"

#include <QFile>
#include <stdexcept>
#include <unordered_map>

namespace refgen {
namespace {

int bit_length(unsigned v) {
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

void put16(QByteArray &out, int v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

// Packs codes least significant bit first and cuts the bytes into data
// sub-blocks of at most 255 bytes.
class CodeStream {
public:
    void put(unsigned code, int width) {
        acc_ |= static_cast<uint64_t>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    void finish(QByteArray &out) {
        if (bits_ > 0) bytes_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
        acc_ = 0;
        bits_ = 0;
        for (size_t i = 0; i < bytes_.size(); i += 255) {
            const size_t n = std::min<size_t>(255, bytes_.size() - i);
            out.append(static_cast<char>(n));
            out.append(reinterpret_cast<const char *>(bytes_.data() + i), static_cast<qsizetype>(n));
        }
        out.append('\0');
    }

private:
    uint64_t acc_ = 0;
    int bits_ = 0;
    std::vector<uint8_t> bytes_;
};

// LZW as GIF uses it. The decoder adds a table entry for every code it reads
// except the first after a clear, and widens its codes as soon as the next
// free entry no longer fits; the encoder is one entry ahead, so each code is
// written with the width of (next free entry - 1).
void lzw_encode(const std::vector<uint8_t> &pixels, int min_code_size, QByteArray &out) {
    const unsigned clear = 1u << min_code_size;
    const unsigned eoi = clear + 1;
    CodeStream stream;
    std::unordered_map<uint32_t, unsigned> table;
    unsigned next = clear + 2;
    int width = min_code_size + 1;

    auto reset = [&] {
        table.clear();
        next = clear + 2;
        width = min_code_size + 1;
    };

    stream.put(clear, width);
    unsigned current = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const uint32_t key = (current << 8) | pixels[i];
        const auto found = table.find(key);
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        stream.put(current, width);
        table.emplace(key, next++);
        if (next > (1u << width) && width < 12) ++width;
        if (next == 4096) {
            stream.put(clear, width);
            reset();
        }
        current = pixels[i];
    }
    stream.put(current, width);
    // The decoder adds an entry for that last code before it reads the end
    // code, which may widen the end code by one bit.
    stream.put(eoi, std::min(12, std::max(width, bit_length(next))));
    out.append(static_cast<char>(min_code_size));
    stream.finish(out);
}

}  // namespace

QByteArray encode_gif(const IndexedImage &image, int transparent_index) {
    if (image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535)
        throw std::invalid_argument("GIF picture size out of range");
    if (image.palette.empty() || image.palette.size() > 256)
        throw std::invalid_argument("GIF palette needs 1 to 256 colours");
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        throw std::invalid_argument("GIF pixel count does not match the size");
    for (uint8_t p : image.pixels)
        if (p >= image.palette.size()) throw std::invalid_argument("GIF pixel index outside the palette");
    if (transparent_index >= static_cast<int>(image.palette.size()))
        throw std::invalid_argument("GIF transparent index outside the palette");

    const int table_bits = std::max(1, bit_length(static_cast<unsigned>(image.palette.size() - 1)));
    const int min_code_size = std::max(2, table_bits);

    QByteArray out("GIF89a");
    put16(out, image.width);
    put16(out, image.height);
    // Global colour table present, 8 bits of colour resolution, table size.
    out.append(static_cast<char>(0x80 | (7 << 4) | (table_bits - 1)));
    out.append('\0');  // background colour index
    out.append('\0');  // pixel aspect ratio: not given
    for (int i = 0; i < (1 << table_bits); ++i) {
        const QRgb c = i < static_cast<int>(image.palette.size()) ? image.palette[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    if (transparent_index >= 0) {
        out.append("\x21\xF9\x04\x01", 4);  // graphic control: transparency on
        put16(out, 0);                      // no delay
        out.append(static_cast<char>(transparent_index));
        out.append('\0');
    }
    out.append('\x2C');  // image descriptor: whole screen, no local table
    put16(out, 0);
    put16(out, 0);
    put16(out, image.width);
    put16(out, image.height);
    out.append('\0');
    lzw_encode(image.pixels, min_code_size, out);
    out.append('\x3B');
    return out;
}

bool write_gif(const QString &path, const IndexedImage &image, int transparent_index) {
    const QByteArray bytes = encode_gif(image, transparent_index);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

}  // namespace refgen
