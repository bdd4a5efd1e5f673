// The windows the server sends, drawn and kept up to date: a "state" replaces every window, a "change" adds
// windows whole and applies diffs, redrawing only the windows or controls that changed, and a refusal is
// told in the window it was for. Only the window on top takes input. What the page holds is in state.js,
// the drawing of a window in draw.js, lists in lists.js and the clerk's input in input.js.

import { applyDiff, caughtUp, onHeldKey, page, quietly, sectionOf, topId, windows } from "./state.js";
import { keepSecret, plain } from "./elements.js";
import { control, drawWindow, tidy } from "./draw.js";
import { fitLists, onBarDown, onWheel } from "./lists.js";
import { onBringForward, onChange, onClick, onContextMenu, onDoubleClick, onFocus, onKey, onLeave, onStrayKey, remember,
  restore } from "./input.js";

export { plain };

export function stateNumber() { return page.seen; }
export function windowCount() { return page.order.length; }

export function mount(element) {
  page.root = element;
  const root = element;
  root.addEventListener("click", onClick);
  root.addEventListener("dblclick", onDoubleClick);
  root.addEventListener("change", onChange);
  root.addEventListener("keydown", onKey);
  root.addEventListener("focusin", onFocus);
  root.addEventListener("focusout", onLeave);
  root.addEventListener("wheel", onWheel, { passive: false });
  let fitting = false;
  window.addEventListener("resize", () => {
    if (fitting) return;
    fitting = true;
    requestAnimationFrame(() => {
      fitting = false;
      fitLists();
    });
  });
  root.addEventListener("pointerdown", onBarDown);
  root.addEventListener("pointerdown", onBringForward);
  document.addEventListener("keydown", onStrayKey);
  document.addEventListener("keydown", onHeldKey, { capture: true });
  root.addEventListener("contextmenu", onContextMenu);
}

// After a question goes the focus is on the page's body: it goes back to the window on top, so that its keys
// (Esc, Tab) reach it.
export function refocus() {
  const el = document.activeElement;
  if (el && el !== document.body && el.isConnected) return;
  if (document.querySelector("dialog[open]")) return;
  restore({});
}

export function clear() {
  windows.clear();
  page.order = [];
  page.seen = 0;
  if (page.root) page.root.replaceChildren();
}

// A "state" message replaces every window; a "change" message adds new windows whole and applies diffs.
export function apply(message) {
  const kept = remember();
  const redraw = new Set();
  const patches = new Map();
  // Controls replaced or moved under the focus are not the clerk leaving them: the browser takes a field
  // it removes as changed, which must not send what the clerk has typed so far.
  if (message.kind === "state") {
    quietly(() => {
      windows.clear();
      page.root.replaceChildren();
    });
  }
  for (const w of message.windows) {
    if (w.snapshot) {
      windows.set(w.id, w.snapshot);
      redraw.add(w.id);
    } else if (w.diff && windows.has(w.id)) {
      if (applyDiff(windows.get(w.id), w.diff)) redraw.add(w.id);
      else patches.set(w.id, w.diff);
    }
  }
  page.order = message.order;
  for (const id of [...windows.keys()]) if (!page.order.includes(id)) windows.delete(id);
  page.seen = message.number;
  const moved = page.movedTo;
  const named = moved && message.windows.find((w) => w.id === moved.window && "focus" in (w.snapshot || w.diff || {}));
  const focusNow = named ? (named.snapshot || named.diff).focus : undefined;
  if (moved && (moved.window !== topId() || (message.refusal && message.refusal.state === message.number)))
    page.movedTo = null;
  else if (moved && moved.target) {
    // On a button: kept there once the window has taken the field before it, until the window moves its focus.
    if (focusNow === moved.use) moved.confirmed = true;
    else if (focusNow !== undefined && moved.confirmed) page.movedTo = null;
  } else if (moved && focusNow === moved.use) page.movedTo = null;
  quietly(() => draw(redraw, patches));
  restore(kept);
  fitLists();
  caughtUp(message.taken, Boolean(message.question));
}

function draw(redraw, patches) {
  const present = new Map();
  const root = page.root;
  for (const section of root.querySelectorAll(":scope > section.window"))
    present.set(Number(section.dataset.window), section);
  for (const [id, section] of present) if (!windows.has(id)) section.remove();
  for (const id of page.order) {
    const snap = windows.get(id);
    let section = present.get(id);
    if (!section || redraw.has(id)) {
      const fresh = drawWindow(id, snap);
      if (section) section.replaceWith(fresh);
      section = fresh;
      tidy(section);
    } else if (patches.has(id)) {
      section.querySelector(".caption").textContent = plain(snap.caption);
      for (const c of patches.get(id).changed) {
        const old = section.querySelector(`[data-n="${c.number}"]`);
        if (!old) continue;
        const fresh = control(snap, id, c);
        // The field the clerk is typing into stays when it would be drawn the same (a drop list keeps its
        // type-ahead, a text field its caret).
        if (old === document.activeElement && (old.tagName === "SELECT" || old.tagName === "TEXTAREA" ||
            (old.tagName === "INPUT" && old.type === "text")) && old.outerHTML === fresh.outerHTML)
          continue;
        keepSecret(old, fresh, c);
        old.replaceWith(fresh);
      }
      tidy(section);
    }
    const top = id === topId();
    section.classList.toggle("beneath", !top);
    // A window behind takes no keys; a click on it brings it forward (onBringForward).
    section.querySelector(":scope > .body").inert = !top;
    section.removeAttribute("inert");
    if (!section.isConnected) root.append(section);
  }
  // The windows keep their places side by side, in the order they were opened; moving one that holds the
  // focus would take the focus from the field the clerk is typing in.
  const sections = [...root.querySelectorAll(":scope > section.window")];
  const sorted = [...sections].sort((a, b) => Number(a.dataset.window) - Number(b.dataset.window));
  if (sorted.some((s, i) => s !== sections[i])) for (const s of sorted) root.append(s);
  drawNote();
}

// ---- What the window refused, told in the window ----

let note = null;                // { window, text, timer }

// A refused event of the clerk is told under the caption of the window it was for, naming the field and what
// was not taken; false when that window is not drawn (the page tells it elsewhere then).
export function showNote(r) {
  const snap = windows.get(r.window);
  if (!snap) return false;
  const c = snap.controls.find((k) => k && k.use === r.control);
  const name = c ? labelOf(snap, c) : "";
  const what = r.text != null ? `"${r.text}"${name ? ` for ${name}` : ""} was not taken`
    : c && c.type === "Button" ? `${name || "The button"} was not pressed` : `Not taken${name ? ` in ${name}` : ""}`;
  clearTimeout(note?.timer);
  note = { window: r.window, text: `${what}: ${r.why}`, timer: setTimeout(() => { note = null; drawNote(); }, 8000) };
  drawNote();
  return true;
}

function drawNote() {
  for (const p of page.root.querySelectorAll("p.refusal-note")) p.remove();
  const section = note && sectionOf(note.window);
  if (!section) return;
  const p = document.createElement("p");
  p.className = "refusal-note";
  p.setAttribute("role", "status");
  p.dataset.use = "refusal:window";
  p.textContent = note.text;
  section.querySelector(".caption").after(p);
}

// What the clerk calls a control: its prompt, else its own text.
function labelOf(snap, c) {
  const prompt = snap.controls.find((k) => k && k.type === "Prompt" && k.linkedTo === c.number);
  return plain((prompt || c).text || "").replace(/:\s*$/, "").trim();
}
