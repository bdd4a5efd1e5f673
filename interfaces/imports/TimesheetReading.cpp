// Reading a device's timesheet file into checked preview records: each record decoded by the device's
// items, its employee found, its hours, rates and earnings completed, its distribution checked and its
// import code translated. Rejected records go to the error list with their number in the file.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/data/Records.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/TextRecords.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRTIMX.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

void addImportError(Session& s, std::uint32_t record, const std::string& text)
{
    noteImportError(s, std::uint16_t(std::min<std::uint32_t>(record, 65535)), cutTo(text, 50));
}

bool importFileFound(Session& s, std::string_view typed, std::string& problem)
{
    // A device keeps a file inside the company relative to it.
    const ClerkPath path = resolveStoredPath(s, typed);
    problem = path.refusal;
    std::error_code ec;
    return path && std::filesystem::is_regular_file(path.path, ec);
}

std::optional<std::string> readImportFile(Session& s, std::string_view typed, std::string& problem, std::size_t limit)
{
    const ClerkPath path = resolveStoredPath(s, typed);
    problem = path.refusal;
    if (!path)
        return std::nullopt;
    std::error_code ec;
    std::ifstream in;
    // Only a plain file: a device or a pipe would never end.
    if (std::filesystem::is_regular_file(path.path, ec))
        in.open(path.path, std::ios::binary);
    if (!in) {
        problem = "The file " + std::string(typed) + " cannot be opened.";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, std::size_t(in.gcount()));
        if (text.size() > limit) {
            problem = "The file " + std::string(typed) + " is too large to import.";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        problem = "The file " + std::string(typed) + " cannot be read.";
        return std::nullopt;
    }
    // A byte-order mark that a spreadsheet put first is no part of the first field.
    return std::string(withoutByteOrderMark(text));
}

namespace {

// Whether a row has `values` in the key, asked once per `key`.
template <typename R, typename... V>
bool seenOnFile(Session& s, std::unordered_map<std::string, bool>& seen, const std::string& key, KeyRef<R> index,
                const V&... values)
{
    auto [it, added] = seen.try_emplace(key, false);
    if (added)
        it->second = exists(s, index, values...);
    return it->second;
}

} // namespace

bool DistributionLookups::job(Session& s, const std::string& job)
{
    return seenOnFile(s, jobs_, job, JCH::KEYJOBID, job);
}
bool DistributionLookups::costCode(Session& s, const std::string& job, const std::string& code)
{
    return seenOnFile(s, costCodes_, job + '\n' + code, JCC::KEYJOBCODETYPE, job, code);
}
bool DistributionLookups::equipment(Session& s, const std::string& equipment)
{
    return seenOnFile(s, equipment_, equipment, EQH::KEYEQUIPMENTID, equipment);
}
bool DistributionLookups::category(Session& s, const std::string& recordId)
{
    return seenOnFile(s, categories_, recordId, EQC::KEYRECORDID, recordId);
}
bool DistributionLookups::account(Session& s, const std::string& account)
{
    return seenOnFile(s, accounts_, account, GLM::KEYACCOUNT, account);
}

namespace {

// What one reading has looked up already: a file repeats the same employees, distribution rows and import
// codes on record after record, and nothing writes them while it is read.
struct ReadLookups {
    std::unordered_map<std::uint16_t, std::optional<std::string>> employees;     // number: full name
    std::unordered_map<std::string, std::optional<std::pair<std::uint16_t, std::string>>> outside;
    DistributionLookups distribution;
    std::unordered_map<std::string, std::vector<PRTIMX>> translations;
};

// The checks of one decoded record whose employee was found; the error text, or blank when accepted.
std::string completeRecord(Session& s, const PRLIMITS& device, ReadLookups& seen, ImportRecord& q)
{
    if (q.IQOVTRATE.isZero() && !q.IQREGRATE.isZero())
        q.IQOVTRATE = (q.IQREGRATE * Decimal::fromParts(15, 1)).round(2);
    if (q.IQPREMRATE.isZero() && !q.IQREGRATE.isZero())
        q.IQPREMRATE = (q.IQREGRATE * Decimal(2)).round(2);
    auto earn = [](Decimal& earnings, const Decimal& rate, const Decimal& hours) {
        if (earnings.isZero() && !rate.isZero() && !hours.isZero())
            earnings = (rate * hours).round(2);
    };
    earn(q.IQREGEARN, q.IQREGRATE, q.IQREGHRS);
    earn(q.IQOVTEARN, q.IQOVTRATE, q.IQOVTHRS);
    earn(q.IQPREMEARN, q.IQPREMRATE, q.IQPREMHRS);

    const std::string job = clip(q.IQJOBID), code = clip(q.IQCOSTCODE);
    if (!job.empty()) {
        q.IQDTYPE = 1;
        if (!seen.distribution.job(s, job))
            return "Job " + job + " does not exist.";
        if (!seen.distribution.costCode(s, job, code))
            return "Cost Code " + code + " not budgeted on Job " + job;
    }
    const std::string equipment = clip(q.IQEQUIPMENT), category = clip(q.IQCATEGORY);
    if (!equipment.empty()) {
        q.IQDTYPE = 3;
        if (!seen.distribution.equipment(s, equipment))
            return "Equipment " + equipment + " does not exist.";
        const std::string id = padTo(equipment, 10) + padTo(category, 10);
        if (!seen.distribution.category(s, id))
            return "Category " + category + " not set up on Equipment " + equipment;
    }
    if (job.empty() && equipment.empty())
        q.IQDTYPE = 2;
    const std::string account = clip(q.IQGLACCOUNT);
    if (!account.empty() && !seen.distribution.account(s, account))
        return "GL Account " + account + " does not exist.";
    const std::string importCode = clip(q.IQCOSTDISTRIBUTION);
    if (!importCode.empty()) {
        auto [entries, added] = seen.translations.try_emplace(importCode);
        if (added)
            eachRow<PRTIMX>(s, PRTX::KEYIMPORTCODE, [&](PRTIMX& x) { entries->second.push_back(x); }, importCode,
                            device.LimitID);
        std::string badType;
        for (const PRTIMX& x : entries->second) {
            const std::string type = clip(x.TYPE.view());
            if (type == "Job") {
                q.IQDTYPE = 1;
                q.IQJOBID = x.JobID.str();
                q.IQCOSTCODE = x.CostCode.str();
            } else if (type == "G/L Account") {
                q.IQDTYPE = 2;
                q.IQGLACCOUNT = cutTo(x.GLAccount.view(), 10);
            } else if (type == "Equipment") {
                q.IQDTYPE = 3;
                q.IQEQUIPMENT = x.EquipmentID.str();
                q.IQCATEGORY = x.Category.str();
            } else {
                badType = "Bad Table, Import Code:" + importCode;
            }
        }
        if (!badType.empty())
            return badType;
        if (entries->second.empty())
            return "Unknown Import Code:" + importCode;
    }
    const std::string type = clip(q.IQTTYPE);
    if (type.empty() || val(type).isZero())
        q.IQTTYPE = "1";
    return {};
}

} // namespace

void sortPreviewRecords(std::vector<ImportRecord>& records)
{
    // Sorted through their places and then moved into them in place: a record is large, and a second copy
    // of a big file's records would cost as much as reading it.
    std::vector<std::size_t> order(records.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const ImportRecord &a = records[i], &b = records[j];
        if (a.IQEMPLOYEEID != b.IQEMPLOYEEID)
            return a.IQEMPLOYEEID < b.IQEMPLOYEEID;
        if (a.IQEMPLOYEEID == 0 && a.IQEXTERNALEMPLOYEEID != b.IQEXTERNALEMPLOYEEID)
            return a.IQEXTERNALEMPLOYEEID < b.IQEXTERNALEMPLOYEEID;
        if (a.IQDATE != b.IQDATE)
            return a.IQDATE < b.IQDATE;
        return i < j;
    });
    // Place k takes the record at order[k]: each cycle of the permutation is followed once.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        ImportRecord held = std::move(records[start]);
        std::size_t k = start;
        while (order[k] != start) {
            const std::size_t from = order[k];
            records[k] = std::move(records[from]);
            order[k] = k;
            k = from;
        }
        records[k] = std::move(held);
        order[k] = k;
    }
}

void readTimesheetText(Session& s, const PRLIMITS& device, std::string_view text, TimesheetPreview& preview,
                       const std::map<std::string, std::string>& pending)
{
    preview = TimesheetPreview{};
    eachRow<PROTHER>(s, PRO::KEYRECORDID, [&](PROTHER& pro) {
        if (pro.Tips != 1)
            return;
        (clip(pro.Description.view()) == "Retained Tips" ? preview.retainedTipsID : preview.reportedTipsID) = pro.RECORDID;
    });
    clearImportErrors(s);
    const DeviceLayout layout = deviceLayout(device);
    const auto records = splitRecords(layout, text);
    preview.records.reserve(records.size());
    ReadLookups seen;
    Alias<PREMP> emp(s);
    for (const FileRecord& r : records) {
        ImportRecord q;
        if (std::string why = decodeRecord(layout, r, payrollGlobals(s).COSTCODELEN, q); !why.empty()) {
            addImportError(s, r.number, why);
            continue;
        }
        const std::string outside = clip(q.IQEXTERNALEMPLOYEEID);
        const std::string* name = nullptr;
        std::string pendingName;
        if (!outside.empty()) {
            auto [known, added] = seen.outside.try_emplace(outside);
            if (added) {
                clear(emp);
                emp.ExternalID = outside;
                if (get(emp, PRE::KEYEXTERNALID) == err::None)
                    known->second.emplace(emp.EmployeeID, clip(emp.FullName.view()));
            }
            if (known->second) {
                q.IQEMPLOYEEID = known->second->first;
                name = &known->second->second;
            } else if (auto it = pending.find(upper(outside)); it != pending.end()) {
                // An employee the information file adds at Import: numbered then.
                q.IQEMPLOYEEID = 0;
                pendingName = clip(cutTo(it->second, 50));
                name = &pendingName;
            }
        } else if (q.IQEMPLOYEEID != 0) {
            auto [known, added] = seen.employees.try_emplace(q.IQEMPLOYEEID);
            if (added) {
                clear(emp);
                emp.EmployeeID = q.IQEMPLOYEEID;
                if (get(emp, PRE::KEYEMPLOYEEID) == err::None)
                    known->second = clip(emp.FullName.view());
            }
            if (known->second)
                name = &*known->second;
        }
        // A record no employee of the company matches is listed, never dropped unseen.
        if (!name) {
            addImportError(s, r.number, "Employee not found");
            continue;
        }
        q.IQEMPLOYEENAME = *name;
        if (std::string why = completeRecord(s, device, seen, q); !why.empty()) {
            addImportError(s, r.number, why);
            continue;
        }
        q.IQRECNO = r.number;
        auto tipRow = [&](std::uint32_t kind) {
            ImportRecord t = q;
            t.IQREGHRS = t.IQOVTHRS = t.IQPREMHRS = Decimal(0);
            t.IQREGEARN = t.IQOVTEARN = t.IQPREMEARN = Decimal(0);
            t.IQSALARYAMOUNT = t.IQFEDTAX = t.IQSTATETAX = Decimal(0);
            t.startMinutes = t.finishMinutes = -1;
            t.IQOTHERPAY = kind;
            return t;
        };
        std::optional<ImportRecord> reportedRow, retainedRow;
        if (!q.IQREPORTEDTIPS.isZero())
            reportedRow = tipRow(preview.reportedTipsID);
        if (!q.IQRETAINEDTIPS.isZero())
            retainedRow = tipRow(preview.retainedTipsID);
        preview.records.push_back(std::move(q));
        if (reportedRow)
            preview.records.push_back(std::move(*reportedRow));
        if (retainedRow)
            preview.records.push_back(std::move(*retainedRow));
    }
    sortPreviewRecords(preview.records);
}

bool ReadTimesheetFile(Session& s, const PRLIMITS& device, TimesheetPreview& preview,
                       const std::map<std::string, std::string>& pending)
{
    // The file is read where it lies: no working copy is left in the company folder.
    const std::string path = clip(device.W2Filename.view());
    std::string problem;
    auto text = readImportFile(s, path, problem);
    if (!text) {
        preview = TimesheetPreview{};
        clearImportErrors(s);
        message(s, "The import file " + path + " could not be read.|" + problem, "Import File Not Read",
                Icon::Exclamation);
        return false;
    }
    readTimesheetText(s, device, *text, preview, pending);
    return true;
}

void ConvertOvertime(std::vector<ImportRecord>& records, bool daily, bool weekly, Date periodEnd)
{
    // Running regular hours per key, found by hash: one look-up per record, however many keys there are.
    auto convert = [&](Decimal limit, auto keyOf, auto takes) {
        std::unordered_map<std::uint64_t, Decimal> totals;
        totals.reserve(records.size());
        for (ImportRecord& q : records) {
            if (!takes(q))
                continue;
            Decimal& total = totals[keyOf(q)];
            const Decimal sum = total + q.IQREGHRS;
            if (!q.IQREGHRS.isZero() && sum > limit) {
                Decimal over = sum - limit;
                if (over > q.IQREGHRS)
                    over = q.IQREGHRS;
                q.IQREGHRS = q.IQREGHRS - over;
                q.IQOVTHRS = q.IQOVTHRS + over;
            }
            total = total + q.IQREGHRS;
        }
    };
    if (daily)
        convert(Decimal(8),
                [](const ImportRecord& q) {
                    return (std::uint64_t(q.IQEMPLOYEEID) << 32) | std::uint32_t(q.IQDATE.dayNumber());
                },
                [](const ImportRecord&) { return true; });
    if (weekly) {
        const Date weekStart = periodEnd - 6;
        const auto employee = [](const ImportRecord& q) { return std::uint64_t(q.IQEMPLOYEEID); };
        convert(Decimal(40), employee, [&](const ImportRecord& q) { return !(q.IQDATE < weekStart); });
        convert(Decimal(40), employee, [&](const ImportRecord& q) { return q.IQDATE < weekStart; });
    }
}

} // namespace tespr
