// The check form designer at the browser on the demo company, which has no check form of its own yet: the
// shipped form is copied into the company's folder and opened, an object is moved and the form saved, and
// the company's file holds the move.
import { readFileSync } from "node:fs";
import path from "node:path";

import { check, control, open, rows, signedIn, top, until } from "./helpers.mjs";

export const designerScenario = {
  name: "designer: a check form edited in the form designer",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    let objects;
    await t.step("the shipped check form open in the designer", async () => {
      await open(page, "DESIGNCHECKFORM", "FormDesigner");
      objects = await until(async () => { const r = await rows(page, "?Objects"); return r.length > 40 && r; },
        "the form's objects listed");
      check((await rows(page, "?Names")).some((r) => r[0] === "PRCP:NetPayWTD"), "the print record's names listed");
    });

    await t.step("the PAY caption moved and the form saved", async () => {
      const i = objects.findIndex((r) => r[6] === "PAY");
      check(i >= 0, `no PAY object: ${JSON.stringify(objects.slice(0, 3))}`);
      await control(page, "?Objects").locator(`tr[data-row="${i + 1}"]`).click();
      await until(async () => (await control(page, "?X").inputValue()) === "0", "the PAY object's place shown");
      await control(page, "?X").fill("125");
      await control(page, "?X").press("Tab");
      await control(page, "?Change").click();
      await until(async () => (await rows(page, "?Objects"))[i][2] === "125", "the list shows the move");
      await control(page, "?Save").click();
      await control(page, "?Close").click();
      await top(page, "FormDesigner").waitFor({ state: "detached" });
      const text = readFileSync(path.join(t.company, "Paycheck.frm"), "utf8");
      check(/text x=125 y=1400 .*value="PAY"/.test(text), "the saved form holds the moved PAY caption");
    });
  },
};
