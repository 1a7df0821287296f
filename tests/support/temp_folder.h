#pragma once
// A temporary program folder for tests that read or write files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TempFolder {
public:
    QString path() const { return dir_.path(); }
    QString file(const QString &relative) const { return dir_.filePath(relative); }
    // Writes raw bytes, making the folders on the way.
    void write(const QString &relative, const QByteArray &bytes) const {
        const QString p = file(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray read(const QString &relative) const {
        QFile f(file(relative));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    void mkdir(const QString &relative) const { QDir().mkpath(file(relative)); }

private:
    QTemporaryDir dir_;
};
