// Start-up as a user meets it: the real program, started as a process, to
// its first painted map frame and to its first frame of the whole map,
// against a process that only decodes the map picture. The two are started
// alternately, run by run, and each run's ratios are taken (the machine is
// shared: a pair sees the same load). Min / median / max in the counters.
//   cmake -B build -DTARVO_BUILD_BENCH=ON && cmake --build build --target bench_startup_process tarvo2
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup_process
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace {

QString g_self;

// Wall times of one run of a program, in milliseconds from its start: to
// each line it prints (the program prints "first map frame" and "whole map
// frame"), and to its end. Empty when it failed.
struct Run {
    std::map<QByteArray, double> lines;
    double end = -1;
    // The time of a line, or of the end for a program that prints none
    // (the build before the marks ended at its first frame, which showed
    // the whole map).
    double at(const QByteArray &line) const {
        auto it = lines.find(line);
        return it == lines.end() ? end : it->second;
    }
};

Run run(const QString &program, const QStringList &args, const QProcessEnvironment &env) {
    Run r;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setReadChannel(QProcess::StandardOutput);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(60000)) return r;
    QByteArray pending;
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(5);
        const double now = static_cast<double>(t.nsecsElapsed()) / 1e6;
        pending += p.readAllStandardOutput();
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0; pending.remove(0, nl + 1))
            r.lines.emplace(pending.left(nl).trimmed(), now);
        if (t.elapsed() > 60000) return r;
    }
    r.end = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) r.end = -1;
    return r;
}

// Min / median / max, in the counters.
void report(benchmark::State &st, const std::string &name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return;
    st.counters[name + "_min"] = v.front();
    st.counters[name] = v[v.size() / 2];
    st.counters[name + "_max"] = v.back();
}

// The program to its first painted map frame and to its first frame of the
// whole map, against a decode-only process started just before it.
// BASE_PROGRAM (a tarvo2 built before) is started third in every round,
// its figures and ratios taken the same way as `base_...`.
void BM_ProgramToFirstFrameAgainstDecodeOnly(benchmark::State &st) {
    auto env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TARVO_QUIT_AFTER_FIRST_MAP_FRAME", "1");
    const QString program = QStringLiteral(TARVO_PROGRAM_DIR) + "/tarvo2";
    const QString base = qEnvironmentVariable("BASE_PROGRAM");
    std::vector<double> decode_ms, first_ms, whole_ms, first_x, whole_x, base_first_x, base_whole_x;
    for (auto _ : st) {
        const double d = run(g_self, {"--decode-only"}, env).end;
        const Run p = run(program, {}, env);
        if (d <= 0 || p.end <= 0) {
            st.SkipWithError("a run failed");
            return;
        }
        decode_ms.push_back(d);
        first_ms.push_back(p.at("first map frame"));
        whole_ms.push_back(p.at("whole map frame"));
        first_x.push_back(p.at("first map frame") / d);
        whole_x.push_back(p.at("whole map frame") / d);
        double iteration = p.end + d;
        if (!base.isEmpty()) {
            const Run b = run(base, {}, env);
            if (b.end <= 0) {
                st.SkipWithError("a run of BASE_PROGRAM failed");
                return;
            }
            base_first_x.push_back(b.at("first map frame") / d);
            base_whole_x.push_back(b.at("whole map frame") / d);
            iteration += b.end;
        }
        st.SetIterationTime(iteration / 1000);
    }
    report(st, "decode_only_ms", decode_ms);
    report(st, "first_frame_ms", first_ms);
    report(st, "whole_map_ms", whole_ms);
    report(st, "first_x_decode", first_x);
    report(st, "whole_x_decode", whole_x);
    report(st, "base_first_x_decode", base_first_x);
    report(st, "base_whole_x_decode", base_whole_x);
}

BENCHMARK(BM_ProgramToFirstFrameAgainstDecodeOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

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
