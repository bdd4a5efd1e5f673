// The runtime's in-memory queue of typed rows: positions count from 1, and the queue remembers the row last
// reached (its pointer), which put() and erase() act on. Sort orders name fields: asc(&Row::Name),
// desc(&Row::Amount); sorts are stable.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tespr {

template <class Row, class M>
struct QueueKey {
    M Row::*member;
    bool descending;
};

template <class Row, class M>
QueueKey<Row, M> asc(M Row::*member) { return {member, false}; }
template <class Row, class M>
QueueKey<Row, M> desc(M Row::*member) { return {member, true}; }

template <class T>
class Queue {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    // Appends the row; it becomes the current row.
    void add(const T& row)
    {
        rows_.push_back(row);
        pointer_ = rows_.size();
    }
    // Inserts the row after every row that does not sort after it.
    template <class... Keys>
    void add(const T& row, Keys... keys)
    {
        auto at = std::upper_bound(rows_.begin(), rows_.end(), row,
                                   [&](const T& a, const T& b) { return compare(a, b, keys...) < 0; });
        pointer_ = static_cast<std::size_t>(at - rows_.begin()) + 1;
        rows_.insert(at, row);
    }

    // The row at a 1-based position, or nullptr when there is none; a row found becomes current.
    T* get(std::size_t position)
    {
        if (position < 1 || position > rows_.size())
            return nullptr;
        pointer_ = position;
        return &rows_[position - 1];
    }
    // The first row whose named fields equal the probe's, or nullptr.
    template <class K, class... Keys>
    T* get(const T& probe, K key, Keys... keys)
    {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (compare(rows_[i], probe, key, keys...) == 0)
                return get(i + 1);
        return nullptr;
    }
    // The first row a predicate accepts, or nullptr.
    template <class Pred>
    T* find(Pred pred)
    {
        auto it = std::find_if(rows_.begin(), rows_.end(), pred);
        return it == rows_.end() ? nullptr : get(static_cast<std::size_t>(it - rows_.begin()) + 1);
    }

    // Replaces the current row; false when there is none.
    bool put(const T& row)
    {
        if (!current())
            return false;
        rows_[pointer_ - 1] = row;
        return true;
    }
    // Removes the current row; the pointer then names the row that followed it.
    bool erase()
    {
        if (!current())
            return false;
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pointer_ - 1));
        if (pointer_ > rows_.size())
            pointer_ = rows_.size();
        return true;
    }

    template <class... Keys>
    void sort(Keys... keys)
    {
        std::stable_sort(rows_.begin(), rows_.end(), [&](const T& a, const T& b) { return compare(a, b, keys...) < 0; });
        pointer_ = 0;
    }
    template <class Less>
    void sortBy(Less less)
    {
        std::stable_sort(rows_.begin(), rows_.end(), less);
        pointer_ = 0;
    }

    void free()
    {
        rows_.clear();
        pointer_ = 0;
    }
    std::size_t records() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // The 1-based position of the current row, 0 when none.
    std::size_t pointer() const { return pointer_; }
    T* current() { return pointer_ >= 1 && pointer_ <= rows_.size() ? &rows_[pointer_ - 1] : nullptr; }

    iterator begin() { return rows_.begin(); }
    iterator end() { return rows_.end(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    const std::vector<T>& rows() const { return rows_; }

private:
    template <class... Keys>
    static int compare(const T& a, const T& b, Keys... keys)
    {
        int result = 0;
        ((result == 0 ? (result = compareOne(a, b, keys)) : 0), ...);
        return result;
    }
    template <class M>
    static int compareOne(const T& a, const T& b, QueueKey<T, M> key)
    {
        const M& x = a.*key.member;
        const M& y = b.*key.member;
        int r = x < y ? -1 : (y < x ? 1 : 0);
        return key.descending ? -r : r;
    }

    std::vector<T> rows_;
    std::size_t pointer_ = 0;
};

} // namespace tespr
