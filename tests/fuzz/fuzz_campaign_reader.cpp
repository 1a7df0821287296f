// The campaign file reader on any bytes. What it reads must write out
// and read back to the same file: the file a load then a save produces is
// stable from the first save on.
#include <vector>

#include "base/seq_text.h"
#include "files/campaign_reader.h"
#include "files/campaign_writer.h"
#include "fuzz_support.h"

namespace {

QByteArray current_layout_bytes(const campaign_file::CampaignFile &f) {
    using namespace campaign_file;
    seqtext::Writer w;
    w.text(QStringLiteral("1.0")).end_record();
    w.text(f.year).text(f.month).text(f.day).text(f.hour).text(f.minute).end_record();
    write_count(w, static_cast<int>(f.labels.size()), "labels");
    for (const auto &l : f.labels) write_label(w, *l);
    write_count(w, static_cast<int>(f.lines.size()), "lines");
    int i = 0;
    for (const auto &l : f.lines) write_line(w, *l, ++i);
    write_count(w, static_cast<int>(f.units.size()), "units");
    for (const auto &u : f.units) write_unit_block(w, *u);
    write_count(w, static_cast<int>(f.shapes.size()), "shapes");
    for (const auto &s : f.shapes) write_shape(w, *s);
    write_count(w, static_cast<int>(f.polygons.size()), "polygons");
    i = 0;
    for (const auto &p : f.polygons) write_polygon(w, *p, ++i);
    write_count(w, static_cast<int>(f.fire_missions.size()), "fire missions");
    for (const auto &m : f.fire_missions) write_fire_mission(w, *m);
    return w.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::install_headless_ui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    campaign_file::CampaignFile first;
    try {
        first = campaign_file::read_campaign(fuzz::bytes(data, size));
    } catch (const AppError &) {
        return 0;  // refused, as bad data should be
    }
    const QByteArray saved = current_layout_bytes(first);
    QByteArray saved_again;
    try {
        saved_again = current_layout_bytes(campaign_file::read_campaign(saved));
    } catch (const AppError &e) {
        std::fprintf(stderr, "the file written reads back with error %d\n", e.number());
        fuzz::require(false, "a written campaign reads back");
    }
    fuzz::require(saved == saved_again, "a campaign written, read and written again is the same file");
    return 0;
}
