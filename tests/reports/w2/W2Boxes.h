// The boxes of the printed W-2 and W-3 copies, written from the forms' arrangement (the published Form W-2
// and W-3, the halves of the double-wide sheets, the quarters and strips of the 4-up pages), each box by
// the queue field or W-3 value printed in it, in thousandths of an inch from the page's top-left corner.
// A test reads the PDF's words back (pdftotext -bbox) and looks for every value inside its box.
#pragma once

#include <map>
#include <string>

#include "tests/reports/federal_returns/FormBoxes.h"

namespace tespr::testing::w2boxes {

using forms::Box;
using Boxes = std::map<std::string, Box>;

// How one copy of the published W-2 is arranged on a given stock.
struct Copy {
    int x = 0, y = 0, width = 7500;
    bool splitName = true;      // box e: first name and initial | last name | suffix
    bool stateTwoRows = false;  // per state line: 15 and 16, then 17 to 20 beneath
};

// The published W-2 copy: a left block half the width (a beside the form number, b, c over three rows,
// d, e and f), two columns of amounts on the right (1/2, 3/4, 5/6, 7/8, 9/10, 11 and 12a, 13 and 12b,
// 14 beside 12c and 12d), and the state and local lines across the foot. Rows are 0.33 in.
inline Boxes w2Copy(const Copy& c)
{
    constexpr int R = 330;
    auto X = [&](int eighthsTimes1000) { return c.x + eighthsTimes1000 * c.width / 8000; };   // x at n/8 of the width
    auto box = [&](int x1, int x2, int row, int rows = 1) { return Box{X(x1), c.y + row * R, X(x2) - X(x1), rows * R}; };
    // The columns in eighths of the width (times 1000): the left block ends at 4/8, the amounts split at 6/8.
    constexpr int L = 4000, M = 6000, W = 8000;
    Boxes b;
    b["W2SSN"] = box(1493, L, 0);
    b["W2FEDTAXID"] = box(0, L, 1);
    b["W2BOX1"] = box(L, M, 1), b["W2BOX2"] = box(M, W, 1);
    b["W2COMPANY"] = box(0, L, 2, 3);
    b["W2BOX3"] = box(L, M, 2), b["W2BOX4"] = box(M, W, 2);
    b["W2BOX5"] = box(L, M, 3), b["W2BOX6"] = box(M, W, 3);
    b["W2BOX7"] = box(L, M, 4), b["W2BOX8"] = box(M, W, 4);
    b["W2CONTROL"] = box(0, L, 5);
    b["W2BOX9"] = box(L, M, 5), b["W2BOX10"] = box(M, W, 5);
    if (c.splitName) {
        b["W2FIRSTMIDDLE"] = box(0, 1760, 6);
        b["W2LASTNOSUFFIX"] = box(1760, 3520, 6);
        b["W2SUFFIX"] = box(3520, L, 6);
    } else {
        b["W2FULLNAME"] = box(0, L, 6);
    }
    b["W2EMPLOYEE"] = box(0, L, 7, 3);
    b["W2BOX11"] = box(L, M, 6);
    b["W2BOX13"] = box(L, M, 7);
    b["W2BOX14"] = box(L, M, 8, 2);
    for (int i = 0; i < 4; ++i)
        b[std::string("W2BOX12") + char('A' + i)] = box(M, W, 6 + i);
    // The state lines: 15 | state ID | 16 | 17 | 18 | 19 | 20 in a row, or in two rows per line.
    for (int line = 0; line < 2; ++line) {
        const std::string s = line ? "B" : "";
        if (c.stateTwoRows) {
            const int row = 10 + 2 * line;
            b["W2BOX15STATE" + s] = box(0, 747, row);
            b["W2BOX15ID" + s] = box(747, 4267, row);
            b["W2BOX16" + s] = box(4267, W, row);
            b["W2BOX17" + s] = box(0, 2000, row + 1);
            b["W2BOX18" + s] = box(2000, L, row + 1);
            b["W2BOX19" + s] = box(L, M, row + 1);
            b["W2BOX20" + s] = box(M, W, row + 1);
        } else {
            const int row = 10 + line;
            b["W2BOX15STATE" + s] = box(0, 480, row);
            b["W2BOX15ID" + s] = box(480, 1920, row);
            b["W2BOX16" + s] = box(1920, 3093, row);
            b["W2BOX17" + s] = box(3093, L, row);
            b["W2BOX18" + s] = box(L, 5173, row);
            b["W2BOX19" + s] = box(5173, 6293, row);
            b["W2BOX20" + s] = box(6293, W, row);
        }
    }
    return b;
}

// The 4-up condensed quarter (4.0 x 5.5 in, three columns of 1.33 in, rows of 0.25 in under the copy
// caption): a over two rows | 1 | 2, 3 | 4; b | 5 | 6; c (four lines); d; e/f (four lines); 7 | 8 | 9;
// 10 | 11 | 12a; 13's marks stacked | 14 | 12b to 12d; two state lines; two local lines.
inline Boxes condensedQuarter(int x, int y)
{
    constexpr int R = 250, C1 = 1333, C2 = 2667, W = 4000;
    auto box = [&](int x1, int x2, int top, int h) { return Box{x + x1, y + top, x2 - x1, h}; };
    Boxes b;
    b["W2SSN"] = box(0, C1, 250, 2 * R);
    b["W2BOX1"] = box(C1, C2, 250, R), b["W2BOX2"] = box(C2, W, 250, R);
    b["W2BOX3"] = box(C1, C2, 250 + R, R), b["W2BOX4"] = box(C2, W, 250 + R, R);
    b["W2FEDTAXID"] = box(0, C1, 250 + 2 * R, R);
    b["W2BOX5"] = box(C1, C2, 250 + 2 * R, R), b["W2BOX6"] = box(C2, W, 250 + 2 * R, R);
    int top = 250 + 3 * R;
    b["W2COMPANY"] = box(0, W, top, 580);
    b["W2CONTROL"] = box(0, W, top += 580, R);
    b["W2EMPLOYEE"] = box(0, W, top += R, 580);
    top += 580;
    b["W2BOX7"] = box(0, C1, top, R), b["W2BOX8"] = box(C1, C2, top, R);
    top += R;
    b["W2BOX10"] = box(0, C1, top, R), b["W2BOX11"] = box(C1, C2, top, R);
    for (int i = 0; i < 4; ++i)
        b[std::string("W2BOX12") + char('A' + i)] = box(C2, W, top + i * R, R);
    top += R;
    for (int i = 0; i < 3; ++i)
        b[std::string("W2BOX13") + char('A' + i)] = box(0, C1, top + i * R, R);
    b["W2BOX14"] = box(C1, C2, top, 3 * R);
    top += 3 * R;
    for (int line = 0; line < 2; ++line, top += R) {
        const std::string s = line ? "B" : "";
        b["W2BOX15STATE" + s] = box(0, 500, top, R);
        b["W2BOX15ID" + s] = box(500, 2000, top, R);
        b["W2BOX16" + s] = box(2000, 3000, top, R);
        b["W2BOX17" + s] = box(3000, W, top, R);
    }
    for (int line = 0; line < 2; ++line, top += R) {
        const std::string s = line ? "B" : "";
        b["W2BOX18" + s] = box(0, C1, top, R);
        b["W2BOX19" + s] = box(C1, C2, top, R);
        b["W2BOX20" + s] = box(C2, W, top, R);
    }
    return b;
}

// The 4-up horizontal strip (8.5 x 2.75 in from 0.25 in, four columns): the title, c and e/f; 7, 8, 9,
// 10, 13, b, a; 1, 3, 5, 11, 14; 2, 4, 6, 12a to 12d; the two state-and-local lines across the foot.
inline Boxes horizontalStrip(int y)
{
    constexpr int R = 220, X1 = 250, X2 = 3050, X3 = 4750, X4 = 6500, X5 = 8250;
    auto box = [&](int x1, int x2, int top, int h) { return Box{x1, y + top, x2 - x1, h}; };
    auto row = [&](int i) { return 260 + i * R; };
    Boxes b;
    b["W2COMPANY"] = box(X1, X2, 560, 650);
    b["W2EMPLOYEE"] = box(X1, X2, 1210, 590);
    b["W2BOX7"] = box(X2, X3, row(0), R), b["W2BOX8"] = box(X2, X3, row(1), R);
    b["W2BOX10"] = box(X2, X3, row(3), R);
    b["W2BOX13"] = box(X2, X3, row(4), R);
    b["W2FEDTAXID"] = box(X2, X3, row(5), R), b["W2SSN"] = box(X2, X3, row(6), R);
    b["W2BOX1"] = box(X3, X4, row(0), R), b["W2BOX3"] = box(X3, X4, row(1), R);
    b["W2BOX5"] = box(X3, X4, row(2), R), b["W2BOX11"] = box(X3, X4, row(3), R);
    b["W2BOX14"] = box(X3, X4, row(4), 3 * R);
    b["W2BOX2"] = box(X4, X5, row(0), R), b["W2BOX4"] = box(X4, X5, row(1), R);
    b["W2BOX6"] = box(X4, X5, row(2), R);
    for (int i = 0; i < 4; ++i)
        b[std::string("W2BOX12") + char('A' + i)] = box(X4, X5, row(3 + i), R);
    const int cols[] = {X1, 650, 2250, 3450, 4550, 5750, 6850, X5};
    const char* names[] = {"W2BOX15STATE", "W2BOX15ID", "W2BOX16", "W2BOX17", "W2BOX18", "W2BOX19", "W2BOX20"};
    for (int line = 0; line < 2; ++line)
        for (int i = 0; i < 7; ++i)
            b[std::string(names[i]) + (line ? "B" : "")] =
                box(cols[i], cols[i + 1], line ? 2100 : 1830, line ? 230 : 270);
    return b;
}

// The published W-3 from 0.5 in (7.5 in wide, rows of 0.4 in; kinds of payer and employer 0.6 in).
inline Boxes w3Page()
{
    constexpr int X = 500, Y = 500, R = 400, H = 3750, Q = 5625, W = 7500;
    // A row's height unless told (GCC takes no local in a lambda's default argument).
    auto box = [&](int x1, int x2, int top, int h = 400) { return Box{X + x1, Y + top, x2 - x1, h}; };
    Boxes b;
    b["W3CONTROL"] = box(1200, H, 0);
    // Kind of Payer: seven boxes across its 3.4 in; Kind of Employer: five across the next 2.9 in; then
    // the third-party sick pay box.
    for (int i = 0; i < 7; ++i)
        b["PAYER" + std::to_string(i)] = box(i * 3400 / 7, (i + 1) * 3400 / 7, R, 600);
    for (int i = 0; i < 5; ++i)
        b["EMPTYPE" + std::to_string(i)] = box(3400 + i * 2900 / 5, 3400 + (i + 1) * 2900 / 5, R, 600);
    b["THIRDPARTYSICKPAY"] = box(6300, W, R, 600);
    int y = R + 600;
    b["COUNT"] = box(0, 1875, y), b["ESTABLISHMENT"] = box(1875, H, y);
    b["W3BOX1"] = box(H, Q, y), b["W3BOX2"] = box(Q, W, y);
    y += R;
    b["FEDTAXID"] = box(0, H, y), b["W3BOX3"] = box(H, Q, y), b["W3BOX4"] = box(Q, W, y);
    y += R;
    b["COMPANYNAME"] = box(0, H, y), b["W3BOX5"] = box(H, Q, y), b["W3BOX6"] = box(Q, W, y);
    y += R;
    b["COMPANY"] = box(0, H, y, 2 * R), b["W3BOX7"] = box(H, Q, y), b["W3BOX8"] = box(Q, W, y);
    y += R;
    b["W3BOX10"] = box(Q, W, y);
    y += R;
    b["W3BOX11"] = box(H, Q, y), b["W3BOX12"] = box(Q, W, y);
    y += R;
    b["STATE"] = box(0, 700, y), b["STATEID"] = box(700, H, y), b["W3BOX13"] = box(H, Q, y);
    y += R;
    b["BOX16"] = box(0, 1875, y), b["BOX17"] = box(1875, H, y), b["W3BOX14"] = box(H, W, y);
    y += R;
    b["BOX18"] = box(0, 1875, y), b["BOX19"] = box(1875, H, y);
    y += R;
    b["CONTACT"] = box(0, H, y), b["PHONE1"] = box(H, H + 500, y), b["PHONE2"] = box(H + 500, Q, y);
    y += R;
    b["FAX1"] = box(0, 500, y), b["FAX2"] = box(500, H, y), b["EMAIL"] = box(H, Q, y);
    return b;
}

} // namespace tespr::testing::w2boxes
