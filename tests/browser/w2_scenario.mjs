// The W-2 definitions at the browser on the demo company: the clerk opens the list from the Reports menu,
// adds a definition in the form with no forms to print and saves it, runs it (the W-2 run's progress
// window opens and closes itself, nothing else is shown), and deletes it.

import {
  check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, message, messageShown,
  pickRow, stored, top, until
} from "./helpers.mjs";

const title = "Year-end W-2 check";
const list = "BrowseW2Limits";
const form = "UpdateW2Limits";

export const w2Scenario = {
  name: "w2: a W-2 definition added, run and deleted",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSEW2LIMITS@F", list, "W-2 definitions");

    await t.step("a definition added through the form", async () => {
      await definitionStarted(page, form, title, { leave: false });
      await control(page, "?PRLIM:REPORTTYPE:N").check();
      await until(async () => await control(page, "?PRLIM:REPORTTYPE:N").isChecked(), "no IRS copies chosen");
      await definitionSaved(page, list, title);
      check(stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || STATEFEDERAL FROM PRLIMITS WHERE ReportTitle = '${title}'`) === "W2|N|N",
        "the new definition is not stored as a W-2 definition printing nothing");
    });

    await t.step("the definition run: its progress window closes itself", async () => {
      await pickRow(page, title);
      await control(page, "?Print").click();
      await top(page, list).waitFor();
      if (await message(page).count()) {
        const shown = await messageShown(page);
        throw new Error(`the run said "${shown.caption}": ${shown.text}`);
      }
    });

    await definitionDeleted(t, page, list, title);
  },
};
