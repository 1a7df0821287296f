#include "interaction/widgets/unit_tray_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <cstring>

#include "core/campaign_state.h"
#include "core/rounding.h"
#include "core/shell.h"
#include "core/ui.h"
#include "interaction/unit_tray.h"
#include "interaction/widgets/map_pointer.h"

namespace unit_tray {
namespace {

int button_of(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4; }
int buttons_of(Qt::MouseButtons bs) {
    return (bs & Qt::LeftButton ? 1 : 0) | (bs & Qt::RightButton ? 2 : 0) | (bs & Qt::MiddleButton ? 4 : 0);
}
int shift_of(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

bool parked(int i, const UnitIconControl &icon) {
    return i < state().unit_icon_count && icon.in_tray && icon.visible && icon.tag != QLatin1String("deleted");
}

// Whether a press runs into step `number` of an order: no earlier step
// that is in the program takes it and ends it.
bool reaches_step(const std::vector<map_click::Step> &order, const map_click::Press &p, const char *number) {
    for (const auto &step : order) {
        if (std::strcmp(step.number, number) == 0) return step.applies(p);
        if (step.work && step.then == map_click::Then::Ends && step.applies(p)) return false;
    }
    return false;
}

// The defaults: the grab point, the Shift-drag step, the map picture.
void default_icon_pointer(int, double ox, double oy) {
    auto &m = state().frmMain;
    m.img_grab_x = rounding::to_int16(ox);
    m.img_grab_y = rounding::to_int16(oy);
}
bool default_drag_armed(int, const map_click::Press &, bool reached) { return reached; }
void default_drop_outside(int index, QPoint global) {
    QWidget *top = shell::current().window();
    if (!top) return;
    auto *view = top->findChild<QWidget *>(QStringLiteral("picMapwindow"));
    auto *map = top->findChild<QWidget *>(QStringLiteral("picMap"));
    if (!view || !map || !view->rect().contains(view->mapFromGlobal(global))) return;
    const QPointF at = map->mapFromGlobal(QPointF(global));
    drop_on_map(index, at.x(), at.y());
}

Hooks g_hooks{default_icon_pointer, default_drag_armed, [](int, QPoint) {}, default_drop_outside};

QPointer<UnitTrayBox> g_tray;
shell::Shell *g_tray_shell = nullptr;

}  // namespace

void set_hooks(Hooks hooks) {
    if (hooks.icon_pointer) g_hooks.icon_pointer = std::move(hooks.icon_pointer);
    if (hooks.drag_armed) g_hooks.drag_armed = std::move(hooks.drag_armed);
    if (hooks.over_outside) g_hooks.over_outside = std::move(hooks.over_outside);
    if (hooks.drop_outside) g_hooks.drop_outside = std::move(hooks.drop_outside);
}

UnitTrayBox::UnitTrayBox(shell::Shell &sh, QWidget *parent) : QFrame(parent), sh_(sh) {
    setObjectName(QStringLiteral("picUnitTray"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    setMouseTracking(true);

    lblUnitTray_ = new QLabel(QStringLiteral("Unit tray"), this);
    lblUnitTray_->setObjectName(QStringLiteral("lblUnitTray"));
    QFont f(QStringLiteral("MS Sans Serif"), 12);
    f.setBold(true);
    lblUnitTray_->setFont(f);
    lblUnitTray_->adjustSize();
    // The band is dragged over the title too.
    lblUnitTray_->setAttribute(Qt::WA_TransparentForMouseEvents);

    cmdUTClose_ = new QPushButton(QStringLiteral("Hide"), this);
    cmdUTClose_->setObjectName(QStringLiteral("cmdUTClose"));
    cmdUTClose_->resize(65, 23);
    connect(cmdUTClose_, &QPushButton::clicked, this,
            [this] { ui::trap(" when hiding the unit tray.", [this] { cmdUTClose_Click(); }); });
    // Whatever repaints the map may have changed the parked icons too (their
    // selection marks, Delete everything): the tray follows the map's paints.
    if (QWidget *top = sh.window())
        if (auto *map = top->findChild<QWidget *>(QStringLiteral("picMap"))) map->installEventFilter(this);
    hide();
}

bool UnitTrayBox::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Paint && isVisible()) update();
    return QFrame::eventFilter(watched, event);
}

void UnitTrayBox::lay_over_panel() {
    if (QWidget *panel = sh_.unit_info_frame()) {
        if (parentWidget() != panel->parentWidget()) setParent(panel->parentWidget());
        setGeometry(panel->geometry());
    }
    const QRect inner = contentsRect();
    auto &m = state().frmMain;
    m.picUnitTray_width = inner.width();
    m.picUnitTray_height = inner.height();
    lblUnitTray_->move(widget_point({inner.width() / 2.0 - lblUnitTray_->width() / 2.0, 3}));
    cmdUTClose_->move(widget_point(
        {double(inner.width() - cmdUTClose_->width() - 4), double(inner.height() - cmdUTClose_->height() - 4)}));
}

void UnitTrayBox::cmdUnitTray_Click() {
    auto &m = state().frmMain;
    if (!m.unit_tray_shown) {
        sh_.set_pressed(QStringLiteral("cmdUnitTray"), true);
        // The shapes and lines panels give way; the lock stays as it is.
        end_panel_tools();
        if (QWidget *shown = sh_.shown_panel()) {
            const QString name = shown->objectName();
            if (name == QLatin1String("picPlaceShapes") || name == QLatin1String("picDrawLines"))
                sh_.show_panel(nullptr);
        }
        lay_over_panel();
        m.unit_tray_shown = true;
        show();
        raise();
        sh_.refresh_map();
        return;
    }
    cmdUTClose_Click();
}

void UnitTrayBox::cmdUTClose_Click() {
    hide();
    state().frmMain.unit_tray_shown = false;
    sh_.set_pressed(QStringLiteral("cmdUnitTray"), false);
}

QPointF UnitTrayBox::tray_point(QPointF widget) const { return widget - QPointF(contentsRect().topLeft()); }
QPoint UnitTrayBox::widget_point(QPointF tray) const {
    return QPoint(static_cast<int>(std::floor(tray.x())), static_cast<int>(std::floor(tray.y()))) +
           contentsRect().topLeft();
}

bool UnitTrayBox::contains_global(QPoint global) const {
    return isVisible() && rect().contains(mapFromGlobal(global));
}

void UnitTrayBox::drop_global(bool unit_icon, int source, QPoint global) {
    const QPointF p = tray_point(mapFromGlobal(QPointF(global)));
    picUnitTray_DragDrop(unit_icon, source, p.x(), p.y());
    after_drop();
}

void UnitTrayBox::after_drop() {
    update();
    sh_.refresh_overview();
    sh_.refresh_map();
}

int UnitTrayBox::icon_at(QPointF p) const {
    int found = 0;
    int64_t z = 0;
    state().frmMain.imgUnit.for_each_loaded([&](int i, UnitIconControl &icon) {
        if (!parked(i, icon)) return;
        if (!QRectF(icon.left, icon.top, icon.width, icon.height).contains(p)) return;
        if (!found || icon.z >= z) {
            found = i;
            z = icon.z;
        }
    });
    return found;
}

void UnitTrayBox::paintEvent(QPaintEvent *e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect inner = contentsRect();
    p.setClipRect(inner);
    p.translate(inner.topLeft());
    struct Item {
        int64_t z;
        int index;
        const UnitIconControl *icon;
    };
    std::vector<Item> items;
    state().frmMain.imgUnit.for_each_loaded([&](int i, UnitIconControl &icon) {
        if (parked(i, icon)) items.push_back({icon.z, i, &icon});
    });
    std::sort(items.begin(), items.end(),
              [](const Item &a, const Item &b) { return a.z != b.z ? a.z < b.z : a.index < b.index; });
    for (const auto &it : items) {
        const QRect box(it.icon->left, it.icon->top, it.icon->width, it.icon->height);
        if (!it.icon->picture.isNull()) p.drawImage(box.topLeft(), it.icon->picture);
        if (it.icon->border) {  // the selection mark
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box.adjusted(0, 0, -1, -1));
        }
    }
    const auto &b = state().frmMain.shpTrayRubberband;
    if (b.visible) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(b.left, b.top, b.width, b.height));
    }
}

void UnitTrayBox::mousePressEvent(QMouseEvent *e) {
    if (session_.dragging) return;  // another button while a drag lasts
    const QPointF p = tray_point(e->position());
    const int button = button_of(e->button());
    const int shift = shift_of(e->modifiers());
    session_ = Session{};
    session_.press_at = p;
    if (const int index = icon_at(p)) {
        session_.icon = index;
        const bool ok = ui::trap(" when clicking on a unit.", [&] {
            const auto &icon = state().frmMain.imgUnit[index];
            g_hooks.icon_pointer(index, p.x() - icon.left, p.y() - icon.top);
            const map_click::Press press{button, shift, p.x(), p.y(), index};
            // Tray pixels are no map point: the tools' steps are left out.
            const auto &order = map_click::tray_icon_order();
            const bool reached = reaches_step(order, press, "S");
            map_click::run(order, press);
            session_.armed = g_hooks.drag_armed(index, press, reached);
        });
        if (!ok) session_.armed = false;  // a press that failed starts no drag
    } else {
        ui::trap(" when clicking in the unit tray.", [&] { picUnitTray_MouseDown(button, p.x(), p.y()); });
    }
    update();
    sh_.refresh_map();
}

void UnitTrayBox::mouseMoveEvent(QMouseEvent *e) {
    const QPointF p = tray_point(e->position());
    const int buttons = buttons_of(e->buttons());
    auto &s = session_;
    if (s.armed && !s.dragging && buttons != 0 &&
        std::abs(p.x() - s.press_at.x()) + std::abs(p.y() - s.press_at.y()) >= kDragStart) {
        s.dragging = true;
        setCursor(Qt::DragMoveCursor);
    }
    if (s.dragging) {
        const QPoint global = mapToGlobal(e->position()).toPoint();
        if (!contains_global(global))
            ui::trap(" when moving the mouse on the map.", [&] { g_hooks.over_outside(s.icon, global); });
        return;
    }
    ui::trap(" when moving the mouse in the unit tray.", [&] {
        // While a button is held the pressed icon keeps the pointer.
        const int over = buttons != 0 ? s.icon : icon_at(p);
        if (over && state().frmMain.imgUnit.exists(over)) {
            const auto &icon = state().frmMain.imgUnit[over];
            g_hooks.icon_pointer(over, p.x() - icon.left, p.y() - icon.top);
        } else if (picUnitTray_MouseMove(buttons, p.x(), p.y())) {
            update();
        }
    });
}

void UnitTrayBox::mouseReleaseEvent(QMouseEvent *e) {
    const QPointF p = tray_point(e->position());
    const Session s = session_;
    session_ = Session{};
    if (s.dragging) {
        unsetCursor();
        const QPoint global = mapToGlobal(e->position()).toPoint();
        if (contains_global(global)) {
            // A drop on a parked icon is a drop on the tray at that point.
            picUnitTray_DragDrop(true, s.icon, p.x(), p.y());
        } else {
            g_hooks.drop_outside(s.icon, global);
        }
        after_drop();
        return;
    }
    if (s.icon) return;  // the release of an icon's press
    ui::trap(" when releasing the mousebutton in the unit tray.",
             [&] { picUnitTray_MouseUp(button_of(e->button()), p.x(), p.y()); });
    update();
    sh_.refresh_map();
}

UnitTrayBox *tray(shell::Shell &sh) {
    if (g_tray && g_tray_shell == &sh) return g_tray;
    delete g_tray.data();
    QWidget *panel = sh.unit_info_frame();
    QWidget *parent = panel ? panel->parentWidget() : sh.window();
    if (!parent) return nullptr;
    g_tray = new UnitTrayBox(sh, parent);
    g_tray_shell = &sh;
    return g_tray;
}

void install(shell::Shell &sh) {
    sh.on(QStringLiteral("cmdUnitTray"), [&sh] {
        ui::trap(" when showing the unit tray.", [&sh] {
            if (auto *t = tray(sh)) t->cmdUnitTray_Click();
        });
    });
    // A unit icon dragged on the map drops into the shown tray.
    map_pointer::set_tray_target({
        [&sh](QPoint global) {
            auto *t = tray(sh);
            return t && t->isVisible() && t->contains_global(global);
        },
        nullptr,
        [&sh](const drag_drop::Source &src, QPoint global) {
            if (auto *t = tray(sh)) t->drop_global(src.kind == MapControlKind::UnitIcon, src.index, global);
        }});
    // A parked icon's drag is armed by the icon order's Shift step (its
    // pointer only records the grab point: tray pixels are no map readout).
    set_hooks({nullptr,
               [](int index, const map_click::Press &, bool) {
                   auto &armed = state().frmMain.drag_armed;
                   const bool on = armed == MapControlRef{MapControlKind::UnitIcon, index};
                   armed = {};
                   return on;
               },
               nullptr, nullptr});
}

}  // namespace unit_tray
