/*
 * Builds the two information dialogs from a picture label and word-wrapped text labels, each with
 * one button that closes it. Both are shown modally over the shell's window. The helpers load
 * pictures from the application folder and give every widget an object name. Each dialog lives on
 * its menu handler's stack only while run_modal runs.
 */
#include "core/widgets/about.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/program_paths.h"
#include "core/shell.h"
#include "core/ui.h"

namespace {
// The label is fixed to the given size whatever the picture's own size; a file that fails to load
// leaves an empty pixmap.
QLabel *picture(QWidget *parent, const char *file, int w, int h) {
    auto *l = new QLabel(parent);
    l->setObjectName("picPicture");
    l->setFixedSize(w, h);
    l->setPixmap(QPixmap::fromImage(QImage(program_paths::under_app(file))));
    return l;
}
QLabel *text(QWidget *parent, const char *name, const QString &t) {
    auto *l = new QLabel(t, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}
}  // namespace

frmAboutTarvoII::frmAboutTarvoII(QWidget *parent) : QDialog(parent) {
    setObjectName("frmAboutTarvoII");
    setWindowTitle(ui::kTitle);
    auto *row = new QHBoxLayout(this);
    // Top alignment keeps the picture at the top of the row when the text column is taller than
    // 250 pixels.
    row->addWidget(picture(this, "map/splash.png", 250, 250), 0, Qt::AlignTop);
    auto *col = new QVBoxLayout;
    row->addLayout(col);
    col->addWidget(text(this, "lblVersion", "Version 1.0"));
    col->addWidget(text(this, "lblDate", "November 2003"));
    col->addWidget(text(this, "lblNotice",
                        "Tarvo II keeps a map campaign between its battles: the map, the units of both sides, "
                        "their orders, fire missions and the campaign clock."));
    col->addWidget(text(this, "lblContact", "Questions and reports go to the campaign's game masters."));
    col->addWidget(text(this, "lblThanks", "Thanks to everyone in the campaign's community who played, tested "
                                           "and suggested."));
    // The stretch pushes the Close button to the bottom of the column.
    col->addStretch(1);
    auto *close = new QPushButton("Close", this);
    close->setObjectName("cmdOK");
    col->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// The frameless flag removes the title bar and close box, and reject() does nothing, so the Exit
// button is what closes it.
frmAboutMap::frmAboutMap(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("frmAboutMap");
    auto *col = new QVBoxLayout(this);
    col->addWidget(picture(this, "map/about_map.png", 453, 204), 0, Qt::AlignHCenter);
    col->addWidget(text(this, "lblAbout",
                        "The campaign map is a 1:50,000 map in which each grid square is 1 km x 1 km. It comes in "
                        "two language editions, one with the German and one with the Soviet names of its places, "
                        "and is based on the wartime map series of the region."));
    col->addWidget(text(this, "lblThanks", "Thanks to the map's cartographer for drawing it."));
    auto *exit = new QPushButton("Exit", this);
    exit->setObjectName("cmdExit");
    col->addWidget(exit, 0, Qt::AlignRight);
    connect(exit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

namespace information_windows {

void mnuAboutTarvoII_Click() {
    // Parented to the shell's window so the dialog sits over it; the dialog is destroyed when this
    // handler returns.
    frmAboutTarvoII window(shell::current().window());
    ui::current().run_modal(&window);
}

void mnuAboutMap_Click() {
    frmAboutMap window(shell::current().window());
    ui::current().run_modal(&window);
}

}  // namespace information_windows
