#pragma once
// Typing into the real widgets key by key. Every key event carries its
// character, so characters beyond Latin-1 reach the widget as typed; a pair
// of surrogates is one key. (QTest::keyClicks types Latin-1 only.)
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace typing {

// One key: a printable ASCII character has its own key code, any other
// character comes with Qt::Key_A.
inline void type_key(QWidget *target, const QString &key) {
    const char16_t c = key.size() == 1 ? key.at(0).unicode() : 0;
    const bool ascii = c >= 0x20 && c < 0x7F;
    const auto code = ascii ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_A;
    QTest::sendKeyEvent(QTest::Click, target, code, key, Qt::NoModifier);
}

// The keys of a text, in order.
inline QStringList keys_of(const QString &text) {
    QStringList keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString key = text.at(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) key += text.at(++i);
        keys << key;
    }
    return keys;
}

inline void type_keys(QWidget *target, const QString &text) {
    for (const QString &key : keys_of(text)) type_key(target, key);
}

// Empties an editable box and types `text` key by key; after every key the
// box shows exactly the keys typed so far.
inline void retype(QComboBox *box, const QString &text) {
    QLineEdit *e = box->lineEdit();
    ASSERT_NE(e, nullptr) << box->objectName().toStdString();
    e->setFocus();
    ASSERT_TRUE(e->hasFocus()) << box->objectName().toStdString();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QString typed;
    for (const QString &key : keys_of(text)) {
        type_key(e, key);
        typed += key;
        ASSERT_EQ(box->currentText(), typed) << box->objectName().toStdString();
    }
}

}  // namespace typing
