// The railroad family of saved definitions ("Railroad" rows of PRLIMITS): its family, its form and the
// dispatch by report type, and the marks of Form G-440 the dispatch sets. Internal
// to reports/railroad.
#pragma once

#include <array>
#include <string>

namespace tespr {

class Session;
struct DefinitionFamily;

inline constexpr const char* kRailroadFamily = "Railroad";

// Item 10 of Form G-440: "X" or blank, in the order BOX10A, BOX10A1, BOX10A2,
// BOX10A3, BOX10B, BOX10B1, BOX10B2, BOX10C, BOX10D, BOX10E. Per session, set by each Board-form dispatch
// and kept until the next.
struct SpecSheetMarks {
    enum Box { A, A1, A2, A3, B, B1, B2, C, D, E, Count };
    std::array<std::string, Count> box;
    // Form BA-11 found no employee of the Board's sample: the sheet that follows says so.
    std::string iam2;
    void only(std::initializer_list<Box> marked)
    {
        for (auto& b : box)
            b.clear();
        for (Box m : marked)
            box[m] = "X";
    }
};
SpecSheetMarks& specSheetMarks(Session& s);

const DefinitionFamily& railroadFamily();
// The definition form (UpdateRRLimits), opened by the browse.
void UpdateRRLimits(Session& s);
// Runs what the definition in the PRLIMITS buffer prints, by its report type.
void dispatchRailroadDefinition(Session& s);

} // namespace tespr
