/*
 * Carries out a force-element transfer once the mode is on. icon_press picks the giver and the
 * receiver, and transfer_force_element asks for the count through how_many. It then moves the
 * whole element or splits off a part. The transfer fields (transfer_fe_mode, transfer_fe_id,
 * transfer_fe_from) live in the shared campaign state, so end_mode has to run after every attempt,
 * even one whose error the trap reported. Both moves add to the receiver before touching the
 * giver.
 */
#include "interaction/fe_transfer.h"

#include <QRegularExpression>
#include <cmath>

#include "base/error.h"
#include "core/campaign_state.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"
#include "units/unit_info.h"

namespace fe_transfer {
namespace {

const QString kPrompt = QStringLiteral("Transfer how many? NB! Ammo and casulites are only transfered if you select all!");
const QString kInputTitle = QStringLiteral("Transfer force elements");

// Asks again after a refused answer; true for Yes.
bool retry(const QString &line) {
    return ui::msgbox(line + QStringLiteral("\nRetry?"), ui::YesNo, ui::NoIcon, ui::kProgramTitle) == ui::Yes;
}

// The number of elements to move (0: none), asked until an answer passes or
// the user gives up.
int how_many(int q) {
    // Loops only while a refused answer gets Yes to retry; a cancelled or empty answer gives 0, so
    // nothing moves.
    for (;;) {
        const auto answer = ui::current().input(kPrompt, kInputTitle, QString::number(q));
        if (!answer || answer->isEmpty()) return 0;
        if (!is_number(*answer)) {
            if (retry(QStringLiteral("Please enter a numeric value between 1 and %1!").arg(q))) continue;
            return 0;
        }
        // The value is rounded down, so "2.7" with q = 5 moves 2, while "0.5" becomes 0 and the
        // range check refuses it.
        const double n = std::floor(answer->trimmed().toDouble());
        // An infinity from a huge exponent such as "1e999" also fails this test.
        if (!(n >= 1 && n <= q)) {
            if (retry(QStringLiteral("Please enter a value between 1 and %1!").arg(q))) continue;
            return 0;
        }
        return static_cast<int>(n);
    }
}

void move_whole(oUnits &giving, oUnits &receiving, const QString &fe_ID,
                const std::shared_ptr<oUnitForceElements> &e) {
    // When giver and receiver are the same unit, the element is taken out and added again under
    // e->ID. If that add throws, it goes back under fe_ID at its old position (0 when that
    // position is now past the count), and the error goes on.
    if (&giving == &receiving) {
        // To the end of its own list: the key is free once it is taken out.
        const int at = giving.force_elements.position_of(e.get());
        giving.force_elements.remove(fe_ID);
        try {
            giving.force_elements.add(e, e->ID);
        } catch (...) {
            giving.force_elements.add(e, fe_ID, at > giving.force_elements.count() ? 0 : at);
            throw;
        }
        return;
    }
    // The receiver first: a key it already holds leaves the element where it was.
    receiving.force_elements.add(e, e->ID);
    try {
        giving.force_elements.remove(fe_ID);
    } catch (...) {
        receiving.force_elements.remove(e->ID);
        throw;
    }
}

// Only reached with n below the quantity, so the giver keeps at least one; quantity 10 with n = 3
// gives a new element of 3 and leaves 7.
void move_part(oUnits &receiving, oUnitForceElements &e, int n) {
    auto f = std::make_shared<oUnitForceElements>();
    f->ID = object_ids::new_guid();
    f->Index = e.Index;
    f->quantity = static_cast<int16_t>(n);
    f->experience = e.experience;
    f->free_text = e.free_text;
    receiving.force_elements.add(f, f->ID);
    e.quantity = static_cast<int16_t>(e.quantity - n);
}

}  // namespace

bool is_number(const QString &text) {
    // Accepts an optional sign, digits with an optional point or a leading-point fraction, an
    // optional exponent and blanks around: " -3.5 ", ".5" and "1e2" pass, "1,5" does not.
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return re.match(text).hasMatch();
}

void end_mode() {
    auto &m = state().frmMain;
    m.transfer_fe_mode = false;
    m.transfer_fe_id.clear();
    m.transfer_fe_from.clear();
    try {
        shell::current().set_enabled("cmdTransferFE", false);
    } catch (const std::exception &e) {
        // A missing button is passed over so the mode can still end; any other error goes up.
        if (error_number_of(e) != err::ControlMissing) throw;
    }
}

void transfer_force_element(const QString &from_ID, const QString &to_ID, const QString &fe_ID) {
    ui::trap(" when transfering force element.", [&] {
        auto &s = state();
        const auto giving = s.colUnits.item(from_ID);
        const auto receiving = s.colUnits.item(to_ID);
        const auto e = giving->force_elements.item(fe_ID);
        const int q = e->quantity;
        const int n = how_many(q);
        // n equal to the whole quantity moves the element itself; 0 means the user gave up.
        if (n == q && n > 0)
            move_whole(*giving, *receiving, fe_ID, e);
        else if (n > 0)
            move_part(*receiving, *e, n);
    }, ui::Exclamation);
    // Outside the trap, so the mode ends even after a reported error.
    end_mode();
}

void icon_press(int index) {
    auto &s = state();
    auto &m = s.frmMain;
    // The giver as the transfer began; the pressed icon names the receiver.
    const QString from = m.transfer_fe_from.isEmpty() && s.current_unit ? s.current_unit->ID : m.transfer_fe_from;
    const QString to = m.imgUnit.exists(index) ? m.imgUnit[index].tag : QString();
    transfer_force_element(from, to, m.transfer_fe_id);
    if (s.colUnits.contains(from))
        unit_info::show_unit_info(from);
    else
        unit_info::refill();
}

void ask_abort() {
    if (ui::msgbox("Abort transfering force element?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return;
    end_mode();
}

}  // namespace fe_transfer
