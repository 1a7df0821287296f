// make_reference_data FOLDER: writes the program's map, symbols and data
// files into FOLDER (the program folder). Runs without a display.
#include <QGuiApplication>
#include <QTextStream>

#include "reference_data.h"

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: make_reference_data FOLDER\n";
        return 2;
    }
    QString error;
    const bool ok = refgen::write_reference_data(args[1], &error, [&](const QString &step, double s) {
        out << QString::asprintf("  %-22s %6.2f s\n", qPrintable(step), s);
        out.flush();
    });
    if (!ok) {
        err << "make_reference_data: " << error << "\n";
        return 1;
    }
    return 0;
}
