// The sentence box's text, kept in the browser as the window keeps it in
// Zelk.dll: a phone may discard a background tab, and the text must be there
// when the user comes back. It is a draft: the last tab typed in wins, and
// the user's entries take the space first (storage.mjs).

import { TEXT } from "./messages.mjs";
import { readSentence, writeSentence } from "./storage.mjs";

const DEBOUNCE_MS = 400;

// Shows the stored sentence in box (an empty one too), or replaceWith (text
// shared to the page) kept at once in its place, and keeps what is typed;
// say(text, error) is told, once until it is kept again, when it cannot be.
export function keepSentence(storage, box, say, { debounce = DEBOUNCE_MS, timers = globalThis, replaceWith = null } = {}) {
  const stored = readSentence(storage);
  if (stored !== null) box.value = stored;
  let pending = null;
  let told = null;
  const keep = () => {
    pending = null;
    const problem = writeSentence(storage, box.value);
    if (problem && problem !== told) say(problem === "long" ? TEXT.sentenceTooLong : TEXT.sentenceNotKept, true);
    told = problem;
  };
  if (replaceWith !== null) {
    box.value = replaceWith;
    keep();
  }
  box.addEventListener("input", () => {
    if (pending !== null) timers.clearTimeout(pending);
    pending = timers.setTimeout(keep, debounce);
  });
  // Leaving the page (or a phone putting it away) keeps what is pending now.
  const flush = () => pending !== null && (timers.clearTimeout(pending), keep());
  globalThis.addEventListener?.("pagehide", flush);
  globalThis.document?.addEventListener("visibilitychange", () => document.visibilityState === "hidden" && flush());
}
