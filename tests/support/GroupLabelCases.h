#pragma once
// Groups as a project holds them: the name the user or the program gave
// and the group's place in the group list, with the label a reader meets
// the group by in the control views, the drawing ("Gp" before it) and the
// proposal workbook alike, worked out by hand: the name as it stands.
namespace group_label_cases {

struct Case {
    const char* name;
    int number; // the place in the list
    const char* label;
};

inline constexpr Case kCases[] = {
    {"007", 1, "007"},         // leading zeros kept; not the place
    {"1", 10, "1"},            // a whole-number name at the tenth place
    {"LH", 2, "LH"},           // letters only
    {"A1", 5, "A1"},           // a letter before digits
    {"No Name", 3, "No Name"}, // the unit list's name for a row without a group
};

} // namespace group_label_cases
