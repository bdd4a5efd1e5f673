/*
 * Writes the session's BrowserState as the JSON text the page draws from, and reads the page's
 * JSON back as an answer or a window event. stateJson sends every window whole, while changeJson
 * compares two states and sends only the windows that are new or differ. Both finish with the same
 * order list and the same remaining fields, which go out in full each time. In the other direction
 * parseAction hands the body to answer() or event(), which throw on input they refuse, and turns
 * the exception into a false return with its text. Nothing is kept between calls.
 */
#include "app/serve/StateJson.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/window/JsonText.h"
#include "platform/window/SnapshotJson.h"

namespace tespr::serve {
namespace {

using nlohmann::json;

// These tables are indexed by the enumerators' numeric values, so their order has to follow the
// enums'. A value past the end makes at() throw std::out_of_range.
constexpr std::array<const char*, 11> questionKinds = {"Message", "Popup", "Calendar", "File", "Folder", "Colour",
                                                       "Font", "PrinterSetup", "Preview", "Calculator", "Spelling"};
constexpr std::array<const char*, 6> iconNames = {"None", "Information", "Question", "Exclamation", "Hand", "Asterisk"};
constexpr std::array<const char*, 4> cursorNames = {"Arrow", "Wait", "Drag", "NoDrop"};
// Read the other way round from the tables above: the position of the name the page sent is cast
// to EventKind, so a name out of place would become a different event.
constexpr std::array<const char*, 14> eventKinds = {"Nothing", "Accepted", "Selected", "NewSelection", "AlertKey",
                                                    "Typed", "EditCell", "HeaderPressed", "Drop", "Timer",
                                                    "OpenWindow", "CloseWindow", "CloseDown", "Private"};

std::string isoDate(Date d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return text;
}

std::optional<Date> parseIsoDate(const std::string& text)
{
    int y = 0, m = 0, d = 0;
    char rest = 0;
    // The trailing %c makes sscanf return 4 when anything follows the day, so "2024-02-09x" is
    // refused. The widths are upper limits, so "2024-2-9" is accepted. The month is tested before
    // daysInMonth is called, and "2024-02-30" fails there because that month has 29 days.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &rest) != 3 || m < 1 || m > 12 || d < 1 ||
        d > daysInMonth(y, m))
        return std::nullopt;
    return Date::fromYmd(y, m, d);
}

json font(const FontChoice& f) { return {{"name", f.name}, {"size", f.size}, {"colour", f.colour}, {"style", f.style}}; }

json question(const std::optional<Question>& q)
{
    if (!q)
        return nullptr;
    json j = {{"id", q->id}, {"kind", questionKinds.at(static_cast<std::size_t>(q->kind))}, {"title", q->title},
              {"text", q->text}, {"choices", q->choices}, {"defaultChoice", q->defaultChoice},
              {"icon", iconNames.at(static_cast<std::size_t>(q->icon))}, {"iconName", q->iconName}};
    switch (q->kind) {
    case Question::Kind::Calendar:
        // Two tests: the optional has to hold a date, and that date has to be a set one. Otherwise
        // the page gets null.
        j["date"] = q->date && *q->date ? json(isoDate(*q->date)) : json(nullptr);
        break;
    case Question::Kind::File:
        // The dialogs of this layer pick one file; "multi" says so to the page.
        j["file"] = {{"title", q->file.title}, {"fileName", q->file.fileName}, {"filter", q->file.filter},
                     {"save", q->file.save}, {"multi", false}};
        break;
    case Question::Kind::Colour:
        j["colour"] = q->colour;
        break;
    case Question::Kind::Font:
        j["font"] = font(q->font);
        break;
    case Question::Kind::Preview:
        // The page files stay on the server; the page asks for each as an image.
        j["pageCount"] = q->pages.size();
        j["pages"] = q->pages.size();
        j["zoom"] = q->opening.zoom;
        // Page width is tested first and wins if both flags are set; with neither, the page is
        // told to use the "zoom" figure above.
        j["fit"] = q->opening.flags & PreviewOpening::kPageWidth   ? "width"
                   : q->opening.flags & PreviewOpening::kWholePage ? "page"
                                                                   : "zoom";
        j["printable"] = !(q->opening.flags & PreviewOpening::kNoPrint);
        j["icons"] = q->icons;
        break;
    default:
        break;
    }
    return j;
}

// Everything but the windows.
void rest(json& j, const BrowserState& s)
{
    // Parts that are absent are written as null instead of being left out, so a change also tells
    // the page that a question, progress or refusal has gone.
    j["number"] = s.number;
    j["question"] = question(s.question);
    if (s.progress)
        j["progress"] = {{"title", s.progress->title},       {"percent", s.progress->percent},
                         {"percentText", s.progress->percentText}, {"recordsText", s.progress->recordsText},
                         {"records", s.progress->records},   {"line", s.progress->line},
                         {"cancellable", s.progress->cancellable}};
    else
        j["progress"] = nullptr;
    if (s.refusal) {
        auto& r = *s.refusal;
        j["refusal"] = {{"state", r.state}, {"why", r.why}, {"window", r.window}, {"control", r.control},
                        {"text", r.text ? json(*r.text) : json(nullptr)}};
    } else {
        j["refusal"] = nullptr;
    }
    j["taken"] = s.taken;
    // Only the names: where the server keeps them is not the clerk's business.
    json files = json::array();
    // "/a/b/report.txt" becomes "report.txt". A name without a slash stays entire, since npos + 1
    // wraps round to 0.
    for (auto& f : s.filesWritten)
        files.push_back(f.substr(f.find_last_of('/') + 1));
    j["filesWritten"] = files;
    json downloads = json::array();
    for (auto& d : s.downloads)
        downloads.push_back({{"id", d.id}, {"name", d.name}});
    j["downloads"] = downloads;
    j["help"] = {{"file", s.helpFile}, {"topic", s.helpTopic}, {"window", s.helpWindow}};
    j["link"] = s.link ? json{{"number", s.link->number}, {"url", s.link->url}} : json(nullptr);
    j["clipboard"] = s.clipboard;
    j["cursor"] = cursorNames.at(static_cast<std::size_t>(s.cursor));
    j["beeps"] = s.beeps;
    j["signedOut"] = s.signedOut;
}

// Where each browse's page stands in its whole list goes on the list's control as "count" (rows in the
// whole list) and "first" (the place of the page's first row, from 1), so that the page draws a scroll bar.
void placeLists(json& controls, const std::map<int, ListPlace>& lists)
{
    // Callers pass j["..."], which inserts null when the key is missing; that null is passed over
    // here.
    if (!controls.is_array())
        return;
    for (auto& c : controls) {
        if (!c.is_object())
            continue;
        auto it = lists.find(c.value("number", 0));
        if (it != lists.end()) {
            c["count"] = it->second.count;
            c["first"] = it->second.first;
        }
    }
}

// A window the browser has not drawn yet: whole.
json whole(const ShownWindow& w)
{
    // The snapshot's text is parsed again so that the list places can be added to its controls.
    json snapshot = json::parse(toJson(w.snapshot));
    placeLists(snapshot["controls"], w.lists);
    return {{"id", w.id}, {"desk", w.desk}, {"snapshot", std::move(snapshot)}};
}

// What changed of a window the browser drew: its snapshot's diff, and a list that only moved in its whole
// list (another station added rows) goes out as changed too.
std::optional<json> changes(const ShownWindow& before, const ShownWindow& w)
{
    WindowDiff d = diff(before.snapshot, w.snapshot);
    for (auto& [number, place] : w.lists) {
        // A list that had no place before counts as moved. If page rows stay equal but "first"
        // goes from 11 to 12, the snapshot diff is empty and only this comparison notices.
        auto was = before.lists.find(number);
        if (was != before.lists.end() && was->second == place)
            continue;
        auto listed = [number](const std::vector<ControlSnapshot>& cs) {
            return std::any_of(cs.begin(), cs.end(), [number](const ControlSnapshot& c) { return c.number == number; });
        };
        // Skips a control the diff already carries, so it is not sent twice. Control numbers count
        // from 1 in snapshot order, so number 3 is controls[2]; the range test keeps the index
        // inside the vector.
        if (!listed(d.changed) && !listed(d.added) && number >= 1 &&
            number <= static_cast<int>(w.snapshot.controls.size()))
            d.changed.push_back(w.snapshot.controls[static_cast<std::size_t>(number - 1)]);
    }
    // Tested only after the moved lists are added, or a window where nothing else changed would be
    // dropped.
    if (d.empty())
        return std::nullopt;
    json j = json::parse(toJson(d));
    placeLists(j["changed"], w.lists);
    placeLists(j["added"], w.lists);
    return j;
}

// Window ids in the state's own order. In a change this is also the only sign that a window
// closed: its id is no longer here.
json order(const BrowserState& s)
{
    json ids = json::array();
    for (auto& w : s.windows)
        ids.push_back(w.id);
    return ids;
}

// Exact, case-sensitive match; the position found serves as the enum value.
template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<const char*, N>& names, const std::string& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i])
            return i;
    return std::nullopt;
}

std::optional<Key> keyByName(const std::string& name) { return keyFromName(name); }

UiEvent event(const json& e)
{
    UiEvent out;
    // "kind" is the one field an event must have; at() throws without it.
    auto kind = indexOf(eventKinds, e.at("kind").get<std::string>());
    if (!kind)
        throw std::invalid_argument("unknown event kind");
    out.kind = static_cast<EventKind>(*kind);
    out.control = e.value("control", std::string());
    // A missing or null text leaves out.text as constructed, whereas an empty string is assigned.
    if (e.contains("text") && !e["text"].is_null())
        out.text = e["text"].get<std::string>();
    if (e.contains("key")) {
        auto key = keyByName(e["key"].get<std::string>());
        if (!key)
            throw std::invalid_argument("unknown key");
        out.key = *key;
    }
    if (e.contains("modifiers")) {
        auto& m = e["modifiers"];
        out.modifiers = {m.value("shift", false), m.value("ctrl", false), m.value("alt", false)};
    }
    // The defaults apply only to missing fields. One present with the wrong type, such as "row":
    // "3", throws and the whole action is refused.
    out.row = e.value("row", 0);
    out.column = e.value("column", 0);
    out.x = e.value("x", 0);
    out.y = e.value("y", 0);
    out.dragId = e.value("dragId", std::string());
    // Files dropped from outside and events a window posts itself do not come from a browser.
    if (out.kind == EventKind::Private || out.dragId == "~FILE")
        throw std::invalid_argument("an event the browser cannot send");
    return out;
}

Answer answer(const json& a)
{
    Answer out;
    out.question = a.at("question").get<int>();
    out.choice = a.value("choice", 0);
    if (a.contains("text") && !a["text"].is_null())
        out.text = a["text"].get<std::string>();
    if (a.contains("date") && !a["date"].is_null()) {
        // A malformed date is refused, not taken as no date, which the page expresses with null or
        // by leaving the field out.
        out.date = parseIsoDate(a["date"].get<std::string>());
        if (!out.date)
            throw std::invalid_argument("a date is not YYYY-MM-DD");
    }
    if (a.contains("colour") && !a["colour"].is_null())
        out.colour = a["colour"].get<long>();
    if (a.contains("font") && !a["font"].is_null()) {
        auto& f = a["font"];
        out.font = FontChoice{f.value("name", std::string()), f.value("size", 0), f.value("colour", 0L),
                              f.value("style", 400)};
    }
    return out;
}

} // namespace

std::string stateJson(const BrowserState& s)
{
    json j = {{"kind", "state"}};
    json windows = json::array();
    for (auto& w : s.windows)
        windows.push_back(whole(w));
    j["windows"] = windows;
    j["order"] = order(s);
    rest(j, s);
    return jsonText(j);
}

// Windows are matched by id. Going from windows 1 and 2 to 2 and 3, window 3 is sent whole, 2 as a
// diff only if it differs, and 1 is merely missing from "order".
std::string changeJson(const BrowserState& from, const BrowserState& to)
{
    json j = {{"kind", "change"}};
    json windows = json::array();
    for (auto& w : to.windows) {
        const ShownWindow* before = nullptr;
        for (auto& b : from.windows)
            if (b.id == w.id)
                before = &b;
        if (!before) {
            windows.push_back(whole(w));
            continue;
        }
        if (auto d = changes(*before, w))
            windows.push_back({{"id", w.id}, {"diff", std::move(*d)}});
    }
    j["windows"] = windows;
    j["order"] = order(to);
    rest(j, to);
    return jsonText(j);
}

// On false, `why` holds the reason and `action` is unchanged, because it is assigned only once
// parsing has succeeded; `seen` may already have been set.
bool parseAction(const std::string& body, std::uint64_t& seen, Action& action, std::string& why)
{
    try {
        json j = json::parse(body);
        seen = j.at("seen").get<std::uint64_t>();
        // An "answer" takes precedence: if it is present, "window" and "event" are not read.
        if (j.contains("answer"))
            action = answer(j["answer"]);
        else
            action = WindowAction{j.at("window").get<int>(), event(j.at("event")), j.value("sent", std::uint64_t{0})};
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

} // namespace tespr::serve
