#include "core/unit_types.h"

#include <QDir>

#include "core/campaign_state.h"
#include "core/program_paths.h"
#include "core/ui.h"

namespace refdata {

QString echelon_of_file_name(const QString &file_name) {
    // The order of the words decides, not their place in the name; a word
    // inside a longer word counts ("Squadron" gives "Squad").
    static const char *const words[] = {"Army",      "Corps",   "Division", "Brigade", "Regiment", "Battalion",
                                        "Company",   "Platoon", "Squad",    "Team",    "Battery"};
    for (const char *w : words) {
        const QString word = QString::fromLatin1(w);
        if (file_name.contains(word, Qt::CaseSensitive) || file_name.contains(word.toLower(), Qt::CaseSensitive))
            return word;
    }
    return {};
}

void add_unit_types(const QString &side, const QString &folder_name, const QStringList &files) {
    const QString stored_folder = "\\data\\forces\\" + folder_name + "\\";
    for (const QString &name : files) {
        auto t = std::make_shared<oUnitTypes>();
        t->unittype = name.left(name.size() - 4);
        t->fullname = stored_folder + name;
        t->nationality = side;
        t->echelon = echelon_of_file_name(name);
        // Type names are keys without regard to case; a folder on a file
        // system that tells "Tank.gif" from "tank.gif" keeps the first.
        if (state().colUnitTypes.find(side + t->unittype)) continue;
        state().colUnitTypes.add(t, side + t->unittype);
    }
}

namespace {

// Adds the types of one side folder; says so when it holds no GIF file.
void load_side(const QString &side, const QString &folder_name) {
    const QString folder = program_paths::under_app("data/forces/" + folder_name) + "/";
    QDir dir(folder);
    // Listed by name, so the type lists have a stable order.
    const QStringList files =
        dir.exists() ? dir.entryList({"*.gif"}, QDir::Files, QDir::Name | QDir::IgnoreCase) : QStringList();
    if (files.isEmpty()) {
        ui::msgbox(QStringLiteral("Error! No %1 forces found in %2").arg(side, QDir::toNativeSeparators(folder)),
                   ui::OkOnly, ui::NoIcon, ui::kTitle);
        return;
    }
    add_unit_types(side, folder_name, files);
}

}  // namespace

void load_unit_types() {
    ui::trap(" while loading unit-types.", [&] {
        // Each side is reported on its own: a side without symbols does not
        // keep the other side's types out.
        load_side("Allied", "allied forces");
        load_side("Axis", "axis forces");
    });
}

}  // namespace refdata
