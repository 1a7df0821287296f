/*
 * Shows the map legend picture from the program folder in a label of 700 by 500 above an Exit
 * button. The tool bar command runs it modally over the shell's window.
 */
#include "core/widgets/legend.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/program_paths.h"
#include "core/shell.h"
#include "core/ui.h"

frmMapLegend::frmMapLegend(QWidget *parent) : QDialog(parent) {
    setObjectName("frmMapLegend");
    setWindowTitle(ui::kTitle);
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName("picLegend");
    picture->setFixedSize(700, 500);
    // A missing or unreadable file gives a null image, so the label stays blank at the same size.
    picture->setPixmap(QPixmap::fromImage(QImage(program_paths::under_app("map/legend.png"))));
    layout->addWidget(picture);
    auto *exit = new QPushButton("Exit", this);
    exit->setObjectName("cmdExit");
    layout->addWidget(exit, 0, Qt::AlignRight);
    connect(exit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

namespace information_windows {

void cmdLegend_Click() {
    frmMapLegend window(shell::current().window());
    ui::current().run_modal(&window);
}

}  // namespace information_windows
