#pragma once
// The program's one list type: ordered, 1-based, with optional text keys that
// compare without regard to letter case. Elements are shared references, so
// one record can sit in several collections at once.
//   - adding under a key already present raises 457 and adds nothing;
//   - a missing key or index raises 5.
// Small collections (most of a unit's lists: waypoints, force elements,
// subordinates) find their keys by a scan; the hash index is built once a
// collection holds kIndexFrom keyed elements, so a campaign of thousands of
// units does not pay a hash table per little list. Lists of a kind that is
// never keyed (collection_keyed below) hold no key per element.
#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/error.h"

// A number that tells one state of a collection's keys from every other:
// renewed by every change of the keys and for every copy, never reused in a
// run. A lookup kept together with the stamp it was made under is still
// right while the collection shows that stamp.
class CollectionStamp {
public:
    CollectionStamp() = default;
    CollectionStamp(const CollectionStamp &) {}
    CollectionStamp &operator=(const CollectionStamp &) {
        renew();
        return *this;
    }
    uint64_t value() const { return v_; }
    void renew() { v_ = next(); }

private:
    static uint64_t next() {
        static std::atomic<uint64_t> n{0};
        return ++n;
    }
    uint64_t v_ = next();
};

// Keys compare as their case-folded forms (QString::toCaseFolded); a key is
// never stored folded. Plain ASCII keys (the object IDs) fold character by
// character without making a folded copy.
namespace collection_keys {

inline bool is_ascii(QStringView s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}
inline char16_t fold_ascii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

inline bool equal(QStringView a, QStringView b) {
    if (a.size() == b.size()) {
        if (a == b) return true;  // the usual case: the key as it was added
        qsizetype i = 0;
        for (; i < a.size(); ++i) {
            const char16_t x = a[i].unicode(), y = b[i].unicode();
            if (x >= 0x80 || y >= 0x80) break;
            if (fold_ascii(x) != fold_ascii(y)) return false;
        }
        if (i == a.size()) return true;
    } else if (is_ascii(a) && is_ascii(b)) {
        return false;
    }
    return a.toString().toCaseFolded() == b.toString().toCaseFolded();
}

// Qt's string hash of the folded form; short ASCII keys are folded into a
// buffer on the stack.
inline size_t hash(QStringView s, size_t seed) {
    constexpr qsizetype kShort = 64;
    if (s.size() <= kShort) {
        char16_t folded[kShort];
        bool ascii = true;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            ascii = ascii && c < 0x80;
            folded[i] = fold_ascii(c);
        }
        if (ascii) return qHash(QStringView(folded, s.size()), seed);
    } else if (is_ascii(s)) {
        QString folded(s.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < s.size(); ++i) folded[i] = QChar(fold_ascii(s[i].unicode()));
        return qHash(folded, seed);
    }
    return qHash(s.toString().toCaseFolded(), seed);
}

// A key in a collection's index: the key as added, hashed and compared by
// its folded form.
struct Folded {
    QString key;
    bool operator==(const Folded &o) const { return equal(key, o.key); }
};
inline size_t qHash(const Folded &k, size_t seed = 0) { return hash(k.key, seed); }

}  // namespace collection_keys

// The hash index of a large collection: each key, compared by its folded
// form, to its element. It holds the elements without their type, so the
// hash table's code is compiled once (collection.cpp) rather than for every
// kind of element in every file that uses one.
class CollectionIndex {
public:
    CollectionIndex();
    CollectionIndex(const CollectionIndex &);
    CollectionIndex &operator=(const CollectionIndex &) = delete;
    ~CollectionIndex();

    void reserve(qsizetype n);
    void insert(const QString &key, std::shared_ptr<void> item);
    // The element under a key, or nullptr.
    const std::shared_ptr<void> *find(const QString &key) const;
    void remove(const QString &key);

private:
    QHash<collection_keys::Folded, std::shared_ptr<void>> items_;
};

// Whether elements of a kind are ever added under a key. A kind declared
// unkeyed (points: a unit's area, a line's or a polygon's corners) keeps no
// key per element; adding one under a key raises 5, and no key finds one.
template <typename T>
struct collection_keyed : std::true_type {};

template <typename T>
class Collection {
public:
    using Ptr = std::shared_ptr<T>;

private:
    static constexpr bool kKeyed = collection_keyed<T>::value;
    // An element and its key as added; an element added without a key has
    // a null key (a key given as a null text is kept as an empty one, which
    // it equals).
    struct KeyedEntry {
        Ptr item;
        QString key;
        bool keyed() const { return !key.isNull(); }
    };
    struct PlainEntry {
        Ptr item;
        static constexpr bool keyed() { return false; }
    };
    using Entry = std::conditional_t<kKeyed, KeyedEntry, PlainEntry>;
    using Index = CollectionIndex;

public:
    static constexpr int kIndexFrom = 16;

    Collection() = default;
    Collection(const Collection &o) : entries_(o.entries_) {
        if (o.index_) index_ = std::make_unique<Index>(*o.index_);
    }
    Collection(Collection &&o) noexcept : entries_(std::move(o.entries_)), index_(std::move(o.index_)) {
        o.stamp_.renew();
        o.entries_.clear();
    }
    Collection &operator=(const Collection &o) {
        if (this != &o) {
            Collection copy(o);
            swap_contents(copy);
        }
        return *this;
    }
    Collection &operator=(Collection &&o) noexcept {
        if (this != &o) {
            swap_contents(o);
            o.clear();
        }
        return *this;
    }

    int count() const { return static_cast<int>(entries_.size()); }
    // The state of the keys now (see CollectionStamp).
    uint64_t stamp() const { return stamp_.value(); }
    bool isEmpty() const { return entries_.empty(); }
    // Room for n elements in all, so that adding them takes no more memory
    // than they need.
    void reserve(int n) {
        if (n > 0) entries_.reserve(static_cast<size_t>(n));
    }

    // Adds at the end, or before the 1-based position `before` (0: at the end).
    void add(Ptr item, std::optional<QString> key = std::nullopt, int before = 0) {
        if (!item) raise_error(err::ObjectNotSet);
        if (before < 0 || before > count()) raise_error(err::KeyNotFound);
        if constexpr (!kKeyed) {
            if (key) raise_error(err::KeyNotFound, *key);
        }
        stamp_.renew();
        if (key && contains(*key)) raise_error(err::DuplicateKey, *key);
        const size_t at = before == 0 ? entries_.size() : static_cast<size_t>(before - 1);
        if constexpr (kKeyed) {
            Entry e{std::move(item), key ? (key->isNull() ? QString(QLatin1String("")) : *key) : QString()};
            entries_.insert(entries_.begin() + static_cast<long>(at), std::move(e));
            if (key) {
                if (index_)
                    index_->insert(entries_[at].key, entries_[at].item);
                else if (keyed_count() >= kIndexFrom)
                    build_index();
            }
        } else {
            entries_.insert(entries_.begin() + static_cast<long>(at), Entry{std::move(item)});
        }
    }

    const Ptr &item(int index) const {
        if (index < 1 || index > count()) raise_error(err::KeyNotFound);
        return entries_[index - 1].item;
    }
    Ptr item(const QString &key) const {
        if (Ptr p = find(key)) return p;
        raise_error(err::KeyNotFound, key);
    }
    // Lookup that answers "not there" with nullptr instead of error 5.
    Ptr find(const QString &key) const {
        if constexpr (!kKeyed) {
            Q_UNUSED(key);
            return Ptr();
        } else {
            if (index_) {
                const std::shared_ptr<void> *p = index_->find(key);
                return p ? std::static_pointer_cast<T>(*p) : Ptr();
            }
            const Ptr *p = scan(key);
            return p ? *p : Ptr();
        }
    }
    bool contains(const QString &key) const {
        if constexpr (!kKeyed) {
            Q_UNUSED(key);
            return false;
        } else {
            return index_ ? index_->find(key) != nullptr : scan(key) != nullptr;
        }
    }

    void remove(int index) {
        if (index < 1 || index > count()) raise_error(err::KeyNotFound);
        stamp_.renew();
        erase_at(static_cast<size_t>(index - 1));
    }
    void remove(const QString &key) {
        stamp_.renew();
        if constexpr (kKeyed) {
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i].keyed() && collection_keys::equal(entries_[i].key, key)) {
                    erase_at(i);
                    return;
                }
            }
        }
        raise_error(err::KeyNotFound, key);
    }

    // 1-based position of an element (0 when it is not in the collection).
    int position_of(const T *p) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].item.get() == p) return static_cast<int>(i) + 1;
        return 0;
    }

    void clear() {
        stamp_.renew();
        std::vector<Entry>().swap(entries_);
        index_.reset();
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Ptr;
        using difference_type = std::ptrdiff_t;
        using pointer = const Ptr *;
        using reference = const Ptr &;
        explicit const_iterator(typename std::vector<Entry>::const_iterator it) : it_(it) {}
        const Ptr &operator*() const { return it_->item; }
        const Ptr *operator->() const { return &it_->item; }
        const_iterator &operator++() { ++it_; return *this; }
        const_iterator operator++(int) { auto t = *this; ++it_; return t; }
        bool operator==(const const_iterator &o) const { return it_ == o.it_; }
        bool operator!=(const const_iterator &o) const { return it_ != o.it_; }
    private:
        typename std::vector<Entry>::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

    // A snapshot of the elements, for loops that change the collection.
    std::vector<Ptr> items() const {
        std::vector<Ptr> v;
        v.reserve(entries_.size());
        for (auto &e : entries_) v.push_back(e.item);
        return v;
    }

private:
    // Elements added with a key, while there is no index (fewer than
    // kIndexFrom: the index, once built, stays until the collection is
    // cleared).
    int keyed_count() const {
        int n = 0;
        for (const Entry &e : entries_) n += e.keyed() ? 1 : 0;
        return n;
    }
    // A collection without an index (fewer than kIndexFrom keyed elements)
    // finds a key by a scan. Keys are unique in their folded form, so the key
    // as given and its folded form always name the same element: the exact
    // text is tried first, which needs no folding.
    const Ptr *scan(const QString &key) const {
        for (const Entry &e : entries_)
            if (e.keyed() && e.key == key) return &e.item;
        for (const Entry &e : entries_)
            if (e.keyed() && collection_keys::equal(e.key, key)) return &e.item;
        return nullptr;
    }
    void erase_at(size_t i) {
        if constexpr (kKeyed) {
            if (entries_[i].keyed() && index_) index_->remove(entries_[i].key);
        }
        entries_.erase(entries_.begin() + static_cast<long>(i));
    }
    void build_index() {
        index_ = std::make_unique<Index>();
        index_->reserve(kIndexFrom * 2);
        if constexpr (kKeyed) {
            for (const Entry &e : entries_)
                if (e.keyed()) index_->insert(e.key, e.item);
        }
    }
    void swap_contents(Collection &o) {
        entries_.swap(o.entries_);
        index_.swap(o.index_);
        stamp_.renew();
        o.stamp_.renew();
    }

    std::vector<Entry> entries_;
    CollectionStamp stamp_;
    std::unique_ptr<Index> index_;  // from kIndexFrom keyed elements on
};
