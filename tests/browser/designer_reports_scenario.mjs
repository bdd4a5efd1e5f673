// The designed federal earnings at the browser on the demo company, which has no form of it yet: the menu
// opens the form designer on a new form, the clerk puts the employee's name and year-to-date gross on it and
// saves it; opened again, the menu prints it to the previewer, whose toolbar offers the PDF and its e-mail
// but no export, and the clerk closes it.
import { existsSync, readFileSync, rmSync } from "node:fs";
import path from "node:path";

import { check, control, message, open, rows, signedIn, top, until } from "./helpers.mjs";

async function addField(page, value, x, picture = "") {
  await control(page, "?Kind").selectOption("field");
  for (const [use, text] of [["?X", x], ["?Y", "0"], ["?Width", "2500"], ["?Height", "200"], ["?Value", value],
                             ["?Picture", picture]]) {
    await control(page, use).fill(text);
    await control(page, use).press("Tab");
  }
  await control(page, "?Add").click();
  await until(async () => (await rows(page, "?Objects")).some((r) => r[6] === value), `${value} on the form`);
}

export const designerReportsScenario = {
  name: "designer reports: a federal earnings form drawn, saved and printed to the previewer",
  async run(t) {
    const page = await t.browser();
    const form = path.join(t.company, "Federal Earnings.frm");
    rmSync(form, { force: true });
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("a new form drawn in the designer and saved", async () => {
      await open(page, "PRINTFEDEARNINGSQL@F", "FormDesigner");
      check((await rows(page, "?Names")).some((r) => r[0] === "PRP:YTDFedGross"), "the year figures' names listed");
      await addField(page, "PRE:FullName", "0");
      await addField(page, "PRP:YTDFedGross", "3000", "@n-15.2");
      await control(page, "?Save").click();
      await control(page, "?Close").click();
      await top(page, "FormDesigner").waitFor({ state: "detached" });
      check(existsSync(form), "no form file saved in the company's folder");
      check(/field .*value="PRP:YTDFedGross" picture="@n-15.2"/.test(readFileSync(form, "utf8")), "the saved form lacks the gross");
    });

    await t.step("the saved form printed to the previewer and closed", async () => {
      await page.click('[data-use="menu:PRINTFEDEARNINGSQL@F"]');
      const preview = page.locator("dialog.question.preview[open]");
      await preview.waitFor();
      check(await message(page).count() === 0, "a message came with the preview");
      await until(async () => (await preview.locator("img").count()) >= 1, "a page of the report");
      check(await preview.locator('[data-use="preview:Generate PDF File"]').count() === 1, "no PDF button");
      check(await preview.locator('[data-use="preview:Email Report (pdf)"]').count() === 1, "no e-mail button");
      check(await preview.locator('[data-use="preview:Export This Report"]').count() === 0, "an export button");
      await preview.locator('[data-use="button:Close"]').click();
      await preview.waitFor({ state: "detached" });
    });
  },
};
