/*
 * Ties three buttons and a left click to one set of record numbers held by the caller; each of
 * them changes the set first and then has the list redrawn from it.
 */
#include "platform/window/ListTags.h"

#include "platform/window/DetailList.h"

namespace tespr {

// `queue` and `list` are captured by reference and must outlive the window's handlers.
void addTagging(WindowManager& w, DetailList& list, std::set<unsigned long>& queue, std::function<unsigned long()> id,
                std::function<std::vector<unsigned long>()> every, const TagButtons& b)
{
    auto flip = [&queue, id] {
        const unsigned long n = id();
        if (!queue.erase(n))
            queue.insert(n);
    };
    w.button(b.tag, "&Tag", [&list, flip] {
        // `id` reads the record buffer, so the row must be loaded before the flip; if loading
        // fails, no tag changes.
        if (auto row = list.list().selectedRow(); row && list.list().source().load(*row)) {
            flip();
            list.refresh();
        }
    });
    w.button(b.tagAll, b.tagAllText, [&list, &queue, every] {
        queue.clear();
        for (auto n : every())
            queue.insert(n);
        list.refresh();
    });
    w.button(b.untagAll, "&Untag all", [&list, &queue] {
        queue.clear();
        list.refresh();
    });
    const std::string use = list.control().use;
    w.before(EventKind::AlertKey, use, [&list, flip](const UiEvent& e) {
        if (e.key != Key::MouseLeft || e.column != 1)
            return Proceed;
        const auto& page = list.list().page();
        // Rows count from 1 within the page, so row 3 is page[2].
        if (e.row < 1 || std::size_t(e.row) > page.size() || !list.list().source().load(page[std::size_t(e.row) - 1]))
            return Proceed;
        const RowId clicked = page[std::size_t(e.row) - 1];
        flip();
        list.list().resetTo(clicked);
        return Refuse;
    });
    w.onKey(Key::MouseLeft, [] {});
}

} // namespace tespr
