// Text shared to the page: by a phone's share sheet (the manifest's
// share_target) or any address with ?text=… (title=, url= too).

const PARTS = ["text", "title", "url"];
// What the shared text is made of: the title is the shared page's name,
// which an app adds of its own accord and the post never held.
const SHARED = ["text", "url"];

// The shared text: the text, then the link where given and not in it
// already, separated by a blank; null when nothing was shared. The address
// is cleared (the title with it), so that a reload does not share it again.
export function takeSharedText(location, history) {
  const params = new URLSearchParams(location.search);
  if (!PARTS.some((name) => params.has(name))) return null;
  let shared = "";
  for (const name of SHARED) {
    const part = params.get(name) ?? "";
    if (part === "" || shared.includes(part)) continue;
    shared += (shared === "" ? "" : " ") + part;
  }
  const rest = new URLSearchParams(location.search);
  for (const name of PARTS) rest.delete(name);
  const query = rest.toString();
  history.replaceState(history.state, "", location.pathname + (query ? `?${query}` : "") + location.hash);
  return shared;
}
