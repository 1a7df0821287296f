/*
 * Builds the shapes tool panel at fixed pixel positions, and a preview that paints a fixed map
 * excerpt with the sample shape and its note taken from shapes::panel_values(). Every control
 * change goes through ui::trap, or click::on with a context text, to a shape tool function.
 * show_values copies the tool values back onto the controls with their signals blocked, so showing
 * a value never fires a handler again. One panel is kept for the run in g_panel. install binds the
 * tool bar command and registers an ending so that Delete everything leaves the panel as its Exit
 * does.
 */
#include "annotations/widgets/shapes_panel.h"

#include <vector>

#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "annotations/annotation_controls.h"
#include "annotations/shape_tools.h"
#include "annotations/widgets/tool_panel.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/shell.h"
#include "core/tool_endings.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/toggle_button.h"
#include "display/map_controls_painter.h"
#include "interaction/selection.h"

namespace shapes {
namespace {

// The context text that every handler except Delete passes to ui::trap or click::on.
const QString kTail = QStringLiteral(" when placing shapes.");

// Read-only access to the shape tools' values; the panel only reads them and hands its changes to
// the tool functions.
const shapes::ShapePanel &values() { return shapes::panel_values(); }

// A map-like picture behind the sample: fields, a wood, a stream and a track.
const QImage &map_excerpt() {
    // Drawn once on the first call and kept for the run; render copies it, so the sample is never
    // painted onto the cached excerpt.
    static const QImage img = [] {
        QImage i(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
        i.fill(QColor(232, 226, 196));
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(168, 204, 146));
        p.drawEllipse(QRectF(150, -25, 130, 80));
        p.drawEllipse(QRectF(-40, 60, 110, 80));
        QPainterPath stream;
        stream.moveTo(0, 40);
        stream.cubicTo(80, 10, 150, 110, 257, 95);
        p.setPen(QPen(QColor(105, 145, 210), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stream);
        p.setPen(QPen(QColor(150, 110, 70), 1, Qt::DashLine));
        p.drawLine(20, 119, 240, 0);
        return i;
    }();
    return img;
}

// The sample shape drawn as the map draws a shape control.
void draw_sample(QPainter &p, const shapes::ShapePanel &v) {
    // Copies the panel values into a ShapeControl, so the preview goes through the same
    // map_controls_painter routine the map uses for shapes.
    ShapeControl c;
    c.left = v.left;
    c.top = v.top;
    c.width = static_cast<int>(v.width);
    c.height = static_cast<int>(v.height);
    c.shape = v.shape;
    c.draw_mode = v.draw_mode;
    c.fill_color = v.fill_color;
    c.border_color = v.border_color;
    c.border_width = v.border_width;
    map_controls_painter::draw_shape(p, c);
}

void draw_note(QPainter &p, const shapes::ShapePanel &v) {
    // The stored font size is rounded to a whole point size with rounding::round_even before the
    // font is built.
    const QFont font = annotation_controls::display_font(
        v.font_name, static_cast<int>(rounding::round_even(v.font_size)), v.bold, v.italic);
    p.setFont(font);
    p.setPen(map_controls_painter::display_color(v.fore_color));
    // drawText takes the baseline, so the ascent is added to put the top of the text at note_top;
    // for example note_top 30 with ascent 12 gives a baseline at 42.
    p.drawText(QPointF(v.note_left, v.note_top + QFontMetricsF(font).ascent()), v.caption);
}

// Holds the panel of the run; the destructor calls forget, so made() returns null once the window
// has deleted the panel.
tool_panel::One<ShapesPanel> g_panel;

}  // namespace

ShapePreview::ShapePreview(QWidget *parent) : QWidget(parent) {
    setObjectName("picPreview");
    // The fixed size lets the constructor right-align the preview with 331 - kPreviewWidth.
    setFixedSize(kPreviewWidth, kPreviewHeight);
}

QImage ShapePreview::render() const {
    // A copy each time, so the preview follows the current values whenever it is repainted.
    QImage img = map_excerpt().copy();
    QPainter p(&img);
    const auto &v = values();
    draw_sample(p, v);
    draw_note(p, v);
    return img;
}

void ShapePreview::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, render());
    // A one-pixel frame in the palette's Dark colour; the -1 adjustment keeps the right and bottom
    // lines inside the widget.
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

ShapesPanel::ShapesPanel(QWidget *parent) : QWidget(parent), shell::Panel(QLatin1String(kPanelName)) {
    setObjectName("picPlaceShapes");
    // The panel fills its own background, so nothing behind it in the slot shows through.
    setAutoFillBackground(true);

    // The panel fits the slot of the smallest screen (1024 x 768): the size
    // and transparency frames side by side, the preview's caption beside it.
    // Every control keeps its place whatever the panel shows.
    auto *title = new QLabel("Place shapes on the map", this);
    title->setObjectName("lblPlaceShapesTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(8, 2, 300, 18);

    auto *types = new QGroupBox("Select type", this);
    types->setObjectName("frameShapeType");
    const char *captions[] = {"Rectangle", "Square", "Oval", "Circle", "Rounded rectangle", "Rounded square"};
    // The index of each button is the type option, compared with v.type_option in show_values.
    for (int i = 0; i < 6; ++i) {
        auto *o = new QRadioButton(captions[i], types);
        o->setObjectName(QStringLiteral("optShapeType_%1").arg(i));
        optShapeType_[i] = o;
    }
    // Three columns of two rows where the captions fit; with a wider font as
    // few columns as they need, the frame growing by the rows added.
    int columns = 3;
    // Each column starts at 104 px and widens to its widest caption; caption i goes to column i %
    // n, so with two columns Rectangle, Oval and Rounded rectangle share column 0.
    std::vector<int> widths;
    const auto column_widths = [&](int n) {
        std::vector<int> w(n, 104);
        for (int i = 0; i < 6; ++i) w[i % n] = std::max(w[i % n], optShapeType_[i]->sizeHint().width());
        return w;
    };
    // Counts down from three columns and stops at the first layout that fits; columns == 1 always
    // stops the loop. Example: two columns of 104 and 130 give 6 + 106 + 132 = 244, which is
    // within 323, so two columns are used.
    for (;; --columns) {
        widths = column_widths(columns);
        int total = 6;
        for (int w : widths) total += w + 2;
        if (total <= 327 - 4 || columns == 1) break;
    }
    for (int i = 0; i < 6; ++i) {
        int x = 6;
        // A caption's x is 6 plus width + 2 for each column to its left; rows are 22 px apart,
        // starting at 20.
        for (int c = 0; c < i % columns; ++c) x += widths[c] + 2;
        optShapeType_[i]->setGeometry(x, 20 + (i / columns) * 22, widths[i % columns], 20);
    }
    // Rounds up: three columns give 2 rows, two give 3 and one gives 6. The frame is 24 + rows *
    // 22 high, so 3 rows make it 90 px.
    const int type_rows = (6 + columns - 1) / columns;
    types->setGeometry(4, 22, 327, 24 + type_rows * 22);
    // The following frames start 3 px below the bottom of the type frame.
    int y = types->geometry().bottom() + 3;

    // Transparency at the right, as wide as its captions need; the size
    // frame takes the rest.
    auto *transp = new QGroupBox("Set transparency", this);
    transp->setObjectName("frameTransparency");
    optTransp_[0] = new QRadioButton("Opaque", transp);
    optTransp_[0]->setObjectName("optTransp_0");
    optTransp_[1] = new QRadioButton("Semi transparent", transp);
    optTransp_[1]->setObjectName("optTransp_1");
    // At least 100 px, and at least the group box's own hint less its 16 px margin, so that the
    // title fits.
    const int option_width = std::max({optTransp_[0]->sizeHint().width(), optTransp_[1]->sizeHint().width(),
                                       transp->sizeHint().width() - 16, 100});
    const int transp_width = option_width + 16;
    // Right-aligned to end at x 331. Example: an option width of 120 gives a 136 px frame at x
    // 195, and the size frame gets 327 - 136 - 4 = 187 px at x 4, leaving a 4 px gap.
    transp->setGeometry(331 - transp_width, y, transp_width, 68);
    optTransp_[0]->setGeometry(8, 20, option_width, 20);
    optTransp_[1]->setGeometry(8, 42, option_width, 20);

    auto *size = new QGroupBox("Set size", this);
    size->setObjectName("frameSetSize");
    const int size_width = 327 - transp_width - 4;
    size->setGeometry(4, y, size_width, 68);
    txtHeight_ = new QLineEdit(size);
    txtHeight_->setObjectName("txtHeight");
    // The size controls are placed from the frame's right edge, so they follow its width. With 187
    // px the height box sits at 137, the vertical bar at 113, and the horizontal bar spans 6 to
    // 107.
    txtHeight_->setGeometry(size_width - 50, 32, 44, 20);
    scrlVShape_ = new QScrollBar(Qt::Vertical, size);
    scrlVShape_->setObjectName("scrlVShape");
    scrlVShape_->setGeometry(size_width - 74, 18, 18, 46);
    scrlHShape_ = new QScrollBar(Qt::Horizontal, size);
    scrlHShape_->setObjectName("scrlHShape");
    scrlHShape_->setGeometry(6, 22, size_width - 86, 18);
    for (auto *bar : {scrlHShape_, scrlVShape_}) {
        // A size never goes below 1 or above 999; a page step moves 10.
        bar->setRange(1, 999);
        bar->setSingleStep(1);
        bar->setPageStep(10);
    }
    txtWidth_ = new QLineEdit(size);
    txtWidth_->setObjectName("txtWidth");
    txtWidth_->setGeometry(6, 44, 50, 20);
    // The boxes only show the bars' values.
    for (auto *t : {txtWidth_, txtHeight_}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
    }
    y += 72;

    auto *border_caption = new QLabel("Select border thickness", this);
    border_caption->setObjectName("lblBorderThickness");
    border_caption->setGeometry(8, y, 160, 18);
    scrlBorderThickness_ = new QScrollBar(Qt::Horizontal, this);
    scrlBorderThickness_->setObjectName("scrlBorderThickness");
    // Border thickness runs from 1 to 15; a page step moves 3.
    scrlBorderThickness_->setRange(1, 15);
    scrlBorderThickness_->setSingleStep(1);
    scrlBorderThickness_->setPageStep(3);
    scrlBorderThickness_->setGeometry(170, y, 156, 18);
    y += 21;

    // An empty tip leaves the button without a tooltip.
    cmdShapeBorderColor_ = tool_panel::button(this, "cmdShapeBorderColor", "Select border color", {},
                                              QRect(4, y, 120, 24));
    picBorderColor_ = tool_panel::swatch(this, "picBorderColor", QRect(128, y + 2, 26, 20));
    cmdSHapeColor_ = tool_panel::button(this, "cmdSHapeColor", "Select shape color", {}, QRect(166, y, 130, 24));
    picShapeColor_ = tool_panel::swatch(this, "picShapeColor", QRect(300, y + 2, 26, 20));
    y += 27;

    auto *notes_caption = new QLabel("Name, notes etc.", this);
    notes_caption->setObjectName("lblNotes");
    notes_caption->setGeometry(8, y + 2, 118, 18);
    txtNotes_ = new QLineEdit(this);
    txtNotes_->setObjectName("txtNotes");
    txtNotes_->setGeometry(128, y, 200, 22);
    y += 25;

    cmdShapeNotesColor_ = tool_panel::button(this, "cmdShapeNotesColor", "Select text color", {},
                                             QRect(4, y, 120, 24));
    picTextColor_ = tool_panel::swatch(this, "picTextColor", QRect(128, y + 2, 26, 20));
    cmdShapeFont_ = tool_panel::button(this, "cmdShapeFont", "Select font", {}, QRect(166, y, 130, 24));
    y += 28;

    picPreview_ = new ShapePreview(this);
    // The preview is right-aligned at 331; its caption takes the width to its left, less 10 px.
    picPreview_->move(331 - kPreviewWidth, y);
    auto *preview_caption = new QLabel("Preview", this);
    preview_caption->setObjectName("lblPreview");
    preview_caption->setGeometry(6, y, picPreview_->x() - 10, 16);
    y += kPreviewHeight + 4;

    cmdPlaceShape_ = tool_panel::button(this, "cmdPlaceShape", "Place", {}, QRect(4, y, 62, 26));
    cmdMoveShape_ = tool_panel::button(this, "cmdMoveShape", "Move", {}, QRect(70, y, 62, 26));
    cmdUpdateShape_ = tool_panel::button(this, "cmdUpdateShape", "Update", {}, QRect(136, y, 62, 26));
    cmdDeleteShape_ = tool_panel::button(this, "cmdDeleteShape", "Delete", {}, QRect(202, y, 62, 26));
    cmdShapeExit_ = tool_panel::button(this, "cmdShapeExit", "Exit", {}, QRect(268, y, 62, 26));
    // The panel's height follows its last row, so the 26 px buttons fit.
    resize(335, y + 28);

    // Every control hands its change to the shape tools, which tell the
    // panel to show the result.
    for (int i = 0; i < 6; ++i)
        connect(optShapeType_[i], &QRadioButton::toggled, this, [i](bool on) {
            // toggled fires both for the button going off and for the one going on; only the one
            // going on reports, so each choice gives one call.
            if (on) ui::trap(kTail, [&] { optShapeType_Click(i); });
        });
    // valueChanged also fires when a value is set in code; show_values blocks the bars' signals,
    // so showing a value does not call the tools again.
    connect(scrlHShape_, &QScrollBar::valueChanged, this,
            [](int v) { ui::trap(kTail, [&] { set_width_bar(v); }); });
    connect(scrlVShape_, &QScrollBar::valueChanged, this,
            [](int v) { ui::trap(kTail, [&] { set_height_bar(v); }); });
    connect(scrlBorderThickness_, &QScrollBar::valueChanged, this,
            [](int v) { ui::trap(kTail, [&] { set_border_bar(v); }); });
    for (int i = 0; i < 2; ++i)
        connect(optTransp_[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on) ui::trap(kTail, [&] { optTransp_Click(i); });
        });
    // textEdited fires only on typing, not on setText, so show_values writing the stored note does
    // not re-enter this handler. When a note is refused, show_values puts the stored note back in
    // the box.
    connect(txtNotes_, &QLineEdit::textEdited, this, [this](const QString &text) {
        ui::trap(kTail, [&] {
            // A note the campaign file cannot hold is refused as typed.
            if (entry_text::check(text, QStringLiteral("The note"), entry_text::Field::Escaped))
                txtNotes_Change(text);
            else
                show_values();
        });
    });
    click::on(cmdShapeBorderColor_, kTail, [] { cmdShapeBorderColor_Click(); });
    click::on(cmdSHapeColor_, kTail, [] { cmdSHapeColor_Click(); });
    click::on(cmdShapeNotesColor_, kTail, [] { cmdShapeNotesColor_Click(); });
    click::on(cmdShapeFont_, kTail, [] { cmdShapeFont_Click(); });
    click::on(cmdPlaceShape_, kTail, [] {
        cmdPlaceShape_Click();
        // Checked after the click, so the multi-selection is cleared only when Place has just been
        // switched on.
        if (state().frmMain.place_shape_mode) selection::clear_multi_selection_for_placing();
    });
    click::on(cmdMoveShape_, kTail, [] { cmdMoveShape_Click(); });
    connect(cmdUpdateShape_, &QPushButton::clicked, this, [] { cmdUpdateShape_Click(); });
    // Delete reports its errors with its own context text instead of kTail.
    click::on(cmdDeleteShape_, QStringLiteral(" when deleting shapes."), [] { cmdDeleteShape_Click(); });
    // Uses the shell that opened the panel, or shell::current() if the panel was never opened
    // through cmdCreateShapes_Click.
    click::on(cmdShapeExit_, kTail, [this] { cmdShapeExit_Click(shell_ ? *shell_ : shell::current()); });

    listen();
    // The controls start out showing the tool values.
    show_values();
}

// Clears g_panel's pointer when Qt deletes the panel with its window; forget compares pointers, so
// another panel's pointer is left alone.
ShapesPanel::~ShapesPanel() { g_panel.forget(this); }

void ShapesPanel::set_box_color(QFrame *box, int32_t c) {
    // The swatch fills its background from the palette's Window colour, so setting that colour
    // repaints the box.
    QPalette p = box->palette();
    p.setColor(QPalette::Window, map_controls_painter::display_color(c));
    box->setPalette(p);
}

void ShapesPanel::show_values() {
    const auto &v = values();
    const auto &m = state().frmMain;
    for (int i = 0; i < 6; ++i) {
        // Every write below is made with signals blocked, so showing a value does not hand it back
        // to the tools.
        const QSignalBlocker block(optShapeType_[i]);
        optShapeType_[i]->setChecked(i == v.type_option);
    }
    for (auto [bar, value] : {std::pair{scrlHShape_, v.h_bar}, std::pair{scrlVShape_, v.v_bar},
                              std::pair{scrlBorderThickness_, v.border_bar}}) {
        const QSignalBlocker block(bar);
        bar->setValue(value);
    }
    txtWidth_->setText(v.txtWidth);
    txtHeight_->setText(v.txtHeight);
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker block(optTransp_[i]);
        optTransp_[i]->setChecked(i == v.transp_option);
    }
    // The note is written only when it differs, because setText moves the cursor to the end and
    // would disturb the user while typing.
    if (txtNotes_->text() != v.txtNotes) {
        const QSignalBlocker block(txtNotes_);
        txtNotes_->setText(v.txtNotes);
    }
    set_box_color(picBorderColor_, v.picBorderColor);
    set_box_color(picShapeColor_, v.picShapeColor);
    set_box_color(picTextColor_, v.picTextColor);
    toggle_button::set_pressed(cmdPlaceShape_, m.place_shape_mode);
    toggle_button::set_pressed(cmdMoveShape_, m.move_shape_mode);
    // Place and Exit are always enabled; Move, Update and Delete follow shape_buttons_enabled.
    cmdPlaceShape_->setEnabled(true);
    cmdMoveShape_->setEnabled(v.shape_buttons_enabled);
    cmdUpdateShape_->setEnabled(v.shape_buttons_enabled);
    cmdDeleteShape_->setEnabled(v.shape_buttons_enabled);
    cmdShapeExit_->setEnabled(true);
    // Repaints the preview from the new values.
    picPreview_->update();
}

void ShapesPanel::showEvent(QShowEvent *e) {
    // Tools may have been switched off meanwhile (Delete everything).
    show_values();
    QWidget::showEvent(e);
}

void ShapesPanel::setVisible(bool visible) {
    QWidget::setVisible(visible);
    // Another panel taking the slot hides this one: map presses no longer
    // pick shapes.
    if (!visible) state().frmMain.shapes_panel_shown = false;
}

void ShapesPanel::cmdCreateShapes_Click(shell::Shell &sh) {
    shell_ = &sh;
    // Opening or closing depends on whether this panel is in the slot; a panel hidden by another
    // one counts as closed, so pressing the button opens it again.
    if (sh.shown_panel() != this) {
        sh.set_pressed("cmdCreateShapes", true);
        lay_out_sample();
        sh.disable_all(QStringLiteral("shapes"));
        sh.show_panel(this);
        state().frmMain.shapes_panel_shown = true;
        show_values();
        return;
    }
    sh.set_pressed("cmdCreateShapes", false);
    close_tools();
    sh.enable_all(QStringLiteral("shapes"));
    sh.show_panel(nullptr);
    state().frmMain.shapes_panel_shown = false;
    show_values();
}

void ShapesPanel::cmdShapeExit_Click(shell::Shell &sh) {
    // Hides the panel only when it is in the slot, but always ends the tools and releases the
    // lock; the Delete everything ending relies on this.
    if (sh.shown_panel() == this) sh.show_panel(nullptr);
    state().frmMain.shapes_panel_shown = false;
    close_tools();
    sh.set_pressed("cmdCreateShapes", false);
    sh.enable_all(QStringLiteral("shapes"));
    show_values();
}

void install(shell::Shell &sh) {
    sh.on("cmdCreateShapes", [&sh] {
        ui::trap(kTail, [&] { panel(sh).cmdCreateShapes_Click(sh); }, ui::Exclamation);
    });
    // Delete everything leaves the panel as its Exit does.
    tool_endings::set(QStringLiteral("shapes"), [] {
        // made() rather than panel(), so an ending never creates a panel that was never opened.
        if (auto *p = g_panel.made()) p->cmdShapeExit_Click(shell::current());
    });
}

ShapesPanel &panel(shell::Shell &sh) {
    // Made on first use with the shell's window as parent.
    return g_panel.get(sh.window());
}

// Deleting the panel runs its destructor, whose forget clears the pointer.
void discard_panel() { g_panel.discard(); }

}  // namespace shapes
