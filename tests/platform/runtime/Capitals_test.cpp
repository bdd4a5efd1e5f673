/*
 * Checks capitals() on whole UTF-8 strings and windows1252Lacks() on the characters it reports,
 * each by comparing exact strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Capitals.h"
#include "platform/runtime/Cp1252.h"

namespace tespr {
namespace {

TEST(Capitals, EveryLetterTakesItsCapitalAndTheRestStaysAsFound)
{
    // A capital may change the length: ß becomes SS, and the dotless ı becomes a plain I. The
    // micro sign and a stray \xC3 byte pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"José Á. O'Brien-Núñez Jr.", "JOSÉ Á. O'BRIEN-NÚÑEZ JR."},
        {"þóra ðís ÿvonne", "ÞÓRA ÐÍS ŸVONNE"},
        {"Straße", "STRASSE"},
        {"dvořák łódź ıı", "DVOŘÁK ŁÓDŹ II"},
        {"άλφα ωμέγας", "ΆΛΦΑ ΩΜΈΓΑΣ"},
        {"иван ёж", "ИВАН ЁЖ"},
        {"12-b µ ÷ €", "12-B µ ÷ €"},
        {std::string("bad \xC3 byte"), std::string("BAD \xC3 BYTE")},
    };
    for (const auto& [text, capital] : cases)
        EXPECT_EQ(capitals(text), capital) << text;
}

TEST(Capitals, TheCharactersWindows1252LacksAreNamedOnce)
{
    EXPECT_EQ(windows1252Lacks("JOSÉ Ÿ Š € ÞÓRA ?"), "");
    // Ř stands three times in the text but is reported once, and the result follows first
    // appearance.
    EXPECT_EQ(windows1252Lacks("DVOŘÁK ŘEHOŘ ŁÓDŹ"), "ŘŁŹ");
}

} // namespace
} // namespace tespr
