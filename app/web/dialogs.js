// The questions a window asks, drawn as the page's own dialogs, and what goes with them: the progress
// window, refusals, printed reports offered for download, the help asked for.

import { act, post } from "./api.js";
import { plain, showNote, stateNumber } from "./render.js";
import { fileDialog } from "./files.js";
import { calculator } from "./calculator.js";

let open = null;        // { id, dialog } of the question drawn now

function el(tag, props = {}, ...kids) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (k === "use") e.dataset.use = v;
    else if (k === "class") e.className = v;
    else e[k] = v;
  }
  e.append(...kids);
  return e;
}

export function button(caption, use, onPress) {
  const b = el("button", { type: "button", use: use || `button:${plain(caption)}` }, plain(caption));
  b.addEventListener("click", onPress);
  return b;
}

// The previewer's pages are asked for a few at a time, those in view first: a long report's hundreds of
// pages never take all the browser's connections to the server (the clerk's own answer would wait behind
// them), and once the previewer is answered no page of it is asked for again: the server has none then.
const pagesAtOnce = 2;
const pageLoaders = new WeakMap();    // dialog → its loader

function pageLoader(dialog, pages) {
  const wanted = [];
  let asking = 0;
  let stopped = false;
  const next = () => {
    while (!stopped && asking < pagesAtOnce && wanted.length) {
      const img = wanted.shift();
      asking += 1;
      const done = () => { asking -= 1; next(); };
      img.addEventListener("load", done, { once: true });
      img.addEventListener("error", done, { once: true });
      img.src = img.dataset.page;
    }
  };
  const inView = new IntersectionObserver((entries) => {
    for (const e of entries) {
      if (!e.isIntersecting) continue;
      inView.unobserve(e.target);
      wanted.push(e.target);
    }
    wanted.sort((a, b) => Number(a.dataset.n) - Number(b.dataset.n));
    next();
  }, { root: pages, rootMargin: "100% 0px" });
  const loader = {
    watch(img) { inView.observe(img); },
    stop() {
      stopped = true;
      inView.disconnect();
      wanted.length = 0;
      for (const img of dialog.querySelectorAll("img[src]")) if (!img.complete) img.removeAttribute("src");
    },
  };
  pageLoaders.set(dialog, loader);
  return loader;
}

function stopPages(dialog) { pageLoaders.get(dialog)?.stop(); }

// Answers the question once; the dialog goes when the state without the question arrives.
function answerer(q, dialog) {
  let sent = false;
  return (fields) => {
    if (sent) return;
    sent = true;
    for (const b of dialog.querySelectorAll("button, input, select")) b.disabled = true;
    stopPages(dialog);
    act({ seen: stateNumber(), answer: { question: q.id, ...fields } });
  };
}

export function showQuestion(q, downloads) {
  if (open && q && open.id === q.id) {
    if (q.kind === "Message") offerWhileAsking(open.dialog, downloads);
    return;
  }
  if (open) {
    // Removed, not closed: closing gives the focus back to the control pressed before the question, which the
    // window may have moved from meanwhile (a refusal naming the field to mend); refocus follows the window.
    stopPages(open.dialog);
    open.dialog.remove();
    open = null;
  }
  if (!q) return;
  const dialog = el("dialog", { class: `question ${q.kind.toLowerCase()}`, use: `question:${q.kind}` });
  const answer = answerer(q, dialog);
  const title = q.title || { Calculator: "Calculator", Spelling: "Spelling", Calendar: "Calendar",
    Colour: "Colour", Font: "Font", PrinterSetup: "Print Setup", Preview: "Print Preview", Popup: "" }[q.kind] || "";
  if (title) dialog.append(el("h3", { class: "title" }, plain(title)));
  // Esc: the cautious answer each kind has.
  let cautious = () => answer({});
  builders[q.kind](q, dialog, answer, (f) => { cautious = f; });
  dialog.addEventListener("cancel", (e) => {
    e.preventDefault();
    cautious();
  });
  // Enter in a field of the question presses its OK.
  dialog.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" || e.target.tagName !== "INPUT" || e.target.type === "file") return;
    const ok = dialog.querySelector('[data-use="button:OK"]');
    if (!ok || ok.disabled) return;
    e.preventDefault();
    ok.click();
  });
  if (q.kind === "Message") offerWhileAsking(dialog, downloads);
  document.body.append(dialog);
  dialog.showModal();
  dialog.querySelector("button[autofocus]")?.focus();
  open = { id: q.id, dialog };
}

const builders = {
  Message(q, dialog, answer, onEsc) {
    const named = q.iconName || "";
    const body = el("div", { class: `message-body icon-${named ? "named" : q.icon.toLowerCase()}` });
    if (named) body.append(el("span", { class: "icon", use: `icon:${named}`, title: named, ariaHidden: "true" }));
    else if (q.icon !== "None") body.append(el("span", { class: "icon", use: `icon:${q.icon}`, ariaHidden: "true" }));
    const text = el("p", { class: "text" });
    q.text.split("|").forEach((line, i) => {
      if (i) text.append(el("br"));
      text.append(line);
    });
    body.append(text);
    const row = el("div", { class: "buttons" });
    q.choices.forEach((c, i) => {
      const b = button(c, null, () => answer({ choice: i + 1 }));
      if (i + 1 === q.defaultChoice) b.autofocus = true;
      row.append(b);
    });
    dialog.append(body, row);
    const names = q.choices.map((c) => plain(c).toLowerCase());
    const cautious = names.indexOf("cancel") >= 0 ? names.indexOf("cancel") : names.indexOf("no");
    onEsc(() => answer({ choice: (cautious >= 0 ? cautious : names.length - 1) + 1 }));
  },

  Popup(q, dialog, answer) {
    const menu = el("div", { class: "menu", role: "menu" });
    q.choices.forEach((item, i) => {
      if (item === "-") menu.append(el("hr"));
      else {
        // "~" before an item shows it greyed: it cannot be chosen.
        const greyed = item.startsWith("~");
        const text = greyed ? item.slice(1) : item;
        const b = button(text, `item:${plain(text)}`, () => answer({ choice: i + 1 }));
        b.disabled = greyed;
        b.setAttribute("role", "menuitem");
        menu.append(b);
      }
    });
    dialog.append(menu);
    onEscNone(dialog, answer);
  },

  Calendar(q, dialog, answer) {
    const input = el("input", { type: "date", value: q.date || "", use: "date" });
    dialog.append(el("label", {}, "Date ", input), okCancel(() => answer({ date: input.value || null }), () => answer({})));
  },

  Calculator(q, dialog, answer) {
    calculator(dialog, q.text, (result) => answer(result === null ? {} : { text: result }));
  },

  Spelling(q, dialog, answer) {
    const word = el("p", {}, "Not in the dictionary: ", el("strong", { use: "word" }, q.text));
    const input = el("input", { type: "text", value: q.choices[0] || q.text, use: "replacement" });
    const list = el("select", { size: Math.min(6, Math.max(2, q.choices.length)), use: "suggestions" });
    for (const s of q.choices) list.append(new Option(s));
    list.addEventListener("change", () => { input.value = list.value; });
    dialog.append(word, el("label", {}, "Change to ", input), list, el("div", { class: "buttons" },
      button("&Change", null, () => answer({ text: input.value })),
      button("&Ignore", null, () => answer({}))));
  },

  Colour(q, dialog, answer) {
    // The window's colours are 0xBBGGRR; the page's #RRGGBB.
    const hex = (n) => n.toString(16).padStart(2, "0");
    const c = q.colour;
    const input = el("input", { type: "color", use: "colour",
      value: `#${hex(c & 255)}${hex((c >> 8) & 255)}${hex((c >> 16) & 255)}` });
    const value = () => {
      const v = parseInt(input.value.slice(1), 16);
      return ((v & 255) << 16) | (v & 0xff00) | (v >> 16);
    };
    dialog.append(el("label", {}, "Colour ", input), okCancel(() => answer({ colour: value() }), () => answer({})));
  },

  Font(q, dialog, answer) {
    const f = q.font;
    const name = el("input", { type: "text", value: f.name, use: "font:name" });
    const size = el("input", { type: "number", min: 1, max: 200, value: f.size, use: "font:size" });
    const bold = el("input", { type: "checkbox", checked: f.style >= 700, use: "font:bold" });
    dialog.append(el("label", {}, "Font ", name), el("label", {}, "Size ", size), el("label", { class: "check" }, bold, "Bold"),
      okCancel(() => answer({ font: { name: name.value, size: Number(size.value) || f.size, colour: f.colour,
        style: bold.checked ? 700 : 400 } }), () => answer({})));
  },

  PrinterSetup(q, dialog, answer) {
    dialog.append(el("p", {}, "Printing gives a PDF to open or save in the browser."),
      okCancel(() => answer({ choice: 1 }), () => answer({ choice: 0 })));
  },

  Preview(q, dialog, answer) {
    const count = q.pageCount ?? q.pages ?? 0;
    const pages = el("div", { class: "pages", use: "pages" });
    const loader = pageLoader(dialog, pages);
    for (let n = 1; n <= count; n++) {
      const img = el("img", { alt: `Page ${n} of ${count}`, use: `page:${n}` });
      img.dataset.page = `/api/preview/${q.id}/${n}`;
      img.dataset.n = String(n);
      pages.append(img);
      loader.watch(img);
    }
    // The report's zoom: the page's width, the whole page, or a percentage of the page's own size; the
    // clerk may change it while looking.
    const zoom = el("select", { use: "preview:zoom" },
      el("option", { value: "width" }, "Page Width"), el("option", { value: "page" }, "Whole Page"));
    const percents = [50, 75, 100, 150, 200];
    if (q.zoom > 0 && !percents.includes(q.zoom)) percents.push(q.zoom);
    for (const p of percents.sort((a, b) => a - b)) zoom.append(el("option", { value: String(p) }, `${p}%`));
    zoom.value = q.fit === "width" || q.fit === "page" ? q.fit : String(q.zoom || 100);
    const apply = () => {
      const fit = zoom.value === "width" || zoom.value === "page" ? zoom.value : "zoom";
      pages.dataset.fit = fit;
      for (const img of pages.querySelectorAll("img")) {
        const sized = () => { img.style.width = fit === "zoom" ? `${(img.naturalWidth * Number(zoom.value)) / 100}px` : ""; };
        if (img.complete && img.naturalWidth) sized(); else img.addEventListener("load", sized, { once: true });
      }
    };
    zoom.addEventListener("change", apply);
    apply();
    // The report's toolbar (export, PDF, e-mail): choice 2 is the first of them.
    const tools = (q.choices || []).map((name, i) => {
      const b = button(name, `preview:${name}`, () => answer({ choice: i + 2 }));
      b.classList.add("tool");
      if (q.icons && q.icons[i]) b.dataset.icon = q.icons[i];
      return b;
    });
    // A previewer without Print shows none.
    const print = q.printable === false ? [] : [button("&Print", null, () => answer({ choice: 1 }))];
    dialog.append(el("p", { class: "count" }, `${count} page${count === 1 ? "" : "s"} `, el("label", {}, "Zoom ", zoom)), pages,
      el("div", { class: "buttons" }, ...print, ...tools, button("&Close", null, () => answer({ choice: 0 }))));
  },

  File(q, dialog, answer) { fileDialog(q, dialog, answer, false); },
  Folder(q, dialog, answer) { fileDialog(q, dialog, answer, true); },
};

function onEscNone(dialog, answer) {
  dialog.append(el("div", { class: "buttons" }, button("Cancel", null, () => answer({ choice: 0 }))));
}

export function okCancel(ok, cancel) {
  return el("div", { class: "buttons" }, button("&OK", null, ok), button("Cancel", null, cancel));
}

// ---- Progress, refusals, downloads ----

export function showProgress(box, p) {
  box.hidden = !p;
  if (!p) return;
  box.replaceChildren(el("h3", {}, plain(p.title)), el("progress", { max: 100, value: Math.max(0, p.percent) }),
    el("p", {}, `${p.percent}${p.percentText}`), el("p", {}, `${p.records} ${p.recordsText}`));
  if (p.line) box.append(el("p", {}, p.line));
  if (p.cancellable) box.append(button("Cancel", "progress:Cancel", (e) => {
    e.target.disabled = true;
    post("/api/cancel");
  }));
}

let lastRefusal = 0;
let refusalTimer = 0;

export function showRefusal(box, r) {
  if (!r || r.state <= lastRefusal) return;
  lastRefusal = r.state;
  // Where the clerk looks: in the window the refused event was for, while it is drawn.
  if (r.window && showNote(r)) return;
  box.textContent = r.why;
  box.hidden = false;
  clearTimeout(refusalTimer);
  refusalTimer = setTimeout(() => { box.hidden = true; }, 5000);
}

export function resetRefusals() { lastRefusal = 0; }

function downloadLinks(downloads) {
  return (downloads || []).map((d) => el("li", {}, el("a", { href: `/api/download/${encodeURIComponent(d.id)}`,
    download: d.name, use: "download" }, d.name)));
}

export function showDownloads(list, downloads) {
  const items = downloadLinks(downloads);
  list.replaceChildren(...items);
  list.closest("section").hidden = items.length === 0;
}

// A question blocks the page beneath it, while what it asks about ("Did all checks print properly?") may be
// a document just offered: the question shows what is offered, to open before answering.
function offerWhileAsking(dialog, downloads) {
  let list = dialog.querySelector("ul.offered");
  const items = downloadLinks(downloads).reverse();
  if (!items.length) {
    if (list) list.closest("details").remove();
    return;
  }
  if (!list) {
    list = el("ul", { class: "offered" });
    const box = el("details", { class: "offered", open: true }, el("summary", {}, "For you to take"), list);
    // After the answers, so that the default answer keeps the focus and Enter.
    dialog.append(box);
  }
  const key = (downloads || []).map((d) => d.id).join();
  if (list.dataset.key !== key) {
    list.dataset.key = key;
    list.replaceChildren(...items);
  }
}

// ---- Help ----

// The server has no help files to serve: the panel names the file and the topic asked for. Closed, it stays
// closed until another topic is asked for, or the same one again (helpAsked).
let helpDismissed = "";
let helpShown = "";

export function showHelp(box, help) {
  const file = (help && help.file) || "";
  const topic = (help && help.topic) || "";
  const key = `${file}\n${topic}`;
  if (!topic && !file) helpDismissed = "";
  box.hidden = (!topic && !file) || key === helpDismissed;
  if (box.hidden || key === helpShown) return;
  helpShown = key;
  const close = button("Close", "help:Close", () => {
    helpDismissed = key;
    helpShown = "";
    box.hidden = true;
  });
  box.replaceChildren(el("h3", {}, "Help"),
    el("p", {}, "Topic: ", el("span", { use: "help:topic" }, topic)),
    el("p", { hidden: !file }, "Help file: ", el("span", { use: "help:file" }, file)), close);
}

export function helpAsked() {
  helpDismissed = "";
  helpShown = "";
}

export function resetHelp(box) {
  helpDismissed = "";
  helpShown = "";
  box.hidden = true;
}
