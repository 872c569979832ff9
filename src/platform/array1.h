#pragma once
// Fixed-size array with inclusive bounds [Lo, Hi], as the game's data model
// counts most of its arrays from 1. Indices are checked in Debug builds.
#include <cstddef>

#ifdef HX_CHECKED_ARRAYS
#include <cstdio>
#include <cstdlib>
#endif

namespace plat {

template <class T, int Lo, int Hi> class Array {
    static_assert(Hi >= Lo, "empty array");

public:
    static constexpr int low = Lo;
    static constexpr int high = Hi;
    static constexpr int size = Hi - Lo + 1;

    T& operator[](int i) {
        check(i);
        return items_[i - Lo];
    }
    const T& operator[](int i) const {
        check(i);
        return items_[i - Lo];
    }
    T* begin() { return items_; }
    T* end() { return items_ + size; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size; }
    void fill(const T& v) {
        for (auto& x : items_) x = v;
    }

    T items_[size]{};

private:
    static void check([[maybe_unused]] int i) {
#ifdef HX_CHECKED_ARRAYS
        if (i < Lo || i > Hi) {
            std::fprintf(stderr, "array index %d outside [%d, %d]\n", i, Lo, Hi);
            std::abort();
        }
#endif
    }
};

} // namespace plat
