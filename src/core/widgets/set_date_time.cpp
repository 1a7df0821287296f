/*
 * The campaign clock dialog. It puts four editable combo boxes, filled from the campaign_clock
 * lists, and a fixed year label on a grid, and starts the boxes on the state's current month, day,
 * hour and minute. OK asks campaign_clock::problem for a reason to refuse, and only an empty
 * answer lets campaign_clock::set write the four texts and close the dialog. cmdSetDateTime_Click
 * shows the dialog modally over the shell's window and refreshes the status bar once it closes, by
 * either button.
 */
#include "core/widgets/set_date_time.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/campaign_state.h"
#include "core/clock.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/dialog_frame.h"

frmSetDateTime::frmSetDateTime(QWidget *parent) : QDialog(parent) {
    setObjectName("frmSetDateTime");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    auto *grid = new QGridLayout(this);
    // Each box is made editable, so currentText may be typed text rather than a list entry; that
    // is why OK checks it before using it.
    auto make_box = [this](const char *name, const QStringList &items) {
        auto *b = new QComboBox(this);
        b->setObjectName(name);
        combo_text::make_editable(b);
        b->addItems(items);
        return b;
    };
    month_ = make_box("cboMonth", campaign_clock::months());
    day_ = make_box("cboDay", campaign_clock::days());
    hour_ = make_box("cboHour", campaign_clock::hours());
    minute_ = make_box("cboMin", campaign_clock::minutes());
    year_ = new QLabel("1942", this);
    year_->setObjectName("lblYear");
    // The two arrays are matched by index: column i gets caption i in row 0 and field i in row 1.
    // Both must keep five entries to match the loop bound.
    const char *captions[] = {"Month", "Day", "Year", "Hour", "Minute"};
    QWidget *fields[] = {month_, day_, year_, hour_, minute_};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(captions[i], this), 0, i);
        grid->addWidget(fields[i], 1, i);
    }
    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    grid->addWidget(ok, 2, 3);
    grid->addWidget(cancel, 2, 4);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // This runs after the items are added, so each box can show the clock's current value among
    // its entries.
    const auto &s = state();
    combo_text::show(month_, s.campaign_month);
    combo_text::show(day_, s.campaign_day);
    combo_text::show(hour_, s.campaign_hour);
    combo_text::show(minute_, s.campaign_minute);
}

void frmSetDateTime::cmdOK_Click() {
    ui::trap(" when setting date/time.", [this] {
        const QString why = campaign_clock::problem(month_->currentText(), day_->currentText(), hour_->currentText(),
                                                    minute_->currentText());
        // A non-empty problem text means a refusal: the message is shown, the dialog stays open
        // and the clock is left unchanged.
        if (!why.isEmpty()) {
            ui::msgbox(why, ui::OkOnly, ui::NoIcon, ui::kTitle);
            return;
        }
        campaign_clock::set(month_->currentText(), day_->currentText(), hour_->currentText(), minute_->currentText());
        accept();
    });
}

void frmSetDateTime::cmdCancel_Click() { reject(); }

namespace campaign_clock {

// The dialog lives on the stack for one showing only. show_in_status_bar runs after run_modal
// returns, whichever button closed it.
void cmdSetDateTime_Click() {
    ui::trap(" when setting date/time.", [] {
        frmSetDateTime dialog(shell::current().window());
        ui::current().run_modal(&dialog);
        show_in_status_bar();
    });
}

}  // namespace campaign_clock
