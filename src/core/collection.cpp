/*
 * Out-of-line members of CollectionIndex, so the QHash is compiled once. Each call wraps the key
 * in Folded, so hashing and matching use the case-folded form.
 */
#include "core/collection.h"

CollectionIndex::CollectionIndex() = default;
CollectionIndex::CollectionIndex(const CollectionIndex &) = default;
CollectionIndex::~CollectionIndex() = default;

void CollectionIndex::reserve(qsizetype n) { items_.reserve(n); }

void CollectionIndex::insert(const QString &key, std::shared_ptr<void> item) {
    // QHash::insert replaces a value under an equal key; Collection::add rejects duplicates before
    // it gets here.
    items_.insert(collection_keys::Folded{key}, std::move(item));
}

const std::shared_ptr<void> *CollectionIndex::find(const QString &key) const {
    auto it = items_.constFind(collection_keys::Folded{key});
    return it == items_.constEnd() ? nullptr : &it.value();
}

void CollectionIndex::remove(const QString &key) { items_.remove(collection_keys::Folded{key}); }
