// The page of `tespr serve` in Debian's Chromium, end to end: a fresh demo company with two clerks, the
// server on a free loopback port, the scenarios in headless Chromium with a screenshot after every step
// and at any failure, then the server stopped with SIGTERM; a server that does not exit cleanly (a leak
// under the sanitizers) fails the run.
//
//   node run.mjs TESPR ARTIFACTS
//
// TESPR_SCREENSHOTS=failures keeps only the screenshots of a failure (CI: a fifth of the run's time).
//
// Exits 77 (skipped) only when Chromium or playwright-core is missing.

import { spawn, spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, mkdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { scenarios } from "./scenarios.mjs";
import { dayScenario } from "./day_scenario.mjs";
import { pageScenarios } from "./page_scenarios.mjs";
import { processingScenario } from "./processing_scenario.mjs";
import { paperScenario } from "./paper_scenario.mjs";
import { paychecksScenario } from "./paychecks_scenario.mjs";
import { designerScenario } from "./designer_scenario.mjs";
import { designerReportsScenario } from "./designer_reports_scenario.mjs";
import { reportsScenario } from "./reports_scenario.mjs";
import { earningsDefinitionsScenario } from "./earnings_definitions_scenario.mjs";
import { deductionReportScenario } from "./deduction_report_scenario.mjs";
import { railroadScenario } from "./railroad_scenario.mjs";
import { unionListingsScenario } from "./union_listings_scenario.mjs";
import { commissionScenario } from "./commission_scenario.mjs";
import { commissionReportsScenario } from "./commission_reports_scenario.mjs";
import { employeeListsScenario } from "./employee_lists_scenario.mjs";
import { idCardsScenario } from "./id_cards_scenario.mjs";
import { quarterEndScenario } from "./quarter_end_scenario.mjs";
import { w2Scenario } from "./w2_scenario.mjs";
import { healthCoverageScenario } from "./health_coverage_scenario.mjs";
import { federalReturnsScenario } from "./federal_returns_scenario.mjs";
import { importsScenario } from "./imports_scenario.mjs";
import { paychexScenario } from "./paychex_scenario.mjs";
import { payPeriodScenario } from "./payperiod_scenario.mjs";
import { sessionEndScenario } from "./sessionend_scenario.mjs";
import { stateWageFileScenario } from "./state_wage_file_scenario.mjs";
import { certifiedScenario } from "./certified_scenario.mjs";
import { certifiedPayrollNumberScenario } from "./certified_payroll_number_scenario.mjs";
import { oshaScenario } from "./osha_scenario.mjs";
import { eeoScenario } from "./eeo_scenario.mjs";
import { wcauditScenario } from "./wcaudit_scenario.mjs";
import { liabilityScenario } from "./liability_scenario.mjs";
import { unionsScenario } from "./unions_scenario.mjs";
import { unemploymentScenario } from "./unemployment_scenario.mjs";
import { longPrintScenario } from "./long_print_scenario.mjs";
import { filingsScenario } from "./filings_scenario.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
if (process.argv.length !== 4) {
  console.error("usage: node run.mjs TESPR ARTIFACTS");
  process.exit(2);
}
const [tespr, artifacts] = process.argv.slice(2).map((p) => path.resolve(p));
const chromiumPath = process.env.TESPR_CHROMIUM || "/usr/bin/chromium";
if (!existsSync(chromiumPath)) {
  console.log(`SKIP: no Chromium at ${chromiumPath} (scripts/setup.sh installs it)`);
  process.exit(77);
}
let chromium;
try {
  ({ chromium } = await import(path.join(here, "node_modules/playwright-core/index.mjs")));
} catch {
  console.log("SKIP: no playwright-core in tests/browser/node_modules (scripts/test.sh runs npm ci there)");
  process.exit(77);
}

rmSync(artifacts, { recursive: true, force: true });
mkdirSync(artifacts, { recursive: true });
const work = mkdtempSync(path.join(tmpdir(), "tespr-browser-"));
const company = path.join(work, "company");

function run(args, options = {}) {
  const r = spawnSync(tespr, args, { encoding: "utf8", ...options });
  if (r.status !== 0) throw new Error(`tespr ${args.join(" ")} failed (${r.status ?? r.signal ?? r.error}): ${r.stderr}`);
  return r.stdout;
}

// The clerks: DEM, whom the demo adds with the setup rights, and CLK, a second clerk without any right to
// change the code dictionaries. No window keeps users, so CLK is written to the user file as the suite's
// user administration would.
const clerks = { DEM: "demo password 1", CLK: "second clerk 2" };

// TESPR_DEMO_COMPANY names a demo company already made (CTest's app.demo): copied rather than made again.
function makeCompany() {
  if (process.env.TESPR_DEMO_COMPANY) cpSync(process.env.TESPR_DEMO_COMPANY, company, { recursive: true });
  else run(["demo", company]);
  const sql = "INSERT INTO USERFILE (USERID, FirstName, LastName) VALUES ('CLK', 'Second', 'Clerk');";
  const r = spawnSync("sqlite3", [path.join(company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`cannot add the clerk CLK: ${r.stderr}`);
  for (const [user, password] of Object.entries(clerks))
    run(["passwd", user], { cwd: company, input: `${password}\n${password}\n` });
}

// Starts `tespr serve` on a free loopback port; answers the process and the address it printed.
function startServer() {
  // Every scenario signs DEM in from a browser of its own and leaves without signing out, as a closed tab
  // does: more seats than one user may hold by default.
  const server = spawn(tespr, ["serve", company, "--listen", "127.0.0.1:0", "--max-per-user", "64"],
    { stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  server.log = "";
  server.stderr.on("data", (d) => { server.log += d; });
  server.exited = new Promise((resolve) => server.on("exit", (code, signal) => resolve({ code, signal })));
  const address = new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => {
      out += d;
      const m = /^serving .* at (http:\/\/\S+)$/m.exec(out);
      if (m) resolve(m[1]);
    });
    server.exited.then(({ code }) => reject(new Error(`tespr serve exited (${code}) before serving: ${server.log}`)));
    // Unref'd (as the wait for the server's exit below): a timer left running would hold the run open.
    setTimeout(() => reject(new Error("tespr serve printed no address in 60 s")), 60000).unref();
  });
  return { server, address };
}

let server = null;
const failures = [];
try {
  makeCompany();
  const started = startServer();
  server = started.server;
  const address = await started.address;
  console.log(`serving at ${address}`);
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
  try {
    // TESPR_SCENARIOS=text runs only the scenarios whose names hold it (while working on one).
    const only = process.env.TESPR_SCENARIOS;
    // One scenario a line; the session-end scenario stays last.
    const all = [
      ...scenarios,
      ...pageScenarios,
      dayScenario,
      processingScenario,
      paperScenario,
      paychecksScenario,
      designerScenario,
      designerReportsScenario,
      importsScenario,
      paychexScenario,
      reportsScenario,
      earningsDefinitionsScenario,
      deductionReportScenario,
      railroadScenario,
      quarterEndScenario,
      payPeriodScenario,
      stateWageFileScenario,
      healthCoverageScenario,
      federalReturnsScenario,
      certifiedScenario,
      certifiedPayrollNumberScenario,
      w2Scenario,
      filingsScenario,
      unemploymentScenario,
      unionsScenario,
      unionListingsScenario,
      commissionScenario,
      commissionReportsScenario,
      employeeListsScenario,
      idCardsScenario,
      wcauditScenario,
      eeoScenario,
      oshaScenario,
      liabilityScenario,
      longPrintScenario,
      sessionEndScenario,
    ];
    for (const scenario of all) {
      if (only && !scenario.name.includes(only)) continue;
      const t = tester(browser, address, scenario.name);
      try {
        await scenario.run(t);
        console.log(`ok   ${scenario.name}`);
      } catch (e) {
        failures.push(`${scenario.name}: ${e.stack || e}`);
        console.log(`FAIL ${scenario.name}: ${e.stack || e}`);
        await t.shootAll("failure");
      } finally {
        await t.close();
      }
    }
  } finally {
    await browser.close();
  }
} catch (e) {
  failures.push(`setup: ${e.stack || e}`);
}

if (server && server.exitCode === null) {
  server.kill("SIGTERM");
  const { code, signal } = await Promise.race([server.exited,
    new Promise((resolve) => setTimeout(() => resolve({ code: null, signal: "timeout" }), 60000).unref())]);
  if (code !== 0) {
    failures.push(`the server did not stop cleanly on SIGTERM (exit ${code}, ${signal})`);
    server.kill("SIGKILL");
  }
}
if (failures.length && server) console.log(`server log:\n${server.log.split("\n").slice(-60).join("\n")}`);
rmSync(work, { recursive: true, force: true });
if (failures.length) {
  for (const f of failures) console.log(`FAILED: ${f}`);
  console.log(`\n${failures.length} failed; screenshots in ${artifacts}`);
  process.exit(1);
}
console.log(`all passed; screenshots in ${artifacts}`);

// ---- What a scenario is given ----

function tester(browser, address, scenarioName) {
  const contexts = [];
  const pages = [];
  let shot = 0;
  const slug = scenarioName.replace(/[^A-Za-z0-9]+/g, "-").replace(/^-|-$/g, "").toLowerCase();
  const t = {
    address,
    origin: address.replace(/\/$/, ""),
    tespr,
    company,
    clerks,
    // The server's process, whose starter's children are the clerks' session processes.
    serverPid: server.pid,
    // A new browser (its own cookies) with a page on the server.
    async browser() {
      const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
      context.setDefaultTimeout(20000);
      contexts.push(context);
      const page = await context.newPage();
      page.on("pageerror", (e) => failures.push(`${scenarioName}: script error in the page: ${e.stack || e.message}`));
      // The page keeps to the server's Content-Security-Policy: a violation fails the run.
      page.on("console", (m) => {
        if (/Content.Security.Policy/i.test(m.text())) failures.push(`${scenarioName}: ${m.text()}`);
      });
      pages.push(page);
      await page.goto(address);
      return page;
    },
    // One step: does it, then keeps a screenshot of every page open.
    async step(name, fn) {
      await fn();
      await t.shootAll(name);
    },
    async shootAll(name) {
      shot += 1;
      if (name !== "failure" && process.env.TESPR_SCREENSHOTS === "failures") return;
      const label = name.replace(/[^A-Za-z0-9]+/g, "-").toLowerCase();
      for (const [i, page] of pages.entries()) {
        if (page.isClosed()) continue;
        const file = `${slug}-${String(shot).padStart(2, "0")}-${label}${pages.length > 1 ? `-browser${i + 1}` : ""}.png`;
        await page.screenshot({ path: path.join(artifacts, file), fullPage: true }).catch(() => {});
      }
    },
    artifact(name) { return path.join(artifacts, `${slug}-${name}`); },
    async close() {
      for (const c of contexts) await c.close().catch(() => {});
    },
  };
  return t;
}
