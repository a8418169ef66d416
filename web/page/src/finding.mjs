// Finding characters by their parts, and the coverage of the sentence.

import { TEXT } from "./messages.mjs";
import { $, say, showCoverage, showFound } from "./views.mjs";

function find(page) {
  const parts = $("parts").value.split(/\s+/).filter((part) => part);
  if (parts.length === 0) {
    $("found").replaceChildren();
    say("find-status", TEXT.noParts, true);
    $("parts").focus();
    return;
  }
  page.currentOptions();
  showFound(page.zelk.find(parts, $("exact").checked), parts);
}

export function wireFinding(page) {
  $("find").addEventListener("click", () => find(page));
  $("parts").addEventListener("keydown", (event) => {
    if (event.key === "Enter" && !event.ctrlKey) find(page);
  });
  $("coverage").addEventListener("click", () => {
    page.currentOptions();
    showCoverage(page.zelk.coverage($("sentence").value, 20));
  });
}
