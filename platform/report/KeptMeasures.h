// Measures of texts (widths, wrapped lines, fitted sizes) kept by the text, in bounded room. A long report
// meets more different texts than it may keep (every worker's name of every week), while its captions and
// headings come back on every page: emptying the store when it fills would measure those again each time.
// So the measures live in two generations: when the young one fills, it becomes the old one and the old is
// dropped; a measure found in the old generation moves back to the young. What is used again before as many
// other texts have come is kept however long the run; at most twice the limit is ever held.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace tespr::report {

template <class Value>
class KeptMeasures {
public:
    explicit KeptMeasures(std::size_t perGeneration = 4096) : limit_(perGeneration ? perGeneration : 1) {}

    // The measure kept for the key, or none. The pointer holds until the next keep or find.
    const Value* find(const std::string& key)
    {
        if (auto it = young_.find(key); it != young_.end())
            return &it->second;
        auto it = old_.find(key);
        if (it == old_.end())
            return nullptr;
        auto node = old_.extract(it);
        rotateWhenFull();
        return &young_.insert(std::move(node)).position->second;
    }

    // Keeps the measure of a key that find did not know; answers it as kept.
    const Value& keep(const std::string& key, Value value)
    {
        rotateWhenFull();
        return young_.insert_or_assign(key, std::move(value)).first->second;
    }

    std::size_t size() const { return young_.size() + old_.size(); }
    void clear()
    {
        young_.clear();
        old_.clear();
    }

private:
    void rotateWhenFull()
    {
        if (young_.size() < limit_)
            return;
        old_ = std::move(young_);
        young_.clear();
    }

    std::size_t limit_;
    std::unordered_map<std::string, Value> young_, old_;
};

} // namespace tespr::report
