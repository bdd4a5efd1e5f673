// French check amounts: the spelling rules of the tens, hundreds and thousands, and the hand-over through
// the data library's globals.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {
namespace {

TEST(FrenchAmountWords, SpellsTheWholeAmountByTheTraditionalRules)
{
    struct Case {
        const char* amount;
        const char* words;
    } cases[] = {
        {"0", "Zéro et 00/100 dollars"},
        {"1", "Un et 00/100 dollars"},
        {"17.05", "Dix-sept et 05/100 dollars"},
        {"21", "Vingt et un et 00/100 dollars"},
        {"71", "Soixante et onze et 00/100 dollars"},
        {"77", "Soixante-dix-sept et 00/100 dollars"},
        {"80", "Quatre-vingts et 00/100 dollars"},
        {"81", "Quatre-vingt-un et 00/100 dollars"},
        {"91", "Quatre-vingt-onze et 00/100 dollars"},
        {"100", "Cent et 00/100 dollars"},
        {"200", "Deux cents et 00/100 dollars"},
        {"201", "Deux cent un et 00/100 dollars"},
        {"1000", "Mille et 00/100 dollars"},
        {"1234.56", "Mille deux cent trente-quatre et 56/100 dollars"},
        {"80000", "Quatre-vingt mille et 00/100 dollars"},
        {"200000", "Deux cent mille et 00/100 dollars"},
        {"1000000", "Un million et 00/100 dollars"},
        {"2300000.999", "Deux millions trois cent mille un et 00/100 dollars"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frenchAmountWords(Decimal(std::string_view(c.amount))), c.words) << c.amount;
}

TEST(FrenchAmountWords, TakesTheAmountFromDecimalVariableAndAnswersInReportFilter)
{
    Session s;
    s.DECIMALVARIABLE = Decimal(std::string_view("1032.04"));
    NUM2WORDSFRENCH(s);
    EXPECT_EQ(s.REPORTFILTER, "Mille trente-deux et 04/100 dollars");
}

} // namespace
} // namespace tespr
