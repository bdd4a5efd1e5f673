// The six texts of the vendor payment notice, with merge fields put in from a list and a sample message
// merged with sample values.
#include "checks/vouchers/VoucherWork.h"
#include "checks/vouchers/Vouchers.h"

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/tesdata/NOTES.h"

namespace tespr {

void UpdateEmailStandardMessage(Session& s)
{
    auto& mod = voucherModule(s);
    s.GLOBALRESPONSE = RequestCancelled;
    fillMergeFields(s);
    NoticeTexts t = loadNoticeTexts(s);
    std::string SampleMessage, FocusField;

    WindowManager w(s, "UpdateEmailStandardMessage", "Customize Email Message Template");
    w.keepsPlace();
    const std::pair<const char*, std::string*> fields[] = {
        {"Greeting", &t.Greeting},   {"Message1", &t.Message1}, {"TradeDetail", &t.TradeDetail},
        {"SubDetail", &t.SubDetail}, {"Message2", &t.Message2}, {"Message3", &t.Message3}};
    const char* const uses[] = {"?LOC:GREETING",  "?LOC:MESSAGE1", "?LOC:TRADEDETAIL",
                                "?LOC:SUBDETAIL", "?LOC:MESSAGE2", "?LOC:MESSAGE3"};
    const char* const prompts[] = {"Greeting:", "Message Before Detail:", "Trade Invoice Detail:",
                                   "Subcontract Invoice Detail:", "Message After Detaill:", "Signature:"};
    w.group("", "?BOX1");
    for (int i = 0; i < 6; ++i) {
        w.prompt(prompts[i], std::string(uses[i]) + ":Prompt");
        if (i == 0)
            w.entry(uses[i], *fields[i].second, "@s100");
        else
            w.text(uses[i], *fields[i].second);
    }
    w.prompt("Add Merge Field", "?FIELDLIST:Prompt");
    ListRows fieldList(w, "?FIELDLIST", {{.header = "", .picture = "@s20", .sortable = false}});
    for (auto& f : mod.LFQ)
        fieldList.add({.values = {f.DISPLAYNAME}});
    fieldList.show();
    w.prompt("Sample Message:", "?SAMPLEMESSAGEPROMPT:Prompt");
    auto& sample = w.prompt("Sample message Goes Here", "?SAMPLEMESSAGEPROMPT");

    auto rebuild = [&] {
        auto joinTo = [](std::string before, const std::string& sep, const std::string& text) {
            return clip(before) + sep + text;
        };
        SampleMessage = mergeSamples(s, t.Greeting);
        SampleMessage = joinTo(SampleMessage, "\r\n\r\n", mergeSamples(s, t.Message1));
        SampleMessage = joinTo(SampleMessage, "\r\n\r\n", mergeSamples(s, t.TradeDetail));
        SampleMessage = joinTo(SampleMessage, "\r\n", mergeSamples(s, t.SubDetail));
        SampleMessage = joinTo(SampleMessage, "\r\n\r\n", mergeSamples(s, t.Message2));
        SampleMessage = joinTo(SampleMessage, "\r\n\r\n", mergeSamples(s, t.Message3));
        sample.withText(cutTo(SampleMessage, 2000));
    };
    for (int i = 0; i < 6; ++i) {
        const std::string name = fields[i].first;
        w.after(EventKind::Selected, uses[i], [&FocusField, name](const UiEvent&) {
            FocusField = name;
            return Proceed;
        });
        w.after(EventKind::Accepted, uses[i], [&](const UiEvent&) {
            rebuild();
            return Proceed;
        });
    }
    // A chosen merge field goes over the selection of the text last selected.
    w.after(EventKind::NewSelection, "?FIELDLIST", [&](const UiEvent&) {
        auto n = fieldList.selected();
        if (!n || *n >= mod.LFQ.size() || FocusField.empty())
            return Proceed;
        for (int i = 0; i < 6; ++i) {
            if (FocusField != fields[i].first)
                continue;
            auto& c = w.window().control(uses[i]);
            std::string& text = *fields[i].second;
            const std::size_t start = std::size_t(std::max(c.selStart, 1) - 1);
            const std::size_t end = c.selEnd >= c.selStart ? std::size_t(c.selEnd) : start;
            const std::string code = clip(mod.LFQ[*n].CODENAME);
            const std::string whole = clip(text);
            text = cutTo(whole.substr(0, std::min(start, whole.size())) + code +
                             (end < whole.size() ? whole.substr(end) : std::string()),
                         i == 0 ? 100 : 500);
        }
        rebuild();
        return Proceed;
    });
    w.button("?DEFAULT", "Restore Default Message", [&] {
        t = defaultNoticeTexts();
        rebuild();
    });
    w.button("?OKBUTTON", "&OK", [&] {
        for (auto& [name, text] : fields) {
            Alias<NOTES> n(s);
            n.Filename = std::string("APEmail");
            n.ENTITYID = std::string(name);
            if (get(n, NOTE::KEYENTITYID) == err::None) {
                n.NOTE = clip(*text);
                if (put(n) != err::None)
                    message(s, errorText(s) + " Saving Notes", "", Icon::None);
            } else {
                clear(n);
                n.Filename = std::string("APEmail");
                n.ENTITYID = std::string(name);
                n.NOTE = clip(*text);
                add(n);
            }
        }
        mod.TemplateSaved = 1;
        s.GLOBALRESPONSE = RequestCompleted;
        w.close(RequestCompleted);
    });
    w.button("?CANCELBUTTON", "&Cancel", [&] { w.close(RequestCancelled); });
    rebuild();
    w.run();
}

} // namespace tespr
