// A list box made editable through the one helper: the check lets it pass.
void make(QComboBox *box) {
    combo_text::make_editable(box);
}
