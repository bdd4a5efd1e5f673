// The Social Security wage base by year, fixed in the library; callers fall back to the company's limit on 0.
#include "setup/taxtables/FederalTaxes.h"

#include <array>
#include <utility>

namespace tespr {

namespace {

constexpr std::array<std::pair<std::uint16_t, std::int32_t>, 21> wageBases{{
    {2000, 76200},  {2001, 80400},  {2002, 84900},  {2003, 87000},  {2004, 87900},  {2005, 90000},
    {2006, 94200},  {2007, 97500},  {2008, 102000}, {2009, 106800}, {2010, 106800}, {2011, 106800},
    {2012, 110100}, {2013, 113700}, {2014, 117000}, {2015, 118500}, {2016, 118500}, {2017, 127200},
    {2018, 128400}, {2019, 132900}, {2020, 137700},
}};

} // namespace

std::int32_t GETSSLIMIT(std::uint16_t year)
{
    for (auto [y, base] : wageBases)
        if (y == year)
            return base;
    return 0;
}

} // namespace tespr
