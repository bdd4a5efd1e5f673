// The quarterly and yearly federal return windows at the browser on the demo company: each opened from the
// Reports menu, a line shown with its figure, a figure typed into another line and taken, then the window
// closed by its Close button, which keeps the figures in the company's forms.ini.
import { existsSync } from "node:fs";
import path from "node:path";

import { check, control, message, messageShown, open, signedIn, top, until } from "./helpers.mjs";

const forms = [
  { title: "Form 941 (Before April 2020)", menu: "UPDATE941LIMITS@F", procedure: "Update941Limits", tab: "Lines 1-10",
    shown: "?MOD941_2", typed: "?MOD941_3" },
  { title: "Form 944", menu: "UPDATE944LIMITS@F", procedure: "Update944Limits", tab: "Lines 1-9",
    shown: "?MOD944_1", typed: "?MOD944_2" },
  { title: "Form 941 (2020 Layout)", menu: "UPDATE941LIMITS_2020@F", procedure: "Update941Limits_2020",
    tab: "Lines 1-8", shown: "?MOD941_2", typed: "?MOD941_3" },
  { title: "Form 940 Setup", menu: "UPDATE940LIMITS@F", procedure: "Update940Limits", tab: "Part 2",
    shown: "?TOTALPAYMENTS", typed: "?EXEMPTPAYMENTS" },
];

async function noMessage(page, what) {
  if (await message(page).count()) {
    const shown = await messageShown(page);
    throw new Error(`${what}: "${shown.caption}": ${shown.text}`);
  }
}

export const federalReturnsScenario = {
  name: "federal returns: each return window opened, a line typed and the window closed",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    for (const form of forms) {
      await t.step(`${form.title}: a line shown, a figure typed and the window closed`, async () => {
        await open(page, form.menu, form.procedure);
        await noMessage(page, `${form.title} opened with a message`);
        await top(page, form.procedure).getByRole("tab", { name: form.tab, exact: true }).click();
        const shown = control(page, form.shown);
        await shown.waitFor({ state: "visible" });
        await until(async () => (await shown.inputValue()).trim() !== "", `a figure on ${form.shown}`);
        const typed = control(page, form.typed);
        await typed.fill("12.34");
        await typed.press("Tab");
        await until(async () => (await typed.inputValue()).includes("12.34"), `12.34 taken on ${form.typed}`);
        await control(page, "?CLOSE").click();
        await until(async () => (await top(page, form.procedure).count()) === 0 || (await message(page).count()) > 0,
                    `${form.title} closed`);
        await noMessage(page, `${form.title} closed with a message`);
        check(existsSync(path.join(t.company, "forms.ini")), `${form.title} left no forms.ini in the company folder`);
      });
    }
  },
};
