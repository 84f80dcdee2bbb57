// Runs inside the module before the game starts: the data folder (/data: the settings store,
// shared files) is the browser's persistent storage, read in full before the first frame. The
// settings store copies it back after each write (engine/settings/SettingsStore.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("nitrolane-saved-game");
  FS.syncfs(true, function (err) {
    // Without persistent storage (a private window may refuse it) the game starts afresh
    // and keeps its progress for this visit only.
    if (err) console.warn("storage: the saved game could not be read: " + err);
    removeRunDependency("nitrolane-saved-game");
  });
});
