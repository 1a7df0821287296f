#pragma once
// A text field of records that come by the thousand with few different
// values (a waypoint's dates): 8 bytes where a QString takes 24. A copy
// shares the text it was copied from; giving the field a new text never
// changes another field's. It reads as the QString it was given: a null
// text stays null, an empty one empty.
#include <QString>
#include <atomic>
#include <ostream>
#include <utility>

class SharedText {
public:
    SharedText() = default;
    SharedText(const QString &s) : held_(s.isNull() ? nullptr : new Held{{1}, s}) {}
    SharedText(const char *s) : SharedText(QString(s)) {}
    SharedText(QLatin1StringView s) : SharedText(QString(s)) {}
    SharedText(const SharedText &o) : held_(o.held_) {
        if (held_) held_->users.fetch_add(1, std::memory_order_relaxed);
    }
    SharedText(SharedText &&o) noexcept : held_(std::exchange(o.held_, nullptr)) {}
    SharedText &operator=(SharedText o) noexcept {
        std::swap(held_, o.held_);
        return *this;
    }
    SharedText &operator=(const QString &s) { return *this = SharedText(s); }
    SharedText &operator=(const char *s) { return *this = SharedText(s); }
    ~SharedText() {
        if (held_ && held_->users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete held_;
    }

    const QString &text() const { return held_ ? held_->text : null_text(); }
    operator const QString &() const { return text(); }

    bool isNull() const { return text().isNull(); }
    bool isEmpty() const { return text().isEmpty(); }
    qsizetype size() const { return text().size(); }
    qsizetype length() const { return text().size(); }
    int toInt(bool *ok = nullptr, int base = 10) const { return text().toInt(ok, base); }
    double toDouble(bool *ok = nullptr) const { return text().toDouble(ok); }
    QString trimmed() const { return text().trimmed(); }

    friend bool operator==(const SharedText &a, const SharedText &b) { return a.text() == b.text(); }
    friend bool operator==(const SharedText &a, const QString &b) { return a.text() == b; }
    friend bool operator==(const SharedText &a, const char *b) { return a.text() == QString(b); }
    friend bool operator==(const SharedText &a, QLatin1StringView b) { return a.text() == b; }

    friend QString operator+(const SharedText &a, const SharedText &b) { return a.text() + b.text(); }
    template <typename T>
    friend QString operator+(const SharedText &a, const T &b) {
        return a.text() + b;
    }
    template <typename T>
    friend QString operator+(const T &a, const SharedText &b) {
        return a + b.text();
    }

    friend void PrintTo(const SharedText &t, std::ostream *os) {
        *os << '"' << t.text().toStdString() << '"';
    }

private:
    struct Held {
        std::atomic<int> users;
        QString text;
    };
    static const QString &null_text() {
        static const QString null;
        return null;
    }
    Held *held_ = nullptr;
};
