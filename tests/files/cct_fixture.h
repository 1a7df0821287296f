#pragma once
// Campaign files written by hand, line by line, for the reader and loader
// tests. In the texts '^' stands for byte 247 (the escaped double quote).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace cct {

// The lines joined, each ended by CR LF.
inline QByteArray file(std::initializer_list<QByteArray> lines) {
    QByteArray out;
    for (const QByteArray &l : lines) out += l + "\r\n";
    out.replace('^', '\xF7');
    return out;
}

inline QByteArray q(const QString &s) { return "\"" + s.toLatin1() + "\""; }

inline QByteArray clock(const char *year = "1942", const char *month = "November", const char *day = "25",
                        const char *hour = "07", const char *minute = "00") {
    return q(year) + "," + q(month) + "," + q(day) + "," + q(hour) + "," + q(minute);
}

// A label line: font Arial 12, at (x, y).
inline QByteArray label(const char *id, const char *text, int x = 100, int y = 200, const char *font = "Arial",
                        int size = 12) {
    return QByteArray("16777215,1,1,#TRUE#,255,#FALSE#,") + q(font) + "," + QByteArray::number(size) +
           ",#FALSE#,#TRUE#," + q(id) + "," + q(text) + "," + QByteArray::number(x) + "," + QByteArray::number(y);
}

// A line record with its point count and points ("x,y" each).
inline QByteArray line(int colour, QStringList points) {
    QByteArray out = "10,20,30,40,\"Battalion\",#TRUE#,#FALSE#,#TRUE#," + QByteArray::number(colour) + ",2,3\r\n" +
                     QByteArray::number(points.size());
    for (const QString &p : points) out += "\r\n" + p.toLatin1();
    return out;
}

// A unit line of the current layout (22 fields) with four empty lists.
inline QByteArray unit(const char *id, const char *name, const char *parent = "", const char *parent_name = "",
                       const char *symbol = "\\data\\forces\\allied forces\\Rifle Company.gif", int x = 1000,
                       int y = 2000) {
    return QByteArray("\"Allied\",65280,\"Company\",\"gm@example.org\",\"Game Master\",") + q(id) + "," + q(name) +
           ",\"Soviet\"," + q(parent) + "," + q(parent_name) + ",\"p@example.org\",\"Pete\"," + q(symbol) +
           ",\"Rifle Company\"," + QByteArray::number(x) + "," + QByteArray::number(y) +
           ",50,40,\"Ready\",\"Fresh\",\"Line unit\",1";
}
inline QByteArray no_lists() { return "0\r\n0\r\n0\r\n0"; }
// The subordinate list of an HQ, then empty force elements, area, waypoints.
inline QByteArray children_only(std::initializer_list<std::pair<const char *, const char *>> kids) {
    QByteArray out = QByteArray::number(static_cast<int>(kids.size()));
    for (const auto &[id, name] : kids) out += "\r\n" + q(id) + "," + q(name);
    return out + "\r\n0\r\n0\r\n0";
}

// A shape line (17 fields), width x height centred on (x, y).
inline QByteArray shape(const char *id, const char *notes, int x = 500, int y = 600, int width = 80, int height = 40,
                        int saved_index = 7) {
    return QByteArray("0,2,9,65535,") + QByteArray::number(height) + "," + q(id) + "," + q(notes) +
           ",255,\"Arial\",#TRUE#,#FALSE#,10,2," + QByteArray::number(saved_index) + "," +
           QByteArray::number(width) + "," + QByteArray::number(x) + "," + QByteArray::number(y);
}

// A polygon line with its points.
inline QByteArray polygon(const char *id, const char *notes, QStringList points = {"1,2", "3,4", "5,6"}) {
    QByteArray out = "128,1,9,49344,0," + q(id) + "," + q(notes) + "\r\n" + QByteArray::number(points.size());
    for (const QString &p : points) out += "\r\n" + p.toLatin1();
    return out;
}

// A fire-mission line: 24 fields, or the older 22 without rate and shells.
inline QByteArray fire_mission(const char *id, bool with_rate = true) {
    QByteArray out = "\"1st Bn\",\"25\",\"09\",\"30\",\"November\",\"1942\"," + q(id) +
                     ",90,400,0,1,\"Fire ^now^\",\"T1\",4,\"25\",\"08\",\"30\",\"November\",\"1942\",700,800,\"Allied\"";
    if (with_rate) out += ",6,120";
    return out;
}

}  // namespace cct
