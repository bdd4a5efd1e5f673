// What the e-mail windows share inside this folder: the SMTP settings, the address and header checks, the
// merge of the payment-notice texts and the wage-view right.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Net.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

class Session;
struct PREMP;

// The address part of a From text: between the first "<" and the last character when it holds ">".
std::string fromAddressPart(std::string_view from);

// Replaces every occurrence of code in text by value, looking on after the value put in (so a value
// holding the code does not loop); at most `keep` characters of the text after each code are kept.
std::string mergeCode(std::string text, std::string_view code, std::string_view value, std::size_t keep = 500);

// The six payment-notice texts.
struct NoticeTexts {
    std::string Greeting, Message1, TradeDetail, SubDetail, Message2, Message3;
};
NoticeTexts defaultNoticeTexts();
NoticeTexts loadNoticeTexts(Session& s);
// Fills the module's merge-field list with its nine fields and their samples.
void fillMergeFields(Session& s);
// A text merged with the sample values of the merge-field list.
std::string mergeSamples(Session& s, const std::string& text);

// Vouchers show pay: they are listed, viewed or exported only with mayViewPayAmounts (core/library). An
// executive's voucher also needs the executive payroll right.
bool userSeesEmployee(Session& s, const PREMP& employee);

std::string companyName(Session& s);

} // namespace tespr

namespace tespr {

struct VoucherEmail;

// The recipient form over one entry of the e-mail list ("Change Email Address"); answers GLOBALRESPONSE.
int UpdatePREmailQ(Session& s, VoucherEmail& entry, bool vendor);

// The icons of the recipient list, by their numbers.
const char* voucherIcon(int number);

} // namespace tespr
