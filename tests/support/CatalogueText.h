/*
 * Builds a small catalogue as comma-separated text in memory, so that a test can feed the parser
 * rows of its own. The public methods pick the width, key and default columns for one kind of row
 * and hand them to Row, which appends a finished line to m_text. Calls return the object and can
 * be chained; the rows stand in the order of the calls.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

// Catalogue rows as text: the common columns, then the columns a test sets.
class CatalogueText {
public:
    CatalogueText& Outdoor(const char* series, const char* model, std::map<int, std::string> cols = {},
                           const char* ul = "0")
    {
        // emplace leaves an existing entry alone, so a test that passes {117, "0"} keeps its own
        // value.
        cols.emplace(117, "1");   // released
        return Row(137, series, "outdoor", "Outdoor", model, "ITEM_ODU1", ul, cols);
    }
    CatalogueText& OutdoorKind(const char* series, const char* model, const char* item, std::map<int, std::string> cols)
    {
        cols.emplace(117, "1");
        return Row(137, series, "outdoor", "Outdoor", model, item, "0", cols);
    }
    CatalogueText& Indoor(const char* series, const char* model, int code, std::map<int, std::string> cols = {},
                          const char* item = "ITEM_IDU6", const char* ul = "0")
    {
        cols.emplace(8, std::to_string(code));
        // Integer arithmetic: code 50 gives 150 / 8 = 18. A caller's own column 8 or 9 wins over
        // both derived values.
        cols.emplace(9, std::to_string(code * 3 / 8));
        cols.emplace(66, "1");
        return Row(78, series, "indoor", "Wall mounted type", model, item, ul, cols);
    }
    CatalogueText& Controller(const char* series, const char* model, const char* item, int ports, int limited)
    {
        return Row(39, series, "dvparent", "Main", model, item, "0",
                   {{8, std::to_string(ports)}, {11, "1"}, {17, std::to_string(limited)}, {37, "1"}});
    }
    CatalogueText& SubController(const char* series, const char* model, int ports, int limited)
    {
        return Row(38, series, "dvslave", "Sub", model, "ITEM_DVSLAVE", "0",
                   {{8, std::to_string(ports)}, {11, "1"}, {17, std::to_string(limited)}, {37, "1"}});
    }
    CatalogueText& Branch(const char* series, const char* model, const char* item, int branches)
    {
        return Row(31, series, "branch", "Joint", model, item, "", {{10, std::to_string(branches)}});
    }
    CatalogueText& BranchBox(const char* series, const char* model, int ports)
    {
        return Row(33, series, "branchbox", "Branch Box", model, "ITEM_BRANCHBOX", "0",
                   {{8, std::to_string(ports)}, {31, "1"}});
    }
    // Any row: the common columns (frequency "50", refrigerant "3") and the columns a test sets.
    CatalogueText& Any(int width, const char* series, const char* key, const char* type, const char* model,
                       const char* item, const char* ul, const std::map<int, std::string>& cols)
    {
        // Adds no defaults of its own: a column such as 117, which Outdoor fills in, has to be in
        // cols here.
        return Row(width, series, key, type, model, item, ul, cols);
    }
    // The reference is valid only as long as this object lives, and later rows change the text
    // behind it.
    const std::string& Text() const { return m_text; }

private:
    // The width must be at least 8 for the common columns, and each key in cops must lie from 0 to
    // width - 1.
    CatalogueText& Row(int width, const char* series, const char* key, const char* type, const char* model,
                       const char* item, const char* ul, const std::map<int, std::string>& cols)
    {
        std::vector<std::string> c(static_cast<size_t>(width));
        c[0] = series;
        c[1] = key;
        c[2] = type;
        c[3] = model;
        c[4] = item;
        c[5] = "50";
        c[6] = "3";
        c[7] = ul;
        // Laid over the common columns last, so a key below 8 replaces one: {5, "60"} makes a 60
        // Hz row.
        for (const auto& [col, text] : cols)
            c[size_t(col)] = text;
        for (int i = 0; i < width; ++i) {
            // Empty columns keep their comma, so a row of width 31 has 30 commas and each value
            // stays at its column number.
            if (i)
                m_text += ',';
            m_text += c[size_t(i)];
        }
        m_text += "\r\n";
        return *this;
    }
    std::string m_text = "series,key,type,model,item,hz,refrigerant,ul\r\n";
};
