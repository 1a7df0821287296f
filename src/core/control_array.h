#pragma once
// A control array of the main window's map objects: index 0 is the hidden
// template, objects take the next free index; an element that was never
// loaded, or was unloaded, is missing and raises error 340 when used.
#include <memory>
#include <vector>

#include "base/error.h"
#include "base/rounding.h"

template <typename T>
class ControlArray {
public:
    // Elements by index (a vector: indices are small and dense, and a paint
    // looks up thousands of them).
    ControlArray() { elements_.push_back(std::make_shared<T>()); }

    bool exists(int index) const {
        return index >= 0 && static_cast<size_t>(index) < elements_.size() && elements_[index] != nullptr;
    }
    // Loads a new element at index (a copy of the template); 360 if present.
    T &load(int index) {
        if (index < 0 || index > 32767) raise_error(err::Subscript);
        if (exists(index)) raise_error(360);
        auto e = std::make_shared<T>(*elements_[0]);
        auto &ref = *e;
        if (static_cast<size_t>(index) >= elements_.size()) elements_.resize(index + 1);
        elements_[index] = std::move(e);
        return ref;
    }
    void unload(int index) {
        if (index == 0 || !exists(index)) raise_error(err::ControlMissing);
        elements_[index].reset();
        while (elements_.size() > 1 && !elements_.back()) elements_.pop_back();
    }
    T &operator[](int index) {
        if (!exists(index)) raise_error(err::ControlMissing);
        return *elements_[index];
    }
    const T &operator[](int index) const {
        if (!exists(index)) raise_error(err::ControlMissing);
        return *elements_[index];
    }
    // The element at index, or nullptr when it is not loaded.
    T *find(int index) { return exists(index) ? elements_[index].get() : nullptr; }
    const T *find(int index) const { return exists(index) ? elements_[index].get() : nullptr; }
    // Raises before anything is loaded when `adding` elements loaded at
    // `counter`, `counter` + 1, ... would pass 32767 (6) or fall on an
    // index in use (360).
    void check_room(int counter, size_t adding) const {
        const long long last = static_cast<long long>(counter) + static_cast<long long>(adding);
        rounding::check_int16(last);
        for (long long i = counter; i < last; ++i)
            if (exists(static_cast<int>(i))) raise_error(360);
    }
    // Removes every element but the template.
    void unload_all() { elements_.resize(1); }
    // Loaded indices above 0, in ascending order. The visited element stays
    // alive while `f` runs, even if `f` unloads it; elements loaded by `f`
    // above the visited one are visited too.
    template <typename F>
    void for_each_loaded(F f) {
        for (size_t i = 1; i < elements_.size(); ++i)
            if (elements_[i]) {
                std::shared_ptr<T> keep = elements_[i];
                f(static_cast<int>(i), *keep);
            }
    }

    // Loaded indices above 0, in ascending order, for a visit that loads
    // and unloads nothing (a paint, a fingerprint): no element is held.
    template <typename F>
    void visit_loaded(F f) const {
        for (size_t i = 1; i < elements_.size(); ++i)
            if (const T *e = elements_[i].get()) f(static_cast<int>(i), *e);
    }

private:
    std::vector<std::shared_ptr<T>> elements_;
};
