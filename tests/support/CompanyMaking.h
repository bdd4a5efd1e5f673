// What the companies the tests copy (the posted company, the reporting company) are made with: a clerk's
// session on the company's folder as the host signs her on, a clock that runs on a pay day, the batch
// posting and the check run through their windows, and the making once per test run behind a folder lock,
// which every test process and the CTest fixture share. Internal to tests/support.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <mutex>
#include <string>

#include "platform/runtime/Date.h"

namespace tespr {
class Session;
}

namespace tespr::testing::making {

using Step = int (*)(Session&, std::ostream&, std::ostream&);

// Runs the steps in order; 1 at the first that fails.
int runSteps(Session& s, std::initializer_list<Step> steps, std::ostream& out, std::ostream& err);

// The session's clock from 9:00 on `day`, running: the windows' timers go off as the clerk lets them, and
// the day stays the one the pay is dated.
void clockFrom(Session& s, Date day);

// Opens the company in `folder` (made when it holds none) as the host opens it for `user`: signed on, the
// window services and PDF reports installed, the printed pages kept in memory and dropped. Runs `make` on
// the session; 0, or 1 with what went wrong on `err`.
int asClerk(const std::filesystem::path& folder, const char* user, const std::function<int(Session&)>& make,
            std::ostream& err);

// The batch described `description` tagged and posted from the payroll processing window.
int postBatch(Session& s, const std::string& description, std::ostream& out, std::ostream& err);

// Every unpaid check printed and posted paid through the paycheck window, drawn on `account`: the paper
// checks on check stock and, when the run holds direct deposits, their vouchers on their paper, then plain
// paper again; the vouchers' e-mail, which the run offers next, is closed unsent.
int checkRun(Session& s, const char* account, bool vouchers, std::ostream& out, std::ostream& err);

// Made into the folder given (which holds no company yet): 0, or 1 with what went wrong on `err`.
using Maker = std::function<int(const std::filesystem::path&, std::ostream&, std::ostream&)>;

// The folder a made company of this build is kept in: the environment's `variable` when set, else `built`.
std::filesystem::path keptFolder(const char* variable, const char* built);

// A fresh copy of the company in `folder`, in a folder of its own for one test. The company is made there
// first, once per process (`ready`), unless a made one is there; another process making it meanwhile is
// waited for. Throws std::runtime_error naming `what` when the making fails.
std::filesystem::path copyOfMade(std::once_flag& ready, const std::filesystem::path& folder, const Maker& make,
                                 const char* what);

// The program of a CTest fixture: makes the company afresh in the folder its argument names (else `kept`),
// whatever is there. 0, or 1 with what went wrong on the standard error.
int fixtureMain(int argc, char** argv, const std::filesystem::path& kept, const Maker& make, const char* what);

} // namespace tespr::testing::making
