// What every drawn control's element carries, for the modules that draw it and those that read it back: its
// number and use name, its id, its flags and colours, and what the field last showed or sent.

// "&Save" -> "Save", "A && B" -> "A & B".
export function plain(text) { return (text || "").replace(/&(&?)/g, "$1"); }

// The controls that hold a value the clerk gives.
export const fieldTypes = new Set(["Entry", "Spin", "Text", "Check", "Option", "List", "DropList", "Combo"]);

export function elementId(id, n) { return `w${id}-c${n}`; }

// The window's colours are 0xBBGGRR (-1 = the page's own); the page's #RRGGBB.
export function pageColour(n) {
  const hex = (v) => v.toString(16).padStart(2, "0");
  return `#${hex(n & 255)}${hex((n >> 8) & 255)}${hex((n >> 16) & 255)}`;
}

export function flags(el, c) {
  el.dataset.n = c.number;
  if (c.hidden) {
    el.hidden = true;
    el.dataset.hide = "1";
  }
  if (c.required) el.classList.add("required");
  if (c.tip) el.title = c.tip;
  if (c.colours && c.colours.text >= 0) el.style.color = pageColour(c.colours.text);
}

export function useOf(el, c, fallback) {
  if (c.use) el.dataset.use = c.use;
  else if (fallback) el.dataset.use = fallback;
}

export function isDirty(el) {
  return (el.tagName === "INPUT" && (el.type === "text" || el.type === "password") || el.tagName === "TEXTAREA" ||
    el.tagName === "SELECT") && el.value !== shownOf(el);
}

// What the field last showed or sent. A password input keeps it off the DOM: the server never sends the value,
// so it is what the clerk sent, held by the element alone.
export function shownOf(el) { return el.type === "password" ? (el.sent ?? "") : el.dataset.shown; }

export function setShown(el, value) {
  if (el.type === "password") el.sent = value;
  else el.dataset.shown = value;
}

// A masked field redrawn after the clerk sent it keeps what was typed while the server holds as many
// characters; otherwise it starts empty.
export function keepSecret(old, fresh, c) {
  if (!c.masked || old.type !== "password" || fresh.type !== "password" || old.sent === undefined) return;
  if ([...old.sent].length !== [...c.shown].length) return;
  fresh.value = old.sent;
  fresh.sent = old.sent;
}
