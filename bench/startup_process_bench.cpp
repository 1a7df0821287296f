// Start-up as a user meets it: the real program, started as a process, to
// its first painted map frame, against a process that only decodes the map
// picture. The two are started alternately, run by run, and each run's
// ratio is taken (the machine is shared: a pair sees the same load).
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_startup_process tarvo2
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup_process
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QString g_self;

// Wall time of one run of a program, in milliseconds (-1 when it failed).
double run_ms(const QString &program, const QStringList &args, const QProcessEnvironment &env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ProgramToFirstFrameAgainstDecodeOnly(benchmark::State &st) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TARVO_QUIT_AFTER_FIRST_MAP_FRAME", "1");
    const QString program = QStringLiteral(TARVO_PROGRAM_DIR) + "/tarvo2";
    std::vector<double> program_ms, decode_ms, ratios;
    for (auto _ : st) {
        const double d = run_ms(g_self, {"--decode-only"}, env);
        const double p = run_ms(program, {}, env);
        if (d <= 0 || p <= 0) {
            st.SkipWithError("a run failed");
            return;
        }
        decode_ms.push_back(d);
        program_ms.push_back(p);
        ratios.push_back(p / d);
        st.SetIterationTime((p + d) / 1000);
    }
    st.counters["program_ms"] = median(program_ms);
    st.counters["decode_only_ms"] = median(decode_ms);
    st.counters["x_decode_only"] = median(ratios);
}

BENCHMARK(BM_ProgramToFirstFrameAgainstDecodeOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--decode-only") {
        // The floor: a process that decodes the map and ends.
        QCoreApplication app(argc, argv);
        QImageReader reader(QStringLiteral(TARVO_PROGRAM_DIR) + "/map/vosk2.jpg");
        reader.setAllocationLimit(2047);
        QImage image = reader.read();
        if (image.format() != QImage::Format_RGB32) image = std::move(image).convertToFormat(QImage::Format_RGB32);
        return image.isNull() ? 1 : 0;
    }
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
