#pragma once
// The program's one list type: ordered, 1-based, with optional text keys that
// compare without regard to letter case. Elements are shared references, so
// one record can sit in several collections at once.
//   - adding under a key already present raises 457 and adds nothing;
//   - a missing key or index raises 5.
// Small collections (most of a unit's lists: waypoints, force elements,
// subordinates) find their keys by a scan; the hash indexes are built once
// a collection holds kIndexFrom keyed elements, so a campaign of thousands
// of units does not pay two hash tables per little list.
#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/error.h"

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

template <typename T>
class Collection {
public:
    using Ptr = std::shared_ptr<T>;

private:
    struct Entry {
        Ptr item;
        std::optional<QString> key;  // case-folded
        QString original;            // the key as added
    };

public:

    static constexpr int kIndexFrom = 16;

    int count() const { return static_cast<int>(entries_.size()); }
    // The state of the keys now (see CollectionStamp).
    uint64_t stamp() const { return stamp_.value(); }
    bool isEmpty() const { return entries_.empty(); }

    // Adds at the end, or before the 1-based position `before` (0: at the end).
    void add(Ptr item, std::optional<QString> key = std::nullopt, int before = 0) {
        if (!item) raise_error(err::ObjectNotSet);
        if (before < 0 || before > count()) raise_error(err::KeyNotFound);
        stamp_.renew();
        QString folded;
        if (key) {
            folded = fold(*key);
            if (has_folded(folded)) raise_error(err::DuplicateKey, *key);
        }
        Entry e{std::move(item), key ? std::optional<QString>(folded) : std::nullopt, key ? *key : QString()};
        if (before == 0)
            entries_.push_back(std::move(e));
        else
            entries_.insert(entries_.begin() + (before - 1), std::move(e));
        if (key) {
            ++keyed_;
            if (indexed_) {
                const Ptr &added = entries_[before == 0 ? entries_.size() - 1 : before - 1].item;
                index_.insert(folded, added);
                exact_.insert(*key, added);
            } else if (keyed_ >= kIndexFrom) {
                build_index();
            }
        }
    }

    const Ptr &item(int index) const {
        if (index < 1 || index > count()) raise_error(err::KeyNotFound);
        return entries_[index - 1].item;
    }
    const Ptr &item(const QString &key) const {
        if (const Ptr *p = lookup(key)) return *p;
        raise_error(err::KeyNotFound, key);
    }
    // Lookup that answers "not there" with nullptr instead of error 5.
    Ptr find(const QString &key) const {
        const Ptr *p = lookup(key);
        return p ? *p : Ptr();
    }
    bool contains(const QString &key) const { return lookup(key) != nullptr; }

    void remove(int index) {
        if (index < 1 || index > count()) raise_error(err::KeyNotFound);
        stamp_.renew();
        auto &e = entries_[index - 1];
        if (e.key) {
            --keyed_;
            if (indexed_) {
                index_.remove(*e.key);
                exact_.remove(e.original);
            }
        }
        entries_.erase(entries_.begin() + (index - 1));
    }
    void remove(const QString &key) {
        stamp_.renew();
        const QString folded = fold(key);
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key && *entries_[i].key == folded) {
                if (indexed_) {
                    exact_.remove(entries_[i].original);
                    index_.remove(folded);
                }
                --keyed_;
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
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
        entries_.clear();
        index_.clear();
        exact_.clear();
        indexed_ = false;
        keyed_ = 0;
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
    static QString fold(const QString &k) { return k.toCaseFolded(); }

    // The element under a key: the key as it was added first (no folding),
    // then without regard to case.
    const Ptr *lookup(const QString &key) const {
        if (indexed_) {
            auto exact = exact_.constFind(key);
            if (exact != exact_.constEnd()) return &exact.value();
            auto it = index_.constFind(fold(key));
            return it == index_.constEnd() ? nullptr : &it.value();
        }
        for (const Entry &e : entries_)
            if (e.key && e.original == key) return &e.item;
        if (keyed_ == 0) return nullptr;
        const QString folded = fold(key);
        for (const Entry &e : entries_)
            if (e.key && *e.key == folded) return &e.item;
        return nullptr;
    }
    bool has_folded(const QString &folded) const {
        if (indexed_) return index_.contains(folded);
        for (const Entry &e : entries_)
            if (e.key && *e.key == folded) return true;
        return false;
    }
    void build_index() {
        index_.reserve(keyed_ * 2);
        exact_.reserve(keyed_ * 2);
        for (const Entry &e : entries_) {
            if (!e.key) continue;
            index_.insert(*e.key, e.item);
            exact_.insert(e.original, e.item);
        }
        indexed_ = true;
    }

    std::vector<Entry> entries_;
    CollectionStamp stamp_;
    int keyed_ = 0;         // elements added with a key
    bool indexed_ = false;  // the two hashes below are kept
    QHash<QString, Ptr> index_;  // case-folded key -> element
    QHash<QString, Ptr> exact_;  // the key as added -> element (lookups without folding)
};
