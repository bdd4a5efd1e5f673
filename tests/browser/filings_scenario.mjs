// The quarter and the year filed by a clerk at the browser on the demo company, each through its definition
// list from the Reports menu: a federal quarter-end definition printed from its preview as a PDF, a Form 941
// definition whose return window shows the quarter's figures and prints, and a W-2 definition that prints the
// government copies and writes the electronic W-2 file. Every file is taken through the page's download: the
// PDFs are read back with pdftotext, the electronic file by a reader of the SSA's EFW2 layout.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";

import {
  answer, check, control, focusedUse, message, messageShown, open, pickBy, pickRow, rows, signedIn, stored, through, top, until
} from "./helpers.mjs";

// The year and quarter of a day number as the company stores dates (day 4 = 1 January 1801).
function quarterOf(day) {
  const d = new Date(Date.UTC(1801, 0, 1) + (day - 4) * 86400000);
  return { year: d.getUTCFullYear(), quarter: Math.floor(d.getUTCMonth() / 3) + 1 };
}

const preview = (page) => page.locator("dialog.question.preview[open]");
const offered = (page) => page.locator('#downloads a[data-use="download"]');

// Fails with what a message box says when one is up instead of what the step waits for.
async function noMessage(page, what) {
  if (await message(page).count()) {
    const shown = await messageShown(page);
    throw new Error(`${what}: "${shown.caption}": ${shown.text}`);
  }
}

async function previewShown(page, what) {
  await until(async () => (await preview(page).count()) > 0 || (await message(page).count()) > 0, `the ${what}'s preview`);
  await noMessage(page, `the ${what} said`);
  await until(async () => (await preview(page).locator("img").count()) >= 1, `a page of the ${what}`);
}

// Types a value as a clerk does, key by key, and leaves the field by Tab.
async function typed(page, use, value) {
  const field = control(page, use);
  await field.click();
  await field.press("Control+a");
  await field.pressSequentially(value, { delay: 15 });
  await field.press("Tab");
}

// The PDF's name typed in the save dialog the "Generate PDF File" tool opens; No to viewing it, as the
// browser offers it anyway.
async function pdfNamed(page, name, before) {
  const dialog = page.locator("dialog.question.file[open]");
  await dialog.waitFor();
  const field = dialog.locator('[data-use="files:name"]');
  await field.fill("");
  await field.pressSequentially(name, { delay: 15 });
  await dialog.locator('[data-use="button:OK"]').click();
  await dialog.waitFor({ state: "detached" });
  await until(async () => (await message(page).count()) > 0 || (await offered(page).count()) > before, "the PDF made");
  if (await message(page).count()) {
    const shown = await messageShown(page);
    check(shown.caption === "View PDF?", `making the PDF said "${shown.caption}": ${shown.text}`);
    await answer(page, "No");
  }
}

// The offered file at `index` (from 0, oldest first), taken through the browser's download and kept as an
// artifact.
async function takenAt(t, page, index) {
  const [download] = await Promise.all([page.waitForEvent("download"), offered(page).nth(index).click()]);
  const file = t.artifact(download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

// The file offered next after the `before` already offered.
async function taken(t, page, before, what) {
  await until(async () => (await offered(page).count()) > before, `the ${what} offered`);
  return takenAt(t, page, before);
}

function pdfText(file) {
  const r = spawnSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
  check(r.status === 0, `pdftotext cannot read ${file}: ${r.stderr}`);
  return r.stdout;
}

// A PDF whose text holds `title`.
function checkPdf(file, title) {
  check(readFileSync(file).subarray(0, 5).toString() === "%PDF-", `${file} is no PDF`);
  check(pdfText(file).includes(title), `${file} does not read "${title}"`);
}

// ---- The electronic W-2 file, read as the SSA's EFW2 publication lays it out ----

// Positions from 1, both ends included.
const field = (record, from, to) => record.slice(from - 1, to);
const amount = (record, from, to, what) => {
  const text = field(record, from, to);
  check(/^[0-9]+$/.test(text), `${what} "${text}" is not right-justified and zero-filled`);
  return BigInt(text);
};
// The money of an RW record and where RT totals it.
const totalled = [
  ["wages, tips and other compensation", [188, 198], [10, 24]],
  ["federal income tax withheld", [199, 209], [25, 39]],
  ["social security wages", [210, 220], [40, 54]],
  ["social security tax withheld", [221, 231], [55, 69]],
  ["Medicare wages and tips", [232, 242], [70, 84]],
  ["Medicare tax withheld", [243, 253], [85, 99]],
];

function readEfw2(file) {
  const text = readFileSync(file, "latin1");
  check(text.endsWith("\r\n"), "the file does not end in CR LF");
  const records = text.slice(0, -2).split("\r\n");
  const lengths = records.map((r) => r.length).filter((n) => n !== 512);
  check(lengths.length === 0, `records of ${lengths.join(", ")} characters, not 512`);
  const codes = records.map((r) => r.slice(0, 2));
  // RA, the employer's RE with its RW (each with its RO and RS records) and RT (RU, RV), then RF last.
  check(/^RARE(RW(RO)?(RS)*)+RT(RU)?(RV)?RF$/.test(codes.join("")), `the records run ${codes.join(" ")}`);
  const rw = records.filter((r) => r.startsWith("RW"));
  const rt = records.filter((r) => r.startsWith("RT"));  // one, as the order says
  check(amount(rt[0], 3, 9, "the RT count") === BigInt(rw.length), `RT counts ${field(rt[0], 3, 9)} of ${rw.length} RW records`);
  const rf = records[records.length - 1];
  check(amount(rf, 8, 16, "the RF count") === BigInt(rw.length), `RF counts ${field(rf, 8, 16)} of ${rw.length} RW records`);
  for (const [what, [from, to], [tFrom, tTo]] of totalled) {
    const sum = rw.reduce((n, r) => n + amount(r, from, to, `RW ${what}`), 0n);
    const total = amount(rt[0], tFrom, tTo, `RT ${what}`);
    check(total === sum, `RT ${what} ${total}, the RW records ${sum}`);
  }
  return {
    submitterEin: field(records[0], 3, 11),
    year: field(records[1], 3, 6),
    employerEin: field(records[1], 8, 16),
    employees: rw.map((r) => ({ ssn: field(r, 3, 11), wages: BigInt(field(r, 188, 198)), tax: BigInt(field(r, 199, 209)) })),
  };
}

const quarterTitle = "Clerk's federal quarter";
const returnTitle = "Clerk's Form 941";
const w2Title = "Clerk's W-2s and file";
const contact = "payroll@tessarodemo.example";

export const filingsScenario = {
  name: "filings: the quarter-end report, Form 941 and the W-2s printed and taken, with the electronic W-2 file",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    // The quarter and year of the demo's paid checks, which the year figures keep.
    const last = Number(stored(t, "SELECT COALESCE(MAX(CheckDate), 0) FROM PRTRANS WHERE Paid <> 0"));
    check(last > 0, "the demo company has no posted checks");
    const { year, quarter } = quarterOf(last);
    // The income tax withheld in the quarter, as the employees' year figures keep it (cents).
    const withheld = Number(stored(t, `SELECT COALESCE(SUM(Q${quarter}FedTaxUser), 0) FROM PRPRIOR WHERE EarningsYear = ${year}`));
    check(withheld > 0, `no income tax withheld in quarter ${quarter} of ${year}`);
    const pdfs = [];
    let efw2 = "";

    // A quarter-end definition through the list's Insert, the quarter and year chosen, saved by OK.
    async function quarterDefinition(title, kind) {
      await open(page, "BROWSEQUARTERENDLIMITS@F", "BrowseQuarterEndLimits");
      await control(page, "?Insert").click();
      await top(page, "UpdateQuarterEndLimits").waitFor();
      await typed(page, "?PRLIM:ReportTitle", title);
      await control(page, `?PRLIM:STATEFEDERAL:${kind}`).check();
      await control(page, `?PRLIM:QUARTER:${quarter}`).check();
      await until(async () => await control(page, `?PRLIM:QUARTER:${quarter}`).isChecked(), "the quarter chosen");
      await typed(page, "?PRLIM:W2YEAR", String(year));
      await control(page, "?OK").click();
      await top(page, "BrowseQuarterEndLimits").waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      const saved = stored(t, `SELECT STATEFEDERAL || '|' || QUARTER || '|' || W2YEAR FROM PRLIMITS WHERE ReportTitle = '${title.replace(/'/g, "''")}'`);
      check(saved === `${kind}|${quarter}|${year}`, `the definition keeps ${saved}`);
      await pickRow(page, title);
    }

    async function listClosed(list) {
      await top(page, list).waitFor();
      await control(page, "?Close").click();
      await top(page, list).waitFor({ state: "detached" });
    }

    await t.step("a federal quarter-end definition printed from its preview as a PDF", async () => {
      await quarterDefinition(quarterTitle, "F");
      await control(page, "?Print").click();
      await previewShown(page, "federal quarter-end report");
      const before = await offered(page).count();
      await preview(page).locator('[data-use="preview:Generate PDF File"]').click();
      await preview(page).waitFor({ state: "detached" });
      await pdfNamed(page, "clerk-quarter-end.pdf", before);
      const file = await taken(t, page, before, "quarter-end PDF");
      check(file.endsWith("clerk-quarter-end.pdf"), `the download is ${file}`);
      pdfs.push([file, "Federal End-Of-Quarter Report"]);
      // No employee of the demo passes the FUTA limit, so no list of them follows the print.
      await listClosed("BrowseQuarterEndLimits");
    });

    await t.step("a Form 941 definition: its window shows the quarter's withholding, signed and printed", async () => {
      await quarterDefinition(returnTitle, "1");
      await control(page, "?Print").click();
      const form = "Update941Limits_2020";
      await top(page, form).waitFor();
      await noMessage(page, "the 941 window opened with a message");
      await top(page, form).getByRole("tab", { name: "Lines 1-8", exact: true }).click();
      // Line 3: the income tax withheld in the quarter.
      const line3 = control(page, "?MOD941_3");
      await line3.waitFor({ state: "visible" });
      const shown = Math.round(Number((await line3.inputValue()).replace(/[, ]/g, "")) * 100);
      check(shown === withheld, `line 3 shows ${await line3.inputValue()}, the year figures hold ${withheld / 100}`);
      await top(page, form).getByRole("tab", { name: "Parts 4-5", exact: true }).click();
      await typed(page, "?PRINTEDNAMETITLE", "Dana Whitfield");
      await typed(page, "?SIGNERTITLE", "Payroll Manager");
      await typed(page, "?SIGNERPHONE", "(555) 555-0100");
      await control(page, "?PRINT").click();
      await previewShown(page, "Form 941");
      const before = await offered(page).count();
      await preview(page).locator('[data-use="button:Print"]').click();
      await preview(page).waitFor({ state: "detached" });
      const verify = await messageShown(page);
      check(verify.caption === "Remember to Verify", `after the print "${verify.caption}": ${verify.text}`);
      await answer(page, "OK");
      const file = await taken(t, page, before, "printed 941");
      pdfs.push([file, "Employer's QUARTERLY Federal Tax Return"]);
      await control(page, "?CLOSE").click();
      await until(async () => (await top(page, form).count()) === 0 || (await message(page).count()) > 0, "the 941 window closed");
      await noMessage(page, "the 941 window closed with a message");
      await listClosed("BrowseQuarterEndLimits");
    });

    const efw2Name = `clerk-w2-${year}.txt`;
    // A second employee in the year, so that the file's totals add more than one record: the carpenter's
    // year figures copied to employee 102 (who has a Social Security number) with every figure doubled,
    // as a year-end import would write them, and removed again at the end.
    const columns = stored(t, "SELECT name FROM pragma_table_info('PRPRIOR') WHERE name NOT IN ('_rid', '_ver')").split("\n");
    const values = columns.map((c) => c === "EmployeeID" ? "102" : c === "RECORDID" ? "(SELECT MAX(RECORDID) + 1 FROM PRPRIOR)"
      : /User$/i.test(c) ? `"${c}" * 2` : `"${c}"`);
    check(stored(t, `SELECT COUNT(*) FROM PRPRIOR WHERE EmployeeID = 102 AND EarningsYear = ${year}`) === "0",
      "employee 102 already has figures of the year");
    stored(t, `INSERT INTO PRPRIOR (${columns.map((c) => `"${c}"`).join(", ")}) SELECT ${values.join(", ")} FROM PRPRIOR ` +
      `WHERE EmployeeID = 101 AND EarningsYear = ${year}`);
    try {
      // An employee paid in the year without a Social Security number (one the earlier scenarios hired and
      // paid) would stop the file with an error list: the clerk gives each one his number first.
      await t.step("the employees paid in the year given their Social Security numbers", async () => {
        const missing = stored(t, `SELECT E.EmployeeID FROM PREMP E JOIN PRPRIOR P ON P.EmployeeID = E.EmployeeID ` +
          `WHERE P.EarningsYear = ${year} AND COALESCE(E.SSN, 0) = 0 ORDER BY 1`).split("\n").filter(Boolean);
        if (!missing.length) return;
        await open(page, "BROWSEPREMP@F", "BrowsePREmp");
        for (const [i, id] of missing.entries()) {
          await pickBy(page, 2, id);
          await control(page, "?Change").click();
          await top(page, "UpdatePREmp").waitFor();
          await top(page).getByRole("tab", { name: "Personal", exact: true }).click();
          await typed(page, "?PRE:SSN", `545-21-${String(1201 + i)}`);
          await control(page, "?OK").click();
          await through(page, "BrowsePREmp");
        }
        await listClosed("BrowsePREmp");
        check(stored(t, `SELECT COUNT(*) FROM PREMP WHERE EmployeeID IN (${missing.join(", ")}) AND COALESCE(SSN, 0) = 0`) === "0",
          "an employee paid in the year is still without a Social Security number");
      });

      await t.step("a W-2 definition with the electronic file and its notice by e-mail", async () => {
        await open(page, "BROWSEW2LIMITS@F", "BrowseW2Limits");
        await control(page, "?Insert").click();
        await top(page, "UpdateW2Limits").waitFor();
        await typed(page, "?PRLIM:ReportTitle", w2Title);
        await typed(page, "?PRLIM:W2YEAR", String(year));
        // Copy A on blank paper; no employees' copies, no W-3.
        await control(page, "?PRLIM:REPORTTYPE:A").check();
        await control(page, "?PRLIM:STATEFEDERAL:N").check();
        await control(page, "?PRLIM:REPORTBASEDON:N").check();
        await top(page).getByRole("tab", { name: "Electronic Filing", exact: true }).click();
        await control(page, "?PRLIM:INCLUDEGL").check();
        await until(async () => await control(page, "?LOC:FILENAME").isEnabled(), "the electronic file's fields enabled");
        await typed(page, "?LOC:FILENAME", efw2Name);
        await typed(page, "?PERSONALIDENTIFICATIONNUMBER", "TD24CLRK");
        await typed(page, "?PRLIM:FILENAME", "Dana Whitfield");
        await typed(page, "?PRLIM:NAMETO", "Payroll Manager");
        await typed(page, "?PRLIM:FIELDLIST", contact);
        check(await control(page, "?RETURNEMAIL").isDisabled(), "the notice's address is open before a method is chosen");
        await control(page, "?PREFERREDMETHOD:2").check();
        await until(async () => await control(page, "?PREFERREDMETHOD:2").isChecked(), "Postal Service chosen");
        check(await control(page, "?RETURNEMAIL").isDisabled(), "the notice's address is open for Postal Service");
        await control(page, "?PREFERREDMETHOD:1").check();
        await until(async () => await control(page, "?RETURNEMAIL").isEnabled(), "the notice's address enabled by Email");
        // Email without an address is refused, the address then asked for.
        await control(page, "?OK").click();
        const refused = await messageShown(page, "NOTE");
        check(refused.text === "Please supply an Email address.", `OK without the notice's address said: ${refused.text}`);
        await answer(page, "OK");
        await top(page, "UpdateW2Limits").waitFor();
        await until(async () => (await focusedUse(page)) === "?RETURNEMAIL", "the focus on the notice's address");
        await typed(page, "?RETURNEMAIL", contact);
        await control(page, "?OK").click();
        await top(page, "BrowseW2Limits").waitFor();
        await until(async () => (await rows(page)).some((r) => r[0] === w2Title), "the W-2 definition listed");
        const saved = stored(t, "SELECT W2YEAR || '|' || REPORTTYPE || '|' || INCLUDEGL || '|' || DEFERREDCOMPENSATION || '|' || " +
          `Groups || '|' || W2Filename FROM PRLIMITS WHERE ReportTitle = '${w2Title.replace(/'/g, "''")}'`);
        check(saved.startsWith(`${year}|A|1|1|${contact}|`) && saved.endsWith(`^${efw2Name}`), `the W-2 definition keeps ${saved}`);
      });

      await t.step("the W-2s printed and the electronic file written", async () => {
        await pickRow(page, w2Title);
        await control(page, "?Print").click();
        await messageShown(page, "W-2 Printing for IRS");
        await answer(page, "OK");
        await previewShown(page, "W-2s");
        const before = await offered(page).count();
        await preview(page).locator('[data-use="button:Print"]').click();
        await preview(page).waitFor({ state: "detached" });
        // The file's two notices, one after the other, answered before the files are taken.
        for (const caption of ["Reminder", "Electronic File Creation"]) {
          await until(async () => (await message(page).count()) === 1 &&
            (await message(page).locator(".title").textContent()) === caption, `the notice "${caption}"`);
          if (caption === "Reminder") {
            const text = await message(page).locator(".text").innerText();
            check(text.includes(efw2Name), `the reminder names no ${efw2Name}: ${text}`);
          }
          await message(page).locator('[data-use="button:OK"]').click();
        }
        await message(page).waitFor({ state: "detached" });
        await top(page, "BrowseW2Limits").waitFor();
        // Offered after the print: the W-2s' PDF, then the electronic file.
        const names = (await offered(page).allTextContents()).slice(before);
        // The W-2s' printout is named as the clerk knows it, not by the layout's procedure.
        check(names.length === 2 && names[0] === "W2 Report.pdf" && names[1] === efw2Name, `offered after the print: ${names}`);
        pdfs.push([await takenAt(t, page, before), "Wage and Tax Statement"]);
        efw2 = await takenAt(t, page, before + 1);
      });

      await t.step("the files read back", async () => {
        const money = (cents) => (cents / 100).toLocaleString("en-US", { minimumFractionDigits: 2 });
        for (const [file, title] of pdfs) checkPdf(file, title);
        // The quarter's report and the return both carry the quarter's withholding.
        for (const [file] of pdfs.slice(0, 2)) check(pdfText(file).includes(money(withheld)), `${file} does not show ${money(withheld)}`);

        const filed = readEfw2(efw2);
        const ein = stored(t, "SELECT FedTaxID FROM SYSTEMS").replace(/[^0-9]/g, "");
        check(ein.length === 9, `the company's EIN is "${ein}"`);
        check(filed.submitterEin === ein && filed.employerEin === ein, `the file's EINs ${filed.submitterEin}, ${filed.employerEin}, not ${ein}`);
        check(filed.year === String(year), `the file is of ${filed.year}`);
        // One RW record for each employee with figures of the year, who carries his Social Security number
        // and the income tax withheld over the year.
        const expected = stored(t, `SELECT REPLACE(E.SSN, '-', '') || '|' || P.YTDFedTaxUser FROM PRPRIOR P JOIN PREMP E ` +
          `ON E.EmployeeID = P.EmployeeID WHERE P.EarningsYear = ${year} ORDER BY 1`).split("\n").filter(Boolean);
        const got = filed.employees.map((e) => `${e.ssn}|${e.tax}`).sort();
        check(JSON.stringify(got) === JSON.stringify(expected), `the RW records hold ${got}, the year figures ${expected}`);
        check(filed.employees.every((e) => e.wages > 0n), "an RW record without wages");
      });
    } finally {
      stored(t, `DELETE FROM PRPRIOR WHERE EmployeeID = 102 AND EarningsYear = ${year}`);
    }
  },
};
