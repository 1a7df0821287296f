/*
 * Builds and runs the lines tool panel. The constructor lays out the controls, wraps rows that do
 * not fit with flow_row, and wires each control so that a change restyles the LineSample and then
 * writes the settings with store_settings, where the line tools read them. Each tool switch stores
 * the settings before its tool starts, and show_tools redraws the switches' pressed and enabled
 * states from the frmMain modes. cmdDrawLines_Click opens the panel in the shell's slot and locks
 * the tool bar, or closes it again; Exit and leave_panel end the same way. The one panel lives in
 * g_panel, reached through panel(), discard_panel() and leave_panel().
 */
#include "annotations/widgets/lines_panel.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "annotations/line_geometry.h"
#include "annotations/line_tools.h"
#include "annotations/widgets/tool_panel.h"
#include "base/color.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/toggle_button.h"

namespace lines {
namespace {

// The ending handed to ui::trap and click::on for this panel's work; the delete-all button gets
// its own ending instead.
const QString kTail = QStringLiteral(" when drawing lines.");

// A small map-like picture behind the sample lines: fields, a wood, a river
// and a road. Only its top-left part shows in the sample box.
const QImage &map_excerpt() {
    // A function-local static, so the picture is drawn once on the first call and every repaint of
    // a sample reuses it.
    static const QImage img = [] {
        QImage i(257, 119, QImage::Format_RGB32);
        i.fill(QColor(236, 228, 200));
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 205, 150));
        p.drawEllipse(QRectF(95, -20, 120, 70));
        p.drawEllipse(QRectF(-30, 70, 90, 60));
        QPainterPath river;
        river.moveTo(0, 95);
        river.cubicTo(60, 60, 120, 120, 257, 80);
        p.setPen(QPen(QColor(110, 150, 210), 4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(river);
        p.setPen(QPen(QColor(160, 120, 80), 1, Qt::DashLine));
        p.drawEllipse(QRectF(20, 5, 70, 40));
        p.setPen(QPen(QColor(120, 120, 120), 2));
        p.drawLine(0, 30, 257, 10);
        return i;
    }();
    return img;
}

// Lays widgets out left to right from `left`, each at least as wide as its
// caption needs (and no wider than the row), wrapping to a new row when the
// next one would pass `right`. A row that fits keeps the widths given.
// Returns the bottom of the last row.
int flow_row(const std::vector<QWidget *> &row, int left, int right, int top, int height, int gap) {
    int x = left, y = top;
    for (QWidget *w : row) {
        // Example: a button set to 60 whose caption needs 72 gets 72, and one needing 400 in a row
        // from 4 to 330 gets 326. The test below never wraps the first widget of a row, so one
        // widget alone always stays on its row.
        const int width = std::min(std::max(w->width(), w->sizeHint().width()), right - left);
        if (x > left && x + width > right) {
            x = left;
            y += height + gap;
        }
        w->setGeometry(x, y, width, height);
        x += width + gap;
    }
    // Example: one row from top 22 with height 20 returns 42; each wrap adds height plus gap, so
    // two rows with gap 0 return 62.
    return y + height;
}

// The one panel of the run, made through panel() and told by the panel's destructor when it goes.
tool_panel::One<LinesPanel> g_panel;

}  // namespace

LineSample::LineSample(QWidget *parent) : QWidget(parent) {
    setObjectName("picLineEx");
    setFixedSize(165, 62);
    // The three segments meet nearly end to end, so the sample reads as one bent line.
    lineEx[0].ends = QLine(13, 41, 47, 17);
    lineEx[1].ends = QLine(46, 18, 98, 47);
    lineEx[2].ends = QLine(97, 46, 144, 33);
}

void LineSample::paintEvent(QPaintEvent *) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    QPainter p(this);
    p.drawImage(0, 0, map_excerpt());
    // Style codes 1 to 5 pick styles[code - 1]. Example: code 3 at width 1 draws DotLine, while
    // code 3 at width 4 and any code outside 1 to 5 draw SolidLine. A width below 1 is drawn one
    // pixel wide, and flat caps keep the ends where lineEx puts them.
    for (const auto &l : lineEx) {
        // Dashes and dots show only on a line one pixel wide.
        const Qt::PenStyle style = l.width > 1 || l.style < 1 || l.style > 5 ? Qt::SolidLine : styles[l.style - 1];
        p.setPen(QPen(color::to_qcolor(l.color), std::max<int>(1, l.width), style, Qt::FlatCap));
        p.drawLine(l.ends);
    }
    // The border is drawn last, over the picture and the lines; the rectangle is shrunk by one
    // pixel on the right and bottom so its edges fall inside the widget.
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Starts with Polyline, Solid, width 1 and colour 0. The signals are connected only after these
// starting values are set, so setting them up runs no handler; the update_line_sample call at the
// end makes the sample and the stored settings match them once.
LinesPanel::LinesPanel(QWidget *parent) : QWidget(parent), shell::Panel(QLatin1String(kPanelName)) {
    setObjectName("picDrawLines");
    setAutoFillBackground(true);
    resize(335, 400);

    auto *title = new QLabel("Draw lines on the map", this);
    title->setObjectName("lblDrawLinesTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(8, 6, 300, 18);

    optSingleLine_ = new QRadioButton("Single line", this);
    optSingleLine_->setObjectName("optSingleLine");
    optSingleLine_->setGeometry(8, 28, 110, 20);
    chkArrow_ = new QCheckBox("Arrow", this);
    chkArrow_->setObjectName("chkArrow");
    chkArrow_->setGeometry(130, 28, 100, 20);
    optPolyline_ = new QRadioButton("Polyline", this);
    optPolyline_->setObjectName("optPolyline");
    optPolyline_->setGeometry(8, 50, 110, 20);
    optPolyline_->setChecked(true);
    chkBoundry_ = new QCheckBox("Unit boundry", this);
    chkBoundry_->setObjectName("chkBoundry");
    chkBoundry_->setGeometry(130, 50, 110, 20);
    cboBoundrySize_ = new QComboBox(this);
    cboBoundrySize_->setObjectName("cboBoundrySize");
    combo_text::make_editable(cboBoundrySize_);
    cboBoundrySize_->addItems(boundary_sizes());
    combo_text::show(cboBoundrySize_, "Battalion");
    // The size box stays disabled until Unit boundry is ticked; the boundry handler below switches
    // it on and off.
    cboBoundrySize_->setEnabled(false);
    cboBoundrySize_->setGeometry(240, 49, 88, 22);

    frameLineStyle_ = new QGroupBox("Select line style (NB! Only works for line width = 1)", this);
    frameLineStyle_->setObjectName("frameLineStyle");
    frameLineStyle_->setGeometry(4, 76, 327, 48);
    const char *styles[] = {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"};
    const int widths[] = {52, 52, 44, 74, 96};
    std::vector<QWidget *> style_row;
    for (int i = 1; i <= 5; ++i) {
        auto *o = new QRadioButton(styles[i - 1], frameLineStyle_);
        o->setObjectName(QStringLiteral("optLineStyle_%1").arg(i));
        o->resize(widths[i - 1], 20);
        // optLineStyle_ is indexed by style code, so slot 0 stays null and every loop over it runs
        // from 1 to 5.
        optLineStyle_[i] = o;
        style_row.push_back(o);
    }
    optLineStyle_[1]->setChecked(true);
    // With a wide font the five styles take two rows; what lies below the
    // frame moves down by as much.
    const int frame_bottom = flow_row(style_row, 6, 321, 22, 20, 0) + 6;
    frameLineStyle_->resize(327, frame_bottom);
    // dy is how far the frame's bottom moved from its design bottom of 124 (76 + 48). Example: one
    // row of styles gives frame_bottom 22 + 20 + 6 = 48 and dy 0; two rows give 68 and dy 20, and
    // every control below is placed 20 pixels lower.
    const int dy = 76 + frame_bottom - 124;

    auto *width_caption = new QLabel("Select line width", this);
    width_caption->setObjectName("lblSelectLineWidth");
    width_caption->setGeometry(8, 128 + dy, 200, 18);
    scrlLineWidth_ = new QScrollBar(Qt::Horizontal, this);
    scrlLineWidth_->setObjectName("scrlLineWidth");
    // Widths run from 1 to 50. The label beside the bar mirrors the value, and update_line_sample
    // reads the width from that label.
    scrlLineWidth_->setRange(1, 50);
    scrlLineWidth_->setSingleStep(1);
    scrlLineWidth_->setPageStep(5);
    scrlLineWidth_->setValue(1);
    scrlLineWidth_->setGeometry(8, 148 + dy, 270, 18);
    lblLineWidth_ = new QLabel("1", this);
    lblLineWidth_->setObjectName("lblLineWidth");
    lblLineWidth_->setGeometry(286, 148 + dy, 40, 18);

    cmdLineColor_ = click::button(this, "cmdLineColor", "Select line color");
    cmdLineColor_->setGeometry(8, 176 + dy, 110, 26);
    picLineColor_ = tool_panel::swatch(this, "picLineColor", QRect(124, 178 + dy, 28, 22));
    // Colour 0 is the starting swatch and line colour; set_color keeps color_ and the swatch in
    // step.
    set_color(0);

    sample_ = new LineSample(this);
    sample_->move(160, 172 + dy);

    const int row1 = 244 + dy, row2 = 276 + dy;
    // At design widths the first row fills exactly: 4 + 60 + 2 + 86 + 2 + 84 + 2 + 90 = 330, the
    // row's right edge, so it does not wrap.
    cmdStartDrawLines_ = tool_panel::button(this, "cmdStartDrawLines", "Draw", "Start drawing lines on the map",
                                     QRect(4, row1, 60, 28));
    cmdMovePoint_ = tool_panel::button(this, "cmdMovePoint", "Move a point", "Move a point in a line",
                                       QRect(66, row1, 86, 28));
    cmdInsertPointLine_ = tool_panel::button(
        this, "cmdInsertPointLine", "Insert point",
        "Click on a point, then click again to insert a new point  after the selected one", QRect(154, row1, 84, 28));
    cmdDeleteLine_ = tool_panel::button(this, "cmdDeleteLine", "Delete line", "Select a line for deletion by clicking on a point",
                                 QRect(240, row1, 90, 28));
    cmdDeletePoint_ = tool_panel::button(this, "cmdDeletePoint", "Delete single point (polylines only)",
                                  "Remove a point in a polyline by clicking on it", QRect(4, row2, 178, 28));
    cmdDeleteAllLines_ = tool_panel::button(this, "cmdDeleteAllLines", "Delete all lines", "Remove all the lines from the map",
                                     QRect(184, row2, 96, 28));
    cmdExitDrawLine_ = tool_panel::button(this, "cmdExitDrawLine", "Exit", "Exit the line drawing tool",
                                          QRect(282, row2, 48, 28));
    // The buttons keep their design places where their captions fit and wrap
    // to a further row where they do not.
    const int row1_bottom =
        flow_row({cmdStartDrawLines_, cmdMovePoint_, cmdInsertPointLine_, cmdDeleteLine_}, 4, 330, row1, 28, 2);
    // Example with dy 0: an unwrapped first row ends at 272, so max(276, 276) keeps the second row
    // at 276; a wrapped first row ends at 302 and pushes the second row down to 306.
    flow_row({cmdDeletePoint_, cmdDeleteAllLines_, cmdExitDrawLine_}, 4, 330, std::max(row2, row1_bottom + 4), 28, 2);

    // The options: each does its own step, then restyles the sample (which
    // switches drawing off).
    connect(chkArrow_, &QCheckBox::toggled, this, [this](bool on) {
        ui::trap(kTail, [&] {
            // Arrow and Unit boundry exclude each other: ticking one disables the other, and
            // unticking it enables the other again.
            chkBoundry_->setEnabled(!on);
            update_line_sample();
        });
    });
    connect(chkBoundry_, &QCheckBox::toggled, this, [this](bool on) {
        ui::trap(kTail, [&] {
            chkArrow_->setEnabled(!on);
            cboBoundrySize_->setEnabled(on);
            update_line_sample();
        });
    });
    // Typing in the size box counts as a change of setting; choosing from
    // its list only sets the text.
    connect(cboBoundrySize_->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ui::trap(kTail, [&] { update_line_sample(); }); });
    // editTextChanged also fires when the text is set from code, so the stored size follows the
    // box without the sample being restyled.
    connect(cboBoundrySize_, &QComboBox::editTextChanged, this, [this] { store_settings(); });
    for (int i = 1; i <= 5; ++i)
        connect(optLineStyle_[i], &QRadioButton::toggled, this, [this](bool on) {
            // Only the button being checked acts; the one being unchecked also emits toggled, and
            // acting on both would restyle twice for one choice.
            if (on) ui::trap(kTail, [&] { update_line_sample(); });
        });
    // The kind radios sit on the panel and the style radios inside the frame, so Qt's grouping of
    // auto-exclusive buttons by parent keeps the two choices apart.
    for (auto *o : {optPolyline_, optSingleLine_})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ui::trap(kTail, [&] { update_line_sample(); });
        });
    connect(scrlLineWidth_, &QScrollBar::valueChanged, this, [this](int v) {
        ui::trap(kTail, [&] {
            // The label is set first because update_line_sample takes the width from the label's
            // text, not from the bar.
            lblLineWidth_->setText(QString::number(v));
            update_line_sample();
        });
    });
    click::on(cmdLineColor_, kTail, [this] { on_cmdLineColor(); });

    // The tool switches.
    const std::pair<QPushButton *, void (*)()> toggles[] = {{cmdStartDrawLines_, &cmdStartDrawLines_Click},
                                                            {cmdMovePoint_, &cmdMovePoint_Click},
                                                            {cmdInsertPointLine_, &cmdInsertPointLine_Click},
                                                            {cmdDeleteLine_, &cmdDeleteLine_Click},
                                                            {cmdDeletePoint_, &cmdDeletePoint_Click}};
    for (const auto &[button, work] : toggles)
        click::on(button, kTail, [this, work = work] { store_settings(); work(); });
    click::on(cmdDeleteAllLines_, " when deleting lines.", [] { delete_all_lines(); });
    // shell_ is set only by cmdDrawLines_Click; until the panel has been opened that way, Exit
    // falls back to shell::current().
    click::on(cmdExitDrawLine_, kTail, [this] { cmdExitDrawLine_Click(shell_ ? *shell_ : shell::current()); });

    listen();
    // Gives the sample the starting style, width and colour and writes them to the settings;
    // show_tools then shows the switches from the current modes.
    update_line_sample();
    show_tools();
}

// Tells g_panel that this panel is going.
LinesPanel::~LinesPanel() { g_panel.forget(this); }

// The swatch shows the colour through its palette's Window role; color_ is what the sample and the
// settings take.
void LinesPanel::set_color(int32_t c) {
    color_ = c;
    QPalette p = picLineColor_->palette();
    p.setColor(QPalette::Window, color::to_qcolor(c));
    picLineColor_->setPalette(p);
}

// style and width are read from the first sample line, not from the controls, so they are current
// only after update_line_sample has set them; boundary_size is the box's text as it stands.
void LinesPanel::store_settings() {
    auto &s = lines::panel_settings();
    s.polyline = optPolyline_->isChecked();
    s.arrow = chkArrow_->isChecked();
    s.boundary = chkBoundry_->isChecked();
    s.boundary_size = cboBoundrySize_->currentText();
    s.color = color_;
    s.style = sample_->lineEx[0].style;
    s.width = sample_->lineEx[0].width;
}

void LinesPanel::update_line_sample() {
    int16_t style = 1;
    // When no style button is checked the style stays 1; the loop visits all five, so the last
    // checked one wins.
    for (int i = 1; i <= 5; ++i)
        if (optLineStyle_[i]->isChecked()) style = static_cast<int16_t>(i);
    // The label's text holds the scroll bar's value (1 to 50), which rounding::to_int16 turns into
    // the sample's int16 width.
    const int16_t width = rounding::to_int16(lblLineWidth_->text().toDouble());
    // All three sample lines get the same style, width and colour.
    for (auto &l : sample_->lineEx) {
        l.style = style;
        l.width = width;
        l.color = color_;
    }
    // The sample is restyled before store_settings, which reads style and width back from
    // lineEx[0].
    sample_->update();
    store_settings();
    settings_changed();
}

void LinesPanel::on_cmdLineColor() {
    // Cancel keeps the swatch as it was.
    if (auto chosen = ui::current().choose_color(color_)) set_color(*chosen);
    // Runs even when the choice is cancelled, restyling the sample with the unchanged colour.
    update_line_sample();
}

void LinesPanel::show_tools() {
    const auto &m = state().frmMain;
    // Example: with only move_point_mode on, Move a point shows pressed and stays enabled, the
    // other four switches and Delete all lines are disabled, and Exit stays enabled.
    const bool any = any_tool_on();
    const std::pair<QPushButton *, bool> toggles[] = {{cmdStartDrawLines_, m.draw_lines_mode},
                                                      {cmdMovePoint_, m.move_point_mode},
                                                      {cmdInsertPointLine_, m.ins_linepoint_mode},
                                                      {cmdDeleteLine_, m.del_line_mode},
                                                      {cmdDeletePoint_, m.del_point_mode}};
    for (const auto &[button, on] : toggles) {
        toggle_button::set_pressed(button, on);
        button->setEnabled(!any || on);
    }
    cmdDeleteAllLines_->setEnabled(!any);
    cmdExitDrawLine_->setEnabled(true);
}

void LinesPanel::cmdDrawLines_Click(shell::Shell &sh) {
    // Records the shell so that Exit later acts on the same shell.
    shell_ = &sh;
    if (sh.shown_panel() != this) {
        // The shapes panel gives way: its slot is taken and placing ends.
        state().frmMain.place_shape_mode = false;
        // Opening: the button is pressed, the settings are stored so the tools start from the
        // panel's choices, the tool bar is locked under the name lines, and then the panel is
        // shown and its switches redrawn.
        sh.set_pressed("cmdDrawLines", true);
        store_settings();
        sh.disable_all("lines");
        sh.show_panel(this);
        show_tools();
        return;
    }
    // Closing ends the tools first, then unpresses the button, releases the lock taken under lines
    // and empties the slot.
    close_tools();
    sh.set_pressed("cmdDrawLines", false);
    sh.enable_all("lines");
    sh.show_panel(nullptr);
    show_tools();
}

void LinesPanel::cmdExitDrawLine_Click(shell::Shell &sh) {
    // When the panel is shown, Exit goes through the same toggle as the tool bar button, which
    // closes it; otherwise the tools are ended and the button unpressed without touching the slot.
    if (sh.shown_panel() == this) {
        cmdDrawLines_Click(sh);
    } else {
        close_tools();
        sh.set_pressed("cmdDrawLines", false);
    }
    // show_tools and enable_all run on both paths, so the switches are redrawn and the lock
    // released even when the panel was not shown.
    show_tools();
    sh.enable_all("lines");
}

LinesPanel &panel(shell::Shell &sh) {
    return g_panel.get(sh.window());
}

void discard_panel() { g_panel.discard(); }

void leave_panel(shell::Shell &sh) {
    // Does nothing when no panel has been made, so ending everything never creates one.
    if (auto *p = g_panel.made()) p->cmdExitDrawLine_Click(sh);
}


}  // namespace lines
