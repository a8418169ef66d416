// The page: the window's commands (拆分, 复制, 拆分并复制, 库) and what the
// command-line tools add (还原, output forms, the set for every structure, finding
// characters by parts, coverage), on the engine in zelk-engine.js. Each job
// wires its own controls (commands, panel, finding, optionsForm); this
// starts the engine and hands them what they share.

import { wireCommands } from "./commands.mjs";
import { createZelk, EngineFault } from "./engine.mjs";
import { Entries } from "./entries.mjs";
import { wireFinding } from "./finding.mjs";
import { faultText, TEXT } from "./messages.mjs";
import { ModelDamagedError, ModelError, ModelNetworkError } from "./model.mjs";
import { wireOptions } from "./optionsForm.mjs";
import { wirePanel } from "./panel.mjs";
import { keepSentence } from "./sentence.mjs";
import { takeSharedText } from "./share.mjs";
import { EntryStore, SafeStorage } from "./storage.mjs";
import { TaskRunner } from "./tasks.mjs";
import { $, clearFieldFaults, progress, say } from "./views.mjs";

const status = (text, error) => say("status", text, error);
const panelStatus = (text, error) => say("panel-status", text, error);

// The controls a running command must not have changed under it. The
// 只拆这些词 field is not among them: a command takes its words when it
// starts, and a browser lays out again a field of half a million lines, for
// seconds, whenever its state changes.
const LOCKED = ["split", "split-copy", "join", "structures", "keep-markup", "separator", "mark", "vary-new", "save", "delete", "import"];

function storageOf(global) {
  try {
    return global.localStorage;
  } catch {
    return null;
  }
}

function failed(error) {
  if (error instanceof EngineFault) return status(faultText(error.fault), true);
  if (error instanceof ModelNetworkError) return status(TEXT.modelNeedsNetwork(error.command), true);
  if (error instanceof ModelDamagedError) return status(TEXT.modelStillDamaged(error.command, error.message), true);
  if (error instanceof ModelError) return status(TEXT.modelFailed(error.command, error.message), true);
  console.error(error);
  status(TEXT.unexpected, true);
}

// Runs commands one at a time, the controls locked meanwhile. Each command
// starts with a clear status line: what an earlier one said is no longer
// true.
function commandRunner() {
  const tasks = new TaskRunner((busy) => {
    document.body.toggleAttribute("aria-busy", busy);
    for (const id of LOCKED) $(id).disabled = busy;
    if (!busy) progress.hide();
  });
  return (command) => {
    if (tasks.busy) return status(TEXT.busy);
    status("");
    clearFieldFaults();
    return tasks.run(command, failed);
  };
}

async function start() {
  // A script that did not load has been named already (boot.js).
  if (typeof self.ZelkEngine !== "function" || typeof self.ZELK_DATA !== "object") return;
  const storage = new SafeStorage(storageOf(self));
  let zelk;
  try {
    zelk = await createZelk(self.ZelkEngine, self.ZELK_DATA);
  } catch (error) {
    status(error instanceof EngineFault ? TEXT.engineFailed(faultText(error.fault)) : TEXT.engineUnavailable, true);
    return;
  }
  const store = new EntryStore(storage);
  const entries = new Entries(zelk, store);
  const problem = entries.load();
  if (problem) status(problem.text, true);
  const shared = takeSharedText(location, history);
  keepSentence(storage, $("sentence"), status, { replaceWith: shared });
  const currentOptions = wireOptions(zelk, storage, status);

  const page = { zelk, store, entries, status, panelStatus, currentOptions, run: commandRunner() };
  const commands = wireCommands(page);
  wirePanel(page);
  wireFinding(page);

  for (const id of ["split", "copy", "split-copy", "join", "ku", "find", "rime", "coverage", "vary-new"]) $(id).disabled = false;
  document.body.dataset.ready = "true";
  performance.mark("zelk-ready");
  // Text shared to the page is split at once, ready to be copied.
  if (shared !== null) commands.split();
}

// Served over http(s), the page keeps itself for offline use (sw.js); opened
// from disk, where service workers do not run, it needs nothing of it.
if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
  navigator.serviceWorker.register("sw.js").catch(() => {});
}

start();
