// A list box made editable by itself: the check names this line.
void make(QComboBox *box) {
    box->setEditable(true);
}
