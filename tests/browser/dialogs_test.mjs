// The page's dialogs that the demo's windows do not reach in the scenarios (the previewer with Print, the
// printed report's download, the file dialog's listing, upload and answer, the calendar and the colour),
// each against a stand-in server that streams one question and keeps what the page sends back.
//
//   node dialogs_test.mjs ARTIFACTS        (exits 77 when Chromium or playwright-core is missing)

import { createServer } from "node:http";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { check, until } from "./helpers.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.join(here, "../../app/web");
const artifacts = path.resolve(process.argv[2] || "browser-artifacts");
const chromiumPath = process.env.TESPR_CHROMIUM || "/usr/bin/chromium";
if (!existsSync(chromiumPath)) {
  console.log(`SKIP: no Chromium at ${chromiumPath}`);
  process.exit(77);
}
let chromium;
try {
  ({ chromium } = await import(path.join(here, "node_modules/playwright-core/index.mjs")));
} catch {
  console.log("SKIP: no playwright-core in tests/browser/node_modules");
  process.exit(77);
}
mkdirSync(artifacts, { recursive: true });

const png = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");
const csrf = "c".repeat(64);

// ---- The stand-in server ----

const posted = [];          // { path, headers, body } of every POST
let stream = null;
let number = 0;
let current = null;

function state(fields) {
  number += 1;
  return { kind: "state", number, windows: [], order: [], question: null, progress: null, refusal: null,
    filesWritten: [], downloads: [], help: { file: "", topic: "" }, clipboard: "", cursor: "Arrow", beeps: 0,
    signedOut: false, ...fields };
}

function publish(fields) {
  current = state(fields);
  if (stream) stream.write(`event: state\ndata: ${JSON.stringify(current)}\n\n`);
}

const listing = {
  "": [{ name: "reports", dir: true, size: 0 }, { name: "notes.txt", dir: false, size: 12 }, { name: "old.rpt", dir: false, size: 99 }],
  reports: [{ name: "march.rpt", dir: false, size: 40 }],
};

const server = createServer((req, res) => {
  const url = new URL(req.url, "http://x");
  let body = [];
  req.on("data", (d) => body.push(d));
  req.on("end", () => {
    body = Buffer.concat(body);
    if (req.method === "POST") posted.push({ path: req.url, headers: req.headers, body });
    const send = (status, type, data) => { res.writeHead(status, { "Content-Type": type }); res.end(data); };
    const p = url.pathname;
    if (p === "/api/session" || p === "/api/signin") return send(200, "application/json", JSON.stringify({ user: "DEM", csrf }));
    if (p === "/api/menu") return send(200, "application/json", "[]");
    if (p === "/api/events") {
      res.writeHead(200, { "Content-Type": "text/event-stream" });
      stream = res;
      res.write(`event: state\ndata: ${JSON.stringify(current)}\n\n`);
      return;
    }
    if (p === "/api/action") return send(202, "text/plain", "taken");
    if (/^\/api\/preview\/\d+\/\d+$/.test(p)) return send(200, "image/png", png);
    if (p === "/api/download/d1") {
      res.writeHead(200, { "Content-Type": "application/pdf", "Content-Disposition": 'attachment; filename="States.pdf"' });
      return res.end("%PDF-1.7 stand-in");
    }
    if (p === "/api/files") {
      const dir = url.searchParams.get("dir") || "";
      return send(200, "application/json", JSON.stringify({ dir, entries: listing[dir] || [] }));
    }
    if (p === "/api/files/upload") return send(201, "text/plain", "kept");
    const file = path.join(web, p === "/" ? "index.html" : p);
    if (!file.startsWith(web) || !existsSync(file)) return send(404, "text/plain", "none");
    send(200, file.endsWith(".js") ? "text/javascript" : file.endsWith(".css") ? "text/css" : "text/html", readFileSync(file));
  });
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const address = `http://127.0.0.1:${server.address().port}/`;

const answers = () => posted.filter((p) => p.path === "/api/action").map((p) => JSON.parse(p.body).answer);
async function answered(question) {
  return until(() => answers().find((a) => a && a.question === question), `an answer to question ${question}`, 10000);
}

// ---- The cases ----

const failures = [];
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
page.setDefaultTimeout(10000);
page.on("pageerror", (e) => failures.push(`script error in the page: ${e.message}`));
page.on("console", (m) => { if (/Content.Security.Policy/i.test(m.text())) failures.push(m.text()); });

const cases = [
  ["previewer prints", async () => {
    publish({ question: { id: 1, kind: "Preview", title: "State Listing", text: "", choices: [], defaultChoice: 0,
      icon: "None", pageCount: 2 } });
    const dialog = page.locator("dialog.question.preview[open]");
    await dialog.waitFor();
    await until(() => dialog.locator("img").evaluateAll((imgs) => imgs.length === 2 &&
      imgs.every((i) => i.complete && i.naturalWidth === 1)), "both pages drawn");
    check(await dialog.locator('img[data-use="page:2"]').getAttribute("src") === "/api/preview/1/2", "page 2's address");
    await dialog.locator('[data-use="button:Print"]').click();
    check((await answered(1)).choice === 1, "Print did not answer 1");
  }],
  ["previewer closes", async () => {
    publish({ question: { id: 2, kind: "Preview", title: "", text: "", choices: [], defaultChoice: 0, icon: "None", pageCount: 1 } });
    await page.locator('dialog.question.preview[open] [data-use="button:Close"]').click();
    check((await answered(2)).choice === 0, "Close did not answer 0");
  }],
  ["printed report downloads", async () => {
    publish({ downloads: [{ id: "d1", name: "States.pdf" }] });
    const link = page.locator('a[data-use="download"]');
    await link.waitFor();
    const [download] = await Promise.all([page.waitForEvent("download"), link.click()]);
    const saved = path.join(artifacts, "dialogs-download.pdf");
    await download.saveAs(saved);
    check(readFileSync(saved, "latin1").startsWith("%PDF-"), "the download is not the PDF");
  }],
  ["file dialog browses, uploads and answers a relative path", async () => {
    publish({ question: { id: 3, kind: "File", title: "Open a Report", text: "", choices: [], defaultChoice: 0,
      icon: "None", file: { title: "Open a Report", fileName: "", filter: "Reports|*.rpt|All Files|*.*", save: false } } });
    const dialog = page.locator("dialog.question.file[open]");
    await dialog.locator('[data-use="entry:old.rpt"]').waitFor();
    check(await dialog.locator('[data-use="entry:notes.txt"]').count() === 0, "the filter let notes.txt through");
    check(await dialog.locator('a[data-use="files:download"]').first().getAttribute("href") ===
      "/api/files/download?path=old.rpt", "the download link of old.rpt");
    await dialog.locator('[data-use="entry:reports"]').click();
    await dialog.locator('[data-use="entry:march.rpt"]').waitFor();
    await dialog.locator('[data-use="files:upload"]').setInputFiles({ name: "april.rpt", mimeType: "text/plain",
      buffer: Buffer.from("april figures") });
    const up = await until(() => posted.find((p) => p.path.startsWith("/api/files/upload")), "the upload");
    check(up.path === "/api/files/upload?dir=reports&name=april.rpt", `uploaded to ${up.path}`);
    check(up.body.toString() === "april figures" && up.headers["x-csrf-token"] === csrf, "the upload's body or token");
    await page.screenshot({ path: path.join(artifacts, "dialogs-file.png") });
    await dialog.locator('[data-use="button:OK"]').click();
    check((await answered(3)).text === "reports/april.rpt", "the answer is not the relative path");
  }],
  ["calendar and colour answer in the window's terms", async () => {
    publish({ question: { id: 4, kind: "Calendar", title: "Pay Date", text: "", choices: [], defaultChoice: 0,
      icon: "None", date: "2026-12-31" } });
    await page.locator('dialog.question.calendar[open] [data-use="date"]').fill("2027-01-15");
    await page.locator('dialog.question.calendar[open] [data-use="button:OK"]').click();
    check((await answered(4)).date === "2027-01-15", "the calendar's date");
    // 0x0000FF is red to the windows (0xBBGGRR).
    publish({ question: { id: 5, kind: "Colour", title: "", text: "", choices: [], defaultChoice: 0, icon: "None", colour: 255 } });
    const colour = page.locator('dialog.question.colour[open] [data-use="colour"]');
    check(await colour.inputValue() === "#ff0000", "red is not shown as red");
    await colour.fill("#0000ff");
    await page.locator('dialog.question.colour[open] [data-use="button:OK"]').click();
    check((await answered(5)).colour === 0xff0000, "blue is not answered as 0xFF0000");
  }],
];

publish({});
await page.goto(address);
await page.locator("#desk").waitFor({ state: "visible" });
for (const [name, run] of cases) {
  try {
    await run();
    console.log(`ok   ${name}`);
  } catch (e) {
    failures.push(`${name}: ${e.stack || e}`);
    await page.screenshot({ path: path.join(artifacts, `dialogs-failure-${name.replace(/\W+/g, "-")}.png`) }).catch(() => {});
  }
}
await browser.close();
if (stream) stream.end();
server.closeAllConnections?.();
server.close();
for (const f of failures) console.log(`FAIL ${f}`);
process.exit(failures.length ? 1 : 0);
