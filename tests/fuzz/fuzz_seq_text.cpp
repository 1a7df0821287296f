// The sequential text codec on any bytes. The input's first byte gives how
// many of the next bytes are a program of field reads (text, escaped text,
// 16- and 32-bit integers, reals, Booleans, record ends), run over the rest
// again and again until the reader refuses or the data ends. Then:
// - every value read, written by the Writer in the same records, reads back
//   the same (a real within the digits the format keeps);
// - Windows-1252 bytes decode and encode back to themselves.
#include <QString>
#include <cmath>
#include <variant>
#include <vector>

#include "base/seq_text.h"
#include "fuzz_support.h"

namespace {

enum Op : uint8_t { Text, Escaped, Int16, Int32, Single, Double, Boolean, EndRecord, kOps };

using Value = std::variant<QString, long long, double, bool>;

struct Step {
    Op op;
    Value value;
};

// Runs the program until the reader refuses; answers what was read.
std::vector<Step> read_all(seqtext::Reader &r, const std::vector<Op> &program, size_t limit) {
    std::vector<Step> steps;
    try {
        // Reading past the data raises 62, which ends the run like any refusal.
        for (size_t i = 0; i < limit; ++i) {
            const Op op = program[i % program.size()];
            switch (op) {
            case Text: steps.push_back({op, r.text()}); break;
            case Escaped: steps.push_back({op, r.text_escaped()}); break;
            case Int16: steps.push_back({op, static_cast<long long>(r.int16())}); break;
            case Int32: steps.push_back({op, static_cast<long long>(r.int32())}); break;
            case Single: steps.push_back({op, static_cast<double>(r.single())}); break;
            case Double: steps.push_back({op, r.dbl()}); break;
            case Boolean: steps.push_back({op, r.boolean()}); break;
            case EndRecord:
                r.end_record();
                steps.push_back({op, false});
                break;
            default: break;
            }
        }
    } catch (const AppError &) {
        // Refused: what came before stands.
    }
    return steps;
}

QByteArray write_all(const std::vector<Step> &steps) {
    seqtext::Writer w;
    bool open = false;
    for (const Step &s : steps) {
        switch (s.op) {
        case Text: w.text(std::get<QString>(s.value)); break;
        case Escaped: w.text_escaped(std::get<QString>(s.value)); break;
        case Int16:
        case Int32: w.integer(std::get<long long>(s.value)); break;
        case Single: w.single(static_cast<float>(std::get<double>(s.value))); break;
        case Double: w.dbl(std::get<double>(s.value)); break;
        case Boolean: w.boolean(std::get<bool>(s.value)); break;
        case EndRecord:
            if (open) w.end_record();
            open = false;
            continue;
        default: break;
        }
        open = true;
    }
    if (open) w.end_record();
    return w.bytes();
}

bool same_real(double a, double b, double relative) {
    if (a == b) return true;
    return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b));
}

// The values of `again` are those of `first`, as the format stores them.
void require_same(const std::vector<Step> &first, const std::vector<Step> &again) {
    // The record ends of the first reading that closed no record are not in
    // the file written; compare the fields and the ends that closed records.
    std::vector<const Step *> a, b;
    for (const auto *steps : {&first, &again}) {
        auto &out = steps == &first ? a : b;
        bool open = false;
        for (const Step &s : *steps) {
            if (s.op == EndRecord) {
                if (open) out.push_back(&s);
                open = false;
            } else {
                out.push_back(&s);
                open = true;
            }
        }
    }
    fuzz::require(a.size() <= b.size(), "every value written reads back");
    for (size_t i = 0; i < a.size(); ++i) {
        const Step &x = *a[i], &y = *b[i];
        fuzz::require(x.op == y.op, "the same kind of field reads back");
        switch (x.op) {
        case Text: {
            QString expected = std::get<QString>(x.value);
            expected.replace(QLatin1Char('"'), QLatin1Char('\''));  // a plain text field holds no quote
            fuzz::require(std::get<QString>(y.value) == expected, "a text reads back");
            break;
        }
        case Escaped:
            fuzz::require(std::get<QString>(y.value) == std::get<QString>(x.value), "an escaped text reads back");
            break;
        case Int16:
        case Int32:
            fuzz::require(std::get<long long>(y.value) == std::get<long long>(x.value), "an integer reads back");
            break;
        case Single:
            fuzz::require(same_real(std::get<double>(x.value), std::get<double>(y.value), 1e-6), "a single reads back");
            break;
        case Double:
            fuzz::require(same_real(std::get<double>(x.value), std::get<double>(y.value), 1e-14), "a double reads back");
            break;
        case Boolean: fuzz::require(std::get<bool>(y.value) == std::get<bool>(x.value), "a Boolean reads back"); break;
        default: break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::install_headless_ui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const size_t program_size = std::min<size_t>(1 + data[0] % 24, size - 1);
    std::vector<Op> program;
    for (size_t i = 1; i <= program_size; ++i) program.push_back(static_cast<Op>(data[i] % kOps));
    if (program.empty()) program.push_back(Text);
    const QByteArray file = fuzz::bytes(data + 1 + program_size, size - 1 - program_size);

    fuzz::require(seqtext::encode_1252(seqtext::decode_1252(file)) == file, "Windows-1252 bytes decode and encode back");

    // Every field read consumes input or raises, so the data bounds the steps.
    const size_t limit = 4 * static_cast<size_t>(file.size()) + 64;
    seqtext::Reader first_reader(file);
    const std::vector<Step> first = read_all(first_reader, program, limit);
    (void)first_reader.line();

    const QByteArray written = write_all(first);
    seqtext::Reader again_reader(written);
    std::vector<Op> replay;
    for (const Step &s : first) replay.push_back(s.op);
    if (replay.empty()) return 0;
    const std::vector<Step> again = read_all(again_reader, replay, replay.size());
    require_same(first, again);
    return 0;
}
