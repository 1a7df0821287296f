// Saving a large campaign (2,000 units with HQ links, force elements, areas
// of operation and waypoints, plus labels, lines, shapes, polygons and fire
// missions): the file bytes alone (in memory, and streamed as the save
// makes them), and the whole save as the tool bar button
// runs it (hierarchy check, bytes, atomic write).
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_campaign_save
//   build/bench/bench_campaign_save
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "base/seq_text.h"
#include "campaign_fixture.h"
#include "core/campaign_state.h"
#include "core/headless_ui.h"
#include "core/ui.h"
#include "files/campaign_save.h"
#include "files/campaign_writer.h"

namespace {

// Answers the save dialog with a fixed path and every box with OK; counts
// the boxes so that a message (an error) shows up as a failed run.
class SaveUi : public HeadlessUi {
public:
    QString path;
    std::optional<QString> save_file(const ui::FileRequest &) override { return path; }
};


SaveUi *g_ui = nullptr;

// UNITS=20000 runs the benches on a larger campaign (2,000 by default).
bench_fixture::CampaignSize campaign_size() {
    bench_fixture::CampaignSize size;
    const int units = qEnvironmentVariableIntValue("UNITS");
    if (units > 0) size.units = units;
    return size;
}

void BM_CampaignBytes(benchmark::State &st) {
    bench_fixture::fill_campaign(campaign_size());
    qint64 size = 0;
    for (auto _ : st) {
        const QByteArray b = campaign_file::campaign_bytes(state());
        size = b.size();
        benchmark::DoNotOptimize(b.constData());
    }
    st.counters["file_bytes"] = static_cast<double>(size);
    st.SetBytesProcessed(st.iterations() * size);
}

// The bytes made as the save makes them (streamed through one reused chunk)
// and dropped: the cost of making them, without the disk.
void BM_CampaignBytesStreamed(benchmark::State &st) {
    bench_fixture::fill_campaign(campaign_size());
    qint64 size = 0;
    for (auto _ : st) {
        size = 0;
        seqtext::Writer w([&size](const char *data, qsizetype n) {
            benchmark::DoNotOptimize(data);
            size += n;
        });
        campaign_file::write_campaign(w, state());
        w.flush();
    }
    st.counters["file_bytes"] = static_cast<double>(size);
    st.SetBytesProcessed(st.iterations() * size);
}

void BM_SaveWholeCampaign(benchmark::State &st) {
    bench_fixture::fill_campaign(campaign_size());
    QTemporaryDir dir;
    g_ui->path = dir.filePath("bench.cct");
    g_ui->messages = 0;
    for (auto _ : st) campaign_save::cmdSave_Click();
    if (g_ui->messages != 0) st.SkipWithError("the save showed a message");
    st.counters["file_bytes"] = static_cast<double>(QFileInfo(g_ui->path).size());
}

BENCHMARK(BM_CampaignBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CampaignBytesStreamed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWholeCampaign)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SaveUi silent;
    g_ui = &silent;
    ui::set_current(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
