#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/reference_commands_fixture.h"
#include "core/widgets/edit_town.h"
#include "core/widgets/towns_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/typing.h"

namespace {
QStringList items(QComboBox *c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Types a text key by key into an emptied line.
void type(QLineEdit *e, const QString &text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    typing::type_keys(e, text);
}
}  // namespace

// A town added in the real dialog is sorted in by the Windows-1252 codes:
// both name boxes list Šabac (8A) after "zobel" and before Àrzen (C0) and
// ÿpres (FF).
TEST(TownsSortOrderDialog, BothBoxesListTheWindows1252Order) {
    TempFolder folder;
    RecordingShell shell;
    state().app_path = folder.path();
    folder.mkdir("data");
    add_town(QStringLiteral("\u00FFpres"), "Y", "{T1}");
    add_town(QStringLiteral("zobel"), "Z", "{T2}");
    add_town(QStringLiteral("\u00C0rzen"), "A", "{T3}");
    auto &d = frmTownsData::loaded(nullptr);
    d.show();
    scripted_ui().answer_modal([](QWidget *w) {
        auto *e = static_cast<frmEditTown *>(w);
        e->show();
        type(e->txtGermanName, QStringLiteral("\u0160abac"));
        type(e->txtSovietName, QStringLiteral("S"));
        QTest::mouseClick(e->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        return e->result();
    });
    QTest::mouseClick(d.findChild<QPushButton *>("cmdAdd"), Qt::LeftButton);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join('|').toStdString();
    EXPECT_EQ(items(d.cboGermanName()), (QStringList{QStringLiteral("zobel"), QStringLiteral("\u0160abac"),
                                                     QStringLiteral("\u00C0rzen"), QStringLiteral("\u00FFpres")}));
    EXPECT_EQ(items(d.cboSovietName()), (QStringList{"Z", "S", "A", "Y"}));
    EXPECT_EQ(d.cboGermanName()->currentText(), "zobel");  // the first town is shown
    frmTownsData::unload();
}
