#pragma once
// A control array of the main window's map objects: index 0 is the hidden
// template, objects take the next free index; an element that was never
// loaded, or was unloaded, is missing and raises error 340 when used.
#include <map>
#include <memory>

#include "core/error.h"

template <typename T>
class ControlArray {
public:
    ControlArray() { elements_[0] = std::make_shared<T>(); }

    bool exists(int index) const { return elements_.count(index) != 0; }
    // Loads a new element at index (a copy of the template); 360 if present.
    T &load(int index) {
        if (index < 0 || index > 32767) raise_error(err::Subscript);
        if (exists(index)) raise_error(360);
        auto e = std::make_shared<T>(*elements_.at(0));
        auto &ref = *e;
        elements_[index] = std::move(e);
        return ref;
    }
    void unload(int index) {
        if (index == 0 || !exists(index)) raise_error(err::ControlMissing);
        elements_.erase(index);
    }
    T &operator[](int index) {
        auto it = elements_.find(index);
        if (it == elements_.end()) raise_error(err::ControlMissing);
        return *it->second;
    }
    const T &operator[](int index) const {
        auto it = elements_.find(index);
        if (it == elements_.end()) raise_error(err::ControlMissing);
        return *it->second;
    }
    // Removes every element but the template.
    void unload_all() {
        auto t = elements_.at(0);
        elements_.clear();
        elements_[0] = t;
    }
    // Loaded indices above 0, in ascending order.
    template <typename F>
    void for_each_loaded(F f) {
        for (auto &[i, e] : elements_)
            if (i != 0) f(i, *e);
    }

private:
    std::map<int, std::shared_ptr<T>> elements_;
};
