// Reading a device's timesheet file into checked preview records: each record decoded by the device's
// items, its employee found, its hours, rates and earnings completed, its distribution checked and its
// import code translated. Rejected records go to the error list with their number in the file.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Window.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRTIMX.h"

namespace tespr {

void addImportError(Session& s, std::uint32_t record, const std::string& text)
{
    noteImportError(s, std::uint16_t(std::min<std::uint32_t>(record, 65535)), cutTo(text, 50));
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, std::size_t(in.gcount()));
        if (text.size() > limit)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return text;
}

namespace {

bool found(Session& s, auto& alias, auto key) { (void)s; return get(alias, key) == err::None; }

// The checks of one decoded record whose employee was found; the error text, or blank when accepted.
std::string completeRecord(Session& s, const PRLIMITS& device, const DeviceLayout& layout, ImportRecord& q)
{
    const bool start = std::any_of(layout.items.begin(), layout.items.end(), [](const FieldItem& f) { return f.code == 'S'; });
    const bool finish = std::any_of(layout.items.begin(), layout.items.end(), [](const FieldItem& f) { return f.code == 'F'; });
    (void)start;
    (void)finish;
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
        Alias<JCHEADER> jch(s);
        jch.JOBID = job;
        if (!found(s, jch, JCH::KEYJOBID))
            return "Job " + job + " does not exist.";
        Alias<JCCOST> jcc(s);
        jcc.JOBID = job;
        jcc.COSTCODE = code;
        if (!found(s, jcc, JCC::KEYJOBCODETYPE))
            return "Cost Code " + code + " not budgeted on Job " + job;
    }
    const std::string equipment = clip(q.IQEQUIPMENT), category = clip(q.IQCATEGORY);
    if (!equipment.empty()) {
        q.IQDTYPE = 3;
        Alias<EQHEADER> eqh(s);
        eqh.EquipmentID = equipment;
        if (!found(s, eqh, EQH::KEYEQUIPMENTID))
            return "Equipment " + equipment + " does not exist.";
        Alias<EQCOST> eqc(s);
        eqc.RecordID = padTo(equipment, 10) + padTo(category, 10);
        if (!found(s, eqc, EQC::KEYRECORDID))
            return "Category " + category + " not set up on Equipment " + equipment;
    }
    if (job.empty() && equipment.empty())
        q.IQDTYPE = 2;
    const std::string account = clip(q.IQGLACCOUNT);
    if (!account.empty()) {
        Alias<GLMASTER> glm(s);
        glm.Account = account;
        if (!found(s, glm, GLM::KEYACCOUNT))
            return "GL Account " + account + " does not exist.";
    }
    const std::string importCode = clip(q.IQCOSTDISTRIBUTION);
    if (!importCode.empty()) {
        bool translated = false;
        std::string badType;
        eachRow<PRTIMX>(s, PRTX::KEYIMPORTCODE, [&](PRTIMX& x) {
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
            translated = true;
        }, importCode, device.LimitID);
        if (!badType.empty())
            return badType;
        if (!translated)
            return "Unknown Import Code:" + importCode;
    }
    const std::string type = clip(q.IQTTYPE);
    if (type.empty() || val(type).isZero())
        q.IQTTYPE = "1";
    return {};
}

} // namespace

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
    Alias<PREMP> emp(s);
    for (const FileRecord& r : records) {
        ImportRecord q;
        if (std::string why = decodeRecord(layout, r, s.COSTCODELEN, q); !why.empty()) {
            addImportError(s, r.number, why);
            continue;
        }
        bool employee = false;
        clear(emp);
        if (!clip(q.IQEXTERNALEMPLOYEEID).empty()) {
            emp.ExternalID = clip(q.IQEXTERNALEMPLOYEEID);
            if (get(emp, PRE::KEYEXTERNALID) == err::None) {
                q.IQEMPLOYEEID = emp.EmployeeID;
                employee = true;
            } else if (auto it = pending.find(upper(clip(q.IQEXTERNALEMPLOYEEID))); it != pending.end()) {
                // An employee the information file adds at Import: numbered then.
                q.IQEMPLOYEEID = 0;
                clear(emp);
                emp.FullName = it->second;
                employee = true;
            }
        } else if (q.IQEMPLOYEEID != 0) {
            emp.EmployeeID = q.IQEMPLOYEEID;
            employee = get(emp, PRE::KEYEMPLOYEEID) == err::None;
        }
        // A record no employee of the company matches is listed, never dropped unseen.
        if (!employee) {
            addImportError(s, r.number, "Employee not found");
            continue;
        }
        q.IQEMPLOYEENAME = clip(emp.FullName.view());
        if (std::string why = completeRecord(s, device, layout, q); !why.empty()) {
            addImportError(s, r.number, why);
            continue;
        }
        q.IQRECNO = r.number;
        preview.records.push_back(q);
        auto tipRow = [&](std::uint32_t kind) {
            ImportRecord t = q;
            t.IQREGHRS = t.IQOVTHRS = t.IQPREMHRS = Decimal(0);
            t.IQREGEARN = t.IQOVTEARN = t.IQPREMEARN = Decimal(0);
            t.IQSALARYAMOUNT = t.IQFEDTAX = t.IQSTATETAX = Decimal(0);
            t.startMinutes = t.finishMinutes = -1;
            t.IQOTHERPAY = kind;
            preview.records.push_back(t);
        };
        if (!q.IQREPORTEDTIPS.isZero())
            tipRow(preview.reportedTipsID);
        if (!q.IQRETAINEDTIPS.isZero())
            tipRow(preview.retainedTipsID);
    }
    // Records of one employee and day keep the order they were read in.
    std::stable_sort(preview.records.begin(), preview.records.end(), [](const ImportRecord& a, const ImportRecord& b) {
        if (a.IQEMPLOYEEID != b.IQEMPLOYEEID)
            return a.IQEMPLOYEEID < b.IQEMPLOYEEID;
        if (a.IQEMPLOYEEID == 0 && a.IQEXTERNALEMPLOYEEID != b.IQEXTERNALEMPLOYEEID)
            return a.IQEXTERNALEMPLOYEEID < b.IQEXTERNALEMPLOYEEID;
        return a.IQDATE < b.IQDATE;
    });
}

bool ReadTimesheetFile(Session& s, const PRLIMITS& device, TimesheetPreview& preview,
                       const std::map<std::string, std::string>& pending)
{
    // The file is read where it lies: no working copy is left in the company folder.
    const std::string path = clip(device.W2Filename.view());
    auto text = readWholeFile(path);
    if (!text) {
        preview = TimesheetPreview{};
        clearImportErrors(s);
        message(s, "The import file " + path + " could not be read.", "Import File Not Read", Icon::Exclamation);
        return false;
    }
    readTimesheetText(s, device, *text, preview, pending);
    return true;
}

void ConvertOvertime(std::vector<ImportRecord>& records, bool daily, bool weekly, Date periodEnd)
{
    auto convert = [&](Decimal limit, auto keyOf, auto takes) {
        std::vector<std::pair<decltype(keyOf(records.front())), Decimal>> totals;
        for (ImportRecord& q : records) {
            if (!takes(q))
                continue;
            const auto key = keyOf(q);
            auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == key; });
            if (it == totals.end()) {
                totals.push_back({key, Decimal(0)});
                it = totals.end() - 1;
            }
            const Decimal sum = it->second + q.IQREGHRS;
            if (!q.IQREGHRS.isZero() && sum > limit) {
                Decimal over = sum - limit;
                if (over > q.IQREGHRS)
                    over = q.IQREGHRS;
                q.IQREGHRS = q.IQREGHRS - over;
                q.IQOVTHRS = q.IQOVTHRS + over;
            }
            it->second = it->second + q.IQREGHRS;
        }
    };
    if (records.empty())
        return;
    if (daily)
        convert(Decimal(8), [](const ImportRecord& q) { return std::pair(q.IQEMPLOYEEID, q.IQDATE.dayNumber()); },
                [](const ImportRecord&) { return true; });
    if (weekly) {
        const Date weekStart = periodEnd - 6;
        convert(Decimal(40), [](const ImportRecord& q) { return q.IQEMPLOYEEID; },
                [&](const ImportRecord& q) { return !(q.IQDATE < weekStart); });
        convert(Decimal(40), [](const ImportRecord& q) { return q.IQEMPLOYEEID; },
                [&](const ImportRecord& q) { return q.IQDATE < weekStart; });
    }
}

} // namespace tespr
