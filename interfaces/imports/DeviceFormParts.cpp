// The pieces the timesheet and handcheck device forms are built from: the field list editor, the item form,
// the translation entry list, and the handcheck devices' code tables.
#include "interfaces/imports/DeviceFormParts.h"

#include <algorithm>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMX.h"

namespace tespr {

const std::vector<ItemCode>& handcheckHeaderCodes()
{
    static const std::vector<ItemCode> codes{
        {'*', "Record Type (H)"}, {'I', "Record ID"},      {'E', "Employee ID"},     {'X', "External Emp ID"},
        {'N', "Employee Name"},   {'C', "Check Number"},   {'K', "Check Date"},      {'P', "Pay Period End Date"},
        {'$', "Net Pay"},         {'F', "Federal Tax"},    {'S', "State Tax"},       {'1', "Local Tax"},
        {'Y', "Social Security"}, {'M', "Medicare"},       {'D', "Disability"},      {'G', "Gross"},
        {'H', "Force FICA Match"}, {'U', "Unused"},
    };
    return codes;
}

const std::vector<ItemCode>& handcheckDetailCodes()
{
    static const std::vector<ItemCode> codes{
        {'*', "Record Type (D)"},    {'I', "Record ID"},          {'@', "(T)ime or (D)eduction"},
        {'D', "Date"},               {'R', "Regular Hours"},      {'O', "Overtime Hours"},
        {'P', "Premium Hours"},      {'A', "Amount"},             {'W', "Piecework Units"},
        {'S', "Start Time"},         {'F', "Finish Time"},        {'C', "Cost Distribution"},
        {'G', "GL Account"},         {'1', "Job ID"},             {'2', "Cost Code"},
        {'3', "Equipment ID"},       {'4', "Cost Category"},      {'5', "Description"},
        {'6', "Timesheet Type"},     {'7', "Deduction Number"},   {'8', "Certified Craft"},
        {'9', "Workers Comp Craft"}, {'w', "Workers Comp State"}, {'L', "Gen Liability Craft"},
        {'l', "Gen Liability State"}, {'T', "State"},             {'Y', "Unemployment State"},
        {'%', "Locality"},           {'#', "Fringe Table"},       {'U', "Unused"},
    };
    return codes;
}

std::string itemName(const std::vector<ItemCode>& table, char code)
{
    for (const ItemCode& c : table)
        if (c.code == code)
            return c.name;
    return "Unused";
}

char itemCode(const std::vector<ItemCode>& table, std::string_view name)
{
    for (const ItemCode& c : table)
        if (name == c.name)
            return c.code;
    return 'U';
}

FieldListEditor::FieldListEditor(WindowManager& w, std::string use, std::vector<ListRows::Column> columns,
                                 std::vector<FieldItem>& items, std::function<std::string(char)> nameOf,
                                 std::function<bool()> fixed)
    : s_(w.session()), rows_(w, std::move(use), std::move(columns)), items_(items), nameOf_(std::move(nameOf)),
      fixed_(std::move(fixed))
{
}

void FieldListEditor::refresh(std::optional<std::size_t> select)
{
    if (!select)
        select = rows_.selected();
    rows_.clear();
    const auto starts = startPositions(items_);
    const bool fixed = fixed_();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const FieldItem& f = items_[i];
        rows_.add({.values = {std::int64_t(i + 1), columnName(int(i + 1)), nameOf_(f.code),
                              fixed ? Value(std::int64_t(f.length)) : Value(std::string()),
                              fixed ? Value(std::int64_t(starts[i])) : Value(std::string())}});
    }
    rows_.show();
    if (select && *select < rows_.size())
        rows_.select(*select);
}

void FieldListEditor::showFormat()
{
    const bool fixed = fixed_();
    auto& c = rows_.control();
    if (c.columns.size() >= 5) {
        c.columns[3].header = fixed ? "Length" : "";
        c.columns[4].header = fixed ? "Start Position" : "";
    }
    refresh();
}

void FieldListEditor::add(const std::function<void()>& itemForm)
{
    auto& module = importModule(s_);
    module.ItemAction = 'I';
    module.FieldSelected = 0;
    module.fixedDevice = fixed_();
    itemForm();
    refresh(items_.empty() ? std::nullopt : std::optional(items_.size() - 1));
}

void FieldListEditor::change(const std::function<void()>& itemForm)
{
    const auto at = rows_.selected();
    if (!at)
        return;
    auto& module = importModule(s_);
    module.ItemAction = 'C';
    module.FieldSelected = int(*at + 1);
    module.fixedDevice = fixed_();
    itemForm();
    refresh(at);
}

void FieldListEditor::buttons(WindowManager& w, const Buttons& b, std::function<void()> itemForm)
{
    itemForm_ = std::move(itemForm);
    w.button(b.add, "&Add", [this] { add(itemForm_); });
    w.button(b.change, b.changeText, [this] { change(itemForm_); });
    w.button(b.remove, b.removeText, [this] { remove(); });
}

void FieldListEditor::remove()
{
    const auto at = rows_.selected();
    if (!at || *at >= items_.size())
        return;
    items_.erase(items_.begin() + std::ptrdiff_t(*at));
    refresh(*at > 0 ? *at - 1 : 0);
}

void FieldListEditor::move(Move how)
{
    const auto at = rows_.selected();
    if (!at || *at >= items_.size())
        return;
    auto& q = items_;
    const std::size_t k = *at, last = q.size() - 1;
    std::size_t to = k;
    const auto it = [&](std::size_t n) { return q.begin() + std::ptrdiff_t(n); };
    if (how == Top && k > 0) {
        std::rotate(it(0), it(k), it(k + 1));
        to = 0;
    } else if (how == Up && k > 0) {
        std::swap(q[k], q[k - 1]);
        to = k - 1;
    } else if (how == Down && k < last) {
        std::swap(q[k], q[k + 1]);
        to = k + 1;
    } else if (how == Bottom && k < last) {
        std::rotate(it(k), it(k + 1), q.end());
        to = last;
    }
    refresh(to);
}

void editFieldItem(Session& s, const ItemForm& form, std::vector<FieldItem>& queue,
                   const std::vector<std::string>& offered, const std::function<std::string(char)>& nameOf,
                   const std::function<char(std::string_view)>& codeOf)
{
    auto& module = importModule(s);
    const bool adding = module.ItemAction == 'I';
    const std::size_t at = std::size_t(module.FieldSelected > 0 ? module.FieldSelected - 1 : 0);
    if (!adding && at >= queue.size())
        return;
    std::string name = adding ? "Unused" : nameOf(queue[at].code);
    int length = adding ? 0 : queue[at].length;
    WindowManager w(s, form.procedure, "Changing an Import Item");
    w.prompt("Contents of Field");
    w.dropList(form.contentsUse, name, offered);
    w.prompt("Field Length", std::string(form.lengthUse) + ":Prompt").hide(!module.fixedDevice);
    w.entry(form.lengthUse, length, "@n3").hide(!module.fixedDevice);
    w.button("?OK", "&OK", [&] {
        // The list keeps two digits of a length.
        if (length < 0 || length > 99) {
            message(s, "A field length must be 0 to 99.", "Field Length", Icon::Exclamation);
            w.window().select(form.lengthUse);
            return;
        }
        const FieldItem item{codeOf(name), length};
        if (adding)
            queue.push_back(item);
        else
            queue[at] = item;
        w.close(RequestCompleted);
    });
    w.button("?CANCEL", "&Cancel", [&] { w.close(RequestCancelled); });
    w.run();
}

TranslationList::TranslationList(WindowManager& w, std::string use, std::string equivalentHeader,
                                 const PRLIMITS& device)
    : w_(w), s_(w.session()), device_(device),
      rows_(w, std::move(use), {{.header = "Import Code", .width = 120}, {.header = std::move(equivalentHeader), .width = 120}})
{
}

void TranslationList::fill()
{
    rows_.clear();
    ids_.clear();
    eachRow<PRTIMX>(s_, PRTX::KEYPRLIMITID, [&](PRTIMX& x) {
        const std::string type = clip(x.TYPE.view());
        const std::string equivalent =
            type == "Job" ? "Job: " + clip(x.JobID.view()) + "  " + x.CostCode.str()
            : type == "Equipment" ? "Equip: " + clip(x.EquipmentID.view()) + "  " + x.Category.str()
                                  : "Acct: " + x.GLAccount.str();
        rows_.add({.values = {x.ImportCode.str(), equivalent}});
        ids_.push_back(x.RECORDID);
    }, device_.LimitID);
    rows_.show();
}

void TranslationList::open(int request)
{
    auto& module = importModule(s_);
    auto& PRTX = s_.buffer<PRTIMX>();
    if (request != InsertRecord) {
        auto at = rows_.selected();
        if (!at)
            return;
        PRTX.RECORDID = ids_[*at];
        if (get(s_, PRTX::KEYRECORDID) != err::None)
            return;
    }
    module.TranslateRepeatFlag = request == InsertRecord ? 1 : 0;
    do {
        if (request == InsertRecord)
            clear(On<PRTIMX>(s_));
        w_.run(UpdateTranslateTable, request);
    } while (request == InsertRecord && module.TranslateRepeatFlag == 1);
    module.TranslateRepeatFlag = 0;
    fill();
}

} // namespace tespr
