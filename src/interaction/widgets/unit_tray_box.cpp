#include "interaction/widgets/unit_tray_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <cmath>

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/mouse_codes.h"
#include "interaction/unit_tray.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "interaction/widgets/map_pointer.h"

namespace unit_tray {
namespace {

using namespace mouse_codes;

bool parked(int i, const UnitIconControl &icon) {
    return i < state().unit_icon_count && icon.in_tray && icon.visible && icon.tag != QLatin1String("deleted");
}

// The map widget, which the drag of a parked icon runs over.
QWidget *map_of(shell::Shell &sh) {
    QWidget *top = sh.window();
    return top ? top->findChild<QWidget *>(QStringLiteral("picMap")) : nullptr;
}

// The pointer over a parked icon records only the grab point: tray pixels
// are no map point, so there is no map readout.
void record_grab(int index, const QPointF &p) {
    auto &m = state().frmMain;
    const auto &icon = m.imgUnit[index];
    m.img_grab_x = rounding::to_int16(p.x() - icon.left);
    m.img_grab_y = rounding::to_int16(p.y() - icon.top);
}

QPointer<UnitTrayBox> g_tray;
shell::Shell *g_tray_shell = nullptr;

}  // namespace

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
    click::on(cmdUTClose_, " when hiding the unit tray.", [this] { cmdUTClose_Click(); });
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
            record_grab(index, p);
            // Tray pixels are no map point: the tools' steps are left out.
            map_click::run(map_click::tray_icon_order(), map_click::Press{button, shift, p.x(), p.y(), index});
            // The Shift step arms the icon's drag, as on the map.
            auto &armed = state().frmMain.drag_armed;
            session_.armed = armed == MapControlRef{MapControlKind::UnitIcon, index};
            armed = {};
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
        std::abs(p.x() - s.press_at.x()) + std::abs(p.y() - s.press_at.y()) >= map_pointer::kDragStart) {
        s.dragging = true;
        setCursor(Qt::DragMoveCursor);
    }
    if (s.dragging) {
        // The tray keeps the pointer while the drag lasts: wherever it goes
        // (the map, a control on it, the overview, the tray itself) the
        // map's drag-over runs there.
        map_pointer::carry(map_of(sh_), {MapControlKind::UnitIcon, s.icon}, mapToGlobal(e->position()));
        return;
    }
    ui::trap(" when moving the mouse in the unit tray.", [&] {
        // While a button is held the pressed icon keeps the pointer, and its
        // grab point stays where the press put it.
        const int over = buttons != 0 ? s.icon : icon_at(p);
        if (over && state().frmMain.imgUnit.exists(over)) {
            if (buttons == 0) record_grab(over, p);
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
        // Dropped as a drag from the map is: into the tray (on a parked icon
        // too), onto the map, a control on it or the overview, or nowhere.
        map_pointer::carry_drop(map_of(sh_), {MapControlKind::UnitIcon, s.icon}, mapToGlobal(e->position()));
        update();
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
}

}  // namespace unit_tray
