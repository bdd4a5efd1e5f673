// The page's calculator works sums out by parsing them; nothing typed is run as script.
import assert from "node:assert/strict";
import { test } from "node:test";

import { evaluate } from "../../app/web/calculator.js";

test("sums follow the usual precedence and brackets", () => {
  for (const [sum, result] of [["1+2*3", 7], ["(1+2)*3", 9], ["10/4", 2.5], ["-3+5", 2], ["2*-3", -6],
    ["0.1+0.2", 0.3], [" 12 . 5 * 2 ", 25], ["1.", 1], ["1e3/4", 250]])
    assert.equal(evaluate(sum), result, sum);
});

test("what is not a sum is refused", () => {
  for (const text of ["", "1+", "(1+2", "1/0", "alert(1)", "1;2", "2**3", "constructor"])
    assert.throws(() => evaluate(text), undefined, text);
});
