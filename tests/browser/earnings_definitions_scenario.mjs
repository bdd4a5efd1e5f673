// The earnings report definitions at the browser on the demo company: the clerk opens the list from the
// Reports menu, adds a definition through its form, gives up a second one, and closes the list.

import {
  answer, check, control, definitionSaved, definitionsOpened, definitionStarted, message, rows, stored, top, until
} from "./helpers.mjs";

const title = "Crew hours by week";
const list = "BrowseEarningsDetailLimits";
const form = "UpdateEarningsDetailLimits";

export const earningsDefinitionsScenario = {
  name: "earnings definitions: add one, give up another",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSEEARNINGSDETAILLIMITS@F", list, "earnings definitions");

    let before = 0;
    await t.step("a definition added through the form", async () => {
      before = (await rows(page)).length;
      await definitionStarted(page, form, title, { leave: false });
      await definitionSaved(page, list, title);
      check(stored(t, `SELECT Report || '|' || LABELFORMAT FROM PRLIMITS WHERE ReportTitle = '${title}'`) === "Earnings Detail|D",
        "the new definition is not stored as an earnings definition of the detail format");
    });

    await t.step("a second definition given up", async () => {
      await definitionStarted(page, form, "Not wanted", { leave: false });
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, list).waitFor();
      await until(async () => (await rows(page)).length === before + 1, "only the first definition added");
      check(stored(t, "SELECT COUNT(*) FROM PRLIMITS WHERE ReportTitle = 'Not wanted'") === "0", "the given-up definition was stored");
    });

    await t.step("the list closed", async () => {
      await control(page, "?Close").click();
      await top(page, list).waitFor({ state: "detached" });
    });
  },
};
