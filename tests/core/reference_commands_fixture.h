#pragma once
// Helpers of the reference editors' tests: a guard that makes a folder refuse
// new files (permissions, or the immutable flag where the tests run as
// root), and towns made and listed in one line.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/records.h"
#include "support/temp_folder.h"

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path) : path_(path) {
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (writable()) {  // root ignores permissions
            immutable_ = QProcess::execute("chattr", {"+i", path_}) == 0;
        }
        works_ = !writable();
    }
    ~ReadOnlyFolder() {
        if (immutable_) QProcess::execute("chattr", {"-i", path_});
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // False when the folder could not be made read-only here.
    bool works() const { return works_; }

private:
    bool writable() const {
        QFile probe(QDir(path_).filePath(".probe"));
        if (!probe.open(QIODevice::WriteOnly)) return false;
        probe.close();
        probe.remove();
        return true;
    }
    QString path_;
    bool immutable_ = false;
    bool works_ = false;
};

inline std::shared_ptr<oTowns> make_town(const QString &axis, const QString &allied, const QString &id,
                                         const QString &east = "0500", const QString &north = "1200",
                                         int16_t population = 100, const QString &notes = {}) {
    auto t = std::make_shared<oTowns>();
    t->axis_name = axis;
    t->allied_name = allied;
    t->xcoord = east;
    t->ycoord = north;
    t->notes = notes;
    t->population = population;
    t->ID = id;
    return t;
}

inline void add_town(const QString &axis, const QString &allied, const QString &id, const QString &east = "0500",
                     const QString &north = "1200", int16_t population = 100, const QString &notes = {}) {
    auto t = make_town(axis, allied, id, east, north, population, notes);
    state().colTowns.add(t, id);
}

inline QStringList town_names() {
    QStringList out;
    for (const auto &t : state().colTowns) out << t->axis_name;
    return out;
}
