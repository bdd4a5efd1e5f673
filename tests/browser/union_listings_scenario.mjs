// The weekly union, union transaction listing, fringe listing and time-off definitions at the browser on the
// demo company: the clerk opens each list from the Reports menu, adds a weekly definition through its form
// (it is listed), begins one of each other family and gives it up (nothing added), and closes each list.
import { answer, check, control, message, open, rows, signedIn, top, until } from "./helpers.mjs";

const families = [
  { exportName: "BROWSEPRWEEKLYUNIONREPORTLIMITS@F", list: "BrowsePRWeeklyUnionReportLimits", form: "UpdatePRWeeklyUnionReportLimits" },
  { exportName: "BROWSEPRUNTRANSLISTLIMITS@F", list: "BrowsePRUnTransListLimits", form: "UpdatePRUnTransListLimits" },
  { exportName: "BROWSEFRINGEBENEFITLISTINGLIMITS@F", list: "BrowseFringeBenefitListingLimits", form: "UpdateFringeBenefitListingLimits" },
  { exportName: "BROWSEVACATIONREPORTLIMITS@F", list: "BrowseVacationReportLimits", form: "UpdateVacationReportLimits" },
];

export const unionListingsScenario = {
  name: "union listings: the weekly, listing, fringe and time-off definitions",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    for (const [i, f] of families.entries()) {
      await t.step(`${f.list} from the menu`, async () => {
        await open(page, f.exportName, f.list);
        check(await control(page, "?Browse:1").count() === 1, "the list of definitions");
      });

      const before = (await rows(page)).length;
      await t.step(`${f.form} from Add`, async () => {
        await control(page, "?Insert").click();
        await top(page, f.form).waitFor();
        await control(page, "?PRLIM:REPORTTITLE").fill("Crew week");
        if (i === 0) {
          await control(page, "?PRLIM:DATEFROM").fill("1/18/25");
          await control(page, "?OK").click();
        } else {
          await control(page, "?Cancel").click();
          if (await message(page).count()) await answer(page, "Yes");
        }
        await top(page, f.list).waitFor();
        const wanted = i === 0 ? before + 1 : before;
        await until(async () => (await rows(page)).length === wanted, i === 0 ? "the definition listed" : "nothing added");
      });

      await t.step(`${f.list} closed`, async () => {
        await control(page, "?Close").click();
        await top(page, f.list).waitFor({ state: "detached" });
      });
    }
  },
};
