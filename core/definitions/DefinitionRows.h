// What the frame needs of each file saved definitions live in (its keys, its names in lists and messages,
// its kind of date), and the call that runs the frame's work on the file of a family. The frame's own.
#pragma once

#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/definitions/Definitions.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::definitions {

template <class R>
struct FileOf;

template <>
struct FileOf<PRLIMITS> {
    static constexpr KeyRef<PRLIMITS> byId = PRLIM::KEYLIMITID;
    static constexpr KeyRef<PRLIMITS> byReport = PRLIM::KEYREPORT;
    static constexpr std::string_view owner = kLimitFile;
    static constexpr const char* columns = "PRLIM:";      // the browse's names of its columns
    static constexpr const char* modifyPicture = "@d1";
    static constexpr const char* addFailed = " Inserting PRLimits";
    static constexpr const char* favouriteFailed = " Inserting MemLimit";
};

// The ledger's definitions, as its own programs tell their errors.
template <>
struct FileOf<GLLIMITS> {
    static constexpr KeyRef<GLLIMITS> byId = GLL::KEYLIMITID;
    static constexpr KeyRef<GLLIMITS> byReport = GLL::KEYREPORT;
    static constexpr std::string_view owner = "GLLimits";
    static constexpr const char* columns = "GLL:";
    static constexpr const char* modifyPicture = "@d1b";
    static constexpr const char* addFailed = " Adding GLLimits";
    static constexpr const char* favouriteFailed = " Adding MemLimit";
};

// The day of the definition's last change, as the file keeps dates (PRLIMITS a DATE, GLLIMITS a LONG).
template <class R>
void stampModified(R& row, Date today)
{
    if constexpr (std::is_same_v<decltype(row.MODIFYDATE), Date>)
        row.MODIFYDATE = today;
    else
        row.MODIFYDATE = today.dayNumber();
}

// The family's defaults on a row of its file; defaults written for the other file are a family's mistake.
template <class R>
void applyDefaults(const DefinitionFamily& family, R& row)
{
    if (auto* defaults = std::get_if<std::function<void(R&)>>(&family.defaults)) {
        if (*defaults)
            (*defaults)(row);
        return;
    }
    if (std::visit([](const auto& other) { return static_cast<bool>(other); }, family.defaults))
        throw std::logic_error("the defaults of the family \"" + family.report + "\" are for another file");
}

// `work(std::type_identity<R>{})` with R the record of `file`.
template <class F>
decltype(auto) onFile(DefinitionFile file, F&& work)
{
    if (file == DefinitionFile::GLLimits)
        return work(std::type_identity<GLLIMITS>{});
    return work(std::type_identity<PRLIMITS>{});
}

} // namespace tespr::definitions
