// Voucher and payment e-mail: direct-deposit vouchers to employees and payment notices to vendors, one
// message per recipient over SMTP, each logged in EMAILLOG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tespr {

class ExportTable;
class Session;

void registerVoucherExports(ExportTable& table);

// The e-mail window (no arguments). REPORTFILTER "APChecks" mails payment notices to vendors, anything
// else vouchers to employees; DECIMALVARIABLE names the journal (0: the check run filled the list).
void EmailVouchers(Session& s);
// The journals of the last year with direct-deposit paychecks (JOBFIELD "PR") or vendor payments.
void BrowseEmailVouchers(Session& s);
// The six texts of the vendor payment notice, kept in NOTES.
void UpdateEmailStandardMessage(Session& s);

// One merge field of the payment notice.
struct MergeField {
    std::string DISPLAYNAME;   // 20
    std::string CODENAME;      // 20
    std::string SAMPLEVALUE;   // 50
};

// The e-mail module's values shared by its windows, one set per session.
struct VoucherModule {
    std::uint8_t MESSAGETYPE = 0;        // MOD:MESSAGETYPE: 0 one standard message, 1 one per recipient
    std::string EMAILMESSAGETEXT;        // MOD:EMAILMESSAGETEXT, 500: the standard message for the form
    std::uint8_t TemplateSaved = 0;
    std::vector<MergeField> LFQ;         // the merge-field list
};
VoucherModule& voucherModule(Session& s);

} // namespace tespr
