/*
 * Builds a state browse, its form and a work code picker over in-memory tables, and the company
 * that runs them under a script. The windows share one SampleData kept in the session: a browse
 * loads a row into its record buffer, and the form or the caller reads it from there. A code the
 * form does not find leads to the picker, whose chosen row is copied back into the state.
 * SampleCompany::run sets the request, runs a procedure, closes the script and returns the
 * response.
 */
#include "tests/platform/window/SampleWindows.h"

#include <stdlib.h>

#include <stdexcept>

namespace tespr::test {

void BrowseStates(Session& s)
{
    auto& d = s.slot<SampleData>();
    BrowseWindow w(s, "BrowseStates", "State Setup");
    w.help("html/SU_States.htm").keepsPlace();
    auto& list = w.list(d.states, {{"State", d.ST.StateID}, {"Name", d.ST.StateName}, {"Work Code", d.ST.WCID}});
    w.sendTo("States");
    list.incrementalLocator().form(UpdateState);
    w.run();
}

void UpdateState(Session& s)
{
    auto& d = s.slot<SampleData>();
    auto& ST = d.ST;
    FormWindow w(s, "UpdateState", "State");
    w.record(d.states).captions("Insert a State", "Change a State").history();
    w.prompt("&State:");
    w.entry("?ST:StateID", ST.StateID).upper().require();
    w.prompt("&Name:");
    w.entry("?ST:StateName", ST.StateName).capitalise();
    w.prompt("&Work Code:");
    w.entry("?ST:WCID", ST.WCID).upper();
    w.button("?LookupWC", "...");
    w.prompt("", "?WCDescription");
    w.remembers({"?ST:StateName"});
    w.lookup({.field = "?ST:WCID",
              .button = "?LookupWC",
              .picker = BrowseCodes,
              .exists = [&](Session&) {
                  for (auto& [id, r] : d.codes.rows)
                      if (r.WCID == ST.WCID)
                          return true;
                  return false;
              },
              .take = [&](Session&) { ST.WCID = d.WC.WCID; },
              .description = "?WCDescription",
              .describe = [&] {
                  for (auto& [id, r] : d.codes.rows)
                      if (r.WCID == ST.WCID)
                          return r.Description.str();
                  return std::string();
              }});
    w.run();
}

void BrowseCodes(Session& s)
{
    auto& d = s.slot<SampleData>();
    BrowseWindow w(s, "BrowseCodes", "Work Codes");
    auto& list = w.list(d.codes, {{"Code", d.WC.WCID}, {"Description", d.WC.Description}});
    list.stepLocator().editInPlace(d.codes, {{1, Case::Upper, "EIP:WC:WCID"}, {2, Case::Capitalise, "EIP:WC:Description"}});
    w.run();
}

// The session is declared before data, so its slot can be taken here.
SampleCompany::SampleCompany() : data(s.slot<SampleData>())
{
    s.setClock(clock);
    s.setUi(ui);
    std::string dir = (std::filesystem::temp_directory_path() / "tespr-window-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so dir holds the folder's path only
    // after this call.
    if (!mkdtemp(dir.data()))
        throw std::runtime_error("no temporary folder");
    folder = dir;
    s.currentFolder = folder;
    s.DATAPATH = folder.string();
}

SampleCompany::~SampleCompany()
{
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

int SampleCompany::run(void (*procedure)(Session&), int request)
{
    s.GLOBALREQUEST = request;
    procedure(s);
    ui.done();
    return s.GLOBALRESPONSE;
}

} // namespace tespr::test
