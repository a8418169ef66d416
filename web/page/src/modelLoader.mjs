// The join model, loaded into the engine the first time 还原 needs it: by
// its scripts from disk, fetched over http(s); and kept for offline use by
// an installed app after its first split.

import { EngineFault } from "./engine.mjs";
import { faultText, TEXT } from "./messages.mjs";
import { fetchModel, ModelError, modelFromScripts } from "./model.mjs";
import { nextFrame } from "./tasks.mjs";
import { progress } from "./views.mjs";

function loadScript(name) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = name;
    script.onload = () => {
      script.remove();
      resolve();
    };
    script.onerror = () => {
      script.remove();
      reject(new Error(name));
    };
    document.body.append(script);
  });
}

export class ModelLoader {
  constructor(zelk) {
    this.zelk = zelk;
    this.loading = null;
    this.kept = false;
    this.installed = self.matchMedia("(display-mode: standalone)").matches;
    self.addEventListener("appinstalled", () => (this.installed = true));
  }

  // Loads the model once; a failed load is tried again at the next call.
  load() {
    this.loading ??= (async () => {
      const { file, bytes: size, chunks } = self.ZELK_DATA.model;
      const bytes =
        location.protocol === "file:"
          ? await modelFromScripts(self, loadScript, chunks, size, (done, total) => progress.show(TEXT.modelLoading, done, total))
          : await fetchModel(self.fetch.bind(self), file, size, (done, total) => progress.show(TEXT.modelDownloading, done, total));
      progress.show(TEXT.modelPreparing, 1, 1);
      await nextFrame();
      this.zelk.loadModel(bytes);
    })().catch((error) => {
      this.loading = null;
      throw error instanceof EngineFault ? new ModelError(faultText(error.fault)) : error;
    });
    return this.loading;
  }

  // An installed app reads back offline too: the model is fetched once, in
  // the background (the service worker keeps it).
  keepForOffline() {
    if (!this.installed || this.kept || !location.protocol.startsWith("http")) return;
    this.kept = true;
    self
      .fetch(self.ZELK_DATA.model.file)
      .then((response) => response.arrayBuffer())
      .catch(() => (this.kept = false));
  }
}
