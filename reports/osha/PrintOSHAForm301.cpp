// OSHA Form 301, the injury and illness incident report: one page per case, for one history row, for the
// cases a definition selects (an employee range, or dates of injury newest first, or all in file order),
// or once as a blank form. Letter paper for 'N', legal otherwise.
#include <algorithm>
#include "core/definitions/Definitions.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/runtime/Clock.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/osha/Osha.h"
#include "reports/osha/OshaLayout.h"
#include "reports/osha/OshaRun.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace oshaform301 {

// What the page shows of one case: the history row, its employee, and the check boxes.
struct Page {
    PREMPHST h{};
    PREMP e{};
    bool male = false, female = false, emergencyYes = false, emergencyNo = false, inpatientYes = false,
         inpatientNo = false, noTime = false;
    void set(const PREMPHST& history, const PREMP& employee)
    {
        h = history;
        e = employee;
        const std::string sex = clip(e.Sex.view());
        male = equalNoCase(sex, "Male");
        female = equalNoCase(sex, "Female");
        emergencyYes = h.EMERGENCYROOM != 0;
        emergencyNo = !emergencyYes;
        inpatientYes = h.INPATIENT != 0;
        inpatientNo = !inpatientYes;
        noTime = h.EVENTTIME.value() == 0;
    }
};

} // namespace oshaform301

void PrintOSHAForm301(Session& s)
{
    using report::Align;
    using report::Rect;
    using oshaform301::Page;
    // The history form's print of the row on screen: a definition of this call alone, never stored, and
    // no user-defined selections.
    if (auto& hand = oshaForm301Hand(s)) {
        PRLIMITS held{};
        held.USERID = s.USERID;
        held.Report = std::string(kOshaFamily);
        held.ReportTitle = "Temp";
        held.MODIFYDATE = s.clock().today();
        held.REPORTTYPE = "301";
        held.ORIENTATION = hand->orientation;
        oshaPrintRequest(s) = OshaPrintRequest{.definition = held, .userDefined = false, .historyRecord = hand->historyRecord};
        hand.reset();
    }
    const auto pending = osha::pendingDefinition(s);
    const bool letter = pending && OshaLimits(*pending).letter();
    const report::Paper paper = letter ? report::Paper::letter() : report::Paper::legal();
    report::Report r(paper, Rect{osha::kMargin, osha::kMargin, 8000, paper.height - 2 * osha::kMargin});
    r.defaultFont = report::Font{.family = "Arial", .size = 8};
    auto& b = r.addBand(letter ? "LETTERFORM" : "LEGALFORM", report::BandKind::Detail, paper.height - 2 * osha::kMargin);
    Page page;

    osha::formHeading(b, 8000, "301", "Injury and Illness Incident Report", false);
    osha::smallPrint(b, Rect{0, 650, 8000, 800}, std::string("Attention: This form contains information relating to employee health and must "
                                       "be used in a manner that protects the confidentiality of employees to the extent "
                                       "possible while the information is being used for occupational safety and health "
                                       "purposes. This Injury and Illness Incident Report is one of the first forms you "
                                       "must fill out when a recordable work-related injury or illness has occurred."), 6.5);
    b.text("", Rect{0, 1700, 3800, 200}, std::string("Information about the employee")).font.bold = true;
    b.text("", Rect{0, 4500, 3800, 200}, std::string("Information about the physician or other health care")).font.bold = true;
    b.text("", Rect{0, 4700, 3800, 200}, std::string("professional")).font.bold = true;
    b.text("", Rect{4100, 1700, 3900, 200}, std::string("Information about the case")).font.bold = true;
    b.text("", Rect{0, 8150, 3800, 200}, std::string("Completed by")).font.bold = true;
    osha::smallPrint(b, Rect{4100, 8400, 3900, 800}, std::string("Public reporting burden for this collection of information is estimated to "
                                       "average 22 minutes per response, including time for reviewing instructions, "
                                       "searching existing data sources, gathering and maintaining the data needed, and "
                                       "completing and reviewing the collection of information."), 6);
    b.text("?REPORTFOOTERMESSAGE", Rect{0, 9800, 8000, 160}, std::string(),
           Align::Center);

    const auto& boxes = osha::incidentBoxes();
    auto text = [&](const char* use, const char* caption, std::function<std::string()> source, bool lines = false) {
        const Rect box = boxes.at(use);
        osha::captionBox(b, box, caption);
        auto& c = lines ? b.multiLine(use, osha::inner(box), std::move(source)) : osha::field(b, use, osha::inner(box), std::move(source));
        c.fit = true;
        c.font.family = "Arial";
    };
    text("?PRE:FullName", "1)  Full name", [&] { return clip(page.e.FullName.view()); });
    text("?PRE:Address1", "2)  Street", [&] { return clip(page.e.Address1.view()); });
    text("?PRE:City", "City", [&] { return clip(page.e.City.view()); });
    text("?PRE:State", "State", [&] { return clip(page.e.State.view()); });
    text("?PRE:Zip", "ZIP", [&] { return clip(page.e.Zip.view()); });
    text("?PRE:BirthDate", "3)  Date of birth", [&] { return osha::formDate(page.e.BirthDate); });
    text("?PRE:HireDate", "4)  Date hired", [&] { return osha::formDate(page.e.HireDate); });
    b.text("", Rect{0, 4070, 250, 160}, std::string("5)"));
    auto box = [&](const char* use, const char* label, bool* on) {
        const Rect r0 = boxes.at(use);
        osha::tick(b, use, r0, [on] { return *on; });
        b.text("", Rect{r0.x + r0.width + 60, r0.y + 20, 800, 160}, std::string(label));
    };
    box("?MALE", "Male", &page.male);
    box("?FEMALE", "Female", &page.female);
    text("?PREH:Physician", "6)  Name of physician or other health care professional", [&] { return clip(page.h.Physician.view()); });
    b.text("", Rect{0, 5400, 3800, 160}, std::string("7)  If treatment was given away from the worksite, where was it given?")).font.size = 6.5;
    text("?PREH:Facility", "Facility", [&] { return clip(page.h.Facility.view()); });
    text("?PREH:FacilityAddress", "Street", [&] { return clip(page.h.FacilityAddress.view()); });
    text("?PREH:FacilityCity", "City", [&] { return clip(page.h.FacilityCity.view()); });
    text("?PREH:FacilityState", "State", [&] { return clip(page.h.FacilityState.view()); });
    text("?PREH:FacilityZip", "ZIP", [&] { return clip(page.h.FacilityZip.view()); });
    b.text("", Rect{0, 6880, 3800, 160}, std::string("8)  Was employee treated in an emergency room?")).font.size = 6.5;
    box("?EMERGENCYYES", "Yes", &page.emergencyYes);
    box("?EMERGENCYNO", "No", &page.emergencyNo);
    b.text("", Rect{0, 7480, 3800, 160}, std::string("9)  Was employee hospitalized overnight as an in-patient?")).font.size = 6.5;
    box("?INPATIENTYES", "Yes", &page.inpatientYes);
    box("?INPATIENTNO", "No", &page.inpatientNo);
    text("?PREH:CaseNo", "10)  Case number from the Log", [&] { return clip(page.h.CaseNo.view()); });
    text("?PREH:Date", "11)  Date of injury or illness", [&] { return osha::formDate(page.h.Date_); });
    text("?PREH:STARTTIME", "12)  Time employee began work", [&] { return osha::formTime(page.h.STARTTIME); });
    text("?PREH:EVENTTIME", "13)  Time of event", [&] { return osha::formTime(page.h.EVENTTIME); });
    {
        const Rect r0 = boxes.at("?NOTIME");
        osha::tick(b, "?NOTIME", r0, [&page] { return page.noTime; });
        // Held to the form's width and wrapped there: at its own length it ran past the printable area.
        const int x = r0.x + r0.width + 40;
        auto& caption = b.text("", Rect{x, r0.y - 20, std::min(1300, 8000 - x), 240},
                               std::string("Check if time cannot be determined"));
        caption.font.size = 6;
        caption.fit = true;
    }
    text("?PREH:PREINCIDENT", "14)  What was the employee doing just before the incident occurred?",
         [&] { return clip(page.h.PREINCIDENT.view()); }, true);
    text("?PREH:WHATHAPPENED", "15)  What happened?", [&] { return clip(page.h.WHATHAPPENED.view()); }, true);
    text("?PREH:INJURYDESCRIPTION", "16)  What was the injury or illness?", [&] { return clip(page.h.INJURYDESCRIPTION.view()); }, true);
    text("?PREH:OBJECTSUBSTANCE", "17)  What object or substance directly harmed the employee?",
         [&] { return clip(page.h.OBJECTSUBSTANCE.view()); }, true);
    text("?PREH:DEATHDATE", "18)  If the employee died, when did death occur?  Date of death", [&] { return osha::formDate(page.h.DEATHDATE); });
    text("?PREH:CompletedBy", "Completed by", [&] { return clip(page.h.CompletedBy.view()); });
    text("?PREH:Title", "Title", [&] { return clip(page.h.Title.view()); });
    text("?PREH:Phone", "Phone", [&] { return clip(page.h.Phone.view()); });
    text("?PREH:COMPLETIONDATE", "Date", [&] { return osha::formDate(page.h.COMPLETIONDATE); });

    osha::runForm(s, r, "PrintOSHAForm301", "OSHA Form 301.pdf",
                  [&](report::ReportFrame& f, const OshaLimits& d, bool userDefined, const OshaPrintRequest& request) {
                      if (d.blankForm()) {
                          page = Page{};
                          f.print(b);
                          return;
                      }
                      // The one row a caller names: by the integer it hands over, or by DECIMALVARIABLE.
                      // (A definition that was never stored is the history form's: its one row only.)
                      const bool single = request.historyRecord != 0 || (request.definition && request.definition->LimitID == 0);
                      const long long one = single ? request.historyRecord
                                            : request.definition ? 0
                                                                 : s.DECIMALVARIABLE.toInt();
                      auto take = [&](const PREMPHST& h) {
                          f.record();
                          if (d.employeeSelector() == 2 && !inDefinitionList(s, d.id(), "EmployeeID", long(h.EMPLOYEEID)))
                              return;
                          if (clip(h.CaseNo.view()).empty())
                              return;
                          Alias<PREMP> e(s);
                          e.EmployeeID = h.EMPLOYEEID;
                          const bool found = get(e, PRE::KEYEMPLOYEEID) == err::None;
                          if (!found)
                              clear(e);
                          if (userDefined && found) {
                              auto& buffer = s.buffer<PREMP>();
                              const PREMP saved = buffer;
                              buffer = e;
                              const bool passes = USERDEFTEST(s, "PREmpUD", d.id());
                              buffer = saved;
                              if (!passes)
                                  return;
                          }
                          page.set(h, e);
                          f.print(b);
                      };
                      Alias<PREMPHST> h(s);
                      if (single || one > 0) {
                          h.RECORDID = static_cast<ULong>(one);
                          if (one > 0 && one <= 0xFFFFFFFFll && get(h, PREH::KEYRECORDID) == err::None)
                              take(h);
                      } else if (d.employeeSelector() == 1) {
                          h.EMPLOYEEID = static_cast<UShort>(d.employeeFrom());
                          h.RECORDID = 0;
                          setAt(h, PREH::KEYEMPLOYEEID);
                          while (!f.cancelled() && next(h) == err::None && h.EMPLOYEEID <= d.employeeTo())
                              take(h);
                      } else if (d.datesSelected()) {
                          h.Date_ = d.row.DATETO;
                          h.RECORDID = 0xFFFFFFFFu;
                          setAt(h, PREH::KEYDATE);
                          while (!f.cancelled() && previous(h) == err::None &&
                                 h.Date_.dayNumber() >= d.row.DATEFROM.dayNumber())
                              take(h);
                      } else {
                          setStored(On<PREMPHST>(h));
                          while (!f.cancelled() && next(h) == err::None)
                              take(h);
                      }
                  });
}

} // namespace tespr
