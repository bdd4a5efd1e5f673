// The clerk's published state as JSON for the event stream, and the clerk's actions from JSON. Windows go
// out as their snapshots (whole) or as diffs against the state the browser already has; the rest of the
// state (question, progress, refusal, files written, help, cursor) is small and always goes out whole.
#pragma once

#include <cstdint>
#include <string>

#include "app/serve/BrowserUi.h"

namespace tespr::serve {

// {"kind":"state","number":N,"windows":[{"id":..,"snapshot":{..}}],"question":..,"progress":..,...}. A list
// kept by a browse carries "count" (rows in its whole list) and "first" (the place of its page's first row).
std::string stateJson(const BrowserState& s);
// {"kind":"change","number":N,"windows":[{"id":..,"diff":{..}} or {"id":..,"snapshot":{..}} for a new
// one],"order":[ids, the top last],...}: what a browser that drew `from` needs to draw `to`.
std::string changeJson(const BrowserState& from, const BrowserState& to);

// An action as the browser posts it: {"seen":N,"window":id,"event":{"kind":"Accepted","control":"?OK",...}}
// or {"seen":N,"answer":{"question":id,"choice":n,"text":..,"date":"2026-12-31",...}}. False, with the
// reason, for anything malformed.
bool parseAction(const std::string& body, std::uint64_t& seen, Action& action, std::string& why);

} // namespace tespr::serve
