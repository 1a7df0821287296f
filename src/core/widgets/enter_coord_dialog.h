#pragma once
// frmEnterCoord: the user types a grid reference (easting and northing, up
// to four digits each) and gets the map position it denotes in coord_x and
// coord_y; Cancel sets coord_cancelled.
#include <QDialog>

class QLineEdit;

namespace enter_coord {
// Checks and converts the two texts as OK does: "" when accepted (coord_x
// and coord_y then hold the position), else the message to show.
// Throws AppError for a conversion that overflows.
QString check(const QString &east, const QString &north, int map_width, int map_height);
}  // namespace enter_coord

class frmEnterCoord : public QDialog {
    Q_OBJECT
public:
    frmEnterCoord(int map_width, int map_height, QWidget *parent = nullptr);
    void cmdOK_Click();
    void cmdCancel_Click();
    QLineEdit *txtLongdata() const { return east_; }
    QLineEdit *txtLatdata() const { return north_; }

    // Shows the dialog modally through the dialog seam.
    static void show_modal(int map_width, int map_height, QWidget *parent);

    void reject() override;  // Esc and the window frame count as Cancel

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *east_, *north_;
    int map_width_, map_height_;
};
