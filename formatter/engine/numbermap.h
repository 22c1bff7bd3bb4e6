// A map from whole numbers to whole numbers. Keys mostly come in rising order (the numbers
// of tokens as the loop reaches them): those go to the end of one sorted run, where storing
// touches memory in order and a lookup of a recent key finds it in lines the cache holds.
// Other keys go to a flat table (open addressing): no allocation per entry and one probe
// for most lookups.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class numbermap {
public:
    // The value stored for key, made 0 when there is none.
    int32_t& operator[](int32_t key) {
        if (run.empty() || key > run.back().key) {
            run.push_back({key, 0});
            return run.back().value;
        }
        if (int32_t* found = findinrun(key)) return *found;
        return others[key];
    }
    // The value stored for key, or nullptr.
    const int32_t* find(int32_t key) const {
        if (const int32_t* found = findinrun(key)) return found;
        return others.find(key);
    }
    int32_t* find(int32_t key) { return const_cast<int32_t*>(std::as_const(*this).find(key)); }
    size_t size() const { return run.size() + others.size(); }

private:
    struct entry {
        int32_t key;
        int32_t value;
    };
    // A key never stands in both: one at or below the run's last key when it came goes to
    // the table, and the run only grows by larger keys.
    const int32_t* findinrun(int32_t key) const {
        if (run.empty() || key < run.front().key || key > run.back().key) return nullptr;
        if (run.back().key == key) return &run.back().value;
        auto at = std::lower_bound(run.begin(), run.end(), key, [](const entry& e, int32_t k) { return e.key < k; });
        return at != run.end() && at->key == key ? &at->value : nullptr;
    }
    int32_t* findinrun(int32_t key) { return const_cast<int32_t*>(std::as_const(*this).findinrun(key)); }

    // The flat table of the keys that came out of order.
    class table {
    public:
        int32_t& operator[](int32_t key) {
            if ((used + 1) * 4 > slots.size() * 3) grow();
            slot& s = slots[probe(key)];
            if (!s.used) {
                s = {key, 0, true};
                ++used;
            }
            return s.value;
        }
        const int32_t* find(int32_t key) const {
            if (slots.empty()) return nullptr;
            const slot& s = slots[probe(key)];
            return s.used ? &s.value : nullptr;
        }
        size_t size() const { return used; }

    private:
        struct slot {
            int32_t key = 0;
            int32_t value = 0;
            bool used = false;
        };
        // The slot that holds key, or the empty one where it would go.
        size_t probe(int32_t key) const {
            const size_t mask = slots.size() - 1;
            size_t i =
                static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32) &
                mask;
            while (slots[i].used && slots[i].key != key) i = (i + 1) & mask;
            return i;
        }
        void grow() {
            std::vector<slot> previous(slots.size() ? slots.size() * 2 : 64);
            previous.swap(slots);  // slots: the larger empty table
            for (const slot& s : previous)
                if (s.used) slots[probe(s.key)] = s;
        }
        std::vector<slot> slots;
        size_t used = 0;
    };

    std::vector<entry> run;
    table others;
};
