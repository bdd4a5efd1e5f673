// The check and voucher numbers of a run: what the window reads from the ledger, the order a print job
// numbers its rows in, the two sequences it draws from, and the one writer of an account's next numbers.
#include <algorithm>
#include <numeric>
#include <optional>

#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/Database.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesgl/Tesgl.h"

namespace tespr {

namespace {

struct Stored {
    Decimal check, voucher;
};

Stored storedNumbers(Session& s, const std::string& account)
{
    Alias<GLMASTER> gl(s);
    gl.Account = account;
    if (clip(account).empty() || get(gl, GLM::KEYACCOUNT) != err::None)
        return {};
    return {gl.NextCheckNo.value(), gl.NextDepositNo.value()};
}

// A sequence another clerk moved on since the window read it, from below which this run would start.
bool overtaken(const Decimal& first, const Decimal& read, const Decimal& stored)
{
    return stored != read && (first - stored).sign() < 0;
}

} // namespace

void CheckNumbers::readChecks(Session& s, CheckModule& m)
{
    readCheck = storedNumbers(s, m.checkingAccount).check;
    m.FIRSTCHECK = readCheck;
}

void CheckNumbers::readVouchers(Session& s, CheckModule& m)
{
    readVoucher = storedNumbers(s, m.DDCASHACCOUNT).voucher;
    m.VOUCHERNUMBER = readVoucher;
}

bool CheckNumbers::current(Session& s, CheckModule& m, bool vouchers)
{
    const Decimal checks = storedNumbers(s, m.checkingAccount).check;
    const Decimal deposits = storedNumbers(s, m.DDCASHACCOUNT).voucher;
    const bool checksMoved = overtaken(m.FIRSTCHECK, readCheck, checks);
    const bool vouchersMoved = vouchers && overtaken(m.VOUCHERNUMBER, readVoucher, deposits);
    if (!checksMoved && !vouchersMoved)
        return true;
    std::string text = "Another user has printed checks since this window read the next numbers.|";
    if (checksMoved)
        text += "The next check number of account " + clip(m.checkingAccount) + " is now " + checks.toString() + ".|";
    if (vouchersMoved)
        text += "The next voucher number of account " + clip(m.DDCASHACCOUNT) + " is now " + deposits.toString() +
                ".|";
    text += "No checks were printed; please look at the numbers and print again.";
    if (checksMoved) {
        readCheck = checks;
        m.FIRSTCHECK = checks;
    }
    if (vouchersMoved) {
        readVoucher = deposits;
        m.VOUCHERNUMBER = deposits;
    }
    message(s, text, "Check Numbers Changed", Icon::Exclamation);
    return false;
}

std::vector<std::size_t> CheckNumbers::passRows(const CheckModule& m)
{
    std::vector<std::size_t> order(m.pay.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&m](std::size_t a, std::size_t b) {
        const PaycheckRow &x = m.pay[a], &y = m.pay[b];
        return x.DD != y.DD ? x.DD < y.DD : clip(x.SORTNAME) < clip(y.SORTNAME);
    });
    std::erase_if(order, [&m](std::size_t row) {
        const std::uint8_t dd = m.pay[row].DD;
        return (m.CHECKPASS == "Checks" && dd == 1) || (m.CHECKPASS == "Vouchers" && dd == 0);
    });
    return order;
}

bool CheckNumbers::ownVoucherNumbers(const CheckModule& m)
{
    return m.CHECKPASS == "Vouchers" && !m.FORCEPAYCHECKS && !clip(m.VOUCHERNUMBERPREFIX).empty();
}

Decimal CheckNumbers::next(const CheckModule& m) { return ownVoucherNumbers(m) ? m.VOUCHERNUMBER : m.FIRSTCHECK; }

std::string CheckNumbers::text(const CheckModule& m)
{
    const std::string number = next(m).toString();
    return m.CHECKPASS == "Vouchers" && !m.FORCEPAYCHECKS ? clip(m.VOUCHERNUMBERPREFIX) + number : number;
}

void CheckNumbers::used(CheckModule& m)
{
    const bool voucher = ownVoucherNumbers(m);
    Decimal& sequence = voucher ? m.VOUCHERNUMBER : m.FIRSTCHECK;
    Decimal& last = voucher ? lastVoucher : lastCheck;
    if ((sequence - last).sign() > 0)
        last = sequence;
    sequence = sequence + Decimal(1);
}

CheckNumbers::Place CheckNumbers::place(const CheckModule& m) { return {m.FIRSTCHECK, m.VOUCHERNUMBER}; }

void CheckNumbers::rewind(CheckModule& m, const Place& p)
{
    m.FIRSTCHECK = p.check;
    m.VOUCHERNUMBER = p.voucher;
}

bool CheckNumbers::store(Session& s, const CheckModule& m)
{
    const auto one = [&s](const std::string& account, const Decimal& last, bool voucher) {
        if (last.isZero() || clip(account).empty())
            return true;
        if (storeNextNumber(s, account, last + Decimal(1), voucher) == err::None)
            return true;
        FileErrorMessage(s, " Saving GLMaster");
        return false;
    };
    return one(m.checkingAccount, lastCheck, false) && one(m.DDCASHACCOUNT, lastVoucher, true);
}

bool blankStockFormat(std::string_view format) { return format.find("Magnetic") != std::string_view::npos; }

} // namespace tespr
