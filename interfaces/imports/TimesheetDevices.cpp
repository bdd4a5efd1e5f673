// The timesheet import devices: PRLIMITS rows whose Report is "Timesheet Import". Their generic columns
// carry the file (W2Filename), format (REPORTTYPE), date format (JobFrom), decimal shift (PRIORYEAR), header
// record (QUARTER), overtime conversion (LABOR daily, MATERIAL weekly) and the field list in three slices
// (NameFrom, NameTo, Groups).
#include "interfaces/imports/ImportRun.h"

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace {

std::vector<FieldItem> itemsOf(std::string_view codes)
{
    std::vector<FieldItem> items;
    for (char c : codes)
        if (c != ' ')
            items.push_back({c, 0});
    return items;
}

// The columns of the suite's own timesheet export, and the Horalink file.
const char* const kSuiteList = "EXDROPG123456789wLlTY%&#]}Hropa";
const char* const kSuiteListBefore = "EDROPG123456789wLlTY%&#]}Hropa";
const char* const kHoralinkList = "EDvyG12345";

} // namespace

std::string deviceFieldList(const PRLIMITS& d)
{
    return d.NameFrom.padded() + d.NameTo.padded() + d.Groups.padded();
}

bool setDeviceFieldList(PRLIMITS& d, const std::vector<FieldItem>& items)
{
    const auto text = encodeFieldList(items, kTimesheetListWidth);
    if (!text)
        return false;
    d.NameFrom = sub(*text, 1, 50);
    d.NameTo = sub(*text, 51, 50);
    d.Groups = sub(*text, 101, 30);
    return true;
}

DeviceLayout deviceLayout(const PRLIMITS& d)
{
    DeviceLayout l;
    const std::string type = d.REPORTTYPE.str();
    l.format = type.empty() ? 'C' : type[0];
    l.dateFormat = clip(d.JobFrom.view());
    l.decimalShift = d.PRIORYEAR;
    l.headerRecord = d.QUARTER != 0;
    l.items = decodeFieldList(deviceFieldList(d), true);
    return l;
}

bool isDefaultDevice(std::string_view name)
{
    const std::string n = clip(name);
    return n == kSuiteDevice || n == kHoralinkDevice;
}

void MakeDefaultDevices(Session& s)
{
    bool suite = false, horalink = false;
    eachRow<PRLIMITS>(s, PRLIM::KEYREPORT, [&](PRLIMITS& d) {
        suite |= d.ReportTitle == std::string_view(kSuiteDevice);
        horalink |= d.ReportTitle == std::string_view(kHoralinkDevice);
    }, std::string(kTimesheetDevice));
    auto create = [&](const char* name, const char* list) {
        Alias<PRLIMITS> d(s);
        clear(d);
        d.USERID = s.USERID;
        d.Report = kTimesheetDevice;
        d.MODIFYDATE = s.clock().today();
        d.ReportTitle = name;
        d.REPORTTYPE = "C";
        d.JobFrom = "MM/DD/YYYY";
        setDeviceFieldList(d, itemsOf(list));
        if (add(d) != err::None)
            FileErrorMessage(s, " Inserting PRLimits");
    };
    if (!suite)
        create(kSuiteDevice, kSuiteListBefore);
    // The suite device follows the export's columns: an outside employee number as the second field.
    Alias<PRLIMITS> d(s);
    clear(d);
    d.Report = kTimesheetDevice;
    d.ReportTitle = kSuiteDevice;
    if (get(d, PRLIM::KEYREPORT) == err::None && sub(deviceFieldList(d), 4, 3) != "X00") {
        setDeviceFieldList(d, itemsOf(kSuiteList));
        if (put(d) != err::None)
            FileErrorMessage(s, " Saving PRLimits");
    }
    if (!horalink)
        create(kHoralinkDevice, kHoralinkList);
}

} // namespace tespr
