// What the page holds of the windows: each window's snapshot as last applied, their order, the state they
// come from, the element they are drawn in, and the focus the clerk moved ahead of the window. It sends the
// clerk's events, and holds the clerk's keys while a choice is out (hold, release, tabFrom).

import { act } from "./api.js";

export const windows = new Map();   // id -> snapshot, as last applied

// The page's own scalars, changed by the modules that draw and take input.
export const page = {
  order: [],                    // ids, the top last
  seen: 0,                      // the state the drawn windows come from
  root: null,
  restoring: false,             // focus moved by the page, not the clerk
  // The control the clerk moved the focus to, until a state shows the window took it: states published
  // before then still name the focus as it was, and must not pull the clerk back.
  movedTo: null,
};

// Runs f as the page's own doing: the focus and change events it causes are not the clerk's.
export function quietly(f) {
  page.restoring = true;
  try {
    return f();
  } finally {
    page.restoring = false;
  }
}

export function topId() { return page.order[page.order.length - 1]; }

export function ctl(snap, n) { return snap.controls[n - 1]; }

export function sectionOf(id) { return page.root.querySelector(`section.window[data-window="${id}"]`); }

// Applies a diff to the snapshot; true when the control tree changed, so the window is drawn anew.
export function applyDiff(snap, diff) {
  for (const key of ["caption", "at", "helpFile", "helpTopic", "font", "focus", "alerts"])
    if (key in diff) snap[key] = diff[key];
  let structural = diff.added.length > 0 || diff.removed.length > 0;
  for (const c of diff.changed) {
    const old = snap.controls[c.number - 1];
    if (!old || old.type !== c.type || old.parent !== c.parent || old.linkedTo !== c.linkedTo ||
        old.children.join() !== c.children.join() || !isLeaf(c))
      structural = true;
    snap.controls[c.number - 1] = c;
  }
  // controls[n - 1] stays control n: a removed control leaves a gap.
  for (const n of diff.removed) delete snap.controls[n - 1];
  for (const c of diff.added) snap.controls[c.number - 1] = c;
  return structural;
}

function isLeaf(c) { return !["Sheet", "Tab", "Group", "Option", "Radio"].includes(c.type); }

// The window on top an element is in, with its snapshot; null for a window behind.
export function windowOf(el) {
  const section = el.closest("section.window");
  if (!section) return null;
  const id = Number(section.dataset.window);
  if (id !== topId()) return null;
  return { id, snap: windows.get(id) };
}

export function controlOf(el, w) {
  const holder = el.closest("[data-n]");
  return holder ? ctl(w.snap, Number(holder.dataset.n)) : null;
}

export function send(w, event) {
  // Help asked again for the topic already published changes nothing in the state: the page is told.
  if (event.key === "F1" || (event.kind === "Accepted" && event.control === "?Help"))
    page.root.dispatchEvent(new CustomEvent("help-asked"));
  sentCount += 1;
  if (isChoice(w, event)) hold(sentCount);
  return act({ seen: page.seen, sent: sentCount, window: w.id, event });
}

// ---- Keys held while the window answers a choice ----
// A tab, a drop list's value, a check box or a radio chosen may show, hide or move the fields after it, and
// the browser would move the focus by the layout it has now: Tab would land in a field the window is about
// to hide, and what the clerk typed there would be lost. So from such a choice until the window's answer is
// drawn the clerk's keys are held, then played in order on the layout the window answered with.

let sentCount = 0;              // the actions this page sent; the state says how many the session took
let held = null;                // { after: the choice's count, keys: [...], timer }
const holdAtMost = 2000;        // a window that does not answer by then gets the keys all the same

// A state came: the session has taken `taken` of the page's actions. Once it has taken the choice the keys
// wait for, they are played (or dropped where the answer asks a question).
export function caughtUp(taken, asked) {
  // After a reload the page's count starts again from what the session has taken.
  if (taken > sentCount) sentCount = taken;
  if (held && taken >= held.after) release(asked);
}

function isChoice(w, event) {
  const c = w.snap.controls.find((k) => k && k.use === event.control);
  if (!c) return false;
  if (event.kind === "NewSelection") return c.type === "Sheet" || c.type === "DropList" || c.type === "Option";
  return event.kind === "Accepted" && event.text !== undefined && ["DropList", "Check", "Option"].includes(c.type);
}

function hold(after) {
  if (held) held.after = after;
  else held = { after, keys: [], timer: setTimeout(release, holdAtMost) };
}

// A key the page took itself that goes after the choice it sent, where keys are held.
export function holdAlso(e, el) {
  if (held) held.keys.push(heldKey(e, el));
}

function placeOf(el) {
  const section = el && el.closest && el.closest("section.window");
  return section ? { window: Number(section.dataset.window), use: el.dataset.use } : null;
}

export function onHeldKey(e) {
  if (!held || e.defaultPrevented || ["Shift", "Control", "Alt", "Meta", "CapsLock"].includes(e.key)) return;
  if (document.querySelector("dialog[open]")) return;
  const el = document.activeElement;
  if (el && el !== document.body && !page.root.contains(el)) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  held.keys.push(heldKey(e, el));
}

// Keys played go on from where the one before left the focus; only the first starts where the clerk was.
function heldKey(e, el) {
  return { key: e.key, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, altKey: e.altKey, metaKey: e.metaKey,
    from: held.keys.length === 0 ? placeOf(el) : null };
}

function release(asked = false) {
  if (!held) return;
  const { keys, timer } = held;
  clearTimeout(timer);
  held = null;
  // Keys meant for the window do not answer a question it opened meanwhile.
  if (asked || document.querySelector("dialog[open]")) return;
  for (let i = 0; i < keys.length; i++) {
    // A key played made a choice again: the rest wait for that answer.
    if (held) {
      held.keys.push({ ...keys[i], from: placeOf(document.activeElement) }, ...keys.slice(i + 1));
      return;
    }
    play(keys[i]);
  }
}

function typesText(el) {
  return el && (el.tagName === "TEXTAREA" || (el.tagName === "INPUT" && (el.type === "text" || el.type === "password"))) &&
    !el.readOnly && !el.disabled;
}

function play(k) {
  const el = document.activeElement;
  if (k.key === "Tab") {
    tabFrom(k.from, k.shiftKey);
    return;
  }
  const plainKey = !k.ctrlKey && !k.altKey && !k.metaKey;
  if (plainKey && typesText(el) && (k.key.length === 1 || k.key === "Backspace")) {
    const from = el.selectionStart ?? el.value.length, to = el.selectionEnd ?? from;
    if (k.key === "Backspace") el.setRangeText("", from === to ? Math.max(0, from - 1) : from, to, "end");
    else if (!(el.maxLength > 0 && el.value.length - (to - from) >= el.maxLength)) el.setRangeText(k.key, from, to, "end");
    return;
  }
  // Any other key goes to the page's own handling of it, as it would have.
  const target = el && page.root.contains(el) ? el : document.body;
  const ev = new KeyboardEvent("keydown", { key: k.key, shiftKey: k.shiftKey, ctrlKey: k.ctrlKey, altKey: k.altKey,
    metaKey: k.metaKey, bubbles: true, cancelable: true });
  target.dispatchEvent(ev);
  if (!ev.defaultPrevented && target.tagName === "BUTTON" && (k.key === "Enter" || k.key === " ")) target.click();
}

// Tab as the browser takes it, on the layout drawn now, from where the clerk pressed it: the next control of
// the window on top that takes the focus (an option at its chosen radio, once), round to the first.
function tabFrom(from, back) {
  const id = topId();
  const section = sectionOf(id);
  if (!section) return;
  const all = [...section.querySelectorAll("input:not([type=hidden]), select, textarea, button, table[tabindex]")];
  let at = from && from.window === id && from.use ? all.findIndex((el) => el.dataset.use === from.use) : -1;
  if (at < 0) at = all.indexOf(document.activeElement);
  const start = all[at];
  const takes = (el) => !el.disabled && !el.closest("[hidden], fieldset:disabled, [inert]") && el.tabIndex >= 0 &&
    el.getClientRects().length > 0 && !(el.type === "radio" && start && start.type === "radio" && el.name === start.name) &&
    !(el.type === "radio" && !el.checked && el.closest("fieldset.option")?.querySelector("input:checked:not(:disabled)"));
  const n = all.length;
  for (let k = 1; k <= n; k++) {
    const el = all[(((at < 0 ? (back ? 0 : -1) : at) + (back ? -k : k)) % n + n) % n];
    if (!takes(el)) continue;
    el.focus();
    if (typesText(el)) el.select();
    return;
  }
}
