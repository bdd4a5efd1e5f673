// The employee's Overview password: set, changed or removed in the PRE: buffer, stored with the employee
// by the employee form. PRE:Password never holds the password: a marker of its salted hash in the
// company's secret store. A password kept in the clear before the store existed still opens, and is
// replaced by a marker when it is next set. A hash kept for a form that ends without OK is dropped with it
// (the employee form sees to that), and one no employee and no form of this session holds opens nothing.
#include "core/library/Library.h"
#include "employees/master/EmployeeAudit.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace {

// Whether a stored employee's password is this marker; read aside, so the form's buffer stays.
bool storedPassword(Session& s, std::string_view marker)
{
    Alias<PREMP> e(s);
    e.fileBuffer().where = {
        Condition{columnOf(&PREMP::Password), Condition::Eq, View<PREMP>::fieldValue(std::string(marker))}};
    set(e.fileBuffer(), PRE::KEYEMPLOYEEID.index);
    return next(e) == err::None;
}

} // namespace

std::string ProtectOverviewPassword(Session& s, std::string_view typed)
{
    const std::string password = clip(typed);
    if (password.empty())
        return {};
    return keepOwnPasswordHash(s, password);
}

bool VerifyOverviewPassword(Session& s, std::string_view typed, std::string_view stored)
{
    if (clip(stored).empty())
        return clip(typed).empty();
    // A hash whose marker no employee holds and this session did not set is a killed clerk's leftover.
    if (SecretStore::isMarker(stored) && !ownSecret(s, clip(stored)) && !storedPassword(s, clip(stored)))
        return false;
    return companySecrets(s).checkPassword(stored, clip(typed));
}

void forgetReplacedOverviewPassword(Session& s, std::string_view before, std::string_view after)
{
    if (clip(before) != clip(after) && SecretStore::isMarker(before))
        forgetSecret(s, clip(before));
    if (SecretStore::isMarker(after) && ownSecret(s, clip(after)))
        settleSecret(s, clip(after));
}

void forgetKilledClerksOverviewPasswords(Session& s)
{
    forgetDeadSessionsSecrets(s, [&s](std::string_view marker) { return storedPassword(s, clip(marker)); });
}

void forgetUnsavedOverviewPassword(Session& s, std::string_view marker)
{
    if (SecretStore::isMarker(marker) && !storedPassword(s, clip(marker)))
        forgetSecret(s, clip(marker));
}

void EditOVPassword(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    std::string CURRENTPASSWORD, NEWPASSWORD;

    WindowManager w(s, "EditOVPassword", "Password");
    w.prompt("Current Password");
    auto& current = w.entry("?CURRENTPASSWORD", CURRENTPASSWORD, "@s10").mask();
    w.prompt("New Password");
    auto& fresh = w.entry("?NEWPASSWORD", NEWPASSWORD, "@s10").mask();
    w.button("?OK", "OK", [&] {
        if (!clip(NEWPASSWORD).empty()) {
            try {
                PRE.Password = ProtectOverviewPassword(s, NEWPASSWORD);
            } catch (const SecretStoreError& e) {
                message(s, std::string("The password could not be kept: ") + e.what(), "Password", Icon::Exclamation);
                return;
            }
            w.close(RequestCompleted);
            return;
        }
        if (VerifyOverviewPassword(s, CURRENTPASSWORD, PRE.Password.view())) {
            if (message(s, "Are you sure you want to remove the password all together?", "Confirm Password Removal",
                        Icon::Question, "&Yes|&No", 2) != 1)
                return;
            PRE.Password = "";
        }
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "Cancel");

    // With a password set, the current one must be given before a new one.
    const bool hasPassword = !clip(PRE.Password.view()).empty();
    fresh.disable(hasPassword);
    current.disable(!hasPassword);
    w.onAccepted(
        "?CURRENTPASSWORD",
        [&] {
            if (!VerifyOverviewPassword(s, CURRENTPASSWORD, PRE.Password.view())) {
                message(s, "In order to change the password, you must first correctly enter the current password.",
                        "Invalid Password", Icon::Exclamation);
                return Refuse;
            }
            fresh.enable();
            w.window().select("?NEWPASSWORD");
            return Proceed;
        },
        false);
    w.run();
}

} // namespace tespr
